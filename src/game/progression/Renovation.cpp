/*
 * Carries the main restaurant from a finished stage to the next one as a chain of callbacks.
 * Renovate opens the clear popup, and its close or a timer starts RunClearSequence, which plays
 * the story, the cat animation and the reward burst in that order. ReleaseAndAdvance then goes to
 * Advance directly, or through DownloadNextRegion at the end of a region. Whether to download is
 * decided once in Renovate and handed down the chain, and the stage changes only when Advance
 * calls NextGameStage.
 */
#include "game/progression/Renovation.h"
#include "game/collection/CostumeTryouts.h"

#include "engine/assets/Operation.h"
#include "engine/render/Screen.h"
#include "game/data/Localization.h"
#include "game/data/story/TableManager.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupStageClear.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/story/StoryManager.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"

namespace Renovation {

namespace {

/// If the clear popup cannot show, the clear goes on without it after this long.
constexpr float kClearPopupWait = 1.0f;

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

/// Runs the clear sequence once, whichever of the popup's close and the wait comes first.
struct ClearSequence : Tracked {
    // Shared by the popup's callback and the timer's, so whichever comes second sees that the
    // first has run.
    bool started = false;
};

// Declared early because OfferRetry and the download call each other.
void DownloadNextRegion();

void FinishDownload(const Ref<Loading>& screen) {
    // What came down may carry new story tables, read again before the next stage plays its story.
    TableManager::Instance()->Initialization();
    if (!screen) return Advance();
    // With a loading screen, advancing is left to the callback of its Hide, so the next stage does
    // not start here.
    screen->Hide(false, {GameRoot::Lifetime(), [] { Advance(); }});
}

/// A failed download must not leave the player on the loading screen: it is offered again.
void OfferRetry(const Ref<Loading>& screen) {
    if (screen) screen->Hide(true, {});
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(), [](PopupMessage& popup) {
             // The button starts the whole download step again, which shows the loading screen
             // anew, so a failure can be retried any number of times.
             popup.Show(LocalizeExtention::GetString("str_popup_notice"),
                        LocalizeExtention::GetString("str_desc_renovate_download_failed"),
                        {GameRoot::Lifetime(), [] { DownloadNextRegion(); }}, "str_btn_cdn_again");
         }});
}

/// The next region's content, behind the region loading screen (the renovation's when the region stays the same).
void DownloadNextRegion() {
    const int stage = MainStage();
    const auto row = Morvasta::StageSet::GetData(stage);
    const auto next = Morvasta::StageSet::GetData(stage + 1);
    if (!row || !next) return;
    const bool crossRegion = next->region != row->region;
    const Ref<Loading> screen =
        crossRegion ? Ref<Loading>(GameRoot::ChapterLoading()) : Ref<Loading>(GameRoot::RenovateLoading());
    if (screen) screen->Show(false, true);
    GameRoot::PluginSystem().DownloadResource(row->region + 1, true,
                                              {GameRoot::Lifetime(), [screen](bool ok, Operation operation) {
                                                   if (!ok) return OfferRetry(screen);
                                                   // A success without a valid operation has no
                                                   // progress to show and no end to wait for, so it
                                                   // goes straight on.
                                                   if (!operation.IsValid()) return FinishDownload(screen);
                                                   if (screen) screen->SetProgress(true, operation);
                                                   // The operation is captured so that its outcome can
                                                   // be read once it is done; being done does not mean
                                                   // that it succeeded.
                                                   operation.OnDone({GameRoot::Lifetime(), [screen, operation] {
                                                                         if (operation.Succeeded())
                                                                             return FinishDownload(screen);
                                                                         OfferRetry(screen);
                                                                     }});
                                               }});
}

void ReleaseAndAdvance(bool viaDownload) {
    // Comes before both ways on, so the old stage's elements are cleared before a download starts
    // as well.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ClearCompletedStageElements();
    if (viaDownload) return DownloadNextRegion();
    Advance();
}

void BlockTouches() {
    if (const Ref<SceneObject>& lock = GameRoot::UISystem().LockScreen) lock->SetActive(true);
}

/// The clear rewards that the next stage grants, shown first as a burst from the middle of the screen; a stage
/// without a key gives nothing and moves on at once. The next stage's start lifts the block on touches.
void ShowRewardsAndAdvance(bool viaDownload) {
    const auto row = Morvasta::StageSet::GetData(MainStage());
    // Without a key or a reward scene there is no burst whose end could continue the chain, so it
    // is continued here.
    if (!row || row->clear_reward_suitcasekey_idx < 1 || !ProjectUtility::HasRewardScene()) {
        return ReleaseAndAdvance(viaDownload);
    }
    std::vector<GameRewardData> rewards;
    // The ticket joins the burst only once the daily adventure is open in the main restaurant; the
    // key is shown either way.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true)) {
        rewards.emplace_back(static_cast<int>(Config::RewardType::Item),
                             static_cast<int>(Config::ItemIdx::DailyAdventureTicket),
                             Morvasta::Define::Value("stage_clear_ticket_value"), -1);
    }
    rewards.emplace_back(static_cast<int>(Config::RewardType::Item), row->clear_reward_suitcasekey_idx,
                         row->clear_reward_suitcasekey_count, -1);
    ProjectUtility::PlayRewardEffect(Screen::Size() * 0.5f, rewards,
                                     {GameRoot::Lifetime(), [viaDownload] { ReleaseAndAdvance(viaDownload); }}, 0,
                                     false, false);
}

void RunClearSequence(const std::shared_ptr<ClearSequence>& sequence, bool viaDownload) {
    if (sequence->started) return;
    sequence->started = true;
    // The show is watched, not played: nothing of the HUD stands over it and taps go nowhere but into the story.
    GameRoot::UISystem().AllUIHide();
    if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Hide(true, {});
    BlockTouches();
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        restaurant->AllStop();
        restaurant->BeginStageClearPresentation();
    }
    const auto row = Morvasta::StageSet::GetData(GameRoot::UserData().mainData->StageData.StageIdx);
    // The rest of the chain hangs on this callback: the cat animation starts after the story, and
    // the rewards after the animation.
    StoryManager::Instance()->PlayFile(
        row ? std::string(row->story_file) : std::string(),
        {GameRoot::Lifetime(), [viaDownload] {
             // The story lifts the block when it has been read.
             BlockTouches();
             GameRoot::InGameSystem().SetStageClearCatAni(
                 {GameRoot::Lifetime(), [viaDownload] { ShowRewardsAndAdvance(viaDownload); }});
         }});
}

}  // namespace

// Counts from 1: stage 1 and stage kStagesPerRegion + 1 both give 1, and stage kStagesPerRegion
// gives the last position. Expects stages numbered from 1.
int PositionInRegion(int stage) {
    return (stage - 1) % kStagesPerRegion + 1;
}

// The sum of all levels is measured against the sum of all maximums: four machines with a maximum
// of 25 and 50 levels between them give 50 / 100 = 0.5.
float Progress() {
    const StageData& stage = GameRoot::UserData().mainData->StageData;
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    if (!row || stage.SlotState.empty()) return 0;
    float levels = 0;
    for (const auto& [machine, slot] : stage.SlotState) levels += static_cast<float>(slot->Level());
    const float goal = static_cast<float>(row->machine_max_lv) * static_cast<float>(stage.SlotState.size());
    return goal > 0 ? std::min(levels / goal, 1.0f) : 0;
}

// Compares the two sums directly, so the rounding of a quotient cannot decide whether a stage is
// finished.
bool IsProgressMax() {
    const StageData& stage = GameRoot::UserData().mainData->StageData;
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    // Without the check for no machines, 0 >= 0 would count an empty stage as finished.
    if (!row || stage.SlotState.empty()) return false;
    float levels = 0;
    for (const auto& [machine, slot] : stage.SlotState) levels += static_cast<float>(slot->Level());
    return levels >= static_cast<float>(row->machine_max_lv) * static_cast<float>(stage.SlotState.size());
}

bool HasNextStage(int stage) {
    return bool(Morvasta::StageSet::GetData(stage + 1));
}

// Found by scanning the table, so regions may differ in length: if a region holds stages 8 to 14,
// only 14 qualifies. The very last stage gives false, as there is no region after it to download.
bool IsLastOfRegion(int stage) {
    const auto row = Morvasta::StageSet::GetData(stage);
    if (!row || !HasNextStage(stage)) return false;
    int highest = 0;
    for (const auto& other : Morvasta::StageSet::DataList()) {
        if (other.region == row->region) highest = std::max(highest, other.stage);
    }
    return highest == stage;
}

bool CanRenovate() {
    // The last stage there is has nowhere to go: renovating it would leave the player on no stage at all.
    return IsProgressMax() && HasNextStage(MainStage());
}

// True means that the sequence has begun, not that the stage has changed; that comes later, at the
// end of the callbacks. False means that nothing was touched.
bool Renovate() {
    if (!CanRenovate()) return false;
    const int stage = MainStage();
    const bool viaDownload = IsLastOfRegion(stage);
    ProjectUtility::StopCostumeExpireCheck();
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>();
    if (Morvasta::Define::Value("ads_banner_show_stage_clear") > 0) {
        GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
    }
    auto sequence = std::make_shared<ClearSequence>();
    GameRoot::UISystem().OpenUI<PopupStageClear>(
        {}, {GameRoot::Lifetime(), [sequence, viaDownload] { RunClearSequence(sequence, viaDownload); }});
    GameRoot::WaitTimeAndCallback(kClearPopupWait,
                                  {GameRoot::Lifetime(), [sequence, viaDownload] {
                                       // A popup on screen by now will start the sequence when it
                                       // closes, so the timer steps back. Otherwise the timer
                                       // starts it, since no close may ever come.
                                       if (const auto* popup = GameRoot::UISystem().GetUI<PopupStageClear>();
                                           popup && popup->IsShown())
                                           return;
                                       RunClearSequence(sequence, viaDownload);
                                   }});
    return true;
}

// Reads the stage afresh and does nothing when there is no next one.
void Advance() {
    const int stage = MainStage();
    const auto row = Morvasta::StageSet::GetData(stage);
    const auto next = Morvasta::StageSet::GetData(stage + 1);
    if (!row || !next) return;
    if (next->region != row->region) {
        // Names the region being left, not the one being entered.
        LogEvent("m_region_clear_" + std::to_string(row->region));
        GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::MoveRegion, 1);
    }
    ::InGameSystem& inGame = GameRoot::InGameSystem();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, true)) inGame.isNextStage = true;
    // The quests for clearing and moving on are reported from the callback and not before the
    // change of stage is requested.
    inGame.NextGameStage(false, {GameRoot::Lifetime(), [] {
                                     GameRoot::StageQuestSystem().StageClearQuest();
                                     GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::MoveStage, 1);
                                 }});
}

}  // namespace Renovation
