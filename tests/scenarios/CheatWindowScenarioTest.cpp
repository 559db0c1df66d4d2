/*
 * Opens the developer's cheat window with a swipe and presses its buttons, then checks the effect
 * on the save data, the HUD and the scene. Most buttons read their argument from the one shared
 * input field, so each test fills or empties that field before a press. The window has several
 * pages, and FlipPage has to be tapped to reach the buttons of the later ones. Hiding the window
 * closes it fully: another swipe is needed before more buttons can be pressed.
 */
#include <gmock/gmock.h>

#include "core/BuildInfo.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/debug/CheatWindow.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class CheatWindowScenarioTest : public GameTest {
protected:
    // Null while there is no root object or the root keeps no window, so callers assert on it
    // before reaching for its children.
    static SceneObject* Window() {
        RootObject* root = RootObject::GetInstance();
        return root ? root->CheatWindow.Get() : nullptr;
    }
    static bool WindowShown() { return Window() && Window()->IsActiveInHierarchy(); }
    static UserDataSystem& User() { return GameRoot::UserData(); }
    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    /// One finger to the right across most of the screen, and then down across most of it.
    void Swipe(float rightShare, float downShare) {
        // The finger starts near the top left, as y grows upwards. With shares of 0.7 and 0.7 it
        // goes from 10% to 80% of the width, then from 90% down to 20% of the height.
        const Vec2 size = Screen::Size();
        const Vec2 start{size.x * 0.1f, size.y * 0.9f};
        const Vec2 corner{start.x + size.x * rightShare, start.y};
        const Vec2 end{corner.x, corner.y - size.y * downShare};
        Input& input = Input::Get();
        input.FeedPointerDown(0, start);
        driver->Step();
        // Each leg is split into ten moves with a frame after each, so the game sees a continuous
        // path with a corner in it and not a single jump to the end.
        for (int i = 1; i <= 10; ++i) {
            input.FeedPointerMove(0, start + (corner - start) * (i / 10.0f));
            driver->Step();
        }
        for (int i = 1; i <= 10; ++i) {
            input.FeedPointerMove(0, corner + (end - corner) * (i / 10.0f));
            driver->Step();
        }
        input.FeedPointerUp(0, end);
        driver->Step();
    }
};

TEST_F(CheatWindowScenarioTest, TheSwipeOpensTheWindowAndAJumpStartsTheStageAfresh) {
    ASSERT_TRUE(BuildInfo::Developer()) << "a developer's build";
    Boot();
    ASSERT_TRUE(Window()) << "a developer's build keeps the window";
    // The downward leg is long enough here, so only the short rightward one can keep the window
    // closed.
    Swipe(0.4f, 0.7f);
    EXPECT_FALSE(WindowShown()) << "short of half the width";
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());

    // A stage that the table lacks changes nothing.
    Play("tap CheatWindow/FlipPage\ntap CheatWindow/inputField\ntype 999\ntap CheatWindow/GotoStage\nwait 1");
    EXPECT_EQ(Stage().StageIdx, 1);

    // Money is given first so that the jump has something to wipe; a balance of zero afterwards
    // then proves the reset.
    GameRoot::UserData().CurMode->Money = BigInt(5000);
    // Emptied so that the field holds just the 5 typed next, whatever the failed jump left in it.
    Window()->FindDescendant("inputField")->Get<TextInput>()->SetText("");
    Play("tap CheatWindow/inputField\ntype 5\ntap CheatWindow/GotoStage\nwait 1\n" + Shot("window") +
         "\ntap CheatWindow/Hide\nuntil HUDTotal 20\nwait 3");
    EXPECT_FALSE(WindowShown());
    // The state of a stage just begun: no money, no upgrades, and each machine at level 1 with no
    // slots. It is checked once after the jump and again after a restart, which shows that the
    // jump was saved as well.
    const auto fresh = [] {
        EXPECT_EQ(Stage().StageIdx, 5);
        EXPECT_EQ(GameRoot::UserData().CurMode->Money, BigInt(0));
        ASSERT_FALSE(Stage().SlotState.empty());
        for (const auto& [number, slot] : Stage().SlotState) {
            EXPECT_EQ(slot->SlotCount(), 0) << "machine " << number;
            EXPECT_EQ(slot->Level(), 1) << "machine " << number;
        }
        EXPECT_EQ(GameRoot::UserData().CurMode->UpdatedData.Count(), 0);
    };
    fresh();
    Restart();
    fresh();
}

TEST_F(CheatWindowScenarioTest, ClearingTheTutorialsBringsBackTheHudTheyHeldBack) {
    Boot();
    HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    // Puts the HUD away as a tutorial would, and the assertion below makes sure it is really gone
    // before the cheat is asked to bring it back.
    hud.ScreenAction(false);
    Play("wait 1");
    ASSERT_FALSE(hud.IsAppear());
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    Play("tap CheatWindow/FlipPage\ntap CheatWindow/TutorialAllClear\nwait 1\ntap CheatWindow/Hide\nwait 1");
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto("1"));
    EXPECT_TRUE(hud.IsAppear());
}

TEST_F(CheatWindowScenarioTest, TheShopsButtonsFillThePiggyBankAndOpenAPackage) {
    Boot();
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    const int piggy = GameRoot::UserData().PiggyCash;
    Play("tap CheatWindow/inputField\ntype 250\ntap CheatWindow/PiggyBankGem\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().PiggyCash, piggy + 250);
    // An empty field does nothing.
    Play("tap CheatWindow/PiggyBankGem\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().PiggyCash, piggy + 250);
    Play(
        "tap CheatWindow/inputField\ntype 13\ntap CheatWindow/ShowPackage\ntap CheatWindow/Hide\nuntil "
        "PagePackage\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, 13);
}

TEST_F(CheatWindowScenarioTest, TheCollectionAndBadgeButtonsGrantPetsGuestsBadgesAndADayOfAttendance) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // A stage where the attendance is open, its first day taken yesterday.
    user.mainData->StageData.SetStageIdx(10);
    // Tutorials 1 to 40 are stored as seen, then saved and reloaded, so that attendance is not
    // held back by one of them.
    for (int key = 1; key <= 40; ++key) user.Tutorial.push_back(std::to_string(key));
    user.Save(true);
    Restart();
    ASSERT_GE(User().AttData.AttIdx, 1);
    const int day = User().AttData.AttIdx;
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    // Sets the field's text outright instead of typing it, so each press replaces the last input,
    // and an empty string clears it. The window must be open on the page that holds the button.
    const auto press = [this](const std::string& input, const std::string& button) {
        Window()->FindDescendant("inputField")->Get<TextInput>()->SetText(input);
        Play("tap CheatWindow/" + button + "\nwait 0.3");
    };

    // Pets: every one to the pieces it needs, and a pair adds no further.
    press("-1", "Pet");
    for (const Morvasta::PetInfoData& row : Morvasta::PetInfo::DataList()) {
        ASSERT_TRUE(User().FindPet(row.idx)) << row.idx;
        EXPECT_EQ(User().FindPet(row.idx)->count, row.pet_need_count) << row.idx;
    }
    const Morvasta::PetInfoData& pet = Morvasta::PetInfo::DataList().front();
    // The pair reads as pet and amount. That pet is already full, so five more pieces leave its
    // count where it was.
    press(std::to_string(pet.idx) + ",5", "Pet");
    EXPECT_EQ(User().FindPet(pet.idx)->count, pet.pet_need_count);

    // Guests: one by number, with its popup; an unknown number does nothing; an empty field forgets them all.
    const int guest = Morvasta::Customer_Info::DataList().front().idx;
    press("12345", "UniqueCustomer");
    EXPECT_FALSE(User().UniqueCustomerData.CheckUniqueCustomer());
    press(std::to_string(guest), "UniqueCustomer");
    EXPECT_TRUE(User().UniqueCustomerData.IsUniqueCustomer(guest));
    // The popup is waited for once the window is hidden, and has to be closed before the swipe
    // that opens the window again.
    Play("tap CheatWindow/Hide\nuntil PopupGetUniqueCustomerMsg\nwait 1\n" + Shot("guest") +
         "\ntap PopupGetUniqueCustomerMsg/closeBtn\ngone PopupGetUniqueCustomerMsg");
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    // 999 grants every guest of the table, so the number held must equal the number of rows.
    press("999", "UniqueCustomer");
    EXPECT_EQ(User().UniqueCustomerData.CustomerData.size(), Morvasta::Customer_Info::DataList().size());
    press("", "UniqueCustomer");
    EXPECT_FALSE(User().UniqueCustomerData.CheckUniqueCustomer());

    // Badges, on the second page.
    Play("wait 0.5\n" + Shot("goods") + "\ntap CheatWindow/FlipPage\nwait 0.5\n" + Shot("stages"));
    BadgeData& badges = User().badgeData;
    const int mileage = badges.mileage.Value();
    // A press with an empty field must add no mileage; otherwise the total after the next press
    // would be off from the expected 30.
    press("", "Mileage");
    press("30", "Mileage");
    EXPECT_EQ(badges.mileage.Value(), mileage + 30);
    press("2", "Critic");
    EXPECT_EQ(badges.step, 2);
    press("4", "AllBadge");
    const int first = Morvasta::BadgeList::DataList().front().idx;
    for (const Morvasta::BadgeListData& row : Morvasta::BadgeList::DataList()) {
        ASSERT_TRUE(badges.FindBadge(row.idx)) << row.idx;
        EXPECT_EQ(badges.FindBadge(row.idx)->count, 4) << row.idx;
    }
    // A pair adds to what is held, 4 + 3 = 7, while an unknown badge number creates no entry.
    press(std::to_string(first) + ",3", "AllBadge");
    press("987654,3", "AllBadge");
    EXPECT_EQ(badges.FindBadge(first)->count, 7);
    EXPECT_FALSE(badges.FindBadge(987654));

    // The next day of attendance comes due at once.
    press("", "UpdateAtt");
    // One press moves the attendance on by a single day from the index noted after the restart.
    EXPECT_EQ(User().AttData.AttIdx, day + 1);
}

TEST_F(CheatWindowScenarioTest, TheAdToolsOpenTheMediationsDebuggerAndShowTheBillboardsStatistics) {
    Boot();
    // A billboard with its statistics overlay, as a scene would have it.
    SceneObject& billboard = Templates::InstantiateText(
        R"(<Object class="MvAnzuController" anzuStats="stats"><Object id="stats" active="false"><Label/></Object>
           </Object>)");
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    Play(
        "tap CheatWindow/FlipPage\ntap CheatWindow/FlipPage\ntap CheatWindow/TestMaxProp\nuntil AdDebugger\nwait "
        "0.5\n" +
        Shot("ad_debugger"));
    const SceneObject* debugger = Scene::Get().Find("AdDebugger");
    ASSERT_NE(debugger, nullptr);
    EXPECT_THAT(debugger->FindDescendant("report")->Get<Label>()->Text(), testing::HasSubstr("local_mediation"));
    Play("tap AdDebugger/closeBtn\ngone AdDebugger");

    SceneObject& stats = *billboard.FindDescendant("stats");
    Play("tap CheatWindow/BillboardStats\nwait 0.2");
    ASSERT_TRUE(stats.IsActive());
    EXPECT_EQ(stats.GetInChildren<Label>()->Text(), "Main_1_IMG_Ratio_1_33\ndecoration");
    // The same button works as a switch, and the second press hides the overlay again.
    Play("tap CheatWindow/BillboardStats\nwait 0.2");
    EXPECT_FALSE(stats.IsActive());
}

}  // namespace
