#include "core/AppScope.h"

#include <stdexcept>
#include <utility>

AppScope* AppScope::current = nullptr;

AppScope::AppScope() : outer(std::exchange(current, this)), revision(NewRevision()) {}

AppScope::~AppScope() {
    // A destructor may ask for state that is already gone; it is made again and goes in a later round.
    while (!states.empty()) {
        const State state = states.back();
        states.pop_back();
        state.destroy(slots[state.slot]);
        slots[state.slot] = nullptr;
        revision = NewRevision();
    }
    current = outer;
}

std::size_t AppScope::NewSlot() {
    static std::size_t count = 0;
    return count++;
}

std::uint64_t AppScope::NewRevision() {
    // From 1: a `PerApp` that has found nothing yet holds 0.
    static std::uint64_t count = 0;
    return ++count;
}

void AppScope::Adopt(std::size_t slot, void* state, void (*destroy)(void*)) {
    if (slot >= slots.size()) slots.resize(slot + 1);
    slots[slot] = state;
    states.push_back({slot, destroy});
}

void ThrowNoRunningApp() {
    throw std::logic_error("App state was asked for while no app is running");
}
