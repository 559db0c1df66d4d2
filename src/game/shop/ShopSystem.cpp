/*
 * Keeps the shop's running state and starts store purchases. `Init` comes first: it reads the
 * settings and the bought ids, then subscribes to key counts, bought packages and the current
 * event. `Update` handles the ad box's cool time, the daily recharge and the turn of the shown
 * box, while `UpdateOneSecond` drives the timed packages, the world shop's pieces and the event
 * box. `AssignPackage` rebuilds the offers from scratch after changes that may affect them. Counts
 * and dates live in the saved `ShopData`, whereas the list of openable boxes and the countdowns
 * are derived from them and held here.
 */
#include "game/shop/ShopSystem.h"

#include <algorithm>
#include <set>

#include "core/Numbers.h"
#include "core/RandomPicker.h"
#include "engine/Time.h"
#include "game/collection/SuitcaseDates.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/TreatSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/screens/Loading.h"

namespace {

using Manager = Morvasta::InAppPurchaseManager;
using Morvasta::ShopPackageData;

/// The kinds of package that the assignment tells apart.
enum PackageType {
    // These values are compared directly with the table's `package_type`, so they must match its
    // numbers. A type without a name here passes the type test unconditionally.
    kDaily = 2,
    kEvent = 3,
    kTimed = 4,
    kLimited = 5,
    kBadgeUnlock = 6,
    kBadgeGrowth = 7,
    kBadgeSpecial = 8
};
// Rows of this category are never assigned as offers.
constexpr int kNoCategory = -1;
constexpr int kOneTimeCustomerPackage = 55;
// Shared by the daily boxes and the world shop, so changing it moves both resets.
constexpr int kBoxResetHour = 9;
constexpr const char* kPurchaseSound = "effect_purchase";

bool Holds(std::string_view productId) {
    const auto& bought = GameRoot::UserData().BuyInappIds.Items();
    return std::ranges::find(bought, productId) != bought.end();
}

DateTime Now() {
    return TimeSystem::GetCurTime();
}

// The result is negative when `to` lies before `from`; the countdowns use that to tell that a time
// has passed.
int SecondsBetween(DateTime from, DateTime to) {
    // Saturates: a date from a save may lie centuries away.
    return ToInt((to - from).TotalSeconds());
}

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

// Compares calendar dates, not a span of 24 hours: a purchase at 23:50 no longer counts as today's
// at 00:10.
bool BoughtToday(const ShopData& shop) {
    return shop.DailyBuyTime.Value().Date() == Now().Date();
}

}  // namespace

void ShopSystem::Init() {
    // Drops the subscriptions of an earlier call, which would otherwise react a second time to
    // each change.
    disposables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    ShopData& shop = user.ShopData;

    EnableOpenBox.Clear();
    EnableOpenBoxProperty = -1;
    // Both settings must be read before `ChargeDailyBoxes` and the cool time test below use them.
    shop_ad_suitcase_cooltime = Morvasta::Define::Value("shop_ad_suitcase_cooltime");
    shop_ad_suitcase_count = Morvasta::Define::Value("shop_ad_suitcase_count");

    NoAdsLite = Holds(Manager::NoAdsLite_productID);
    NoAds = Holds(Manager::NoAds_productID);
    // Full no-ads wins over lite, and the upgrade product turns lite into full whatever the other
    // two say. This has to be settled before the boxes are charged, because the ticket top-up
    // there depends on `NoAdsLite`.
    if (NoAds && NoAdsLite) NoAdsLite = false;
    if (Holds(Manager::NoAds_Lite_Upgrade_productID)) {
        NoAds = true;
        NoAdsLite = false;
    }

    AdBoxResetTime = DateTime();
    if (shop.AdBoxChargeTime == DateTime() ||
        Now() >= ProjectUtility::GetNextResetTime(shop.AdBoxChargeTime, kBoxResetHour))
        ChargeDailyBoxes();
    // Computed after a possible recharge, which moves `AdBoxChargeTime` to now.
    AdBoxResetTime = ProjectUtility::GetNextResetTime(shop.AdBoxChargeTime, kBoxResetHour);

    const bool cooled =
        shop.AdCreateTime == DateTime() || SecondsBetween(shop.AdCreateTime, Now()) > shop_ad_suitcase_cooltime;
    if (shop.FreeBoxProperty.Value() || (shop.AdBoxCount.Value() > 0 && cooled)) ListAdBox();

    // Evaluates a stack at once and then follows its count. The inner callback captures the index
    // rather than the shared pointer, since a callback stored in the stack's own property would
    // otherwise keep that stack alive.
    const auto watchStack = [this](const std::shared_ptr<::ItemData>& stack) {
        UpdateBoxNoti(stack->ItemIdx, stack->ItemCount());
        const int idx = stack->ItemIdx;
        stack->CountProperty.OnChange(disposables, [this, idx](int count) { UpdateBoxNoti(idx, count); });
    };
    for (const auto& stack : user.ItemData.Items()) watchStack(stack);
    // Stacks that the player gains later get the same watch, so a first key of a new kind also
    // lists its box.
    user.ItemData.added.Add(disposables, watchStack);

    GameRoot::TreatSystem().AutoTreat = Holds("vriskorn_auto_candy");
    GameRoot::TreatSystem().CheckAutoTreat();
    AssignPackage();
    shop.PurchasePackages.added.Add(disposables, [this](int) { AssignPackage(); });
    GameRoot::EventSystem().CurOpenedEventIdx.OnChange(disposables, [this](int) { AssignPackage(); });

    deltaTime = 0;
    state = ShopState::None;

    const auto& pieces = user.WorldShopDayLimitDatas;
    if (pieces.empty()) {
        PickRandomPetPiece();
    } else {
        for (const auto& piece : pieces) {
            const auto pet = Morvasta::PetInfo::GetData(piece->itemIdx);
            // A saved piece is outdated if its pet has left the table or has a negative ratio. One
            // such piece replaces the whole selection.
            if (!pet || pet->pet_day_limit_ratio < 0) {
                PickRandomPetPiece();
                // The break is required: `PickRandomPetPiece` clears and refills the vector this
                // loop walks, which invalidates its iterators.
                break;
            }
        }
    }
    if (ProjectUtility::GetDay_Subtract(user.mainData->LastLoginTime) >= 1) PickRandomPetPiece();
    ResetWorldShopDayLimitTime();
    RefreshEventSuitCaseState();
}

// Renews the free box, the ad boxes, the free gems and the lite tickets together. Moving
// `AdBoxResetTime` on matters as much as the goods, because `Update` calls this for as long as the
// current time is at or past it.
void ShopSystem::ChargeDailyBoxes() {
    ShopData& shop = GameRoot::UserData().ShopData;
    ListAdBox();
    shop.FreeBoxProperty = true;
    shop.AdBoxChargeTime = Now();
    shop.AdBoxCount = shop_ad_suitcase_count.Value();
    shop.FreeGemProperty = true;
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::OfferWallMoreGem, 0);
    AdBoxResetTime = ProjectUtility::GetNextResetTime(shop.AdBoxChargeTime, kBoxResetHour);
    RefreshAdSkipCount(false, false);
    GameRoot::UserData().Save(false);
}

void ShopSystem::ListAdBox() {
    // Keeps the box from being listed twice, and leaves the shown index alone if it is already
    // there.
    if (EnableOpenBox.Contains(AD_SUITCASE)) return;
    EnableOpenBox.Add(AD_SUITCASE);
    EnableOpenBoxProperty = 0;
}

// Restores the rule that -1 means no box to show. An index of 0 or more is left as it is while the
// list has entries.
void ShopSystem::FixShownBox() {
    if (EnableOpenBox.IsEmpty()) {
        EnableOpenBoxProperty = -1;
    } else if (EnableOpenBoxProperty.Value() < 0) {
        EnableOpenBoxProperty = 0;
    }
}

void ShopSystem::Update() {
    ShopData& shop = GameRoot::UserData().ShopData;
    if (shop.AdCreateTime != DateTime() && shop.AdBoxCount.Value() > 0) {
        // With a cool time of 600 seconds and a box opened 200 seconds ago, 400 remain.
        const int remaining = shop_ad_suitcase_cooltime - SecondsBetween(shop.AdCreateTime, Now());
        // Lists the box only on the step from a positive remainder to one below 1. The property
        // must therefore still hold the previous value here and be overwritten afterwards.
        if (!EnableOpenBox.Contains(AD_SUITCASE) && AdBoxTimeProperty.Value() > 0 && remaining < 1)
            EnableOpenBox.Add(AD_SUITCASE);
        AdBoxTimeProperty = remaining;
    }

    if (AdBoxResetTime != DateTime()) {
        UpdateResetTime();
        if (Now() >= AdBoxResetTime) ChargeDailyBoxes();
    }

    if (EnableOpenBox.IsEmpty()) {
        if (EnableOpenBoxProperty.Value() >= 1) EnableOpenBoxProperty = -1;
        return;
    }
    if (EnableOpenBoxProperty.Value() < 0) EnableOpenBoxProperty = 0;
    deltaTime += Time::Delta();
    if (deltaTime > SUITCASE_NOTI_TIME) {
        deltaTime = 0;
        // With three boxes the index runs 0, 1, 2 and back to 0. Comparing with `>=` also brings
        // back an index left beyond the end after boxes were removed.
        const int next = EnableOpenBoxProperty.Value() + 1;
        EnableOpenBoxProperty = next >= EnableOpenBox.Count() ? 0 : next;
    }
}

void ShopSystem::UpdateOneSecond() {
    bool expired = false;
    for (const auto& package : timerUpdate) {
        package->Update();
        if (package->RemainTimeProperty.Value() < 1) expired = true;
    }
    // Waits until the loop is done, since `AssignPackage` clears `timerUpdate` and would
    // invalidate the iteration. Several packages expiring in the same second cost one rebuild.
    if (expired) AssignPackage();
    GameRoot::UserData().LimitPackageData.UpdatePackageTime();
    // The initial -1 leads here as well, so a countdown that was never set is started without
    // picking new pieces.
    if (WorldShopDayLimitTimeProperty.Value() < 1) {
        ResetWorldShopDayLimitTime();
    } else {
        UpdateWorldShopDayLimitTime();
    }
    RefreshEventSuitCaseState();
}

void ShopSystem::UpdateResetTime() {
    const int seconds = SecondsBetween(Now(), AdBoxResetTime);
    NoAdsLiteTicketResetTime = seconds;
    FreeGemTime = seconds;
}

void ShopSystem::SetFreeBoxOpenTime(DateTime Time) {
    ShopData& shop = GameRoot::UserData().ShopData;
    // Opening the free box costs neither an ad box nor cool time; only the other branch spends one
    // and starts the wait.
    if (shop.FreeBoxProperty.Value()) {
        shop.FreeBoxProperty = false;
    } else {
        shop.AdCreateTime = Time;
        AdBoxTimeProperty = shop_ad_suitcase_cooltime;
        shop.AdBoxCount -= 1;
        deltaTime = 0;
    }
    // After the free box, the entry stays if an ad box is ready too. After an ad box, the property
    // was just set to the full cool time, so a positive cool time takes the entry off until
    // `Update` has counted it down.
    if (AdBoxTimeProperty.Value() < 0 && shop.AdBoxCount.Value() > 0) {
        if (!EnableOpenBox.Contains(AD_SUITCASE)) EnableOpenBox.Add(AD_SUITCASE);
    } else {
        EnableOpenBox.Remove(AD_SUITCASE);
    }
    // Removing the last entry must set the shown index back to -1.
    FixShownBox();
    GameRoot::UserData().Save(false);
}

// Finds the box that the key opens and changes the list only when the count crosses between none
// and some, so going from 1 key to 2 adds no duplicate. An item that opens no box leaves the list
// as it is, but still restarts the rotation time.
void ShopSystem::UpdateBoxNoti(int keyIdx, int count) {
    const auto box = Morvasta::ShopSuitCase::Find([keyIdx](const auto& row) { return row.key_idx == keyIdx; });
    if (box) {
        const bool listed = EnableOpenBox.Contains(box->idx);
        if (count < 1 && listed) EnableOpenBox.Remove(box->idx);
        if (count > 0 && !listed) EnableOpenBox.Add(box->idx);
        if (box->idx == EVENT_SUITCASE) RefreshEventSuitCaseState();
    }
    FixShownBox();
    deltaTime = 0;
}

void ShopSystem::RefreshEventSuitCaseState() {
    const auto box = Morvasta::ShopSuitCase::GetData(EVENT_SUITCASE);
    EventSuitCaseVisibleProperty = ProjectUtility::IsShopSuitCaseVisible(box.Get());
    if (!box || box->start_date.empty() || box->end_date.empty()) {
        EventSuitCaseRemainTimeProperty = -1;
        return;
    }
    const DateTime now = Now();
    const DateTime start = TimeSystem::GetConvertUSTimeFromString(box->start_date);
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(box->end_date);
    // The start is included and the end is not: 90 seconds before the end this gives 90, at the
    // end itself -1. The same -1 stands for a missing row or missing dates.
    EventSuitCaseRemainTimeProperty = start <= now && now < end ? SecondsBetween(now, end) : -1;
}

void ShopSystem::RefreshAdSkipCount(bool loadCheck, bool timeCheck) {
    // `loadCheck` makes the top-up wait until loading is complete, and `timeCheck` holds it back
    // until the reset time is reached. Passing false for both grants at once, as the daily
    // recharge does.
    if (!NoAdsLite || (loadCheck && !GameRoot::LoadComplete())) return;
    if (timeCheck && AdBoxResetTime != DateTime() && Now() < AdBoxResetTime) return;
    UserDataSystem& user = GameRoot::UserData();
    const int stock = Morvasta::Define::Value("noads_lite_skip_count");
    const int held = user.GetItemData(Config::ItemIdx::AdSkip)->ItemCount();
    // Fills up rather than adds: with a stock of 5, a player holding 2 gets 3, and one holding 7
    // keeps 7.
    if (held < stock)
        user.SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::AdSkip), BigInt(stock - held));
}

// The world shop's daily pet pieces

void ShopSystem::PickRandomPetPiece() {
    // Draws the day's pieces without repeats, weighted by `pet_day_limit_ratio`. Pets with a ratio
    // of 0 or less stay out, as do those whose owned count already meets the need.
    UserDataSystem& user = GameRoot::UserData();
    user.WorldShopDayLimitDatas.clear();
    RandomPicker<int> picker;
    for (const auto& pet : Morvasta::PetInfo::DataList()) {
        if (pet.pet_day_limit_ratio <= 0) continue;
        const auto owned = FindRecord(user.PetData, &PetData::idx, pet.idx);
        if (owned && owned->count >= pet.pet_need_count) continue;
        picker.Add(pet.idx, static_cast<float>(pet.pet_day_limit_ratio));
    }
    // Capped by the number of candidates, so the loop never draws from an empty picker: with a
    // setting of 4 and 3 eligible pets, 3 are drawn. It is fixed before the loop, because each
    // removal shrinks the picker.
    pickableCount = std::min(Morvasta::Define::Value("shop_world_day_limit_goods_count"), picker.ITEMCOUNT());
    for (int i = 0; i < pickableCount.Value(); ++i) {
        const int pet = picker.GetRandomPick();
        // Taking the drawn pet out is what prevents the same piece from appearing twice.
        picker.Remove(pet);
        auto piece = std::make_shared<WorldShopDayLimitData>();
        piece->itemIdx = pet;
        user.WorldShopDayLimitDatas.push_back(std::move(piece));
    }
    RefreshWorldShopDayLimitProduct = true;
}

void ShopSystem::ResetWorldShopDayLimitTime() {
    WorldShopDayLimitTime = ProjectUtility::GetNextResetTime(Now(), kBoxResetHour);
    WorldShopDayLimitTimeProperty = SecondsBetween(Now(), WorldShopDayLimitTime);
    // Ends the pulse that `PickRandomPetPiece` starts, so the reset has to come after the pick.
    // Observers of the flag see it go true and then false.
    RefreshWorldShopDayLimitProduct = false;
}

void ShopSystem::UpdateWorldShopDayLimitTime() {
    WorldShopDayLimitTimeProperty = SecondsBetween(Now(), WorldShopDayLimitTime);
    if (WorldShopDayLimitTimeProperty.Value() >= 1) return;
    PickRandomPetPiece();
    ResetWorldShopDayLimitTime();
}

// The package offers

void ShopSystem::AssignPackage() {
    timerUpdate.clear();
    ActivePackages.Clear();
    std::set<int> categories;
    // The pointers go on into `ActivePackages`, so the table's rows must stay in place for as long
    // as the offers are held.
    std::vector<const ShopPackageData*> byOrder;
    for (const auto& row : Morvasta::ShopPackage::DataList()) {
        categories.insert(row.package_category);
        byOrder.push_back(&row);
    }
    // Rows with the same `order` keep their table order, which makes the choice among them
    // predictable.
    std::ranges::stable_sort(byOrder, {}, &ShopPackageData::order);
    for (const int category : categories) {
        if (category == kNoCategory) continue;
        const auto chosen = std::ranges::find_if(byOrder, [this, category](const ShopPackageData* row) {
            return row->package_category == category && IsOfferable(*row);
        });
        // The type test is applied to the chosen row alone. If it fails, the category shows
        // nothing, even when a later row could have passed. It also keeps the test's side effects,
        // such as starting a timer, away from rows that are not the category's candidate.
        if (chosen != byOrder.end() && PassesTypeTest(**chosen)) ActivePackages.Add(*chosen);
    }
}

bool ShopSystem::PassesTypeTest(const ShopPackageData& row) {
    UserDataSystem& user = GameRoot::UserData();
    switch (row.package_type) {
        case kDaily: return !BoughtToday(user.ShopData);
        case kEvent:
            return GameRoot::EventSystem().IsEnableStageMapEnter() &&
                   ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventpackage, false);
        case kTimed: {
            auto& timed = user.ShopData.timePackageDatas;
            const auto found = std::ranges::find(timed, row.idx, &PackageData::PackageIdx);
            // The first time a timed package is offered, its record is created with the current
            // time and saved with the shop data.
            if (found == timed.end()) {
                auto package = std::make_shared<PackageData>(row.idx, -1, Now(), 0);
                timed.push_back(package);
                timerUpdate.push_back(std::move(package));
                return true;
            }
            // The expired record stays in the list, so the offer does not start over at the next
            // rebuild.
            if ((*found)->RemainTimeProperty.Value() < 1) return false;
            // `AssignPackage` has emptied `timerUpdate`, so a package that is still running must
            // be entered again or its countdown would stop.
            timerUpdate.push_back(*found);
            return true;
        }
        case kLimited: return user.LimitPackageData.IsFindLimitPackage(row.idx, true);
        case kBadgeUnlock:
        case kBadgeGrowth:
        case kBadgeSpecial: {
            // The badge gate comes first; after it, the row must be in the active set that belongs
            // to its own type.
            if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, true)) return false;
            const BadgeData& badges = user.badgeData;
            const auto& set = row.package_type == kBadgeUnlock   ? badges.activeUnlockPackage
                              : row.package_type == kBadgeGrowth ? badges.activeGrowthPackage
                                                                 : badges.activeSpecialPackage;
            return set.count(row.idx) > 0;
        }
        default: return true;
    }
}

bool ShopSystem::IsOfferable(const ShopPackageData& row) const {
    // A daily package not yet bought today skips the purchase record, which would otherwise block
    // it after its first sale. The one-time customer package skips it in the same way, using its
    // own buy count.
    if (row.package_type == kDaily && !BoughtToday(GameRoot::UserData().ShopData)) return true;
    if (CheckOneTimeCustomerPackage(row.idx)) return true;
    return !IsPurchasePackagesContains(row.idx) && CheckLimitAssignPackage(row.idx) && CheckNoAdsPackage(row.idx);
}

std::vector<ShopSystem::PackageRow> ShopSystem::GetAssignPackageList(E_SHOPPACKAGE_TYPE type) const {
    std::vector<PackageRow> rows;
    for (const PackageRow row : ActivePackages.Items()) {
        if (type == E_SHOPPACKAGE_TYPE::ALL || row->shop_type == static_cast<int>(type)) rows.push_back(row);
    }
    return rows;
}

bool ShopSystem::DailyBuyBeforeToday() {
    return GameRoot::UserData().ShopData.DailyBuyTime.Value().Date() < Now().Date();
}

bool ShopSystem::IsPurchasePackagesContains(int packIdx) const {
    const auto& bought = GameRoot::UserData().ShopData.PurchasePackages;
    // True as soon as one member of the family has been bought.
    const auto any = [&bought](std::initializer_list<int> family) {
        return std::ranges::any_of(family, [&bought](int idx) { return bought.Contains(idx); });
    };
    switch (packIdx) {
        case Premium:
        case 26:
        case PremiumDiscount: return any({Premium, 26, PremiumDiscount});
        case 1:
        // The relation is one-sided: buying 31 closes 1, but buying 1 does not close 31, because
        // the list for 31 holds only 23 and 31.
        case 31: return any({packIdx, 23, 31});
        default: return bought.Contains(packIdx);
    }
}

bool ShopSystem::CheckLimitAssignPackage(int packIdx) const {
    switch (packIdx) {
        // These packages need a running limited offer whatever their `package_type` says; other
        // indices pass.
        case FirstEpicPack:
        case LegendJumpPack:
        case BlackFriday_1:
        case BlackFriday_2: return GameRoot::UserData().LimitPackageData.IsFindLimitPackage(packIdx, true);
        default: return true;
    }
}

bool ShopSystem::CheckNoAdsPackage(int packIdx) const {
    using Morvasta::Define;
    const int stage = MainStage();
    switch (packIdx) {
        case NoAdsLiteUpgradePackage: return NoAdsLite && !NoAds;
        // The world's no-ads gives way to the upgrade for an owner of no-ads lite.
        case Morvasta::InAppPurchaseManager::NoAds_PackageIdx_2: return !NoAdsLite;
        case PremiumDiscount: return stage >= Define::Value("premium_discount_on_stage") && !NoAdsLite;
        case Premium: {
            if (NoAdsLite) return false;
            const bool discountRuns = GameRoot::UserData().LimitPackageData.IsFindLimitPackage(PremiumDiscount, true) &&
                                      stage >= Define::Value("premium_discount_on_stage");
            // Premium gives way to its discount while that runs, and ends for good at the lite
            // stage. With thresholds of 20 and 30, at stage 25 it is offered only if the discount
            // is not running, and from stage 30 not at all.
            return !(discountRuns || stage >= Define::Value("noads_lite_on_stage"));
        }
        default: return true;
    }
}

bool ShopSystem::CheckOneTimeCustomerPackage(int packageIdx) const {
    if (packageIdx != kOneTimeCustomerPackage) return false;
    const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
    // Without a current event record the answer is false, and the package falls back to the
    // ordinary checks.
    return record && record->GetPackageBuyCount(packageIdx) < 1;
}

// Purchases

void ShopSystem::InappPurchase(const std::string& product_id, int itemIdx, InAppPurchaseLocation location,
                               Callback<> OnSuccess, Callback<> OnFailed, int isSpecialSaleIdx) {
    if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Show(false, true);
    // Set before the store is called, so that a completion arriving at once is not overwritten by
    // `Purchasing`.
    state = ShopState::Purchasing;
    curLocation = location;
    const auto completion = [this, product_id, OnSuccess, OnFailed](Manager::Result result) {
        if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Hide(true, {});
        state = ShopState::None;
        // Any result other than `Failed` is treated as a purchase.
        if (result == Manager::Result::Failed) {
            if (OnFailed) OnFailed();
            return;
        }
        // The id is recorded before `OnSuccess`, so the granting code already sees the product as
        // owned. The save follows both and so includes the goods that were granted.
        Manager::AddBuyInappId(product_id);
        SoundPlayer::PlaySound(kPurchaseSound);
        if (OnSuccess) OnSuccess();
        GameRoot::UserData().Save(true);
        if (GameRoot::PluginSystem().DataProp.IsIapCloudAutoSaveEnabled()) {
            GameRoot::WaitEndFrameCallback(
                {GameRoot::Lifetime(), [] { GameRoot::PluginSystem().DataProp.UpLoadData(); }});
        }
    };
    // Bound to the app: the goods are granted whatever became of the screen that sold them.
    GameRoot::InAppPurchaseManager().BuyProductID(product_id, itemIdx, isSpecialSaleIdx,
                                                  {GameRoot::Lifetime(), completion});
    // Logs the request itself, whatever its outcome. The current mode's stage and the main stage
    // are sent separately, as they can differ.
    LogEvent("m_purchase_popup", {{"idx", itemIdx},
                                  {"lv", GameRoot::UserData().CurMode->StageData.StageIdx},
                                  {"place", EnumName(location)},
                                  {"main_stage", MainStage()},
                                  {"special_sale", isSpecialSaleIdx}});
}
