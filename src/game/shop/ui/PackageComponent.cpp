/*
 * Draws a package offer from its table row, the store's price and the player's saved offers. Set
 * is the way in: it drops the earlier subscriptions, then fills the starter pair, the three energy
 * cells, or a single package through DrawShopPackageInfo and DrawRewardInfo, with DrawEtcInfo for
 * an index that ShopPackage lacks. Countdowns and the assignment watch share eventDisposables,
 * which OnDeactivate clears, so a card shown again needs a new Set to follow them. Clicks and
 * requests to hide go out through the callbacks given to Set; the component doesn't buy or hide
 * itself.
 */
#include "game/shop/ui/PackageComponent.h"

#include <array>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/BadgePackageValue.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemStarterPack);
REGISTER_COMPONENT(PackageComponent);

namespace {

using Manager = Morvasta::InAppPurchaseManager;
using Morvasta::ShopPackageData;

// A ShopPackage row has four numbered groups of element columns; loops over slots stop here even
// when the scene links more.
constexpr int kElements = 4;
/// The no-ads price of the sale, in percent off.
constexpr int kSaleNoAdsOff = 64;
// Values of package_type, which choose the clock: daily runs to midnight, event follows the
// event's time, timed has a timer in the shop save, and limited takes its time from the limited
// offer.
constexpr int kDaily = 2;
constexpr int kEvent = 3;
constexpr int kTimed = 4;
constexpr int kLimited = 5;
constexpr float kLimitRedrawSeconds = 1;

struct Element {
    int type, idx, grade, count;
    std::string icon;
};

// `number` counts from 0 while the columns count from 1, so 0 reads element_type1. Anything
// outside 0 to 2 reads the fourth group, so callers must stop at kElements themselves.
Element ElementOf(const ShopPackageData& row, int number) {
    switch (number) {
        case 0: return {row.element_type1, row.element_idx1, row.element_grade1, row.element_count1, row.element_icon1};
        case 1: return {row.element_type2, row.element_idx2, row.element_grade2, row.element_count2, row.element_icon2};
        case 2: return {row.element_type3, row.element_idx3, row.element_grade3, row.element_count3, row.element_icon3};
        default:
            return {row.element_type4, row.element_idx4, row.element_grade4, row.element_count4, row.element_icon4};
    }
}

bool IsNoAdsFamily(int idx) {
    return idx == ShopSystem::Premium || idx == Manager::NoAds_PackageIdx_2 || idx == ShopSystem::PremiumDiscount ||
           idx == ShopSystem::NoAdsLiteUpgradePackage;
}

bool IsStarter(int idx) {
    return idx == Manager::Starter_PackageIdx || idx == Manager::Starter2_PackageIdx ||
           idx == Manager::Starter3_PackageIdx;
}

// Relies on the three energy indexes being consecutive, as Set does when it adds 0, 1 and 2 to the
// first.
bool IsEnergy(int idx) {
    return idx >= Manager::MiniGame_Merge_Energy1 && idx <= Manager::MiniGame_Merge_Energy3;
}

/// The full no-ads product, which the discounted offer is set beside.
constexpr const char* kFullNoAdsProduct = "vriskorn_package_12_noads";

/// The price before the discount, in the store's own style; nothing when there is no price to divide, or when the
/// discount is the whole price.
std::string BeforePrice(const StoreKit::Product* product, int offPercent) {
    // At 100 percent the division below would be by zero, and above that the result would be
    // negative.
    if (!product || offPercent >= 100) return {};
    const float price = static_cast<float>(product->localizedPrice);
    // The shown price is what remains after the discount, so dividing by the remaining share
    // restores the full one: 36 at 64 percent off gives 36 / 0.36 = 100.
    return ProjectUtility::FormatInappPrice(product, price / (1 - static_cast<float>(offPercent) / 100));
}

// Most links of the card are optional, as different layouts carry different widgets; this and Show
// skip the ones a layout lacks.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Show(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

int SecondsToMidnight() {
    const DateTime now = TimeSystem::GetCurTime();
    // Counts to the start of the next day on the game's clock: 30 at 23:59:30, and a full 86400 at
    // midnight itself.
    return static_cast<int>((now.Date().AddDays(1) - now).TotalSeconds());
}

}  // namespace

// ------------------------------------------------------------------------------------------------- ItemStarterPack

void ItemStarterPack::Describe(Fields& fields) {
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("text_Price", text_Price);
    fields.OptionalLink("text_Name", text_Name);
    fields.OptionalLink("text_Price_Origin", text_Price_Origin);
    fields.OptionalLink("text_Promotion", text_Promotion);
    fields.OptionalLink("text_Off", text_Off);
    fields.Links("listItem", listItem);
}

void ItemStarterPack::OnCreate() {
    btn_Buy->onClick.Add(this, &ItemStarterPack::OnClick_Buy);
}

// Fills the cell from its table row and remembers whom to tell of a click. A missing row hides the
// cell, but a found one doesn't show it again: the caller sets that.
void ItemStarterPack::SetInfo(int packIdx, Callback<int> buyCB) {
    packageIdx = packIdx;
    _buyCB = std::move(buyCB);
    const auto row = Morvasta::ShopPackage::GetData(packIdx);
    if (!row) {
        Object().SetActive(false);
        return;
    }
    if (text_Name) text_Name->SetText(LocalizeExtention::GetString(row->name));
    // Only starter packs are held to the rule that may hide their discount.
    DrawPrice(*row, text_Price.Get(), text_Price_Origin.Get(), text_Promotion.Get(), IsStarter(packIdx));
    if (text_Off) text_Off->SetText(Format("{0}%", row->show_off_value));
    for (size_t i = 0; i < listItem.size(); ++i) {
        if (i >= static_cast<size_t>(kElements)) {
            listItem[i]->Object().SetActive(false);
            continue;
        }
        const Element element = ElementOf(*row, static_cast<int>(i));
        // A type of -1 marks an empty element, so its slot is hidden rather than drawn blank.
        if (element.type == -1) {
            listItem[i]->Object().SetActive(false);
            continue;
        }
        listItem[i]->Object().SetActive(true);
        listItem[i]->Set(element.type, element.idx, element.grade, element.count, element.icon);
    }
}

// Each label may be null and is then skipped, so layouts without an old price or a badge can share
// this.
void ItemStarterPack::DrawPrice(const ShopPackageData& row, Label* price, Label* origin, Label* promotion,
                                bool starterRule) {
    // `product` must stay alive through the function, since the price helpers below are given a
    // pointer into it, or null when the store doesn't know the product.
    const auto product = GameRoot::InAppPurchaseManager().GetProduct(row.product_id);
    if (price) price->SetText(ProjectUtility::GetInappPrice(product ? &*product : nullptr));
    // Other packs show their discount freely; a starter pack does so only when the define is 1,
    // and a missing define counts as 0, which hides it.
    const bool showOff = !starterRule || Morvasta::Define::ValueOr("show_discount_rate_starter_package", 0) == 1;
    if (promotion) {
        // The percent stands on a badge of its own, which goes with it.
        SceneObject* badge = promotion->Object().Parent();
        (badge ? *badge : promotion->Object()).SetActive(showOff && row.show_off_value > 0);
        promotion->SetText(Format("{0}%", row.show_off_value));
    }
    if (origin) {
        const std::string before = BeforePrice(product ? &*product : nullptr, row.show_off_value);
        // The old price needs a discount from 1 to 99 percent and a store product; otherwise
        // BeforePrice returns an empty string or there is nothing to compare.
        origin->Object().SetActive(showOff && !before.empty() && row.show_off_value > 0);
        origin->SetText(before);
    }
}

void ItemStarterPack::OnClick_Buy() {
    if (_buyCB) _buyCB(packageIdx);
}

// ------------------------------------------------------------------------------------------------ PackageComponent

void PackageComponent::Describe(Fields& fields) {
    fields.OptionalLink("PackageName", PackageName);
    fields.OptionalLink("PackageDesc", PackageDesc);
    fields.OptionalLink("PackageIcon", PackageIcon);
    fields.OptionalLink("SaleText", SaleText);
    fields.OptionalLink("BeforePriceText", BeforePriceText);
    fields.OptionalLink("PriceText", PriceText);
    fields.OptionalLink("BuyBtn", BuyBtn);
    fields.OptionalLink("btn_NoadsDiscount_Buy", btn_NoadsDiscount_Buy);
    fields.OptionalLink("btn_Noads_More", btn_Noads_More);
    fields.OptionalLink("obj_TimeSale", obj_TimeSale);
    fields.OptionalLink("obj_TimeSaleLabel", obj_TimeSaleLabel);
    fields.OptionalLink("obj_TimeSaleText", obj_TimeSaleText);
    fields.OptionalLink("AreaMainObj", AreaMainObj);
    fields.OptionalLink("obj_Noads_BG", obj_Noads_BG);
    fields.OptionalLink("obj_Noads_Title", obj_Noads_Title);
    fields.OptionalLink("obj_Noads_Key", obj_Noads_Key);
    fields.OptionalLink("text_Noads_Gem", text_Noads_Gem);
    fields.OptionalLink("obj_NoadsPlus_BG", obj_NoadsPlus_BG);
    fields.OptionalLink("obj_NoadsPlus_Title", obj_NoadsPlus_Title);
    fields.OptionalLink("obj_NoAdsSale", obj_NoAdsSale);
    fields.OptionalLink("obj_NoAdsReSale", obj_NoAdsReSale);
    fields.OptionalLink("obj_NoAdsReSaleText", obj_NoAdsReSaleText);
    fields.OptionalLink("text_ticketDesc", text_ticketDesc);
    fields.OptionalLink("text_NoadsLiteUpgrade_Desc", text_NoadsLiteUpgrade_Desc);
    fields.OptionalLink("text_BeforeNoads_TagPrice", text_BeforeNoads_TagPrice);
    fields.OptionalLink("text_BeforeNoads_Sale", text_BeforeNoads_Sale);
    fields.OptionalLink("text_NoadsDiscount_TagPrice", text_NoadsDiscount_TagPrice);
    fields.OptionalLink("text_NoadsDiscount_Sale", text_NoadsDiscount_Sale);
    fields.OptionalLink("text_NoadsDiscount_Price", text_NoadsDiscount_Price);
    fields.Links("Items", Items);
    fields.OptionalLink("limitTimeObj", limitTimeObj);
    fields.OptionalLink("limitTimeText", limitTimeText);
    fields.Links("list_LimitBox", list_LimitBox);
    fields.OptionalLink("itemStarterPack_1", itemStarterPack_1);
    fields.OptionalLink("itemStarterPack_2", itemStarterPack_2);
    fields.OptionalLink("itemStarterPack_3", itemStarterPack_3);
    fields.OptionalLink("starterDesc", starterDesc);
    fields.OptionalLink("beforeRevenue", beforeRevenue);
    fields.OptionalLink("afterRevenue", afterRevenue);
    fields.OptionalLink("badgePackageValueComponent", badgePackageValueComponent);
}

void PackageComponent::OnCreate() {
    if (BuyBtn) BuyBtn->onClick.Add(this, &PackageComponent::OnClickBuy);
    if (btn_NoadsDiscount_Buy) btn_NoadsDiscount_Buy->onClick.Add(this, &PackageComponent::OnClickBuy);
    if (btn_Noads_More) btn_Noads_More->onClick.Add(this, &PackageComponent::OnClick_NoadsMore);
}

// The index is part of the key, so each package has a red dot of its own. Code that sets or clears
// the dot must build the key here to match Redraw_Shop_Reddot.
std::string PackageComponent::ReddotKey(int packageIdx) {
    return std::string(EnumName(Config::E_REDDOT_KEY::Shop_Package)) + "_" + std::to_string(packageIdx);
}

void PackageComponent::Set(int packageIdx, bool shopPack, bool isShowStarter1, Callback<int> clickCb,
                           Callback<> hideCb) {
    isShopPack = shopPack;
    // The old subscriptions must go before the new package is set: their callbacks write to the
    // same time label, and a reused card would show two countdowns in turn.
    eventDisposables.Clear();
    ClickCb = std::move(clickCb);
    HideCb = std::move(hideCb);

    // Any starter index opens the same pair, provided both cells are linked; a layout without them
    // falls through and draws the index as a single package.
    if (IsStarter(packageIdx) && itemStarterPack_1 && itemStarterPack_2) {
        PackageIdx = Manager::Starter_PackageIdx;
        Info = Morvasta::ShopPackage::GetData(PackageIdx).Get();
        // SetInfo goes first because it may hide the cell; the SetActive after it then decides,
        // which is why that check asks for the row again.
        itemStarterPack_1->SetInfo(Manager::Starter_PackageIdx, {this, &PackageComponent::CB_StarterPackBuy});
        // The basket sells once: bought, it leaves the closet on its own.
        const bool basketBought = GameRoot::UserData().ShopData.PurchasePackages.Contains(Manager::Starter_PackageIdx);
        itemStarterPack_1->Object().SetActive(isShowStarter1 && Info && !basketBought);
        itemStarterPack_2->SetInfo(Manager::Starter3_PackageIdx, {this, &PackageComponent::CB_StarterPackBuy});
        // The closet dresses the boss cat: it waits for the costumes.
        itemStarterPack_2->Object().SetActive(
            Morvasta::ShopPackage::GetData(Manager::Starter3_PackageIdx) &&
            ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::costume, false));
        Show(starterDesc, isShowStarter1 && !basketBought);
        return;
    }
    // Any of the three energy indexes shows all three cells, so the card looks the same whichever
    // one it was opened with.
    if (IsEnergy(packageIdx) && itemStarterPack_1 && itemStarterPack_2 && itemStarterPack_3) {
        // The card stands for the first energy package: its name and description head the page,
        // and UpdateLimitTime leaves the midnight countdown out for this index.
        PackageIdx = Manager::MiniGame_Merge_Energy1;
        Info = Morvasta::ShopPackage::GetData(PackageIdx).Get();
        if (Info) {
            SetText(PackageName, LocalizeExtention::GetString(Info->name));
            SetText(PackageDesc, LocalizeExtention::GetString(Info->desc));
        }
        const std::array cells{itemStarterPack_1, itemStarterPack_2, itemStarterPack_3};
        for (int i = 0; i < 3; ++i) {
            // Shown before SetInfo, not after it: SetInfo hides a cell whose row is missing, and
            // the other order would bring it back empty.
            cells[static_cast<size_t>(i)]->Object().SetActive(true);
            cells[static_cast<size_t>(i)]->SetInfo(Manager::MiniGame_Merge_Energy1 + i,
                                                   {this, &PackageComponent::CB_StarterPackBuy});
        }
        return;
    }

    PackageIdx = packageIdx;
    Info = Morvasta::ShopPackage::GetData(packageIdx).Get();
    // Info and EtcInfo are never both set on this path: DrawEtcInfo fills the second only when the
    // first is null.
    EtcInfo = nullptr;
    if (Info) {
        DrawShopPackageInfo();
        DrawRewardInfo();
        const int type = Info->package_type;
        // Types 2 to 5 have an end to show; for any other the time area is hidden, which also
        // clears it on a reused card.
        Show(limitTimeObj, type >= kDaily && type <= kLimited);
        // Draws the daily or limited time at once; OnFrame would leave the label stale for about a
        // second.
        UpdateLimitTime();
        if (type == kTimed) {
            ShopData& shop = GameRoot::UserData().ShopData;
            for (const auto& timer : shop.timePackageDatas) {
                // The save holds timers for several packages, so only the one for this index
                // drives the label.
                if (timer->PackageIdx != PackageIdx) continue;
                timer->RemainTimeProperty.Subscribe(eventDisposables, [this](int seconds) {
                    // At zero the last text stays, so the label doesn't show an empty time while
                    // the offer is being taken away.
                    if (seconds > 0) SetText(limitTimeText, Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
                });
            }
        } else if (type == kEvent) {
            GameRoot::EventSystem().EventTimeProperty.Subscribe(eventDisposables, [this](int seconds) {
                if (seconds > 0) SetText(limitTimeText, Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
            });
        }
        // All marks are cleared first, since a reused card may carry those of the package it
        // showed before.
        for (const Ref<SceneObject>& mark : list_LimitBox) mark->SetActive(false);
        // The marks come in pairs: 2 and 3 belong to this package, 0 and 1 to the other. The size
        // check covers the higher index of each pair.
        if (PackageIdx == ShopSystem::BlackFriday_2 && list_LimitBox.size() > 3) {
            list_LimitBox[2]->SetActive(true);
            list_LimitBox[3]->SetActive(true);
        } else if (PackageIdx == ShopSystem::BlackFriday_1 && list_LimitBox.size() > 1) {
            list_LimitBox[0]->SetActive(true);
            list_LimitBox[1]->SetActive(true);
        }
    } else {
        DrawEtcInfo();
    }
    // Comes after the drawing, so it reacts to later changes of the offer list and not to what the
    // first draw caused.
    WatchAssignment();
    Redraw_Shop_Reddot();
}

// Draws a package that has its row in ShopEtc. With no row there either, the card keeps what it
// showed.
void PackageComponent::DrawEtcInfo() {
    EtcInfo = Morvasta::ShopEtc::GetData(PackageIdx).Get();
    if (!EtcInfo) return;
    std::string productId = EtcInfo->product_id;
    if (PackageIdx == ShopSystem::MultiRevenue) {
        // The current earnings percent beside its double: a value of 150 reads 150% before and
        // 300% after.
        const int value = ProjectUtility::GetRealTotalValue();
        SetText(beforeRevenue, ProjectUtility::GetThousandCommaText(value) + "%");
        SetText(afterRevenue, ProjectUtility::GetThousandCommaText(value * 2) + "%");
        // On a sale day the price is that of the sale's own product; the table's product is used
        // on other days.
        if (GameRoot::SpecialSaleSystem().IsMultiRevenuePackageDay()) productId = SpecialSaleSystem::Key_INCOME2X;
    }
    const auto product = GameRoot::InAppPurchaseManager().GetProduct(productId);
    const StoreKit::Product* store = product ? &*product : nullptr;
    SetText(PriceText, ProjectUtility::GetInappPrice(store));
    // -1 means that this package has no discount to tell of, and its sale labels are left
    // untouched. 0 is a real value: it writes 0% and hides the old price.
    int off = -1;
    if (PackageIdx == ShopSystem::NoAdsLitePackage) {
        SetText(text_ticketDesc, LocalizeExtention::GetFormat("str_desc_noads_lite_popup_1",
                                                              Morvasta::Define::ValueOr("noads_lite_skip_count", 0)));
        off = EtcInfo->show_off_value;
    } else if (PackageIdx == ShopSystem::AllRapidCat) {
        off = GameRoot::EventSystem().event_rapidcat_package_off;
    }
    if (off >= 0) {
        SetText(SaleText, Format("{0}%", off));
        SetText(BeforePriceText, BeforePrice(store, off));
        if (BeforePriceText) BeforePriceText->Object().SetActive(off > 0 && off < 100);
    }
}

// Draws the name, price and discount. It needs Info, and it must run before DrawRewardInfo, which
// may hide the old price that is shown here.
void PackageComponent::DrawShopPackageInfo() {
    std::string productId = Info->product_id;
    int discount = Info->show_off_value;
    // While the sale runs, product and percent change together; taking one without the other would
    // give a wrong old price.
    if (PackageIdx == ShopSystem::Premium && GameRoot::SpecialSaleSystem().IsNoAds.Value()) {
        productId = SpecialSaleSystem::Key_NOADS;
        discount = kSaleNoAdsOff;
    }
    std::optional<StoreKit::Product> product;
    // An empty product id is a package without a store price and is still drawn. An id the store
    // doesn't know asks the owner to hide the card, and nothing more is written here.
    if (!productId.empty()) {
        product = GameRoot::InAppPurchaseManager().GetProduct(productId);
        if (!product) {
            CallHide();
            return;
        }
    }
    const StoreKit::Product* store = product ? &*product : nullptr;
    SetText(PriceText, ProjectUtility::GetInappPrice(store));
    SetText(PackageName, LocalizeExtention::GetString(Info->name));
    SetText(PackageDesc, LocalizeExtention::GetString(Info->desc));
    if (PackageIcon) PackageIcon->SetSprite(Config::GetDynamicImg(Info->icon));
    SetText(SaleText, Format("{0}%", discount));
    // The label's parent is switched, so whatever surrounds the percent goes with it when there is
    // no discount.
    if (SaleText) SaleText->Object().Parent()->SetActive(discount > 0);
    SetText(BeforePriceText, BeforePrice(store, discount));
    if (BeforePriceText) BeforePriceText->Object().SetActive(discount > 0 && discount < 100 && store);
    if (PackageIdx == ShopSystem::NoAdsLiteUpgradePackage) {
        SetText(text_NoadsLiteUpgrade_Desc, LocalizeExtention::GetString(Info->desc));
    }
    // Hidden for every package first; DrawNoAdsDiscount shows it again as its last step, so a card
    // that gave up halfway doesn't show a half-filled comparison.
    if (text_NoadsDiscount_TagPrice) text_NoadsDiscount_TagPrice->Object().Parent()->SetActive(false);
    if (PackageIdx == ShopSystem::PremiumDiscount) DrawNoAdsDiscount(ProjectUtility::GetInappPrice(store));
}

void PackageComponent::DrawNoAdsDiscount(const std::string& discountedPrice) {
    // The discounted offer stands beside the full no-ads price, which must be on sale too.
    const auto full = GameRoot::InAppPurchaseManager().GetProduct(kFullNoAdsProduct);
    const auto fullRow = Morvasta::ShopPackage::GetData(ShopSystem::Premium);
    if (!full) {
        CallHide();
        return;
    }
    // Without the row the full price counts as not discounted, and its old price and percent are
    // hidden below.
    const int fullOff = fullRow ? fullRow->show_off_value : 0;
    SetText(text_NoadsDiscount_TagPrice, ProjectUtility::GetInappPrice(&*full));
    SetText(text_NoadsDiscount_Sale, Format("-{0}%", Info->show_off_value));
    SetText(text_NoadsDiscount_Price, discountedPrice);
    // Two discounts meet here: this one is the full product's own. With the full product at 10 and
    // 50 percent off, the label reads 20, while the percent of the offer itself comes from Info.
    SetText(text_BeforeNoads_TagPrice, BeforePrice(&*full, fullOff));
    SetText(text_BeforeNoads_Sale, Format("{0}%", fullOff));
    // The full price's own list price, only while it is discounted too.
    for (const Ref<Label>& label : {text_BeforeNoads_TagPrice, text_BeforeNoads_Sale}) {
        if (label) label->Object().SetActive(fullOff > 0 && fullOff < 100);
    }
    if (text_NoadsDiscount_TagPrice) text_NoadsDiscount_TagPrice->Object().Parent()->SetActive(true);
}

// Fills the reward slots. The no-ads family is drawn apart, and there the layout depends on
// whether the card stands in the shop or on an offer page.
void PackageComponent::DrawRewardInfo() {
    if (IsNoAdsFamily(PackageIdx)) {
        if (isShopPack) {
            for (size_t i = 0; i < Items.size() && i < static_cast<size_t>(kElements); ++i) {
                const Element element = ElementOf(*Info, static_cast<int>(i));
                Items[i]->Set(element.type, element.idx, element.grade, element.count, element.icon);
            }
            SetNoAdsDiscount(PackageIdx == ShopSystem::PremiumDiscount);
        } else {
            // The offer page tells of no-ads in its own words: its reward slots are left out, not shown empty.
            for (const Ref<ItemArticle>& item : Items) item->Object().SetActive(false);
            SetNoAdsDiscount(PackageIdx == ShopSystem::PremiumDiscount);
            DrawNoAdsPage();
        }
        return;
    }
    // Null when the player has no such limited offer; the costume slot below then has nothing to
    // fill it.
    const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(PackageIdx);
    const bool limited = PackageIdx == ShopSystem::FirstEpicPack || PackageIdx == ShopSystem::LegendJumpPack ||
                         PackageIdx == ShopSystem::BlackFriday_1 || PackageIdx == ShopSystem::BlackFriday_2;
    // An index that stands for a costume still to be chosen, not for one in the tables, so it must
    // not be passed to a slot as it is.
    constexpr int kFixedCostume = 99999;
    for (size_t i = 0; i < Items.size() && i < static_cast<size_t>(kElements); ++i) {
        const Element element = ElementOf(*Info, static_cast<int>(i));
        if (element.type == static_cast<int>(Config::RewardType::Costume) && element.idx == kFixedCostume) {
            // The costume that the limited offer fixed when it started; without it the slot is left as it was.
            if (limited && offer && offer->list_RewardData.size() > i) {
                const GameRewardData& extra = offer->list_RewardData[i];
                Items[i]->Set(extra.type, extra.idx, extra.grade, extra.value, element.icon);
            }
            continue;
        }
        Items[i]->Set(element.type, element.idx, element.grade, element.count, element.icon);
    }
    // Only the first element is looked at, so a badge in a later slot doesn't bring up the badge's
    // value.
    if (Info->element_type1 == static_cast<int>(Config::RewardType::Badge) && badgePackageValueComponent) {
        badgePackageValueComponent->Init(*Info);
    }
}

// Sets each no-ads widget either on or off, never leaving one as it was, so the page can pass from
// one no-ads package to another without remains of the last.
void PackageComponent::DrawNoAdsPage() {
    const bool discount = PackageIdx == ShopSystem::PremiumDiscount;
    Show(obj_Noads_Key, false);
    Show(obj_Noads_BG, true);
    // Under the sale's own no-ads price the sale tells of it.
    Show(obj_Noads_Title, !(PackageIdx == ShopSystem::Premium && GameRoot::SpecialSaleSystem().IsNoAds.Value()));
    Show(obj_NoadsPlus_BG, false);
    Show(obj_NoadsPlus_Title, false);
    SetText(text_Noads_Gem, std::to_string(Info->element_count2));
    Show(obj_TimeSale, discount);
    // The discounted offer and the second no-ads package leave the main area out.
    Show(AreaMainObj, PackageIdx == ShopSystem::Premium || PackageIdx == ShopSystem::NoAdsLiteUpgradePackage);
    // The discount's first sale, or its one sale again.
    const bool resold = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::NoAdsReSaleCount) > 0;
    Show(obj_NoAdsSale, discount && !resold);
    Show(obj_NoAdsReSale, discount && resold);
    Show(obj_NoAdsReSaleText, discount && resold);
    if (text_NoadsLiteUpgrade_Desc) {
        text_NoadsLiteUpgrade_Desc->Object().SetActive(PackageIdx == ShopSystem::NoAdsLiteUpgradePackage);
    }
}

void PackageComponent::SetNoAdsDiscount(bool discount) {
    // It can only hide the old price, never bring it back: the label stays visible only if
    // DrawShopPackageInfo had already shown it and this is not the discounted offer.
    if (BeforePriceText) BeforePriceText->Object().SetActive(!discount && BeforePriceText->Object().IsActive());
    Show(obj_TimeSale, discount);
    Show(obj_TimeSaleLabel, discount);
    Show(obj_TimeSaleText, discount);
}

// Writes the time for the two kinds that are read by polling; timed and event packages get theirs
// from the subscriptions made in Set.
void PackageComponent::UpdateLimitTime() {
    if (!Info || !limitTimeText) return;
    if (Info->package_type == kLimited) {
        const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(PackageIdx);
        if (!offer) return;
        const int seconds = offer->packageData->RemainTimeProperty.Value();
        // The time may have run below zero between two looks, so it is held at 0 for the label.
        limitTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(0, seconds)));
        // An offer that has run out asks the shop to assign its packages anew. The card doesn't
        // hide itself here: it learns through the offer list whether it is still offered.
        if (seconds < 1) GameRoot::ShopSystem().AssignPackage();
    } else if (Info->package_type == kDaily && PackageIdx != Manager::MiniGame_Merge_Energy1) {
        limitTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(SecondsToMidnight()));
    }
}

void PackageComponent::OnFrame() {
    // Info is null for packages drawn from ShopEtc, and these have no polled time.
    if (!Info || (Info->package_type != kDaily && Info->package_type != kLimited)) return;
    deltaTime += Time::Delta();
    // Frame times add up until they pass one second: at 0.4 a frame the sums are 0.4, 0.8 and 1.2,
    // so the third frame redraws and the count starts again from 0.
    if (deltaTime <= kLimitRedrawSeconds) return;
    deltaTime = 0;
    UpdateLimitTime();
}

void PackageComponent::WatchAssignment() {
    // The assignment clears the offers and fills them again: the card looks once the frame has settled.
    GameRoot::ShopSystem().ActivePackages.countChanged.Add(eventDisposables, [this](int) {
        // Clearing and refilling may change the count many times in a frame; the flag lets the
        // first change queue the check and drops the rest.
        if (checkPending) return;
        checkPending = true;
        GameRoot::WaitEndFrameCallback({this, &PackageComponent::CheckAssigned});
    });
}

// Runs at the end of the frame. The flag is lowered before anything else, so that a change caused
// by hiding can queue a new check.
void PackageComponent::CheckAssigned() {
    checkPending = false;
    // This package stays whatever the offer list holds.
    if (PackageIdx == ShopSystem::NoAdsLitePackage) return;
    const auto& assigned = GameRoot::ShopSystem().ActivePackages.Items();
    // Rows in the list may be null and are passed over. An empty list counts as no longer offered.
    const bool stillOffered = std::ranges::any_of(
        assigned, [this](const ShopSystem::PackageRow row) { return row && row->idx == PackageIdx; });
    if (!stillOffered) CallHide();
}

// The owner decides what hiding means; without a callback the card simply stays.
void PackageComponent::CallHide() {
    if (HideCb) HideCb();
}

void PackageComponent::Redraw_Shop_Reddot() {
    // The dot is looked up by name and may be absent from a layout. It is set both ways, so a
    // reused card loses the dot of the package before it.
    if (SceneObject* dot = Object().FindDescendant("Reddot_New")) {
        dot->SetActive(GameRoot::UserData().IsReddot(ReddotKey(PackageIdx)));
    }
}

// Sends the index of the package now drawn; both the buy button and the discounted offer's button
// lead here.
void PackageComponent::OnClickBuy() {
    if (ClickCb) ClickCb(PackageIdx);
}

void PackageComponent::OnClick_NoadsMore() {
    if (ClickCb) ClickCb(PackageIdx);
}

// Passes on the index of the clicked cell, not PackageIdx, which holds only the first of the group
// on the starter and energy cards.
void PackageComponent::CB_StarterPackBuy(int packIdx) {
    if (ClickCb) ClickCb(packIdx);
}

void PackageComponent::OnDeactivate() {
    // Stops the countdowns and the assignment watch while the card is out of sight.
    eventDisposables.Clear();
    // Lowered here as well, since a flag left up would keep the next Set's watch from ever queuing
    // a check.
    checkPending = false;
}
