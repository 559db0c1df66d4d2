#include <map>

#include "core/Csv.h"
#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/scene/Timers.h"
#include "kits/StoreKit.h"
#include "kits/local/Faults.h"
#include "kits/local/Makers.h"
#include "kits/local/StoreConfirm.h"

namespace {

const Setting<std::string> kPlatform{
    "store.platform", "Android", "What the practice store calls its platform; restoring works on Android and iPhone"};
const Setting<bool> kDeclined{"store.decline", false, "The practice store declines every payment"};
const Setting<float> kDelay{
    "store.delay", 0, "Seconds between a confirmed payment and its delivery", {.least = 0, .most = 3600}};
const Setting<bool> kTwice{"store.deliver-twice", false, "The practice store delivers every purchase twice"};
const Setting<bool> kSkipSheet{"store.auto-confirm", false, "Buys without asking, as a test may want"};

constexpr Faults::Service kService{"store"};
constexpr const char* kLedgerFile = "store.json";

using Product = StoreKit::Product;

StoreKit::ProductType TypeOf(std::string_view name) {
    if (name == "NonConsumable") return StoreKit::ProductType::NonConsumable;
    if (name == "Subscription") return StoreKit::ProductType::Subscription;
    return StoreKit::ProductType::Consumable;
}

/// The practice store: a catalogue in the content pack, and a ledger of what was bought in the data folder, beside
/// the save and apart from it. Nothing is charged.
class LocalStore final : public StoreKit, public Tracked {
public:
    void Initialize(Callback<bool> done) override {
        Faults::Answer(kService, {this, [this, done](bool works) {
                                      if (works) works = ReadCatalogue();
                                      initialized = works;
                                      if (works) ReadLedger();
                                      done(works);
                                      if (works) DeliverPending();
                                  }});
    }

    bool IsInitialized() const override { return initialized; }

    std::optional<Product> GetProduct(const std::string& id) const override {
        const auto found = catalogue.find(id);
        if (!initialized || found == catalogue.end()) return std::nullopt;
        return WithReceipt(found->second);
    }

    std::vector<Product> Products() const override {
        std::vector<Product> products;
        if (!initialized) return products;
        for (const std::string& id : order) products.push_back(WithReceipt(catalogue.at(id)));
        return products;
    }

    void Purchase(const std::string& id) override {
        const auto found = catalogue.find(id);
        if (!initialized || found == catalogue.end()) return Fail(id, FailureReason::ProductUnavailable, "");
        if (found->second.type != ProductType::Consumable && owned.contains(id)) {
            return Fail(id, FailureReason::DuplicateTransaction, "ITEM_ALREADY_OWNED");
        }
        const auto pay = [this, id](bool buy) {
            if (!buy) return Fail(id, FailureReason::UserCancelled, "The player closed the sheet");
            Faults::Answer(kService, {this, [this, id](bool works) {
                                          if (!works || kDeclined.Get()) {
                                              return Fail(id, FailureReason::PaymentDeclined, "Declined");
                                          }
                                          Pay(id);
                                      }});
        };
        if (kSkipSheet.Get()) return Timers::NextFrame({this, [pay] { pay(true); }});
        StoreConfirm::Open(found->second.localizedTitle, found->second.localizedPriceString, {this, pay});
    }

    void Confirm(const std::string& transactionID) override {
        if (pending.erase(transactionID) > 0) WriteLedger();
    }

    void Restore(Callback<bool> done) override {
        Faults::Answer(kService, {this, [done](bool works) { done(works); }});
    }

    std::string PlatformName() const override { return kPlatform.Get(); }

private:
    bool ReadCatalogue() {
        const auto text = Files::Read(Engine::Get().ContentDir() / "store" / "catalogue.csv");
        if (!text) return false;
        try {
            const std::vector<Csv::Row> rows = Csv::Parse(*text, "store/catalogue.csv");
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const std::vector<std::string>& cells = rows[i].cells;
                if (cells.size() < 6) continue;
                Product product{.id = cells[0],
                                .type = TypeOf(cells[1]),
                                .localizedPriceString = cells[3],
                                .localizedTitle = cells[5],
                                .isoCurrencyCode = cells[4],
                                .localizedPrice = Text::ParseDouble(cells[2]).value_or(0)};
                if (!catalogue.contains(product.id)) order.push_back(product.id);
                catalogue[product.id] = product;
            }
        } catch (const Csv::Error& error) {
            Log::Warning(error.what());
            return false;
        }
        return true;
    }

    Product WithReceipt(Product product) const {
        for (const auto& [transaction, id] : pending) {
            if (id == product.id) {
                product.hasReceipt = true;
                product.transactionID = transaction;
            }
        }
        if (const auto found = owned.find(product.id); found != owned.end()) {
            product.hasReceipt = true;
            product.transactionID = found->second;
        }
        return product;
    }

    void Pay(const std::string& id) {
        const std::string transaction = "practice-" + std::to_string(++lastTransaction);
        pending[transaction] = id;
        if (catalogue.at(id).type != ProductType::Consumable) owned[id] = transaction;
        WriteLedger();
        const auto deliver = [this, transaction] { Deliver(transaction); };
        Timers::AfterUnscaled(kDelay.Get(), {this, deliver});
        if (kTwice.Get()) Timers::AfterUnscaled(kDelay.Get(), {this, deliver});
    }

    void Deliver(const std::string& transaction) {
        const auto found = pending.find(transaction);
        if (found == pending.end()) return;
        delivered(Delivery{WithReceipt(catalogue.at(found->second)), transaction});
    }

    void DeliverPending() {
        std::vector<std::string> transactions;
        for (const auto& [transaction, id] : pending) transactions.push_back(transaction);
        for (const std::string& transaction : transactions) {
            Timers::NextFrame({this, [this, transaction] { Deliver(transaction); }});
        }
    }

    void Fail(const std::string& id, FailureReason reason, std::string message) {
        Timers::NextFrame({this, [this, failure = Failure{id, reason, std::move(message)}] { failed(failure); }});
    }

    void ReadLedger() {
        const auto text = Files::Read(Engine::Get().DataDir() / kLedgerFile);
        const std::optional<Json> ledger = text ? Json::Parse(*text) : std::nullopt;
        if (!ledger || !ledger->IsObject()) return;
        lastTransaction = (*ledger)["last"].AsInt64();
        for (const Json::Member& member : (*ledger)["owned"].Members()) owned[member.first] = member.second.AsString();
        for (const Json::Member& member : (*ledger)["pending"].Members()) {
            if (catalogue.contains(member.second.AsString())) pending[member.first] = member.second.AsString();
        }
    }

    void WriteLedger() const {
        Json ledger = Json::Object();
        ledger.Set("last", Json(lastTransaction));
        Json& ownedJson = ledger.Set("owned", Json::Object());
        for (const auto& [id, transaction] : owned) ownedJson.Set(id, Json(transaction));
        Json& pendingJson = ledger.Set("pending", Json::Object());
        for (const auto& [transaction, id] : pending) pendingJson.Set(transaction, Json(id));
        if (!Files::WriteAtomic(Engine::Get().DataDir() / kLedgerFile, ledger.Dump(2))) {
            Log::Warning("The practice store could not write its ledger");
        }
    }

    bool initialized = false;
    std::map<std::string, Product> catalogue;
    std::vector<std::string> order;
    /// Product id to the transaction that bought it, for non-consumables.
    std::map<std::string, std::string> owned;
    /// Transactions delivered or being delivered, and not yet confirmed.
    std::map<std::string, std::string> pending;
    std::int64_t lastTransaction = 0;
};

}  // namespace

std::shared_ptr<StoreKit> LocalKits::MakeStore() {
    return std::make_shared<LocalStore>();
}
