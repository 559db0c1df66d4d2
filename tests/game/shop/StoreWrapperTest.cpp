/*
 * Tests the store wrapper against a scripted store that answers when told to, so the states
 * between a request and its answer can be examined. The fixture subscribes to the wrapper's static
 * events and keeps what they report in lists that the tests compare. A normal run initializes the
 * wrapper, lets the store start, requests a purchase, delivers it and then confirms it. The
 * remaining tests cover purchase limits over the receipt history and what disposal has to clear.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "game/shop/IAPManager.h"
#include "kits/StoreKit.h"
#include "support/GameTest.h"

namespace {

using Vantreole::IAPManager;
using Reason = StoreKit::FailureReason;

/// A store that answers when the test says so, and remembers what it was told.
class ScriptedStore final : public StoreKit {
public:
    // Keeps the callback without calling it. An empty pendingStart therefore shows that the
    // wrapper did not try to start the store.
    void Initialize(Callback<bool> done) override { pendingStart = std::move(done); }
    bool IsInitialized() const override { return started; }
    // The store knows a single product, which lets the tests tell an ID the store lacks from one
    // that was not registered with the wrapper.
    std::optional<Product> GetProduct(const std::string& id) const override {
        if (id != kGems) return std::nullopt;
        return Product{.id = kGems, .localizedPriceString = "$1.99", .localizedTitle = "Gems", .localizedPrice = 1.99};
    }
    std::vector<Product> Products() const override { return {*GetProduct(kGems)}; }
    // Records the request and delivers nothing: a test raises delivered or failed itself when it
    // wants the outcome.
    void Purchase(const std::string& id) override { purchases.push_back(id); }
    void Confirm(const std::string& transactionID) override { confirmed.push_back(transactionID); }
    void Restore(Callback<bool> done) override { done(true); }
    std::string PlatformName() const override { return "Android"; }

    // The flag changes before the callback runs, so a listener that asks IsInitialized during the
    // answer gets the new state. Initialize must have stored a callback first.
    void Start(bool ok) {
        started = ok;
        pendingStart(ok);
    }

    static constexpr const char* kGems = "gems_small";
    Callback<bool> pendingStart;
    bool started = false;
    std::vector<std::string> purchases;
    std::vector<std::string> confirmed;
};

class StoreWrapperTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        wrapper = IAPManager::Instance();
        // The events are static, so the handlers are added under the follower scope and write into
        // this fixture's own lists.
        IAPManager::OnConnect().Add(follower, [this](bool on) { connects.push_back(on); });
        IAPManager::OnPurchaseReady().Add(follower, [this](bool error, Reason) { readies.push_back(error); });
        IAPManager::OnPurchaseComplete().Add(
            follower, [this](const IAPManager::Completion& done) { completions.push_back(done); });
        IAPManager::OnPurchaseFailure().Add(follower, [this](Reason reason) { failures.push_back(reason); });
    }
    void TearDown() override {
        // Asks for the current instance because a test may have disposed the one in the wrapper
        // field. This runs while the store and the lists still exist, as members are destroyed
        // after TearDown.
        if (IAPManager* still = IAPManager::Instance()) still->DisposeObject();
        GameTest::TearDown();
    }
    /// Milliseconds since 1970 of a UTC moment.
    static std::int64_t At(int year, int month, int day, int hour = 12) {
        return DateTime(year, month, day, hour, 0, 0).ToUnixSeconds() * 1000;
    }

    ScriptedStore store;
    IAPManager* wrapper = nullptr;
    Scope follower;
    std::vector<bool> connects;
    std::vector<bool> readies;
    std::vector<IAPManager::Completion> completions;
    std::vector<Reason> failures;
};

TEST_F(StoreWrapperTest, StartsTheStoreOnlyForAFollowerAndAProductList) {
    wrapper->Initialization({}, true, &store);
    EXPECT_FALSE(store.pendingStart) << "an empty list starts nothing";
    // Removes the fixture's own ready handler, which is why it is added again further down before
    // the real start.
    IAPManager::OnPurchaseReady().Clear();
    wrapper->Initialization({{ScriptedStore::kGems}}, true, &store);
    EXPECT_FALSE(store.pendingStart) << "nobody waits for the answer";
    EXPECT_TRUE(connects.empty());

    IAPManager::OnPurchaseReady().Add(follower, [this](bool error, Reason) { readies.push_back(error); });
    wrapper->Initialization({{ScriptedStore::kGems}}, true, &store);
    // Connect goes on with the request and off with the answer, even when the answer is a failure.
    EXPECT_EQ(connects, std::vector<bool>{true});
    EXPECT_FALSE(wrapper->Purchase(ScriptedStore::kGems)) << "not before the store has started";
    store.Start(false);
    EXPECT_EQ(connects, (std::vector<bool>{true, false}));
    // The list holds the error flag, so true stands for a failed start.
    EXPECT_EQ(readies, std::vector<bool>{true});
    EXPECT_FALSE(wrapper->IsInitialize());

    // A failed start does not block another try: the same wrapper is initialized again and this
    // time reports no error.
    wrapper->Initialization({{ScriptedStore::kGems}}, false, &store);
    store.Start(true);
    EXPECT_EQ(readies, (std::vector<bool>{true, false}));
    EXPECT_TRUE(wrapper->IsInitialize());
    EXPECT_EQ(wrapper->GetLocalizedPriceString(ScriptedStore::kGems), "$1.99");
    EXPECT_DOUBLE_EQ(wrapper->GetLocalizedPrice(ScriptedStore::kGems), 1.99);
    EXPECT_EQ(wrapper->GetLocalizedPriceString("unknown"), IAPManager::kNoPrice);
    EXPECT_DOUBLE_EQ(wrapper->GetLocalizedPrice("unknown"), 0.0);
    ASSERT_TRUE(wrapper->GetMetaData(ScriptedStore::kGems));
    EXPECT_EQ(wrapper->GetMetaData(ScriptedStore::kGems)->localizedTitle, "Gems");
}

TEST_F(StoreWrapperTest, APurchaseIsRecordedAndConfirmedOnlyWhenItsFollowerConfirmsIt) {
    // The second product is registered with the wrapper but unknown to the store, while
    // "never_registered" below is missing from the wrapper's list. Both must be refused before a
    // request reaches the store.
    wrapper->Initialization({{ScriptedStore::kGems}, {"not_in_store"}}, false, &store);
    store.Start(true);
    // Drops the on and off of the start, so the list shows the purchase alone.
    connects.clear();
    EXPECT_FALSE(wrapper->Purchase("not_in_store"));
    EXPECT_FALSE(wrapper->Purchase("never_registered"));
    ASSERT_TRUE(wrapper->Purchase(ScriptedStore::kGems));
    EXPECT_EQ(store.purchases, std::vector<std::string>{ScriptedStore::kGems});
    EXPECT_EQ(connects, std::vector<bool>{true});

    store.delivered({.product = *store.GetProduct(ScriptedStore::kGems), .transactionID = "T-1"});
    EXPECT_EQ(connects, (std::vector<bool>{true, false}));
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].productId, ScriptedStore::kGems);
    EXPECT_EQ(completions[0].transactionId, "T-1");
    // Also pins the unit to milliseconds: a time in seconds would be about a thousand times
    // smaller and fail.
    EXPECT_GT(completions[0].purchaseTime, At(2020, 1, 1));
    EXPECT_NE(completions[0].receipt.find("T-1"), std::string::npos);
    EXPECT_TRUE(store.confirmed.empty()) << "pending until the follower has granted it";
    EXPECT_FALSE(wrapper->HasReceipt(ScriptedStore::kGems, "T-1"));
    // Confirming does two things at once: it tells the store the transaction is finished and it
    // writes the receipt into the history. Until then the purchase stays open on both sides.
    completions[0].confirm();
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"T-1"});
    EXPECT_TRUE(wrapper->HasReceipt(ScriptedStore::kGems, "T-1"));

    // A delivery that cannot be read, a refusal, and another product's purchase on the same store.
    store.delivered({.product = *store.GetProduct(ScriptedStore::kGems), .transactionID = ""});
    store.failed({.productId = ScriptedStore::kGems, .reason = Reason::UserCancelled});
    store.delivered({.product = {.id = "someone_elses"}, .transactionID = "T-2"});
    // The delivery without a transaction ID becomes an Unknown failure and the cancellation keeps
    // its reason. The foreign product adds neither a failure nor a completion, so the lists stay
    // at two and one.
    EXPECT_EQ(failures, (std::vector<Reason>{Reason::Unknown, Reason::UserCancelled}));
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(StoreWrapperTest, PurchaseLimitsCountTheHistoryInAllOrOnTheUtcDay) {
    const std::string pid = "daily_pack";
    // The first two times lie at hours 1 and 23 of one UTC day, so a day count shifted into
    // another time zone could split them.
    wrapper->AddReceipt(pid, {{At(2026, 1, 5, 1), "a"}, {At(2026, 1, 5, 23), "b"}, {At(2026, 1, 4), "c"}});
    wrapper->AddReceipt(pid, "a", At(2026, 1, 6));
    wrapper->AddReceipt(pid, "", 0);
    // Three entries, a dropped repeat of "a" and the unnamed one make 4.
    EXPECT_EQ(wrapper->GetPurchasedCount(pid), 4) << "a repeated transaction is kept once, an unnamed one always";
    struct Case {
        int max;
        int daily;
        std::int64_t now;
        bool valid;
    };
    // A limit of 0 means no limit. With 4 purchases a maximum of 5 passes and 4 fails, even on a
    // day without purchases. The busy day holds 2, so a daily limit of 2 fails and 3 passes. The
    // next day passes with a limit of 1 because the repeat of "a" dated there was dropped. A
    // current time of 0 passes too, although the unnamed receipt has that time.
    for (const Case& c :
         {Case{0, 0, At(2026, 1, 5), true}, Case{5, 0, At(2026, 1, 5), true}, Case{4, 0, At(2026, 1, 5), false},
          Case{4, 9, At(2026, 1, 9), false}, Case{0, 2, At(2026, 1, 5), false}, Case{0, 3, At(2026, 1, 5), true},
          Case{0, 1, At(2026, 1, 6), true},
          // The same day of another month is another day.
          Case{0, 1, At(2026, 2, 5), true}, Case{0, 1, 0, true}}) {
        EXPECT_EQ(wrapper->IsValidProduct(pid, c.max, c.daily, c.now), c.valid)
            << c.max << " " << c.daily << " " << c.now;
    }
    EXPECT_TRUE(wrapper->IsValidProduct("never_bought", 1, 1, At(2026, 1, 5)));
    EXPECT_EQ(wrapper->GetDailyPurchaseCount(pid, At(2026, 1, 5)), 2);
    EXPECT_EQ(wrapper->GetDailyPurchaseCount("never_bought", At(2026, 1, 5)), 0);
    wrapper->Clear();
    EXPECT_EQ(wrapper->GetPurchasedCount(pid), 0);
}

TEST_F(StoreWrapperTest, DisposingDropsTheFollowersTheStoreAndTheHistory) {
    wrapper->Initialization({{ScriptedStore::kGems}}, false, &store);
    store.Start(true);
    wrapper->AddReceipt(ScriptedStore::kGems, "T-1", At(2026, 1, 5));
    connects.clear();
    wrapper->DisposeObject();
    // Raises the static event by hand after disposal. A handler still attached would add to the
    // list cleared above.
    IAPManager::OnConnect()(true);
    // The store outlives the wrapper, so this delivery would reach a wrapper that had not detached
    // itself from it.
    store.delivered({.product = *store.GetProduct(ScriptedStore::kGems), .transactionID = "T-3"});
    EXPECT_TRUE(connects.empty());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(IAPManager::OnPurchaseReady().Count(), 0);
    Play("wait 0.1");
    // After a moment of play, asking again has to give a wrapper that is not initialized and does
    // not know the receipt added before disposal.
    IAPManager* fresh = IAPManager::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->IsInitialize());
    EXPECT_FALSE(fresh->HasReceipt(ScriptedStore::kGems, "T-1"));
}

}  // namespace
