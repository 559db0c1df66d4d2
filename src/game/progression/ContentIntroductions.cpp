#include "game/progression/ContentIntroductions.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/EnumNames.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/scene/Routine.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

using ContentIntroductions::Introduction;

/// The order in which a purchase introduces what it opens, where their contents open on the same stage with the same
/// upgrade (else the one opened first goes first): the contents that one upgrade opens together appear in this order,
/// and so do their tutorials. A feature whose content is not listed adds its name here.
constexpr std::array<std::string_view, 22> kOrder{
    "boost",
    "ability",
    "review",
    "eventopen",
    "attendance",
    "staffskin",
    "token",
    "treat",
    "hitmenu",
    "ability_gem_ratio",
    "eventpackage",
    "eventpackage_boost",
    "eventpackage_boost_fishmarket",
    "skin_mannequin",
    "festival",
    "daily_adventure",
    "seller",
    "helper",
    "starter_package_additional_appear",
    "badge",
    "inhouse_reservation_popup2",
    "invite",
};

struct Page {
    std::string_view name;
    Introduction introduction;
};

/// Filled while the program starts, read-only afterwards.
std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

/// Where a player meets a content: its opening stage and upgrade. A name that is no content, or whose content opens
/// by no stage, is met with the one listed before it.
using Meeting = std::pair<int, int>;

Meeting MeetingOf(std::string_view name, Meeting before) {
    const auto content = ParseEnum<Config::ContentsOpenType>(name);
    if (!content) return before;
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(*content));
    if (!row || row->open_stage < 0) return before;
    return {row->open_stage, row->open_upgrade_order};
}

/// The pages as the list has them, with an error for each that has no place in it.
std::vector<const Page*> Listed() {
    std::vector<const Page*> listed;
    for (const std::string_view name : kOrder) {
        for (const Page& page : Pages()) {
            if (page.name == name) listed.push_back(&page);
        }
    }
    for (const Page& page : Pages()) {
        if (std::ranges::find(kOrder, page.name) == kOrder.end()) {
            Log::Error("The content introduction \"" + std::string(page.name) +
                       "\" has no place in the order of ContentIntroductions.cpp");
        }
    }
    return listed;
}

/// The pages in the order a player meets them.
std::vector<const Page*> Ordered() {
    std::vector<std::pair<Meeting, const Page*>> ordered;
    Meeting meeting{std::numeric_limits<int>::min(), 0};
    for (const Page* page : Listed()) {
        meeting = MeetingOf(page->name, meeting);
        ordered.emplace_back(meeting, page);
    }
    std::ranges::stable_sort(ordered, {}, &std::pair<Meeting, const Page*>::first);
    std::vector<const Page*> pages;
    for (const auto& [_, page] : ordered) pages.push_back(page);
    return pages;
}

/// A step that waits for its turn.
struct Turn {
    std::string name;
    Callback<> step;
    bool overUpgrades = false;
    /// It plays where it was found due.
    GameType mode = GameType::Main;
};

/// What a step shows may take a moment to come up (an icon flies to the HUD before its tutorial), so the next waits
/// that long before it looks whether the one before has ended.
constexpr double kSettleSeconds = 1.5;

/// The steps of the running app that wait their turn.
struct Turns {
    Owner app;
    std::deque<Turn> waiting;
    double restUntil = 0;
    /// The popups that were open as the step before ran, while others wait after it: the popups that it opened have
    /// closed once no more are open.
    std::optional<int> popupsBefore;
    RoutineHandle taker;
};

Turns& TheTurns() {
    static Turns turns;
    if (!turns.app.IsAlive()) turns = {.app = GameRoot::Lifetime()};
    return turns;
}

/// The one before has ended, and the player is back where the step plays. Other popups make way for a tutorial,
/// whose map closes them first.
bool HasTurn(const Turn& turn) {
    const Turns& turns = TheTurns();
    if (Time::Unscaled() < turns.restUntil) return false;
    if (GameRoot::CurGameType() != turn.mode || GameRoot::IsLoading() || GameRoot::InGameSystem().inInitPopups) {
        return false;
    }
    if (PlayGuard::Holds() || TutorialSystem::PageOverRestaurant()) return false;
    if (turns.popupsBefore && GameRoot::UISystem().GetOpenPopupCount() > *turns.popupsBefore) return false;
    const PopupUpgrades* upgrades = GameRoot::UISystem().GetUI<PopupUpgrades>();
    return turn.overUpgrades || !upgrades || !upgrades->IsShowing();
}

void Take(Turn& turn) {
    Turns& turns = TheTurns();
    turns.restUntil = Time::Unscaled() + kSettleSeconds;
    turns.popupsBefore = GameRoot::UISystem().GetOpenPopupCount();
    const Callback<> step = std::move(turn.step);
    step();
}

/// Runs the first waiting step when its turn has come; false when none has.
bool TakeFirst() {
    std::deque<Turn>& waiting = TheTurns().waiting;
    while (!waiting.empty() && !waiting.front().step) waiting.pop_front();
    if (waiting.empty() || !HasTurn(waiting.front())) return false;
    Turn taken = std::move(waiting.front());
    waiting.pop_front();
    Take(taken);
    return true;
}

Routine TakeTurns() {
    while (!TheTurns().waiting.empty()) {
        if (!TakeFirst()) co_await NextFrame();
    }
    TheTurns().popupsBefore.reset();
}

void WaitTurn(std::string_view name, std::function<void()> step, bool overUpgrades) {
    Turns& turns = TheTurns();
    std::erase_if(turns.waiting, [](const Turn& turn) { return !turn.step; });
    if (std::ranges::any_of(turns.waiting, [name](const Turn& turn) { return turn.name == name; })) return;
    Turn turn{std::string(name), {GameRoot::Lifetime(), std::move(step)}, overUpgrades, GameRoot::CurGameType()};
    if (turns.waiting.empty()) {
        // Nothing before it: what the last turns left open is not its concern.
        turns.popupsBefore.reset();
        if (HasTurn(turn)) return Take(turn);
    }
    turns.waiting.push_back(std::move(turn));
    if (!turns.taker.IsRunning()) turns.taker = GameRoot::StartRoutine(TakeTurns());
}

}  // namespace

namespace ContentIntroductions {

bool Add(std::string_view name, Introduction introduction) {
    Pages().push_back({name, introduction});
    return true;
}

void Run(int bought) {
    for (const Page* page : Ordered()) {
        const Introduction& introduction = page->introduction;
        if (introduction.due && introduction.due(bought) && introduction.introduce) introduction.introduce();
    }
}

void AfterUpgradesClose(std::string_view name, std::function<void()> step) {
    WaitTurn(name, std::move(step), false);
}

void OverUpgrades(std::string_view name, std::function<void()> step) {
    WaitTurn(name, std::move(step), true);
}

void TakeTurn() {
    TakeFirst();
}

std::vector<std::string_view> Plan() {
    std::vector<std::string_view> names;
    for (const Page* page : Listed()) names.push_back(page->name);
    return names;
}

bool OpensWith(Config::ContentsOpenType content, int bought, bool main, bool orLater) {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(content));
    if (!row || row->coming_soon || row->open_stage < 0 || bought != row->open_upgrade_order) return false;
    const UserDataSystem& user = GameRoot::UserData();
    // A purchase adds to the mode being played: the main mode's list grows only while it is played.
    if (main && user.CurMode.get() != static_cast<const IUserDataMode*>(user.mainData.get())) return false;
    const int stage = user.CurMode->StageData.StageIdx;
    return orLater ? stage >= row->open_stage : stage == row->open_stage;
}

}  // namespace ContentIntroductions
