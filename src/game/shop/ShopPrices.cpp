/*
 * Answers what the shop's screens ask about gems, purchases and prices. Shortages of gems lead to
 * a popup or, while the shop is closed, to a toast. The purchase questions are answered from the
 * player's saved records, and two of them, `GetShopCashPromotionCount` and `CheckOneDayPackage`,
 * also write there. Prices come as the store's localized text; for a price of the game's own,
 * `FormatInappPrice` finds the number in that text and writes the new amount in the same style.
 */
#include "game/shop/ShopPrices.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/Log.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace {

// Used both to set group marks and to tell a group mark from a decimal mark in a price.
constexpr int kGroupDigits = 3;
/// The sale row whose products are told by the marks in their ids.
constexpr int kFirstSale = 1;

// Accepts ASCII digits only, so the bytes of a multi-byte currency sign are never taken for part
// of the number.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The length of the white space at `at`, counting the no-break and the narrow no-break space that stores put
/// between a number and its currency; 0 when there is none.
size_t SpaceAt(std::string_view text, size_t at) {
    // The result is in bytes, not characters, so that the caller can advance by it.
    const std::string_view rest = text.substr(at);
    if (rest.empty()) return 0;
    if (rest[0] == ' ' || (rest[0] >= '\t' && rest[0] <= '\r')) return 1;
    if (rest.starts_with("\xC2\xA0")) return 2;
    if (rest.starts_with("\xE2\x80\xAF")) return 3;
    return 0;
}

/// The first run that starts and ends with a digit and holds only digits, marks and white space.
std::optional<std::pair<size_t, size_t>> FindNumber(std::string_view text) {
    // In "Rs. 1,299.00 " the dot after the letters is skipped, and the run is "1,299.00" without
    // the space that follows.
    size_t start = 0;
    while (start < text.size() && !IsDigit(text[start])) ++start;
    if (start == text.size()) return std::nullopt;
    size_t end = start + 1;  // one past the last digit
    for (size_t at = end; at < text.size();) {
        if (IsDigit(text[at])) {
            // Only a digit moves `end`; marks and spaces are stepped over on trial. Those that no
            // digit follows therefore stay outside the number and are kept as part of the text
            // around it.
            end = ++at;
        } else if (text[at] == '.' || text[at] == ',') {
            ++at;
        } else if (const size_t space = SpaceAt(text, at)) {
            at += space;
        } else {
            break;
        }
    }
    return std::pair{start, end};
}

std::string PlainDecimal(double value) {
    char text[64];
    // Drops trailing zeros: 5.0 becomes "5" and 4.99 stays "4.99".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

void ShowShortOfGems(Callback<> onClose) {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(),
         [](PopupToastmessage& toast) { toast.Show("", LocalizeExtention::GetString("str_toast_notenough_gem")); }},
        std::move(onClose));
}

bool ShopOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, true);
}

}  // namespace

// `hideAction` is moved into whichever of the two windows opens, so the early return also keeps it
// from being used twice.
void ProjectUtility::InsufficientGem(int, ShopSystem::InAppPurchaseLocation, Callback<> hideAction) {
    if (ShopOpen()) {
        GameRoot::UISystem().OpenUI<PopupBuyGem>({}, std::move(hideAction));
        return;
    }
    ShowShortOfGems(std::move(hideAction));
}

void ProjectUtility::InsufficientTargetGem(int idx, ShopSystem::InAppPurchaseLocation location) {
    if (ShopOpen()) {
        GameRoot::UISystem().OpenUI<PopupTargetInsufficient>(
            {GameRoot::Lifetime(), [idx, location](PopupTargetInsufficient& popup) { popup.Init(idx, location); }});
        return;
    }
    ShowShortOfGems({});
}

void ProjectUtility::GotoShop(Config::CurrencyID) {}

bool ProjectUtility::CheckCashPromotion() {
    return Morvasta::Define::ValueOr("Shop_currency_gem_promotion_switch", 0) >= 1 &&
           GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::PromotionPurchased) == 0;
}

int ProjectUtility::GetShopCashPromotionCount(const std::string& pid, int maxCount) {
    UserDataSystem& user = GameRoot::UserData();
    // The result may be 0 or negative: 3 purchases against a maximum of 2 give -1. Callers have to
    // test for more than 0.
    const int bought = user.GetRecordCount(Config::RecordCountKeys::BuyInAppCash, pid);
    if (bought != 0) return maxCount - bought;
    if (!user.BuyInappIds.Contains(pid)) return maxCount;
    // Bought before purchases were counted: that was one.
    user.AddRecordCount(Config::RecordCountKeys::BuyInAppCash, 1, pid);
    return maxCount - 1;
}

// Tells whether one of the five offers had been shown before this call, and marks the given one as
// shown. With no flag set, the starter package gets false; no-ads asked next gets true, because
// the starter's flag is set by then. A package without a flag only gets the answer and marks
// nothing.
bool ProjectUtility::CheckOneDayPackage(int idx) {
    using Config::RecordKeys;
    UserDataSystem& user = GameRoot::UserData();
    const auto isSet = [&user](RecordKeys key) { return user.GetRecordValue(key) >= 1; };
    const RecordKeys flags[] = {RecordKeys::ShowNoAdsPackage, RecordKeys::ShowStarterPackage,
                                RecordKeys::ShowDailyPackgae, RecordKeys::ShowSoftPackage,
                                RecordKeys::ShowNoAdsDiscount};
    // Must be read before a flag is set below, or the first showing would already report itself.
    const bool anyBefore = std::ranges::any_of(flags, isSet);
    const bool bought = user.ShopData.PurchasePackages.Contains(idx);
    const auto flagOf = [](int package) -> std::optional<RecordKeys> {
        switch (package) {
            case Morvasta::InAppPurchaseManager::Starter_PackageIdx: return RecordKeys::ShowStarterPackage;
            case Morvasta::InAppPurchaseManager::Daily_PackageIdx: return RecordKeys::ShowDailyPackgae;
            case Morvasta::InAppPurchaseManager::NoAds_PackageIdx: return RecordKeys::ShowNoAdsPackage;
            case Morvasta::InAppPurchaseManager::Soft_PackageIdx: return RecordKeys::ShowSoftPackage;
            default: return std::nullopt;
        }
    };
    if (idx == Morvasta::InAppPurchaseManager::NoAds_Discount_PackageIdx) {
        // The first showing of the discount is always allowed.
        if (!bought && !isSet(RecordKeys::ShowNoAdsDiscount)) {
            user.SetRecordValue(RecordKeys::ShowNoAdsDiscount, 1);
            // Returns false even when other offers were shown before. Later calls, or a discount
            // already bought, fall through to the common answer.
            return false;
        }
    } else if (const auto flag = flagOf(idx); flag && !bought && !isSet(*flag)) {
        user.SetRecordValue(*flag, 1);
    }
    return anyBefore;
}

bool ProjectUtility::IsBuyInappCheck(const std::string& productID) {
    return GameRoot::UserData().BuyInappIds.Contains(productID);
}

bool ProjectUtility::IsBuyInappPacakgeCheck(int packageIdx) {
    const std::string id = GetProductId(packageIdx);
    // A package without a product id counts as not bought, whatever the saved ids hold.
    return !id.empty() && IsBuyInappCheck(id);
}

std::string ProjectUtility::GetProductId(int idx) {
    if (const auto package = Morvasta::ShopPackage::GetData(idx)) return package->product_id;
    if (const auto other = Morvasta::ShopEtc::GetData(idx)) return other->product_id;
    return {};
}

int ProjectUtility::IsSpecialSale(const std::string& product_id) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    if (!sale.IsSpecialSale.Value()) return 0;
    // Any sale row but the first covers every product: during row 2 each id gives 2. The first
    // row, or a sale without a row, covers only ids that carry a mark.
    if (sale.curInfo && sale.curInfo->idx != kFirstSale) return sale.curInfo->idx;
    const bool marked = product_id.find("blackfriday") != std::string::npos ||
                        product_id.find("bf") != std::string::npos || product_id.find("BF") != std::string::npos;
    return marked ? 1 : 0;
}

std::string ProjectUtility::GetInappPrice(const std::string& product_id) {
    const Morvasta::InAppPurchaseManager& store = GameRoot::InAppPurchaseManager();
    const auto product = store.GetProduct(product_id);
    if (!product) {
        // Until the store has answered there are no prices to show; a product that it does not know is a mistake.
        if (store.IsInitialized()) Log::Error("product is null : " + product_id);
        return {};
    }
    // The pointer refers to the local `product`, which lives until the text has been copied out.
    return GetInappPrice(&*product);
}

std::string ProjectUtility::GetInappPrice(const StoreKit::Product* product) {
    return product ? product->localizedPriceString : std::string();
}

std::string ProjectUtility::FormatInappPrice(const StoreKit::Product* product, float price) {
    if (!product) return {};
    // The single-precision amount, to the seven digits that it holds.
    char digits[32];
    // A float 4.99 widens to about 4.98999977; printing seven digits and reading them back gives
    // the double 4.99, so no stray digits reach the rounding.
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(price));
    return ReplaceLocalizedPriceAmount(product->localizedPriceString, std::strtod(digits, nullptr));
}

std::string ProjectUtility::ReplaceLocalizedPriceAmount(std::string_view localizedPriceString, double newPrice) {
    // Without a sample there is no style to follow, so the bare number is given. A text that holds
    // no number comes back unchanged, without the new price.
    if (localizedPriceString.empty()) return PlainDecimal(newPrice);
    const auto number = FindNumber(localizedPriceString);
    if (!number) return std::string(localizedPriceString);
    const auto [start, end] = *number;
    // "₩12,000" with 9900 gives "₩9,900": everything around the number is kept byte for byte.
    return std::string(localizedPriceString.substr(0, start)) +
           FormatNumberLikeSample(localizedPriceString.substr(start, end - start), newPrice) +
           std::string(localizedPriceString.substr(end));
}

std::string ProjectUtility::FormatNumberLikeSample(std::string_view sample, double value) {
    const size_t comma = sample.rfind(',');
    const size_t dot = sample.rfind('.');
    int decimals = 0;
    char decimalMark = '.';
    char groupMark = ',';
    const auto after = [&sample](size_t mark) { return static_cast<int>(sample.size() - mark - 1); };
    // With both marks present the later one is the decimal mark, so "1.299,00" with 1499.5 gives
    // "1.499,50".
    if (comma != std::string_view::npos && dot != std::string_view::npos) {
        const bool commaLater = comma > dot;
        decimals = after(commaLater ? comma : dot);
        decimalMark = commaLater ? ',' : '.';
        groupMark = commaLater ? '.' : ',';
    } else if (comma != std::string_view::npos) {
        // A lone comma with three digits after it groups thousands, as in "1,200"; with another
        // number of digits, as in "4,99", it is the decimal mark, and the dot takes over the
        // grouping.
        decimals = after(comma) == kGroupDigits ? 0 : after(comma);
        if (decimals > 0 || after(comma) != kGroupDigits) {
            decimalMark = ',';
            groupMark = '.';
        }
    } else if (dot != std::string_view::npos) {
        decimals = after(dot) == kGroupDigits ? 0 : after(dot);
    }

    // Rounded half away from zero, in whole units of the last decimal.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::abs(value) * scale;
    // The tiny last term lifts products that binary arithmetic leaves just below a half: 1.005 *
    // 100 comes out as 100.49999999999999 and would otherwise round down to 1.00 instead of 1.01.
    const long long units = static_cast<long long>(std::floor(scaled + 0.5 + scaled * 1e-12));
    const long long whole = units / static_cast<long long>(scale);
    const long long fraction = units % static_cast<long long>(scale);

    std::string digits = std::to_string(whole);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A mark goes in wherever the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % kGroupDigits == 0) grouped += groupMark;
        grouped += digits[i];
    }
    // An amount that rounds to zero takes no sign, so -0.001 at two decimals gives "0.00".
    if (value < 0 && units != 0) grouped.insert(grouped.begin(), '-');
    if (decimals > 0) {
        std::string tail = std::to_string(fraction);
        // Restores the leading zeros that the integer lost: 5 hundredths become "05". `fraction`
        // is below `scale`, so `tail` is never longer than `decimals` and the subtraction can't
        // wrap.
        tail.insert(tail.begin(), static_cast<size_t>(decimals) - tail.size(), '0');
        grouped += decimalMark + tail;
    }
    return grouped;
}
