#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class ItemArticle;
class ItemUniqueCustomerBanner;
class Label;

/// Where the seasonal event opens, and the best rewards of its first regular theme.
class PopupEventOpenInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventOpenInfo"};

    void Describe(Fields& fields) override;
    void OnClick_MoreReward();

private:
    void OnCreate() override;
    void OnShowBefore() override;

    Ref<Label> text_Unlock;
    Ref<Button> btnRewardMore;
    std::vector<Ref<ItemArticle>> list_article;
};

/// How the seasons of the event run; the layout tells it.
class PopupEventSeasonInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventSeasonInfo"};
};

/// Every reward of the first regular theme: its guest, and the missions' rewards summed by kind.
class PopupEventRewardInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventRewardInfo"};

    /// One summed reward. Costumes are never summed: each stays an entry of its own.
    struct RewardData {
        int type = 0;
        int idx = 0;
        int count = 0;
        int grade = 0;

        void SetData(int rewardType, int rewardIdx, int rewardGrade, int rewardCount);
        void AddCount(int add) { count += add; }
        bool IsEqual(int rewardType, int rewardIdx, int rewardGrade) const;
    };
    /// A list's entries, each reward added to the entry it equals or else appended.
    static void AddTo(std::vector<RewardData>& list, int type, int idx, int grade, int count);

    void Describe(Fields& fields) override;
    /// Builds the overview once for the popup's life.
    void Init();

private:
    void OnShowBefore() override;

    Ref<ItemUniqueCustomerBanner> customerBanner;
    Ref<SceneObject> parent_Normal;
    Ref<SceneObject> parent_Premium;
    bool isInit = false;
};
