/*
 * Answers the back key with the first case that applies, so the order of the checks is the rule.
 * States that must not be interrupted swallow the key, then an open popup or page closes, and only
 * after that does a question about leaving appear. Agreeing to quit stamps the login time, saves,
 * and ends the app after a delay.
 */
#include "game/frame/BackKey.h"

#include "engine/ui/Button.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/MorvastaNative.h"
#include "game/services/PluginSystem.h"
#include "game/story/StoryManager.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"

namespace {

constexpr float kSecondsBeforeExit = 1;

void Exit() {
    // The plugins are told of a pause before the app ends.
    GameRoot::PluginSystem().OnPauseChanged(true);
    MorvastaNative::Exit();
}

void Quit() {
    // Set before Save, so that the time is part of what is saved.
    GameRoot::UserData().CurMode->LastLoginTime = TimeSystem::GetCurTime();
    GameRoot::UserData().Save(true);
    GameRoot::WaitTimeAndCallback(kSecondsBeforeExit, {GameRoot::Lifetime(), Exit});
}

void ShowExitQuestion(PopupMessage& popup) {
    popup.Show(LocalizeExtention::GetString("str_popup_exit_title"),
               LocalizeExtention::GetString("str_popup_exit_desc"), {GameRoot::Lifetime(), Quit}, "str_confirm");
}

}  // namespace

void HandleBackKey() {
    if (GameRoot::TutorialSystem().IsActive()) return;
    if (const Ref<LoadingBasic> loading = GameRoot::Loading(); loading && loading->IsShown()) return;
    if (GameRoot::BadgeSystem().isActive.Value()) return;  // a critic is visiting
    // The back key that opened the story's exit question is spent.
    if (StoryManager* story = StoryManager::Instance(); story->EscapeConsumed) {
        story->EscapeConsumed = false;
        return;
    }
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // One press closes one popup; whatever lies beneath waits for the next press.
    if (ui.GetOpenPopupLastUI()) return ui.ClosePopupBackBtn();
    if (ui.GetShownUI<PagePlayGuide>()) return;
    // A full-screen page over the restaurant closes as its own close button would, before any question to leave.
    if (Morvasta::UIBase* page = ui.GetClosablePageOnTop()) return page->closeBtn->onClick();
    // During a daily adventure the question is about giving it up, and the one about quitting is
    // not reached.
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        return ui.OpenUI<DailyAdventure_PopupGiveupMessage>();
    }
    ui.OpenUI<PopupMessage>({GameRoot::Lifetime(), ShowExitQuestion});
}
