#include <string>

#include "drive/Names.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class BadgeScreensScenarioTest : public GameTest {
protected:
    static BadgeData& Saved() { return GameRoot::UserData().badgeData; }
    static void Hold(int idx, int rank, int level, int count) {
        Saved().AddBadge(idx, 0);
        *Saved().FindBadge(idx) = {.idx = idx, .rank = rank, .level = level, .count = count};
        GameRoot::BadgeSystem().InitBuff();
    }
    static std::string Text(const std::string& name) {
        const auto found = Names::Find("PopupBadgeDetail/" + name);
        return found.empty() ? "" : found.front()->Get<Label>()->Text();
    }
    static bool Shown(const std::string& name) {
        const auto found = Names::Find("PopupBadgeDetail/" + name);
        return !found.empty() && found.front()->IsActiveInHierarchy();
    }
    void Detail(int idx) {
        GameRoot::UISystem().OpenUI<PopupBadgeDetail>(
            {GameRoot::Lifetime(), [idx](PopupBadgeDetail& popup) { popup.Init(idx, false, false); }});
        Play("until PopupBadgeDetail 5\nwait 1");
    }
    void CloseDetail() { Play("tap PopupBadgeDetail/closeBtn\ngone PopupBadgeDetail"); }
};

TEST_F(BadgeScreensScenarioTest, TheCriticTabsAdPaysItsMileageEvenWhenTheListWentWhileItPlayed) {
    options.app.settings = {"ads.seconds=2"};
    Boot();
    const int before = Saved().unUseMileage.Value();
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 1\ntap PopupBadgeList/adbtn\nuntil AdStandIn");
    // A reload takes every screen with it, the list too.
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Saved().unUseMileage.Value(), before + Morvasta::Define::Value("badge_mileage_ad")) << "paid once";
}

TEST_F(BadgeScreensScenarioTest, TheDetailShowsTheOneStepThatThePiecesPayFor) {
    Boot();
    // A badge not yet received: nothing to unlock, and its best as the preview.
    Detail(3);
    EXPECT_TRUE(Shown("getGroup"));
    EXPECT_FALSE(Names::Find("PopupBadgeDetail/getBtn").front()->Get<Button>()->Interactable());
    EXPECT_EQ(Text("curMultiflyText"), "X1.000");
    EXPECT_EQ(Text("nextLevelText"), "Lv.MAX");
    CloseDetail();

    // At its rank's last level: the rank-up, previewing the next rank's levels and its star.
    Hold(1, 1, 5, 5);
    Detail(1);
    EXPECT_TRUE(Shown("rankUpGroup"));
    EXPECT_FALSE(Shown("levelUpGroup"));
    EXPECT_TRUE(Names::Find("PopupBadgeDetail/rankUpBtn").front()->Get<Button>()->Interactable());
    EXPECT_EQ(Text("curLevelText"), "Lv.5/5");
    EXPECT_EQ(Text("nextLevelText"), "Lv.5/10");
    EXPECT_TRUE(Shown("fx2"));
    Play("wait 0.5\n" + Shot("detail_rank_up"));
    // The rank-up shows its result.
    Play("tap PopupBadgeDetail/rankUpBtn\nuntil PopupBadgeLevelUp 5\nwait 1\n" + Shot("rank_up_result"));
    EXPECT_EQ(Saved().FindBadge(1)->rank, 2);
    Play("tap PopupBadgeLevelUp/rankUpCloseBtn\ngone PopupBadgeLevelUp");
    CloseDetail();

    // At the top: the max mark and no next column.
    Hold(1, 5, 25, 0);
    Detail(1);
    EXPECT_TRUE(Shown("maxGroup"));
    EXPECT_FALSE(Shown("nextLevelText"));
    EXPECT_FALSE(Shown("nextMultiflyText"));
    CloseDetail();
}

TEST_F(BadgeScreensScenarioTest, UnlockingFromTheDetailShowsTheResultAndLevelOne) {
    Boot();
    Hold(3, 1, 0, 1);
    Detail(3);
    EXPECT_TRUE(Shown("getReddot"));
    Play("tap PopupBadgeDetail/getBtn\ngone PopupBadgeDetail\nuntil PopupBadgeLevelUp 5");
    EXPECT_EQ(Saved().FindBadge(3)->level, 1);
    const auto title = Names::Find("PopupBadgeLevelUp/titleText");
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title.front()->Get<Label>()->Text(), "Clear Broth unlocked!");
    // The level steps from the one before to the new one.
    const Label& front = *Names::Find("PopupBadgeLevelUp/frontLevelText").front()->Get<Label>();
    EXPECT_EQ(front.Text(), "Lv.0/");
    Play("wait 1\n" + Shot("unlock_result"));
    EXPECT_EQ(front.Text(), "LV.1/");
}

TEST_F(BadgeScreensScenarioTest, ACriticsCellShowsItsNameInThePlayersLanguage) {
    Boot();
    SceneObject& cell = Templates::Instantiate("UI/Item/ItemBadgeCritic", &GameRoot::GetMainCanvasTR());
    cell.Get<ItemBadgeCritic>()->Init(2);
    const Label* name = cell.FindDescendant("nameText")->Get<Label>();
    EXPECT_EQ(name->Text(), "Sir Burrow") << "not its text key";
    cell.Get<ItemBadgeCritic>()->Init(99);
    EXPECT_EQ(name->Text(), "Sir Burrow") << "a critic without its row leaves the cell as it was";
    cell.Destroy();
}

TEST_F(BadgeScreensScenarioTest, ABadgesLockSpringsOpenOnceItsPiecesSuffice) {
    Boot();
    Hold(3, 1, 0, 1);
    Hold(1, 1, 2, 5);
    const auto lockOf = [](int idx) -> Animator* {
        for (ItemBadge* cell : Scene::Get().FindAll<ItemBadge>()) {
            if (cell->badgeIdx == idx && cell->Object().IsActiveInHierarchy())
                return cell->Object().FindDescendant("lockAnim")->Get<Animator>();
        }
        return nullptr;
    };
    const auto open = [this] {
        GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                         popup.OpenTab = PopupBadgeList::Tab::Badge;
                                                         popup.Init();
                                                     }});
        Play("until PopupBadgeList 5\nwait 0.3");
    };
    open();
    ASSERT_TRUE(lockOf(3) && lockOf(1) && lockOf(2));
    EXPECT_TRUE(lockOf(3)->IsInState("open"));
    EXPECT_TRUE(Saved().FindBadge(3)->isLockOpenShow);
    EXPECT_TRUE(lockOf(1)->IsInState("hide")) << "an unlocked badge has no lock";
    EXPECT_TRUE(lockOf(2)->IsInState("idle")) << "a badge not yet met stays shut";
    Play("wait 0.2\n" + Shot("lock_opening") + "\nwait 1.5\n" + Shot("lock_open"));
    Play("tap PopupBadgeList/closeBtn\ngone PopupBadgeList");

    open();
    EXPECT_TRUE(lockOf(3)->IsInState("hide")) << "the lock springs open only once";
    Play("tap PopupBadgeList/closeBtn\ngone PopupBadgeList");
}

}  // namespace
