// The event stage's own entries: the pass page of a theme already finished, the stage's opening notice (the first
// time with its camera sweep and tutorial "7"), the unique customers' tutorial after a theme was cleared, and the toast
// of a theme just loaded from the map.

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/PageSeasonPass.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace {

using Morvasta::EventSystem;

/// The introduction's look down the stage: how far, and how long each leg takes.
constexpr float kSweepDepth = -15;
constexpr float kSweepWait = 2;
constexpr float kSweepSeconds = 2;
constexpr float kSweepPause = 0.5f;

bool InEvent() {
    return GameRoot::CurGameType() == GameType::Event;
}

bool Cleared(const char* tutorial) {
    return GameRoot::TutorialSystem().IsClearTuto(tutorial);
}

int Theme() {
    return GameRoot::EventSystem().CurOpenedEventTheme;
}

bool JoinsSeasonPass(const InGameSystem&, int) {
    return InEvent() && GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, Theme()) ==
                            EventSystem::MissionCount(Theme());
}

void RunSeasonPass(InGameSystem& flow) {
    GameRoot::UISystem().OpenUI<PageSeasonPass>(
        {GameRoot::Lifetime(), [](PageSeasonPass& page) { page.SetList(false); }}, flow.NextEntry());
}

bool NoMachineOpen() {
    for (const auto& [number, slot] : GameRoot::UserData().CurMode->StageData.SlotState) {
        if (slot->SlotCount() > 0) return false;
    }
    return true;
}

bool JoinsStageOpen(const InGameSystem&, int) {
    return InEvent() && (!Cleared(TutorialSystem::Tuto_Event) || NoMachineOpen());
}

/// The first visit: the camera looks down the stage and back, then the notice, then tutorial "7" takes over.
void IntroduceStage() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    ui.ClosePopupAll();
    if (ui.LockScreen) ui.LockScreen->SetActive(true);
    ui.AllUIHide();
    const auto showNotice = [] {
        Morvasta::UISystem& shown = GameRoot::UISystem();
        shown.AllUIShow();
        shown.OpenUI<PopupEventStageOpen>({}, {GameRoot::Lifetime(), [] {
                                                   const Ref<SceneObject>& lock = GameRoot::UISystem().LockScreen;
                                                   if (lock) lock->SetActive(false);
                                                   GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Event);
                                               }});
    };
    Camera* camera = Camera::Main();
    if (!camera) return showNotice();
    const float home = camera->Object().Position().y;
    Tweens::Sequence(camera)
        .AppendInterval(kSweepWait)
        .Append(Tweens::MoveY(camera, kSweepDepth, kSweepSeconds))
        .AppendInterval(kSweepPause)
        .Append(Tweens::MoveY(camera, home, kSweepSeconds))
        .OnComplete({GameRoot::Lifetime(), showNotice});
}

void RunStageOpen(InGameSystem& flow) {
    if (!Cleared(TutorialSystem::Tuto_Event)) return IntroduceStage();
    GameRoot::UISystem().OpenUI<PopupEventStageOpen>({}, flow.NextEntry());
}

bool JoinsClearTutorial(const InGameSystem&, int) {
    return InEvent() && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, false) &&
           GameRoot::EventSystem().AllClearEventCount >= 1 && GameRoot::UserData().UniqueCustomerData.IsInitReddot() &&
           !Cleared(TutorialSystem::Tuto_UniqueCustomer);
}

bool JoinsOpenToast(const InGameSystem& flow, int) {
    return InEvent() && flow.isNextEventNotice;
}

void RunOpenToast(InGameSystem& flow) {
    flow.isNextEventNotice = false;
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(),
         [](PopupToastmessage& toast) {
             toast.Show("", LocalizeExtention::GetString("str_event_open_info"), "Renovate_Icon_Stage_Prepare");
         }},
        flow.NextEntry());
}

}  // namespace

REGISTER_STAGE_ENTRY("season pass", .joins = JoinsSeasonPass, .run = RunSeasonPass);
REGISTER_STAGE_ENTRY("event stage open", .joins = JoinsStageOpen, .run = RunStageOpen);
REGISTER_STAGE_ENTRY(
    "event clear tutorial", .joins = JoinsClearTutorial,
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_UniqueCustomer); });
REGISTER_STAGE_ENTRY("event open toast", .joins = JoinsOpenToast, .run = RunOpenToast);
