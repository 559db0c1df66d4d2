/*
 * Links the game's purchase screens to the platform store and turns store answers into saved
 * goods. `BuyProductID` records the waiting purchase; the store then answers through
 * `ProcessPurchase` or `OnPurchaseFailed`, and `InvokePurchaseResult` ends the wait with one
 * result. Fixed goods and chapter passes are granted here, while consumables are granted by the
 * waiting caller. On the delivery path the order is grant, mark the transaction, save, then
 * confirm. Deliveries that cannot be handled yet sit in `held` until the save is loaded, or in
 * `unclaimed` until the product is bought again. Restores run apart from purchases, with a
 * numbered attempt that either the store's answer or a timeout closes.
 */
#include "game/shop/InAppPurchaseManager.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Text.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/Kits.h"

namespace Morvasta {
namespace {

// Dereferences the pointer without a test, so the store must exist by the time this is called.
// `IsInitialized` looks at the pointer first for that reason.
StoreKit& Store() {
    return *Kits::Get().store;
}

/// The save holds the player's state only once start-up has loaded it.
bool SaveIsLoaded() {
    return GameRoot::LoadComplete();
}

Routine AfterLoad(Callback<> step) {
    co_await Until(SaveIsLoaded);
    step();
}

/// How long a restore waits for the store, whatever the time scale.
constexpr double kRestoreTimeoutSeconds = 30;

Routine RestoreTimeout(Callback<> onTimeout) {
    co_await UnscaledSeconds(kRestoreTimeoutSeconds);
    onTimeout();
}

// The analytics event takes the price as text with a decimal point, so a comma is replaced: "4,99"
// becomes "4.99".
std::string PriceText(double price) {
    return Text::Replace(Format("{0}", price), ",", ".");
}

}  // namespace

// The handlers are attached before the store starts, so a delivery that comes during its start
// already has somewhere to go.
void InAppPurchaseManager::Init() {
    Store().delivered.Add(this, &InAppPurchaseManager::ProcessPurchase);
    Store().failed.Add(this, &InAppPurchaseManager::OnPurchaseFailed);
    // A store that fails to start stays shut for this run, and every purchase fails at once.
    Store().Initialize({this, [](bool) {}});
}

bool InAppPurchaseManager::IsInitialized() const {
    return Kits::Get().store && Store().IsInitialized();
}

// An empty result covers three cases alike: the store is not up, the id is empty, or the store has
// no such product. Callers treat them all as "cannot be bought".
std::optional<StoreKit::Product> InAppPurchaseManager::GetProduct(const std::string& productID) const {
    if (!IsInitialized() || productID.empty()) return std::nullopt;
    return Store().GetProduct(productID);
}

void InAppPurchaseManager::BuyProductID(const std::string& productId, int table, int specialSale,
                                        Callback<Result> onComplete) {
    checkNonConsumable = true;
    if (!IsInitialized()) {
        checkNonConsumable = false;
        return onComplete(Result::Failed);
    }
    // These fields must be set before anything below can answer. `ProcessPurchase` compares
    // `buyingProduct` with the delivered id to see whether someone waits, and `LogPurchase` reads
    // the two indexes.
    onCompeleteAction = std::move(onComplete);
    buyingProduct = productId;
    tableIdx = table;
    isSpecialSaleIdx = specialSale;

    const std::optional<StoreKit::Product> product = GetProduct(productId);
    if (IsFixedNonConsumable(productId)) {
        if (product && product->hasReceipt) {
            // Owned already: it is given again, without a new charge.
            GrantNonConsumableProduct(productId);
            if (!product->transactionID.empty()) MarkGranted(product->transactionID);
            GameRoot::UserData().Save(true);
            return InvokePurchaseResult(Result::Success);
        }
        // The result comes later, through `ProcessPurchase` or `OnPurchaseFailed`; until then the
        // callback stays stored.
        if (product && product->availableToPurchase) return Store().Purchase(productId);
        return InvokePurchaseResult(Result::Failed);
    }
    // A delivery that nobody waited for was paid for already.
    const auto paid = std::ranges::find_if(
        unclaimed, [&productId](const StoreKit::Delivery& delivery) { return delivery.product.id == productId; });
    if (paid != unclaimed.end()) {
        // Copied before the erase, which would destroy the element that `paid` points to. Since
        // `buyingProduct` is already set, `ProcessPurchase` now sees this delivery as waited for.
        // Example: T1 arrived with nobody waiting and was kept; buying the same product finds T1,
        // reports success, saves and confirms it, and `Store().Purchase` is not called.
        const StoreKit::Delivery delivery = *paid;
        unclaimed.erase(paid);
        return ProcessPurchase(delivery);
    }
    if (product && product->availableToPurchase) return Store().Purchase(productId);
    InvokePurchaseResult(Result::Failed);
}

void InAppPurchaseManager::InvokePurchaseResult(Result result) {
    // The callback is taken out and the waiting state cleared before the call. A callback that
    // starts another purchase at once then writes fresh state, which nothing here wipes
    // afterwards, and a second answer finds no callback to run.
    const Callback<Result> callback = std::exchange(onCompeleteAction, {});
    checkNonConsumable = false;
    buyingProduct.clear();
    if (callback) callback(result);
}

bool InAppPurchaseManager::Granted(const std::string& transactionID) const {
    return GameRoot::UserData().GetRecordValue(Config::RecordKeys::PurchaseTransaction, transactionID) > 0;
}

// Writes the mark into the save data in memory only. It lasts once the caller saves, which has to
// happen before the store gets its confirmation.
void InAppPurchaseManager::MarkGranted(const std::string& transactionID) {
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::PurchaseTransaction, 1, transactionID);
}

// Takes a delivery from the store, from `held` or from `unclaimed`. It ends in one of four ways:
// put off until the save is loaded, confirmed again because it was granted before, granted and
// confirmed, or kept unconfirmed for a later purchase.
void InAppPurchaseManager::ProcessPurchase(const StoreKit::Delivery& delivery) {
    if (!SaveIsLoaded()) {
        held.push_back(delivery);
        // Only the first held delivery starts the waiting routine; those that follow join the same
        // list. With three deliveries before the load, one routine handles all three.
        if (held.size() == 1) GameRoot::StartRoutine(AfterLoad({this, &InAppPurchaseManager::ProcessHeldPurchases}));
        return;
    }
    const std::string& id = delivery.product.id;
    // Needs both a stored callback and the same product. A delivery of product A while the player
    // waits for B leaves B's wait untouched.
    const bool waitedFor = onCompeleteAction && buyingProduct == id;
    // The save already holds these goods: the crash came between the save and the confirmation.
    if (Granted(delivery.transactionID)) {
        // Confirmed without granting anything, so a repeated delivery cannot give the goods twice.
        // A purchase waiting for this product still gets its success.
        Store().Confirm(delivery.transactionID);
        if (waitedFor) InvokePurchaseResult(Result::Success);
        return;
    }
    // These goods follow from the product id alone, so they are granted even when nobody waits,
    // for instance after a restart in the middle of a purchase.
    if (IsFixedNonConsumable(id) || IsChapterPassProductId(id)) {
        GrantNonConsumableProduct(id);
        MarkGranted(delivery.transactionID);
        LogPurchase(delivery.product, delivery.transactionID);
        // The goods and the mark go into one save, and the confirmation follows it. Confirming
        // first would let a crash in between lose a paid purchase.
        GameRoot::UserData().Save(true);
        Store().Confirm(delivery.transactionID);
        if (waitedFor) InvokePurchaseResult(Result::Success);
        return;
    }
    if (!waitedFor) {
        // Kept for the next purchase of this product, which then costs nothing.
        if (std::ranges::none_of(unclaimed, [&delivery](const StoreKit::Delivery& other) {
                // The store may deliver an unconfirmed transaction more than once. Keeping each
                // transaction id once stops a single payment from serving two purchases.
                return other.transactionID == delivery.transactionID;
            })) {
            unclaimed.push_back(delivery);
        }
        return;
    }
    // The caller grants the goods on success and saves; the transaction goes into that same save.
    MarkGranted(delivery.transactionID);
    // Logged before the result goes out, because a callback that starts a new purchase would
    // overwrite `tableIdx` and `isSpecialSaleIdx`.
    LogPurchase(delivery.product, delivery.transactionID);
    // Must come before the save: the callback adds the goods. Saving first would store the mark
    // without them, and after a crash the delivery would count as granted.
    InvokePurchaseResult(Result::Success);
    GameRoot::UserData().Save(true);
    Store().Confirm(delivery.transactionID);
}

void InAppPurchaseManager::ProcessHeldPurchases() {
    // The list is emptied before the loop, so a delivery held while it runs goes into a new list
    // instead of the one being walked, and as its first entry starts a new routine.
    const std::vector<StoreKit::Delivery> waiting = std::exchange(held, {});
    for (const StoreKit::Delivery& delivery : waiting) ProcessPurchase(delivery);
}

void InAppPurchaseManager::OnPurchaseFailed(const StoreKit::Failure& failure) {
    // A failure of some other product must not end the current wait.
    if (failure.productId != buyingProduct) return;
    // The store refuses to sell a fixed product that the player owns already. That counts as
    // success: the goods are granted again and saved.
    if (IsAlreadyOwnedPurchaseFailure(failure.reason, failure.message) && IsFixedNonConsumable(failure.productId)) {
        GrantNonConsumableProduct(failure.productId);
        GameRoot::UserData().Save(true);
        return InvokePurchaseResult(Result::Success);
    }
    if (TryHandleDuplicateChapterPass(failure.productId, failure.reason)) return;
    InvokePurchaseResult(Result::Failed);
}

// Returns true only when it has reported the result itself; on false the caller still has to
// report one. Receipts are applied first, then this pass is recorded directly in case its receipt
// was not among them.
bool InAppPurchaseManager::TryHandleDuplicateChapterPass(const std::string& productId, StoreKit::FailureReason reason) {
    if (reason != StoreKit::FailureReason::DuplicateTransaction || !IsChapterPassProductId(productId)) return false;
    ApplyChapterPassesFromStoreReceipts();
    GrantChapterPassProduct(productId);
    if (!GameRoot::UserData().BuyInappIds.Contains(productId)) return false;
    GameRoot::UserData().Save(true);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
    InvokePurchaseResult(Result::Success);
    return true;
}

void InAppPurchaseManager::GrantChapterPassProduct(const std::string& productId) {
    // A pass already recorded ends here, so repeated calls neither add it twice nor save again.
    if (!IsChapterPassProductId(productId) || GameRoot::UserData().BuyInappIds.Contains(productId)) return;
    GameRoot::UserData().BuyInappIds.Add(productId);
    GameRoot::UserData().Save(true);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
}

void InAppPurchaseManager::ApplyChapterPassesFromStoreReceipts() {
    if (!IsInitialized()) return;
    // Remembers whether a pass was new, so that several new passes cost one save and one
    // notification update, and none at all costs neither.
    bool added = false;
    for (const ChapterPassData& row : ChapterPass::DataList()) {
        if (row.product_id.empty()) continue;
        const auto product = GetProduct(row.product_id);
        if (!product || !product->hasReceipt || GameRoot::UserData().BuyInappIds.Contains(row.product_id)) continue;
        GameRoot::UserData().BuyInappIds.Add(row.product_id);
        added = true;
    }
    if (!added) return;
    GameRoot::UserData().Save(true);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
}

bool InAppPurchaseManager::GrantAutoTreatFromStoreIfOwned() {
    if (!IsInitialized()) return false;
    // The automatic treats are not among the goods that a purchase gives again: a new save gets them back here.
    const auto products = Store().Products();
    const bool owned = std::ranges::any_of(products, [](const StoreKit::Product& product) {
        return product.id == AutoTreat_ProductID && product.hasReceipt;
    });
    if (!owned) return false;
    AddBuyInappId(AutoTreat_ProductID);
    GameRoot::TreatSystem().AutoTreat = true;
    GameRoot::TreatSystem().CheckAutoTreat();
    GameRoot::UserData().Save(true);
    return true;
}

bool InAppPurchaseManager::IsAlreadyOwnedPurchaseFailure(StoreKit::FailureReason reason, const std::string& message) {
    if (reason == StoreKit::FailureReason::DuplicateTransaction) return true;
    // Upper case makes the search ignore the message's case: "Item already owned" becomes "ITEM
    // ALREADY OWNED" and matches the second form.
    const std::string upper = Text::ToUpper(message);
    return Text::Contains(upper, "ALREADY_OWNED") || Text::Contains(upper, "ALREADY OWNED");
}

void InAppPurchaseManager::LogPurchase(const StoreKit::Product& product, const std::string& transactionID) {
    UserDataSystem& user = GameRoot::UserData();
    user.AddRecordCount(Config::RecordCountKeys::BuyInAppCountTotal, 1);
    // Read after the increase, so the very first purchase gives 1 and also sends the
    // first-purchase event below.
    const int count = user.GetRecordCount(Config::RecordCountKeys::BuyInAppCountTotal);
    const std::string place = EnumName(GameRoot::ShopSystem().curLocation);
    // In the main game there is no event mission, and -1 stands for that.
    const int mission =
        GameRoot::CurGameType() == GameType::Main ? -1 : user.userEventData->MissionOrderProperty.Value();
    LogStageEvent("m_purchase_inapp", {{"idx", tableIdx},
                                       {"count", count},
                                       {"place", place},
                                       {"mission", mission},
                                       {"special_sale", isSpecialSaleIdx}});
    if (count == 1) {
        LogStageEvent("m_purchase_first",
                      {{"idx", tableIdx}, {"place", place}, {"mission", mission}, {"special_sale", isSpecialSaleIdx}});
    }
    // While a recovery flag is up, the purchase event is held back; the stage events above are
    // still sent.
    const bool restoring = recoveryNoads || recoveryRevenue || recoveryChapter || recoveryAutoTreat ||
                           recoveryNoadsLite || recoveryNoadsLiteUpgrade;
    if (!restoring) {
        GameRoot::PluginSystem().AnalyticsProp.InAppPurchaseEvent({product.isoCurrencyCode, product.id,
                                                                   PriceText(product.localizedPrice), transactionID,
                                                                   std::to_string(isSpecialSaleIdx)});
    }
}

// An empty name before the store is up matches no platform in `RestorePurchase`, so a restore
// asked for too early fails at once.
std::string InAppPurchaseManager::PlatformName() const {
    return IsInitialized() ? Store().PlatformName() : std::string();
}

void InAppPurchaseManager::RestorePurchase(Callback<Result> onComplete) {
    const std::string platform = PlatformName();
    if (platform != "Android" && platform != "IPhonePlayer" && platform != "OSXPlayer") {
        if (onComplete) onComplete(Result::Failed);
        return;
    }
    if (platform != "Android") recoveryAutoTreat = true;
    // A store that never answers fails the restore after a while; an answer after that is too late.
    const int attempt = ++restoreAttempt;
    restoreCallback = std::move(onComplete);
    GameRoot::StartRoutine(RestoreTimeout({this, [this, attempt] {
                                               if (attempt != restoreAttempt) return;
                                               ++restoreAttempt;
                                               ClearRecoveryState();
                                               if (const Callback<Result> callback = std::exchange(restoreCallback, {}))
                                                   callback(Result::Failed);
                                           }}));
    Store().Restore({this, [this, attempt](bool restored) {
                         if (attempt != restoreAttempt) return;
                         ++restoreAttempt;
                         const Callback<Result> onComplete = std::exchange(restoreCallback, {});
                         if (!restored) {
                             ClearRecoveryState();
                             if (onComplete) onComplete(Result::Failed);
                             return;
                         }
                         // Reset only once the store has answered with success, so a failed
                         // restore leaves the previous count in place.
                         restoredCount = 0;
                         for (const StoreKit::Product& product : Store().Products()) {
                             if (!IsFixedNonConsumable(product.id) || !product.hasReceipt) continue;
                             ++restoredCount;
                             GrantNonConsumableProduct(product.id);
                             // Marking the transaction makes a later delivery of it count as
                             // granted, so it is just confirmed. A product without a transaction
                             // id has nothing to mark.
                             if (!product.transactionID.empty()) MarkGranted(product.transactionID);
                             GameRoot::UserData().Save(true);
                         }
                         // Counted apart from the loop above, since this product is granted and
                         // saved by its own method.
                         if (GrantAutoTreatFromStoreIfOwned()) ++restoredCount;
                         // The flags are lowered before the callback, so a purchase that it starts
                         // is logged as an ordinary one. The count is complete by then as well,
                         // ready for `RestoredCount`.
                         ClearRecoveryState();
                         if (onComplete) onComplete(Result::Success);
                     }});
}

void InAppPurchaseManager::ClearRecoveryState() {
    recoveryNoads = recoveryRevenue = recoveryChapter = recoveryAutoTreat = false;
    recoveryNoadsLite = recoveryNoadsLiteUpgrade = false;
}

}  // namespace Morvasta
