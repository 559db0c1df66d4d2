/*
 * Sells a run's upgrades and machine levels for the run's money, and keeps the widgets that offer
 * them up to date. A ladder finds the table rows of its type for the run's stage, picks the next
 * level's row and redraws whenever the money changes; a purchase charges, applies the ability,
 * records the level and then picks again. The machine's widget sends changes of level, money,
 * multiplier and discount into one drawing method, which also stores the price and the level that
 * a press will use. The popup shows one ladder for each upgrade type and reuses its rows from one
 * showing to the next.
 */
#include "game/adventure/ui/DailyAdventureUpgrades.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/HUDDailyAdventure.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/StageUpgrades.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ButtonPressed.h"

REGISTER_COMPONENT(ItemDailyAdventureUpgrades);
REGISTER_COMPONENT(ItemDailyAdventurePlayBtn);
REGISTER_COMPONENT(ItemDailyAdventureMachineUpgrade);
REGISTER_COMPONENT(DailyAdventure_PopupUpgrades);

namespace {

using UpgradeType = Config::E_DAILYADVENTURE_UPGRADE_TYPE;
namespace Machines = Morvasta::StageMachineExtention;

constexpr const char* kMax = "MAX";
// Stands in a table description where GetFormatingDesc puts the dish's name.
constexpr const char* kObjectMark = "[upgrade_object]";

/// The machine of the run's stage with that number, and its dish.
const Morvasta::FoodData* FoodOfMachine(int machine) {
    const auto row = Morvasta::StageMachine::GetData(GameRoot::DailyAdventureSystem().stageIdx, machine);
    // A stage without this machine gives null, so callers test the result before they read the
    // dish's icon or name.
    if (!row) return nullptr;
    return Morvasta::Food::GetData(row->menu_idx).Get();
}

BigInt Money() {
    return GameRoot::UserData().CurMode->Money.Value();
}

// Takes the price by granting a negative amount of the currency. It doesn't look at the balance,
// so callers compare Money() with the price first.
void Charge(const BigInt& price) {
    GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money), -price);
}

}  // namespace

// The discount is a fraction, cut to whole percent: 0.25 turns a cost of 200 into 200 - 200 * 25 /
// 100 = 150. Multiplying before dividing keeps the discount on costs below 100.
BigInt DailyAdventureUpgradePrice(const BigInt& cost) {
    const float discount =
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None);
    // Zero or a negative value leaves the cost alone, so this buff can't raise a price.
    if (discount <= 0) return cost;
    return cost - cost * BigInt(static_cast<int>(discount * 100)) / BigInt(100);
}

// A run upgrade's ladder

void ItemDailyAdventureUpgrades::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.OptionalLink("upgradeIcon2", icon2);
    fields.Link("nameText", nameText);
    fields.OptionalLink("upgradeDesc", descText);
    fields.Link("levelText", levelText);
    fields.Link("priceText", priceText);
    fields.Link("buyBtn", buyBtn);
    fields.OptionalLink("adsBtn", adsBtn);
}

void ItemDailyAdventureUpgrades::SetInfo(int type) {
    // The rows are looked up for a new type or while none are held. A repeated call, as after a
    // purchase, skips this and only moves to the current level.
    if (type != upgradeType || listTbData.empty()) {
        upgradeType = type;
        const int stage = GameRoot::DailyAdventureSystem().stageIdx;
        listTbData = Morvasta::DailyAdventure_Upgrade::FindAll(
            [stage, type](const auto& row) { return row.stage == stage && row.upgrade_type == type; });
        // The row count serves as the highest level, which relies on the rows being numbered from
        // 1 without gaps.
        maxLv = static_cast<int>(listTbData.size());
        // Cleared first, so that a row given another type doesn't buy twice on one click.
        buyBtn->onClick.Clear();
        buyBtn->onClick.Add(this, &ItemDailyAdventureUpgrades::OnClickBuy);
    }
    const int level = GameRoot::UserData().dailyAdventureData->GetUpgradeLevel(upgradeType);
    // The row on show is the next level's, held at the last one: of 5 levels, level 2 shows row 3
    // and level 5 still shows row 5. Without rows this is 0, nothing matches and the object is
    // hidden.
    const int shown = std::min(level + 1, maxLv);
    tbData = nullptr;
    for (const auto* row : listTbData) {
        if (row->upgrade_level == shown) tbData = row;
    }
    Object().SetActive(tbData != nullptr);
    if (!tbData) return;
    // Emptied before subscribing, otherwise each purchase would add one more Redraw to every
    // change of money.
    disposables.Clear();
    GameRoot::UserData().CurMode->Money.OnChange(disposables, [this](const BigInt&) { Redraw(); });
    icon->SetSprite(Config::GetDynamicImg(tbData->icon));
    Redraw();
}

void ItemDailyAdventureUpgrades::Redraw() {
    // SetInfo returns before it clears the old subscription when there is no row, so a change of
    // money can still arrive here on a hidden ladder.
    if (!tbData) return;
    const int level = GameRoot::UserData().dailyAdventureData->GetUpgradeLevel(upgradeType);
    const bool atMax = level >= maxLv;
    const BigInt price = DailyAdventureUpgradePrice(tbData->cost);
    levelText->SetText(Format("Lv.{0}/{1}", level, maxLv));
    priceText->SetText(atMax ? std::string() : Morvasta::MvUtility::CalculateMoneyToString(price));
    buyBtn->Object().SetActive(!atMax);
    // Having exactly the price is enough, by the same test as in OnClickBuy.
    buyBtn->SetInteractable(Money() >= price);
    if (adsBtn) adsBtn->Object().SetActive(false);
    if (descText) descText->SetText(GetFormatingDesc());
    // The title tells what the next level adds ("Helper Cat +1"); the play button's says when there is no more.
    nameText->SetText(atMax && IsPlayButton() ? LocalizeExtention::GetString("str_title_daliyadventure_maxlv")
                                              : LocalizeExtention::GetFormat(tbData->title, tbData->upgrade_value));
}

// Builds the text in steps: a ladder at its top takes a fixed text by type; otherwise the value is
// chosen, the table's text fetched, the object mark replaced and a remaining placeholder filled.
std::string ItemDailyAdventureUpgrades::GetFormatingDesc() const {
    if (!tbData) return {};
    const int level = GameRoot::UserData().dailyAdventureData->GetUpgradeLevel(upgradeType);
    if (level >= maxLv) {
        return LocalizeExtention::GetString(Format("str_title_daliyadventure_maxlv_{0}", tbData->upgrade_type));
    }
    int value = tbData->upgrade_value;
    // A desk upgrade tells what the live stage reports for the target desk instead of the table's
    // value, and 0 while there is no stage.
    if (tbData->upgrade_type == static_cast<int>(UpgradeType::ADD_DESK)) {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
        value = stage ? stage->GetSubDeskSeat(tbData->upgrade_target) : 0;
    }
    std::string text = LocalizeExtention::GetCountString(tbData->desc, value);
    // Hidden first, because only a text with the mark and a known dish brings the second icon
    // back.
    if (icon2) icon2->Object().SetActive(false);
    if (const std::size_t at = text.find(kObjectMark); at != std::string::npos) {
        const Morvasta::FoodData* food = FoodOfMachine(tbData->upgrade_target);
        if (icon2 && food) {
            icon2->Object().SetActive(true);
            icon2->SetSprite(Config::GetStageImg(food->icon));
        }
        text.replace(at, std::string_view(kObjectMark).size(),
                     food ? LocalizeExtention::GetString(food->name) : std::string());
    }
    // A placeholder still in the text is filled with the same value: with 2, "+{0}" reads "+2".
    if (text.find("{0}") != std::string::npos) text = Format(text, value);
    return text;
}

void ItemDailyAdventureUpgrades::OnClickBuy() {
    if (!tbData) return;
    // Worked out afresh at the click, so a discount that changed since the last Redraw counts.
    const BigInt price = DailyAdventureUpgradePrice(tbData->cost);
    if (Money() < price) return;
    // The money subscription may run Redraw here while the old level still stands; SetInfo further
    // down draws the new one.
    Charge(price);
    ProjectUtility::SetAbilityReward(tbData->upgrade_type, tbData->upgrade_target, tbData->upgrade_value, nullptr);
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // Comes after the ability is applied and before the HUD reads the cooking time again below.
    if (IsPlayButton() && restaurant && restaurant->CurInGameStage) {
        restaurant->CurInGameStage->RefreshSlotProductTime(1);
    }
    GameRoot::UserData().dailyAdventureData->AddUpgradeLevel(tbData->upgrade_type);
    SoundPlayer::PlaySound("effect_getitem");
    // The recorded level now includes the purchase, so the same type moves one row on: from level
    // 2, row 3 was bought and row 4 comes up.
    SetInfo(upgradeType);
    // The HUD tells the machine's cooking time and the upgrades' next levels, which the list's rows change as much
    // as its own.
    if (HUDDailyAdventure* hud = GameRoot::UISystem().GetUI<HUDDailyAdventure>()) {
        hud->UpdateMachineUpgradeTime();
        // A play button has just refreshed itself through SetInfo. A purchase in the popup leaves
        // the HUD's button of the same type behind, so the buttons are refreshed from here.
        if (!IsPlayButton()) hud->SetUpgradeBtn();
    }
    if (IsPlayButton()) ProjectUtility::Vibrate();
}

// The machine's level-up

void ItemDailyAdventureMachineUpgrade::Describe(Fields& fields) {
    fields.Link("upgradeBtn", upgradeBtn);
    fields.Link("icon", icon);
    fields.Link("coolTimeText", coolTimeText);
    fields.Link("priceText", priceText);
    fields.Link("levelText", levelText);
    fields.Link("valueText", valueText);
    fields.Link("levelBar", levelBar);
    fields.Link("reddot", reddot);
}

void ItemDailyAdventureMachineUpgrade::OnActivate() {
    // Keeps a single press handler however often the widget is activated.
    upgradeBtn->OnPressed.Clear();
    upgradeBtn->OnPressed.Add(this, &ItemDailyAdventureMachineUpgrade::OnPressed);
    UpdateCoolTime();
    SetSlotGroup(1);
    if (const Morvasta::FoodData* food = FoodOfMachine(1)) icon->SetSprite(Config::GetStageImg(food->icon));
}

void ItemDailyAdventureMachineUpgrade::UpdateCoolTime() {
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(SlotGroup);
    // A time of 2.5 reads "2.5s", and a missing slot reads "0.0s".
    coolTimeText->SetText(Format("{0:F1}s", slot ? slot->ProductionTime : 0.0f));
}

void ItemDailyAdventureMachineUpgrade::SetSlotGroup(int slotGroup) {
    SlotGroup = slotGroup;
    bindings.Clear();
    // No level is known yet: Draw returns on -1, so a change that arrives before the first level
    // draws nothing.
    CurLevel = -1;
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(SlotGroup);
    if (!slot) return;
    // Read before the subscriptions, so that the first Draw already counts the discount.
    decreaseSlotUpgradePriceBuffValue = GameRoot::BuffSystem().GetValueForSlotUpgrade();
    slot->LevelProperty.Subscribe(bindings, [this](int level) { Draw(level); });
    GameRoot::UserData().CurMode->Money.OnChange(bindings, [this](const BigInt&) { Draw(CurLevel); });
    slot->BuffProperty.Subscribe(bindings, [this](const BigInt& multiplier) {
        slotBuffValue = multiplier;
        // Marks the value as not shown, which makes the next Draw write its text again.
        shownValue = BigInt(-1);
        Draw(CurLevel);
    });
    // Serves added and removed buffs alike: it asks BuffSystem for the value again instead of
    // adding or subtracting one buff's share, and ignores other buff types.
    const auto onDiscount = [this](const BuffSystem::BuffPtr& buff) {
        if (!buff || buff->BuffType != BuffSystem::BuffType::DecreaseSlotUpgradePrice) return;
        decreaseSlotUpgradePriceBuffValue = GameRoot::BuffSystem().GetValueForSlotUpgrade();
        Draw(CurLevel);
    };
    GameRoot::BuffSystem().BuffList().added.Add(bindings, onDiscount);
    GameRoot::BuffSystem().BuffList().removed.Add(bindings, onDiscount);
}

// Callers pass CurLevel when only money or a buff has changed; the price, level text and bar are
// then rewritten only if the price differs from the last one.
void ItemDailyAdventureMachineUpgrade::Draw(int level) {
    if (level == -1) return;
    const auto row = Machines::GetUpgradeData(SlotGroup, level);
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(SlotGroup);
    const BigInt multiplier = slot ? slot->ValueBuff_Big() : BigInt(1);
    // A level without a table row is drawn like the highest one, since there is no price to ask
    // for.
    if (level >= Machines::MaxLevel() || !row) {
        levelText->SetText(kMax);
        priceText->SetText(kMax);
        levelBar->SetValue(1);
        upgradeBtn->SetInteractable(false);
        reddot->SetActive(false);
        if (row) valueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(row->ObjectValue * multiplier));
        GameRoot::GameNotification().UpdateNotification(NotificationCategory::NextStageOpen);
        // OnPressed refuses by CurLevel, so it must be stored on this early way out too.
        CurLevel = level;
        return;
    }
    BigInt price = row->UpgradePrice;
    // Whole percent again, here with the slot's own discount: 0.1 takes a price of 500 to 450.
    if (decreaseSlotUpgradePriceBuffValue > 0) {
        price = price - price * BigInt(static_cast<int>(decreaseSlotUpgradePriceBuffValue * 100)) / BigInt(100);
    }
    if (level != CurLevel || price != UpgradePrice) {
        priceText->SetText(Morvasta::MvUtility::CalculateMoneyToString(price));
        // The level that a press will reach, one above the level on show.
        Level = level + 1;
        levelText->SetText(LocalizeExtention::GetFormat("str_level", level));
        int lower = 0;
        int upper = 0;
        Machines::GetLimitLevel(level, lower, upper);
        const float span = static_cast<float>(upper - lower);
        // The bar covers only the current bracket: level 30 between 25 and 50 fills (30 - 25) / 25
        // = 0.2. A bracket without width shows full instead of dividing by zero.
        levelBar->SetValue(span > 0 ? static_cast<float>(level - lower) / span : 1.0f);
    }
    UpgradePrice = price;
    const bool affordable = Money() >= price;
    // Outside the check above, because money alone can change this while level and price stay the
    // same.
    upgradeBtn->SetInteractable(affordable);
    reddot->SetActive(affordable);
    const BigInt value = row->ObjectValue * slotBuffValue;
    if (value != shownValue) {
        valueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(value));
        shownValue = value;
    }
    CurLevel = level;
}

void ItemDailyAdventureMachineUpgrade::OnPressed() {
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(SlotGroup);
    if (!slot || CurLevel >= Machines::MaxLevel() || Money() < UpgradePrice) return;
    // Both are copied before IncreaseLevel, whose level change may run Draw at once and overwrite
    // them; the charge would then be the following level's price.
    const BigInt price = UpgradePrice;
    const int level = Level;
    slot->IncreaseLevel(level);
    Charge(price);
    int lower = 0;
    int upper = 0;
    Machines::GetLimitLevel(level, lower, upper);
    // The new level being its bracket's lower bound means that a bracket has just begun, as on
    // reaching 25 of 25 to 50.
    if (lower == level && level > 1) SoundPlayer::PlaySound("effect_rankup");
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::MachineLevelUp, 1, true);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Target_MachineLevelUp, 1, true);
    ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::MACHINE_LEVELUP, BigInt(0));
}

// The upgrades popup

void DailyAdventure_PopupUpgrades::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTop);
    fields.Link("rowTemplate", rowTemplate);
}

void DailyAdventure_PopupUpgrades::OnShowBefore() {
    UIBase::OnShowBefore();
    hudTop->Binding(false);
    // An empty callback, so this popup gives the cash button no action.
    hudTop->cb_CashBtn = {this, [] {}};
    const std::vector<int> types = GameRoot::DailyAdventureSystem().upgradeTypeList();
    // Rows are made at the first showing: the template is the first and clones beside it are the
    // rest, so three types need two clones. Rows beyond the current types are hidden below.
    if (rows.empty()) {
        rows.push_back(rowTemplate);
        for (std::size_t i = 1; i < types.size(); ++i) {
            SceneObject& copy = rowTemplate->Object().Clone(rowTemplate->Object().Parent());
            rows.push_back(copy.Get<ItemDailyAdventureUpgrades>());
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        if (i < types.size()) {
            rows[i]->SetInfo(types[i]);
        } else {
            rows[i]->Object().SetActive(false);
        }
    }
}

void DailyAdventure_PopupUpgrades::OnHideAfter() {
    // Money and levels may have changed while the popup was open, so the notification is worked
    // out again on closing.
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EnableDailyAdventureUpgrade);
    UIBase::OnHideAfter();
}

void DailyAdventure_PopupUpgrades::OnDeactivate() {
    UIBase::OnDeactivate();
    // Ends the Binding made in OnShowBefore, which each showing makes anew.
    if (hudTop) hudTop->Unbinding();
}
