#pragma once

#include <optional>
#include <vector>

#include "game/services/mail/Post.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ItemArticle;
class Label;

/// What a reward slot shows; a package shows one for each of its goods.
struct MailArticle {
    int type = 0;
    int idx = 0;
    int grade = -1;
    int count = 0;

    static std::vector<MailArticle> From(const std::vector<Post::PostReward>& rewards);
    /// Fills the slots in order and hides those left over.
    static void Fill(const std::vector<MailArticle>& articles, const std::vector<Ref<ItemArticle>>& slots);
};

/// One mail in the box: its date, its text, the time it has left, its rewards and the button that takes them.
class ItemMail : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemMail";

    void Describe(Fields& fields) override;

    void Init(const Post& post);
    void RefreshExpireState(bool removeIfExpired);
    void OnClickReceive();

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnExpireTick() { RefreshExpireState(true); }
    void StopExpireTick();
    void OnClaimed(bool success);
    /// What a receipt paid, shown once it is paid.
    static void ShowReceipt(const Post& received);

    Ref<Label> date;
    Ref<Label> expire;
    Ref<Label> content;
    Ref<Button> receiveBtn;
    std::vector<Ref<ItemArticle>> itemArticles;
    std::optional<Post> postData;
    Scope expireTick;
};

/// The mail box: a row for each mail that can be seen now, or a cat in an empty box.
class PopupMailBox : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMailBox"};

    void Describe(Fields& fields) override;

    void Init();
    void RefreshList();
    /// A row took its mail and went.
    void OnMailClaimed();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void ShowEmpty(bool empty);

    Ref<SceneObject> emptyRoot;
    Ref<SceneObject> listRoot;
    Ref<SceneObject> listContent;
    std::vector<Ref<SceneObject>> postList;
    bool isRefreshing = false;
    Scope listUpdates;
};

/// What a mail gave.
class PopupMailReceive : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMailReceive"};

    void Describe(Fields& fields) override;

    void Init(const Post& post);

private:
    std::vector<Ref<ItemArticle>> itemArticles;
};
