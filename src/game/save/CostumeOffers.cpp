/*
 * Matches newly gained costumes against grade ranges and starts the limited package of each range
 * that is hit.
 */
#include "game/save/CostumeOffers.h"

#include <algorithm>
#include <climits>

#include "game/save/records/CollectionRecords.h"
#include "game/shop/LimitPackageOffers.h"

std::vector<CostumeOffer> CostumeOffersFor(const std::vector<const CostumeData*>& gained, int logPlace) {
    struct Rule {
        int package;
        int lowestGrade;
        int highestGrade;
        bool holdsTheCostume;
    };
    // Both bounds are inclusive and the ranges overlap: grade 6 hits packages 25 and 27, while
    // grade 5 hits only 27.
    static constexpr Rule kRules[] = {{24, 4, 4, true}, {25, 6, 6, true}, {27, INT_MIN, 6, false}, {28, 7, 10, false}};

    std::vector<CostumeOffer> offers;
    for (const Rule& rule : kRules) {
        // The first match in the order gained stands for the rule, so a batch starts each package
        // at most once.
        const auto first = std::ranges::find_if(gained, [&rule](const CostumeData* costume) {
            return costume->CostumeGrade >= rule.lowestGrade && costume->CostumeGrade <= rule.highestGrade;
        });
        if (first == gained.end()) continue;
        offers.push_back(rule.holdsTheCostume ? CostumeOffer{rule.package, (*first)->CostumeIdx, logPlace}
                                              : CostumeOffer{rule.package});
    }
    return offers;
}

void StartCostumeOffers(const std::vector<const CostumeData*>& gained, int logPlace) {
    for (const CostumeOffer& offer : CostumeOffersFor(gained, logPlace)) {
        ProjectUtility::CheckLimitPackage(offer.package, offer.costumeIdx, offer.logPlace);
    }
}
