/*
 * Stands between the store kit and the game: it registers products, starts purchases, passes
 * results on through app-wide signals and keeps receipts per product to enforce purchase limits.
 * Initialization must succeed before Purchase can work, since only then is m_Controller set. A
 * delivery goes from the store through ProcessPurchase to the followers of OnPurchaseComplete, who
 * must call the completion's confirm; that call records the receipt and then confirms the
 * transaction at the store.
 */
#include "game/shop/IAPManager.h"

#include <algorithm>

#include "core/AppScope.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "engine/Time.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(Vantreole::IAPManager);

namespace Vantreole {

namespace {

/// The app's events, which outlive whoever follows them.
struct Events {
    // True when waiting for the store begins, false when it ends.
    Signal<bool> connect;
    // The flag is true on failure and false on success; on success the reason is Unknown and
    // carries no meaning.
    Signal<bool, StoreKit::FailureReason> ready;
    Signal<const IAPManager::Completion&> complete;
    Signal<StoreKit::FailureReason> failure;
    Signal<bool, const std::string&, const std::string&> restore;
};

Events& AppEvents() {
    return PerApp<Events>();
}

std::int64_t NowMilliseconds() {
    return (Time::DeviceUtcNow() - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
}

/// A stored time of 0 is never on the day of anything.
bool SameUtcDay(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return false;
    // Times are in milliseconds and days are UTC days. 86399999 and 86400000 are one millisecond
    // apart but fall on the 1st and 2nd of January 1970, so they do not match.
    return DateTime::FromUnixSeconds(a / 1000).Date() == DateTime::FromUnixSeconds(b / 1000).Date();
}

}  // namespace

Signal<bool>& IAPManager::OnConnect() {
    return AppEvents().connect;
}

Signal<bool, StoreKit::FailureReason>& IAPManager::OnPurchaseReady() {
    return AppEvents().ready;
}

Signal<const IAPManager::Completion&>& IAPManager::OnPurchaseComplete() {
    return AppEvents().complete;
}

Signal<StoreKit::FailureReason>& IAPManager::OnPurchaseFailure() {
    return AppEvents().failure;
}

Signal<bool, const std::string&, const std::string&>& IAPManager::OnRestore() {
    return AppEvents().restore;
}

// Does nothing unless someone already follows OnPurchaseReady, because the outcome is told only
// there. A store passed in stays the caller's and must outlive its use here; without one, the
// kit's store is taken and held in ownedStore.
void IAPManager::Initialization(const std::vector<ProductData>& list, bool execConnectUI, StoreKit* store) {
    if (OnPurchaseReady().Count() == 0 || list.empty()) return;
    m_Products.clear();
    for (const ProductData& product : list) {
        m_Products.push_back({product.PID, StoreKit::ProductType::Consumable});
    }
    if (!store) {
        ownedStore = Kits::Get().store;
        store = ownedStore.get();
    }
    if (!store) return OnInitializeFailed(StoreKit::FailureReason::ProductUnavailable);
    if (execConnectUI) OnConnect()(true);
    // Without this, a second initialisation would leave the old hooks in place and handle each
    // delivery twice.
    storeHooks.Clear();
    // Hooked up before the store starts, so that purchases still pending from an earlier session
    // are not missed if they arrive during start-up.
    store->delivered.Add(storeHooks, [this](const StoreKit::Delivery& delivery) {
        if (IsRegistered(delivery.product.id)) ProcessPurchase(delivery);
    });
    store->failed.Add(storeHooks, [this](const StoreKit::Failure& failure) {
        if (IsRegistered(failure.productId)) OnPurchaseFailed(failure);
    });
    store->Initialize({storeHooks, [this, store](bool ok) {
                           if (!ok) return OnInitializeFailed(StoreKit::FailureReason::Unknown);
                           // Set before the followers hear that the store is ready, so they can
                           // query prices or buy from within that signal.
                           m_Controller = store;
                           OnInitialized();
                       }});
}

void IAPManager::OnInitialized() {
    OnConnect()(false);
    OnPurchaseReady()(false, StoreKit::FailureReason::Unknown);
    isInitialize = true;
}

void IAPManager::OnInitializeFailed(StoreKit::FailureReason reason) {
    OnConnect()(false);
    OnPurchaseReady()(true, reason);
}

bool IAPManager::IsRegistered(const std::string& pid) const {
    return std::ranges::any_of(m_Products, [&pid](const ProductData& product) { return product.PID == pid; });
}

void IAPManager::ProcessPurchase(const StoreKit::Delivery& delivery) {
    OnConnect()(false);
    if (delivery.product.id.empty() || delivery.transactionID.empty()) {
        // Without both ids there is nothing to record or confirm, so the followers hear of a
        // failure instead.
        return OnPurchaseFailure()(StoreKit::FailureReason::Unknown);
    }
    // The store keeps the purchase pending until the follower confirms it.
    Completion completion;
    completion.productId = delivery.product.id;
    completion.transactionId = delivery.transactionID;
    completion.purchaseTime = NowMilliseconds();
    // The receipt is put together here from the delivery. The store name is empty if a delivery
    // comes before m_Controller is set.
    completion.receipt = Json::Object({{"Store", m_Controller ? m_Controller->PlatformName() : std::string()},
                                       {"TransactionID", delivery.transactionID},
                                       {"ProductId", delivery.product.id}})
                             .Dump();
    const Ref<IAPManager> self(this);
    // May be called long after this method has returned, so it holds copies of the ids and a Ref
    // that is checked for a manager that is gone.
    completion.confirm = [self, pid = completion.productId, id = completion.transactionId,
                          time = completion.purchaseTime] {
        IAPManager* manager = self.Get();
        if (!manager) return;
        // Recorded before the store is told, so the purchase counts towards the limits by the time
        // it is closed. Calling confirm twice adds no second receipt, as AddReceipt knows the
        // transaction.
        manager->AddReceipt(pid, id, time);
        if (manager->m_Controller) manager->m_Controller->Confirm(id);
    };
    OnPurchaseComplete()(completion);
}

void IAPManager::OnPurchaseFailed(const StoreKit::Failure& failure) {
    // A failed purchase leaves nothing pending at the store to confirm.
    OnConnect()(false);
    OnPurchaseFailure()(failure.reason);
}

// True means only that the purchase was started; its result comes through the signals. On false no
// signal is sent, so the caller has to react itself.
bool IAPManager::Purchase(const std::string& pid) {
    if (!m_Controller || !IsRegistered(pid) || !m_Controller->GetProduct(pid)) return false;
    // Ended by the false that ProcessPurchase or OnPurchaseFailed sends, whichever answer comes.
    OnConnect()(true);
    m_Controller->Purchase(pid);
    return true;
}

void IAPManager::RestoreTransactions(std::function<void(bool)>) {}

void IAPManager::AddReceipt(const std::string& pid, const std::vector<IAPData>& list) {
    for (const IAPData& data : list) AddReceipt(pid, data);
}

void IAPManager::AddReceipt(const std::string& pid, const IAPData& data) {
    // A transaction is counted once per product. Entries without a transaction id cannot be
    // compared and are always added.
    if (!data.TRANSACTION_ID.empty() && HasReceipt(pid, data.TRANSACTION_ID)) return;
    m_DicOfReceipt[pid].push_back(data);
}

void IAPManager::AddReceipt(const std::string& pid, const std::string& transactionId, std::int64_t dt) {
    AddReceipt(pid, IAPData{dt, transactionId});
}

bool IAPManager::HasReceipt(const std::string& pid, const std::string& transactionId) const {
    const auto found = m_DicOfReceipt.find(pid);
    if (found == m_DicOfReceipt.end()) return false;
    return std::ranges::any_of(found->second,
                               [&transactionId](const IAPData& data) { return data.TRANSACTION_ID == transactionId; });
}

// Tells whether another purchase is within the limits, where 0 means no limit. A total limit, if
// set, decides alone; the daily one is used only without it. With maxPurchase 3, two receipts
// still allow a purchase and three do not.
bool IAPManager::IsValidProduct(const std::string& pid, int maxPurchase, int dailyMaxPurchase,
                                std::int64_t currentTime) const {
    if ((maxPurchase == 0 && dailyMaxPurchase == 0) || !m_DicOfReceipt.contains(pid)) return true;
    if (maxPurchase != 0) return GetPurchasedCount(pid) < maxPurchase;
    return GetDailyPurchaseCount(pid, currentTime) < dailyMaxPurchase;
}

int IAPManager::GetPurchasedCount(const std::string& pid) const {
    const auto found = m_DicOfReceipt.find(pid);
    return found == m_DicOfReceipt.end() ? 0 : static_cast<int>(found->second.size());
}

// Counts receipts from the UTC day of currentTime, which is in milliseconds like the stored times.
int IAPManager::GetDailyPurchaseCount(const std::string& pid, std::int64_t currentTime) const {
    const auto found = m_DicOfReceipt.find(pid);
    if (found == m_DicOfReceipt.end()) return 0;
    return static_cast<int>(std::ranges::count_if(
        found->second, [currentTime](const IAPData& data) { return SameUtcDay(data.DT, currentTime); }));
}

std::optional<StoreKit::Product> IAPManager::GetProductData(const std::string& pid) const {
    if (!m_Controller) return std::nullopt;
    return m_Controller->GetProduct(pid);
}

// Copies only the descriptive fields, so anything else the store's product carries is left at its
// default.
std::optional<StoreKit::Product> IAPManager::GetMetaData(const std::string& pid) const {
    auto product = GetProductData(pid);
    if (!product) return std::nullopt;
    StoreKit::Product meta;
    meta.id = product->id;
    meta.localizedTitle = product->localizedTitle;
    meta.localizedDescription = product->localizedDescription;
    meta.localizedPriceString = product->localizedPriceString;
    meta.localizedPrice = product->localizedPrice;
    meta.isoCurrencyCode = product->isoCurrencyCode;
    return meta;
}

// 0.0 also stands for a product that is unknown or a store that is not ready, so it must not be
// read as free.
double IAPManager::GetLocalizedPrice(const std::string& pid) const {
    const auto product = GetProductData(pid);
    return product ? product->localizedPrice : 0.0;
}

std::string IAPManager::GetLocalizedPriceString(const std::string& pid) const {
    const auto product = GetProductData(pid);
    // kNoPrice covers both a missing product and one whose price text is empty.
    return product && !product->localizedPriceString.empty() ? product->localizedPriceString : kNoPrice;
}

// Ends the manager's work for everyone: the signals belong to the app, so clearing them also
// removes followers that other objects added.
void IAPManager::DisposeObject() {
    Events& events = AppEvents();
    events.connect.Clear();
    events.ready.Clear();
    events.complete.Clear();
    events.failure.Clear();
    events.restore.Clear();
    // The hooks go first so that the store cannot call back into this object, then the pointer
    // that may refer to ownedStore, and then the store itself.
    storeHooks.Clear();
    m_Controller = nullptr;
    ownedStore.reset();
    isInitialize = false;
    m_DicOfReceipt.clear();
    SingletonGameObject::DisposeObject();
}

}  // namespace Vantreole
