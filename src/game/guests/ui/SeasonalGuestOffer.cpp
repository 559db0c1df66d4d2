/*
 * Offers a seasonal guest in return for a rewarded ad, and draws the banner that presents such a
 * guest. PopupUniqueCustomerAds builds the banner from the season's template, keeps it while the
 * season stays the same, and starts the ad from its button. The ad's grant stores the guest,
 * updates the notification, opens a message and logs the invite without using the popup; a
 * separate callback closes the popup and tells its opener.
 */
#include "game/guests/ui/SeasonalGuestOffer.h"

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(ItemUniqueCustomerBanner);
REGISTER_COMPONENT(PopupUniqueCustomerAds);

namespace {

// A theme without an EventMap row gives an empty name.
std::string SeasonNameOf(int theme) {
    const auto map = Morvasta::EventMap::GetData(theme);
    return map ? LocalizeExtention::GetString(map->name) : std::string();
}

}  // namespace

// Sends the stage of the current mode beside that of the main game, as the two can differ.
void LogSeasonalInvite(int customerIdx, const char* place) {
    const UserDataSystem& user = GameRoot::UserData();
    LogEvent("m_season_cat", {{"stage", user.CurMode->StageData.StageIdx},
                              {"main_stage", user.mainData->StageData.StageIdx},
                              {"idx", customerIdx},
                              {"place", place}});
}

// ---- ItemUniqueCustomerBanner

std::string ItemUniqueCustomerBanner::TemplateOf(int theme) {
    return Format("UniqueCustomer_{0}", theme);
}

void ItemUniqueCustomerBanner::Describe(Fields& fields) {
    fields.Link("btnBG", btnBG);
    fields.Link("btnInfo", btnInfo);
    fields.Link("imgIcon", imgIcon);
    fields.Link("textTitle", textTitle);
    fields.Link("textDesc", textDesc);
    fields.Link("objClear", objClear);
}

void ItemUniqueCustomerBanner::OnCreate() {
    btnBG->onClick.Add(this, &ItemUniqueCustomerBanner::OpenInfo);
    btnInfo->onClick.Add(this, &ItemUniqueCustomerBanner::OpenInfo);
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

// Undoes the registration made in OnCreate, so that UISystem does not go on refreshing a banner
// that is gone.
void ItemUniqueCustomerBanner::OnDestroy() {
    GameRoot::UISystem().RemoveLocalizeRefresh(this);
}

// A customer of 0 stands for the season's own guest, whose index is the event's plus one: event 4
// gives guest 5. PopupUniqueCustomerAds::OnClick_Ads grants by the same sum, so the two must
// change together.
void ItemUniqueCustomerBanner::SetInfo(int event, bool pass, int customer) {
    eventIdx = event;
    isPass = pass;
    customerIdx = customer == 0 ? event + 1 : customer;
    RedrawEventInfo(pass);
}

// `pass` picks the description and decides whether the ability title is shown. It is kept in
// isPass so that RefreshText redraws the same form. A customer without a row leaves the widgets as
// they were.
void ItemUniqueCustomerBanner::RedrawEventInfo(bool pass) {
    isPass = pass;
    const auto row = Morvasta::Customer_Info::GetData(customerIdx);
    if (!row) return;
    imgIcon->SetSprite(Config::GetUniqueCustomerIcon(customerIdx));
    const std::string name = LocalizeExtention::GetString(row->name);
    textDesc->SetText(LocalizeExtention::GetFormat(pass ? "str_new_customer_3" : "str_new_customer_4", name));
    textTitle->Object().SetActive(pass);
    if (pass) {
        textTitle->SetText(LocalizeExtention::GetFormat(Format("str_desc_customer_ability_info_{0}", row->ability_type),
                                                        row->ability_value / 100));
    }
    // With event 0 the mark is left as it stands; otherwise it tells whether the player already
    // has this guest.
    if (eventIdx != 0) objClear->SetActive(GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(customerIdx));
}

void ItemUniqueCustomerBanner::RefreshText() {
    RedrawEventInfo(isPass);
}

void ItemUniqueCustomerBanner::OpenInfo() {
    const int event = eventIdx;
    const int customer = customerIdx;
    GameRoot::UISystem().OpenUI<PopupUniqueCustomerInfo>(
        {this, [event, customer](PopupUniqueCustomerInfo& popup) { popup.Init(event, customer); }});
}

// ---- PopupUniqueCustomerAds

void PopupUniqueCustomerAds::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("trParentBanner", trParentBanner);
    fields.Link("btnYes", btnYes);
    fields.Link("btnYesIcon", btnYesIcon);
    fields.Link("btnYesText", btnYesText);
    fields.Link("textDesc", textDesc);
}

void PopupUniqueCustomerAds::OnCreate() {
    UIBase::OnCreate();
    btnYes->onClick.Add(this, &PopupUniqueCustomerAds::OnClick_Ads);
}

// Can run again on the same popup: place, theme and callback are replaced each time, while the
// banner is rebuilt only for a different theme.
void PopupUniqueCustomerAds::Init(int place, int eventTheme, Callback<> endCall) {
    openPlace = place;
    curEventTheme = eventTheme;
    callback = std::move(endCall);
    if (eventTheme != uniqueCustomerBannerNum) {
        if (objUniqueCustomerBanner) objUniqueCustomerBanner->Object().Destroy();
        objUniqueCustomerBanner = nullptr;
        // Cleared before the template check. If the theme has no template the number stays -1, so
        // the next Init looks again instead of treating a missing banner as current.
        uniqueCustomerBannerNum = -1;
        const std::string banner = ItemUniqueCustomerBanner::TemplateOf(eventTheme);
        if (Templates::Exists(banner)) {
            uniqueCustomerBannerNum = eventTheme;
            objUniqueCustomerBanner =
                Templates::Instantiate(banner, trParentBanner.Get()).Get<ItemUniqueCustomerBanner>();
            if (objUniqueCustomerBanner) objUniqueCustomerBanner->SetInfo(eventTheme, false, 0);
        }
    } else if (objUniqueCustomerBanner) {
        // The guest may have joined since the last opening, so the kept banner still needs its
        // mark and texts redrawn.
        objUniqueCustomerBanner->RedrawEventInfo(false);
    }
    textDesc->SetText(LocalizeExtention::GetFormat("str_desc_customer_reward", SeasonNameOf(eventTheme)));
    // The invite label is set only when CheckNoAdsLite answers false; otherwise it would overwrite
    // what that call may have put on the button.
    if (!ProjectUtility::CheckNoAdsLite(btnYesIcon.Get(), btnYesText.Get())) btnYesText->SetKey("str_btn_invite");
}

// The grant captures copies of the index and place but not the popup, so it can run after the
// popup is gone. `place` points to string literals, which last for the whole run.
void PopupUniqueCustomerAds::OnClick_Ads() {
    // The guest joins even when the offer closed while the ad played.
    const int idx = curEventTheme + 1;
    const char* place = openPlace == kFromSeasonPass ? "season" : "goods";
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::UniqueCustomer,
        [idx, place] {
            // Stored first, so that the notification update and the message find the guest already
            // joined.
            GameRoot::UserData().UniqueCustomerData.SetUniqueCustomer(idx, true);
            GameRoot::GameNotification().UpdateNotification(
                GameNotificationSystem::NotificationCategory::UniqueCustomer);
            GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
                {GameRoot::Lifetime(), [idx](PopupGetUniqueCustomerMsg& popup) { popup.Init(idx); }});
            LogSeasonalInvite(idx, place);
        },
        {this, [this] {
             // Bound to the popup, unlike the grant. Hide is called before the opener's callback,
             // so the opener reacts with the closing already requested.
             Hide();
             if (callback) callback();
         }});
}
