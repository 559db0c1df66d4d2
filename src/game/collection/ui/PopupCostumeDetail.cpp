/*
 * Shows one costume up close in two modes. Given the idx of an owned costume, it holds the save's
 * record in CurData and offers level-up, reset, equip and unequip; given a costume index, grade
 * and level, it leaves CurData empty and shows a plain preview, with the costumes it can be merged
 * into on request. The refresh methods return early without CurData, which keeps them harmless in
 * a preview. Each action changes the save first, then redraws from it and tells the opener through
 * UpdateRefresh. A level-up redraws in two stages, because part of the labels is left to methods
 * registered by name.
 */
#include "game/collection/ui/PopupCostumeDetail.h"

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/CostumeMerge.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeGradePopups.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/Config.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupCostumeDetail);

namespace {

using CostumeLook::kAbilityGrades;
// Show and OnClickLevelUp play their states on this layer, from time 0, so that a repeated state
// starts over.
constexpr int kAnimLayer = 1;
constexpr std::string_view kController = "UI/PopupCostumeDetail";

// A costume without an ability in this slot yields type 0 and value 0, so its row is still set
// rather than left with the previous costume's text.
std::pair<int, int> Ability(const Morvasta::CostumeInfoData& row, int k) {
    return CostumeLook::Ability(row.idx, k).value_or(std::pair{0, 0});
}

// The upgrade row for the costume's present grade and level. The result changes as soon as the
// costume levels up, and it may be empty, which the label methods treat as 0.
Morvasta::CostumeUpgradeExtention::Entry EntryOf(const CostumeData& costume) {
    return Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume.CostumeGrade, costume.CostumeLevel);
}

}  // namespace

void PopupCostumeDetail::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("CostumeItem", CostumeItem);
    fields.Link("CostumeName", CostumeName);
    fields.Link("GradeName", GradeName);
    fields.Link("GradeBG", GradeBG);
    fields.Link("LevelText", LevelText);
    fields.Link("LevelText2", LevelText2);
    fields.Link("BuffValue", BuffValue);
    fields.Link("InfoBuffValue", InfoBuffValue);
    fields.Link("MaxBuffValue", MaxBuffValue);
    fields.Link("AddBuffValue", AddBuffValue);
    fields.Link("PriceText", PriceText);
    fields.Link("LevelUpBtn", LevelUpBtn);
    fields.Link("LevelUpReddot", LevelUpReddot);
    fields.Link("MaxBtn", MaxBtn);
    fields.Link("ResetBtn", ResetBtn);
    fields.Link("mergeableRoot", mergeableRoot);
    fields.Link("scrollRect", scrollRect);
    fields.Link("mergeableText", mergeableText);
    fields.Link("mergeableItem", mergeableItem);
    fields.Link("GotoMergeBtn", GotoMergeBtn);
    fields.Link("EquipBtn", EquipBtn);
    fields.Link("UnEquipBtn", UnEquipBtn);
    fields.Links("SpecialBuffItem", SpecialBuffItem);
    fields.Link("CashText", CashText);
    fields.Link("CashBtn", CashBtn);
    fields.Link("MaxOffObj", MaxOffObj);
    fields.Link("LvUpRoot", LvUpRoot);
    fields.Link("InfoRoot", InfoRoot);
    fields.Link("BtnRoot", BtnRoot);
    fields.Link("CashRoot", CashRoot);
    fields.Link("MaxLvRoot", MaxLvRoot);
    // These are callable by name from outside the class's own code. OnClickLevelUp does not call
    // them itself: it updates with UpdateLevel(false) and locks the button, so the level, the buff
    // values and the unlocking have to come through these names.
    fields.Method("RefreshLv", [this] { RefreshLv(); });
    fields.Method("RefreshInfoBuff", [this] { RefreshInfoBuff(); });
    fields.Method("RefreshAddBuff", [this] { RefreshAddBuff(); });
    fields.Method("RefreshAddObj", [this] { RefreshAddObj(); });
    fields.Method("UnlockLevelUp", [this] { UnlockLevelUp(); });
}

void PopupCostumeDetail::OnCreate() {
    UIBase::OnCreate();
    costumeLvObj = CostumeItem->LevelObject();
    // The popup frame's animator, with the level-up's own layer on top.
    if (activeAnimator) activeAnimator->SetController(kController);
    UnEquipBtn->onClick.Add(this, &PopupCostumeDetail::OnClickUnEquip);
    EquipBtn->onClick.Add(this, &PopupCostumeDetail::OnClickEquip);
    LevelUpBtn->onClick.Add(this, &PopupCostumeDetail::OnClickLevelUp);
    ResetBtn->onClick.Add(this, &PopupCostumeDetail::OnClickReset);
    GotoMergeBtn->onClick.Add(this, &PopupCostumeDetail::GotoMergeTab);
    mergeableItem->SetActive(false);
    CashBtn->onClick.Add(this, &PopupCostumeDetail::OnClickCashShop);
    // A change made from an ability row redraws the whole popup, including the opener's view
    // through UpdateRefresh.
    for (const Ref<ItemRankAddAbility>& row : SpecialBuffItem)
        row->refreshAction = {this, &PopupCostumeDetail::Refresh};
}

// Without a table row for the grade, the present level counts as the top, so the costume is shown
// as finished and no level-up is offered. Without a costume the result is 1.
int PopupCostumeDetail::MaxLevel() const {
    if (!CurData) return 1;
    const auto row = Morvasta::CostumeUpgrade::GetData(CurData->CostumeGrade);
    return row ? row->max_level : CurData->CostumeLevel;
}

// The grade's text colour comes from the same key in both modes; what differs is the background,
// which takes the frame's colour for an owned costume and the CostumeBg_ colour for a preview.
void PopupCostumeDetail::DrawNames(int costumeIdx, int grade, bool owned) {
    if (const auto row = Morvasta::CostumeInfo::GetData(costumeIdx)) CostumeName->SetKey(row->name);
    GradeName->SetText(CostumeLook::GradeName(grade));
    if (owned) {
        const Color colour = Config::GetImageColor(CostumeLook::FrameKey(grade));
        GradeBG->color = colour;
        GradeName->color = Config::GetTextColor("CostumeBg_" + std::string(EnumName(CostumeLook::Band(grade))));
        return;
    }
    const std::string key = "CostumeBg_" + std::string(EnumName(CostumeLook::Band(grade)));
    GradeName->color = Config::GetTextColor(key);
    GradeBG->color = Config::GetImageColor(key);
}

void PopupCostumeDetail::OnDeactivate() {
    UIBase::OnDeactivate();
    // Ends the cash subscription while the popup is inactive; the next Show of an owned costume
    // subscribes again.
    disposables.Clear();
}

// Opens the popup on an owned costume, where idx names the saved item and not the table's costume
// index. It is also the full redraw used by Refresh, so it has to work on a popup that is already
// open.
void PopupCostumeDetail::Show(int idx, Callback<bool> refreshAction) {
    ItemIdx = idx;
    UserDataSystem& user = GameRoot::UserData();
    user.SyncHUDCurrency(-1);
    // A preview hides these parts and shows MaxLvRoot, so each has to be set back here when the
    // same popup next shows an owned costume.
    for (const auto& shown : {CashRoot, LvUpRoot, BtnRoot, InfoRoot}) shown->SetActive(true);
    CashBtn->Object().SetActive(true);
    ResetBtn->Object().SetActive(true);
    mergeableRoot->SetActive(false);
    MaxLvRoot->SetActive(false);
    CurData = user.FindCostume(idx);
    UpdateRefresh = std::move(refreshAction);
    // The idx may no longer belong to a costume. Nothing below can be drawn then, and the click
    // handlers do nothing while CurData is empty.
    if (!CurData) return;
    CostumeIdx = CurData->CostumeIdx;
    CostumeItem->Set(idx, true);
    if (costumeLvObj) costumeLvObj->SetActive(false);
    DrawNames(CostumeIdx, CurData->CostumeGrade, true);
    // Show runs again on every Refresh; without clearing first, each run would add one more
    // subscription to the cash label.
    disposables.Clear();
    user.HUDCash.Subscribe(disposables,
                           [this](int) { CashText->SetText(std::to_string(GameRoot::UserData().Cash.Value())); });
    DrawSpecialBuff(CostumeIdx, CurData->CostumeGrade);
    UpdateLevel(true);
    UpdateBtn();
    activeAnimator->Play("InitInfo", kAnimLayer, 0);
    UnlockLevelUp();
    // A costume flagged with hasExpire can be neither put on nor taken off here, so both buttons
    // are blocked, whichever of them UpdateBtn has left visible.
    EquipBtn->SetInteractable(!CurData->hasExpire);
    UnEquipBtn->SetInteractable(!CurData->hasExpire);
}

// Preview of a costume that need not be owned. All values come from the tables for the given grade
// and level, since there is no saved record to read.
void PopupCostumeDetail::Show(int costumeIdx, int costumeGrade, int costumeLevel, bool showMergeable) {
    CostumeIdx = costumeIdx;
    // Has to be empty before UnlockLevelUp runs below: that call then hides MaxOffObj, and the
    // methods registered by name cannot overwrite the preview with an earlier costume's values.
    CurData.reset();
    CostumeItem->Set(costumeIdx, costumeGrade, costumeLevel, false, "");
    if (costumeLvObj) costumeLvObj->SetActive(false);
    LevelText2->SetText(Format("Lv.{0}", costumeLevel));
    DrawNames(costumeIdx, costumeGrade, false);
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(costumeGrade, costumeLevel);
    const auto grade = Morvasta::CostumeUpgrade::GetData(costumeGrade);
    // Without a row for the grade the given level serves as the maximum, so level 7 reads
    // "Lv.7/7".
    const int maxLevel = grade ? grade->max_level : costumeLevel;
    const auto top = Morvasta::CostumeUpgradeExtention::GetUpgradeData(costumeGrade, maxLevel);
    BuffValue->SetText(CostumeLook::ValueText(entry ? entry->BuffValue : 0));
    InfoBuffValue->SetText(CostumeLook::ValueText(entry ? entry->BuffValue : 0));
    MaxBuffValue->SetText(CostumeLook::ValueText(top ? top->BuffValue : 0));
    for (const auto& hidden : {LvUpRoot, BtnRoot, CashRoot, InfoRoot}) hidden->SetActive(false);
    CashBtn->Object().SetActive(false);
    MaxLvRoot->SetActive(true);
    LevelText->SetText(Format("Lv.{0}/{1}", costumeLevel, maxLevel));
    if (const auto row = Morvasta::CostumeInfo::GetData(costumeIdx)) {
        for (int k = 0; k < 4 && k < static_cast<int>(SpecialBuffItem.size()); ++k) {
            const auto [type, value] = Ability(*row, k);
            // The last argument is how many grades are still missing: an ability opening at grade
            // 5 gives 2 on a grade 3 costume, and zero or less once it is open.
            SpecialBuffItem[k]->Set(costumeIdx, costumeGrade, costumeLevel, kAbilityGrades[k], type, value,
                                    kAbilityGrades[k] - costumeGrade);
        }
    }
    activeAnimator->Play("Init", kAnimLayer, 0);
    UnlockLevelUp();
    mergeableRoot->SetActive(false);
    if (showMergeable) ShowMergeable(costumeIdx, costumeGrade);
}

void PopupCostumeDetail::DrawSpecialBuff(int costumeIdx, int costumeGrade) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    if (!row || !CurData) return;
    for (int k = 0; k < 4 && k < static_cast<int>(SpecialBuffItem.size()); ++k) {
        const auto [type, value] = Ability(*row, k);
        SpecialBuffItem[k]->Set(CurData->Idx, kAbilityGrades[k], type, value, kAbilityGrades[k] - costumeGrade, true,
                                false);
    }
}

// Redraws what depends on the costume's level. With `all` false, the level text, the buff values
// and the next-level parts keep their old contents; OnClickLevelUp uses this so that they can
// change later, during its animation.
void PopupCostumeDetail::UpdateLevel(bool all) {
    if (!CurData) return;
    const int max = MaxLevel();
    const auto entry = EntryOf(*CurData);
    const int price = entry ? entry->UpgradePrice : 0;
    // At the top the level-up button gives way to MaxBtn and its red dot goes out, however much
    // cash there is.
    const bool atTop = CurData->CostumeLevel == max;
    PriceText->SetText(std::to_string(price));
    LevelUpBtn->Object().SetActive(!atTop);
    MaxBtn->Object().SetActive(atTop);
    LevelUpReddot->SetActive(GameRoot::UserData().Cash.Value() >= price && !atTop);
    ResetBtn->SetInteractable(CurData->CostumeLevel > 1);
    CostumeItem->UpdateLevel();
    // The fourth ability row is set again at each level change; DrawSpecialBuff sets all the rows,
    // but only when the popup is shown.
    if (const auto row = Morvasta::CostumeInfo::GetData(CostumeIdx); row && SpecialBuffItem.size() == 4) {
        const auto [type, value] = Ability(*row, 3);
        SpecialBuffItem[3]->Set(CurData->Idx, kAbilityGrades[3], type, value, kAbilityGrades[3] - CurData->CostumeGrade,
                                true, false);
    }
    if (!all) return;
    RefreshAddObj();
    RefreshLv();
    RefreshInfoBuff();
    RefreshAddBuff();
}

void PopupCostumeDetail::RefreshLv() {
    if (CurData) LevelText->SetText(Format("Lv.{0}/{1}", CurData->CostumeLevel, MaxLevel()));
}

void PopupCostumeDetail::RefreshInfoBuff() {
    if (!CurData) return;
    const auto entry = EntryOf(*CurData);
    const std::string value = CostumeLook::ValueText(entry ? entry->BuffValue : 0);
    BuffValue->SetText(value);
    InfoBuffValue->SetText(value);
}

// Shows the buff that the next level would give, not the gain alone: a present value of 10 with 2
// added per level reads as 12. RefreshAddObj hides it at the top level, where there is no next
// one.
void PopupCostumeDetail::RefreshAddBuff() {
    if (!CurData) return;
    const auto entry = EntryOf(*CurData);
    const auto grade = Morvasta::CostumeUpgrade::GetData(CurData->CostumeGrade);
    AddBuffValue->SetText(CostumeLook::ValueText((entry ? entry->BuffValue : 0) + (grade ? grade->value_add : 0)));
}

void PopupCostumeDetail::RefreshAddObj() {
    if (!CurData) return;
    const bool below = CurData->CostumeLevel != MaxLevel();
    AddBuffValue->Object().SetActive(below);
    MaxOffObj->SetActive(below);
}

// Exactly one of the two buttons is visible. Call it after the save's equipped set has changed,
// since it reads the state from there.
void PopupCostumeDetail::UpdateBtn() {
    if (!CurData) return;
    const bool worn = GameRoot::UserData().EquipCostumes.Contains(CurData->Idx);
    EquipBtn->Object().SetActive(!worn);
    UnEquipBtn->Object().SetActive(worn);
}

// Reverses the lock that OnClickLevelUp sets. The button's animator is put back to "Normal"
// explicitly, and MaxOffObj is hidden at the top level as well as in a preview.
void PopupCostumeDetail::UnlockLevelUp() {
    LevelUpBtn->SetInteractable(true);
    if (Animator* look = LevelUpBtn->Object().Get<Animator>()) look->Play("Normal");
    MaxOffObj->SetActive(CurData && CurData->CostumeLevel != MaxLevel());
}

void PopupCostumeDetail::Refresh() {
    if (UpdateRefresh) UpdateRefresh(false);
    // Show takes the callback by value, so it receives a copy and can safely move that into
    // UpdateRefresh.
    Show(ItemIdx, UpdateRefresh);
}

void PopupCostumeDetail::OnClickLevelUp() {
    if (!CurData) return;
    const auto entry = EntryOf(*CurData);
    if (!entry) return;
    // The price must be read before LevelUp, because the entry follows the present level. The
    // spending, the mileage effect and the logged gems thus all use the price of the level being
    // left.
    const int price = entry->UpgradePrice;
    UserDataSystem& user = GameRoot::UserData();
    if (user.Cash.Value() < price) {
        // Passes on the shortfall, not the price: with 30 cash and a price of 50 it is 20. Nothing
        // has been spent or logged at this point.
        ProjectUtility::InsufficientGem(price - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::costume);
        return;
    }
    ProjectUtility::ConsumeCashLog(price, LogCostCashType::CostumeLevelUp);
    ProjectUtility::PlayGemMileageEffect(LevelUpBtn->Object().Position(), price);
    // The cost is booked as a negative reward of cash, before the level rises.
    user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(-price), true,
                   true);
    CurData->LevelUp();
    UpdateLevel(false);
    if (UpdateRefresh) UpdateRefresh(false);
    // Logged after LevelUp, so "lv" is the level reached while "usegem" is what the step to it
    // cost.
    LogStageEvent("m_costume_lv_up", {{"idx", CurData->CostumeIdx},
                                      {"lv", CurData->CostumeLevel},
                                      {"grade", CurData->CostumeGrade},
                                      {"usegem", price}});
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::CostumeLevelUp, 1, true);
    activeAnimator->Play(CurData->CostumeLevel == MaxLevel() ? "Costume_MaxLv" : "Costume_LvUp", kAnimLayer, 0);
    // Blocks further taps, and so further spending, until UnlockLevelUp runs. It comes after
    // UpdateLevel, which decides whether the button is visible but does not touch this lock.
    LevelUpBtn->SetInteractable(false);
}

void PopupCostumeDetail::OnClickReset() {
    if (!CurData) return;
    // The idx is copied into the load callback, so the reset popup gets this costume even if
    // CurData changes before it has loaded. The second callback redraws everything at once, as no
    // level-up animation follows a reset.
    GameRoot::UISystem().OpenUI<PopupCostumeLevelReset>(
        {this, [idx = CurData->Idx](PopupCostumeLevelReset& popup) { popup.Set(idx); }}, {this, [this] {
                                                                                              UpdateLevel(true);
                                                                                              if (UpdateRefresh)
                                                                                                  UpdateRefresh(true);
                                                                                          }});
}

void PopupCostumeDetail::OnClickEquip() {
    if (!CurData) return;
    // The save changes first, because both UpdateBtn and the opener's refresh are meant to show
    // the new state; the popup then closes itself.
    GameRoot::UserData().EquipCostume(CurData->Idx);
    UpdateBtn();
    if (UpdateRefresh) UpdateRefresh(true);
    Hide();
}

void PopupCostumeDetail::OnClickUnEquip() {
    if (!CurData) return;
    GameRoot::UserData().UnEquipCostume(CurData->Idx);
    UpdateBtn();
    if (UpdateRefresh) UpdateRefresh(false);
    Hide();
}

void PopupCostumeDetail::OnClickCashShop() {
    GameRoot::UISystem().OpenUI<PageShop>();
}

// Lists the costumes returned for this grade and costume index. Cells of an earlier preview are
// destroyed first, and with no result the section stays hidden, as Show has just left it.
void PopupCostumeDetail::ShowMergeable(int costumeIdx, int costumeGrade) {
    for (const Ref<SceneObject>& cell : mergableList) {
        if (cell) cell->Destroy();
    }
    mergableList.clear();
    const std::vector<int> owners = ProjectUtility::GetMergeableCostumeIdxWithIngredient(costumeGrade, costumeIdx);
    if (owners.empty()) return;
    for (const int id : owners) {
        SceneObject& cell = mergeableItem->Clone(&scrollRect->Content());
        // The template was made inactive in OnCreate, so each clone has to be switched on.
        cell.SetActive(true);
        if (ItemCostume* item = cell.GetInChildren<ItemCostume>(Search::IncludeInactive)) item->Set(id, false);
        mergableList.emplace_back(cell);
    }
    mergeableRoot->SetActive(true);
}

// If the wardrobe page is already on screen, its tab is switched directly; otherwise the page is
// opened and the tab is chosen once it has loaded.
void PopupCostumeDetail::GotoMergeTab() {
    PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
    if (wardrobe && wardrobe->Object().IsActiveInHierarchy()) {
        wardrobe->OnClickMergeTab();
    } else {
        GameRoot::UISystem().OpenUI<PageCostume>(
            {GameRoot::Lifetime(), [](PageCostume& page) { page.SetOpenTab(PageCostume::Tab::Merge); }});
    }
    Hide();
}
