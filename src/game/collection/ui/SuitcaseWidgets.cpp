/*
 * Draws the box in its three sprites, and the reward cell of a box level with its states and its
 * claim. Set chooses the cell's state from the table row, the saved reward step and the lock. A
 * tap on an open reward goes through PopupSuitcaseLevelInfo, which keeps SetReward as its action
 * and runs it on confirmation or on closing. The saved step is what makes the claim count once,
 * however often SetReward is called.
 */
#include "game/collection/ui/SuitcaseWidgets.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/collection/ui/SuitcaseLevels.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupItemDetail.h"

REGISTER_COMPONENT(SuitcaseComponent);
REGISTER_COMPONENT(ItemSuitCaseReward);

namespace {

// The reward_type whose reward_idx is a costume and not an item. SuitcaseLevels.cpp has its own
// constant of the same value, and the two must agree.
constexpr int kCostumeReward = 3;
constexpr int kNoLogPlace = 0;

Vec2 MainCanvasCentre() {
    return GameRoot::GetMainCanvasTR().LocalPosition();
}

}  // namespace

void SuitcaseComponent::Describe(Fields& fields) {
    fields.Link("Box_Top", Box_Top);
    fields.Link("Box_Top_Open", Box_Top_Open);
    fields.Link("Box_Bottom", Box_Bottom);
}

// A key of "Red" loads Red_Top_1 for the shut lid, Red_Top_2 for the open one and Red_Bottom.
void SuitcaseComponent::Set(std::string_view key) {
    const std::string prefix(key);
    Box_Top->SetSprite(Config::GetBoxImage(prefix + "_Top_1"));
    Box_Top_Open->SetSprite(Config::GetBoxImage(prefix + "_Top_2"));
    Box_Bottom->SetSprite(Config::GetBoxImage(prefix + "_Bottom"));
}

void ItemSuitCaseReward::Describe(Fields& fields) {
    fields.Link("rewardIcon", rewardIcon);
    fields.Link("typeIcon", typeIcon);
    fields.Link("gradeFrame", gradeFrame);
    fields.Link("gradeTypeFrame", gradeTypeFrame);
    fields.Link("rewardBtn", rewardBtn);
    fields.Link("lockObj", lockObj);
    fields.Link("reddot", reddot);
    fields.Link("checkObj", checkObj);
    fields.OptionalLink("lockAni", lockAni);
}

void ItemSuitCaseReward::OnCreate() {
    rewardBtn->onClick.Add(this, &ItemSuitCaseReward::OnClickRewardBtn);
}

// Cells are reused, so each path sets the marks and the button anew. A reward already taken wins
// over the lock; after that the cell is either locked or waiting with its red dot.
void ItemSuitCaseReward::Set(const Morvasta::SuitCaseRewardData* row, int level, bool locked, Callback<> info) {
    SceneObject* group = rewardIcon->Object().Parent();
    if (group) group->SetActive(row != nullptr);
    if (!row) {
        // A level without a reward: an empty frame, which a reused cell must not fill with its last reward.
        suitCaseRewardData = nullptr;
        for (SceneObject* mark : {lockObj.Get(), reddot.Get(), checkObj.Get(), &gradeTypeFrame->Object()})
            mark->SetActive(false);
        rewardBtn->SetInteractable(false);
        return;
    }
    // The only place that ends the state begun by PlayUnlockAnimation; until a reward is set
    // again, taps are ignored.
    isPlayingAnimation = false;
    suitCaseRewardData = row;
    isLock = locked;
    suitCaseLevel = level;
    infoAction = std::move(info);
    // Drawn before the test for a taken reward, so that a taken one keeps the frame colour of its
    // grade.
    DrawGrade(row->reward_grade);
    if (GameRoot::UserData().ShopData.GetSuitCaseRewardStep(level)) {
        DrawRewardCheck();
        return;
    }
    lockObj->SetActive(locked);
    reddot->SetActive(!locked);
    checkObj->SetActive(false);
    // Brings back the icon, and the button below it, which DrawRewardCheck turned off if the cell
    // last showed a taken reward.
    rewardIcon->Object().SetActive(true);
    rewardBtn->SetInteractable(true);
    if (row->reward_type == kCostumeReward) {
        gradeTypeFrame->Object().SetActive(true);
        if (const auto costume = Morvasta::CostumeInfo::GetData(row->reward_idx)) {
            rewardIcon->SetSprite(CostumeLook::Icon(row->reward_idx, row->reward_grade));
            typeIcon->SetSprite(Config::GetPartsImage(static_cast<Config::CostumeParts>(costume->parts)));
        }
    } else {
        rewardIcon->SetSprite(
            ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(row->reward_type), row->reward_idx, -1));
        gradeTypeFrame->Object().SetActive(false);
    }
}

// A negative grade stands for no grade: the frame gets a fixed colour and the type frame is left
// alone. Otherwise both frames share the grade's colour.
void ItemSuitCaseReward::DrawGrade(int grade) {
    if (grade < 0) {
        gradeFrame->color = Config::GetColorFromHex("F07065");
        return;
    }
    const Color frame = Config::GetGradeImageColor(static_cast<Config::CostumeGrade>(grade), "Costume_Frame");
    gradeFrame->color = frame;
    gradeTypeFrame->color = frame;
}

// The taken state: only the check mark is left on the frame, and the button no longer reacts.
void ItemSuitCaseReward::DrawRewardCheck() {
    lockObj->SetActive(false);
    reddot->SetActive(false);
    gradeTypeFrame->Object().SetActive(false);
    rewardIcon->Object().SetActive(false);
    checkObj->SetActive(true);
    rewardBtn->SetInteractable(false);
}

void ItemSuitCaseReward::SetReward() {
    ShopData& shop = GameRoot::UserData().ShopData;
    // The popup can call this twice, on the tap and again when it closes; the saved step stops the
    // second call here.
    if (!suitCaseRewardData || shop.GetSuitCaseRewardStep(suitCaseLevel)) return;
    // Saved before anything is granted, so that no later call gets past the test above.
    shop.SetSuitCasetRewardStep(suitCaseLevel);
    const auto& row = *suitCaseRewardData;
    if (row.reward_type == kCostumeReward) {
        // A costume is granted by its own call and always as a single one, whatever the row's
        // count; the effect follows separately.
        ProjectUtility::SetRewardWithCostume(kCostumeReward, row.reward_idx, row.reward_grade, BigInt(1), kNoLogPlace);
        ProjectUtility::PlayRewardEffect(MainCanvasCentre(), kCostumeReward, row.reward_idx, row.reward_grade,
                                         BigInt(1), {}, 0, false, false);
    } else {
        // Other rewards have no grant call of their own: this one call gets the row's count, and
        // its last argument differs from the costume's.
        ProjectUtility::PlayRewardEffect(MainCanvasCentre(), static_cast<int>(Config::RewardType::Item), row.reward_idx,
                                         0, BigInt(row.reward_count), {}, 0, false, true);
    }
    DrawRewardCheck();
    LogEvent("m_suitcase_reward", {{"stage", GameRoot::UserData().CurMode->StageData.StageIdx},
                                   {"reward", suitCaseLevel},
                                   {"lv", suitCaseLevel},
                                   {"main_stage", GameRoot::UserData().mainData->StageData.StageIdx}});
}

void ItemSuitCaseReward::PlayUnlockAnimation() {
    isPlayingAnimation = true;
    if (lockAni) lockAni->PlayFromStart("Unlock");
}

// The order of the tests decides what a tap does: a running unlock animation swallows it, an info
// action replaces everything else, an open reward is offered for claiming, and a locked one only
// shows its details.
void ItemSuitCaseReward::OnClickRewardBtn() {
    if (isPlayingAnimation) return;
    if (infoAction) {
        infoAction();
        return;
    }
    if (!suitCaseRewardData) return;
    if (!isLock) {
        PopupSuitcaseLevelInfo* levels = GameRoot::UISystem().GetShownUI<PopupSuitcaseLevelInfo>();
        // Claiming needs the level popup on screen. In a cell shown elsewhere, such as in the
        // level-up toast without that popup, tapping an open reward does nothing.
        if (!levels || !levels->Object().IsActiveInHierarchy()) return;
        const auto& row = *suitCaseRewardData;
        // The action is bound to this cell, so the claim also redraws it as taken.
        levels->SetRewardPopup(row.reward_type, row.reward_idx, {this, &ItemSuitCaseReward::SetReward},
                               row.reward_grade, row.reward_count);
        return;
    }
    // From here on the reward is locked, and the tap opens a costume's or an item's details
    // without granting anything.
    const auto& row = *suitCaseRewardData;
    if (row.reward_type == kCostumeReward) {
        GameRoot::UISystem().OpenUI<PopupCostumeDetail>(
            {GameRoot::Lifetime(), [idx = row.reward_idx, grade = row.reward_grade](PopupCostumeDetail& popup) {
                 popup.Show(idx, grade, 1, false);
             }});
        return;
    }
    // The callback takes copies of the row's values and the cell's present sprite, so a later
    // refill of the cell does not alter what the popup shows.
    GameRoot::UISystem().OpenUI<PopupItemDetail>(
        {GameRoot::Lifetime(), [type = row.reward_type, idx = row.reward_idx, icon = rewardIcon->Sprite()](
                                   PopupItemDetail& popup) { popup.Init(type, idx, icon, 0); }});
}
