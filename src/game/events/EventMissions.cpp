/*
 * Runs the missions of the event stage one after another. `UpdateMission` looks up the mission
 * after the last completed one and watches the machine values it depends on. When the goal is met,
 * `CompleteMission` ends the watches, raises the order, pays the rewards, saves, logs and opens
 * the popup and the season pass. `AfterMissionPass` follows these and starts the next mission. The
 * watches live in `missionDisposables`, and the saved mission order is the number of missions
 * completed, so the next one is that number plus 1. The mission's display text is built here as
 * well.
 */
#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"

#include "game/ads/InterstitialAds.h"
#include "game/collection/CostumeRules.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PageSeasonPass.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace Morvasta {
namespace {

using Mission = EventSystem::E_EventMission;

/// The ability whose level the mission logs carry.
constexpr int kLoggedAbility = 3;

UserDataSystem& User() {
    return GameRoot::UserData();
}

int LevelSum() {
    int sum = 0;
    // A level below zero counts as zero, so it cannot pull the sum down.
    for (const auto& [number, slot] : User().CurMode->StageData.SlotState) sum += std::max(slot->Level(), 0);
    return sum;
}

bool AllAtLeast(int level) {
    const auto& slots = User().CurMode->StageData.SlotState;
    // Closed machines are compared too, and a stage without machines passes.
    return std::ranges::none_of(slots, [level](const auto& entry) { return entry.second->Level() < level; });
}

std::shared_ptr<SlotData> SlotOf(int group) {
    const auto& slots = User().CurMode->StageData.SlotState;
    // Null when the stage being played has no machine of this number.
    const auto found = slots.find(group);
    return found == slots.end() ? nullptr : found->second;
}

int MissionOrder() {
    return User().userEventData->MissionOrderProperty.Value();
}

}  // namespace

void EventSystem::InitMission() {
    // Cleared before the checks, so that an early return leaves no watch of the previous stage
    // behind.
    missionDisposables.Clear();
    if (GameRoot::CurGameType() != GameType::Event && User().LastMode != GameType::Event) return;
    const auto row = EventInfo::GetData(CurOpenedEventIdx.Value());
    if (!row || row->type != static_cast<int>(Config::EventType::StageMap)) return;
    UpdateMission();
    // Comes after `UpdateMission`, which can complete a mission on the spot and raise the order
    // compared here.
    CheckEventData();
}

// For levels 60 and 40 and a count of 50, the mission on all machines fails because of the 40,
// while the one on the sum passes with 100.
bool EventSystem::CompletesOnLevels(int type, int count) {
    if (type == static_cast<int>(Mission::AllMachineLevel)) return AllAtLeast(count);
    return LevelSum() >= count;
}

void EventSystem::UpdateMission() {
    missionDisposables.Clear();
    const auto next = EventMission::GetData(CurOpenedEventTheme, MissionOrder() + 1);
    if (!next) return;
    // A mission of another stage gets no watch; this has to be called again once that stage is
    // being played.
    if (next->mission_stage != User().CurMode->StageData.StageIdx) return;
    const EventMissionData& mission = *next.Get();
    // One owner for every watch of this mission: a completion inside the first delivery ends them all together.
    const Owner watch(missionDisposables);
    const auto complete = [this] { CompleteMission(); };
    switch (static_cast<Mission>(mission.mission_type)) {
        case Mission::MachineUnlock:
        case Mission::TargetMachineLevel: {
            const auto slot = SlotOf(mission.mission_target);
            if (!slot) {
                Log::Warning(Format("The event mission {0} of theme {1} names no machine {2}", mission.order,
                                    mission.theme, mission.mission_target));
                return;
            }
            // Both missions watch one machine: unlocking waits for its first open slot, the other
            // for its level to reach the mission's count.
            const bool unlock = mission.mission_type == static_cast<int>(Mission::MachineUnlock);
            const Reactive<int>& value = unlock ? slot->SlotCountProperty : slot->LevelProperty;
            const int target = unlock ? 1 : mission.mission_count;
            // Subscribing delivers the present value as well, so a goal already reached completes
            // at once. The target is captured by value because the watch outlives this call and
            // its locals.
            value.Subscribe(watch, [complete, target](const int& current) {
                if (current >= target) complete();
            });
            return;
        }
        case Mission::AllMachineLevel:
        case Mission::AllMachineLevelSum: {
            const int type = mission.mission_type;
            const int count = mission.mission_count;
            // `OnChange` reports later changes alone, so a goal already met has to be found here,
            // before any watch is set.
            if (CompletesOnLevels(type, count)) return CompleteMission();
            // A change on any one machine can tip the result, so each of them is watched and the
            // whole condition is tested again.
            for (const auto& [number, slot] : User().CurMode->StageData.SlotState) {
                slot->LevelProperty.OnChange(watch, [type, count, complete](const int&) {
                    if (CompletesOnLevels(type, count)) complete();
                });
            }
            return;
        }
    }
    Log::Warning(Format("The event mission {0} of theme {1} has no type {2}", mission.order, mission.theme,
                        mission.mission_type));
}

void EventSystem::CompleteMission() {
    // The watches go first: a level that changes while the rewards are paid must not complete the
    // mission a second time.
    missionDisposables.Clear();
    UserDataSystem& user = User();
    EventData& saved = *user.userEventData;
    const int theme = CurOpenedEventTheme;
    const int missions = MissionCount(theme);
    // With 20 missions, order 19 may still rise to 20; at 20 the call ends without a reward.
    if (MissionOrder() + 1 > missions) return;
    saved.MissionOrderProperty += 1;
    // Read after the increase, so it is the number of the mission just completed and finds its
    // row.
    const int order = MissionOrder();
    const auto row = EventMission::GetData(theme, order);
    if (!row) return;
    ProjectUtility::SetRewardWithCostume(row->normal_element_type, row->normal_element_idx, row->normal_element_grade,
                                         BigInt(row->normal_element_count), 0);
    // The premium reward comes on top of the normal one.
    if (saved.PremiumPassProperty.Value()) {
        ProjectUtility::SetRewardWithCostume(row->premium_element_type, row->premium_element_idx,
                                             row->premium_element_grade, BigInt(row->premium_element_count), 0);
    }
    // The record holds the highest order reached in the theme. A run that starts over and clears
    // mission 3 leaves an earlier 7 in place.
    if (user.GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme) < order) {
        user.SetRecordValue(Config::RecordKeys::SeasonalMissionClear, order, theme);
    }
    // Saved before the log and the popups, so the new order and the rewards do not depend on the
    // player closing the windows.
    user.Save();
    LogMissionClear(order, missions);
    UpdateAllClearEventCount(false);
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // The next mission is not started here but at the end of the chain, in `AfterMissionPass`.
    // Levels gained in the meantime are not lost, since `UpdateMission` tests the values as it
    // finds them.
    ui.OpenUI<PopupEventMissionClear>({this, [](PopupEventMissionClear& popup) { popup.ShowClear(); }},
                                      {this, [this] {
                                           GameRoot::UISystem().OpenUI<PageSeasonPass>(
                                               {this, [](PageSeasonPass& page) { page.SetList(true); }},
                                               {this, [this] { AfterMissionPass(); }});
                                       }});
}

void EventSystem::LogMissionClear(int order, int missions) {
    UserDataSystem& user = User();
    const int theme = CurOpenedEventTheme;
    const int tutorial = user.GetRecordValue(Config::RecordKeys::SeasonalMissionClear, TutorialEventTheme) != -1;
    const auto ability = FindRecord(user.AbilityData, &AbilityData::Idx, kLoggedAbility);
    // The first equipped pet stands for all of them, and -1 for none.
    const int pet = user.EquipPets.Count() > 0 ? *user.EquipPets.begin() : -1;
    const auto petRecord = user.FindPet(pet);
    // The pet's level is logged if the player's record and the table row both exist, and as -1
    // otherwise.
    const bool knownPet = petRecord && PetInfo::GetData(pet);
    const float badge = GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    // The player's strength as the clear found it: the mission's log and the theme's share it, the latter with gems.
    const auto strength = [&](MvParameters parameters, bool withGems) {
        parameters.emplace_back("level", order);
        parameters.emplace_back("count", user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt));
        parameters.emplace_back("ability_lv", ability ? ability->Level() : 0);
        MvAnalyticsProp::AddCostumeParam(parameters);
        parameters.emplace_back("enter", user.GetRecordCount(Config::RecordCountKeys::EventJoinOnceCnt, theme));
        parameters.emplace_back("tuto", tutorial ? 1 : 0);
        parameters.emplace_back("tot_rev_inc", ProjectUtility::GetCostumeBuffValue(false));
        parameters.emplace_back("skin_rev_inc", user.StaffSkinData.GetSkinTotalValue());
        parameters.emplace_back("pet_rev_inc", user.petTotalValue());
        parameters.emplace_back("pet", pet);
        parameters.emplace_back("pet_lv", knownPet ? petRecord->level.Value() : -1);
        if (withGems) parameters.emplace_back("gem", user.Cash.Value());
        parameters.emplace_back("badge", Format("{0:N3}", badge));
        parameters.emplace_back("x2", GameRoot::BoostSystem().multiRevenue.Value());
        return parameters;
    };
    const int stage = user.mainData->StageData.StageIdx;
    LogEvent("m_season_mission", strength({{"stage", stage}, {"theme", theme}}, false));
    // The theme counts as cleared when this order is that of its last mission. With 20 missions,
    // the 20th writes both logs and the 19th the mission's alone.
    const auto last = ThemeMissions(theme);
    if (last.empty() || last.back()->order != order || order > missions) return;
    LogEvent("m_season_clear", strength({{"theme", theme}, {"stage", stage}}, true));
    if (theme == TutorialEventTheme) LogEvent("m_tutorial_season_clear");
}

void EventSystem::AfterMissionPass() {
    UpdateMission();
    const int stage = User().CurMode->StageData.StageIdx;
    // Read after `UpdateMission`, because a next mission that is already fulfilled completes
    // inside it and raises the order.
    const int order = MissionOrder();
    const int missions = MissionCount(CurOpenedEventTheme);
    // Stage and order must both reach their table values, and the last mission of a theme brings
    // no ad.
    if (stage >= Define::Value("ad_interstial_event_stage") &&
        order >= Define::Value("ad_interstial_event_stage_mission") && order < missions) {
        ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::EventMission);
    }
    ShowRevenueHint(order, missions);
}

void EventSystem::ShowRevenueHint(int order, int missions) {
    UserDataSystem& user = User();
    // The record makes this a one-time hint, and after the last mission there is nothing left to
    // hint at.
    if (user.GetRecordValue(Config::RecordKeys::SeasonalEventToastPopup) >= 1 || order >= missions) return;
    const auto map = EventMap::GetData(CurOpenedEventTheme);
    if (!map) return;
    const float expected = static_cast<float>(map->revenue);
    const float total = static_cast<float>(ProjectUtility::GetRealTotalValue());
    // For a map revenue of 1000 with hard at 20 and easy at 80, the bounds are 1200 and 800. The
    // player's total must lie below both, so 700 shows the toast and 900 does not.
    const float upper = (1.0f + static_cast<float>(Define::Value("event_stage_difficulty_hard")) / 100.0f) * expected;
    const float lower = static_cast<float>(Define::Value("event_stage_difficulty_easy") * map->revenue) / 100.0f;
    if (!(total < lower && total < upper)) return;
    // Built before the popup is opened and copied into the callback, which may run after this
    // function has returned.
    const std::string text =
        LocalizeExtention::GetFormat("str_event_stage_revenue_toast", LocalizeExtention::GetString(map->name));
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
    user.SetRecordValue(Config::RecordKeys::SeasonalEventToastPopup, 1);
}

void EventSystem::CheckEventData() {
    UserDataSystem& user = User();
    const int order = MissionOrder();
    // Brings the theme's record up to the saved order when it lags behind; a higher record stays.
    if (user.GetRecordValue(Config::RecordKeys::SeasonalMissionClear, CurOpenedEventTheme) < order) {
        user.SetRecordValue(Config::RecordKeys::SeasonalMissionClear, order, CurOpenedEventTheme);
    }
}

}  // namespace Morvasta

std::string ProjectUtility::GetEventMissionText(int stage, int type, int target, int count, bool isHud) {
    using LocalizeExtention::GetFormat;
    using LocalizeExtention::GetString;
    // Types 1 and 2 name the machine. If the stage has no such machine, the name stays empty and
    // the text is still built.
    const auto machine = Morvasta::StageMachine::GetData(stage, target);
    const std::string machineName = machine ? GetString(machine->name) : std::string();
    const std::string key = Format("str_name_mission_type{0}", type);
    switch (type) {
        case 1: return GetFormat(key, machineName);
        case 2: return GetFormat(key, machineName, count);
        case 3: return GetFormat(key, count);
        // The HUD shows progress against the goal, such as 120 of 300, and other places use the
        // "_pass" text with the goal alone. The progress is summed over the stage being played,
        // whatever `stage` was passed in.
        case 4: return isHud ? GetFormat(key, Morvasta::LevelSum(), count) : GetFormat(key + "_pass", count);
        // An unknown type gives an empty text.
        default: return {};
    }
}
