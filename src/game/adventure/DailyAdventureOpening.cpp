#include <functional>

#include "game/adventure/ui/PageContentMap.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

// How the main restaurant meets the daily adventure: the flight of its map to the HUD and the tutorial that leads in,
// and the lobby again on the way back from a run.

namespace {

using Config::ContentsOpenType;
constexpr const char* kButtonPart = "daily adventure";
constexpr const char* kMapIcon = "HUD_ContentMap";

bool OpenOnMain() {
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::daily_adventure, true);
}

bool Introduced() {
    return GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_DailyAdventure);
}

void ShowButton(bool shown) {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (const Ref<SceneObject> button = hud ? hud->FindPart(kButtonPart) : Ref<SceneObject>()) {
        button->SetActive(shown);
    }
}

/// The map has landed on the HUD: the button and the first tickets; the tutorial that leads in comes after.
void OnMapLanded() {
    UserDataSystem& user = GameRoot::UserData();
    user.dailyAdventureData->opened = true;
    ShowButton(true);
    const int target = Morvasta::Define::ValueOr("daily_dungeon_charging", 3);
    const int held = user.GetItemData(Config::ItemIdx::DailyAdventureTicket)->ItemCount();
    if (held < target) user.SetReward(Config::ItemIdx::DailyAdventureTicket, target - held);
    user.Save();
}

/// The map flies from the middle of the screen to the HUD's button, and `startTutorial` runs once it has landed.
void FlyMap(std::function<void()> startTutorial) {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    ShowButton(false);
    const auto landed = [startTutorial = std::move(startTutorial)] {
        OnMapLanded();
        startTutorial();
    };
    if (!hud) return landed();
    const Vec2 to = hud->GetDailyAdventurePos();
    ProjectUtility::IconGetEffect(Vec2{0, 0}, to, kMapIcon, {GameRoot::Lifetime(), landed}, true, "Show");
}

void StartTutorial() {
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_DailyAdventure, false);
}

REGISTER_CONTENT_INTRODUCTION(
    "daily_adventure",
    .due =
        [](int bought) {
            return ContentIntroductions::OpensWith(ContentsOpenType::daily_adventure, bought, true) && !Introduced();
        },
    .introduce =
        [] {
            GameRoot::UISystem().CloseUI<PopupUpgrades>();
            ContentIntroductions::AfterUpgradesClose("daily_adventure", [] { FlyMap(StartTutorial); });
        });

/// A player who opened the adventure but has not been shown it yet (the game closed in between) is shown it on the
/// next stage entry; one who has seen the tutorial has the button at once.
REGISTER_STAGE_ENTRY(
    "adventure unlock",
    .joins =
        [](const InGameSystem&, int) {
            if (GameRoot::CurGameType() != GameType::Main || !OpenOnMain()) return false;
            if (Introduced()) {
                GameRoot::UserData().dailyAdventureData->opened = true;
                return false;
            }
            return true;
        },
    .run =
        [](InGameSystem& flow) {
            // The rest of the queue waits for the tutorial, so that nothing opens over it.
            FlyMap([&flow] { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_DailyAdventure); });
        });

}  // namespace

void InGameSystem::OpenAdventureLobby() {
    GameRoot::UISystem().OpenUI<PageContentMap>(
        {GameRoot::Lifetime(), [](PageContentMap&) {
             if (GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Pet)) return;
             // A player with the first pet has nothing to learn there.
             if (GameRoot::UserData().FindPet(1)) {
                 GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Pet);
             } else {
                 GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Pet);
             }
         }});
}
