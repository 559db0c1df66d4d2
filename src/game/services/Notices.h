#pragma once

#include <vector>

#include "game/save/GameRewardData.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ItemArticle;

/// Thanks a player who follows the game's social page with a gift, which can be taken once.
class PopupFollowerReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupFollowerReward"};

    void Describe(Fields& fields) override;
    void Init();
    void OnClickReward();

    /// The gift of the table's first row: one reward for each slot that all four lists fill.
    static std::vector<GameRewardData> Rewards();
    static bool IsTaken();

protected:
    void OnCreate() override;

private:
    std::vector<Ref<ItemArticle>> rewardItems;
    Ref<Button> rewardBtn;
};

/// Celebrates the game's first year, and leads to its social page.
class Popup1stAnniversaryNotice : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/Popup1stAnniversaryNotice"};

    void Describe(Fields& fields) override;
    void OnClickSns();

protected:
    void OnCreate() override;

private:
    Ref<Button> snsBtn;
};

/// Asks the player to vote for the game in the store's awards.
class PopupGoogleNotice : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupGoogleNotice"};

    void Describe(Fields& fields) override;
    void OnClickVote();

protected:
    void OnCreate() override;

private:
    Ref<Button> voteBtn;
};

/// Explains why the game asks to follow the player's activity, before the system asks.
class PageAttAgreement : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageAttAgreement"};

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Button> agreeBtn;
    Ref<Button> gotItBtn;
};
