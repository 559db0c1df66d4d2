/*
 * Shows the collection of special guests in three tabs and lets the player gain, inspect and
 * upgrade them. The page makes one card per `Customer_Info` row, then on each tab change binds,
 * sorts, filters and redraws the same cards. A card opens the detail popup, or plays a rewarded ad
 * that adds its guest and ends in the announcement popup. Cards, sorting and popups all read
 * ownership and level from the save's `UniqueCustomerData`, so a change must be written there
 * before anything is redrawn. The event and festival systems decide who is on offer and supply the
 * countdowns.
 */
#include "game/guests/ui/PageUniqueCustomer.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/ads/MvMaxProp.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventEntry.h"
#include "game/events/EventSystem.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/OneTimeEventBtn.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/UniqueCustomers.h"
#include "game/guests/ui/SeasonalGuestOffer.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/services/invite/PopupRecommend.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ui/HudPackage.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(ItemUniqueCustomer);
REGISTER_COMPONENT(PageUniqueCustomer);
REGISTER_COMPONENT(ItemCustomerAddAbility);
REGISTER_COMPONENT(PopupCustomerDetail);
REGISTER_COMPONENT(PopupGetUniqueCustomerMsg);

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using Unlock = ItemUniqueCustomer::UNLOCK_TYPE;

// The highest level an ability row can stand for; `ItemCustomerAddAbility::Init` treats anything
// outside 2 to 4 as level 1.
constexpr int kLevels = 4;
// The one package this page sells, used by the popup offer and by the button on the one-time tab.
constexpr int kCustomerPackage = Morvasta::InAppPurchaseManager::Customer_ChancePackage;
/// Their values are percents, shown as multiples.
bool IsMultiple(int type) {
    return type == static_cast<int>(Config::CustomerAbilityType::FoodValue) ||
           type == static_cast<int>(Config::CustomerAbilityType::TipValue);
}

// A reference into the live save, so writes through it are seen by the next card or popup that
// asks.
UniqueCustomerData& Customers() {
    return GameRoot::UserData().UniqueCustomerData;
}

std::string Text(std::string_view key) {
    return LocalizeExtention::GetString(key);
}

// An id without a row gives an empty name, so texts built from it still format.
std::string NameOf(int customerIdx) {
    const auto row = Morvasta::Customer_Info::GetData(customerIdx);
    return row ? Text(row->name) : std::string();
}

/// The merge festival's guests, traded for hearts while that festival runs.
constexpr int kMergeFestival = 2;
// Both must hold: the guest is one of the festival's two, and that festival is the one running
// now. At any other time the same two guests count as not on offer.
bool IsMergeFestivalGuestOnOffer(int customerIdx) {
    return (customerIdx == Config::halloween_2024_customer || customerIdx == Config::halloween_2024_customer2) &&
           GameRoot::FestivalSystem().CurActiveIdx() == kMergeFestival;
}

/// The way to the one-time event: its page once open, else the toast that it is still locked.
void GoToOneTimeEvent() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!events.CurEvent) return;
    // `IsLockOpen` is tested first and leads to the toast; `IsOpened` leads to the page. With
    // neither set, or without a current event, a tap does nothing.
    if (events.IsLockOpen) {
        const std::string text =
            LocalizeExtention::GetFormat("str_toast_event_lock", OneTimeEventTexts::Title(*events.CurEvent));
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
    } else if (events.IsOpened) {
        // Open popups close first, so the event page does not come up beneath them.
        GameRoot::UISystem().ClosePopupAll();
        GameRoot::UISystem().OpenUI<PageCatDayEvent>();
    }
}

/// The name of a seasonal theme's event, empty without its row.
std::string SeasonName(int theme) {
    const auto map = Morvasta::EventMap::GetData(theme);
    return map ? Text(map->name) : std::string();
}

/// Whether the current one-time event brings this guest.
bool InCurrentOneTimeEvent(int customerIdx) {
    // Between events `CurEvent` is null, and no guest belongs to one.
    const auto* event = GameRoot::OneTimeEventSystem().CurEvent;
    return event && std::ranges::find(event->unique_customer, customerIdx) != event->unique_customer.end();
}

}  // namespace

// The text's key is built from the type: type 3 uses "str_desc_customer_ability3". Types of 0 or
// less mean no ability and give an empty string.
std::string CustomerAbilityText(int type, int value, const std::string& name) {
    if (type <= 0) return {};
    // For the two multiple types a table value of 150 is shown as 1.5; for other types it stays
    // 150.
    const float shown = IsMultiple(type) ? static_cast<float>(value) / 100.0f : static_cast<float>(value);
    return LocalizeExtention::GetFormat(Format("str_desc_customer_ability{0}", type), shown, name);
}

// ---- ItemUniqueCustomer

void ItemUniqueCustomer::Describe(Fields& fields) {
    fields.Link("anim", anim);
    fields.Link("customerBtn", customerBtn);
    fields.Link("btnAds", btnAds);
    fields.Link("textName", textName);
    fields.Link("textDesc", textDesc);
    fields.Link("textLockDesc", textLockDesc);
    fields.Link("levelText", levelText);
    fields.Link("imgCat", imgCat);
    fields.Link("imgLockCat", imgLockCat);
    fields.Link("imgLockDim", imgLockDim);
    fields.Link("imgLockShadow", imgLockShadow);
    fields.Link("imgReddot", imgReddot);
    fields.Link("imgLockIcon", imgLockIcon);
    fields.Link("objUpgradeReddot", objUpgradeReddot);
    fields.Link("levelObj", levelObj);
    fields.Link("eventTimeObj", eventTimeObj);
    fields.Link("eventTimeText", eventTimeText);
}

void ItemUniqueCustomer::OnCreate() {
    btnAds->onClick.Add(this, &ItemUniqueCustomer::OnClick_Ads);
    customerBtn->onClick.Add(this, &ItemUniqueCustomer::OnClick_Customer);
}

// Without a table row the id itself serves as the sort position, so `SortList` can still place the
// card.
int ItemUniqueCustomer::CustomerOrder() const {
    return info ? info->order : customerIdx;
}

// Binds the card to a guest. It runs again for every card on each tab change through `SortList`,
// so it has to undo what an earlier call set up.
void ItemUniqueCustomer::Init(int idx, CATEGORY kind) {
    customerIdx = idx;
    category = kind;
    // Null when the guest has no row; `RedrawInfo` then returns early, and the order and level
    // texts use their fallbacks.
    info = Morvasta::Customer_Info::GetData(idx).Get();
    unlock_type = info ? static_cast<UNLOCK_TYPE>(info->unlock_type) : UNLOCK_TYPE::NONE;
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    // The old subscription goes before a new one is added. Otherwise each tab change would add
    // another handler, and the timer would be drawn several times per tick.
    events.OnRemindTime.Remove(*this);
    if (category == CATEGORY::ONETIME) events.OnRemindTime.Add(this, &ItemUniqueCustomer::RedrawTimer);
    // Timer and upgrade dot start hidden; a later `RedrawInfo` switches them on where they apply.
    eventTimeObj->SetActive(false);
    const Sprite icon = Config::GetUniqueCustomerIcon(idx);
    imgCat->SetSprite(icon);
    imgLockCat->SetSprite(icon);
    objUpgradeReddot->SetActive(false);
    RefreshLevelText();
}

// Hiding the card during its welcome drops the watch, so the announcement popup does not open. The
// guest itself was already saved by the ad's grant.
void ItemUniqueCustomer::OnDeactivate() {
    if (anim) anim->stateExited.Remove(unlockWatch);
}

void ItemUniqueCustomer::OnDestroy() {
    GameRoot::OneTimeEventSystem().OnRemindTime.Remove(*this);
    if (anim) anim->stateExited.Remove(unlockWatch);
}

// An owned guest is not on offer. Guests with unlock type NONE or ONETIME depend on the current
// one-time event, all others on the merge festival. `SortList` puts the cards this accepts first.
bool ItemUniqueCustomer::IsOnOffer() const {
    if (Customers().IsUniqueCustomer(customerIdx)) return false;
    if (unlock_type == UNLOCK_TYPE::NONE || unlock_type == UNLOCK_TYPE::ONETIME) {
        return InCurrentOneTimeEvent(customerIdx);
    }
    return IsMergeFestivalGuestOnOffer(customerIdx);
}

void ItemUniqueCustomer::RedrawTimer(int seconds) {
    eventTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(seconds, 0)));
}

// Drives the countdown of merge festival guests. Cards of the one-time category get theirs pushed
// through `OnRemindTime`.
void ItemUniqueCustomer::OnFrame() {
    if (!eventTimeObj->IsActive()) return;
    // Unscaled time keeps the countdown at real seconds whatever the game's time scale is.
    timer += Time::UnscaledDelta();
    // Redraws about once a second. `RedrawInfo_Special` sets `timer` to 1, so the first frame
    // after it passes this test and the label is filled without a second's wait.
    if (timer <= 1) return;
    timer = 0;
    if (IsMergeFestivalGuestOnOffer(customerIdx)) {
        RedrawTimer(
            GameRoot::SpecialEventSystem().GetEventRemainTime(SpecialEventSystem::Type::FESTIVAL, kMergeFestival));
    }
}

void ItemUniqueCustomer::RefreshLevelText() {
    // Reads for example "Lv.2/4"; a guest without a row counts as having one level.
    levelText->SetText(
        Format("Lv.{0}/{1}", Customers().GetUniqueCustomerLevel(customerIdx), info ? info->max_level : 1));
}

// Draws seasonal guests here and hands ids from `UNIQUE_CUSTOMER_FOLLOWER` up to
// `RedrawInfo_Special`, whose guests are gained in other ways.
void ItemUniqueCustomer::RedrawInfo() {
    if (!info) return;
    if (customerIdx >= ProjectUtility::UNIQUE_CUSTOMER_FOLLOWER) return RedrawInfo_Special();
    // A season's guest comes within reach with the themes before its own and is invited once its own is cleared.
    const bool owned = Customers().IsUniqueCustomer(customerIdx);
    const bool reached = ProjectUtility::IsSeasonalCustomerReached(customerIdx);
    const bool invitable = ProjectUtility::IsSeasonalCustomerInvitable(customerIdx);
    eventTimeObj->SetActive(false);
    objUpgradeReddot->SetActive(false);
    imgLockDim->Object().SetActive(false);
    // Three states, with ownership winning: an owned guest plays "Geted", one within reach
    // "Ready", any other "None". A guest can be within reach and still not be invitable.
    anim->Play(owned ? "Geted" : (reached ? "Ready" : "None"));
    imgCat->Object().SetActive(owned);
    imgLockCat->Object().SetActive(!owned);
    imgLockShadow->Object().SetActive(false);
    imgLockIcon->SetActive(!invitable);
    textLockDesc->Object().SetActive(!invitable);
    // The ad button needs a guest that can be invited and is not yet owned.
    btnAds->Object().SetActive(invitable && !owned);
    // An invitable guest not yet owned has the dot as a call to invite it; an owned one keeps it
    // only while the save marks it as new.
    imgReddot->Object().SetActive(invitable && (Customers().IsReddot(customerIdx) || !owned));
    textDesc->SetText(CustomerAbilityText(info->ability_type, info->ability_value));
    // A guest with a single level shows no level.
    levelObj->SetActive(info->max_level > 1);
    textName->SetText(Text(info->name));
    if (owned) return;
    textLockDesc->SetText(LocalizeExtention::GetFormat("str_coutomer_island_unlock", info->unlock_value));
    // The shadow was switched off above and returns for a guest within reach but not owned.
    imgLockShadow->Object().SetActive(reached);
}

// Reads `info` unchecked, so it relies on the null test in `RedrawInfo`, its caller.
void ItemUniqueCustomer::RedrawInfo_Special() {
    const bool owned = Customers().IsUniqueCustomer(customerIdx);
    anim->Play(owned ? "Geted" : "None");
    imgCat->Object().SetActive(owned);
    imgLockCat->Object().SetActive(!owned);
    // The upgrade dot needs a one-time guest that is owned, below its top level and affordable.
    // With a cost of 10 and 12 tickets, level 2 of 4 shows it and level 4 of 4 does not.
    if (owned && unlock_type == UNLOCK_TYPE::ONETIME) {
        const int cost = Morvasta::Define::ValueOr("customer_upgrade_ticket_value", 0);
        const int tickets = GameRoot::UserData().GetItemData(Config::ItemIdx::CustomerUpgradeTicket)->ItemCount();
        objUpgradeReddot->SetActive(Customers().GetUniqueCustomerLevel(customerIdx) < info->max_level &&
                                    tickets >= cost);
    }
    // These guests are not gained through an ad, so the button stays hidden whether they are owned
    // or not.
    btnAds->Object().SetActive(false);
    imgLockIcon->SetActive(!owned);
    textLockDesc->Object().SetActive(!owned);
    imgReddot->Object().SetActive(owned && Customers().IsReddot(customerIdx));
    levelObj->SetActive(info->max_level > 1);
    textDesc->SetText(CustomerAbilityText(info->ability_type, info->ability_value));
    textName->SetText(Text(info->name));
    // What follows concerns the lock: each unlock type explains how its guest is gained.
    if (owned) return;
    imgLockDim->Object().SetActive(false);
    switch (unlock_type) {
        case UNLOCK_TYPE::STAGE:
            textLockDesc->SetText(LocalizeExtention::GetFormat("str_coutomer_stage_unlock", info->unlock_value));
            break;
        case UNLOCK_TYPE::INAPP:
            if (customerIdx == ProjectUtility::UNIQUE_CUSTOMER_PIGGYBANK) {
                // The level in the text comes from the first piggy bank row that gives a guest;
                // without one, a general text stands in.
                const auto reward = Morvasta::PiggybankReward::Find([](const auto& row) {
                    return row.reward_type == static_cast<int>(Config::RewardType::UniqueCoustomer);
                });
                textLockDesc->SetText(
                    reward ? LocalizeExtention::GetFormat("str_paiggybank_level_reward_desc", reward->level)
                           : Text("str_customer_piggybank_unlock"));
            }
            break;
        case UNLOCK_TYPE::INVITE:
            if (customerIdx >= ProjectUtility::UNIQUE_CUSTOMER_INVITE) {
                const int idx = customerIdx;
                // Type and id must both match, since the same id may name a reward of another kind
                // in this table.
                const auto reward = Morvasta::InviteBigReward::Find([idx](const auto& row) {
                    return row.element_type == static_cast<int>(Config::RewardType::UniqueCoustomer) &&
                           row.element_idx == idx;
                });
                textLockDesc->SetText(reward ? LocalizeExtention::GetCountFormat("str_coutomer_unlock_invite",
                                                                                 reward->invite_count,
                                                                                 reward->invite_count)
                                             : Text("str_customer_invite_unlock"));
            }
            break;
        case UNLOCK_TYPE::NONE:
        case UNLOCK_TYPE::ONETIME:
            if (GameRoot::OneTimeEventSystem().CurEvent) eventTimeObj->SetActive(IsOnOffer());
            textLockDesc->SetText("???");
            break;
        default:
            // Of the remaining types, a merge festival guest on offer gets its own text and a
            // running timer.
            if (IsMergeFestivalGuestOnOffer(customerIdx)) {
                textLockDesc->SetKey("str_coutomer_unlock_halloween_merge");
                eventTimeObj->SetActive(true);
                // Makes the next `OnFrame` draw the remaining time at once instead of after a full
                // second.
                timer = 1;
                break;
            }
            // Anything else is hidden entirely: the silhouette goes and the dimmed cover takes its
            // place.
            textLockDesc->SetText("???");
            imgLockCat->Object().SetActive(false);
            imgLockDim->Object().SetActive(true);
            break;
    }
}

void ItemUniqueCustomer::OnClick_Customer() {
    const bool owned = Customers().IsUniqueCustomer(customerIdx);
    // Unowned minigame and event guests do not open the popup, except festival guests while they
    // are on offer.
    if (!owned && (unlock_type == UNLOCK_TYPE::MINIGAME || unlock_type == UNLOCK_TYPE::EVENT) &&
        !IsMergeFestivalGuestOnOffer(customerIdx)) {
        return;
    }
    const int idx = customerIdx;
    const int type = static_cast<int>(unlock_type);
    // The popup gets copies of id and type. The second callback redraws the level, which an
    // upgrade in the popup may have changed.
    GameRoot::UISystem().OpenUI<PopupCustomerDetail>(
        {this, [idx, type](PopupCustomerDetail& popup) { popup.Init(idx, type, true); }},
        {this, [this] { RefreshLevelText(); }});
}

// Ids from `UNIQUE_CUSTOMER_INVITE` up cannot be gained through an ad, so a tap on one of them
// ends here.
void ItemUniqueCustomer::OnClick_Ads() {
    if (customerIdx >= ProjectUtility::UNIQUE_CUSTOMER_INVITE) return;
    // The guest joins even when the page closed while the ad played; the card's welcome needs the card.
    const int idx = customerIdx;
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::UniqueCustomer,
        [idx] {
            // Ownership is written before the notification is updated, because that update has to
            // find the new guest.
            Customers().SetUniqueCustomer(idx, true);
            GameRoot::GameNotification().UpdateNotification(Category::UniqueCustomer);
            LogSeasonalInvite(idx, "goods");
        },
        {this, [this, idx] {
             // The button goes at once, so a second ad cannot be started while the welcome plays.
             btnAds->Object().SetActive(false);
             // The card plays its welcome; the news follows when it ends.
             anim->stateExited.Remove(unlockWatch);
             // The previous watch is removed first, so one welcome has one handler and opens one
             // popup.
             unlockWatch = anim->stateExited.Add(this, [this, idx](const AnimatorStateInfo& state) {
                 // The handler hears every state the animator leaves, so it waits for the welcome
                 // by name.
                 if (state.name != "Unlock02_Get") return;
                 anim->stateExited.Remove(unlockWatch);
                 // The redraw waits until now because it plays "Geted" and would cut the welcome
                 // short.
                 RedrawInfo();
                 GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
                     {GameRoot::Lifetime(), [idx](PopupGetUniqueCustomerMsg& popup) { popup.Init(idx); }});
             });
             // Started after the watch is in place, so the end of the state cannot be missed.
             anim->PlayFromStart("Unlock02_Get");
         }});
}

// ---- PageUniqueCustomer

void PageUniqueCustomer::Describe(Fields& fields) {
    fields.Link("toggleSeasonal", toggleSeasonal);
    fields.Link("toggleOneTime", toggleOneTime);
    fields.Link("toggleSpecial", toggleSpecial);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("list", list);
    fields.Link("eventShortCutBtn", eventShortCutBtn);
    fields.Link("eventShortCutBtnObj", eventShortCutBtnObj);
    fields.Link("eventTimeObj", eventTimeObj);
    fields.Link("eventTime", eventTime);
    fields.Links("customerPackages", customerPackages);
}

void PageUniqueCustomer::OnCreate() {
    // Each toggle reacts to being switched on alone. A toggle going off because another was chosen
    // must not select its own tab again.
    toggleSeasonal->onValueChanged.Add(this, [this](bool on) {
        if (on) OnClick_Toggle(TAP::SEASONAL);
    });
    toggleOneTime->onValueChanged.Add(this, [this](bool on) {
        if (on) OnClick_Toggle(TAP::ONETIME);
    });
    toggleSpecial->onValueChanged.Add(this, [this](bool on) {
        if (on) OnClick_Toggle(TAP::SPECIAL);
    });
    eventShortCutBtn->onClick.Add(this, &PageUniqueCustomer::OnClick_EventShortCut);
}

// Ends the countdown subscriptions with the page; `Open` sets up those of its first tab again
// through `RefreshEventInfo`.
void PageUniqueCustomer::OnDeactivate() {
    seasonal_disposables.Clear();
    oneTime_disposables.Clear();
}

void PageUniqueCustomer::OnFrame() {
    timer += Time::UnscaledDelta();
    if (timer < 1) return;
    timer = 0;
    // Serves one case: a finished one-time event whose successor has a known start. The other
    // countdowns are driven by the event systems' properties.
    if (tap == TAP::ONETIME && nextEventStartTime != DateTime() && eventTimeObj->IsActive()) {
        ShowEventTime(static_cast<int>((nextEventStartTime - TimeSystem::GetCurTime()).TotalSeconds()));
    }
}

// Times already past are shown as zero, so callers may pass a negative difference.
void PageUniqueCustomer::ShowEventTime(int seconds) {
    eventTime->SetText(LocalizeExtention::GetFormat(
        "str_event_start_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0))));
}

void PageUniqueCustomer::CreateUniqueCustomerList() {
    // The cards are created once and kept; later openings use the same ones, bound again by
    // `SortList`.
    if (!itemList.empty()) return;
    for (const Morvasta::Customer_InfoData& row : Morvasta::Customer_Info::DataList()) {
        SceneObject& cell = Templates::Instantiate(ItemUniqueCustomer::kTemplate, list.Get());
        ItemUniqueCustomer* item = cell.Get<ItemUniqueCustomer>();
        item->Init(row.idx, static_cast<ItemUniqueCustomer::CATEGORY>(row.category));
        itemList.emplace_back(item);
    }
}

// Must be called each time the page comes up: it fills the list, shows the tabs that are unlocked
// and selects the first.
void PageUniqueCustomer::Open() {
    CreateUniqueCustomerList();
    const bool seasonal = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, true);
    const bool oneTime = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, true);
    toggleSeasonal->Object().SetActive(seasonal);
    toggleOneTime->Object().SetActive(oneTime);
    for (const Ref<ItemUniqueCustomer>& cell : itemList) cell->RedrawInfo();
    // Seasonal comes first, then one-time, then special. A player with both events still locked
    // lands on the special tab, which has no lock.
    const TAP first = seasonal ? TAP::SEASONAL : (oneTime ? TAP::ONETIME : TAP::SPECIAL);
    OnClick_Toggle(first);
}

// The order matters. `tap` is set first because the steps below read it, and `SortList` comes
// before `DrawCustomer` because it binds the cards again, hiding timers and dots that the redraw
// switches on.
void PageUniqueCustomer::OnClick_Toggle(TAP selected) {
    tap = selected;
    // Set silently, since a normal change would raise `onValueChanged` and call this method again.
    toggleSeasonal->SetOnSilently(tap == TAP::SEASONAL);
    toggleOneTime->SetOnSilently(tap == TAP::ONETIME);
    toggleSpecial->SetOnSilently(tap == TAP::SPECIAL);
    RefreshEventInfo();
    SortList();
    DrawCustomer();
    if (tap == TAP::ONETIME) OpenPackage();
    OpenHudPackage();
}

void PageUniqueCustomer::RefreshEventInfo() {
    // Everything the former tab left behind is cleared first, its subscriptions included.
    // Otherwise switching back and forth would stack handlers that write to the same labels.
    eventShortCutBtnObj->SetActive(false);
    eventTimeObj->SetActive(false);
    oneTime_disposables.Clear();
    seasonal_disposables.Clear();
    // An unset time means that no following event is being counted down to; the handlers below and
    // `OnFrame` test for it.
    nextEventStartTime = DateTime();
    switch (tap) {
        case TAP::SPECIAL:
            title->SetKey("str_title_customer_special");
            desc->SetKey("str_customer_special_bubble");
            break;
        case TAP::ONETIME: {
            title->SetKey("str_title_customer_onetime");
            desc->SetKey("str_customer_onetime_bubble");
            const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
            if (!events.CurEvent) break;
            // A locked event counts as open here too, because the way to it answers with the
            // toast.
            const bool open = events.IsOpened || events.IsLockOpen;
            eventShortCutBtnObj->SetActive(open);
            eventTimeObj->SetActive(!open);
            // Comes after the two defaults above because it may reverse them for an event the
            // player has finished.
            ActivateOneTimeEventShortCutBtn();
            // Until the event starts, the time to its start; at its start, the way to it.
            events.StartTimeProperty.OnChange(oneTime_disposables, [this](int seconds) {
                // The change may arrive after the tab or the event is gone, so both are checked
                // before the labels are touched.
                if (tap != TAP::ONETIME) return;
                if (!GameRoot::OneTimeEventSystem().CurEvent) {
                    eventShortCutBtnObj->SetActive(false);
                    eventTimeObj->SetActive(false);
                    return;
                }
                // With a following event's start known, `OnFrame` owns this label and the property
                // must not write over it.
                if (eventTimeObj->IsActive() && nextEventStartTime == DateTime()) ShowEventTime(seconds);
                // At zero the countdown gives way to the shortcut and the subscription ends.
                if (seconds < 1 && nextEventStartTime == DateTime()) {
                    eventShortCutBtnObj->SetActive(true);
                    eventTimeObj->SetActive(false);
                    oneTime_disposables.Clear();
                }
            });
            // Draws the current value now, so the label is right before the next change comes.
            if (!open) ShowEventTime(events.StartTimeProperty.Value());
            break;
        }
        case TAP::SEASONAL: {
            title->SetKey("str_title_customer_island");
            desc->SetKey("str_customer_island_bubble");
            // Outside the main game this tab keeps its title and text, with both the shortcut and
            // the countdown hidden.
            if (GameRoot::CurGameType() != GameType::Main) break;
            // The way to the running event; between events, the time to the next.
            const Morvasta::EventSystem& events = GameRoot::EventSystem();
            const bool open = events.EventOpenProperty.Value();
            eventShortCutBtnObj->SetActive(open);
            eventTimeObj->SetActive(!open);
            if (!open) ShowEventTime(events.EventTimeProperty.Value());
            // Follows the time to the next event while this tab is open in the main game, and at
            // zero swaps the countdown for the shortcut.
            events.EventTimeProperty.OnChange(seasonal_disposables, [this](int seconds) {
                if (tap != TAP::SEASONAL || GameRoot::CurGameType() != GameType::Main) return;
                ShowEventTime(seconds);
                if (seconds < 1) {
                    eventShortCutBtnObj->SetActive(true);
                    eventTimeObj->SetActive(false);
                    seasonal_disposables.Clear();
                }
            });
            break;
        }
    }
}

// Offers the package on entering the one-time tab. It takes a running event with a user record, at
// least one one-time guest owned, no active tutorial and no earlier purchase.
void PageUniqueCustomer::OpenPackage() {
    UserDataSystem& user = GameRoot::UserData();
    const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
    // The record set at the end of this method is tested here, so the offer does not open at every
    // visit.
    if (!record || user.GetRecordValue(Config::RecordKeys::ShowCustomerChancePackage) >= 1) return;
    if (!user.UniqueCustomerData.isGetOneTimeCustomer() || GameRoot::TutorialSystem().IsActive()) return;
    if (record->GetPackageBuyCount(kCustomerPackage) >= 1) return;
    // Over the collection that holds the tab.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup, kCustomerPackage, {}, true,
                                    PagePackage::Place::hud,
                                    Ref<Morvasta::UIBase>(Object().GetInParents<Morvasta::UIBase>()));
    user.SetRecordValue(Config::RecordKeys::ShowCustomerChancePackage, 1);
}

void PageUniqueCustomer::OpenHudPackage() {
    // The buttons belong to the one-time tab, so any other tab hides them all.
    if (tap != TAP::ONETIME) {
        for (const Ref<HudWorldPackageComponent>& button : customerPackages) button->Hide();
        return;
    }
    // The package goes into the second slot, so the list must hold at least two. Without a
    // one-time guest no button is set up.
    if (customerPackages.size() < 2 || !GameRoot::UserData().UniqueCustomerData.isGetOneTimeCustomer()) return;
    customerPackages[1]->SetPackage(kCustomerPackage, ShopSystem::InAppPurchaseLocation::collection);
}

// Once the player has finished the running event, replaces its shortcut with the countdown to the
// next. Needs the event open and its user record loaded; otherwise the caller's choice stands.
void PageUniqueCustomer::ActivateOneTimeEventShortCutBtn() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!events.IsOpened || !events.CurUserData || !events.CurEvent) return;
    const OneTimeEventSaveData& record = *events.CurUserData;
    const int last = record.GetLastLv();
    // Finished takes three things: `CheckGoodsShop` reports false, the current level has passed
    // the last and the last is completed. With a last level of 30, `CurLv` must be 31 and the
    // finished level 30.
    const bool finished =
        !OneTimeEventBtn::CheckGoodsShop() && record.CurLv == last + 1 && record.GetFinishedMaxLv() == last;
    eventShortCutBtnObj->SetActive(!finished);
    if (!finished) return;
    // The next event is the row with the following id. Without it neither shortcut nor countdown
    // is shown.
    const auto next = Morvasta::OneTimeEvent::GetData(events.CurEvent->idx + 1);
    if (!next) return;
    eventTimeObj->SetActive(true);
    // Setting this hands the label to `OnFrame`, which counts it down from here; the call below
    // draws the first value.
    nextEventStartTime = TimeSystem::GetConvertUSTimeFromString(next->start_date);
    ShowEventTime(static_cast<int>((nextEventStartTime - TimeSystem::GetCurTime()).TotalSeconds()));
}

void PageUniqueCustomer::OnClick_EventShortCut() {
    if (tap == TAP::ONETIME) GoToOneTimeEvent();
    if (tap != TAP::SEASONAL) return;
    // With seasonal events unlocked this leads on to the event. Otherwise the code below looks up
    // what unlocks them.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, false)) {
        ProjectUtility::CheckEventContinue(ProjectUtility::EventEnterType::popup);
        return;
    }
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::eventopen));
    // The unlock row names a stage and an upgrade position in it, and the two together find the
    // upgrade the toast asks for. Without either row no toast appears.
    const auto upgrade = row ? Morvasta::StageUpgrade::GetData(row->open_stage, row->open_upgrade_order) : nullptr;
    if (!upgrade) return;
    // The callback keeps a pointer to the table's row, not a copy of it.
    GameRoot::UISystem().OpenUI<PopupToastEventUnfulfilled>(
        {GameRoot::Lifetime(), [row = upgrade.Get()](PopupToastEventUnfulfilled& toast) { toast.ShowToast(*row); }});
}

// Binds every card to its row again before sorting, so the comparison uses current unlock types
// and orders.
void PageUniqueCustomer::SortList() {
    for (const Ref<ItemUniqueCustomer>& cell : itemList) {
        if (const auto row = Morvasta::Customer_Info::GetData(cell->CustomerIdx())) {
            cell->Init(row->idx, static_cast<ItemUniqueCustomer::CATEGORY>(row->category));
        }
    }
    std::ranges::stable_sort(itemList, [](const Ref<ItemUniqueCustomer>& a, const Ref<ItemUniqueCustomer>& b) {
        // Guests on offer come first, then owned ones, then the rest, each group by table order.
        // An offered guest of order 9 stands before an owned one of order 2, and that one before
        // an unowned one of order 1.
        if (a->IsOnOffer() != b->IsOnOffer()) return a->IsOnOffer();
        const bool ownedA = Customers().IsUniqueCustomer(a->CustomerIdx());
        const bool ownedB = Customers().IsUniqueCustomer(b->CustomerIdx());
        if (ownedA != ownedB) return ownedA;
        return a->CustomerOrder() < b->CustomerOrder();
    });
    // The layout follows the order of the scene's children, so the sorted order has to be carried
    // over to it.
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) itemList[i]->Object().SetSiblingIndex(i);
}

void PageUniqueCustomer::DrawCustomer() {
    for (const Ref<ItemUniqueCustomer>& cell : itemList) {
        // Category and tab are matched by number, so the two enums must keep equal values for the
        // same tab.
        const bool shown = static_cast<int>(cell->CustomerCategory()) == static_cast<int>(tap);
        cell->Object().SetActive(shown);
        // The card is switched on before it is redrawn, because the redraw plays an animation on
        // it.
        if (shown) cell->RedrawInfo();
    }
    // Comes last, since the search for the tutorial's card goes by the sorted order.
    AddTutorialRegister();
}

void PageUniqueCustomer::AddTutorialRegister() {
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    // Takes the first card of that kind in the current list order, or null if there is none.
    const auto firstOf = [this](ItemUniqueCustomer::CATEGORY kind) -> ItemUniqueCustomer* {
        for (const Ref<ItemUniqueCustomer>& cell : itemList) {
            if (cell->CustomerCategory() == kind) return cell.Get();
        }
        return nullptr;
    };
    const auto mark = [](SceneObject& target, TutorialIdent ident) {
        // A target that already has a register is left alone. This method runs at every tab
        // change, and would otherwise add the same entry again and again.
        if (target.Get<TutorialRegister>()) return;
        target.GetOrAdd<TutorialRegister>().AddData(ident);
    };
    if (tutorials.IsActive(TutorialSystem::Tuto_UniqueCustomer)) {
        // The guest just gained is the one introduced; a seasonal entry with none new points at the first island.
        ItemUniqueCustomer* chosen = nullptr;
        for (const Ref<ItemUniqueCustomer>& cell : itemList) {
            const int idx = cell->CustomerIdx();
            // The first owned guest still marked as new is kept; later matches do not replace it.
            if (!chosen && Customers().IsUniqueCustomer(idx) && Customers().IsReddot(idx)) chosen = cell.Get();
        }
        if (!chosen) chosen = firstOf(ItemUniqueCustomer::CATEGORY::SEASONAL);
        if (!chosen) return;
        // The tab must be the one that holds the chosen card, or the tutorial would lead to a list
        // without it.
        Toggle* tab = chosen->CustomerCategory() == ItemUniqueCustomer::CATEGORY::SEASONAL  ? toggleSeasonal.Get()
                      : chosen->CustomerCategory() == ItemUniqueCustomer::CATEGORY::ONETIME ? toggleOneTime.Get()
                                                                                            : toggleSpecial.Get();
        if (tab) mark(tab->Object(), TutorialIdent::PopupUniqueCustomerTab);
        if (Button* card = chosen->Card()) mark(card->Object(), TutorialIdent::PopupUniqueCustomerItem);
    } else if (tutorials.IsActive(TutorialSystem::Tuto_UniqueCustomerUpgrade)) {
        // Its tab first, then the card of the first one-time guest.
        mark(toggleOneTime->Object(), TutorialIdent::OneTimeUniqueCustomerBtn);
        ItemUniqueCustomer* chosen = firstOf(ItemUniqueCustomer::CATEGORY::ONETIME);
        // The mark goes on the card's first child, so a card without children is passed over.
        if (chosen && chosen->Object().ChildCount() > 0) {
            mark(chosen->Object().Child(0), TutorialIdent::UniqueCustomerCard);
        }
    }
}

void PageUniqueCustomer::SetNoti() {
    for (const Ref<ItemUniqueCustomer>& cell : itemList) {
        // Guests not owned are skipped, so the red-dot call reaches only those the player has.
        if (Customers().IsUniqueCustomer(cell->CustomerIdx())) Customers().SetUniqueCustomerReddot(cell->CustomerIdx());
    }
}

// ---- ItemCustomerAddAbility

void ItemCustomerAddAbility::Describe(Fields& fields) {
    fields.Link("abilityImage", abilityImage);
    fields.Link("abilityLevel", abilityLevel);
    fields.Link("ability", ability);
    fields.Link("abilityLock", abilityLock);
    fields.Link("fx_ItemEventQuest", fx_ItemEventQuest);
}

// Fills one level's row in its locked look; `UnlockAbilty` or `PlayUnlockAni` opens it afterwards.
// An index of 3 shows level 3, while 0 or 5 falls back to level 1.
void ItemCustomerAddAbility::Init(int customerIdx, int abilityIdx) {
    const int level = abilityIdx >= 2 && abilityIdx <= kLevels ? abilityIdx : 1;
    const auto [type, value] = ProjectUtility::GetUniqueCustomerAbility(customerIdx, level);
    ability->SetText(CustomerAbilityText(type, value, NameOf(customerIdx)));
    abilityLevel->SetText(Format("Lv.{0}", level));
    abilityLock->SetActive(true);
    fx_ItemEventQuest->SetActive(false);
    abilityImage->color = Config::GetImageColor("Default_Purple");
}

// The immediate form, for levels already reached when the popup opens; it plays no effect.
void ItemCustomerAddAbility::UnlockAbilty() {
    fx_ItemEventQuest->SetActive(false);
    abilityLock->SetActive(false);
    abilityImage->color = Config::GetImageColor("Item_Value_Great");
}

// For a level gained just now. The lock plays its opening while the routine waits to swap in the
// unlocked look.
void ItemCustomerAddAbility::PlayUnlockAni() {
    if (auto* lockAni = abilityLock->Get<Animator>()) lockAni->PlayFromStart("Unlock");
    StartRoutine(ShowUnlocked());
}

Routine ItemCustomerAddAbility::ShowUnlocked() {
    // The lock must stay active through these two seconds, since hiding it sooner would cut its
    // animation off.
    co_await Seconds(2);
    fx_ItemEventQuest->SetActive(true);
    abilityLock->SetActive(false);
    abilityImage->color = Config::GetImageColor("Item_Value_Great");
}

// ---- PopupCustomerDetail

void PopupCustomerDetail::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("customerAbilities", customerAbilities);
    fields.Link("hudTicket", hudTicket);
    fields.Link("customerName", customerName);
    fields.Link("customerLevel", customerLevel);
    fields.Link("synergyDesc", synergyDesc);
    fields.Link("synergyAbilityText", synergyAbilityText);
    fields.Link("upgradeTicket", upgradeTicket);
    fields.Link("guideText", guideText);
    fields.Link("customerSprite", customerSprite);
    fields.Link("customerLockSprite", customerLockSprite);
    fields.Link("synergyCharacterSprite", synergyCharacterSprite);
    fields.Link("synergy", synergy);
    fields.Link("synergyCharacterGet", synergyCharacterGet);
    fields.Link("synergyCharacterLock", synergyCharacterLock);
    fields.Link("upgradeBtnObj", upgradeBtnObj);
    fields.Link("upgradeBtnFx", upgradeBtnFx);
    fields.Link("guide", guide);
    fields.Link("shortCutSpecialRoot", shortCutSpecialRoot);
    fields.Link("upgradeBtn", upgradeBtn);
    fields.Link("shortCutSpecialBtn", shortCutSpecialBtn);
    fields.Link("shortCutOneTimeEventBtn", shortCutOneTimeEventBtn);
    fields.Link("shortCutOneTimeEventBtnIcon", shortCutOneTimeEventBtnIcon);
}

// Without the define the cost is 0, and any number of tickets is enough.
int PopupCustomerDetail::TicketCost() {
    return Morvasta::Define::ValueOr("customer_upgrade_ticket_value", 0);
}

// Counts from the item list itself, where a player who has no ticket stack simply has 0.
int PopupCustomerDetail::Tickets() {
    const auto& items = GameRoot::UserData().ItemData;
    const auto stack = std::ranges::find_if(items, [](const auto& item) {
        return item->ItemIdx == static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket);
    });
    return stack == items.end() ? 0 : (*stack)->ItemCount();
}

void PopupCustomerDetail::OnCreate() {
    UIBase::OnCreate();
    upgradeBtn->onClick.Add(this, &PopupCustomerDetail::OnClick_Upgrade);
    shortCutSpecialBtn->onClick.Add(this, &PopupCustomerDetail::OnClick_ShortCutSpecial);
    shortCutOneTimeEventBtn->onClick.Add(this, &PopupCustomerDetail::OnClick_OneTimeEvent);
}

void PopupCustomerDetail::OnClick_OneTimeEvent() {
    GoToOneTimeEvent();
}

void PopupCustomerDetail::OnDeactivate() {
    // The subscription ends when the popup is hidden, so later ticket changes do not draw on it;
    // `Init` subscribes again.
    ticketWatch.Clear();
    UIBase::OnDeactivate();
}

// Draws the popup for one guest. It may run on a popup used before, so it clears the ticket
// subscription and resets every optional part first.
void PopupCustomerDetail::Init(int idx, int type, bool activeShortCutBtn) {
    ticketWatch.Clear();
    // The count follows the tickets while the popup is open, a stack that comes later included.
    const auto drawTickets = [this] {
        upgradeTicket->SetText(Format("{0}/{1}", Tickets(), TicketCost()));
        hudTicket->SetText(std::to_string(Tickets()));
        // With 3 tickets and a cost of 10 the label reads "3/10" and the button is disabled; at 10
        // it can be pressed.
        upgradeBtn->SetInteractable(Tickets() >= TicketCost());
    };
    GameRoot::UserData()
        .GetItemData(Config::ItemIdx::CustomerUpgradeTicket)
        ->CountProperty.OnChange(ticketWatch, drawTickets);
    // Draws the count once now; the subscription takes care of the changes after it.
    drawTickets();
    customerIdx = idx;
    data = Morvasta::Customer_Info::GetData(idx).Get();
    for (int k = 0; k < static_cast<int>(customerAbilities.size()); ++k) {
        // Slot 0 stands for level 1, hence the shift by one. The rows stay hidden until the
        // guest's abilities are known further down.
        customerAbilities[k]->Init(idx, k + 1);
        customerAbilities[k]->Object().SetActive(false);
    }
    shortCutSpecialRoot->SetActive(false);
    shortCutOneTimeEventBtn->Object().SetActive(false);
    upgradeBtnFx->SetActive(false);
    guide->SetActive(false);
    // An unknown guest leaves the popup with its tickets and everything optional switched off.
    if (!data) return;
    const bool owned = Customers().IsUniqueCustomer(idx);
    customerSprite->Object().SetActive(owned);
    customerLockSprite->Object().SetActive(!owned);
    // A guest not owned is drawn at level 0, so none of its ability rows is unlocked and the label
    // reads for example "Lv.0/4".
    level = owned ? Customers().GetUniqueCustomerLevel(idx) : 0;
    const auto unlock = static_cast<Unlock>(type);
    // The shortcut appears for the guests that `OnClick_ShortCutSpecial` can lead to: piggy bank,
    // invites or the merge festival.
    if (!owned && (unlock == Unlock::INAPP || unlock == Unlock::INVITE || IsMergeFestivalGuestOnOffer(idx))) {
        shortCutSpecialRoot->SetActive(true);
    }
    // Level 2 unlocks slots 0 and 1. The second bound holds when a guest has more levels than the
    // popup has rows. This must follow the `Init` calls above, which lock every row.
    for (int k = 0; k < level && k < static_cast<int>(customerAbilities.size()); ++k)
        customerAbilities[k]->UnlockAbilty();
    customerName->SetText(Text(data->name));
    const Sprite icon = Config::GetUniqueCustomerIcon(idx);
    customerSprite->SetSprite(icon);
    customerLockSprite->SetSprite(icon);
    customerLevel->SetText(Format("Lv.{0}/{1}", level, data->max_level));
    for (int k = 0; k < static_cast<int>(customerAbilities.size()); ++k) {
        // Only levels that bring an ability show a row; a type of 0 or less means there is none.
        customerAbilities[k]->Object().SetActive(ProjectUtility::GetUniqueCustomerAbility(idx, k + 1).first > 0);
    }
    synergy->SetActive(data->synergy_idx > 0);
    if (data->synergy_idx > 0) {
        synergyCharacterSprite->SetSprite(Config::GetUniqueCustomerIcon(data->synergy_idx));
        synergyDesc->SetText(
            LocalizeExtention::GetFormat("str_desc_customer_ability_locked", NameOf(data->synergy_idx)));
        synergyAbilityText->SetText(LocalizeExtention::GetFormat("str_desc_customer_ability3", 0.0f, Text(data->name)));
        // The partner's state follows from owning the partner, whether or not this guest is owned.
        const bool partner = Customers().IsUniqueCustomer(data->synergy_idx);
        synergyCharacterGet->SetActive(partner);
        synergyCharacterLock->SetActive(!partner);
    }
    // Upgrading takes an owned guest that has more than one level.
    upgradeBtnObj->SetActive(data->max_level > 1 && owned);
    // A guest of the running one-time event leads there; the events that sell a guest again name their dates.
    const bool inEvent = InCurrentOneTimeEvent(idx);
    shortCutOneTimeEventBtn->Object().SetActive(activeShortCutBtn && !owned && inEvent);
    // The icon's name is built from the event's first guest, so an empty guest list must be ruled
    // out before `front()`.
    if (const auto* event = GameRoot::OneTimeEventSystem().CurEvent; event && !event->unique_customer.empty()) {
        shortCutOneTimeEventBtnIcon->SetSprite(
            Config::GetHUDImage(Format("HUD_Icon_EventStart_Onetime_{0}", event->unique_customer.front())));
    }
    // Rows up to the defined id are left out. With the define at 4 the search starts at id 5 and
    // takes the first event that brings this guest.
    const int first = Morvasta::Define::ValueOr("event_onetime_exchange_period_end", 0) + 1;
    const auto saleRow = Morvasta::OneTimeEvent::Find([first, idx](const Morvasta::OneTimeEventData& row) {
        return row.idx >= first && std::ranges::find(row.unique_customer, idx) != row.unique_customer.end();
    });
    // The top level counts only for guests that can be upgraded: 4 of 4 qualifies, 1 of 1 does
    // not.
    const bool atTop = owned && level >= data->max_level && data->max_level > 1;
    if (saleRow && ((inEvent && !owned) || atTop)) {
        guide->SetActive(true);
        const auto day = [](const std::string& date) {
            // The event's dates are shortened to month and day, as in "03.15".
            return TimeSystem::GetConvertUSTimeFromString(date).ToString("MM.dd");
        };
        guideText->SetText(LocalizeExtention::GetFormat("str_onetime_customer_sale_date", day(saleRow->start_date),
                                                        day(saleRow->end_date)));
    }
    // Written last on purpose of order: for a guest at its top level this text stands in the
    // guide, whatever was put there above.
    if (atTop) {
        guide->SetActive(true);
        guideText->SetKey("str_customer_max_lv");
    }
}

void PopupCustomerDetail::OnClick_Upgrade() {
    // The effect is switched off here and on again after the level-up, so it starts anew with each
    // upgrade.
    upgradeBtnFx->SetActive(false);
    // Tickets and level are checked again on the spot, before anything is spent.
    if (!data || Tickets() < TicketCost() || level >= data->max_level) return;
    // Tickets are paid as a reward of negative count; the subscription from `Init` follows the
    // changed count.
    GameRoot::UserData().SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket),
                                   BigInt(-TicketCost()));
    LevelUp();
    upgradeBtnFx->SetActive(true);
    upgradeBtn->SetInteractable(Tickets() >= TicketCost());
    const UserDataSystem& user = GameRoot::UserData();
    // Logged after `LevelUp`, so "lv" is the level just reached.
    LogEvent("m_season_cat_lv", {{"stage", user.CurMode->StageData.StageIdx},
                                 {"main_stage", user.mainData->StageData.StageIdx},
                                 {"idx", customerIdx},
                                 {"lv", level}});
}

// Raises the level without checking cost or limit; `OnClick_Upgrade` has done both and `data` must
// be set.
void PopupCustomerDetail::LevelUp() {
    ++level;
    customerLevel->SetText(Format("Lv.{0}/{1}", level, data->max_level));
    // The new level's row is one below its number: going from 2 to 3 opens slot 2. Levels beyond
    // the rows play nothing.
    if (level - 1 < static_cast<int>(customerAbilities.size())) customerAbilities[level - 1]->PlayUnlockAni();
    // Written to the save before the upgrade notification is updated below, so that the update
    // sees the new level.
    Customers().SetUniqueCustomerLevel(customerIdx, level);
    const std::string toast = LocalizeExtention::GetFormat("str_toast_customer_skill_unlock", Text(data->name), level);
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [toast](PopupToastmessage& popup) { popup.Show("", toast); }});
    SoundPlayer::PlaySound("effect_customer_new");
    if (level >= data->max_level) {
        guide->SetActive(true);
        guideText->SetKey("str_customer_max_lv");
    }
    GameRoot::GameNotification().UpdateNotification(Category::UniqueCustomerUpgradable);
}

void PopupCustomerDetail::OnClick_ShortCutSpecial() {
    if (!data) return;
    GameRoot::UISystem().ClosePopupAll();
    // A piggy bank's guest is found there alone, not also among the invites.
    if (static_cast<Unlock>(data->unlock_type) == Unlock::INAPP) {
        GameRoot::UISystem().OpenUI<PopupPiggyBank>();
        return;
    }
    if (customerIdx == Config::halloween_2024_customer || customerIdx == Config::halloween_2024_customer2) {
        // The festival may have ended while the popup was open, so the offer is checked again
        // before its game starts.
        if (!IsMergeFestivalGuestOnOffer(customerIdx)) return;
        if (auto* game = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::MergeGame>()) game->Play(false);
        return;
    }
    // Every guest not caught above leads to the invites.
    GameRoot::UISystem().OpenUI<PopupRecommend>();
}

// ---- PopupGetUniqueCustomerMsg

void PopupGetUniqueCustomerMsg::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("imgBG", imgBG);
    fields.Link("imgIcon", imgIcon);
    fields.Link("textTitle", textTitle);
    fields.Link("textDesc", textDesc);
}

void PopupGetUniqueCustomerMsg::OnShowBefore() {
    UIBase::OnShowBefore();
    SoundPlayer::PlaySound("effect_customer_new");
}

void PopupGetUniqueCustomerMsg::Init(int idx) {
    uniqueCustomerIdx = idx;
    imgIcon->SetSprite(Config::GetUniqueCustomerIcon(idx));
    const std::string tile = ProjectUtility::GetUniqueCustomerTileNum(idx);
    // The tile is optional: when the catalogue lacks it, the background keeps its own picture.
    if (Catalogue::Exists(tile)) {
        Catalogue::LoadSprite(this, tile).Then([this](const Sprite& sprite) {
            imgBG->SetSprite(sprite);
            // White leaves a sprite's colours as they are, so a tint set for the plain background
            // does not carry over to the tile.
            imgBG->color = Color::White();
        });
    }
    const auto row = Morvasta::Customer_Info::GetData(idx);
    if (!row) return;
    textDesc->SetText(LocalizeExtention::GetFormat("str_desc_coutomer_unlock", Text(row->name)));
    // The id ranges are tested from the highest start down, so each test needs just its lower
    // bound. Reordering the branches would send higher ids into a lower range's text.
    if (idx >= ProjectUtility::UNIQUE_CUSTOMER_MINIGAME) {
        auto game = Morvasta::MiniGameReward::Find([idx](const auto& reward) { return reward.reward_idx == idx; });
        int minigame = game ? game->minigame : 0;
        // A guest missing from the reward table may be a score reward instead, so that table is
        // searched next. If both fail the id stays 0.
        if (minigame == 0) {
            const auto rank =
                Morvasta::StepByStepScore::Find([idx](const auto& score) { return score.reward_idx == idx; });
            minigame = rank ? rank->minigame_idx : 0;
        }
        // Without a row for the minigame the title stays as it was.
        if (const auto list = Morvasta::MiniGameList::GetData(minigame)) {
            textTitle->SetText(LocalizeExtention::GetFormat("str_coutomer_unlock2", Text(list->minigame_popup_title)));
        }
    } else if (idx >= ProjectUtility::UNIQUE_CUSTOMER_CATDAY) {
        // The first event that lists the guest gives the title; without one the general news text
        // is used.
        const auto event = Morvasta::OneTimeEvent::Find([idx](const Morvasta::OneTimeEventData& row) {
            return std::ranges::find(row.unique_customer, idx) != row.unique_customer.end();
        });
        textTitle->SetText(event ? LocalizeExtention::GetFormat("str_coutomer_unlock", OneTimeEventTexts::Title(*event))
                                 : Text("str_customer_new"));
    } else if (idx >= ProjectUtility::UNIQUE_CUSTOMER_INVITE) {
        const auto reward = Morvasta::InviteBigReward::Find([idx](const auto& big) {
            return big.element_type == static_cast<int>(Config::RewardType::UniqueCoustomer) && big.element_idx == idx;
        });
        textTitle->SetText(reward ? LocalizeExtention::GetCountFormat("str_coutomer_unlock_invite",
                                                                      reward->invite_count, reward->invite_count)
                                  : Text("str_customer_new"));
    } else if (idx >= ProjectUtility::UNIQUE_CUSTOMER_FOLLOWER) {
        textTitle->SetKey("str_festival_1_sns_popup_title");
    } else {
        // Seasonal guests are numbered one above their theme: guest 3 takes the name of theme 2.
        textTitle->SetText(LocalizeExtention::GetFormat("str_coutomer_unlock", SeasonName(idx - 1)));
    }
}

// ---- PopupUniqueCustomerInfo

REGISTER_COMPONENT(PopupUniqueCustomerInfo);

void PopupUniqueCustomerInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("imgIcon", imgIcon);
    fields.Link("imgBGTile", imgBGTile);
    fields.Link("textTitle_1", textTitle_1);
    fields.Link("textDesc", textDesc);
    fields.Link("obj_Synergy", obj_Synergy);
    fields.Link("obj_SynergyLock", obj_SynergyLock);
    fields.Link("text_SynergyInfo", text_SynergyInfo);
    fields.Link("text_Synergy", text_Synergy);
}

// The season's name comes from `eventIdx`, everything else from the guest's id. Without a table
// row the picture and tile are set and the texts stay as they were.
void PopupUniqueCustomerInfo::Init(int eventIdx, int uniqueIdx) {
    imgIcon->SetSprite(Config::GetUniqueCustomerIcon(uniqueIdx));
    const std::string tile = ProjectUtility::GetUniqueCustomerTileNum(uniqueIdx);
    if (Catalogue::Exists(tile)) {
        Catalogue::LoadSprite(this, tile).Then([this](const Sprite& sprite) {
            imgBGTile->SetSprite(sprite);
            imgBGTile->color = Color::White();
        });
    }
    const auto row = Morvasta::Customer_Info::GetData(uniqueIdx);
    if (!row) return;
    // Both -1 and 0 stand for no partner.
    obj_Synergy->SetActive(row->synergy_idx != -1 && row->synergy_idx != 0);
    if (obj_Synergy->IsActive()) {
        // The synergy is unlocked when the player owns this guest and its partner; either one
        // missing keeps the lock.
        obj_SynergyLock->SetActive(!Customers().IsUniqueCustomer(uniqueIdx) ||
                                   !Customers().IsUniqueCustomer(row->synergy_idx));
        text_SynergyInfo->SetText(
            LocalizeExtention::GetFormat("str_desc_customer_ability_locked", NameOf(row->synergy_idx)));
        text_Synergy->SetKey("str_desc_customer_ability3");
    }
    if (uniqueIdx == ProjectUtility::UNIQUE_CUSTOMER_LAUNCH) {
        textTitle_1->SetKey("str_desc_customer_2");
    } else if (uniqueIdx >= ProjectUtility::UNIQUE_CUSTOMER_INVITE &&
               uniqueIdx < ProjectUtility::UNIQUE_CUSTOMER_CATDAY) {
        const auto reward = Morvasta::InviteBigReward::Find([uniqueIdx](const auto& big) {
            return big.element_type == static_cast<int>(Config::RewardType::UniqueCoustomer) &&
                   big.element_idx == uniqueIdx;
        });
        textTitle_1->SetText(reward ? LocalizeExtention::GetCountFormat("str_coutomer_unlock_invite",
                                                                        reward->invite_count, reward->invite_count)
                                    : Text("str_customer_invite_unlock"));
    } else if (uniqueIdx >= ProjectUtility::UNIQUE_CUSTOMER_FOLLOWER &&
               uniqueIdx < ProjectUtility::UNIQUE_CUSTOMER_INVITE) {
        textTitle_1->SetKey("str_festival_1_sns_popup_title");
    }
    // Covers the id ranges whose title names an event: one-time events by their own title, and ids
    // below `UNIQUE_CUSTOMER_FOLLOWER` by their season.
    if (uniqueIdx >= ProjectUtility::UNIQUE_CUSTOMER_CATDAY && uniqueIdx < ProjectUtility::UNIQUE_CUSTOMER_MINIGAME) {
        const auto event = Morvasta::OneTimeEvent::Find([uniqueIdx](const Morvasta::OneTimeEventData& one) {
            return std::ranges::find(one.unique_customer, uniqueIdx) != one.unique_customer.end();
        });
        // When no event lists the guest, the title is formatted with an empty event name.
        textTitle_1->SetText(LocalizeExtention::GetFormat(
            "str_desc_customer_1", event ? OneTimeEventTexts::Title(*event) : std::string(), Text(row->name)));
    } else if (uniqueIdx < ProjectUtility::UNIQUE_CUSTOMER_FOLLOWER) {
        textTitle_1->SetText(
            LocalizeExtention::GetFormat("str_desc_customer_1", SeasonName(eventIdx), Text(row->name)));
    }
    // The ability's sentence is placed inside the description; for a guest without an ability that
    // part is empty.
    textDesc->SetText(LocalizeExtention::GetFormat("str_desc_customer_3", Text(row->name),
                                                   CustomerAbilityText(row->ability_type, row->ability_value)));
}
