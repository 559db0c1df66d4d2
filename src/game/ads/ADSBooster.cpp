/*
 * Shows a popup of revenue boosters, with a row for each kind and buttons for an ad, a package and
 * two boost tokens. `PopupADSBooster` clones its rows from a template and passes each its index,
 * which `ItemADSBooster::SetInfo` takes as the kind to draw. A row hides itself when its kind has
 * nothing to show. Ads and action logs go through static methods of the row that the popup shares,
 * and each side hands over its own redraw for afterwards. Both classes clear their subscriptions
 * before they draw afresh, so that old ones do not pile up.
 */
#include "game/ads/ADSBooster.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/NoAds.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(ItemADSBooster);
REGISTER_COMPONENT(PopupADSBooster);

namespace {

using Kind = ItemADSBooster::E_POPUP_BOOSTER_TYPE;
using Btn = ItemADSBooster::E_POPUP_BOOSTER_BTN;
using Content = Config::ContentsOpenType;

/// The wardrobe, on one of its tabs.
void OpenWardrobe(PageCostume::Tab tab) {
    GameRoot::UISystem().OpenUI<PageCostume>(
        {GameRoot::Lifetime(), [tab](PageCostume& page) { page.SetOpenTab(tab); }});
}

// Indices into `TreatList`, which gives the price, and for `UseTreat`. The tokens that the player
// holds are counted under other indices, those of `Config::ItemIdx`.
constexpr int kBoostTreatX2 = 202;
constexpr int kBoostTreatX5 = 203;
constexpr int kStagesPerRegion = 7;
/// The analytics' "types" of each button.
constexpr int kLogAds = 3;
constexpr int kLogPackage = 4;
constexpr int kLogBoost2 = 5;
constexpr int kLogBoost5 = 6;
constexpr int kLogBadge = 7;

bool Open(Content content) {
    return ProjectUtility::ContentsOpenCheck(content, true);
}

bool NoAds() {
    return GameRoot::ShopSystem().NoAds;
}

bool OwnsRevenueX2() {
    return ProjectUtility::IsBuyInappCheck(Morvasta::InAppPurchaseManager::MultiRevenue_productID);
}

float BadgeMultiplier() {
    return GameRoot::BuffSystem().GetBuffValue(BuffSystem::Badge, BuffSystem::BuffType::TotalValueMultifly,
                                               BuffSystem::BuffTarget::SlotGroupAll);
}

std::string Revenue() {
    return LocalizeExtention::GetString("str_ability_revenue");
}

/// "3-2": the region and the stage within it where a content opens.
std::string OpeningStage(int content) {
    const auto row = Morvasta::ContentsOpen::GetData(content);
    // A content without a row gives an empty text, which the toast then shows in place of the
    // stage.
    if (!row) return "";
    const auto stage = Morvasta::StageSet::GetData(row->open_stage);
    const int region = stage ? stage->region : 1;
    // Stages count from 1, so they are shifted to 0 for the remainder and back: stage 14 gives 13
    // % 7 + 1 = 7, and stage 15 gives 1 again.
    return Format("{0}-{1}", region, (row->open_stage - 1) % kStagesPerRegion + 1);
}

void ShowToast(const std::string& text) {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
}

}  // namespace

// A row

void ItemADSBooster::Describe(Fields& fields) {
    fields.Link("img_Icon", img_Icon);
    fields.Link("text_Name", text_Name);
    fields.Link("text_Desc", text_Desc);
    fields.Link("text_Timer", text_Timer);
    fields.Links("list_Btn", list_Btn);
}

void ItemADSBooster::OnCreate() {
    // Handlers are added here, once for each row, and not in `SetInfo`, which runs on every redraw
    // and would add them again.
    const auto wire = [this](Btn button, void (ItemADSBooster::*handler)()) {
        const auto index = static_cast<std::size_t>(button);
        // A row may have fewer buttons than the enum, or a plain object in a button's place; both
        // are passed over.
        if (index >= list_Btn.size()) return;
        if (Button* control = list_Btn[index]->Get<Button>()) control->onClick.Add(this, handler);
    };
    wire(Btn::SHORTCUT, &ItemADSBooster::OnClick_ShortCut);
    wire(Btn::ADS, &ItemADSBooster::OnClick_Ads);
    wire(Btn::BUY, &ItemADSBooster::OnClick_Package);
}

void ItemADSBooster::ShowButton(Btn button) {
    const auto index = static_cast<std::size_t>(button);
    if (index < list_Btn.size()) list_Btn[index]->SetActive(true);
}

// Draws the row from nothing: it hides the buttons and the timer, then the case for the kind turns
// on what it needs. It can be called at any time to refresh the row, and must be given the same
// kind that the row's place in the popup's list stands for.
void ItemADSBooster::SetInfo(int type) {
    itemType = static_cast<Kind>(type);
    // Ends the countdown that an earlier `DrawAdsRow` began, which would otherwise run beside the
    // new one.
    disposables.Clear();
    for (const Ref<SceneObject>& button : list_Btn) button->SetActive(false);
    text_Timer->Object().SetActive(false);
    UserDataSystem& user = GameRoot::UserData();
    bool visible = false;
    switch (itemType) {
        case Kind::ADS:
            visible = Open(Content::boost);
            // The ad row and the permanent booster take the first two places among the siblings;
            // the other kinds keep the places they were made in.
            Object().SetSiblingIndex(0);
            img_Icon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
            text_Name->SetKey("str_ads_revenue_booster");
            DrawAdsRow();
            break;
        case Kind::PACKAGE_X2:
            // Seen only by those who own the package; the popup's `btn_Pack` offers it to the
            // others.
            visible = OwnsRevenueX2();
            Object().SetSiblingIndex(1);
            img_Icon->SetSprite(Config::GetDynamicImg("Dynamic_Icon_Revenuebooster"));
            text_Name->SetKey("str_permanent_revenue_booster");
            text_Desc->SetText(Revenue() + " <color=#DE1E1E>x2</color>");
            ShowButton(Btn::Infinity);
            break;
        case Kind::BADGE:
            // Badges already earned keep the row in sight while the content is closed. Its button
            // can then be pressed in that state, which `OnClick_ShortCut` has to answer.
            visible =
                std::ranges::any_of(user.badgeData.listBadge, [](const auto& badge) { return badge->level > 0; }) ||
                Open(Content::badge);
            img_Icon->SetSprite(Config::GetDynamicImg("Dynamic_Icon_Badge"));
            text_Name->SetKey("str_badge_title");
            text_Desc->SetText(Revenue() + " <color=#DE1E1E>X" + Format("{0:F3}", BadgeMultiplier()) + "</color>");
            ShowButton(Btn::SHORTCUT);
            break;
        case Kind::COSTUME:
            visible = Open(Content::costume);
            img_Icon->SetSprite(Config::GetCostumeImg("Icon_Costume_MainCat"));
            text_Name->SetKey("str_boss_costume_booster");
            text_Desc->SetText(LocalizeExtention::GetFormat(
                "str_name_skin_ability",
                ProjectUtility::GetThousandCommaText(ProjectUtility::GetCostumeBuffValue(true))));
            ShowButton(Btn::SHORTCUT);
            break;
        case Kind::STAFF_SKIN:
            // As with badges, one owned costume is enough to show the row; table rows with an
            // index of 0 or less do not count.
            visible = std::ranges::any_of(
                          Morvasta::StaffSkin::DataList(),
                          [&user](const auto& row) { return row.idx > 0 && user.StaffSkinData.IsSkin(row.idx); }) ||
                      Open(Content::staffskin);
            img_Icon->SetSprite(Config::GetCostumeImg("Icon_Costume_StaffSkin"));
            text_Name->SetKey("str_employee_costume_booster");
            text_Desc->SetText(LocalizeExtention::GetFormat(
                "str_name_skin_ability", ProjectUtility::GetThousandCommaText(user.StaffSkinData.GetSkinTotalValue())));
            ShowButton(Btn::SHORTCUT);
            break;
        case Kind::PET:
            visible = !user.PetData.IsEmpty() || Open(Content::daily_adventure);
            img_Icon->SetSprite(Config::GetCostumeImg("Icon_Costume_pet"));
            text_Name->SetKey("str_popup_shop_world_pet");
            text_Desc->SetText(LocalizeExtention::GetFormat(
                "str_name_skin_ability", ProjectUtility::GetThousandCommaText(user.petTotalValue())));
            ShowButton(Btn::SHORTCUT);
            break;
        // Kinds without a case leave `visible` false, so their rows stay hidden.
        default: break;
    }
    Object().SetActive(visible);
}

// Has three faces: endless for those without ads, a countdown while a boost runs, and otherwise
// the button for an ad. It relies on `SetInfo` having hidden the buttons and the timer, and turns
// on just what its face needs.
void ItemADSBooster::DrawAdsRow() {
    BoostSystem& boost = GameRoot::BoostSystem();
    // Read once for this drawing; the text picks up a new value at the next `SetInfo`.
    const float value = boost.BoostIncreamentValueButtomUI.Value();
    const std::string running = Revenue() + " <color=#DE1E1E>x" + Format("{0}", value) + "</color>";
    if (NoAds()) {
        text_Desc->SetText(running);
        // Nothing runs out here, so no countdown is subscribed and the timer stays hidden.
        return ShowButton(Btn::Infinity);
    }
    // `running` and `value` are copied because the subscription below calls this after the method
    // has returned. Whether a boost runs is asked anew each time.
    const auto draw = [this, running, value] {
        const bool boosting = GameRoot::BoostSystem().IsBoost.Value();
        list_Btn[static_cast<std::size_t>(Btn::COOLTIME)]->SetActive(boosting);
        list_Btn[static_cast<std::size_t>(Btn::ADS)]->SetActive(!boosting);
        text_Timer->Object().SetActive(boosting);
        // Without a boost the text shows the total times the factor, cut to a whole number: a
        // factor of 1.5 on a total of 225 is 337.5 and shows as 337.
        text_Desc->SetText(boosting ? running
                                    : LocalizeExtention::GetFormat(
                                          "str_booster_popup_desc_use",
                                          ProjectUtility::GetThousandCommaText(static_cast<int>(
                                              value * static_cast<float>(ProjectUtility::GetRealTotalValue())))));
    };
    draw();
    // A tick rewrites the timer alone; the buttons and the description change once the time is up.
    boost.RemainBoostTime.Subscribe(disposables, [this, draw](int seconds) {
        UpdateOneSeconds(seconds);
        if (seconds < 1) {
            disposables.Clear();
            draw();
        }
    });
}

void ItemADSBooster::UpdateOneSeconds(int seconds) {
    // Time that has run below zero shows as zero.
    text_Timer->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(0, seconds)));
}

void ItemADSBooster::LockedToast(int content, const char* nameKey) {
    // Names the content and the stage that opens it, as `OpeningStage` writes it.
    ShowToast(LocalizeExtention::GetFormat("str_content_locked_booster_toast", LocalizeExtention::GetString(nameKey),
                                           OpeningStage(content)));
}

void ItemADSBooster::OnClick_ShortCut() {
    // The row keeps no link to its popup and looks it up instead; when it is not shown there is
    // nothing to hide.
    const auto close = [] {
        if (PopupADSBooster* popup = GameRoot::UISystem().GetShownUI<PopupADSBooster>()) popup->Hide();
    };
    switch (itemType) {
        case Kind::BADGE: {
            // Three answers in order: open badges lead to their popup, badges marked as coming say
            // so, and the rest name the opening stage. The last two leave this popup open and log
            // nothing.
            if (Open(Content::badge)) {
                UserActionLog(kLogBadge);
                GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                                 popup.OpenTab = PopupBadgeList::Tab::Badge;
                                                                 popup.Init();
                                                             }});
                return close();
            }
            const auto badge = Morvasta::ContentsOpen::GetData(static_cast<int>(Content::badge));
            const auto lockOpen = Morvasta::ContentsOpen::GetData(static_cast<int>(Content::badge_lock_open));
            // Either row's mark is enough, and a missing row counts as unmarked.
            if ((badge && badge->coming_soon) || (lockOpen && lockOpen->coming_soon)) {
                GameRoot::UISystem().OpenUI<PopupToastSmall>(
                    {GameRoot::Lifetime(), [](PopupToastSmall& toast) { toast.SetText("str_badge_comingsoon"); }});
                return;
            }
            return LockedToast(static_cast<int>(Content::badge), "str_badge_critic_title");
        }
        case Kind::COSTUME:
            // This row shows only while its content is open, so it needs no answer for a locked
            // one. The plain numbers 0, 1 and 2 here and below share the log's "types" with the
            // `kLog` constants and must stay apart from them.
            UserActionLog(0);
            OpenWardrobe(PageCostume::Tab::Costume);
            return close();
        case Kind::STAFF_SKIN:
            // An owned costume shows the row before the content opens, so it is checked again
            // here.
            if (!Open(Content::staffskin))
                return LockedToast(static_cast<int>(Content::staffskin), "str_employee_costume_booster");
            UserActionLog(1);
            OpenWardrobe(PageCostume::Tab::Skin);
            return close();
        case Kind::PET:
            // The same holds for a player who already has a pet.
            if (!Open(Content::daily_adventure))
                return LockedToast(static_cast<int>(Content::daily_adventure), "str_popup_shop_world_pet");
            UserActionLog(2);
            OpenWardrobe(PageCostume::Tab::Pet);
            return close();
        default: return close();
    }
}

void ItemADSBooster::PlayBoostAd(Callback<> redraw) {
    // Logged ahead of the check, so a press counts even when no ad follows.
    UserActionLog(kLogAds);
    if (NoAds()) return;
    // The grant captures nothing and so works without the row or popup that asked for it. `redraw`
    // is kept apart from it, as it does belong to one of them.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::Booster, [] { GameRoot::BoostSystem().AddEndTime(1); }, std::move(redraw));
}

void ItemADSBooster::OnClick_Ads() {
    // A full `SetInfo` is needed, not just new texts: the countdown's subscription is dropped when
    // a boost ends, and this makes a new one.
    PlayBoostAd({this, [this] { SetInfo(static_cast<int>(Kind::ADS)); }});
}

void ItemADSBooster::OnClick_Package() {
    UserActionLog(kLogPackage);
    // The row is drawn again afterwards, since owning the package decides whether it shows.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::coin, ShopSystem::MultiRevenue,
                                    {this, [this] { SetInfo(static_cast<int>(Kind::PACKAGE_X2)); }});
}

void ItemADSBooster::UserActionLog(int types) {
    UserDataSystem& user = GameRoot::UserData();
    // "stage" comes from the mode being played and "main_stage" from the main data, so the two can
    // differ.
    LogEvent("m_coin_action", {{"stage", user.CurMode->StageData.StageIdx},
                               {"main_stage", user.mainData->StageData.StageIdx},
                               {"no_ads", NoAds() ? 1 : 0},
                               {"types", types}});
}

// The popup

void PopupADSBooster::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("pfObj", pfObj);
    fields.Link("fixPfObj", fixPfObj);
    fields.Link("text_Title", text_Title);
    fields.Link("text_TotalValue", text_TotalValue);
    fields.Link("scroll", scroll);
    fields.Link("btn_Ads", btn_Ads);
    fields.Link("obj_Ads", obj_Ads);
    fields.Link("obj_noAdsLite", obj_noAdsLite);
    fields.Link("text_NoAdsLiteTicket", text_NoAdsLiteTicket);
    fields.Link("btn_Pack", btn_Pack);
    fields.Link("btn_Boost2", btn_Boost2);
    fields.Link("btn_Boost5", btn_Boost5);
    fields.Link("text_Btn_Ads", text_Btn_Ads);
    fields.Link("text_Pack_Price", text_Pack_Price);
    fields.Link("obj_Boost2_Price", obj_Boost2_Price);
    fields.Link("obj_Boost5_Price", obj_Boost5_Price);
    fields.Link("text_Boost2_Price", text_Boost2_Price);
    fields.Link("text_Boost5_Price", text_Boost5_Price);
    fields.Link("text_Boost2_Count", text_Boost2_Count);
    fields.Link("text_Boost5_Count", text_Boost5_Count);
}

void PopupADSBooster::OnCreate() {
    UIBase::OnCreate();
    btn_Ads->onClick.Add(this, &PopupADSBooster::OnClick_Ads);
    btn_Pack->onClick.Add(this, &PopupADSBooster::OnClick_Package);
    btn_Boost2->onClick.Add(this, &PopupADSBooster::OnClick_Boost2);
    btn_Boost5->onClick.Add(this, &PopupADSBooster::OnClick_Boost5);
    // The close button is optional, unlike the buttons above, which are used without a check.
    if (closeBtn) closeBtn->onClick.Add(this, [this] { Hide(); });
    // The template itself is never a row; `CreateItems` clones it and `SetInfo` decides whether
    // each clone shows.
    pfObj->SetActive(false);
}

void PopupADSBooster::OnShowBefore() {
    UIBase::OnShowBefore();
    scroll->ScrollToStart();
    text_Title->SetKey("str_booster_popup_title");
    // Has to come before both the subscription below and `SubscribeNoAdsLiteTicket`, which share
    // `disposables`. Cleared later, it would drop what this showing has just set up.
    disposables.Clear();
    // Keeps the total right while the popup is open, for instance when a boost starts or ends.
    GameRoot::BoostSystem().BoostIncreamentValueTopUI.OnChange(disposables, [this](float) { RefreshTotalValue(); });
    text_Btn_Ads->SetText(LocalizeExtention::GetFormat(
        "str_ads_revenue_booster_btn",
        Morvasta::MvUtility::GetTimeStringFormattingShort(GameRoot::BoostSystem().BoostIncreamentTime.Value())));
    CreateItems();
    RefreshTotalValue();
    RedrawActiveButton();
    RedrawTreatInfo();
    UserDataSystem& user = GameRoot::UserData();
    LogEvent("m_coin_booster", {{"stage", user.CurMode->StageData.StageIdx},
                                {"main_stage", user.mainData->StageData.StageIdx},
                                {"no_ads", NoAds() ? 1 : 0}});
    // Waits until `CreateItems` has made and placed the rows, so that this object ends up last
    // among its siblings.
    fixPfObj->SetAsLastSibling();
    // A first state from ownership alone; the ticket count then refines it through the
    // subscription below.
    obj_noAdsLite->SetActive(GameRoot::ShopSystem().NoAdsLite);
    SubscribeNoAdsLiteTicket();
}

// Makes rows only for the indices that have none yet and uses them again at later showings. A
// row's index in `listItem` is its kind, which `RedrawItems` relies on, so the list must not be
// sorted or thinned out.
void PopupADSBooster::CreateItems() {
    for (const Ref<ItemADSBooster>& row : listItem) row->Object().SetActive(false);
    SceneObject& list = *pfObj->Parent();
    for (int index = 0; index < static_cast<int>(Kind::MAX); ++index) {
        if (index >= static_cast<int>(listItem.size())) {
            // The clone goes under the template's own parent, beside the rows made before.
            SceneObject& made = pfObj->Clone(&list);
            listItem.push_back(made.Get<ItemADSBooster>());
        }
        listItem[index]->SetInfo(index);
    }
}

void PopupADSBooster::RefreshTotalValue() {
    text_TotalValue->SetText(LocalizeExtention::GetFormat(
        "str_revenue_final_booster", ProjectUtility::GetThousandCommaText(ProjectUtility::GetRealTotalValue()) + "%"));
}

void PopupADSBooster::RedrawActiveButton() {
    // For those without ads the button goes away altogether, while their ad row stays with its
    // endless sign.
    btn_Ads->Object().SetActive(ProjectUtility::ContentsOpenCheck(Content::boost, false) && !NoAds());
    const bool pack = ProjectUtility::ContentsOpenCheck(Content::package, false) && !OwnsRevenueX2();
    btn_Pack->Object().SetActive(pack);
    // The price is asked for only when there is a button to show it on.
    if (pack)
        text_Pack_Price->SetText(ProjectUtility::GetInappPrice(Morvasta::InAppPurchaseManager::MultiRevenue_productID));
    // Both token buttons hang on the same content, so they come and go together.
    const bool tokens = Open(Content::token);
    btn_Boost2->Object().SetActive(tokens);
    btn_Boost5->Object().SetActive(tokens);
}

void PopupADSBooster::RedrawTreatInfo() {
    UserDataSystem& user = GameRoot::UserData();
    // Shows how one boost would be paid for: with a token held, the count, and without one, the
    // price. Holding 3 gives "3/1" and hides the price; holding 0 shows the price and hides the
    // count. `UseToken` makes the same choice from the same count.
    const auto draw = [&user](int item, int treat, SceneObject& price, Label& priceText, Label& countText) {
        const int held = user.GetItemData(item)->ItemCount();
        countText.Object().SetActive(held > 0);
        price.SetActive(held < 1);
        countText.SetText(Format("{0}/1", held));
        const auto row = Morvasta::TreatList::GetData(treat);
        // `UseToken` looks up the same row with the same fallback, so the price shown is the price
        // charged.
        priceText.SetText(Format("{0}", row ? row->price : 0));
    };
    draw(static_cast<int>(Config::ItemIdx::BoostX2Treat), kBoostTreatX2, *obj_Boost2_Price, *text_Boost2_Price,
         *text_Boost2_Count);
    draw(static_cast<int>(Config::ItemIdx::BoostX5Treat), kBoostTreatX5, *obj_Boost5_Price, *text_Boost5_Price,
         *text_Boost5_Count);
}

void PopupADSBooster::SubscribeNoAdsLiteTicket() {
    // Without this purchase `obj_Ads` is left as it is and no ticket is watched.
    if (!GameRoot::ShopSystem().NoAdsLite) return;
    // Serves only as the second number in the text and does not limit the count.
    const int stock = Morvasta::Define::ValueOr("noads_lite_skip_count", 0);
    GameRoot::UserData()
        .GetItemData(Config::ItemIdx::AdSkip)
        ->CountProperty.Subscribe(disposables, [this, stock](int count) {
            // Tickets and the ad sign share the button: with 2 tickets and a stock of 5 it reads
            // "2/5", and at 0 the ad sign takes its place.
            obj_noAdsLite->SetActive(count > 0);
            obj_Ads->SetActive(count < 1);
            text_NoAdsLiteTicket->SetText(Format("{0}/{1}", count, stock));
        });
}

void PopupADSBooster::RedrawItems(int type) {
    // `Kind::MAX` stands for all rows, being one past the last kind.
    if (type == static_cast<int>(Kind::MAX)) {
        for (int index = 0; index < static_cast<int>(listItem.size()); ++index) listItem[index]->SetInfo(index);
    } else if (type >= 0 && type < static_cast<int>(listItem.size())) {
        listItem[type]->SetInfo(type);
    } else {
        // A kind without a row changes nothing, and the total is not refreshed either.
        return;
    }
    RefreshTotalValue();
}

void PopupADSBooster::OnClick_Ads() {
    // Shares the row's way to an ad, but redraws through the popup, so that the total is refreshed
    // along with the row.
    ItemADSBooster::PlayBoostAd({this, [this] { RedrawItems(static_cast<int>(Kind::ADS)); }});
}

void PopupADSBooster::OnClick_Package() {
    ItemADSBooster::UserActionLog(kLogPackage);
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::coin, ShopSystem::MultiRevenue,
                                    {this, [this] {
                                         // Once the package is owned its button has to go as well
                                         // as its row appear, so both are redrawn.
                                         RedrawActiveButton();
                                         RedrawItems(static_cast<int>(Kind::PACKAGE_X2));
                                     }});
}

void PopupADSBooster::OnClick_Boost2() {
    UseToken(static_cast<int>(Config::ItemIdx::BoostX2Treat), kBoostTreatX2, kLogBoost2);
}

void PopupADSBooster::OnClick_Boost5() {
    UseToken(static_cast<int>(Config::ItemIdx::BoostX5Treat), kBoostTreatX5, kLogBoost5);
}

// Spends a held token or, without one, gems, then starts the boost. The order matters: what can
// refuse comes first, then the payment, the boost and the save, and the redraw last, when the
// counts have settled.
void PopupADSBooster::UseToken(int itemIdx, int treatIdx, int types) {
    // Counts the press, including one that the balance then turns down.
    ItemADSBooster::UserActionLog(types);
    UserDataSystem& user = GameRoot::UserData();
    const std::shared_ptr<ItemData> token = user.GetItemData(itemIdx);
    if (token->ItemCount() < 1) {
        const auto row = Morvasta::TreatList::GetData(treatIdx);
        const int price = row ? row->price : 0;
        // Leaves before anything is taken: with 30 held and a price of 50, nothing is spent and no
        // boost starts. A balance equal to the price is enough.
        if (user.Cash.Value() < price) {
            return ProjectUtility::InsufficientGem(price, ShopSystem::InAppPurchaseLocation::coin);
        }
        // Paying is a reward of a negative amount.
        user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(-price), true);
        ProjectUtility::ConsumeCashLog(
            price, treatIdx == kBoostTreatX2 ? LogCostCashType::Shop_BoostTokenX2 : LogCostCashType::Shop_BoostTokenX5);
        // The effect starts from the button that was pressed, which `treatIdx` tells.
        ProjectUtility::PlayGemMileageEffect((treatIdx == kBoostTreatX2 ? btn_Boost2 : btn_Boost5)->Object().Position(),
                                             price);
    } else {
        // A held token covers the whole cost, so neither the gem log nor the effect follows.
        token->AddCount(-1);
    }
    GameRoot::TreatSystem().UseTreat(treatIdx, false, false);
    // Saved after both the payment and the boost, so that one save holds the two together.
    user.Save(false);
    // The HUD may not exist, in which case there is nothing to fold.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->SetFold(true);
    // Using the last token turns the button from its count to its price.
    RedrawTreatInfo();
    RedrawItems(treatIdx == kBoostTreatX2 ? static_cast<int>(Kind::Treat_X2) : static_cast<int>(Kind::Treat_X5));
}
