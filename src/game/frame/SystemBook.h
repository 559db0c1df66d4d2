#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

/// The game's systems, each added from its own source file, and the running app's instances of them. The root
/// makes, initialises and steps them in the design's orders, which SystemOrders.cpp lists by name; a system whose
/// name is missing from an order is a load error, and a name with no system yet is passed over.
///
///     constexpr SystemBook::Hooks kMainFoodSteps{
///         .init = [] { GameRoot::MainFoodSystem().Init(false); },
///         .tick = [] { GameRoot::MainFoodSystem().UpdateOneSeconds(); },
///     };
///     REGISTER_SYSTEM(MainFoodSystem, kMainFoodSteps);
///
/// Its accessor is declared in the system's own header and defined beside the registration:
///
///     ::MainFoodSystem& GameRoot::MainFoodSystem() { return SystemBook::Get<::MainFoodSystem>(); }
namespace SystemBook {

/// What a system does at each of the root's steps; a step that it leaves empty does not call it.
struct Hooks {
    /// At start-up, once the save is loaded.
    void (*init)() = nullptr;
    /// After a reload has put another state in place. Empty means `init`.
    void (*reload)() = nullptr;
    void (*frame)() = nullptr;
    /// Once a second.
    void (*tick)() = nullptr;
};

/// The root's steps, each with its own order.
enum class Step { Make, Init, Reload, Frame, Tick };

// Adding, at static initialisation: use REGISTER_SYSTEM and REGISTER_SYSTEM_STEP.
/// A system, made with the others in the order of `Step::Make`.
bool AddSystem(std::string_view name, const std::type_info& type, std::shared_ptr<void> (*make)(), Hooks hooks);
/// Work that belongs to no one system but has its place in an order, as the font order has in start-up.
bool AddStep(std::string_view name, Hooks hooks);

// Running
/// Runs the hooks of `step` in its order. Making happens at the first use of any system.
void Run(Step step);
/// The names that `step` runs, in their order, in this app.
std::vector<std::string_view> Plan(Step step);
/// The names that have a hook for `step` (for making: the systems), in the order in which they were added.
std::vector<std::string_view> Added(Step step);

// The running app's instances
/// The index of a system in the book, or -1.
int SlotOf(const std::type_info& type);
void* Instance(int slot);
std::shared_ptr<void> Replace(int slot, std::shared_ptr<void> fresh);

template <class T>
T& Get() {
    static const int slot = SlotOf(typeid(T));
    return *static_cast<T*>(Instance(slot));
}

/// Puts a fresh `T` in place of the running one, and gives the old one to whoever still looks at it.
template <class T>
std::shared_ptr<T> Replace(std::shared_ptr<T> fresh) {
    return std::static_pointer_cast<T>(Replace(SlotOf(typeid(T)), std::move(fresh)));
}

template <class T>
std::shared_ptr<void> Make() {
    return std::make_shared<T>();
}

}  // namespace SystemBook

#define VRISKORN_SYSTEM_JOIN_INNER(a, b) a##b
#define VRISKORN_SYSTEM_JOIN(a, b) VRISKORN_SYSTEM_JOIN_INNER(a, b)

/// Adds a system under its class name, with its hooks (none, a `Hooks` constant or `{.tick = ...}`). Write it once, in
/// the system's own source file.
#define REGISTER_SYSTEM(type, ...)                                                       \
    [[maybe_unused]] static const bool VRISKORN_SYSTEM_JOIN(kSystemAdded, __COUNTER__) = \
        SystemBook::AddSystem(#type, typeid(type), &SystemBook::Make<type>, SystemBook::Hooks(__VA_ARGS__))

/// Adds a step that is not a system's, under a name of the orders.
#define REGISTER_SYSTEM_STEP(name, ...)                                                \
    [[maybe_unused]] static const bool VRISKORN_SYSTEM_JOIN(kStepAdded, __COUNTER__) = \
        SystemBook::AddStep(name, SystemBook::Hooks(__VA_ARGS__))
