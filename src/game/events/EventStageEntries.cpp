// The event stage's own entries: the pass page of a theme already finished, the stage's opening notice (the first
// time with its camera sweep and tutorial "7"), the unique customers' tutorial after a theme was cleared, and the toast
// of a theme just loaded from the map.

#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/data/ConfigSprites.h"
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
/// Between the hand-over's toast and the stage's own.
constexpr float kToastGap = 0.2f;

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
    // Owned by the game, so that the screen is never left locked: a camera gone meanwhile ends its legs at once.
    Tweens::Sequence(GameRoot::Lifetime())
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
    const auto open = [](Callback<> then) {
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(),
             [](PopupToastmessage& toast) {
                 toast.Show("", LocalizeExtention::GetString("str_event_open_info"), "Renovate_Icon_Stage_Prepare");
             }},
            std::move(then));
    };
    // A theme handed over on the map: first the word of the theme cleared and of the one that opens.
    EventSystem& events = GameRoot::EventSystem();
    const auto from = Morvasta::EventMap::GetData(std::exchange(events.HandedOverFrom, 0));
    const auto to = Morvasta::EventMap::GetData(events.CurOpenedEventTheme);
    if (!from || !to || from->theme == to->theme) return open(flow.NextEntry());
    const std::string title =
        LocalizeExtention::GetFormat("str_title_event_clear_info", LocalizeExtention::GetString(to->name));
    const std::string text =
        LocalizeExtention::GetFormat("str_desc_event_clear_info", LocalizeExtention::GetString(from->name));
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [title, text, icon = to->map_icon](
                                   PopupToastmessage& toast) { toast.Show(title, text, Config::GetHUDImage(icon)); }},
        // The same toast again, once this one has quite gone.
        {GameRoot::Lifetime(), [open, next = flow.NextEntry()] {
             GameRoot::WaitTimeAndCallback(kToastGap, {GameRoot::Lifetime(), [open, next] { open(next); }});
         }});
}

}  // namespace

REGISTER_STAGE_ENTRY("season pass", .joins = JoinsSeasonPass, .run = RunSeasonPass);
REGISTER_STAGE_ENTRY("event stage open", .joins = JoinsStageOpen, .run = RunStageOpen);
REGISTER_STAGE_ENTRY(
    "event clear tutorial", .joins = JoinsClearTutorial,
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_UniqueCustomer); });
REGISTER_STAGE_ENTRY("event open toast", .joins = JoinsOpenToast, .run = RunOpenToast);
