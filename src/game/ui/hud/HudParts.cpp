#include "game/ui/hud/HudParts.h"

#include <algorithm>
#include <iterator>

#include "core/Format.h"
#include "core/Log.h"

namespace {

using namespace std::string_view_literals;

/// The parts in the order in which they are put on the HUD: within one place, the earlier stands first (higher in a
/// column, under a later one in the middle). Those with no part yet belong to features still to come.
constexpr std::string_view kOrder[] = {
    // The left column, under the collection and the shop.
    "costumes"sv,
    "attendance"sv,
    "invite"sv,
    "badges"sv,
    "daily adventure"sv,
    "piggy bank"sv,
    // The right column, under the treats.
    "special sale"sv,
    "seasonal event"sv,
    "one-time event"sv,
    "one-time mini game"sv,
    "event mission"sv,
    "rapid cats"sv,
    "festival"sv,
    "helper"sv,
    "seller"sv,
    // The top edge and the bottom bar.
    "mail"sv,
    "suitcase"sv,
    "stage pass"sv,
    // Over the restaurant.
    "stage quest"sv,
    "returning player"sv,
};

struct Page {
    HudParts::Named named;
    std::size_t place = 0;
};

/// Filled while the program starts, read-only afterwards.
std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

}  // namespace

bool HudParts::Add(std::string_view name, Part part) {
    const auto place = static_cast<std::size_t>(std::ranges::find(kOrder, name) - std::begin(kOrder));
    std::vector<Page>& pages = Pages();
    pages.insert(std::ranges::upper_bound(pages, place, {}, &Page::place), Page{{name, part}, place});
    return true;
}

std::vector<HudParts::Named> HudParts::InOrder() {
    std::vector<Named> parts;
    for (const Page& page : Pages()) {
        if (page.place >= std::size(kOrder)) {
            Log::Error(Format("The HUD part '{0}' has no place in the HUD's order", page.named.name));
        } else if (!parts.empty() && parts.back().name == page.named.name) {
            Log::Error(Format("The HUD part '{0}' is added twice", page.named.name));
        } else {
            parts.push_back(page.named);
        }
    }
    return parts;
}
