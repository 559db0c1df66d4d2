/*
 * Fills a reward popup with what a purchase gave: each filling method finds its rewards, hides the
 * slots through ClearSlots and then writes them from the first slot on. The slots are the direct
 * children of Root that carry an ItemArticle, read anew on each fill, so child order is reward
 * order. Set takes shop packages and passes three idx values on to SetNoadsPack; SetOneTime reads
 * the current event's table, and SetFixed takes lists written in the code. A failed table lookup
 * returns before a slot is touched.
 */
#include "game/shop/ui/PopupPurchaseDone.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/ads/ADSBooster.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupPurchaseDone);

namespace {

constexpr size_t kSlots = 4;
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);

// Children without an ItemArticle are skipped, so a place in the result can differ from the
// child's own index. A list taken before cloning lacks the clones, so take it after ClearSlots.
std::vector<ItemArticle*> SlotsOf(SceneObject& root) {
    std::vector<ItemArticle*> slots;
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (ItemArticle* slot = root.Child(i).Get<ItemArticle>()) slots.push_back(slot);
    }
    return slots;
}

}  // namespace

void PopupPurchaseDone::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Root", Root);
    fields.Link("Item", Item);
}

// Adds slots but removes none: with two slots and a count of 4, Item is cloned twice, while a
// count of 0 just hides. The loop counts ItemArticle components, so Item has to carry one for the
// count to rise.
void PopupPurchaseDone::ClearSlots(size_t count) {
    while (SlotsOf(*Root).size() < count) Item->Clone(Root.Get());
    for (ItemArticle* slot : SlotsOf(*Root)) slot->Object().SetActive(false);
}

void PopupPurchaseDone::Set(int PackageIdx) {
    using Manager = Morvasta::InAppPurchaseManager;
    if (PackageIdx == ShopSystem::Premium || PackageIdx == Manager::NoAds_PackageIdx_2 ||
        PackageIdx == ShopSystem::PremiumDiscount) {
        SetNoadsPack(PackageIdx);
        return;
    }
    const auto row = Morvasta::ShopPackage::GetData(PackageIdx);
    if (!row) return;
    ClearSlots(kSlots);
    const auto slots = SlotsOf(*Root);
    int idx1 = row->element_idx1;
    int idx2 = row->element_idx2;
    // A limited offer fixed its costumes when it started: those came, not the row's stand-ins.
    const bool limited = PackageIdx == ShopSystem::FirstEpicPack || PackageIdx == ShopSystem::LegendJumpPack ||
                         PackageIdx == ShopSystem::BlackFriday_1 || PackageIdx == ShopSystem::BlackFriday_2;
    // The row's idx stays where the save holds no such offer or its reward list is empty. A Black
    // Friday offer with two rewards replaces both idx1 and idx2; the other two limited packs
    // replace idx1 alone.
    if (limited) {
        if (const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(PackageIdx)) {
            if (!offer->list_RewardData.empty()) idx1 = offer->list_RewardData[0].idx;
            const bool second = PackageIdx == ShopSystem::BlackFriday_1 || PackageIdx == ShopSystem::BlackFriday_2;
            if (second && offer->list_RewardData.size() > 1) idx2 = offer->list_RewardData[1].idx;
        }
    }
    slots[0]->Set(row->element_type1, idx1, row->element_grade1, row->element_count1, row->element_icon1);
    slots[1]->Set(row->element_type2, idx2, row->element_grade2, row->element_count2, row->element_icon2);
    slots[2]->Set(row->element_type3, row->element_idx3, row->element_grade3, row->element_count3, row->element_icon3);
    slots[3]->Set(row->element_type4, row->element_idx4, row->element_grade4, row->element_count4, row->element_icon4);
}

void PopupPurchaseDone::SetNoadsPack(int packIdx) {
    const auto row = Morvasta::ShopPackage::GetData(packIdx);
    if (!row) return;
    ClearSlots(0);
    const auto slots = SlotsOf(*Root);
    // The count of 0 made no clones, so the layout itself has to hold the four slots indexed
    // below.
    if (slots.size() < kSlots) return;
    // A missing define counts as 0 and gives the 01 icon. The chosen icon takes the place of the
    // row's element_icon1.
    const char* icon = Morvasta::Define::ValueOr("premium_hud_test", 0) == 1 ? "DynamicShop_Icon_Package_NoAds_02"
                                                                             : "DynamicShop_Icon_Package_NoAds_01";
    slots[0]->Set(row->element_type1, row->element_idx1, row->element_grade1, row->element_count1, icon);
    slots[1]->Set(row->element_type2, row->element_idx2, row->element_grade2, row->element_count2, row->element_icon2);
    slots[2]->Set(row->element_type3, row->element_idx3, row->element_grade3, row->element_count3, row->element_icon3);
    slots[3]->Set(row->element_type4, row->element_idx4, row->element_grade4, row->element_count4, row->element_icon4);
    // The purchase changes the booster popup's ad-boost button.
    if (PopupADSBooster* booster = GameRoot::UISystem().GetUI<PopupADSBooster>(); booster && booster->IsShown()) {
        booster->RedrawActiveButton();
        booster->RedrawItems(static_cast<int>(ItemADSBooster::E_POPUP_BOOSTER_TYPE::ADS));
    }
}

void PopupPurchaseDone::SetOneTime(int lv) {
    const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
    if (!record) return;
    const auto row = Morvasta::OneTimeEventReward::GetData(record->GetCurTheme(), lv);
    if (!row) return;
    // The columns run in parallel, so the shortest sets the number of rewards: sizes 4, 4 and 3
    // give 3.
    const std::size_t contents =
        std::min({row->element_type.size(), row->element_idx.size(), row->element_count.size()});
    // With two rewards there are still three slots, and the third stays hidden.
    ClearSlots(std::max<std::size_t>(contents, 3));
    const auto slots = SlotsOf(*Root);
    for (std::size_t i = 0; i < contents && i < slots.size(); ++i) {
        // A short grade column drops no reward: the missing grade becomes -1, as in SetFixed.
        const int grade = i < row->element_grade.size() ? row->element_grade[i] : -1;
        slots[i]->Set(row->element_type[i], row->element_idx[i], grade, row->element_count[i]);
    }
}

void PopupPurchaseDone::SetFixed(std::initializer_list<Content> contents) {
    ClearSlots(contents.size());
    const auto slots = SlotsOf(*Root);
    size_t i = 0;
    for (const Content& content : contents) slots[i++]->Set(content.type, content.idx, -1, content.count);
}

void PopupPurchaseDone::SetBoostPack() {
    // In a currency entry the second value is a CurrencyID, in an item entry an ItemIdx. The order
    // here is the slot order.
    SetFixed({{kCurrency, kGems, 500},
              {kItem, static_cast<int>(Config::ItemIdx::BoostX2Treat), 10},
              {kItem, static_cast<int>(Config::ItemIdx::BoostX5Treat), 10},
              {kItem, static_cast<int>(Config::ItemIdx::Money201Treat), 10}});
}

void PopupPurchaseDone::SetChange2XPack() {
    SetFixed({{kCurrency, kGems, 700}, {kItem, static_cast<int>(Config::ItemIdx::Money201Treat), 20}});
}
