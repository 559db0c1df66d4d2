/*
 * Wires the buttons of four windows: a follower gift, two notices that lead to outside pages, and
 * a page that is simply closed. Each names its linked fields in `Describe` and adds its handlers
 * in `OnCreate`, after the base class has done its part. Only the gift and the vote change the
 * user's data: the gift through a record that marks it as taken, the vote through the award time.
 */
#include "game/services/Notices.h"

#include <algorithm>

#include "core/BigInt.h"
#include "engine/ui/Button.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Links.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupFollowerReward);
REGISTER_COMPONENT(Popup1stAnniversaryNotice);
REGISTER_COMPONENT(PopupGoogleNotice);
REGISTER_COMPONENT(PageAttAgreement);

namespace {

/// The follower gift is the table's first row, and its record's sub-key.
constexpr int kFollowerRow = 1;
/// Voting is asked once: the award time is moved out of reach.
constexpr int kVotedYears = 1000;

const Links::Address kVotePage{"links.vote-page", "", "The store's page where players vote for the game"};

}  // namespace

void PopupFollowerReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("rewardItems", rewardItems);
    fields.Link("rewardBtn", rewardBtn);
}

void PopupFollowerReward::OnCreate() {
    UIBase::OnCreate();
    // `rewardBtn` is used unchecked, so the layout must link it.
    rewardBtn->onClick.Add(this, &PopupFollowerReward::OnClickReward);
}

std::vector<GameRewardData> PopupFollowerReward::Rewards() {
    const auto row = Morvasta::FollowerReward::GetData(kFollowerRow);
    if (!row) return {};
    // The four columns are read in parallel, and the shortest sets the number of rewards: lengths
    // of 3, 3, 2 and 3 give two.
    const std::size_t slots =
        std::min({row->reward_type.size(), row->reward_idx.size(), row->reward_grade.size(), row->reward_count.size()});
    std::vector<GameRewardData> rewards;
    for (std::size_t i = 0; i < slots; ++i) {
        // The count comes before the grade here, while `Set` in `Init` takes the grade before the
        // amount.
        rewards.emplace_back(row->reward_type[i], row->reward_idx[i], row->reward_count[i], row->reward_grade[i]);
    }
    return rewards;
}

bool PopupFollowerReward::IsTaken() {
    return GameRoot::UserData().GetRecordValue(Config::RecordKeys::FollowerReward, kFollowerRow) >= 1;
}

void PopupFollowerReward::Init() {
    const std::vector<GameRewardData> rewards = Rewards();
    // Goes by the layout's slots, not by the rewards: with four slots and two rewards, the last
    // two slots are set to zeros. Rewards beyond the slots are not shown.
    for (std::size_t i = 0; i < rewardItems.size(); ++i) {
        if (i < rewards.size()) {
            const GameRewardData& reward = rewards[i];
            rewardItems[i]->Set(reward.type, reward.idx, reward.grade, BigInt(reward.value));
        } else {
            rewardItems[i]->Set(0, 0, 0, BigInt(0));
        }
    }
}

void PopupFollowerReward::OnClickReward() {
    const std::vector<GameRewardData> rewards = Rewards();
    // Nothing to give is no reason to mark the gift as taken: a later table may hold one.
    if (!IsTaken() && !rewards.empty()) {
        // The mark is set before the effect starts, so a further press finds the gift taken and
        // only closes the popup.
        GameRoot::UserData().SetRecordValue(Config::RecordKeys::FollowerReward, 1, kFollowerRow);
        ProjectUtility::PlayRewardEffect(Object().Position(), rewards);
    }
    Hide();
}

void Popup1stAnniversaryNotice::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("snsBtn", snsBtn);
}

void Popup1stAnniversaryNotice::OnCreate() {
    UIBase::OnCreate();
    snsBtn->onClick.Add(this, &Popup1stAnniversaryNotice::OnClickSns);
}

void Popup1stAnniversaryNotice::OnClickSns() {
    Hide();
    Links::Open(Links::socialPage);
}

void PopupGoogleNotice::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("voteBtn", voteBtn);
}

void PopupGoogleNotice::OnCreate() {
    UIBase::OnCreate();
    voteBtn->onClick.Add(this, &PopupGoogleNotice::OnClickVote);
}

void PopupGoogleNotice::OnClickVote() {
    // `Open` does nothing for an empty address; the award time is moved and saved either way.
    Links::Open(kVotePage);
    UserDataSystem& user = GameRoot::UserData();
    user.GoogelAwardTime = TimeSystem::GetCurTime().AddYears(kVotedYears);
    user.Save();
}

void PageAttAgreement::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("agreeBtn", agreeBtn);
    fields.Link("gotItBtn", gotItBtn);
}

void PageAttAgreement::OnCreate() {
    UIBase::OnCreate();
    // Both buttons close the page in the same way, and neither handler stores an answer.
    agreeBtn->onClick.Add(this, &UIBase::Hide);
    gotItBtn->onClick.Add(this, &UIBase::Hide);
}
