#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "core/Signal.h"
#include "game/tutorial/TutorialIdent.h"

class SceneObject;
class TutorialRegister;

/// The game's keyed, one-shot tutorials. A key counts as done the moment it starts, so a tutorial that is cut off is
/// never replayed. One map runs at a time, and later ones wait; a map begins only once no full-screen page stands over
/// the restaurant, since what it points at lies under that page. `IsActive` is the gate that other features ask
/// before they show popups, offers or ads of their own.
class TutorialSystem : public Tracked {
public:
    static constexpr const char* Tuto_HitMenu = "1";
    static constexpr const char* Tuto_Ability = "2";
    static constexpr const char* Tuto_Costume = "3";
    static constexpr const char* Tuto_Merge = "4";
    static constexpr const char* Tuto_Boost = "5";
    static constexpr const char* Tuto_EventEnter = "6";
    static constexpr const char* Tuto_Event = "7";
    static constexpr const char* Tuto_EventMap = "8";
    static constexpr const char* Tuto_Helper = "9";
    static constexpr const char* Tuto_Att = "10";
    static constexpr const char* Tuto_GemRatio = "11";
    static constexpr const char* Tuto_Seller = "12";
    static constexpr const char* Tuto_Treat = "13";
    static constexpr const char* Tuto_RapidCat = "14";
    static constexpr const char* Tuto_Sewing = "15";
    static constexpr const char* Tuto_UniqueCustomer = "16";
    static constexpr const char* Tuto_SewingCustomer = "17";
    static constexpr const char* Tuto_ChapterPass = "18";
    static constexpr const char* Tuto_Token = "19";
    static constexpr const char* Tuto_OneTimeEvent = "20";
    static constexpr const char* Tuto_EventQuest = "21";
    static constexpr const char* Tuto_OneTimeEventGoods = "22";
    static constexpr const char* Tuto_StaffSkin = "23";
    static constexpr const char* Tuto_OneTimeEvent_Attendance = "24";
    static constexpr const char* Tuto_Minigame_Treasure = "25";
    static constexpr const char* Tuto_Minigame_Ornament = "26";
    static constexpr const char* Tuto_Minigame_StepByStep = "27";
    static constexpr const char* Tuto_DailyAdventure = "28";
    static constexpr const char* Tuto_Pet = "29";
    static constexpr const char* Tuto_DailyAdventure_Buff = "30";
    static constexpr const char* Tuto_Badge = "31";
    static constexpr const char* Tuto_UniqueCustomerUpgrade = "32";
    static constexpr const char* Tuto_MergeGame = "33";

    TutorialSystem();

    // Running tutorials
    /// Runs the tutorial of `key` unless it was started before. `initCallback` first drops what `OnActiveTutoEnd`
    /// held.
    void StartTutorial(const std::string& key, bool initCallback = false);
    /// The running map has finished: the next waiting one starts, or `OnActiveTutoEnd` runs.
    void EndTuto();
    void TutoClear(const std::string& key);
    bool IsClearTuto(const std::string& key) const;
    /// With no key: whether any tutorial runs or is loading. With one: whether it is the latest started.
    bool IsActive(const std::string& compareKey = "", bool keyCheck = false) const;
    /// Drops every map at once, for a restart of the game in place.
    void ClearActiveTutorial();
    void JumpStep();
    void EndAction();
    /// Runs when the running chain ends, and at once for a key that is done; running does not clear it.
    Signal<> OnActiveTutoEnd;
    /// The latest key started, which `IsActive` with a key compares.
    const std::string& ActiveKey() const { return ActiveTutorialKey; }
    /// The key of the map on the screen, or of the first that is loading while none is; empty when none runs.
    const std::string& RunningKey() const;
    /// Whether a full-screen page (the shop, the wardrobe, a pass's stage page, an offer) stands over the restaurant,
    /// taking the taps meant for the HUD and the restaurant under it.
    static bool PageOverRestaurant();
    /// What the play guide still watches after its page has gone.
    Scope guideWatches;

    // Targets (TutorialTargets.cpp)
    void AddRegister(TutorialIdent index, TutorialRegister& reg);
    /// Only while `reg` is still the one registered under `index`.
    void RemoveRegister(TutorialIdent index, const TutorialRegister& reg);
    TutorialRegister* GetRegister(TutorialIdent index) const;
    void ClearRegisiter() { registerDic.clear(); }
    void RefreshSceneRegisters();
    static bool IsDynamaicTarget(TutorialIdent id);
    /// A target that exists only while its screen is open; null when it is not there.
    SceneObject* GetTarget(TutorialIdent id, int targetIdx, int targetSubIdx) const;
    /// What a step acts on: the live target or the registered one, or null.
    SceneObject* ResolveTarget(TutorialIdent id, int targetIdx = -1) const;

private:
    void OnMapLoaded(SceneObject* map, const std::string& key);
    void Unload(const std::string& key);
    void StartFirstMap();
    void RunEndCallback() { OnActiveTutoEnd(); }

    std::map<TutorialIdent, Ref<TutorialRegister>> registerDic;
    std::map<std::string, std::string> LoadMapData;
    std::vector<Ref<SceneObject>> Active_ScenarioMap;
    /// The key of each map of `Active_ScenarioMap`, and those still loading, in the order they were started.
    std::vector<std::string> mapKeys;
    std::vector<std::string> loadingKeys;
    std::string ActiveTutorialKey;
    /// Owns the map loads, which a restart in place drops.
    Scope loads;
};
