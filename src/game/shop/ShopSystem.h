#pragma once

#include <vector>

#include "core/DateTime.h"
#include "core/EnumNames.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "core/ReactiveList.h"
#include "game/data/tables/ShopTables.h"

struct PackageData;

/// The shop's state, and the one entry through which every store purchase of the game starts.
class ShopSystem : public Tracked {
public:
    NAMED_ENUM(ShopState, None, Purchasing);
    NAMED_ENUM(E_SHOPPACKAGE_TYPE, ALL, MAIN, WORLD);
    NAMED_ENUM(InAppPurchaseLocation, none = -1, shop, popup, costume, goods, seller, rapidcat, treat, sewing, catday,
               eventquest, eventquestend, hud, special, onetimepopup, premium, minigame, dungeonlobby, dungeon, pet,
               coin, start_exp, start_exp_end, stage_list, banner, start_exp_end2, seasonal, badge, collection, guest,
               adsupply, offline, hud_plus);

    using PackageRow = const Morvasta::ShopPackageData*;

    static constexpr int Premium = 12;
    static constexpr int FirstEpicPack = 24;
    static constexpr int LegendJumpPack = 25;
    static constexpr int BlackFriday_1 = 27;
    static constexpr int BlackFriday_2 = 28;
    static constexpr int PetUpgrade_1 = 33;
    static constexpr int PetUpgrade_2 = 34;
    static constexpr int PremiumDiscount = 39;
    static constexpr int Package_TutorialTarget_Badge_Booster = 42;
    static constexpr int Package_Badge_Starter = 47;
    static constexpr int NoAdsLiteUpgradePackage = 56;
    static constexpr int PiggyBank = 10001;
    static constexpr int NoAdsLitePackage = 99998;
    static constexpr int MultiRevenue = 99999;
    static constexpr int SeasonalPass = 100000;
    static constexpr int RapidCat = 100001;
    static constexpr int AllRapidCat = 100002;
    static constexpr int EventContinuity = 100003;
    static constexpr int Festival_attendance_1 = 100005;
    static constexpr int SeasonalPass_FairyTheme = 100006;
    static constexpr int AD_SUITCASE = 101;
    static constexpr int EVENT_SUITCASE = 10001;
    static constexpr float SUITCASE_NOTI_TIME = 3.0f;

    void Init();
    void Update();
    void UpdateOneSecond();

    /// Shows the waiting mark, buys `product_id` and then runs `OnSuccess` (which grants the goods) or `OnFailed`.
    void InappPurchase(const std::string& product_id, int itemIdx, InAppPurchaseLocation location,
                       Callback<> OnSuccess = {}, Callback<> OnFailed = {}, int isSpecialSaleIdx = 0);

    // The boxes
    /// Box 101 was opened: the free box if it was still there, else the ad box, whose cool time starts at `Time`.
    void SetFreeBoxOpenTime(DateTime Time);
    /// Keeps the openable boxes in step with the count of a key item.
    void UpdateBoxNoti(int keyIdx, int count);
    void RefreshEventSuitCaseState();
    /// Tops the no-ads-lite tickets up to the day's stock.
    void RefreshAdSkipCount(bool loadCheck, bool timeCheck);
    void UpdateResetTime();

    // The world shop's daily pet pieces
    void PickRandomPetPiece();
    void ResetWorldShopDayLimitTime();
    void UpdateWorldShopDayLimitTime();

    // The package offers: one per category, the first by order that may still be offered.
    void AssignPackage();
    std::vector<PackageRow> GetAssignPackageList(E_SHOPPACKAGE_TYPE type) const;
    /// Whether the package, or one that counts as the same purchase, was bought.
    bool IsPurchasePackagesContains(int packIdx) const;
    /// Whether the last daily package (the day's jar, or a pot-energy pack) was bought on an earlier day.
    static bool DailyBuyBeforeToday();
    bool CheckNoAdsPackage(int packIdx) const;
    bool CheckLimitAssignPackage(int packIdx) const;
    bool CheckOneTimeCustomerPackage(int packageIdx) const;

    bool NoAds = false;
    /// Never true together with `NoAds`.
    bool NoAdsLite = false;
    int shop_ad_suitcase_cooltime = 0;
    Reactive<int> shop_ad_suitcase_count{0};
    InAppPurchaseLocation curLocation = InAppPurchaseLocation::none;
    ShopState state = ShopState::None;

    /// The boxes that can be opened now, in the order they became so, and which of them the box mark shows.
    ReactiveList<int> EnableOpenBox;
    Reactive<int> EnableOpenBoxProperty{-1};
    Reactive<bool> EventSuitCaseVisibleProperty{false};
    Reactive<int> EventSuitCaseRemainTimeProperty{-1};

    ReactiveList<PackageRow> ActivePackages;
    std::vector<std::shared_ptr<PackageData>> timerUpdate;

    DateTime AdBoxResetTime;
    /// Seconds left of the ad box's cool time; below 0 once it has run out.
    Reactive<int> AdBoxTimeProperty{-1};
    /// Seconds until the next ticket top-up.
    Reactive<int> NoAdsLiteTicketResetTime{0};
    Reactive<int> FreeGemTime{0};

    DateTime WorldShopDayLimitTime;
    Reactive<int> WorldShopDayLimitTimeProperty{-1};
    Reactive<bool> RefreshWorldShopDayLimitProduct{false};
    Reactive<int> pickableCount{0};

    float deltaTime = 0;
    /// A package offer page shows, or is on its way (`PagePackage::ShowLock`).
    bool packagePageShowLock = false;

private:
    void ChargeDailyBoxes();
    void ListAdBox();
    void FixShownBox();
    bool IsOfferable(const Morvasta::ShopPackageData& row) const;
    bool PassesTypeTest(const Morvasta::ShopPackageData& row);

    Scope disposables;
};
