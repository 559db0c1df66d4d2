#pragma once

#include <cstddef>
#include <memory>
#include <vector>

/// Holds what would otherwise be static state, so that it all ends with the running app. Scopes nest: the newest one
/// is the current one. Main thread only.
class AppScope {
public:
    AppScope();
    ~AppScope();
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;

    /// The newest scope, or null outside any.
    static AppScope* Current() { return current; }
    AppScope* Outer() const { return outer; }

    /// This scope's `T`, or null when nobody has asked for one yet.
    template <class T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        return slot < slots.size() ? static_cast<T*>(slots[slot]) : nullptr;
    }

    /// This scope's `T`, made on first use. They are destroyed in the reverse order of their making.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        T* made = new T();
        Adopt(SlotOf<T>(), made, [](void* state) { delete static_cast<T*>(state); });
        return *made;
    }

private:
    struct State {
        std::size_t slot;
        void (*destroy)(void*);
    };

    static std::size_t NewSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void Adopt(std::size_t slot, void* state, void (*destroy)(void*));

    static AppScope* current;
    AppScope* outer;
    std::vector<void*> slots;
    std::vector<State> states;
};

[[noreturn]] void ThrowNoRunningApp();

/// The running app's one `T`, made on first use.
template <class T>
T& PerApp() {
    AppScope* scope = AppScope::Current();
    if (!scope) ThrowNoRunningApp();
    return scope->Get<T>();
}
