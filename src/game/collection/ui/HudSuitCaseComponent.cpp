/*
 * Drives the HUD's box button. The show order is built once at creation; after that, each change
 * of the free box flag or of the set of openable boxes picks a box again, redraws its badges and
 * decides whether the button is shown. A tap outside a tutorial only leads to the shop, while a
 * tap during one spends a key, the free box or an ad and opens the box here. `playingGacha` spans
 * such an opening and holds back redraws, so every way out of a tap has to clear it, through
 * `OnOpened` or `EndTap`.
 */
#include "game/collection/ui/HudSuitCaseComponent.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/collection/SuitcaseDraw.h"
#include "game/collection/ui/SuitcaseOpening.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(HudSuitCaseComponent);

namespace {

using namespace SuitcaseOpening;

constexpr int kHudLogPlace = 1;

}  // namespace

void HudSuitCaseComponent::Describe(Fields& fields) {
    fields.Link("BoxImg", BoxImg);
    fields.Link("keyCountObject", keyCountObject);
    fields.Link("keyCountText", keyCountText);
    fields.Link("adObject", adObject);
    fields.Link("freeObject", freeObject);
}

// The order has to exist before the first `OnChangeOpenBox`, because the choice of a box walks
// `orderedIdList`.
void HudSuitCaseComponent::OnCreate() {
    playingGacha = false;
    BuildOrder();
    if (auto* button = Object().Get<Button>()) button->onClick.Add(this, &HudSuitCaseComponent::OnClickSuitCase);
    ::ShopSystem& shop = GameRoot::ShopSystem();
    // These go into `watches`, which `OnDeactivate` leaves alone, so a hidden button still hears
    // of a new box and can show itself again.
    GameRoot::UserData().ShopData.FreeBoxProperty.Subscribe(watches, [this](bool) { OnChangeOpenBox(); });
    shop.EnableOpenBox.added.Add(watches, [this](int) { OnChangeOpenBox(); });
    shop.EnableOpenBox.removed.Add(watches, [this](int) { OnChangeOpenBox(); });
    OnChangeOpenBox();
}

void HudSuitCaseComponent::OnDeactivate() {
    // The button switches itself off while nothing can be opened; its box watches go on, the key count's does not.
    itemDispose.Clear();
}

// Keeps ids of shop rows, not of suitcases, since `EnableOpenBox` is asked by shop id. A suitcase
// that no shop row offers is left out.
void HudSuitCaseComponent::BuildOrder() {
    std::vector<const Morvasta::SuitcaseData*> boxes;
    for (const auto& box : Morvasta::Suitcase::DataList()) boxes.push_back(&box);
    // The stable sort keeps boxes with an equal `showorder` in table order, so the button's choice
    // does not vary between them.
    std::ranges::stable_sort(boxes, {}, &Morvasta::SuitcaseData::showorder);
    orderedIdList.clear();
    for (const auto* box : boxes) {
        const auto offer =
            Morvasta::ShopSuitCase::Find([box](const auto& row) { return row.suitcase_idx == box->idx; });
        if (offer) orderedIdList.push_back(offer->idx);
    }
}

void HudSuitCaseComponent::SetShow(bool show) {
    showUI = show;
    CheckOpenBoxCount();
}

// The first id in show order that can be opened wins: with the order 4, 2, 7 and only 2 and 7
// open, it picks 2. When none matches, `curCaseInfo` keeps its former row; an empty set hides the
// button in `CheckOpenBoxCount`.
void HudSuitCaseComponent::FindCurCaseInfo() {
    const ::ShopSystem& shop = GameRoot::ShopSystem();
    for (const int idx : orderedIdList) {
        if (!shop.EnableOpenBox.Contains(idx)) continue;
        curCaseInfo = Morvasta::ShopSuitCase::GetData(idx).Get();
        return;
    }
}

// Changes that come while a box is being opened are skipped, and `OnOpened` calls this again to
// catch up with them.
void HudSuitCaseComponent::OnChangeOpenBox() {
    if (playingGacha) return;
    FindCurCaseInfo();
    if (curCaseInfo) {
        ShopBoxIdx = curCaseInfo->idx;
        OpenBoxIdx = curCaseInfo->suitcase_idx;
        if (const auto box = Morvasta::Suitcase::GetData(OpenBoxIdx)) BoxImg->SetSprite(Config::GetHUDImage(box->icon));
        const bool freeLeft = GameRoot::UserData().ShopData.FreeBoxProperty.Value();
        const bool freeOrAd = curCaseInfo->price_type == kFreeOrAdBox;
        // Exactly one of the three badges is on: keys for a box with another price type, otherwise
        // free or ad depending on whether the free opening is left.
        keyCountObject->SetActive(!freeOrAd);
        adObject->SetActive(freeOrAd && !freeLeft);
        freeObject->SetActive(freeOrAd && freeLeft);
    }
    // Runs without a chosen box too, so that the button can still be hidden.
    CheckOpenBoxCount();
}

void HudSuitCaseComponent::CheckOpenBoxCount() {
    bool shown = !GameRoot::ShopSystem().EnableOpenBox.IsEmpty() &&
                 ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::costume, false) && showUI;
    // The key count matters only once the other conditions hold. A keyed box with 0 keys hides the
    // button, while a free or ad box needs no such check.
    if (shown) {
        if (!curCaseInfo) FindCurCaseInfo();
        if (curCaseInfo && curCaseInfo->price_type != kFreeOrAdBox) {
            if (const auto keys = KeysOf(curCaseInfo->key_idx)) {
                if (keys->ItemCount() == 0) {
                    shown = false;
                } else {
                    // This method runs on every change, so the former watch is dropped first;
                    // otherwise watches would pile up, and one on another box's key could write
                    // its count here.
                    itemDispose.Clear();
                    keys->CountProperty.Subscribe(itemDispose, [this](int count) {
                        // The keys are spent before the opening is shown, so the label ignores
                        // that change while `playingGacha` is set.
                        if (!playingGacha) keyCountText->SetText(std::to_string(count));
                    });
                }
            }
        }
    }
    Object().SetActive(shown);
}

void HudSuitCaseComponent::OnClickSuitCase() {
    if (!GameRoot::TutorialSystem().IsActive()) {
        GameRoot::UISystem().OpenUI<PageShop>({this, [](PageShop& shop) {
                                                   shop.SetFocusContents(PageShop::ShopContentsType::Suitcase);
                                                   shop.SetLogPlace(kHudLogPlace);
                                               }});
        return;
    }
    // Set before anything is spent: spending changes the watched values, and a redraw then could
    // move the button on to another box in the middle of the tap.
    playingGacha = true;
    clickedShopBoxIdx = ShopBoxIdx;
    clickedBoxIdx = OpenBoxIdx;
    const auto info = Morvasta::ShopSuitCase::GetData(clickedShopBoxIdx);
    if (!info) {
        EndTap();
        return;
    }
    int buyType = kNothingOpened;
    int amount = 0;
    if (info->price_type == kFreeOrAdBox) {
        OpenFreeOrAdBox(*info, buyType);
    } else if (const auto keys = KeysOf(info->key_idx); keys && keys->ItemCount() >= 1) {
        // Opens as many boxes as there are keys, up to `kMostAtOnce`. With 3 keys and a higher
        // limit, -3 is booked on the key item and 3 boxes open.
        const int count = std::min(keys->ItemCount(), kMostAtOnce);
        GameRoot::UserData().SetReward(Config::RewardType::Item, info->key_idx, BigInt(-count), true);
        OpenBox(clickedBoxIdx, count, true);
        buyType = kKeyBuy;
        amount = count;
    }
    // Only an opening, or an ad that has started, counts as a purchase.
    if (buyType == kNothingOpened) {
        EndTap();
        return;
    }
    // The event type replaces the others only after the check above; set earlier, it would log a
    // purchase for a tap that opened nothing. A free or ad box is logged with amount 0.
    if (info->type == kEventBox) buyType = kEventBuy;
    LogStageEvent("m_suitcase_buy",
                  {{"idx", clickedShopBoxIdx}, {"buy_type", buyType}, {"place", "hud"}, {"amount", amount}});
}

// `buyType` is the result: left untouched, it tells the caller that nothing was opened or started.
// The free opening goes before the ad.
void HudSuitCaseComponent::OpenFreeOrAdBox(const Morvasta::ShopSuitCaseData& info, int& buyType) {
    static_cast<void>(info);
    ::ShopSystem& shop = GameRoot::ShopSystem();
    const ShopData& data = GameRoot::UserData().ShopData;
    if (!FreeOrAdBoxReady()) {
        EndTap();
        return;
    }
    const bool freeLeft = data.FreeBoxProperty.Value();
    const int coolTime = shop.AdBoxTimeProperty.Value();
    if (freeLeft) {
        buyType = kBoxBuy;
        shop.SetFreeBoxOpenTime(TimeSystem::GetCurTime());
        OpenBox(clickedBoxIdx, 1, false);
        return;
    }
    // An ad needs one left in `AdBoxCount` and a cool time below 0: with 2 left, -1 starts the ad
    // and 5 does not.
    if (data.AdBoxCount.Value() > 0 && coolTime < 0) {
        buyType = kBoxBuy;
        // The box is the ad's reward: it opens even when the HUD went while the ad played.
        const int shopBox = clickedShopBoxIdx;
        // The ids are copied so that the reward callback needs nothing from this component.
        const int box = clickedBoxIdx;
        GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
            MvMaxProp::AdRewardType::FreeBox,
            [shopBox, box, hud = Ref(*this)] {
                // The open time is set when the reward is granted, not when the ad is asked for.
                // The callback after the opening lives as long as GameRoot, so it tests `hud`
                // before using it.
                GameRoot::ShopSystem().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
                SuitcaseOpening::Open(shopBox, box, 1, false, "hud", {GameRoot::Lifetime(), [hud](bool, int) {
                                                                          if (hud) hud->OnOpened();
                                                                      }});
            },
            {}, {this, [this] { EndTap(); }});
        return;
    }
    // A cool time of exactly 0 starts nothing.
    EndTap();
}

// Here the callback is bound to this component, unlike the one for an ad's box.
void HudSuitCaseComponent::OpenBox(int boxIdx, int count, bool keyUse) {
    SuitcaseOpening::Open(clickedShopBoxIdx, boxIdx, count, keyUse, "hud", {this, [this](bool, int) { OnOpened(); }});
}

// The flag has to fall before `OnChangeOpenBox`, which would otherwise return at once. The shop
// page is refreshed only when it exists.
void HudSuitCaseComponent::OnOpened() {
    playingGacha = false;
    if (PageShop* shop = GameRoot::UISystem().GetUI<PageShop>())
        shop->UpdateContent(PageShop::ShopContentsType::Suitcase);
    OnChangeOpenBox();
}
