/*
 * Works out which chapter pass gems are still unclaimed, by comparing the stage and pass tables
 * with the received lists in the user data. OutlookFromStage adds up the amounts, while AnyPending
 * stops at the first thing that can be taken now, which ChapterPassDot turns into the red dot.
 * Nothing is cached or granted here, so each call reflects the save as it is.
 */
#include "game/shop/ChapterPassRewards.h"

#include <algorithm>

#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace ChapterPassRewards {
namespace {

bool Holds(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

const ::ChapterPassData& Received() {
    return GameRoot::UserData().ChapterPassData;
}

}  // namespace

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

int CurrentRegion() {
    const auto row = Morvasta::StageSet::GetData(MainStage());
    return row ? row->region : 0;
}

std::vector<int> StagesOf(int region) {
    std::vector<int> stages;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.region == region) stages.push_back(row.stage);
    }
    return stages;
}

int FirstStage(int region) {
    const std::vector<int> stages = StagesOf(region);
    return stages.empty() ? 0 : stages.front();
}

// A region without a row or without a product id counts as not owned.
bool IsPassOwned(int region) {
    const auto row = Morvasta::ChapterPass::GetData(region);
    return row && !row->product_id.empty() && GameRoot::UserData().BuyInappIds.Contains(row->product_id);
}

// With a reward of 10, an add_reward of 2 and a first stage of 5, stage 8 pays 10 + 2 * 3 = 16;
// stage 5 pays 10.
int PassReward(const Morvasta::ChapterPassData& row, int stage, int first) {
    return row.reward + (stage > first ? row.add_reward * (stage - first) : 0);
}

bool IsNormalReceived(int stage) {
    return Holds(Received().ReceiveStageNormal, stage);
}

bool IsPassReceived(int stage) {
    return Holds(Received().ReceiveStagePass, stage);
}

bool IsBonusReceived(int region) {
    return Holds(Received().ReceiveBonus, region);
}

Outlook OutlookFromStage(int stage) {
    Outlook outlook;
    const auto here = Morvasta::StageSet::GetData(stage);
    const int region = here ? here->region : 0;
    // Each region is priced with its own row; the sums count pass rewards whether or not a pass is owned.
    for (const Morvasta::ChapterPassData& row : Morvasta::ChapterPass::DataList()) {
        // Relies on the table being sorted by region. Later regions are left out, so `later`
        // covers only the rest of the current region.
        if (row.region > region) break;
        if (row.region > 1 && !IsBonusReceived(row.region)) outlook.now += row.bonus;
        const std::vector<int> stages = StagesOf(row.region);
        if (stages.empty()) continue;
        const int first = stages.front();
        for (const int s : stages) {
            int gems = 0;
            if (!IsPassReceived(s)) gems += PassReward(row, s, first);
            // In a region of stages 5 to 9 seen from stage 7, stages 5 to 7 go to `now` and 8 and
            // 9 to `later`.
            if (!IsNormalReceived(s)) gems += row.normal_reward;
            (s <= stage ? outlook.now : outlook.later) += gems;
        }
    }
    return outlook;
}

bool AnyPending() {
    const int main = MainStage();
    for (const Morvasta::ChapterPassData& row : Morvasta::ChapterPass::DataList()) {
        const std::vector<int> stages = StagesOf(row.region);
        if (stages.empty() || main < stages.front()) continue;
        const bool bought = IsPassOwned(row.region);
        for (const int s : stages) {
            // Stopping here needs the region's stages in ascending order.
            if (s > main) break;
            if (!IsNormalReceived(s) || (bought && !IsPassReceived(s))) return true;
        }
        // The bonus asks for no finished region: reaching its first stage is enough, given both
        // passes.
        if (bought && row.region >= 2 && !IsBonusReceived(row.region) && IsPassOwned(row.region - 1)) return true;
    }
    return false;
}

}  // namespace ChapterPassRewards

namespace {

using Category = GameNotificationSystem::NotificationCategory;

void ChapterPassDot(GameNotificationSystem& system) {
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::chapterpass, false);
    system.ChangeOnceNotification(Category::ChapterPass, open && ChapterPassRewards::AnyPending());
}

// Initialising this constant is what registers the rule; its value is not read here.
const bool kRegistered = GameNotificationSystem::RuleBook::Add(Category::ChapterPass, ChapterPassDot);

}  // namespace
