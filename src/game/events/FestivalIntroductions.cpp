// The festival greets the player: as the stage upgrade that opens it is bought during a festival, and on each stage
// while festival 1's run has not been played yet. Festival 1 opens its notice, whose close starts the run's tutorial
// from the HUD's festival button; festival 2 invites the player onto its merge board.

#include "game/data/ConfigEnums.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/Popup1stAnniversaryOpen.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

constexpr int kRunFestival = 1;
constexpr int kMergeFestival = 2;

/// Festival 1's notice; at its close the run's tutorial, then `next` at the tutorial's end (at once when the tutorial
/// was seen before).
void OpenRunNotice(Callback<> next) {
    GameRoot::UISystem().OpenUI<Popup1stAnniversaryOpen>(
        {GameRoot::Lifetime(), [](Popup1stAnniversaryOpen& popup) { popup.Init(); }},
        {GameRoot::Lifetime(), [next = std::move(next)] {
             TutorialSystem& tutorials = GameRoot::TutorialSystem();
             if (tutorials.IsClearTuto(TutorialSystem::Tuto_Minigame_StepByStep)) return next();
             tutorials.OnActiveTutoEnd.Clear();
             tutorials.OnActiveTutoEnd.Add(GameRoot::Lifetime(), [next] {
                 GameRoot::TutorialSystem().OnActiveTutoEnd.Clear();
                 next();
             });
             tutorials.StartTutorial(TutorialSystem::Tuto_Minigame_StepByStep, false);
         }});
}

}  // namespace

REGISTER_STAGE_ENTRY(
    "anniversary",
    .joins =
        [](const InGameSystem&, int) {
            const FestivalSystem& festival = GameRoot::FestivalSystem();
            return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::festival, true) && festival.IsOpen() &&
                   festival.CurActiveIdx() == kRunFestival &&
                   GameRoot::UserData().GetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount) <= 0;
        },
    .run = [](InGameSystem& flow) { OpenRunNotice(flow.NextEntry()); });

// Bought during a festival, the upgrade that opens it makes way for the festival at once.
REGISTER_CONTENT_INTRODUCTION(
    "festival",
    .due =
        [](int bought) {
            return ContentIntroductions::OpensWith(Config::ContentsOpenType::festival, bought, false) &&
                   GameRoot::SpecialEventSystem().IsActiveEventType(Config::E_SPECIAL_EVENT::FESTIVAL);
        },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose("festival", [] {
                const int active = GameRoot::FestivalSystem().CurActiveIdx();
                if (active == kRunFestival) {
                    OpenRunNotice({});
                } else if (active == kMergeFestival && MergeGame::Current()) {
                    MergeGame::Introduce({});
                }
            });
            if (auto* upgrades = GameRoot::UISystem().GetShownUI<PopupUpgrades>()) upgrades->Hide();
        });
