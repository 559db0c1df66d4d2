/*
 * Shows how full the player's piggy bank is, sells its contents through the store and hands out
 * the rewards that its levels unlock. The amount, level, taken rewards and purchase count live in
 * the user data, while capacity, purchase minimum, product and countdown come from the piggy bank
 * system; the views read both afresh when they redraw. A purchase starts in the panel, and its
 * callback pays out, raises the level, resets the bank, saves, then redraws the HUD and, if it
 * still exists, the panel. The panel passes the news on to its popup, which refreshes the
 * next-level preview and the reward cells. A claimed reward goes the other way, from the cell
 * through its callback to the popup and on to the HUD and the red dot.
 */
#include "game/shop/ui/PiggyBank.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/PopupItemDetail.h"

// Each component class declared in the header has its line here, including the two info popups
// that have no code of their own below.
REGISTER_COMPONENT(PiggyBankComponent);
REGISTER_COMPONENT(HudPiggyBank);
REGISTER_COMPONENT(ItemPiggyReward);
REGISTER_COMPONENT(ItemPiggyBankDiscountInfo);
REGISTER_COMPONENT(PopupPiggyBank);
REGISTER_COMPONENT(PopupPiggyBankInfo);
REGISTER_COMPONENT(PopupPiggyBankLvUpInfo);
REGISTER_COMPONENT(ShopContentsPiggybank);

namespace {

using Location = ShopSystem::InAppPurchaseLocation;
using Category = GameNotificationSystem::NotificationCategory;

// Used as a pair in ItemPiggyReward::SetButton: a player flagged as an old user who has not taken
// the reward of the first level may already claim that of the second.
constexpr int kOldUserLevel = 2;
constexpr int kOldUserFollowingLevel = 3;
/// The piggy bank's sale price is 60 % off; the undiscounted price divides by just under 0.4, as the design has it.
constexpr float kSaleShare = 0.39999998f;
constexpr const char* kSaleOff = "60%";

PiggyBankSystem& Piggy() {
    return GameRoot::PiggyBankSystem();
}

int Cash() {
    return GameRoot::UserData().PiggyCash;
}

/// The store product that buys the bank now.
std::string PiggyProduct() {
    // A running sale on the bank takes precedence over the regular product. A regular id without a
    // table row gives an empty string, which callers must be ready for: Init then shows no price.
    if (GameRoot::SpecialSaleSystem().IsPiggy.Value()) return SpecialSaleSystem::Key_PIGGY;
    const auto row = Morvasta::ShopEtc::GetData(Piggy().piggybank_product_id.Value());
    return row ? row->product_id : std::string();
}

// Empty entries in a list are skipped, so a layout may leave slots of these lists unfilled.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(shown);
    }
}

// Meant for links that a layout may lack: an absent object is passed over.
void ShowOne(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A UI that was looked up may be absent or exist without being on screen, so both are checked.
bool PopupOpen(const Morvasta::UIBase* ui) {
    return ui && ui->IsShown();
}

/// The design's switch that empties a full bank when its time runs out.
bool TimeLimited() {
    // Without the entry in the table the limit counts as switched off.
    return Morvasta::Define::ValueOr("piggybank_limit_time_apply", 0) > 0;
}

int AlertSeconds() {
    // Without the entry the threshold is 0. Both countdown handlers deal with values below 1
    // first, so the alert look then does not appear.
    return Morvasta::Define::ValueOr("piggybank_limit_time_alert", 0);
}

void RedrawHud() {
    HudPiggyBank::RedrawOnHud();
}

/// The piggy bank's red dot: a bank that can be bought, or a level reward that is due, unless seen today.
void PiggyBankRule(GameNotificationSystem& system) {
    // The category has one target, -1, standing for the bank as a whole; it is set on the first
    // run, while the list is still empty.
    if (system.GetAll(Category::PiggyBank).empty()) system.SetTargets(Category::PiggyBank, {-1});
    const UserDataSystem& user = GameRoot::UserData();
    bool on = false;
    if (!GameNotificationSystem::IsDismissedToday(Category::PiggyBank)) {
        // A minimum of 0 means nothing can be bought, so it must not light the dot even though any
        // amount would reach it.
        on = user.PiggyCash >= Piggy().piggybank_purchase_min_count.Value() &&
             Piggy().piggybank_purchase_min_count.Value() > 0;
        for (const auto& reward : Morvasta::PiggybankReward::DataList()) {
            // Leaving the loop here relies on the reward rows being sorted by rising level. At
            // bank level 3 with rows for 2, 3 and 5, levels 2 and 3 are checked and the row for 5
            // ends the loop; an unsorted table would hide due rewards behind a higher one.
            if (reward.level > user.piggyBankData.piggyBankLevel) break;
            if (!user.piggyBankData.GetPiggyBankReward(reward.level)) on = true;
        }
    }
    system.ChangeOnceNotification(Category::PiggyBank, on);
}

// The constant exists for its initializer, which adds the rule to the rule book while the
// program's static objects are set up; nothing else here calls the rule by name.
const bool kRegistered = GameNotificationSystem::RuleBook::Add(Category::PiggyBank, PiggyBankRule);

}  // namespace

// ---------------------------------------------------------------------------------------------- PiggyBankComponent

void PiggyBankComponent::Describe(Fields& fields) {
    // Links that are not optional are used below without a check, whereas the optional ones are
    // tested before each use. Making a link optional therefore means adding a test wherever it is
    // used.
    fields.Link("piggy", piggy);
    fields.Link("CashText", CashText);
    fields.Link("Desc", Desc);
    fields.Link("Progress", Progress);
    fields.Link("EnablePurchaseText", EnablePurchaseText);
    fields.Link("MaxText", MaxText);
    fields.Link("PurchaseBtn", PurchaseBtn);
    fields.Link("PriceText", PriceText);
    fields.OptionalLink("SaleTextObj", SaleTextObj);
    fields.OptionalLink("SaleText", SaleText);
    fields.Links("FullObjs", FullObjs);
    fields.Links("NotFullObjs", NotFullObjs);
    fields.OptionalLink("NotEnoughObj", NotEnoughObj);
    fields.Link("ProgressFill", ProgressFill);
    fields.OptionalLink("levelText", levelText);
    fields.OptionalLink("remainObj", remainObj);
    fields.OptionalLink("remainTime", remainTime);
    fields.Links("normalObj", normalObj);
    fields.Links("alertObj", alertObj);
}

void PiggyBankComponent::OnCreate() {
    PurchaseBtn->onClick.Add(this, &PiggyBankComponent::OnClickBuyPiggyBank);
    // The purchase minimum's mark stands along the gauge where the minimum lies.
    SceneObject& mark = *EnablePurchaseText->Object().Parent();
    const float full = static_cast<float>(Piggy().piggybank_full_count.Value());
    if (full > 0) {
        // The mark's x is measured from the middle of the gauge, hence the half span taken off.
        // With a gauge 400 wide, a minimum of 500 and a capacity of 2000, the share is 0.25 and
        // the mark stands at 100 - 200 = -100. It is placed once, on creation, and a capacity of 0
        // leaves it where the layout put it.
        const float span = Progress->Object().Size().x;
        const float share = static_cast<float>(Piggy().piggybank_purchase_min_count.Value()) / full;
        mark.SetAnchoredPosition({span * share - span / 2, mark.AnchoredPosition().y});
    }
    Piggy().piggybank_remain_reset_time.Subscribe(disposables, [this](int seconds) { ShowReset(seconds); });
    lastLevel = PiggyBankSystem::LastLevel();
}

void PiggyBankComponent::ShowReset(int seconds) {
    // Ticks that arrive while the panel is hidden are dropped, so nothing is redrawn behind a
    // closed popup.
    if (!Object().IsActiveInHierarchy()) return;
    if (seconds < 1) {
        ShowOne(remainObj, false);
        // The countdown is over, so the amount, gauge, buttons and price are all read again, with
        // the opening place kept as it was last set.
        Init(bHud);
        ShowAll(normalObj, true);
        ShowAll(alertObj, false);
        return;
    }
    ShowOne(remainObj, true);
    if (remainTime) remainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
    // With a threshold of 60, a remaining time of 59 switches to the alert objects and 60 still
    // shows the normal ones. The two groups are each other's opposite, so they do not show
    // together.
    const bool alert = seconds < AlertSeconds();
    ShowAll(normalObj, !alert);
    ShowAll(alertObj, alert);
}

void PiggyBankComponent::Init(bool isHud) {
    // Remembered for two later uses: the place logged with a purchase, and the redraws that follow
    // a purchase or the end of the countdown.
    bHud = isHud;
    const int cash = Cash();
    const int min = Piggy().piggybank_purchase_min_count.Value();
    const int full = Piggy().piggybank_full_count.Value();
    // An empty capacity is an empty gauge, not a division by nothing.
    const bool isFull = full > 0 && cash >= full;
    Progress->SetValue(full > 0 ? static_cast<float>(cash) / static_cast<float>(full) : 0.0f);
    ProgressFill->SetSprite(Config::GetCommonImg(isFull ? "Common_Progress_Gauge_Max" : "Common_Progress_Gauge"));
    CashText->SetText(std::to_string(cash));
    EnablePurchaseText->SetText(std::to_string(min));
    MaxText->SetText(std::to_string(full));
    // A minimum of 0 keeps the button locked; without the second test an unset minimum would offer
    // an empty bank for sale.
    PurchaseBtn->SetInteractable(cash >= min && min > 0);
    ShowOne(SaleTextObj, isFull);
    ShowOne(NotEnoughObj, cash < min);
    if (!isFull) {
        Desc->SetKey("str_piggybank_desc1");
    } else {
        // A full bank warns of the time limit when the design empties full banks, and otherwise
        // shows the ordinary text for a full one.
        Desc->SetKey(TimeLimited() ? "str_piggybank_timelimit" : "str_piggybank_desc2");
    }
    ShowAll(FullObjs, isFull);
    ShowAll(NotFullObjs, !isFull);
    const std::string product = PiggyProduct();
    // The store is not asked about an empty product id. A product it doesn't know leaves the price
    // blank.
    const bool sold = !product.empty() && GameRoot::InAppPurchaseManager().GetProduct(product);
    PriceText->SetText(sold ? ProjectUtility::GetInappPrice(product) : std::string());
    // Three states share the animator. With a minimum of 500 and a capacity of 2000, 300 plays
    // "Idle", 500 plays "Idle2" and 2000 plays "Full".
    piggy->Play(isFull ? "Full" : cash < min ? "Idle" : "Idle2");
    SetLevelText();
}

void PiggyBankComponent::SetLevelText() {
    const int level = GameRoot::UserData().piggyBankData.piggyBankLevel;
    if (levelText) {
        levelText->SetText(Format("Lv{0} {1}", level, LocalizeExtention::GetString("str_popup_piggybank_title")));
    }
    if (SaleText) {
        // The percentage comes from the row of the current level, so this must run again after the
        // level changes. A level without a row shows 0%.
        const auto row = Morvasta::Piggybank::GetData(level);
        SaleText->SetText(Format("{0}%", row ? row->sale : 0));
    }
}

void PiggyBankComponent::LevelUpPiggyBank() {
    PiggyBankData& data = GameRoot::UserData().piggyBankData;
    if (data.piggyBankLevel >= lastLevel) return;
    ++data.piggyBankLevel;
    GameRoot::UserData().Save(false);
    SetLevelText();
}

void PiggyBankComponent::OnClickBuyPiggyBank() {
    // What the bank holds at the tap is what the purchase pays.
    const int cash = Cash();
    if (cash < Piggy().piggybank_purchase_min_count.Value()) return;
    const std::string product = PiggyProduct();
    Location location = bHud ? Location::hud : Location::popup;
    // Later tests override earlier ones: an open upgrades popup wins over an open costume page,
    // and either wins over the panel's own hud or popup place.
    if (PopupOpen(GameRoot::UISystem().GetUI<PageCostume>())) location = Location::pet;
    if (PopupOpen(GameRoot::UISystem().GetUI<PopupUpgrades>())) location = Location::banner;
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    // Index 0 is passed when the bank is not on sale or the sale has no info.
    const int saleIdx = sale.IsPiggy.Value() && sale.curInfo ? sale.curInfo->idx : 0;
    const int level = GameRoot::UserData().piggyBankData.piggyBankLevel;
    // The position is taken now because the panel may be gone when the purchase completes, and the
    // effect still needs a starting point.
    const Vec2 from = piggy->Object().Position();
    // The callback runs under the game root's lifetime, not the panel's, so that closing the panel
    // cannot cost the player the goods. It must therefore not touch this object directly: the
    // reference tells whether the panel is still there, and everything else it needs is captured
    // by value.
    Ref<PiggyBankComponent> self(this);
    GameRoot::ShopSystem().InappPurchase(
        product, Piggy().piggybank_product_id.Value(), location,
        {GameRoot::Lifetime(),
         [from, cash, location, level, product, self, onSale = sale.IsPiggy.Value()] {
             // The goods fly and the bank empties whatever became of the panel that sold it.
             ProjectUtility::PlayGoodsEffect(from, static_cast<int>(Config::RewardType::Currency),
                                             static_cast<int>(Config::CurrencyID::Cash), -1, cash);
             const bool isMain = GameRoot::CurGameType() == GameType::Main;
             LogStageEvent("m_piggy_bank",
                           {{"place", EnumName(location)},
                            {"piggy_lv", level},
                            {"gem_value", cash},
                            {"mission", isMain ? -1 : GameRoot::UserData().userEventData->MissionOrderProperty.Value()},
                            {"special_sale", onSale ? ProjectUtility::IsSpecialSale(product) : 0}});
             PiggyBankData& data = GameRoot::UserData().piggyBankData;
             // A purchase raises the level by one and stops at the last level. This comes before
             // the reset, the save and the redraws, so that the saved state and the views below
             // show the new level.
             if (data.piggyBankLevel < PiggyBankSystem::LastLevel()) ++data.piggyBankLevel;
             UserDataSystem& user = GameRoot::UserData();
             Piggy().ResetPiggy();
             // Purchases count from this stage on; without the entry the threshold is 0.
             if (user.mainData->StageData.StageIdx >= Morvasta::Define::ValueOr("piggybank_add_start_stage", 0)) {
                 ++user.PiggyCount;
             }
             Piggy().Init();
             // One save covers the raised level, the emptied bank and the purchase count, so it
             // has to follow all three changes.
             user.Save(false);
             RedrawHud();
             if (self) self->OnPurchased(cash, level, product);
         }},
        {}, saleIdx);
}

void PiggyBankComponent::OnPurchased(int, int, const std::string&) {
    // The figures are read back from the user data, which the purchase callback has already
    // brought up to date, so this must not run before the reset. The popup, if there is one,
    // refreshes its preview and reward cells in the same pass.
    SetLevelText();
    if (popupPiggyBank) popupPiggyBank->Refresh();
    Init(bHud);
}

// ----------------------------------------------------------------------------------------------------- HudPiggyBank

void HudPiggyBank::Describe(Fields& fields) {
    fields.Link("btn_Piggy", btn_Piggy);
    fields.Link("obj_PiggyLv1", obj_PiggyLv1);
    fields.Link("obj_PiggyLv2", obj_PiggyLv2);
    fields.Link("obj_PiggyValue", obj_PiggyValue);
    fields.Link("text_PiggyValue", text_PiggyValue);
    fields.Link("obj_PiggyResetTimeAlert", obj_PiggyResetTimeAlert);
    fields.Link("text_PiggyResetTimeAlert", text_PiggyResetTimeAlert);
    fields.Link("obj_PiggyResetTime", obj_PiggyResetTime);
    fields.Link("text_PiggyResetTime", text_PiggyResetTime);
}

void HudPiggyBank::OnCreate() {
    btn_Piggy->onClick.Add(this, &HudPiggyBank::OnClick_Piggy);
    Piggy().piggybank_remain_reset_time.Subscribe(disposables, [this](int seconds) {
        // The amount and the countdown share one place on the button. Below one second the amount
        // returns and is redrawn; otherwise just one of the two time displays is on. With a
        // threshold of 60, a remaining time of 60 shows the alert and 61 the plain one.
        if (seconds < 1) {
            obj_PiggyValue->SetActive(true);
            obj_PiggyResetTimeAlert->SetActive(false);
            obj_PiggyResetTime->SetActive(false);
            RedrawPiggyBank();
            return;
        }
        obj_PiggyValue->SetActive(false);
        const std::string time = Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds);
        text_PiggyResetTimeAlert->SetText(time);
        text_PiggyResetTime->SetText(time);
        obj_PiggyResetTimeAlert->SetActive(seconds <= AlertSeconds());
        obj_PiggyResetTime->SetActive(seconds > AlertSeconds());
    });
}

void HudPiggyBank::RedrawPiggyBank() {
    const int cash = Cash();
    const int min = Piggy().piggybank_purchase_min_count.Value();
    const int full = Piggy().piggybank_full_count.Value();
    // With a minimum of 500 and a capacity of 2000, an amount of 300 shows neither picture, 500
    // the first and 2000 the second. A capacity of 0 shows neither, because the first needs an
    // amount below capacity and the second a capacity above 0.
    obj_PiggyLv1->SetActive(cash >= min && cash < full);
    obj_PiggyLv2->SetActive(full > 0 && cash >= full);
    text_PiggyValue->SetText(Format("{0}/{1}", cash, full));
    // Redrawing the button also has the red dot worked out again, so callers that change the
    // amount, the level or a taken reward need just this one call.
    GameRoot::GameNotification().UpdateNotification(Category::PiggyBank);
}

void HudPiggyBank::RedrawOnHud() {
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
        // The search takes in inactive objects, so a button that is hidden for the moment is up to
        // date when it comes back.
        if (auto* button = hud->Object().GetInChildren<HudPiggyBank>(Search::IncludeInactive))
            button->RedrawPiggyBank();
    }
}

void HudPiggyBank::OnClick_Piggy() {
    // True marks the panel as opened from the HUD, which becomes the place logged with a purchase.
    GameRoot::UISystem().OpenUI<PopupPiggyBank>({this, [](PopupPiggyBank& popup) { popup.SetInfo(true); }});
}

// -------------------------------------------------------------------------------------------------- ItemPiggyReward

void ItemPiggyReward::Describe(Fields& fields) {
    fields.Link("levelText", levelText);
    fields.OptionalLink("itemInfoBtn", itemInfoBtn);
    fields.Link("rewardGetBtn", rewardGetBtn);
    fields.Link("reddot", reddot);
    fields.Link("icon", icon);
    fields.OptionalLink("countText", countText);
}

void ItemPiggyReward::OnCreate() {
    rewardGetBtn->onClick.Add(this, &ItemPiggyReward::OnClick_Reward);
    if (itemInfoBtn) itemInfoBtn->onClick.Add(this, &ItemPiggyReward::OnClick_Item);
}

int ItemPiggyReward::Level() const {
    return rewardData ? rewardData->level : -1;
}

void ItemPiggyReward::Init(const Morvasta::PiggybankRewardData* data, Callback<> action) {
    // Stored before the test below, so that a spare cell holds null and its level, taps and button
    // refresh all do nothing harmful. The cell keeps the pointer, not a copy, so the table row
    // must outlive it.
    rewardData = data;
    rewardGetBtn->SetInteractable(false);
    const PiggyBankData& saved = GameRoot::UserData().piggyBankData;
    // Spare cells and rewards already taken are hidden for good: SetButton can hide a cell but
    // does not bring one back.
    if (!data || saved.GetPiggyBankReward(data->level)) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    rewardAction = std::move(action);
    levelText->SetText(Format("Lv {0}", data->level));
    if (countText) {
        // Only a currency comes in an amount: a pet or a guest is one.
        const bool counted = static_cast<Config::RewardType>(data->reward_type) == Config::RewardType::Currency;
        countText->Object().SetActive(counted);
        countText->SetText(std::to_string(data->reward_count));
    }
    icon->SetSprite(ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(data->reward_type),
                                                     data->reward_idx, data->reward_grade));
    SetButton();
}

void ItemPiggyReward::SetButton() {
    if (!rewardData) return;
    const PiggyBankData& saved = GameRoot::UserData().piggyBankData;
    const int L = saved.piggyBankLevel;
    const int R = rewardData->level;
    // The exception for old users: at bank level 2 with the level 2 reward not taken, the level 3
    // reward can be claimed at once. When the level 2 reward has been taken, the ordinary rule
    // below applies and level 3 has to be reached.
    if (R == kOldUserFollowingLevel && L >= kOldUserLevel && saved.oldUser) {
        if (saved.GetPiggyBankReward(R)) {
            Object().SetActive(false);
            return;
        }
        if (!saved.GetPiggyBankReward(kOldUserLevel)) {
            rewardGetBtn->SetInteractable(true);
            reddot->SetActive(true);
            return;
        }
    }
    // The ordinary rule: a bank at level 4 opens the rewards of levels up to 4. Button and red dot
    // follow the same test, so a dot on a cell means it can be claimed.
    rewardGetBtn->SetInteractable(L >= R);
    reddot->SetActive(L >= R);
}

void ItemPiggyReward::OnClick_Reward() {
    if (!rewardData) return;
    UserDataSystem& user = GameRoot::UserData();
    const int R = rewardData->level;
    if (user.piggyBankData.GetPiggyBankReward(R)) return;
    // The reward is marked as taken before it is given, so a second tap ends at the test above and
    // cannot pay twice.
    user.piggyBankData.SetPiggyBankReward(R);
    switch (static_cast<Config::RewardType>(rewardData->reward_type)) {
        case Config::RewardType::Currency:
            ProjectUtility::PlayRewardEffect(icon->Object().Position(), rewardData->reward_type, rewardData->reward_idx,
                                             0, rewardData->reward_count);
            break;
        case Config::RewardType::Pet: GetPet(rewardData->reward_idx); break;
        case Config::RewardType::UniqueCoustomer: {
            // Copied out of the row because the popup callback runs under the game root's lifetime
            // and may outlast this cell.
            const int customer = rewardData->reward_idx;
            user.UniqueCustomerData.SetUniqueCustomer(customer, true);
            GameRoot::GameNotification().UpdateNotification(
                GameNotificationSystem::NotificationCategory::UniqueCustomer);
            GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
                {GameRoot::Lifetime(), [customer](PopupGetUniqueCustomerMsg& popup) { popup.Init(customer); }});
            LogStageEvent("m_season_cat", {{"idx", customer}, {"place", "piggy"}});
            break;
        }
        default: break;
    }
    // The taken flag is saved at once: a restart must not offer the reward again.
    user.Save(false);
    // Called after the flag is set, because the popup's RefreshReward looks at the taken flags to
    // decide whether any reward is left to show.
    if (rewardAction) rewardAction();
    LogStageEvent("m_piggy_reward", {{"reward_lv", R}, {"piggy_lv", user.piggyBankData.piggyBankLevel}});
    Object().SetActive(false);
}

void ItemPiggyReward::GetPet(int petIdx) {
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    if (!info) return;
    UserDataSystem& user = GameRoot::UserData();
    const auto owned = user.FindPet(petIdx);
    if (!owned || owned->level.Value() < 1) {
        // Tops the pet up to the count it needs. With a need of 10 and 4 already collected, 6 are
        // added; a pet with no entry yet gets all 10.
        user.AddPet(petIdx, info->pet_need_count - (owned ? owned->count : 0));
        ProjectUtility::PetGetUnlock(petIdx);
        // Once the adventure is open the player chooses the pets; before, the new one is the one that walks.
        if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, false) &&
            !user.EquipPets.Contains(petIdx)) {
            InGameRestaurant* restaurant = InGameRestaurant::Current();
            // The walking pets are told to go before the equipped list is cleared, and the new one
            // is created once the list holds it. The list changes even when no restaurant is
            // loaded.
            if (restaurant) restaurant->DelayDestroyPets();
            user.EquipPets.Clear();
            user.EquipPets.Add(petIdx);
            if (restaurant) restaurant->CreatePet(petIdx);
        }
    }
    GameRoot::UISystem().OpenUI<PopupGetPet>(
        {GameRoot::Lifetime(), [petIdx](PopupGetPet& popup) { popup.Init(petIdx, {}, false); }});
}

void ItemPiggyReward::OnClick_Item() {
    if (!rewardData) return;
    const int idx = rewardData->reward_idx;
    Morvasta::UISystem& ui = GameRoot::UISystem();
    switch (static_cast<Config::RewardType>(rewardData->reward_type)) {
        case Config::RewardType::Pet:
            ui.OpenUI<PopupPetDetail>({GameRoot::Lifetime(), [idx](PopupPetDetail& popup) { popup.Init(idx, false); }});
            break;
        case Config::RewardType::UniqueCoustomer:
            ui.OpenUI<PopupUniqueCustomerInfo>(
                {GameRoot::Lifetime(), [idx](PopupUniqueCustomerInfo& popup) { popup.Init(0, idx); }});
            break;
        case Config::RewardType::Currency:
            ui.OpenUI<PopupItemDetail>(
                {GameRoot::Lifetime(), [type = rewardData->reward_type, idx, sprite = icon->Sprite()](
                                           PopupItemDetail& popup) { popup.Init(type, idx, sprite, 0); }});
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------- ItemPiggyBankDiscountInfo

void ItemPiggyBankDiscountInfo::Describe(Fields& fields) {
    fields.Link("curGemText", curGemText);
    fields.Link("nextGemText", nextGemText);
    fields.Link("discountInfo", discountInfo);
    fields.OptionalLink("infoBtn", infoBtn);
}

void ItemPiggyBankDiscountInfo::OnCreate() {
    if (infoBtn) infoBtn->onClick.Add(this, &ItemPiggyBankDiscountInfo::OnClick_Info);
}

void ItemPiggyBankDiscountInfo::Init() {
    const int last = PiggyBankSystem::LastLevel();
    const int level = GameRoot::UserData().piggyBankData.piggyBankLevel;
    // At the last level there is no next one to announce, so the whole block is hidden.
    if (level >= last) {
        discountInfo->SetActive(false);
        return;
    }
    discountInfo->SetActive(true);
    // The first label shows the present capacity and the second that of the next level, so after a
    // purchase this has to run once the new level and capacity are set, as OnPurchased does
    // through Refresh.
    curGemText->SetText(Format("{0} {1} {2}", LocalizeExtention::GetString("str_after_purchase"),
                               LocalizeExtention::GetString("str_piggybank_desc3"),
                               Piggy().piggybank_full_count.Value()));
    const auto next = Morvasta::Piggybank::GetData(std::min(level + 1, last));
    nextGemText->SetText(std::to_string(next ? next->max_gem_count : 0));
}

void ItemPiggyBankDiscountInfo::OnClick_Info() {
    GameRoot::UISystem().OpenUI<PopupPiggyBankLvUpInfo>();
}

// --------------------------------------------------------------------------------------------------- PopupPiggyBank

void PopupPiggyBank::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("piggyComp", piggyComp);
    fields.Link("btnInfo", btnInfo);
    fields.Link("discountInfo", discountInfo);
    fields.Link("rewardContent", rewardContent);
    fields.Links("rewards", rewards);
    fields.OptionalLink("obj_BF", obj_BF);
    fields.OptionalLink("text_BF_EndTime", text_BF_EndTime);
    fields.OptionalLink("text_BF_OriginPrice", text_BF_OriginPrice);
    fields.OptionalLink("text_BF_Off", text_BF_Off);
}

void PopupPiggyBank::OnCreate() {
    UIBase::OnCreate();
    // This link lets a purchase made in the panel refresh the popup's preview and rewards; a panel
    // outside the popup leaves it empty.
    piggyComp->popupPiggyBank = this;
    btnInfo->onClick.Add(this, &PopupPiggyBank::OnClick_PiggyInfo);
    if (TimeLimited() && Piggy().piggybank_remain_reset_time.Value() > 0) {
        // A bank whose countdown runs out while it is open empties, and the popup goes with it.
        Piggy().piggybank_remain_reset_time.OnChange(disposables, [this](int seconds) {
            if (seconds < 1 && IsShown()) Hide();
        });
    }
}

void PopupPiggyBank::OnStart() {
    InitRewards();
}

void PopupPiggyBank::OnFrame() {
    // Frame times are added up so that the sale's remaining time is redrawn about once a second.
    // Starting again from 0 drops the remainder, which does no harm because the time shown is read
    // from the sale system, not from this counter.
    timer += Time::Delta();
    if (timer < 1) return;
    timer = 0;
    RedrawTimer();
}

void PopupPiggyBank::SetInfo(bool isHud) {
    piggyComp->Init(isHud);
}

void PopupPiggyBank::Refresh() {
    discountInfo->Init();
    // A purchase can raise the level and so unlock a reward. Spare cells have no row and return at
    // once, and cells already taken stay hidden.
    for (const Ref<ItemPiggyReward>& reward : rewards) reward->SetButton();
}

void PopupPiggyBank::RefreshReward() {
    SetHudReddot();
    const PiggyBankData& saved = GameRoot::UserData().piggyBankData;
    const auto all = Morvasta::PiggybankReward::DataList();
    // Once the last reward is taken the whole reward area goes. An empty reward table counts as
    // all taken and hides it too.
    if (std::ranges::all_of(all, [&saved](const auto& row) { return saved.GetPiggyBankReward(row.level); })) {
        rewardContent->SetActive(false);
    }
}

void PopupPiggyBank::SetHudReddot() {
    RedrawHud();
}

void PopupPiggyBank::OnClick_PiggyInfo() {
    GameRoot::UISystem().OpenUI<PopupPiggyBankInfo>();
}

void PopupPiggyBank::InitRewards() {
    const auto rows = Morvasta::PiggybankReward::DataList();
    // More cells than rewards: the spare ones stay away.
    for (size_t i = 0; i < rewards.size(); ++i) {
        // A null row makes the cell hide itself. The callback has the popup check again, after
        // each claim, whether rewards are left.
        rewards[i]->Init(i < rows.size() ? &rows[i] : nullptr, {this, &PopupPiggyBank::RefreshReward});
    }
}

void PopupPiggyBank::RedrawTimer() {
    if (text_BF_EndTime) {
        text_BF_EndTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(
            GameRoot::SpecialSaleSystem().RemainTimeProperty.Value()));
    }
}

void PopupPiggyBank::OnShowBefore() {
    UIBase::OnShowBefore();
    const bool sale = GameRoot::SpecialSaleSystem().IsPiggy.Value();
    ShowOne(obj_BF, sale);
    if (text_BF_OriginPrice) text_BF_OriginPrice->Object().SetActive(sale);
    discountInfo->Init();
    RefreshReward();
    if (sale) {
        if (const auto product = GameRoot::InAppPurchaseManager().GetProduct(SpecialSaleSystem::Key_PIGGY);
            product && text_BF_OriginPrice) {
            // The store reports the reduced price, so the struck price is worked back from it:
            // 4.00 divided by just under 0.4 gives about 10.00. The product supplies the currency
            // format.
            const float price = static_cast<float>(product->localizedPrice);
            text_BF_OriginPrice->SetText(ProjectUtility::FormatInappPrice(&*product, price / kSaleShare));
        }
        if (text_BF_Off) text_BF_Off->SetText(kSaleOff);
    }
    // Opening the popup counts as having seen the bank today. The entry is made after
    // RefreshReward has redrawn the HUD, and OnHideAfter has the red dot worked out again when the
    // popup closes.
    GameRoot::UserData().dailyRefreshReddot.insert(static_cast<int>(Category::PiggyBank));
}

void PopupPiggyBank::OnHideAfter() {
    UIBase::OnHideAfter();
    GameRoot::GameNotification().UpdateNotification(Category::PiggyBank);
}

// ------------------------------------------------------------------------------------------- ShopContentsPiggybank

void ShopContentsPiggybank::Describe(Fields& fields) {
    fields.Link("PiggyComponent", PiggyComponent);
}

void ShopContentsPiggybank::Init() {
    IShopContents::Init();
}
