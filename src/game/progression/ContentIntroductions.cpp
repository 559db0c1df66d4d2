#include "game/progression/ContentIntroductions.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Log.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

using ContentIntroductions::Introduction;

/// The order in which a purchase introduces what it opens: the contents that one upgrade opens together appear in
/// this order, and so do their tutorials. A feature whose content is not listed adds its name here.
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

/// The pages in the order, with an error for each that has no place in it.
std::vector<const Page*> Ordered() {
    std::vector<const Page*> ordered;
    for (const std::string_view name : kOrder) {
        for (const Page& page : Pages()) {
            if (page.name == name) ordered.push_back(&page);
        }
    }
    for (const Page& page : Pages()) {
        if (std::ranges::find(kOrder, page.name) == kOrder.end()) {
            Log::Error("The content introduction \"" + std::string(page.name) +
                       "\" has no place in the order of ContentIntroductions.cpp");
        }
    }
    return ordered;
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
    PopupUpgrades* popup = GameRoot::UISystem().GetUI<PopupUpgrades>();
    if (popup && popup->AfterClose(name, step)) return;
    step();
}

std::vector<std::string_view> Plan() {
    std::vector<std::string_view> names;
    for (const Page* page : Ordered()) names.push_back(page->name);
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
