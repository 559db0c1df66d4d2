#pragma once

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/tables/ShopTables.h"

/// The shop's sale on fixed dates: which window runs, and the offers that switch to their sale products while it does.
class SpecialSaleSystem : public Tracked {
public:
    static constexpr const char* Key_NOADS = "vriskorn_package_12_noads_bf";
    static constexpr const char* Key_PIGGY = "vriskorn_piggybank_blackfriday";
    static constexpr const char* Key_INCOME2X = "vriskorn_permanent_revenuex2_blackfriday";
    static constexpr const char* Key_STAFFSKIN = "vriskorn_staff_skin_blackfriday_1";
    /// The skin that the staff-skin day sells as `Key_STAFFSKIN`.
    static constexpr int bf_skin = 9;

    void Init();
    /// Finds the window that runs now, or else the next one.
    void CheckDate();
    void UpdateOneSeconds();

    /// Whole days since the window began; -1 outside it.
    int GetDay() const;
    bool IsMultiRevenuePackageDay() const;
    bool IsStaffSkinDay() const;
    bool IsStaffSkinDaySaleSkin(int skinIdx) const;
    /// Whether every offer of the sale's bundle is owned.
    bool CheckCurBundleAllBuy() const;
    bool CheckCurBundleAllBuyAndGiftReceive() const;
    /// For trying the sale's screens out of its dates.
    void Cheat(bool isOn);

    Reactive<int> RemainTimeProperty{0};
    Reactive<bool> IsSpecialSale{false};
    Reactive<bool> IsNoAds{false};
    Reactive<bool> IsPiggy{false};
    Reactive<bool> IsSeller{false};
    const Morvasta::SpecialSaleInfoData* curInfo = nullptr;
    DateTime startTime;
    DateTime endTime;
    bool isOverDate = false;
    int curDay = 0;

private:
    void StartWindow();
    void ClearOffers();
    bool Runs() const { return IsSpecialSale.Value() && curInfo; }
};
