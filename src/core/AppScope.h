#pragma once

#include <cstddef>
#include <cstdint>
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
    /// Names this scope and what it holds: no other scope, now or later, has the same, and it changes whenever a
    /// state of this one is destroyed. So a pointer found under one revision stays good while it is current.
    std::uint64_t Revision() const { return revision; }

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
    static std::uint64_t NewRevision();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void Adopt(std::size_t slot, void* state, void (*destroy)(void*));

    static AppScope* current;
    AppScope* outer;
    std::uint64_t revision;
    std::vector<void*> slots;
    std::vector<State> states;
};

[[noreturn]] void ThrowNoRunningApp();

namespace AppScopeDetail {

/// The last `T` that `PerApp` found, and the revision of the scope it was found in.
template <class T>
struct Found {
    std::uint64_t revision = 0;
    T* state = nullptr;
};
template <class T>
inline constinit Found<T> found{};

/// Looks the `T` up in the current scope, or makes it, and keeps it for the next look.
template <class T>
[[gnu::noinline]] T& FindAndKeep() {
    AppScope* scope = AppScope::Current();
    if (!scope) ThrowNoRunningApp();
    T& state = scope->Get<T>();
    found<T> = {scope->Revision(), &state};
    return state;
}

}  // namespace AppScopeDetail

/// The running app's one `T`, made on first use. Some are read thousands of times a frame, so the last one found
/// is kept for as long as its scope is current and unchanged.
template <class T>
T& PerApp() {
    const AppScope* scope = AppScope::Current();
    const AppScopeDetail::Found<T>& last = AppScopeDetail::found<T>;
    if (scope && last.revision == scope->Revision()) return *last.state;
    return AppScopeDetail::FindAndKeep<T>();
}
