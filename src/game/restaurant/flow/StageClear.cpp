/*
 * Carries the restaurant from a cleared stage into the next, or builds the records of the current
 * one. NextGameStage saves and unloads the mode, then leaves the rest to SetUpStage at the end of
 * the frame. That step logs and rewards the clear, raises the stage index, makes the machine and
 * staff records, sets the dependent systems up again, saves and loads the scene. The goodbye show
 * needs the restaurant still loaded, so it has to come before NextGameStage; it starts no stage
 * itself and only runs the callback it was given. The state they share is the current mode's
 * StageData.
 */
#include <string>

#include "core/Format.h"
#include "engine/Preferences.h"
#include "game/ads/AdSupplySystem.h"
#include "game/collection/CostumeRules.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/AttendanceSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr int kLastChapterOneStage = 7;
/// The last stage whose clear the cats see off.
constexpr int kLastShowStage = 7;
constexpr int kBoosterAbility = 3;
constexpr int kCostumePartsLogged = 3;
// Divides the table's crew speed: a value of 250 would give staff a speed of 2.5.
constexpr int kStaffSpeedStep = 100;

// Gives 0 when the player has no record of that ability, so the log line still carries a level.
int AbilityLevel(int idx) {
    for (const auto& ability : GameRoot::UserData().AbilityData) {
        if (ability->Idx == idx) return ability->Level();
    }
    return 0;
}

/// The worn costumes of one part: each one's design, grade and level.
void AddCostumeParameters(MvParameters& parameters) {
    const UserDataSystem& user = GameRoot::UserData();
    // Going part by part keeps the parameters in slot order whatever order the costumes were put
    // on in. A costume of part 2 gives slot_2_idx, slot_2_grade and slot_2_lv; a part with nothing
    // worn adds no keys.
    for (int part = 1; part <= kCostumePartsLogged; ++part) {
        for (const int worn : user.EquipCostumes) {
            const auto costume = user.FindCostume(worn);
            if (!costume) continue;
            const auto info = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
            if (!info || info->parts != part) continue;
            parameters.emplace_back(Format("slot_{0}_idx", part), info->idx);
            parameters.emplace_back(Format("slot_{0}_grade", part), costume->CostumeGrade);
            parameters.emplace_back(Format("slot_{0}_lv", part), costume->CostumeLevel);
        }
    }
}

// Has to run before the rewards and the reset, because it reads the play time and the gems as they
// stood at the clear.
void LogStageClear(int cleared) {
    UserDataSystem& user = GameRoot::UserData();
    MvParameters parameters{{"lv", cleared}, {"ability_lv", AbilityLevel(kBoosterAbility)}};
    AddCostumeParameters(parameters);
    parameters.emplace_back("time2", user.CurMode->StageData.StagePlayTime());
    parameters.emplace_back("tot_rev_inc", ProjectUtility::GetCostumeBuffValue(false));
    parameters.emplace_back("skin_rev_inc", user.StaffSkinData.GetSkinTotalValue());
    parameters.emplace_back("pet_rev_inc", user.petTotalValue());
    // Only the first equipped pet is logged; -1 stands for none.
    const int pet = user.EquipPets.Count() > 0 ? *user.EquipPets.begin() : -1;
    const auto petRecord = user.FindPet(pet);
    // The level needs both the player's record and a table row. Without either it is logged as -1,
    // while the pet's index is logged as it is.
    const bool knownPet = petRecord && Morvasta::PetInfo::GetData(pet);
    parameters.emplace_back("pet", pet);
    parameters.emplace_back("pet_lv", knownPet ? petRecord->level.Value() : -1);
    parameters.emplace_back("gem", user.Cash.Value());
    const float badge = GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    parameters.emplace_back("badge", Format("{0:N3}", badge));
    parameters.emplace_back("x2", GameRoot::BoostSystem().multiRevenue.Value());
    LogEvent("m_stage_clear", parameters);
    // Clearing stage 7 also sends m_chapter_clear_1_7; stage 8 sends only the general event.
    if (cleared <= kLastChapterOneStage) LogEvent(Format("m_chapter_clear_1_{0}", cleared));
}

void GrantClearRewards(const Morvasta::StageSetData& cleared) {
    // An index below 1 leaves before the ticket as well, so a stage without a key reward gives no
    // adventure ticket either.
    if (cleared.clear_reward_suitcasekey_idx < 1) return;
    GameRoot::UserData().SetReward(Config::RewardType::Item, cleared.clear_reward_suitcasekey_idx,
                                   BigInt(cleared.clear_reward_suitcasekey_count));
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true)) {
        GameRoot::UserData().SetReward(Config::RewardType::Item,
                                       static_cast<int>(Config::ItemIdx::DailyAdventureTicket),
                                       BigInt(Morvasta::Define::Value("stage_clear_ticket_value")));
    }
}

// Makes fresh records for the stage that the index already points at, so the index has to be
// raised first. Each assignment replaces what was held under the same machine number or staff
// type.
void AddStageRecords(StageData& stage, const Morvasta::StageSetData& row, float speed) {
    for (const Morvasta::StageMachineData& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != stage.StageIdx) continue;
        auto slot =
            std::make_shared<SlotData>(machine.machine_num, 0, 1, static_cast<float>(machine.manufacture_time), 1);
        stage.SlotState[machine.machine_num] = slot;
        // The first stage starts with each of its machines opened; on other stages the slots are
        // left as constructed. The map shares the pointer, so opening the slot after storing it
        // still reaches the stored record.
        if (stage.StageIdx == 1) slot->OpenSlot(1);
    }
    const auto hire = [&](Config::StaffType type) {
        const int key = static_cast<int>(type);
        stage.StaffDatas[key] = std::make_shared<StaffData>(key, 1, speed);
    };
    hire(Config::StaffType::Cashier);
    // A Diner starts with a cashier alone; the other stage types get a chef too.
    if (row.type != static_cast<int>(Config::StageType::Diner)) hire(Config::StaffType::Chef);
}

}  // namespace

// Wraps nextAction in an ending that first gives the camera back, then either runs it at once or
// hands it to the staff's walk. Both ways lead through the same ending, so the caller's flow goes
// on with or without a show.
void InGameSystem::SetStageClearCatAni(Callback<> nextAction) {
    const int cleared = GameRoot::UserData().CurMode->StageData.StageIdx;
    const Ref<InGameRestaurant> restaurant = GetInGame<InGameRestaurant>();
    const Callback<> ending{this, [restaurant, nextAction] {
                                // Tested when the ending runs, not when it is made, since the walk
                                // takes time and the scene may be gone by then.
                                if (restaurant) restaurant->EndStageClearPresentation();
                                nextAction();
                            }};
    // The early stages say goodbye; the later ones move on at once.
    if (!restaurant || cleared > kLastShowStage || cleared < Morvasta::Define::Value("stage_clear_startstage")) {
        // With a start stage of 2 in the table, stages 2 to 7 get the show. Outside that range the
        // ending still closes the presentation on a loaded restaurant.
        return ending();
    }
    restaurant->AllStop();
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>(); hud && hud->IsShown()) {
        // Walks a copy of the child list, so a change to the list while parts are switched off
        // cannot upset the loop. The HUD object itself stays active.
        for (SceneObject* part : std::vector(hud->Object().Children())) part->SetActive(false);
    }
    restaurant->StartMainStaff_ClearPos(ending);
}

// Splits the change in two: the old scene is unloaded now and the records are changed at the end
// of the frame. The arguments are captured by value because this call has returned by then.
void InGameSystem::NextGameStage(bool Init, Callback<> onComplete) {
    GameRoot::UserData().Save(true);
    if (CurInGame) {
        CurInGame->UnLoad();
        CurInGame = nullptr;
    }
    GameRoot::WaitEndFrameCallback({this, [this, Init, onComplete] { SetUpStage(Init, onComplete); }});
}

// The order matters: the clear is logged and paid under the old index, the index then moves, and
// what follows works on the new one. With Init true the index stays and the same stage is set up.
void InGameSystem::SetUpStage(bool Init, Callback<> onComplete) {
    UserDataSystem& user = GameRoot::UserData();
    IUserDataMode& mode = *user.CurMode;
    StageData& stage = mode.StageData;
    const DateTime now = TimeSystem::GetCurTime();
    const float speed = static_cast<float>(Morvasta::Define::Value("crew_move_speed")) / kStaffSpeedStep;
    if (!Init) {
        // Copied before UpgradeStageIdx, as the log and the reward row belong to the stage just
        // finished.
        const int cleared = stage.StageIdx;
        LogStageClear(cleared);
        GrantClearRewards(*Morvasta::StageSet::GetData(cleared));
        stage.UpgradeStageIdx();
        // Only a clear in the main mode can bring stage clear mails.
        if (GameRoot::CurGameType() == GameType::Main) GameRoot::PluginSystem().MailProp.TryGrantStageClearMails();
    }
    Morvasta::StageMachineExtention::CalculateUpgradeTable(stage.StageIdx, false);
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    AddStageRecords(stage, *row, speed);
    // A row may list fewer than three customers; the places left over become 0. A list of 4 and 6
    // passes 4, 6, 0.
    const auto customers = [&](std::size_t i) { return i < row->customers.size() ? row->customers[i] : 0; };
    stage.Init(stage.StageIdx, customers(0), customers(1), customers(2), 0);
    // A first set-up clears the flag and a clear that leads to stage 2 or later sets it; otherwise
    // it keeps its value.
    if (Init) {
        nextStage = false;
    } else if (row->stage >= 2) {
        nextStage = true;
    }
    // Written on both paths, so a first set-up stamps the time as well as a clear.
    Preferences::SetString(ProjectUtility::SAVE_STAGE_CLEAR_TIME_KEY, std::to_string(now.Ticks()));
    stage.SetStagePlayTime(0);
    mode.UpdatedData.Clear();
    // These set-ups come after the index and the records, so what they read of the stage is the
    // new one's.
    GameRoot::EventSystem().InitMission();
    GameRoot::EventSystem().InitRapid();
    GameRoot::BuffSystem().Create();
    GameRoot::GameNotification().Create();
    GameRoot::AdSupplySystem().Create();
    GameRoot::MainFoodSystem().Create();
    GameRoot::HelperSystem().Create();
    GameRoot::AttendanceSystem().Init();
    GameRoot::OneTimeEventSystem().Init();
    GameRoot::TutorialSystem().ClearRegisiter();
    // Money does not carry over between stages. It is zeroed ahead of the HUD sync and the save
    // below.
    mode.Money = BigInt(0);
    user.SyncHUDCurrency(-1);
    GameRoot::ShopSystem().AssignPackage();
    GameRoot::PiggyBankSystem().Init();
    GameRoot::SpecialEventSystem().Init();
    GameRoot::FestivalSystem().Init();
    GameRoot::MiniGameSystem().Init();
    GameRoot::StageQuestSystem().Init();
    GameRoot::ReturnUserSystem().Init();
    GameRoot::BadgeSystem().InitBuff();
    // Stores the finished set-up before the scene is loaded; the save in NextGameStage held the
    // state from before it.
    user.Save(false);
    SoundPlayer::Init();
    isPackageShowed = false;
    if (!Init) StartGame(GameRoot::CurGameType(), {});
    // Runs on both paths as soon as StartGame has returned. It is not passed to StartGame, so it
    // does not tell that the scene is built.
    onComplete();
}
