/*
 * Builds a paged list of package offers and turns its pages on a timer. Init subscribes to the
 * offer count and calls DrawPackageInfo, which clears the old cards, filters the assigned rows,
 * makes their cards, adds the x2 offer and the event pack on the main list, and has Order sort the
 * cards and go to the first page. maxIter counts the pages and loadCheck those dealt with; the
 * dots and the turning rest on them. Changed offers and the callbacks of the x2 offer and the
 * event pack lead back to DrawPackageInfo. Hide and OnDeactivate end the subscription, so Init
 * must run again before changes are heard.
 */
#include "game/shop/ui/ShopContentsPackage.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/Config.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/ShopOnetimeGoodsPack.h"

REGISTER_COMPONENT(PackageScrollNavigator);
REGISTER_COMPONENT(ShopContentsPackage);

namespace {

using Type = ShopSystem::E_SHOPPACKAGE_TYPE;

// This world offer is left out once its pet is owned; the next idx follows the same rule with
// another pet.
constexpr int kPiratePackage = 37;
constexpr int kWitchPackage = 38;
constexpr int kOneTimeCustomerPackage = 55;
/// The package kinds of the badge tab.
constexpr int kBadgeTypes[] = {6, 7, 8};

bool IsBadgeType(int packageType) {
    return std::ranges::find(kBadgeTypes, packageType) != std::end(kBadgeTypes);
}

bool OwnsPet(int petIdx) {
    const auto pet = GameRoot::UserData().FindPet(petIdx);
    // A saved pet at level 0 counts as not owned.
    return pet && pet->level.Value() > 0;
}

/// The store's price of a card's package; none for a card that shows no row or whose product the store lacks.
std::optional<double> StorePrice(const PackageComponent& card) {
    if (!card.Info || card.Info->product_id.empty()) return std::nullopt;
    const auto product = GameRoot::InAppPurchaseManager().GetProduct(card.Info->product_id);
    if (!product) return std::nullopt;
    return static_cast<double>(product->localizedPrice);
}

}  // namespace

// ------------------------------------------------------------------------------------------ PackageScrollNavigator

void PackageScrollNavigator::Describe(Fields& fields) {
    fields.OptionalLink("outerImg", outerImg);
    fields.OptionalLink("innerImg", innerImg);
    fields.OptionalLink("btn", btn);
    fields.Value("useColor", useColor);
    fields.Value("outerColor_Focus", outerColor_Focus);
    fields.Value("innerColor_Focus", innerColor_Focus);
    fields.Value("outerColor_Default", outerColor_Default);
    fields.Value("innerColor_Default", innerColor_Default);
}

void PackageScrollNavigator::OnCreate() {
    if (btn) btn->onClick.Add(this, &PackageScrollNavigator::OnClick);
}

void PackageScrollNavigator::Init(int index, Callback<int> action) {
    idx = index;
    clickAction = std::move(action);
}

void PackageScrollNavigator::SetFocus(bool isFocus) {
    if (outerImg) {
        // The outer image takes its colours from this component's fields or from the shared
        // config; the inner image uses the fields in both cases.
        if (useColor) {
            outerImg->color = isFocus ? outerColor_Focus : outerColor_Default;
        } else {
            outerImg->color = Config::GetImageColor(isFocus ? "ShopNavi_Now_Outer" : "ShopNavi_Default_Outer");
        }
    }
    if (innerImg) innerImg->color = isFocus ? innerColor_Focus : innerColor_Default;
}

void PackageScrollNavigator::OnClick() {
    if (clickAction) clickAction(idx);
}

// --------------------------------------------------------------------------------------------- ShopContentsPackage

void ShopContentsPackage::Describe(Fields& fields) {
    IShopContents::Describe(fields);
    fields.Value("ShopType", ShopType);
    fields.Value("IsBadgePackage", IsBadgePackage);
    fields.Link("scrollSnap", scrollSnap);
    fields.OptionalLink("scrollRect", scrollRect);
    fields.Links("navigator", navigator);
    fields.OptionalLink("obj_X2", obj_X2);
    fields.OptionalLink("text_x2Price", text_x2Price);
    fields.OptionalLink("btn_x2", btn_x2);
    fields.OptionalLink("obj_BF", obj_BF);
    fields.OptionalLink("text_beforeRevenue", text_beforeRevenue);
    fields.OptionalLink("text_afterRevenue", text_afterRevenue);
}

void ShopContentsPackage::OnCreate() {
    // A drag holds the turning; the wait starts again when it ends.
    scrollSnap->onDrag.Add(this, [this](bool dragging) {
        isDragging = dragging;
        deltaTime = 0;
    });
    scrollSnap->onPageChanged.Add(this, &ShopContentsPackage::OnPageChanged);
    for (size_t i = 0; i < navigator.size(); ++i) {
        // The index doubles as the page number, so the dots have to be linked in page order.
        navigator[i]->Init(static_cast<int>(i), {this, &ShopContentsPackage::OnClickNavi});
    }
    if (btn_x2) btn_x2->onClick.Add(this, &ShopContentsPackage::OnClick_X2);
}

void ShopContentsPackage::OnDeactivate() {
    disposables.Clear();
    // If the waiting rebuild does not run after this, a flag left true would make the offer
    // handler skip each later change.
    redrawPending = false;
}

void ShopContentsPackage::OnDestroy() {
    Clear();
    disposables.Clear();
}

bool ShopContentsPackage::X2Owned() const {
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue);
    // A missing row counts as owned, which keeps the x2 offer hidden when there is nothing to
    // sell.
    return !row || ProjectUtility::IsBuyInappCheck(row->product_id);
}

std::string ShopContentsPackage::X2Product() const {
    // On the special day the sale's own product replaces the row's, so Init shows the price of
    // that product.
    if (GameRoot::SpecialSaleSystem().IsMultiRevenuePackageDay()) return SpecialSaleSystem::Key_INCOME2X;
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue);
    return row ? row->product_id : std::string();
}

void ShopContentsPackage::Init() {
    IShopContents::Init();
    // Init can run more than once; dropping the old subscription first keeps one change from being
    // handled twice.
    disposables.Clear();
    if (scrollRect) scrollRect->SetVerticalPosition(0);
    // The assignment empties the offers and fills them again: one rebuild, once the frame has settled.
    GameRoot::ShopSystem().ActivePackages.countChanged.Add(disposables, [this](int) {
        if (redrawPending) return;
        redrawPending = true;
        GameRoot::WaitEndFrameCallback({this, [this] {
                                            redrawPending = false;
                                            DrawPackageInfo();
                                        }});
    });
    DrawPackageInfo();

    SetActiveCheckX2(!X2Owned());
    if (!obj_X2 || !obj_X2->IsActive()) return;
    const auto product = GameRoot::InAppPurchaseManager().GetProduct(X2Product());
    if (!product) {
        SetActiveCheckX2(false);
    } else if (text_x2Price) {
        text_x2Price->SetText(ProjectUtility::GetInappPrice(&*product));
    }
}

void ShopContentsPackage::Hide() {
    Object().SetActive(false);
    disposables.Clear();
}

void ShopContentsPackage::DrawPackageInfo() {
    Clear();
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false) ||
        (IsBadgePackage && !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, false))) {
        Hide();
        return;
    }
    Object().SetActive(true);
    SetActiveCheckX2(false);

    const Type type = static_cast<Type>(ShopType);
    const bool main = type == Type::MAIN;
    const bool ownsPirate = OwnsPet(pirate);
    const bool ownsWitch = OwnsPet(witch);
    const bool oneTimeCustomer = GameRoot::UserData().UniqueCustomerData.isGetOneTimeCustomer();
    const LimitPackageData& limits = GameRoot::UserData().LimitPackageData;

    loadCheck = 0;
    maxIter = 0;
    for (ShopSystem::PackageRow row : GameRoot::ShopSystem().GetAssignPackageList(type)) {
        // Badge kinds and the rest are kept apart: a row of package_type 7 passes where
        // IsBadgePackage is set, a row of type 5 where it is not.
        if (!row || IsBadgeType(row->package_type) != IsBadgePackage) continue;
        // The values -1 and 3 keep a row out whatever the list's type, while 4 bars it from the
        // main list alone.
        if (row->show_type == -1 || row->show_type == 3) continue;
        if (main && (row->show_type == 4 || (row->idx == kOneTimeCustomerPackage && !oneTimeCustomer))) continue;
        if (type == Type::WORLD &&
            ((row->idx == kPiratePackage && ownsPirate) || (row->idx == kWitchPackage && ownsWitch))) {
            continue;
        }
        // A row without a saved limited offer passes; one whose offer has less than 1 left on its
        // remaining time is skipped.
        if (const auto offer = limits.GetLimitPackage(row->idx);
            offer && offer->packageData->RemainTimeProperty.Value() < 1) {
            continue;
        }
        // Counted once the row has passed the filters. Each path from here also raises loadCheck
        // once, so the two counts agree when the loop ends.
        ++maxIter;
        // A card whose layout is missing counts as done, so that the ordering does not wait for it.
        if (!Templates::Exists(row->shop_prefab)) {
            ++loadCheck;
            continue;
        }
        SceneObject& object = Templates::Instantiate(row->shop_prefab, nullptr);
        PackageComponent* card = object.Get<PackageComponent>();
        if (!card) {
            object.Destroy();
            ++loadCheck;
            continue;
        }
        object.SetName(row->name);
        scrollSnap->AddChild(object);
        card->Set(row->idx, true, true, {this, &ShopContentsPackage::ClickPackage});
        packageList.emplace_back(row->package_category, Ref<PackageComponent>(card));
        ++loadCheck;
    }

    if (main && !IsBadgePackage) {
        // The x2 offer is part of the layout and not made here, so it is switched on and counted
        // as one more page.
        if (!X2Owned() && obj_X2) {
            SetActiveCheckX2(true);
            ++loadCheck;
            ++maxIter;
            if (obj_BF) obj_BF->SetActive(GameRoot::SpecialSaleSystem().IsMultiRevenuePackageDay());
            // The second text shows the doubled percentage: a value of 1500 is followed by 3000.
            const int value = ProjectUtility::GetRealTotalValue();
            if (text_beforeRevenue) text_beforeRevenue->SetText(ProjectUtility::GetThousandCommaText(value) + "%");
            if (text_afterRevenue) text_afterRevenue->SetText(ProjectUtility::GetThousandCommaText(value * 2) + "%");
            if (SceneObject* dot = obj_X2->FindDescendant("Reddot_New")) {
                dot->SetActive(GameRoot::UserData().IsReddot(PackageComponent::ReddotKey(ShopSystem::MultiRevenue)));
            }
        }
        AddOneTimePack();
    }

    if (maxIter == 0) {
        Hide();
        return;
    }
    for (size_t i = 0; i < navigator.size(); ++i) {
        // With 3 pages and 5 dots, dots 0 to 2 are shown; a single page shows none.
        navigator[i]->Object().SetActive(maxIter > 1 && static_cast<int>(i) < maxIter);
    }
    Order();
}

// Null means that no pack is offered: neither open flag is set, the event or its record is
// missing, the needed items are all collected, the last day has come, or the table has no row for
// the chosen size.
const Morvasta::OneTimeEventShopData* ShopContentsPackage::OneTimePackOnSale() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    const auto& record = events.CurUserData;
    if (!(events.IsLockOpen.Value() || events.IsOpened.Value()) || !record || !events.CurEvent) return nullptr;
    if (record->totalItemCount >= events.totalNeedItemCount) return nullptr;
    // Not on the event's last day: the calendar ends a run at the midnight after it.
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(events.CurEvent->end_date);
    // With an end at 00:00 on the 10th, one second less falls on the 9th, so no pack is offered
    // during the 9th.
    if (TimeSystem::GetCurTime().Date() == end.AddSeconds(-1).Date()) return nullptr;
    // The largest size whose purchases are not used up.
    const auto bought = [&record](int size) { return record->GetPackageBuyCount(size); };
    // Size 3 is tried before size 2, and size 1 is the fallback whose own limit is not looked at.
    // With size 3 used up and size 2 not, the product name ends in 02.
    const int size = bought(3) < ItemOneTimeShopPackage::LimitOf(3)   ? 3
                     : bought(2) < ItemOneTimeShopPackage::LimitOf(2) ? 2
                                                                      : 1;
    const std::string product = Format("vriskorn_onetime_package_0{0}", size);
    const auto row = Morvasta::OneTimeEventShop::Find([idx = record->Idx, &product](const auto& shop) {
        return shop.event_type == idx && shop.product_id == product;
    });
    return row ? row.Get() : nullptr;
}

void ShopContentsPackage::AddOneTimePack() {
    const Morvasta::OneTimeEventShopData* row = OneTimePackOnSale();
    if (!row || !Templates::Exists(ItemShopOnetimeGoodsPack::kTemplate)) return;
    ++maxIter;
    SceneObject& object = Templates::Instantiate(ItemShopOnetimeGoodsPack::kTemplate, nullptr);
    object.SetName("ItemPackage_OnetimePack");
    onetimePack = object.Get<ItemShopOnetimeGoodsPack>();
    scrollSnap->AddChild(object);
    object.SetAsLastSibling();
    // The callback rebuilds the whole list, so the pack is chosen afresh and may change its size
    // or drop out.
    onetimePack->SetInfo(row, {this, &ShopContentsPackage::DrawPackageInfo});
    ++loadCheck;
}

void ShopContentsPackage::Order() {
    // Every card is made within this frame, so the order is settled at once.
    const bool byPrice =
        Morvasta::Define::ValueOr("noads_shop_package_desc_byprice", 0) > 0 && GameRoot::ShopSystem().NoAds;
    // By price, cards without one come first and dearer ones precede cheaper ones: none, 9.99,
    // 4.99. Equal prices, or two missing ones, fall back to the category, and the stable sort
    // keeps the assigned order within a category. The has_value test comes first because it puts
    // priced and unpriced cards in separate groups, which keeps the comparison consistent.
    std::ranges::stable_sort(packageList, [byPrice](const auto& a, const auto& b) {
        if (byPrice) {
            const auto priceA = StorePrice(*a.second);
            const auto priceB = StorePrice(*b.second);
            if (priceA.has_value() != priceB.has_value()) return !priceA.has_value();
            if (priceA && *priceA != *priceB) return *priceA > *priceB;
        }
        return a.first < b.first;
    });
    // Moving each card to the end in turn leaves them in sorted order, and the event pack then
    // goes behind them.
    for (const auto& [category, card] : packageList) card->Object().SetAsLastSibling();
    if (onetimePack) onetimePack->Object().SetAsLastSibling();
    LayoutElement::RebuildNow(Object());
    scrollSnap->ChangePage(0, true);
    // Called directly, so that the first dot is lit and the wait restarts even if the snap reports
    // no page change.
    OnPageChanged(0);
}

void ShopContentsPackage::Clear() {
    for (const auto& [category, card] : packageList) {
        if (!card) continue;
        // Hidden at once, so that it is no page while it waits for the end of the frame.
        card->Object().SetActive(false);
        card->Object().Destroy();
    }
    packageList.clear();
    if (onetimePack) {
        onetimePack->Object().SetActive(false);
        onetimePack->Object().Destroy();
        // Emptied at once, so that Order does not move a destroyed pack when the rebuild makes no
        // new one.
        onetimePack = {};
    }
    for (const Ref<PackageScrollNavigator>& dot : navigator) {
        dot->Object().SetActive(false);
        dot->SetFocus(false);
    }
    // Once owned, the x2 block is destroyed for good and its link emptied, which is why the other
    // uses test obj_X2 first.
    if (obj_X2 && X2Owned()) {
        obj_X2->Destroy();
        obj_X2 = {};
    }
}

std::vector<Ref<PackageComponent>> ShopContentsPackage::Cards() const {
    std::vector<Ref<PackageComponent>> cards;
    for (const auto& entry : packageList) cards.push_back(entry.second);
    return cards;
}

int ShopContentsPackage::CurrentPage() const {
    return scrollSnap->CurrentPage();
}

void ShopContentsPackage::ChangePage(int pageIdx) {
    // A page outside 0 to maxIter - 1 is ignored, not clamped.
    if (pageIdx >= 0 && pageIdx < maxIter) scrollSnap->ChangePage(pageIdx);
}

void ShopContentsPackage::OnPageChanged(int pageIdx) {
    if (pageIdx < 0 || pageIdx >= maxIter) return;
    for (const Ref<PackageScrollNavigator>& dot : navigator) dot->SetFocus(false);
    // With more pages than dots, a page beyond the last dot lights none.
    if (pageIdx < static_cast<int>(navigator.size())) navigator[static_cast<size_t>(pageIdx)]->SetFocus(true);
    deltaTime = 0;
}

void ShopContentsPackage::OnClickNavi(int pageIdx) {
    ChangePage(pageIdx);
    deltaTime = 0;
}

void ShopContentsPackage::OnFrame() {
    if (isDragging || maxIter < 2) return;
    deltaTime += Time::Delta();
    if (deltaTime <= checkTime) return;
    deltaTime = 0;
    const int next = CurrentPage() + 1;
    // Wraps round at the end: with 3 pages the turns go 0, 1, 2 and back to 0.
    ChangePage(next < loadCheck ? next : 0);
}

void ShopContentsPackage::ClickPackage(int idx) {
    Callback<> hide;
    if (static_cast<Type>(ShopType) == Type::WORLD) {
        // Bound to the game's lifetime and not to this list, so the refresh does not depend on the
        // list still being there.
        hide = {GameRoot::Lifetime(), [] { ProjectUtility::RefreshMannequin(); }};
    }
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::shop, idx, std::move(hide), true,
                                    PagePackage::Place::hud);
    GameRoot::UserData().SetReddot(PackageComponent::ReddotKey(idx), true);
    for (const auto& [category, card] : packageList) {
        if (card && card->PackageIdx == idx) {
            card->Redraw_Shop_Reddot();
            break;
        }
    }
}

void ShopContentsPackage::OnClick_X2() {
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::shop, ShopSystem::MultiRevenue,
                                    {this,
                                     [this] {
                                         // Once the offer is owned, this turns the block off and
                                         // the rebuild then removes it in Clear.
                                         SetActiveCheckX2(!X2Owned());
                                         DrawPackageInfo();
                                     }},
                                    true, PagePackage::Place::hud);
    GameRoot::UserData().SetReddot(PackageComponent::ReddotKey(ShopSystem::MultiRevenue), true);
    if (obj_X2) {
        if (SceneObject* dot = obj_X2->FindDescendant("Reddot_New")) dot->SetActive(false);
    }
}

void ShopContentsPackage::SetActiveCheckX2(bool isOnX2) {
    // A request to show works on the main list alone; for another ShopType the call turns the
    // block off.
    if (obj_X2) obj_X2->SetActive(isOnX2 && static_cast<Type>(ShopType) == Type::MAIN);
}
