#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "game/save/GameRewardData.h"
#include "game/save/records/ShopRecords.h"
#include "game/shop/ShopPackageType.h"

/// A package on offer for a limited time, with the extra rewards fixed when the offer started.
struct LimitPackageInfo {
    LimitPackageInfo() = default;
    explicit LimitPackageInfo(int packageIdx);  // starts now

    int GetPackageIdx() const { return packageData->PackageIdx; }
    bool IsActive() const;  // time is left and the player has not bought it
    void StartPackageTime();

    void AddOtherRewardData(const GameRewardData& rData) { list_RewardData.push_back(rData); }
    void ClearOtherRewardData() { list_RewardData.clear(); }

    std::shared_ptr<PackageData> packageData = std::make_shared<PackageData>();  // never null
    std::vector<GameRewardData> list_RewardData;
    DateTime showCoolTime;  // its popup is due only after this
    E_SHOPPACKAGE_TYPE shopType = E_SHOPPACKAGE_TYPE::ALL;
};

/// Every limited-time offer that the player was ever made, one for each package.
struct LimitPackageData {
    using Offer = std::shared_ptr<LimitPackageInfo>;

    void StartLimitPackage(int packageIdx, const std::vector<GameRewardData>& otherRewards,
                           E_SHOPPACKAGE_TYPE shopType);
    void SetLimitPackageInfo(Offer limitInfo);  // unless its package is listed already
    void UpdatePackageTime();
    void Clear() { list_Infos.clear(); }

    bool IsFindLimitPackage(int packageIdx, bool isActiveCheck) const;
    std::vector<Offer> GetLimitPackageActiveList(E_SHOPPACKAGE_TYPE type) const;
    // These give null when there is none. Of several, the package with the lowest order wins.
    Offer GetLimitPackage(int packageIdx) const;
    Offer GetLimitPackageActive(E_SHOPPACKAGE_TYPE type) const;
    /// The offer whose popup is due, leaving `skipPackage` out of the choice.
    Offer GetLimitPackageActiveShowPopup(E_SHOPPACKAGE_TYPE type, bool badgePackage, int skipPackage = -1) const;

    std::vector<Offer> list_Infos;
};
