/*
 * Drives three popups about one staff skin: a close look at it, the notice that it was gained, and
 * the offer that sells it. Whoever opens one passes the skin index in the load callback, and the
 * crew previews are dressed from it: in Init for the offer, at the end of the frame for the other
 * two. Both ways of paying in the offer lead to the same static Grant, which adds the skin, opens
 * the gained notice and logs the gain. AfterGrant then closes the offer.
 */
#include "game/collection/ui/StaffSkinPopups.h"

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/StaffSkinEquip.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupCostumeSkinDetail);
REGISTER_COMPONENT(PopupGetCostumeSkin);
REGISTER_COMPONENT(PopupIAPStaffSkin);

namespace {

// Compared with a skin row's price_type: a match shows the buy button and its store price.
constexpr int kStorePrice = 1;
// Compared with unlock_type, a different column from the price, so one skin can match both
// constants and offer both buttons.
constexpr int kAdsUnlock = 3;
/// Where the offer popup's gains are logged.
constexpr int kOfferPlace = 2;

// Empty links in the list are skipped, so a layout may leave preview slots unfilled.
void DressAll(const std::vector<Ref<StaffSkinEquipUI>>& previews, int skinIdx, std::string_view state) {
    for (const Ref<StaffSkinEquipUI>& preview : previews) {
        if (!preview) continue;
        preview->SetInfo(skinIdx);
        preview->Play(state);
    }
}

}  // namespace

void PopupCostumeSkinDetail::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_Name", text_Name);
    fields.Link("text_Title", text_Title);
    fields.Link("text_Desc", text_Desc);
    fields.Links("list_StaffUI", list_StaffUI);
}

// Only keeps the index. OnShowBefore reads it to fill the texts and previews, so a call after that
// point changes nothing on screen until the next show.
void PopupCostumeSkinDetail::ShowSkinInfo(int skin) {
    skinIdx = skin;
}

void PopupCostumeSkinDetail::OnShowBefore() {
    UIBase::OnShowBefore();
    const auto row = Morvasta::StaffSkin::GetData(skinIdx);
    // An unknown index leaves the labels as they were and the crew undressed.
    if (!row) return;
    text_Name->SetKey(row->name);
    text_Title->SetKey("str_type_title_staff_skin");
    text_Desc->SetKey("str_item_popup_desc_staff_skin");
    // The lambda captures the popup, not the index, so it dresses the crew in whatever skinIdx
    // holds when the frame ends.
    GameRoot::WaitEndFrameCallback({this, [this] { DressAll(list_StaffUI, skinIdx, "UI_Idle"); }});
}

void PopupGetCostumeSkin::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn", btn);
    fields.Link("getValueText", getValueText);
    fields.Link("text_Desc", text_Desc);
    fields.Links("list_StaffUI", list_StaffUI);
}

void PopupGetCostumeSkin::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, [this] { Hide(); });
}

// Fills the texts at once but leaves the previews to OnShowBefore, which needs the index stored
// here. An ability_value of 5 reads "+5%".
void PopupGetCostumeSkin::Show(int skin) {
    skinIdx = skin;
    const auto row = Morvasta::StaffSkin::GetData(skin);
    if (!row) return;
    text_Desc->SetText(
        LocalizeExtention::GetFormat("str_desc_staff_skin_unlock", LocalizeExtention::GetString(row->name)));
    getValueText->SetText(Format("+{0}%", row->ability_value));
}

void PopupGetCostumeSkin::OnShowBefore() {
    UIBase::OnShowBefore();
    // Hiding takes the button away so that a second tap closes nothing else; a popup shown again gets it back.
    btn->SetInteractable(true);
    GameRoot::WaitEndFrameCallback({this, [this] { DressAll(list_StaffUI, skinIdx, "UI_Happy"); }});
}

void PopupGetCostumeSkin::OnHideBefore() {
    btn->SetInteractable(false);
}

void PopupIAPStaffSkin::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("text_DescAds", text_DescAds);
    fields.Link("text_DescIap", text_DescIap);
    fields.Link("ability", ability);
    fields.Link("price", price);
    fields.Links("skins", skins);
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("btn_Ads", btn_Ads);
    fields.Link("btn_AdsIcon", btn_AdsIcon);
    fields.Link("btn_AdsText", btn_AdsText);
}

void PopupIAPStaffSkin::OnCreate() {
    UIBase::OnCreate();
    btn_Buy->onClick.Add(this, &PopupIAPStaffSkin::OnClickBuy);
    btn_Ads->onClick.Add(this, &PopupIAPStaffSkin::OnClick_Ads);
}

// Sets up the whole offer from the skin's row. The store and ad parts are tested separately and
// each is switched on or off explicitly, so a second Init leaves no button behind from the skin
// before.
void PopupIAPStaffSkin::Init(int skin) {
    skinIdx = skin;
    const auto row = Morvasta::StaffSkin::GetData(skin);
    if (!row) return;
    DressAll(skins, skin, "UI_Pose");
    title->SetKey(row->name);
    ability->SetText(Format("+{0}%", row->ability_value));
    const bool store = row->price_type == kStorePrice;
    btn_Buy->Object().SetActive(store);
    text_DescIap->Object().SetActive(store);
    if (store) price->SetText(ProjectUtility::GetInappPrice(row->product_id));
    const bool ads = row->unlock_type == kAdsUnlock;
    btn_Ads->Object().SetActive(ads);
    text_DescAds->Object().SetActive(ads);
    // The label gets the reward text only when CheckNoAdsLite returns false; on true, the icon and
    // text stay as that call left them. It isn't called at all for a skin without an ad unlock.
    if (ads && !ProjectUtility::CheckNoAdsLite(btn_AdsIcon.Get(), btn_AdsText.Get())) {
        btn_AdsText->SetKey("str_rewards_button");
    }
}

void PopupIAPStaffSkin::OnShowBefore() {
    UIBase::OnShowBefore();
    Pose();
}

void PopupIAPStaffSkin::OnShowAfter() {
    UIBase::OnShowAfter();
    Pose();
}

// Replays the state without setting the skin again, so Init must have dressed the previews first.
// It runs both before and after the show, which starts the pose anew once the popup is up.
void PopupIAPStaffSkin::Pose() {
    for (const Ref<StaffSkinEquipUI>& preview : skins) {
        if (preview) preview->Play("UI_Pose");
    }
}

void PopupIAPStaffSkin::OnClick_Ads() {
    const auto row = Morvasta::StaffSkin::GetData(skinIdx);
    // A skin already owned starts no ad, so a tap that comes after the grant can't earn it twice.
    if (!row || GameRoot::UserData().StaffSkinData.IsSkin(skinIdx)) return;
    // One ad is the whole price here, whatever the skin's count of ads.
    const int skin = skinIdx;
    // The grant captures just the index and calls a static method, so it needs nothing from this
    // popup. AfterGrant does touch the popup and is therefore bound to it.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::StaffSkin, [skin] { Grant(skin); },
                                                      {this, &PopupIAPStaffSkin::AfterGrant});
}

void PopupIAPStaffSkin::OnClickBuy() {
    const auto row = Morvasta::StaffSkin::GetData(skinIdx);
    if (!row || GameRoot::UserData().StaffSkinData.IsSkin(skinIdx)) return;
    const int skin = skinIdx;
    // The purchase callback is tied to GameRoot's lifetime and may run when this popup is gone.
    // The reference is tested there, so the skin is still granted and only the closing steps are
    // skipped.
    const Ref<PopupIAPStaffSkin> self(this);
    GameRoot::ShopSystem().InappPurchase(row->product_id, row->product_id_idx, ShopSystem::InAppPurchaseLocation::popup,
                                         {GameRoot::Lifetime(), [skin, self] {
                                              Grant(skin);
                                              if (self) self->AfterGrant();
                                          }});
}

// Looks the row up again from the index, as it can run long after the tap. An unknown index adds,
// shows and logs nothing.
void PopupIAPStaffSkin::Grant(int skin) {
    const auto row = Morvasta::StaffSkin::GetData(skin);
    if (!row) return;
    GameRoot::UserData().StaffSkinData.AddSkin(skin, true);
    // Opened under GameRoot's lifetime rather than the offer's, because the offer hides itself
    // right after the grant.
    GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
        {GameRoot::Lifetime(), [skin](PopupGetCostumeSkin& popup) { popup.Show(skin); }});
    ProjectUtility::SkinBuyLog(skin, row->unlock_type, row->price_type, kOfferPlace,
                               ProjectUtility::IsSpecialSale(row->product_id));
}

void PopupIAPStaffSkin::AfterGrant() {
    // The mannequin moves on to its stage's next missing skin or pet.
    ProjectUtility::RefreshMannequin();
    Hide();
}
