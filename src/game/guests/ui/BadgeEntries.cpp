// How the badges come into the game: the stage upgrade that opens them (or, missed, the next stage entry) shows the
// opening popup, flies the badge to the HUD's button and starts the badges' tutorial, which gives the first mileage
// and leads through the first critic's visit.

#include <functional>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/HudBadgeButtons.h"
#include "game/guests/ui/PopupBadgeList.h"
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

namespace {

using Config::ContentsOpenType;
constexpr const char* kButtonPart = "badges";
constexpr const char* kBadgeIcon = "HUD_Icon_Badge";
/// The growth package that comes on offer with the badges.
constexpr int kOpeningGrowthPackage = 42;

bool OpenOnMain() {
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::badge, true);
}

bool Introduced() {
    return GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Badge);
}

HudBadgeButtons* Buttons() {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    const Ref<SceneObject> part = hud ? hud->FindPart(kButtonPart) : Ref<SceneObject>();
    return part ? part->Get<HudBadgeButtons>() : nullptr;
}

/// The badge flies from the middle of the screen to the HUD's button, which then shows; `landed` runs after.
void FlyBadge(std::function<void()> landed) {
    HudBadgeButtons* buttons = Buttons();
    if (!buttons) return landed();
    // The button takes its place in the column first, so that the flight ends where it will stand.
    buttons->Object().SetActive(true);
    const Vec2 to = buttons->Object().Position();
    ProjectUtility::IconGetEffect(Vec2{0, 0}, to, kBadgeIcon,
                                  {GameRoot::Lifetime(),
                                   [landed = std::move(landed)] {
                                       if (HudBadgeButtons* shown = Buttons()) {
                                           shown->SetBadge(true);
                                       }
                                       landed();
                                   }},
                                  true, "Show");
}

/// The opening popup, then the flight; `landed` runs once the badge is on the HUD.
void OpenBadges(std::function<void()> landed) {
    GameRoot::UISystem().OpenUI<PopupBadgeOpen>(
        {}, {GameRoot::Lifetime(), [landed = std::move(landed)] { FlyBadge(landed); }});
}

}  // namespace

REGISTER_CONTENT_INTRODUCTION(
    "badge",
    .due =
        [](int bought) {
            if (Introduced()) return false;
            if (ContentIntroductions::OpensWith(ContentsOpenType::badge, bought, true)) return true;
            // Past the badges' stage any purchase brings them.
            const UserDataSystem& user = GameRoot::UserData();
            const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(ContentsOpenType::badge));
            return bought != ContentIntroductions::kPopupOpens && row && row->open_stage >= 0 && OpenOnMain() &&
                   user.CurMode.get() == static_cast<const IUserDataMode*>(user.mainData.get()) &&
                   user.CurMode->StageData.StageIdx > row->open_stage;
        },
    .introduce =
        [] {
            GameRoot::UISystem().CloseUI<PopupUpgrades>();
            ContentIntroductions::AfterUpgradesClose("badge", [] {
                OpenBadges([] {
                    GameRoot::UserData().badgeData.activeGrowthPackage.insert(kOpeningGrowthPackage);
                    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Badge, false);
                });
            });
        });

/// A player for whom the badges opened but who has not been led through them (the game closed in between) is, on a
/// stage where a machine can serve the critic.
REGISTER_STAGE_ENTRY(
    "badge open",
    .joins = [](const InGameSystem&, int) { return OpenOnMain() && !Introduced() && BadgeSystem::HasUsableMachine(); },
    .run =
        [](InGameSystem& flow) {
            OpenBadges([next = flow.NextEntry()] {
                TutorialSystem& tutorials = GameRoot::TutorialSystem();
                // Whatever already waits for the tutorial's end runs too; the queue goes on once.
                tutorials.OnActiveTutoEnd.Add(GameRoot::Lifetime(), [next] { next(); });
                tutorials.StartTutorial(TutorialSystem::Tuto_Badge, false);
            });
        });
