/*
 * Keeps the entries that features register at program start, sorted by their place in one fixed
 * list of names, and picks those that join a given stage's queue. Add only stores and sorts; a
 * wrong or repeated name is reported later, each time Joining walks the list.
 */
#include "game/restaurant/flow/StageEntries.h"

#include <algorithm>
#include <iterator>

#include "core/Format.h"
#include "core/Log.h"

namespace {

using namespace std::string_view_literals;

/// The queue's order, as the player meets them. The names with no entry yet belong to features still to come.
constexpr std::string_view kOrder[] = {
    "stage opened"sv,               // 1, after a stage clear
    "invite"sv,                     // 2
    "play guide"sv,                 // 3, the first stages
    "abilities tutorial"sv,         // 4
    "costumes tutorial"sv,          // 5
    "attendance tutorial"sv,        // 6
    "chapter pass tutorial"sv,      // 7
    "treats tutorial"sv,            // 8
    "event tutorial"sv,             // 9
    "offline reward"sv,             // 10
    "offerwall"sv,                  // 11
    "staff skins tutorial"sv,       // 12
    "event quest end"sv,            // 13
    "event reminder"sv,             // 14
    "quest event notice"sv,         // 15
    "package offer"sv,              // 16
    "cross promotion"sv,            // 17
    "anniversary"sv,                // 18
    "merge introduction"sv,         // 19
    "merge notice"sv,               // 20
    "unique customers tutorial"sv,  // 21
    "season pass"sv,                // 22
    "event stage open"sv,           // 23
    "event clear tutorial"sv,       // 24
    "event open toast"sv,           // 25
    "event continue"sv,             // 26
    "update reward"sv,              // 27
    "next region"sv,                // 28
    "return reward"sv,              // 29, first of all for a returning player
    "return attendance"sv,          // 30
    "badge open"sv,                 // 31
    "seller alarm"sv,               // 32
    "adventure unlock"sv,           // 33
    "try-out costumes"sv,           // 34, always
};

struct Page {
    // A view, not a copy: the name must outlive the program's list, as a string literal does.
    std::string_view name;
    StageEntries::Entry entry;
    std::size_t place = 0;
};

/// Filled while the program starts, read-only afterwards.
std::vector<Page>& Pages() {
    // Created on first use, so entries can be added from other source files whatever order their
    // static initialisers run in.
    static std::vector<Page> pages;
    return pages;
}

}  // namespace

// The constant result exists so that the macro can initialise a static with the call.
bool StageEntries::Add(std::string_view name, Entry entry) {
    // The position in the list: "invite" gives 1. An unknown name gives the list's size, one past
    // the last valid place, which Joining tests for.
    const auto place = static_cast<std::size_t>(std::ranges::find(kOrder, name) - std::begin(kOrder));
    const Page page{name, entry, place};
    std::vector<Page>& pages = Pages();
    // Inserting after equal places keeps the list sorted and puts entries of the same name side by
    // side, the first added in front.
    pages.insert(std::ranges::upper_bound(pages, page.place, {}, &Page::place), page);
    return true;
}

std::vector<StageEntries::Entry> StageEntries::Joining(const InGameSystem& flow, int stage) {
    std::vector<Entry> joining;
    for (const Page& page : Pages()) {
        if (page.place >= std::size(kOrder)) {
            Log::Error(Format("The stage entry '{0}' has no place in the queue's order", page.name));
        } else if (&page != &Pages().front() && (&page - 1)->name == page.name) {
            // Looking at the neighbour in front is enough because equal names are adjacent. The
            // first one added still takes part; the later ones are left out.
            Log::Error(Format("The stage entry '{0}' is added twice", page.name));
        } else if (page.entry.joins(flow, stage)) {
            // firstOfAll is passed on untouched: the entries ahead of it are still in the result.
            joining.push_back(page.entry);
        }
    }
    return joining;
}

// Unfiltered, so misnamed and repeated entries show up here too, the misnamed ones at the end.
std::vector<std::string_view> StageEntries::Plan() {
    std::vector<std::string_view> names;
    for (const Page& page : Pages()) names.push_back(page.name);
    return names;
}
