/*
 * Drives the rows with which the player features one dish for a while, the popup that ends this
 * early, and the toasts that announce a featured dish or a use of the unified treat.
 * MainFoodSystem holds the state, and a row shows it through Refresh, which is called on changes
 * and about three times a second. A row knows its dish by two ids: slotIdx selects it in the stage
 * and in MainFoodSystem, while menuIdx finds its picture and name. Init must run before a row is
 * used, and again when it shows another slot.
 */
#include "game/progression/ui/HitMenu.h"
#include "game/ui/hud/HUDTotal.h"

#include <cmath>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemMarcketing);
REGISTER_COMPONENT(PopupHitMenuStop);
REGISTER_COMPONENT(PopupToastMarcketing);

namespace {

constexpr float kRedrawSeconds = 0.333f;
constexpr float kToastSeconds = 2.0f;

/// A colour of the text palette as a rich-text tag.
std::string ColorTag(std::string_view key) {
    // Gives the opening tag alone; the text that uses it has to add the closing one.
    return "<color=#" + Config::GetHexFromColor(Config::GetTextColor(key)) + ">";
}

// Looks up the current mode on each call, so callers should ask again and not keep the reference
// across a mode change.
MainFoodData& Featured() {
    return GameRoot::UserData().CurMode->MainFoodData;
}

}  // namespace

void ItemMarcketing::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("nameText", nameText);
    fields.Link("valueText", valueText);
    fields.Link("marcketingBtn", marcketingBtn);
    fields.Link("stopBtn", stopBtn);
    fields.Link("stopTimeText", stopTimeText);
    fields.Link("featuredMark", featuredMark);
    fields.Link("coolTimeBtn", coolTimeBtn);
    fields.Link("coolTimeText", coolTimeText);
}

void ItemMarcketing::OnCreate() {
    marcketingBtn->onClick.Add(this, &ItemMarcketing::OnMarcketing);
    stopBtn->onClick.Add(this, &ItemMarcketing::OnStop);
}

void ItemMarcketing::Init(int slot, int menu) {
    // A row may be set up again for another slot; without this it would go on reacting through its
    // old watches too.
    watches.Clear();
    slotIdx = slot;
    menuIdx = menu;
    if (const auto food = Morvasta::Food::GetData(menuIdx)) {
        icon->SetSprite(Config::GetFoodImage(food->icon));
        nameText->SetKey(food->name);
    }
    const auto data = GameRoot::UserData().CurMode->StageData.FindSlot(slotIdx);
    if (!data) return Object().SetActive(false);
    ::MainFoodSystem& featured = GameRoot::MainFoodSystem();
    const auto row = Morvasta::StageMachineExtention::GetUpgradeData(slotIdx, data->Level());
    // The production time is taken in hundredths of a second so that the division below works on
    // whole numbers. A time under 0.01 becomes 0 and is skipped, which avoids dividing by zero.
    const auto perDish = static_cast<std::int64_t>(data->ProductionTime * 100.0f);
    if (row && perDish > 0) {
        // The worth is what the dish earns while it is featured. With a value of 10, a buff of 1,
        // 300 seconds and 2.5 seconds per dish, it is 10 * 300 * 100 / 250 = 1200, or 120 dishes.
        // Multiplying before dividing keeps the fraction from being lost early.
        const BigInt worth = row->ObjectValue * data->ValueBuff_Big() * featured.hit_menu_activetime * 100 / perDish;
        valueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(worth));
    }
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const bool available = restaurant && restaurant->CurInGameStage && data->SlotCount() > 0 &&
                           restaurant->CurInGameStage->IsAvailableSlot(slotIdx);
    Object().SetActive(available);
    // A hidden row sets up no watches; it needs another Init once its slot becomes available.
    if (!available) return;
    featured.ResetTimeProperty.OnChange(watches, [this] { Refresh(Featured().SelectFood()); });
    Featured().SelectFoodProperty.OnChange(watches, [this](int target) { Refresh(target); });
    Refresh(Featured().SelectFood());
}

void ItemMarcketing::Refresh(int target) {
    // One timer serves two purposes: it is the featured time left while a dish is selected, and
    // the wait until the next choice when none is.
    const int left = GameRoot::MainFoodSystem().ResetTimeProperty.Value();
    // A target of 0 or less means that no dish is featured.
    const bool mine = target > 0 && target == slotIdx;
    marcketingBtn->Object().SetActive(false);
    stopBtn->Object().SetActive(mine);
    featuredMark->SetActive(mine);
    coolTimeBtn->Object().SetActive(false);
    if (mine) stopTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingLong(left));
    // While some dish is featured no row offers to start: its own row shows the stop button and
    // the other rows show no button.
    if (target > 0) return;
    if (GameRoot::MainFoodSystem().EnableSelectMainFood()) {
        marcketingBtn->Object().SetActive(true);
    } else {
        coolTimeBtn->Object().SetActive(true);
        coolTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingLong(left));
    }
}

// Redraws on a timer besides the watches, so a change that neither property announces still shows
// up within about a third of a second.
void ItemMarcketing::OnFrame() {
    sinceRedraw += Time::Delta();
    if (sinceRedraw < kRedrawSeconds) return;
    sinceRedraw = 0;
    Refresh(Featured().SelectFood());
}

void ItemMarcketing::OnDeactivate() {
    // Showing the row again doesn't bring the watches back; until Init runs, the timed redraw
    // alone keeps it current.
    watches.Clear();
}

void ItemMarcketing::Clear() {
    // Undoes AddRegister. A row that was never registered has no TutorialRegister and is left
    // alone.
    if (auto* reg = marcketingBtn->Object().Get<TutorialRegister>()) {
        GameRoot::TutorialSystem().RemoveRegister(TutorialIdent::HitMenuTargetBtn, *reg);
    }
}

void ItemMarcketing::AddRegister() {
    marcketingBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::HitMenuTargetBtn);
}

void ItemMarcketing::OnMarcketing() {
    UserDataSystem& user = GameRoot::UserData();
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    LogEvent("m_marketing_select", {{"stage", user.CurMode->StageData.StageIdx},
                                    {"idx", slotIdx},
                                    {"mission", isMain ? -1 : user.userEventData->MissionOrderProperty.Value()}});
    // The choice is made by slot, while the toast below needs the menu id to find the dish's name
    // and picture.
    GameRoot::MainFoodSystem().SelectMainFood(slotIdx);
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->SetFold(true);
    GameRoot::UISystem().CloseUI<PopupTreat>();
    // The menu id is copied into the callback, so the toast needs nothing from this row after the
    // popup that was closed above.
    GameRoot::UISystem().OpenUI<PopupToastMarcketing>(
        {GameRoot::Lifetime(), [menu = menuIdx](PopupToastMarcketing& toast) { toast.Show(menu); }});
}

void ItemMarcketing::OnStop() {
    // If a dish could be chosen now, none is running and there is nothing to stop.
    if (GameRoot::MainFoodSystem().EnableSelectMainFood()) return;
    GameRoot::UISystem().OpenUI<PopupHitMenuStop>({}, {GameRoot::Lifetime(), [] {
                                                           // Any value but -1 means that a dish is still
                                                           // featured, so the list is left as it is.
                                                           if (Featured().SelectFood() != -1) return;
                                                           if (auto* popup = GameRoot::UISystem().GetUI<PopupTreat>();
                                                               popup && popup->IsShown())
                                                               popup->RefreshMarketing();
                                                       }});
}

void PopupHitMenuStop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("descText", descText);
    fields.Link("CancelBtn", CancelBtn);
}

void PopupHitMenuStop::OnCreate() {
    UIBase::OnCreate();
    CancelBtn->onClick.Add(this, [this] {
        // This button ends the featured dish and not just the popup. EndMainFood comes before Hide
        // so that code following the close sees the new state.
        GameRoot::MainFoodSystem().EndMainFood();
        Hide();
    });
}

void PopupHitMenuStop::OnShowBefore() {
    UIBase::OnShowBefore();
    // The cooldown is held in seconds and shown in minutes: 1800 reads as 30.
    descText->SetText(
        LocalizeExtention::GetFormat("str_popup_hitmenu_end_desc2", GameRoot::MainFoodSystem().hit_menu_cooltime / 60));
}

void PopupToastMarcketing::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("icon", icon);
    fields.Link("titleText", titleText);
    fields.Link("descText", descText);
}

void PopupToastMarcketing::Show(int menuIdx) {
    if (const auto food = Morvasta::Food::GetData(menuIdx)) {
        icon->SetSprite(Config::GetFoodImage(food->icon));
        titleText->SetKey(food->name);
    }
    descText->SetText(LocalizeExtention::GetFormat(
        "str_hitmenu_toast",
        "<color=#3DA274>" + std::to_string(GameRoot::MainFoodSystem().hit_menu_rate) + "%</color>"));
    SoundPlayer::PlaySound("toast");
    WaitCallback(kToastSeconds, {this, [this] { Hide(); }});
}

// Describes one use from the table row and not from the running treat, so the minutes are those
// this use adds and not the total left.
void PopupToastMarcketing::ShowTreat(bool isBonus) {
    const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    if (!row) return;
    icon->SetSprite(Config::GetDynamicImg(isBonus ? row->icon + "_Lv2" : row->icon));
    titleText->SetKey(row->name);
    int percent = row->buff_value;
    int seconds = row->active_time;
    std::string key = "str_cap_toast";
    std::string percentTag = ColorTag("Default_Brown");
    std::string minuteTag = "<color=#6FF88C>";
    if (isBonus && row->bonus_value > 0) {
        // The same sum as in ApplyTreat: a bonus_value of 150 on a buff_value of 100 shows 150%.
        percent = static_cast<int>(static_cast<float>(row->bonus_value) * 0.01f * static_cast<float>(row->buff_value));
        seconds = row->bonus_time;
        percentTag = ColorTag("Default_Green");
    } else if (row->bonus_value < 1) {
        seconds = isBonus ? row->bonus_time : row->active_time;
        key = "str_cap_toast_2";
        percentTag = "<color=#6FF88C>";
        minuteTag = "<color=#ACE5FF>";
    }
    // Whole minutes are shown, so a time of 90 seconds reads as 1.
    const std::string minutes = LocalizeExtention::GetFormat("str_minute", seconds / 60);
    descText->SetText(LocalizeExtention::GetFormat(key, percentTag + std::to_string(percent) + "%</color>",
                                                   minuteTag + minutes + "</color>"));
    SoundPlayer::PlaySound("toast");
    WaitCallback(kToastSeconds, {this, [this] { Hide(); }});
}
