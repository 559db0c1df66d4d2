/*
 * Runs two costume popups: one pays back the gems spent on levels and returns the costume to level
 * 1, the other compares a costume with itself at a higher grade and may sell that grade. Set and
 * Init must run before the buttons are used, since they load the costume and clear the flag that
 * blocks repeated taps. The reset pays as soon as it is tapped; the grade-up opens the result page
 * first and settles in ApplyGradeUp when that page closes. Both take the refund from the costume's
 * grade and level.
 */
#include "game/collection/ui/CostumeGradePopups.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/collection/ui/MergeGuides.h"
#include "game/collection/ui/PageCostumeMergeSuccess.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupCostumeLevelReset);
REGISTER_COMPONENT(PopupCostumeRankUp);

namespace {

constexpr int kRare = 3;
constexpr int kEpic = 4;
/// Grades from Legendary up are never sold for gems.
constexpr int kLastSoldGrade = 6;

// A grade without a row counts as having one level, and BuffAt answers 0 when it finds no entry,
// so the labels still get numbers.
int TopLevelOf(int grade) {
    const auto row = Morvasta::CostumeUpgrade::GetData(grade);
    return row ? row->max_level : 1;
}

int BuffAt(int grade, int level) {
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(grade, level);
    return entry ? entry->BuffValue : 0;
}

}  // namespace

// Level reset

void PopupCostumeLevelReset::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("CurCostumeItem", CurCostumeItem);
    fields.Link("ResetCostumeItem", ResetCostumeItem);
    fields.Link("CashCount", CashCount);
    fields.Link("ResetBtn", ResetBtn);
    fields.Link("CashBtn", CashBtn);
    fields.Link("CashText", CashText);
    fields.Link("CashIcon", CashIcon);
}

void PopupCostumeLevelReset::OnCreate() {
    UIBase::OnCreate();
    ResetBtn->onClick.Add(this, &PopupCostumeLevelReset::OnClickReset);
    CashBtn->onClick.Add(this, &PopupCostumeLevelReset::OnClickCashShop);
}

void PopupCostumeLevelReset::Set(int itemIdx) {
    UserDataSystem& user = GameRoot::UserData();
    user.SyncHUDCurrency(-1);
    CurData = user.FindCostume(itemIdx);
    // Set can run again on the same popup, so the mark of an earlier reset is cleared.
    resetDone = false;
    ResetBtn->SetInteractable(CurData != nullptr);
    if (!CurData) return;
    CurCostumeItem->Set(itemIdx, false);
    ResetCostumeItem->Set(CurData->CostumeIdx, CurData->CostumeGrade, 1, false, {});
    // Worked out once, for the present grade and level. The same amount is shown, logged and paid,
    // so the level must not change while the popup is open.
    UsedGem = ProjectUtility::GetCostumeLevelRefund(CurData->CostumeGrade, CurData->CostumeLevel);
    CashCount->SetText(std::to_string(UsedGem));
    // The earlier subscription goes first, so a second Set does not leave two listeners writing
    // the same label.
    disposables.Clear();
    user.HUDCash.Subscribe(disposables,
                           [this](int) { CashText->SetText(std::to_string(GameRoot::UserData().Cash.Value())); });
}

void PopupCostumeLevelReset::OnClickReset() {
    if (resetDone || !CurData) return;
    resetDone = true;
    ResetBtn->SetInteractable(false);
    // Must come before ResetLevel, while the record still holds the old level.
    LogStageEvent("m_costume_lv_reset", {{"idx", CurData->CostumeIdx},
                                         {"lv", CurData->CostumeLevel},
                                         {"grade", CurData->CostumeGrade},
                                         {"refund", UsedGem}});
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(UsedGem), false,
                   false);
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, true)) user.badgeData.debtGem += UsedGem;
    const Vec2 centre = GameRoot::GetMainCanvasTR().Position();
    ProjectUtility::GoodsGetEffect(centre, centre, CashIcon->Position(), static_cast<int>(Config::RewardType::Currency),
                                   static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(UsedGem), {}, 0, {}, true);
    CurData->ResetLevel();
    Hide();
}

void PopupCostumeLevelReset::OnClickCashShop() {
    GameRoot::UISystem().OpenUI<PageShop>();
}

void PopupCostumeLevelReset::OnDeactivate() {
    UIBase::OnDeactivate();
    // Ends the cash subscription, so the label is not written while the popup is off.
    disposables.Clear();
}

// Grade-up

void PopupCostumeRankUp::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("items", items);
    fields.Links("maxLevel", maxLevel);
    fields.Links("valueAdd", valueAdd);
    fields.Link("addAbility", addAbility);
    fields.Link("gradeUpRoot", gradeUpRoot);
    fields.Link("gradeUpText", gradeUpText);
    fields.Link("gradeUpCost", gradeUpCost);
    fields.Link("gradeUpBtn", gradeUpBtn);
}

void PopupCostumeRankUp::OnCreate() {
    UIBase::OnCreate();
    gradeUpBtn->onClick.Add(this, &PopupCostumeRankUp::OnClickGradeUp);
}

void PopupCostumeRankUp::Init(int _itemIdx, int _targetGrade, int _diffGrade, Callback<> _refreshAction) {
    itemIdx = _itemIdx;
    targetGrade = _targetGrade;
    diffGrade = _diffGrade;
    refreshAction = std::move(_refreshAction);
    gradingUp = false;
    const auto record = GameRoot::UserData().FindCostume(itemIdx);
    if (!record) return;
    // The difference counts up from the costume's grade: target 4 with a difference of 1 means
    // grade 3 now. The caller must pass a matching pair, because the current grade is not read
    // from the record here.
    const int current = targetGrade - diffGrade;
    items[0]->Set(itemIdx, false);
    items[1]->Set(record->CostumeIdx, targetGrade, 1, false, {});
    maxLevel[0]->SetText(std::to_string(TopLevelOf(current)));
    maxLevel[1]->SetText(std::to_string(TopLevelOf(targetGrade)));
    // Both buffs are taken at the top level of their grade, so the pair shows what each grade can
    // reach, not what the costume gives at its present level.
    valueAdd[0]->SetText(CostumeLook::ValueText(BuffAt(current, TopLevelOf(current))));
    valueAdd[1]->SetText(CostumeLook::ValueText(BuffAt(targetGrade, TopLevelOf(targetGrade))));
    // Grade 3 is offered from any lower grade, grade 4 only from grade 3. For other targets the
    // purchase block stays hidden, and OnClickGradeUp refuses while it is inactive.
    bool sold = false;
    if (targetGrade == kRare) sold = diffGrade > 0;
    if (targetGrade == kEpic) sold = diffGrade == 1;
    gradeUpRoot->SetActive(sold);
    // A grade that opens no ability, or an unknown costume, passes 0 and 0.
    const auto ability = CostumeLook::AbilityOpenedAt(record->CostumeIdx, targetGrade).value_or(std::pair{0, 0});
    addAbility->Set(itemIdx, targetGrade, ability.first, ability.second, ItemRankAddAbility::kNoButtons, true, false);
    gradeUpText->color = Config::GetTextColor("CostumeBg_" + std::string(EnumName(CostumeLook::Band(targetGrade))));
    gradeUpText->SetText(CostumeLook::GradeName(targetGrade));
    gradeUpCost->SetText(std::to_string(CalcGradeUpCost()));
}

int PopupCostumeRankUp::CalcGradeUpCost() const {
    if (diffGrade <= 0) return 0;
    int cost = 0;
    // Adds the cost of each grade climbed to, not of the one being left. Target 3 with a
    // difference of 2 adds rows 2 and 3: at 100 and 200 that makes 300. A missing row adds
    // nothing.
    for (int grade = targetGrade - diffGrade + 1; grade <= targetGrade; ++grade) {
        const auto row = Morvasta::CostumeUpgrade::GetData(grade);
        if (row) cost += row->upgrade_grade_cost;
    }
    return cost;
}

void PopupCostumeRankUp::OnClickGradeUp() {
    if (targetGrade > kLastSoldGrade || !gradeUpRoot->IsActive() || gradingUp) return;
    const int cost = CalcGradeUpCost();
    UserDataSystem& user = GameRoot::UserData();
    // Too few gems pass on the shortfall: a cost of 300 with 120 gems in hand gives 180.
    if (!ProjectUtility::CheckCost(1, 2, BigInt(cost))) {
        ProjectUtility::InsufficientGem(cost - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::costume);
        return;
    }
    // Nothing is paid until the grade goes up with it, when the result page closes: a game stopped while it shows
    // keeps its gems and its grade.
    gradingUp = true;
    GameRoot::UISystem().OpenUI<PageCostumeMergeSuccess>(
        {this,
         [this](PageCostumeMergeSuccess& page) {
             // Over this popup, which it was opened from.
             GameRoot::UISystem().FrontUIbyUI<PageCostumeMergeSuccess, PopupCostumeRankUp>();
             page.SetGradeUp(itemIdx, targetGrade);
         }},
        {this, [this, cost] {
             // The screen order is restored before ApplyGradeUp hides this popup. The cost is the
             // one captured at the tap.
             GameRoot::UISystem().RecoveryUIOrder<PageCostumeMergeSuccess>();
             ApplyGradeUp(cost);
         }});
}

void PopupCostumeRankUp::ApplyGradeUp(int cost) {
    gradingUp = false;
    UserDataSystem& user = GameRoot::UserData();
    const auto record = user.FindCostume(itemIdx);
    // Checked again, because the record and the gems may have changed while the result page was
    // open. If either check fails, nothing is paid and the grade stays, yet the popup still
    // refreshes and closes.
    if (record && ProjectUtility::CheckCost(1, 2, BigInt(cost))) {
        // Must be read before GradeUp, since the refund depends on the old grade and level.
        const int restored = ProjectUtility::GetCostumeLevelRefund(record->CostumeGrade, record->CostumeLevel);
        user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(-cost), true,
                       false);
        ProjectUtility::GrantCostumeLevelRefund(restored);
        record->GradeUp(targetGrade);
        const int mission =
            GameRoot::CurGameType() != GameType::Main ? user.userEventData->MissionOrderProperty.Value() : -1;
        // Comes after GradeUp, so the logged grade is the new one. In the main game the mission is
        // sent as -1.
        LogStageEvent(
            "m_cos_gradeup",
            {{"mission", mission}, {"idx", record->CostumeIdx}, {"grade", record->CostumeGrade}, {"gem", cost}});
        ProjectUtility::ConsumeCashLog(cost, LogCostCashType::CostumeGemUpgrade);
        ProjectUtility::PlayGemMileageEffect(gradeUpBtn->Object().Position(), cost);
        if (restored > 0) {
            // Bound to the game's lifetime and not to this popup, which hides itself right after.
            GameRoot::UISystem().OpenUI<PopupRestoreGem>(
                {GameRoot::Lifetime(), [restored](PopupRestoreGem& popup) { popup.SetGem(restored); }});
        }
    }
    Refresh();
    Hide();
}

void PopupCostumeRankUp::Refresh() {
    // Init accepts an empty callback, so it is tested before the call.
    if (refreshAction) refreshAction();
}
