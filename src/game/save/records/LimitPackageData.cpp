/*
 * Keeps the limited-time package offers and picks which one to show. StartLimitPackage adds or
 * restarts an offer, UpdatePackageTime drives the timers, and the getters narrow the list to
 * active offers and let LowestOrder choose. Ended and bought offers stay listed, so being found is
 * not the same as being active.
 */
#include "game/save/records/LimitPackageData.h"

#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

using Offer = LimitPackageData::Offer;

// Offers whose package has no row are passed over, and null comes back if none is left. On a tie
// the earlier one in the list wins: orders 5, 3, 3 give the second offer.
Offer LowestOrder(const std::vector<Offer>& offers) {
    constexpr int kNeverChosen = 99999;
    Offer best;
    int bestOrder = kNeverChosen;
    for (const Offer& offer : offers) {
        const auto row = Morvasta::ShopPackage::GetData(offer->GetPackageIdx());
        if (!row || row->order >= bestOrder) continue;
        best = offer;
        bestOrder = row->order;
    }
    return best;
}

bool HoldsBadge(const LimitPackageInfo& offer) {
    const auto row = Morvasta::ShopPackage::GetData(offer.GetPackageIdx());
    // Only the first element decides, so a badge further down does not make it a badge package.
    return row && row->element_type1 == static_cast<int>(Config::RewardType::Badge);
}

}  // namespace

LimitPackageInfo::LimitPackageInfo(int packageIdx)
    : packageData(std::make_shared<PackageData>(packageIdx, -1, TimeSystem::GetCurTime(), 0)) {}

bool LimitPackageInfo::IsActive() const {
    return packageData->RemainTimeProperty.Value() > 0 && !GameRoot::UserData().OwnsPackage(GetPackageIdx());
}

void LimitPackageInfo::StartPackageTime() {
    packageData->StartTime = TimeSystem::GetCurTime();
    packageData->Create();
}

void LimitPackageData::StartLimitPackage(int packageIdx, const std::vector<GameRewardData>& otherRewards,
                                         E_SHOPPACKAGE_TYPE shopType) {
    // An offer made before is reused, which keeps one entry for each package. Its rewards and type
    // are replaced and its time starts over, but showCoolTime is left as it was.
    Offer offer = GetLimitPackage(packageIdx);
    if (!offer) offer = list_Infos.emplace_back(std::make_shared<LimitPackageInfo>(packageIdx));
    offer->list_RewardData = otherRewards;
    offer->StartPackageTime();
    offer->shopType = shopType;
}

void LimitPackageData::SetLimitPackageInfo(Offer limitInfo) {
    // The entry already listed wins and the new one is dropped. limitInfo must not be null.
    if (!GetLimitPackage(limitInfo->GetPackageIdx())) list_Infos.push_back(std::move(limitInfo));
}

void LimitPackageData::UpdatePackageTime() {
    // A copy, since whoever watches a timer may start another offer.
    for (const Offer& offer : std::vector(list_Infos)) offer->packageData->Update();
}

bool LimitPackageData::IsFindLimitPackage(int packageIdx, bool isActiveCheck) const {
    const Offer offer = GetLimitPackage(packageIdx);
    return offer && (!isActiveCheck || offer->IsActive());
}

std::vector<Offer> LimitPackageData::GetLimitPackageActiveList(E_SHOPPACKAGE_TYPE type) const {
    std::vector<Offer> active;
    for (const Offer& offer : list_Infos) {
        // Asking for ALL matches every type, while an offer whose own type is ALL is found only by
        // asking for ALL.
        if ((type == E_SHOPPACKAGE_TYPE::ALL || offer->shopType == type) && offer->IsActive()) active.push_back(offer);
    }
    return active;
}

Offer LimitPackageData::GetLimitPackage(int packageIdx) const {
    for (const Offer& offer : list_Infos) {
        if (offer->GetPackageIdx() == packageIdx) return offer;
    }
    return nullptr;
}

Offer LimitPackageData::GetLimitPackageActive(E_SHOPPACKAGE_TYPE type) const {
    return LowestOrder(GetLimitPackageActiveList(type));
}

Offer LimitPackageData::GetLimitPackageActiveShowPopup(E_SHOPPACKAGE_TYPE type, bool badgePackage,
                                                       int skipPackage) const {
    std::vector<Offer> due = GetLimitPackageActiveList(type);
    // This trims a local list, so the stored offers are untouched. badgePackage picks one side:
    // true leaves only badge packages, false only the others. An offer whose cool time equals the
    // present moment is not due yet.
    std::erase_if(due, [&](const Offer& offer) {
        return offer->showCoolTime >= TimeSystem::GetCurTime() || HoldsBadge(*offer) != badgePackage ||
               offer->GetPackageIdx() == skipPackage;
    });
    return LowestOrder(due);
}
