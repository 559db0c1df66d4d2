#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "drive/Names.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIProbe.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

constexpr int kCriticTreat = 901;

/// The music that plays now, or nothing.
std::string Music() {
    for (SceneObject* root : Scene::Get().Roots()) {
        for (const AudioSource* source : root->GetAllInChildren<AudioSource>()) {
            if (source->IsPlaying() && source->clip.Name().starts_with("bgm_")) return source->clip.Name();
        }
    }
    return "";
}

bool CriticTreatOn() {
    const TreatSystem::TreatPtr treat = GameRoot::TreatSystem().Find(kCriticTreat);
    return treat && treat->isActive.Value();
}

class CriticScenarioTest : public GameTest {
protected:
    static UserDataSystem& User() { return GameRoot::UserData(); }
    static IUserDataMode& Mode() { return *User().CurMode; }
    static ::BadgeSystem& Badges() { return GameRoot::BadgeSystem(); }
    static PanAndZoom* Camera() {
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant ? restaurant->IngameCamera() : nullptr;
    }
    /// A game on `stage` with every tutorial played, and the upgrades up to `bought`.
    void ReachStage(int stage, int bought) {
        Boot();
        Mode().StageData.SetStageIdx(stage);
        for (int key = 1; key <= 33; ++key) User().Tutorial.push_back(std::to_string(key));
        User().Save(true);
        Restart();
        Play("wait 2");
        // The upgrades bought hire the stage's staff.
        for (int order = 1; order <= bought; ++order) StageUpgrades::Apply(order, false, 0, false);
        Play("wait 1");
        OpenFirstMachine();
    }

    /// The stage's first machine installed and unpacked, so that a critic can be served.
    void OpenFirstMachine() {
        InGameRestaurantSlotGroup& group = *InGameRestaurant::Current()->CurInGameStage->GetSlotGroup(0);
        group.Tutorial_OpenSlot();
        Play("wait 1");
        group.OpenAllBox();
        ASSERT_TRUE(driver->StepUntil([&group] { return group.GetSlot(0)->isAvailable(); }, 10));
    }

    /// Stage eleven as it is reached, with every tutorial before the badges' played, up to the upgrade that opens the
    /// badges, whose opening shows.
    void ReachBadgesOpening() {
        Boot();
        // The stage as it is reached, with its first cashier and cook.
        ASSERT_TRUE(Mode().StageData.ResetToStart(11));
        // Every tutorial before the badges' is played.
        for (int key = 1; key <= 33; ++key) {
            if (key != 31) User().Tutorial.push_back(std::to_string(key));
        }
        User().Save(true);
        Restart();
        DeclineEntryOffers();
        for (int order = 1; order <= 2; ++order) StageUpgrades::Apply(order, false, 0, false);
        Play("wait 1");
        OpenFirstMachine();
        if (HasFatalFailure()) return;
        // The cats that the upgrades hired come in their boxes, which the player opens.
        for (int tries = 0; tries < 10; ++tries) {
            std::optional<Vec2> box;
            for (const UIProbe::Tappable& tappable : UIProbe::Tappables()) {
                const IStaff* staff = tappable.object->GetInParents<IStaff>();
                if (staff && staff->isClosed() && tappable.answers) box = Driver::ShotPoint(tappable.point);
            }
            if (!box) break;
            Play(fmt::format("tap {} {}\nwait 1", box->x, box->y));
        }
        Mode().Money = StageUpgrades::Row(3)->cost;
        // The third upgrade opens the badges; the upgrades make way for their opening.
        Play(
            "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\n"
            "until PopupBadgeOpen 5\nwait 1");
    }

    /// What the stage entry offers is declined.
    void DeclineEntryOffers() {
        ClosePackageOffer();
        // In a festival with the merge board, its invitation comes next.
        if (driver->StepUntil([this] { return driver->IsShown("PopupMiniGameMerge_Notice"); }, 3)) {
            Play("wait 1\nback\ngone PopupMiniGameMerge_Notice");
        }
    }
};

TEST_F(CriticScenarioTest, OnADriveThroughTheVerdictComesAtOnceAndTheThresholdInviteBringsTheNextCritic) {
    // Stage 17 is the first drive-through the badges meet.
    ReachStage(17, 3);
    DeclineEntryOffers();
    const auto first = Morvasta::BadgeCritic::GetData(1);
    ASSERT_TRUE(first && Morvasta::BadgeCritic::GetData(2));
    // An invite before the first critic's last, then its last: only that one brings the next critic in.
    struct Case {
        int invitedBefore;
        bool nextCritic;
    };
    for (const Case c : {Case{0, false}, Case{first->unlock_count - 1, true}}) {
        User().badgeData.step = c.invitedBefore;
        User().badgeData.mileage = Badges().badge_mileage;
        // Before the badges open in the default pack, the popup is opened as its button would.
        GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                         popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                         popup.Init();
                                                     }});
        Play("until PopupBadgeList 5\nwait 1");
        // The first invite's badge offers its unlock package as the popup shows again.
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
        Play("tap PopupBadgeList/getInviteItemBtn\nuntil PopupCriticDirection 1\nwait 1\n" +
             Shot(fmt::format("drive_verdict_{}", c.invitedBefore)));
        // Nobody comes in: the camera is free and the critic's treat never starts.
        EXPECT_FALSE(Badges().waitSwpawn);
        EXPECT_TRUE(Camera()->AllowsMove());
        EXPECT_FALSE(CriticTreatOn());
        Play("tap PopupCriticDirection/confirmBtn\ngone PopupCriticDirection\nwait 3");
        EXPECT_FALSE(Badges().isActive.Value());
        EXPECT_EQ(User().badgeData.mileage.Value(), 0);
        EXPECT_EQ(User().badgeData.step, c.invitedBefore + 1);
        // Once the pieces have landed, the threshold invite opens the critics' tab on the one who takes over.
        EXPECT_EQ(driver->IsShown("PopupBadgeList"), c.nextCritic) << c.invitedBefore;
        if (!c.nextCritic) continue;
        EXPECT_TRUE(driver->IsShown("PopupBadgeList/nextCriticAniobj"));
        ASSERT_TRUE(Badges().curCritic);
        EXPECT_EQ(Badges().curCritic->idx, 2);
        Play(Shot("next_critic") + "\nwait 1");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
        Play("tap PopupBadgeList/closeBtn\ngone PopupBadgeList");
    }
}

TEST_F(CriticScenarioTest, OnStageElevenTheBadgesTutorialLeadsThroughACriticsVisit) {
    ReachBadgesOpening();
    Play(Shot("opening") + "\ntap PopupBadgeOpen/closeBtn");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Badge, true); }, 10));

    const HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    const std::string placeMusic = Music();
    EXPECT_FALSE(placeMusic.empty());
    bool toast = false, hudAway = false, criticFirst = false, spotlit = false, verdict = false, criticMusic = false;
    for (int round = 0; round < 600 && GameRoot::TutorialSystem().IsActive(); ++round) {
        toast = toast || driver->IsShown("PopupToastCritic");
        criticMusic = criticMusic || Music() == "bgm_badge";
        if (Badges().isActive.Value()) hudAway = hudAway || hud.IsScreenAction() == false;
        const auto& guests = InGameRestaurant::Current()->GetAllActiveCustomer();
        for (const Ref<ICustomer>& guest : guests) {
            // The critic comes in ahead of whoever waits.
            if (guest && guest->isCritic) criticFirst = criticFirst || guest.Get() == guests.front().Get();
        }
        if (driver->IsShown("CriticMask/clickobj")) {
            spotlit = true;
            EXPECT_FALSE(hud.IsScreenAction()) << "the HUD stays away while the critic is spotlit";
            Play("wait 0.5\n" + Shot("spotlight"));
            const Vec2 hole = Canvas::ScreenRect(*Names::Find("CriticMask/maskTrans").front()).Center();
            Play(fmt::format("tap {} {}", Driver::ShotPoint(hole).x, Driver::ShotPoint(hole).y));
        } else if (const auto confirm = Names::Find("PopupCriticDirection/confirmBtn");
                   !confirm.empty() && UIProbe::TapPoint(*confirm.front()) &&
                   !driver->IsShown("TutorialMap/TutorialEntityConversation")) {
            verdict = true;
            EXPECT_EQ(Badges().tempRewrad.first, 1) << "the first critic leaves the first fixed badge";
            Play("wait 0.5\n" + Shot("verdict") + "\ntap PopupCriticDirection/confirmBtn");
        } else if (driver->IsShown("TutorialMap/clickobj")) {
            TapTutorialHole();
        } else if (driver->IsShown("TutorialMap/TutorialEntityConversation")) {
            ReadTutorialTalk();
        }
        Play("wait 0.3");
    }
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Badge));
    EXPECT_TRUE(toast);
    EXPECT_TRUE(hudAway) << "the HUD makes way for the visit";
    EXPECT_TRUE(criticFirst);
    EXPECT_TRUE(spotlit);
    EXPECT_TRUE(verdict);
    EXPECT_TRUE(criticMusic) << "the critic's visit has its own music";
    // The badge that the tutorial unlocked shows what it changed.
    Play("until PopupBadgeLevelUp 5\nwait 1\n" + Shot("unlocked"));
    const auto badge = User().badgeData.FindBadge(1);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->level, 1);
    Play(
        "tap PopupBadgeLevelUp/getCloseBtn\ngone PopupBadgeLevelUp\ntap PopupBadgeList/closeBtn\ngone "
        "PopupBadgeList\nwait 1");
    // Afterwards everything is the player's again: the HUD, the camera and the back key.
    EXPECT_FALSE(Badges().isActive.Value());
    EXPECT_TRUE(hud.IsScreenAction());
    EXPECT_TRUE(Camera()->AllowsMove());
    EXPECT_TRUE(User().Bgm);
    EXPECT_EQ(Music(), placeMusic);
    // The back key asks whether to quit.
    Play("back\nuntil PopupMessage 5");
}

/// A player for whom the badges opened without being led through them meets the opening on the next arrival, and its
/// tutorial points at the badges' button, which shows and takes the tap, even on a HUD made anew while it runs.
TEST_F(CriticScenarioTest, AMissedBadgesTutorialRunsOnTheNextEntryAndPointsAtTheBadgesButton) {
    ReachBadgesOpening();
    // The game closes with the opening on the screen; the next arrival brings it again.
    Restart();
    for (int look = 0; look < 20 && !driver->IsShown("PopupBadgeOpen"); ++look) {
        const std::vector<std::string> open = Names::OpenUIs();
        const bool other = std::ranges::any_of(open, [](const std::string& ui) { return ui != "HUDTotal"; });
        Play(other ? "back\nwait 1" : "wait 1");
    }
    ASSERT_TRUE(driver->IsShown("PopupBadgeOpen")) << Play(Shot("entry"));
    Play("wait 1\ntap PopupBadgeOpen/closeBtn");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Badge, true); }, 10));
    // The HUD is made anew under the running tutorial, as a renovated stage's arrival makes it.
    SceneObject& oldHud = GameRoot::UISystem().GetUI<HUDTotal>()->Object();
    oldHud.Destroy();
    oldHud.SetActive(false);
    Play("wait 0.1");
    InGameRestaurant::Current()->LoadUI();
    Play("until HUDTotal 5\nwait 1");
    // The talks are read on up to the step that points at the badges' button.
    const auto hole = [] {
        SceneObject* step = ActiveTutorialStep();
        SceneObject* paw = step ? step->FindDescendant("clickobj", Search::ActiveOnly) : nullptr;
        return paw && paw->IsActiveInHierarchy() ? step->FindDescendant("maskTrans", Search::ActiveOnly) : nullptr;
    };
    for (int round = 0; round < 40 && !hole(); ++round) Play("wait 0.4\ntap 360 300");
    Play("wait 1\n" + Shot("badge_button_hole"));
    ASSERT_TRUE(hole()) << "the tutorial shows where to tap";
    const auto button = Names::Find("HUDTotal/BadgeCriticBtn");
    ASSERT_FALSE(button.empty()) << "the badges' button shows, not its lock";
    EXPECT_FALSE(driver->IsShown("HUDTotal/BadgeCriticLockOpenBtn"));
    const Rect around = Canvas::ScreenRect(*hole());
    EXPECT_TRUE(around.Contains(Canvas::ScreenRect(*button.front()).Center()));
    const Vec2 tap = Driver::ShotPoint(around.Center());
    Play(fmt::format("tap {} {}\nuntil PopupBadgeList 5", tap.x, tap.y));
    const TutorialTaps taps = TapThroughTutorial("badges");
    EXPECT_GT(taps.holes, 0);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Badge));
}

}  // namespace
