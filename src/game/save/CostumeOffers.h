#pragma once

#include <vector>

struct CostumeData;

/// A limited-time package that a newly gained costume grade opens.
struct CostumeOffer {
    bool operator==(const CostumeOffer&) const = default;

    int package = 0;
    int costumeIdx = 0;  // the design that the package will hold, where it holds one
    int logPlace = 0;
};

std::vector<CostumeOffer> CostumeOffersFor(const std::vector<const CostumeData*>& gained, int logPlace);
void StartCostumeOffers(const std::vector<const CostumeData*>& gained, int logPlace);
