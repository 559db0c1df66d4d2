/*
 * Paints one mission marker's check and the ladder's reward badge, while the caller decides which
 * marker is shown and where the badge stands. A costume takes its own path, with a ground colour
 * keyed by grade and one of two looks; other rewards share one ground colour and the common reward
 * icon.
 */
#include "game/events/ui/HudEventMissionWidgets.h"

#include <string>

#include "core/EnumNames.h"

#include "engine/ui/Image.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/progression/Economy.h"

REGISTER_COMPONENT(HudMissionItem);
REGISTER_COMPONENT(HudEventComponent);

namespace {

constexpr int kCostume = static_cast<int>(Config::RewardType::Costume);
/// Up to this grade a costume shows its first look, above it the evolved one.
constexpr int kLastBasicGrade = 3;
constexpr int kHighestGrade = static_cast<int>(Config::CostumeGrade::Mystic);

}  // namespace

void HudMissionItem::Describe(Fields& fields) {
    fields.Link("checkObj", checkObj);
}

void HudMissionItem::SetCheck(bool isCheck) {
    if (checkObj) checkObj->SetActive(isCheck);
}

void HudEventComponent::Describe(Fields& fields) {
    fields.Link("curReward", curReward);
    fields.Link("curRewardIcon", curRewardIcon);
    fields.Link("curRewardBG", curRewardBG);
}

void HudEventComponent::Add(SceneObject& newInst) {
    missionList.emplace_back(&newInst);
}

// Walks up from 1 to `grade`, capped at Mystic, and keeps the last value that the enum defines, so
// a gap falls back to the grade below it. A grade of 0 or less never enters the loop and gives the
// Common key.
std::string HudEventComponent::CostumeBackground(int grade) {
    auto shown = Config::CostumeGrade::Common;
    for (int value = 1; value <= kHighestGrade && value <= grade; ++value) {
        const auto candidate = static_cast<Config::CostumeGrade>(value);
        if (IsDefined(candidate)) shown = candidate;
    }
    return "CostumeBg_" + std::string(EnumName(shown));
}

void HudEventComponent::SetReward(int type, int idx, int grade, int cnt) {
    (void)cnt;
    if (type != kCostume) {
        if (curRewardBG) curRewardBG->color = Config::GetImageColor("Event_Mission_Now");
        if (curRewardIcon) {
            curRewardIcon->SetSprite(
                ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(type), idx, grade));
        }
        return;
    }
    if (curRewardBG) curRewardBG->color = Config::GetImageColor(CostumeBackground(grade));
    // The ground needs only the grade, the icon also needs the costume's row; without a row the
    // icon keeps its last sprite.
    const auto row = Morvasta::CostumeInfo::GetData(idx);
    if (curRewardIcon && row) {
        // Grade 3 still takes `icon_basic`, grade 4 is the first to take `icon_revolution`.
        curRewardIcon->SetSprite(
            Config::GetCostumeImg(grade <= kLastBasicGrade ? row->icon_basic : row->icon_revolution));
    }
}
