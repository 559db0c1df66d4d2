/*
 * Checks the badge screens against the saved badge data: the list with its badge and critic tabs,
 * the detail and result popups, the mileage bar and the odds page. Most tests write a badge or
 * mileage state straight into the save data, open a popup through the UI system with a callback
 * that initialises it, and let a script wait until it is shown. Taps and holds then change the
 * state, and the tests compare labels, visible objects and the saved values. The state has to be
 * in place before the popup opens, except where a test wants to see an open screen follow a
 * change.
 */
#include <string>
#include <vector>

#include "drive/Names.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

// Text and Shown look only inside the detail popup, so they are useful between Detail and
// CloseDetail.
class BadgeScreensScenarioTest : public GameTest {
protected:
    static BadgeData& Saved() { return GameRoot::UserData().badgeData; }
    // Puts a badge into an exact state. AddBadge creates the entry, then the assignment replaces
    // the whole record, so members not named here, such as the mark that the lock has opened, go
    // back to their defaults. InitBuff comes last so that it works from the new rank and level.
    static void Hold(int idx, int rank, int level, int count) {
        Saved().AddBadge(idx, 0);
        *Saved().FindBadge(idx) = {.idx = idx, .rank = rank, .level = level, .count = count};
        GameRoot::BadgeSystem().InitBuff();
    }
    // Reads the first match. A label that is not found gives an empty string, the same as an empty
    // label, so a test for absence should use Shown instead.
    static std::string Text(const std::string& name) {
        const auto found = Names::Find("PopupBadgeDetail/" + name);
        return found.empty() ? "" : found.front()->Get<Label>()->Text();
    }
    // An object that is missing and one that is hidden, itself or through a parent, both count as
    // not shown.
    static bool Shown(const std::string& name) {
        const auto found = Names::Find("PopupBadgeDetail/" + name);
        return !found.empty() && found.front()->IsActiveInHierarchy();
    }
    void Detail(int idx) {
        // The index is captured by value, so the callback does not depend on when the popup is
        // ready to run it.
        GameRoot::UISystem().OpenUI<PopupBadgeDetail>(
            {GameRoot::Lifetime(), [idx](PopupBadgeDetail& popup) { popup.Init(idx, false, false); }});
        Play("until PopupBadgeDetail 5\nwait 1");
    }
    // Waits until the popup is gone, so the next Detail cannot take the closing one for its own
    // and read old labels.
    void CloseDetail() { Play("tap PopupBadgeDetail/closeBtn\ngone PopupBadgeDetail"); }
};

TEST_F(BadgeScreensScenarioTest, TheHudsButtonOpensTheBadgesOnceAnyHasPiecesAndItsMileageTheCritic) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.CurMode->StageData.SetStageIdx(12);
    for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
    user.Save(true);
    Restart();
    // A package offer may cover the HUD after the restart and would take the taps meant for the
    // badge buttons.
    ClosePackageOffer();
    struct Case {
        int pieces;
        const char* tap;
        PopupBadgeList::Tab tab;
    };
    // The order matters, since a held badge stays for the following cases: the one without pieces
    // has to run first. The same button leads to the critic tab at 0 pieces and to the badge tab
    // at 3, while the sub button leads to the critic tab even then.
    for (const Case& c :
         {Case{0, "BadgeCriticBtn", PopupBadgeList::Tab::Critic}, Case{3, "BadgeCriticBtn", PopupBadgeList::Tab::Badge},
          Case{3, "BadgeCriticSubBtn", PopupBadgeList::Tab::Critic}}) {
        if (c.pieces > 0) Hold(1, 1, 1, c.pieces);
        Play(std::string("wait 1\ntap ") + c.tap + "\nuntil PopupBadgeList 5\nwait 1");
        // The badges' special package offers itself the first time.
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
        // Asks for the shown list, so one that is still loaded but closed would not satisfy the
        // assertion.
        const PopupBadgeList* popup = GameRoot::UISystem().GetShownUI<PopupBadgeList>();
        ASSERT_TRUE(popup) << c.tap;
        EXPECT_EQ(popup->CurTab, c.tab) << c.tap << " with " << c.pieces;
        Play("tap PopupBadgeList/closeBtn\ngone PopupBadgeList");
    }
}

TEST_F(BadgeScreensScenarioTest, TheCriticTabsAdPaysItsMileageEvenWhenTheListWentWhileItPlayed) {
    // The setting is read from the options at boot, so it must come first. Two seconds of ad fit
    // into the three-second wait before the collect tap.
    options.app.settings = {"ads.seconds=2"};
    Boot();
    const int before = Saved().unUseMileage.Value();
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     // The tab is chosen before Init, which builds the
                                                     // list for it.
                                                     popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 1\ntap PopupBadgeList/adbtn\nuntil AdStandIn");
    // A reload takes every screen with it, the list too.
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    // The amount comes from the define table. Comparing with the exact sum also catches a second
    // payment.
    EXPECT_EQ(Saved().unUseMileage.Value(), before + Morvasta::Define::Value("badge_mileage_ad")) << "paid once";
}

TEST_F(BadgeScreensScenarioTest, TheDetailShowsTheOneStepThatThePiecesPayFor) {
    Boot();
    // A badge not yet received: nothing to unlock, and its best as the preview.
    Detail(3);
    EXPECT_TRUE(Shown("getGroup"));
    EXPECT_FALSE(Names::Find("PopupBadgeDetail/getBtn").front()->Get<Button>()->Interactable());
    // A badge that is not held has the neutral multiplier, so nothing is gained yet.
    EXPECT_EQ(Text("curMultiflyText"), "X1.000");
    EXPECT_EQ(Text("nextLevelText"), "Lv.MAX");
    CloseDetail();

    // At its rank's last level: the rank-up, previewing the next rank's levels and its star.
    Hold(1, 1, 5, 5);
    // Level 5 of 5 in rank 1 with five pieces: no level is left in this rank, so the pieces can
    // pay only for the rank-up.
    Detail(1);
    EXPECT_TRUE(Shown("rankUpGroup"));
    EXPECT_FALSE(Shown("levelUpGroup"));
    EXPECT_TRUE(Names::Find("PopupBadgeDetail/rankUpBtn").front()->Get<Button>()->Interactable());
    EXPECT_EQ(Text("curLevelText"), "Lv.5/5");
    // A rank-up keeps the level and raises the limit: from 5/5 in rank 1 to 5/10 in rank 2.
    EXPECT_EQ(Text("nextLevelText"), "Lv.5/10");
    EXPECT_TRUE(Shown("fx2"));
    Play("wait 0.5\n" + Shot("detail_rank_up"));
    // The rank-up shows its result.
    Play("tap PopupBadgeDetail/rankUpBtn\nuntil PopupBadgeLevelUp 5\nwait 1\n" + Shot("rank_up_result"));
    // The new rank is already stored while the result is showing; closing the result is not what
    // applies it.
    EXPECT_EQ(Saved().FindBadge(1)->rank, 2);
    Play("tap PopupBadgeLevelUp/rankUpCloseBtn\ngone PopupBadgeLevelUp");
    CloseDetail();

    // At the top: the max mark and no next column.
    Hold(1, 5, 25, 0);
    // Rank 5 at level 25 is the end of both scales, so there is neither a level nor a rank left to
    // preview.
    Detail(1);
    EXPECT_TRUE(Shown("maxGroup"));
    EXPECT_FALSE(Shown("nextLevelText"));
    EXPECT_FALSE(Shown("nextMultiflyText"));
    CloseDetail();
}

TEST_F(BadgeScreensScenarioTest, UnlockingFromTheDetailShowsTheResultAndLevelOne) {
    Boot();
    // One piece at level 0 means the badge has been met and can be unlocked, but is not unlocked
    // yet.
    Hold(3, 1, 0, 1);
    Detail(3);
    EXPECT_TRUE(Shown("getReddot"));
    // The detail closes by itself on the unlock, and the result popup follows it.
    Play("tap PopupBadgeDetail/getBtn\ngone PopupBadgeDetail\nuntil PopupBadgeLevelUp 5");
    EXPECT_EQ(Saved().FindBadge(3)->level, 1);
    const auto title = Names::Find("PopupBadgeLevelUp/titleText");
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title.front()->Get<Label>()->Text(), "Clear Broth unlocked!");
    // The level steps from the one before to the new one.
    const Label& front = *Names::Find("PopupBadgeLevelUp/frontLevelText").front()->Get<Label>();
    // Read as soon as the popup is up, before its animation has stepped. The same label is read
    // again after the wait, and the comparison is exact down to the letter case.
    EXPECT_EQ(front.Text(), "Lv.0/");
    Play("wait 1\n" + Shot("unlock_result"));
    EXPECT_EQ(front.Text(), "LV.1/");
}

TEST_F(BadgeScreensScenarioTest, ACriticsCellShowsItsNameInThePlayersLanguage) {
    Boot();
    // The cell is created alone under the main canvas, with no list around it, so Init can be
    // called on it directly.
    SceneObject& cell = Templates::Instantiate("UI/Item/ItemBadgeCritic", &GameRoot::GetMainCanvasTR());
    cell.Get<ItemBadgeCritic>()->Init(2);
    const Label* name = cell.FindDescendant("nameText")->Get<Label>();
    EXPECT_EQ(name->Text(), "Sir Burrow") << "not its text key";
    // No critic has index 99, so Init must leave the name from the call before in place.
    cell.Get<ItemBadgeCritic>()->Init(99);
    EXPECT_EQ(name->Text(), "Sir Burrow") << "a critic without its row leaves the cell as it was";
    // The test made this cell itself and no popup owns it, so it has to remove it.
    cell.Destroy();
}

TEST_F(BadgeScreensScenarioTest, ABadgesLockSpringsOpenOnceItsPiecesSuffice) {
    Boot();
    // The three badges cover the three lock states: badge 3 has enough pieces but is still locked,
    // badge 1 is unlocked at level 2, and badge 2 is not held at all.
    Hold(3, 1, 0, 1);
    Hold(1, 1, 2, 5);
    const auto lockOf = [](int idx) -> Animator* {
        for (ItemBadge* cell : Scene::Get().FindAll<ItemBadge>()) {
            // Only active cells count, so a hidden cell with the same index is passed over. The
            // result is null when no such cell is shown.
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
        // The wait is kept short so that the first check finds the lock still in its opening
        // state.
        Play("until PopupBadgeList 5\nwait 0.3");
    };
    open();
    // All three cells must be found before their animators are used below.
    ASSERT_TRUE(lockOf(3) && lockOf(1) && lockOf(2));
    EXPECT_TRUE(lockOf(3)->IsInState("open"));
    // This saved mark is what tells the second opening of the list that the animation has been
    // shown. Calling Hold for badge 3 between the two openings would wipe it, because it rewrites
    // the record.
    EXPECT_TRUE(Saved().FindBadge(3)->isLockOpenShow);
    EXPECT_TRUE(lockOf(1)->IsInState("hide")) << "an unlocked badge has no lock";
    EXPECT_TRUE(lockOf(2)->IsInState("idle")) << "a badge not yet met stays shut";
    Play("wait 0.2\n" + Shot("lock_opening") + "\nwait 1.5\n" + Shot("lock_open"));
    Play("tap PopupBadgeList/closeBtn\ngone PopupBadgeList");

    open();
    EXPECT_TRUE(lockOf(3)->IsInState("hide")) << "the lock springs open only once";
    Play("tap PopupBadgeList/closeBtn\ngone PopupBadgeList");
}

TEST_F(BadgeScreensScenarioTest, HoldingFeedMovesTheMileageOverUntilItRunsOutOrTheBarIsFull) {
    Boot();
    // The bar's capacity is taken from the badge system, so the sums further down hold for other
    // capacities too, as long as they are above 10.
    const int full = GameRoot::BadgeSystem().badge_mileage;
    Saved().unUseMileage = 10;
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 0.5");
    // A label that is not found reads "missing", so a failed comparison tells an absent label from
    // an empty one.
    const auto label = [](std::string_view name) {
        const SceneObject* found = GameRoot::UISystem().GetUI<PopupBadgeList>()->Object().FindDescendant(name);
        return found ? found->Get<Label>()->Text() : std::string("missing");
    };
    // What is left to feed, against the one point a feed takes; in each language.
    for (const Config::Language language : {Config::Language::ja, Config::Language::en}) {
        // English comes last on purpose: the message checked later in this test is the English
        // one. Writing the language straight into the save does not update open screens, so the
        // fallback order and the texts are refreshed by hand.
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        Play("wait 0.5\n" + Shot(language == Config::Language::en ? "unused_en" : "unused_ja"));
        EXPECT_EQ(label("unUseMileageText"), "10 / 1");
    }
    // Each point fed rises over the critic as the mileage's own mark.
    bool risen = false;
    // Looks about every 0.05 seconds, for at most 20 steps, because the effect is short-lived.
    // Only the first step holds the button; the others just let time pass.
    for (int step = 0; step < 20 && !risen; ++step) {
        Play(step == 0 ? "hold PopupBadgeList/usingMileageBtn 0.05" : "wait 0.05");
        for (MlikFeedEffect* effect : Scene::Get().FindAll<MlikFeedEffect>()) {
            const Image* icon = effect->Object().GetInChildren<Image>();
            risen = risen || (icon && icon->Sprite().Name() == "Dynamic_Icon_Critic_MPoint");
        }
    }
    EXPECT_TRUE(risen);
    // Holds far longer than ten points need. Whatever the short hold above has already fed is part
    // of the total, so the bar ends at 10 either way.
    Play("hold PopupBadgeList/usingMileageBtn 8\nwait 0.5\n" + Shot("feed_ran_out"));
    EXPECT_EQ(Saved().mileage.Value(), 10);
    EXPECT_EQ(Saved().unUseMileage.Value(), 0);
    EXPECT_EQ(label("unUseMileageText"), "0 / 1");
    EXPECT_EQ(label("inviteText"), "0 / 1");
    // With nothing left a tap says why.
    Play("tap PopupBadgeList/usingMileageBtn\nuntil \"No unused mileage yet: spend gems to earn some.\" 2");

    // With more than the bar holds, a hold fills it and stops there; the invite takes the feeding's place.
    Saved().unUseMileage = full + 5;
    // The bar already has 10, so it takes only the capacity minus 10 before it is full.
    Play("wait 0.5\nhold PopupBadgeList/usingMileageBtn 12\nwait 0.5\n" + Shot("feed_full"));
    EXPECT_EQ(Saved().mileage.Value(), full);
    // What is left is (full + 5) - (full - 10) = 15. With a capacity of 100, that is 105 - 90.
    EXPECT_EQ(Saved().unUseMileage.Value(), 15);
    EXPECT_FALSE(driver->IsShown("PopupBadgeList/usingMileageBtn"));
    EXPECT_TRUE(driver->IsShown("PopupBadgeList/getInviteItemBtn"));
    EXPECT_EQ(label("inviteText"), "1 / 1");
}

TEST_F(BadgeScreensScenarioTest, ABadgeCellsPackageButtonWearsItsPackagesPriceAndOpensIt) {
    Boot();
    Hold(1, 1, 0, 0);
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Badge;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 0.5");
    ItemBadge* cell = nullptr;
    for (ItemBadge* each : Scene::Get().FindAll<ItemBadge>()) {
        // Badge cells of other indices and hidden ones are skipped; the assertion below stops the
        // test if none is left.
        if (each->badgeIdx == 1 && each->Object().IsActiveInHierarchy()) cell = each;
    }
    ASSERT_TRUE(cell);
    // The list keeps the button hidden; its face is still the package's price, and a tap opens that package.
    EXPECT_FALSE(cell->Object().FindDescendant("inappBtn")->IsActive());
    EXPECT_EQ(cell->Object().FindDescendant("inappText")->Get<Label>()->Text(), "$0.99");
    // The button is inactive, so a scripted tap could not reach it. Its click handler is called
    // directly instead.
    cell->Object().FindDescendant("inappBtn")->Get<Button>()->onClick();
    Play("until PagePackage 5\nwait 0.5");
    ASSERT_TRUE(GameRoot::UISystem().GetShownUI<PagePackage>());
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, 141);
}

TEST_F(BadgeScreensScenarioTest, GemsSpentOnceTheBadgesAreOpenFloatAsMileage) {
    Boot();
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 11;
    for (int order = 1; order <= 3; ++order) mode.UpdatedData.Add(order);
    // A known starting sum makes the gems spent a plain difference, whatever the treat costs.
    GameRoot::UserData().Cash = 1000;
    GameRoot::UISystem().OpenUI<PopupTreat>({GameRoot::Lifetime(), [](PopupTreat& popup) { popup.Init(); }});
    Play("until PopupTreat\nwait 1\ntap gemBtn");
    const int spent = 1000 - GameRoot::UserData().Cash.Value();
    // Without this check a tap that spent nothing would pass the next line, 0 against 0.
    ASSERT_GT(spent, 0);
    // Each gem spent becomes one point of unused mileage.
    EXPECT_EQ(Saved().unUseMileage.Value(), spent);
    bool floated = false;
    // Looks before it waits, so an effect that is already up counts at once. Ten steps of 0.05
    // give it about half a second to appear.
    for (int step = 0; step < 10 && !floated; ++step) {
        for (GemMileageEffect* effect : Scene::Get().FindAll<GemMileageEffect>()) {
            const Label* amount = effect->Object().GetInChildren<Label>();
            floated = floated || (amount && amount->Text() == "+" + std::to_string(spent));
        }
        Play("wait 0.05");
    }
    EXPECT_TRUE(floated);
    Play("wait 0.2\n" + Shot("mileage_float"));
}

TEST_F(BadgeScreensScenarioTest, WithNoWorkingMachineTheInviteSaysWhyItIsShutAsTheBarFills) {
    Boot();
    // Empties every machine slot in the current mode before the list opens, so the tab finds no
    // working machine from the start.
    for (const auto& [group, slot] : GameRoot::UserData().CurMode->StageData.SlotState) slot->SlotCountProperty = 0;
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 0.5");
    EXPECT_TRUE(driver->IsShown("PopupBadgeList/noMachineLock"));
    // The bar fills while the tab is open: the button greys and the reason stays beside it.
    Saved().mileage = GameRoot::BadgeSystem().badge_mileage;
    Play("wait 0.5\n" + Shot("no_machine"));
    // A full bar alone is not enough for the invite: the button is there but cannot be pressed
    // while no machine works.
    EXPECT_FALSE(Names::Find("PopupBadgeList/getInviteItemBtn").front()->Get<Button>()->Interactable());
    EXPECT_TRUE(driver->IsShown("PopupBadgeList/noMachineLock"));
}

TEST_F(BadgeScreensScenarioTest, TheOddsPageShowsACompleteBadgeSoldOutAndSharesTheRestOutAmongTheOthers) {
    Boot();
    // The expected rows below belong to the first critic, so the test stops here if another one is
    // current.
    ASSERT_TRUE(GameRoot::BadgeSystem().curCritic);
    ASSERT_EQ(GameRoot::BadgeSystem().curCritic->idx, 1);
    // The first critic's first badge at the very top of the last rank: nothing left to win of it.
    const auto& ranks = Morvasta::BadgeRank::DataList();
    // The last row of the rank table gives both the top rank and its highest level, so the badge
    // stays complete if ranks are added.
    Hold(1, ranks.back().rank, ranks.back().max_lv, 0);
    ASSERT_TRUE(BadgeSystem::IsComplete(*Saved().FindBadge(1)));
    GameRoot::UISystem().OpenUI<PopupBadgeRatioInfo>(
        {GameRoot::Lifetime(), [](PopupBadgeRatioInfo& popup) { popup.Init(); }});
    Play("until PopupBadgeRatioInfo 5\nwait 1\n" + Shot("odds"));

    // Collects the ratio text row by row in the order on the page, keeping an empty one for the
    // complete badge so that positions still match.
    std::vector<std::string> texts;
    int soldOut = 0;
    const PopupBadgeRatioInfo* page = GameRoot::UISystem().GetUI<PopupBadgeRatioInfo>();
    ASSERT_TRUE(page);
    for (const ItemBadgeRankInfo* cell : page->Object().GetAllInChildren<ItemBadgeRankInfo>()) {
        const SceneObject& row = cell->Object();
        const auto* sold = row.FindDescendant("soldOutObj");
        if (sold && sold->IsActiveInHierarchy()) ++soldOut;
        // The shares are rounded to whole percents: 30 of 80 is 37.5, shown as 38%, and 10 of 80
        // is 12.5, shown as 13%. The column therefore adds up to 101.
        texts.push_back(row.FindDescendant("ratioText")->Get<Label>()->Text());
    }
    // The rows of the critic's own list, the complete one without a chance; 30, 20, 20 and 10 of 80 for the rest.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "38%", "25%", "25%", "13%"}));
    EXPECT_EQ(soldOut, 1);
    // The page starts at the first critic, so there is none to go back to.
    EXPECT_FALSE(driver->IsShown("PopupBadgeRatioInfo/leftBtn"));
    Play("tap PopupBadgeRatioInfo/rightBtn\nwait 0.5");
    EXPECT_TRUE(driver->IsShown("PopupBadgeRatioInfo/lockObj")) << "a critic still to come";
}

}  // namespace
