/*
 * Collects pages at static initialisation and turns them, at first use in an app, into one plan
 * per step and one instance per system. A page's index ties it all together: plans list indices,
 * an instance lies at its page's index, and SlotOf gives out that same index. Pages must therefore
 * all be added before the first plan is worked out, since a later one would be in no plan and have
 * no instance.
 */
#include "game/frame/SystemBook.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/AppScope.h"
#include "core/Format.h"
#include "core/Log.h"
#include "game/frame/SystemOrders.h"

namespace {

using SystemBook::Hooks;
using SystemBook::Step;

struct Page {
    std::string_view name;
    /// Null for a step that is no system's.
    const std::type_info* type = nullptr;
    std::shared_ptr<void> (*make)() = nullptr;
    Hooks hooks;
};

/// Filled while the program starts, read-only afterwards.
std::vector<Page>& Pages() {
    // Local to the function, since registrations in other source files run in no fixed order and
    // the first must already find the vector built.
    static std::vector<Page> pages;
    return pages;
}

// Must name every Step: its size is that of `plans`, which is indexed by the enum's value.
constexpr std::array kSteps{Step::Make, Step::Init, Step::Reload, Step::Frame, Step::Tick};

std::string_view NameOf(Step step) {
    switch (step) {
        case Step::Make: return "make";
        case Step::Init: return "init";
        case Step::Reload: return "reload";
        case Step::Frame: return "frame";
        case Step::Tick: return "tick";
    }
    return "";
}

using Hook = void (*)();

Hook HookOf(const Page& page, Step step) {
    switch (step) {
        case Step::Make: return nullptr;
        case Step::Init: return page.hooks.init;
        // A page with only `init` runs it again after a reload, provided that its name is in the
        // reload order.
        case Step::Reload: return page.hooks.reload ? page.hooks.reload : page.hooks.init;
        case Step::Frame: return page.hooks.frame;
        case Step::Tick: return page.hooks.tick;
    }
    return nullptr;
}

/// Whether a page has something to do in a step.
bool Runs(const Page& page, Step step) {
    return step == Step::Make ? page.type != nullptr : HookOf(page, step) != nullptr;
}

/// Whether a page takes part in a step at all, and so must have a place in its order.
bool TakesPart(const Page& page, Step step) {
    if (step == Step::Make) return page.type != nullptr;
    // A reload that the design leaves out is no mistake: the hook is the start-up's.
    if (step == Step::Reload) return page.hooks.reload != nullptr;
    return HookOf(page, step) != nullptr;
}

/// The running app's systems, and the order of each step worked out once from the book.
struct Running {
    Running() {
        for (std::size_t index = 0; index < Pages().size(); ++index) {
            // Two of one name would run in each other's place.
            for (std::size_t other = 0; other < index; ++other) {
                if (Pages()[other].name == Pages()[index].name) {
                    Log::Error(Format("The system step '{0}' is added twice", Pages()[index].name));
                }
            }
        }
        for (const Step step : kSteps) Plan(step);
        instances.resize(Pages().size());
        for (const std::size_t index : plans[static_cast<std::size_t>(Step::Make)]) {
            instances[index] = Pages()[index].make();
        }
    }
    ~Running() {
        // The reverse of their making, as members of one object would go.
        const std::vector<std::size_t>& made = plans[static_cast<std::size_t>(Step::Make)];
        // Clearing the vector would not promise this order. Only the book's reference goes: an
        // instance that someone else still holds lives on.
        for (auto it = made.rbegin(); it != made.rend(); ++it) instances[*it].reset();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    void Plan(Step step) {
        const std::span<const std::string_view> order = SystemOrders::Of(step);
        std::vector<std::size_t>& plan = plans[static_cast<std::size_t>(step)];
        // The order leads, so the plan does not depend on which source file registered first. With
        // MainFoodSystem at page 0 and ShopSystem at page 1, both with an init hook, the init plan
        // is 1, 0.
        for (const std::string_view name : order) {
            for (std::size_t index = 0; index < Pages().size(); ++index) {
                const Page& page = Pages()[index];
                if (page.name != name) continue;
                // Pages without a hook for the step stay out, so Run can call what HookOf gives
                // without a null check.
                if (Runs(page, step)) plan.push_back(index);
            }
        }
        for (const Page& page : Pages()) {
            // "fonts" has `init` but no `reload`, so its absence from the reload order is not
            // reported, though Runs would accept it there.
            if (TakesPart(page, step) && std::ranges::find(order, page.name) == order.end()) {
                Log::Error(Format("The system step '{0}' has no place in the {1} order", page.name, NameOf(step)));
            }
        }
    }

    std::array<std::vector<std::size_t>, kSteps.size()> plans;
    std::vector<std::shared_ptr<void>> instances;
};

Running& Current() {
    return PerApp<Running>();
}

bool Add(Page page) {
    Pages().push_back(page);
    return true;
}

}  // namespace

bool SystemBook::AddSystem(std::string_view name, const std::type_info& type, std::shared_ptr<void> (*make)(),
                           Hooks hooks) {
    return Add({name, &type, make, hooks});
}

bool SystemBook::AddStep(std::string_view name, Hooks hooks) {
    return Add({name, nullptr, nullptr, hooks});
}

void SystemBook::Run(Step step) {
    Running& running = Current();
    for (const std::size_t index : running.plans[static_cast<std::size_t>(step)]) HookOf(Pages()[index], step)();
}

std::vector<std::string_view> SystemBook::Plan(Step step) {
    std::vector<std::string_view> names;
    for (const std::size_t index : Current().plans[static_cast<std::size_t>(step)]) {
        names.push_back(Pages()[index].name);
    }
    return names;
}

std::vector<std::string_view> SystemBook::Added(Step step) {
    std::vector<std::string_view> names;
    for (const Page& page : Pages()) {
        if (Runs(page, step)) names.push_back(page.name);
    }
    return names;
}

int SystemBook::SlotOf(const std::type_info& type) {
    for (std::size_t index = 0; index < Pages().size(); ++index) {
        if (Pages()[index].type && *Pages()[index].type == type) return static_cast<int>(index);
    }
    Log::Error(Format("The system {0} is not in the book", type.name()));
    // Get keeps this answer in a static, so a type missing here makes each later Get throw in
    // Instance.
    return -1;
}

void* SystemBook::Instance(int slot) {
    // Null comes from slot -1, and also from a system registered but absent from the make order,
    // whose place was not filled.
    void* instance = slot < 0 ? nullptr : Current().instances.at(static_cast<std::size_t>(slot)).get();
    if (!instance) throw std::logic_error("A system was asked for that the book did not make");
    return instance;
}

std::shared_ptr<void> SystemBook::Replace(int slot, std::shared_ptr<void> fresh) {
    // The slot stays the same, so later calls of Get find the fresh one, while references taken
    // earlier still point into the old one and last only as long as someone holds it. A slot of -1
    // becomes a huge index, and `at` throws.
    return std::exchange(Current().instances.at(static_cast<std::size_t>(slot)), std::move(fresh));
}
