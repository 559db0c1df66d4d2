#pragma once

#include <memory>

#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/Table.h"

struct SellerItemData;
namespace Morvasta {
struct SellerListData;
struct SellerOffData;
}  // namespace Morvasta

/// The wandering seller: one offer for each `SellerList` row, drawn afresh at each refresh time, each bought at most
/// once until the next. Costume offers favour costumes that the player would need for a merge; each offer carries a
/// discount drawn from its group.
class SellerSystem : public Tracked {
public:
    /// The discount groups of the offers that are not costumes.
    static constexpr int kItemGroup = 99;
    static constexpr int kOtherGroup = -1;
    /// A discount of this many tenths of a percent is the whole price.
    static constexpr int kWholePrice = 1000;

    enum class PriceType { Gem = 1, Ad = 2, Inapp = 3 };

    void Init();
    void UpdateOneSeconds();
    /// Draws a new set of offers and schedules the next refresh.
    void Refresh();

    // Draws
    int GetOffer(int grade) const;
    int GetRandomCostumeIdx() const;
    int GetRandomGrade() const;

    // Offers and their prices
    /// The offer of a `SellerList` row, or null.
    static std::shared_ptr<SellerItemData> Offer(int rowIdx);
    /// The discount row an offer was drawn with, or null: without one it has no price.
    static Morvasta::RowRef<Morvasta::SellerOffData> OffRow(const SellerItemData& offer);
    /// The gem price before the discount.
    static int GemCost(const Morvasta::SellerListData& row, const SellerItemData& offer);
    /// The gem price to pay, the seller sale's extra discount included.
    static int GemPrice(const Morvasta::SellerListData& row, const SellerItemData& offer);
    /// Grants the goods of `offer`, the one the player chose, and marks it sold out; false when there is nothing to
    /// grant. The money of a coin offer is the income of its seconds.
    static bool BuyOffer(const std::shared_ptr<SellerItemData>& offer);

    /// Raised by a refresh once the seller stands in the restaurant; the HUD's seller cat calls then.
    Reactive<bool> isHudAlarm{false};
};

namespace GameRoot {
/// The running game's wandering seller.
::SellerSystem& SellerSystem();
}  // namespace GameRoot
