/*
 * Covers what happens when objects, callbacks and subscribers end at awkward moments, above all in
 * the middle of a call. A Scope or a tracked object owns each subscription, and when the owner
 * ends, so does the subscription. The handlers here destroy, remove or replace the very things
 * that are calling them.
 */
#include "core/Lifetime.h"

#include "core/Reactive.h"
#include "core/ReactiveList.h"
#include "support/Testing.h"

namespace {

struct Thing : Tracked {
    int value = 7;
};

TEST(Lifetime, ADeadRefIsEmptyAndThrowsWithItsName) {
    auto thing = std::make_unique<Thing>();
    const Ref<Thing> ref = thing.get();
    EXPECT_EQ(ref->value, 7);
    thing.reset();
    EXPECT_FALSE(ref);

    ExpectError("Thing");
    Scope scope;
    // The dead reference throws inside the callback, but the call below must return normally: the
    // error is reported, not passed on to the caller.
    const Callback<> careless{scope, [&ref] { ref->value = 1; }};
    careless();
}

TEST(Lifetime, ACallbackMayReplaceItselfWhileItRuns) {
    Scope scope;
    Callback<> callback;
    std::string seen;
    // The text belongs to the function that is being replaced. At 64 characters it is too long for
    // the usual in-place string storage, so reading it after a premature release would touch freed
    // memory.
    callback = {scope, [&, text = std::string(64, 'x')] {
                    callback = nullptr;
                    seen = text;
                }};
    callback();
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Signal, SkipsHandlersThatEndedAndThoseAddedWhileItIsRaised) {
    Signal<> signal;
    Scope scope;
    auto doomed = std::make_unique<Thing>();
    HandlerId removed{};
    std::string calls;
    signal.Add(scope, [&] {
        calls += 'a';
        doomed.reset();
        signal.Remove(removed);
        signal.Add(scope, [&] { calls += 'd'; });
    });
    signal.Add(doomed.get(), [&] { calls += 'b'; });
    removed = signal.Add(scope, [&] { calls += 'c'; });
    signal();
    EXPECT_EQ(calls, "a");
    // The first handler and the one it added remain.
    EXPECT_EQ(signal.Count(), 2);
}

TEST(Reactive, SurvivesBeingDestroyedByASubscriber) {
    auto value = std::make_unique<Reactive<std::string>>();
    Scope scope;
    std::string seen;
    value->OnChange(scope, [&] { value.reset(); });
    value->OnChange(scope, [&](const std::string& text) { seen = text; });
    value->Set(std::string(64, 'x'));
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Reactive, DeliversAtOnceAndThenEveryChangeReentrantly) {
    Reactive<int> value = 1;
    Scope scope, once;
    std::vector<int> seen;
    value.Subscribe(once, [&] {
        seen.push_back(0);
        once.Clear();
    });
    value.Subscribe(scope, [&](int now) {
        seen.push_back(now);
        if (now == 2) value = 3;
    });
    value = 1;
    value = 2;
    value.SetAndNotify(3);
    // The 0 comes once, as that subscriber ends itself. Setting 1 again is silent, 2 leads to a
    // nested 3, and SetAndNotify repeats 3 although nothing changed.
    EXPECT_EQ(seen, (std::vector{0, 1, 2, 3, 3}));
}

TEST(ReactiveList, AnnouncesItsCountOnlyWhenItChanges) {
    ReactiveList<int> list;
    Scope scope;
    std::vector<int> counts;
    list.countChanged.Add(scope, [&](int count) { counts.push_back(count); });
    list.Clear();
    list.Add(4);
    list.Add(5);
    EXPECT_FALSE(list.Remove(6));
    list.Remove(4);
    list.Clear();
    EXPECT_EQ(counts, (std::vector{1, 2, 1, 0}));
}

}  // namespace
