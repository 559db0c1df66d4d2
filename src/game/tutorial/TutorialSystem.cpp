/*
 * Takes a tutorial key from request to finish: the key goes into the save data, its map is loaded,
 * and the made map joins a queue whose front is the one that runs. `EndTuto` destroys the front
 * map and starts the next, or runs the end signal once the queue is empty. `Active_ScenarioMap`
 * and `mapKeys` are parallel lists and must change together, while `loadingKeys` covers the time
 * before a map exists.
 */
#include "game/tutorial/TutorialSystem.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialMap.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/PageNavigator.h"

namespace {

/// Each key's map, under "UI/Tutorial/".
constexpr std::pair<const char*, const char*> kMaps[] = {
    {"1", "Tutorial_HitMenu"},
    {"2", "Tutorial_02"},
    {"3", "Tutorial_03"},
    {"4", "Tutorial_04"},
    {"5", "Tutorial_Boost"},
    {"6", "Tutorial_EventEnter"},
    {"7", "Tutorial_Event"},
    {"8", "Tutorial_EventMap"},
    {"9", "Tutorial_Helper"},
    {"10", "Tutorial_Attendance"},
    {"11", "Tutorial_GemRatio"},
    {"12", "Tutorial_Seller"},
    {"13", "Tutorial_Treat"},
    {"14", "Tutorial_RapidCat"},
    {"15", "Tutorial_Sewing"},
    {"16", "Tutorial_UniqueCustomer"},
    {"17", "Tutorial_SewingCustomer"},
    {"18", "Tutorial_ChapterPass"},
    {"19", "Tutorial_Token"},
    {"20", "Tutorial_OneTimeEvent"},
    {"21", "Tutorial_EventQuest"},
    {"22", "Tutorial_OneTimeEventGoods"},
    {"23", "Tutorial_StaffSkin"},
    {"24", "Tutorial_OneTimeEventAttendance"},
    {"25", "Tutorial_MiniGameTreasure"},
    {"26", "Tutorial_MiniGameOrnament"},
    {"27", "Tutorial_Minigame_StepByStep"},
    {"28", "Tutorial_DailyAdventure"},
    {"29", "Tutorial_Pet"},
    {"30", "Tutorial_DailyAdventure_Buff"},
    {"31", "Tutorial_Badge"},
    {"32", "Tutorial_UniqueCustomerUpgrade"},
    {"33", "Tutorial_MergeGame"},
};

void Release(const Ref<SceneObject>& map) {
    if (map) map->Destroy();
}

}  // namespace

// Key "5", for example, becomes "UI/Tutorial/Tutorial_Boost".
TutorialSystem::TutorialSystem() {
    for (const auto& [key, map] : kMaps) LoadMapData[key] = std::string("UI/Tutorial/") + map;
}

void TutorialSystem::StartTutorial(const std::string& key, bool initCallback) {
    // Dropping the old handlers comes before the done check, so a done key does not run them
    // either.
    if (initCallback) OnActiveTutoEnd.Clear();
    if (IsClearTuto(key)) return RunEndCallback();
    // Recorded before anything shows, so that a tutorial that is cut off is never replayed.
    UserDataSystem& user = GameRoot::UserData();
    user.Tutorial.push_back(key);
    user.Save(false);
    // A later start overwrites this even while an earlier map still runs, so it names the latest
    // key and not the one on the screen.
    ActiveTutorialKey = key;

    const auto address = LoadMapData.find(key);
    if (address == LoadMapData.end()) return;
    if (!Catalogue::Exists(address->second)) {
        Log::Error("The tutorial map " + address->second + " does not exist");
        // Only this key's gate: a map that runs or loads goes on.
        if (Active_ScenarioMap.empty() && loadingKeys.empty()) EndTuto();
        return;
    }
    loadingKeys.push_back(key);
    SceneObject* parent = GameRoot::UISystem().UIRootT.Get();
    Catalogue::Instantiate(loads, address->second, parent)
        .Then([this, key, name = address->second](const Ref<SceneObject>& map) {
            // The key leaves the loading list first, or the emptiness check below would count this
            // finished load as one still on its way.
            Unload(key);
            if (map) return OnMapLoaded(map.Get(), key);
            // A map that cannot be made must not keep the gate shut.
            Log::Error("The tutorial map " + name + " could not be made");
            // `EndTuto` destroys the front map, so it is called only when no other tutorial's map
            // is queued or loading.
            if (Active_ScenarioMap.empty() && loadingKeys.empty()) EndTuto();
        });
}

void TutorialSystem::Unload(const std::string& key) {
    if (const auto loading = std::ranges::find(loadingKeys, key); loading != loadingKeys.end()) {
        loadingKeys.erase(loading);
    }
}

// Maps queue in the order their loads finish. Only a map that finds the queue empty starts here; a
// later one is started by `EndTuto`.
void TutorialSystem::OnMapLoaded(SceneObject* map, const std::string& key) {
    const bool first = Active_ScenarioMap.empty();
    Active_ScenarioMap.emplace_back(map);
    mapKeys.push_back(key);
    if (first) StartFirstMap();
}

void TutorialSystem::StartFirstMap() {
    if (Active_ScenarioMap.empty() || !Active_ScenarioMap.front()) return;
    if (auto* tutorialMap = Active_ScenarioMap.front()->Get<TutorialMap>()) {
        tutorialMap->StartMap();
    } else {
        // A map without the component would block the queue for good, so it is ended at once, and
        // `EndTuto` comes back here for the next one.
        Log::Error("The tutorial map " + Active_ScenarioMap.front()->Name() + " has no steps to run");
        EndTuto();
    }
}

// With maps A and B queued, the first call destroys A and starts B without running the signal; the
// second destroys B and runs it.
void TutorialSystem::EndTuto() {
    if (!Active_ScenarioMap.empty()) {
        Release(Active_ScenarioMap.front());
        Active_ScenarioMap.erase(Active_ScenarioMap.begin());
        mapKeys.erase(mapKeys.begin());
        if (!Active_ScenarioMap.empty()) return StartFirstMap();
    }
    // The key is cleared before the handlers run, so a handler that starts another tutorial does
    // not have its new key wiped afterwards.
    ActiveTutorialKey.clear();
    RunEndCallback();
}

// Marks a key as done without running its tutorial; a key is saved once, however often this is
// called.
void TutorialSystem::TutoClear(const std::string& key) {
    if (IsClearTuto(key)) return;
    UserDataSystem& user = GameRoot::UserData();
    user.Tutorial.push_back(key);
    user.Save(false);
}

bool TutorialSystem::IsClearTuto(const std::string& key) const {
    const std::vector<std::string>& done = GameRoot::UserData().Tutorial;
    return std::ranges::find(done, key) != done.end();
}

// With "5" as the latest key, `IsActive("3")` is false but `IsActive("3", true)` is true, since
// `keyCheck` accepts any active key before the comparison.
bool TutorialSystem::IsActive(const std::string& compareKey, bool keyCheck) const {
    if (keyCheck && !ActiveTutorialKey.empty()) return true;
    if (!compareKey.empty()) return ActiveTutorialKey == compareKey;
    return !Active_ScenarioMap.empty() || !ActiveTutorialKey.empty();
}

const std::string& TutorialSystem::RunningKey() const {
    if (!mapKeys.empty()) return mapKeys.front();
    if (!loadingKeys.empty()) return loadingKeys.front();
    return ActiveTutorialKey;
}

bool TutorialSystem::PageOverRestaurant() {
    for (const SceneObject* shown : GameRoot::UISystem().GetOpendedUI()) {
        const auto* page = shown->Get<Morvasta::UIBase>();
        if (!page || page->UIType() != Morvasta::UIBaseType::Page) continue;
        // The HUD's panels, the arrows at the screen's edge and the first stage's guide belong to the restaurant's
        // own screen.
        if (dynamic_cast<const Morvasta::IScreenAction*>(page) || dynamic_cast<const PageNavigator*>(page) ||
            dynamic_cast<const PagePlayGuide*>(page)) {
            continue;
        }
        return true;
    }
    return false;
}

void TutorialSystem::ClearActiveTutorial() {
    // Pending loads go first, so that none of them can add a map after the lists are emptied. The
    // saved keys stay, and the end signal is cleared without running.
    loads.Clear();
    for (auto map = Active_ScenarioMap.rbegin(); map != Active_ScenarioMap.rend(); ++map) Release(*map);
    Active_ScenarioMap.clear();
    mapKeys.clear();
    loadingKeys.clear();
    ActiveTutorialKey.clear();
    OnActiveTutoEnd.Clear();
}

void TutorialSystem::JumpStep() {
    if (Active_ScenarioMap.empty() || !Active_ScenarioMap.front()) return;
    if (auto* map = Active_ScenarioMap.front()->Get<TutorialMap>()) map->JumpStep();
}

void TutorialSystem::EndAction() {
    if (Active_ScenarioMap.empty() || !Active_ScenarioMap.front()) return;
    if (auto* map = Active_ScenarioMap.front()->Get<TutorialMap>()) map->EndAction();
}
