/*
 * Takes the helper cat through its offer, invitation, timed visit, extension by an ad, farewell
 * and cooldown, and compares popups, staff and save at each stage. Apart from the offline gems
 * test, the tests start from OnTheHelpersStage, which edits the save, restarts the game and closes
 * the entry offer; Skip then moves the clock to the next phase. InviteHelper() in the save carries
 * the state they follow: -2 while helpers are on offer, -1 while there is none, and the helper's
 * index, from 1 up, once one is invited.
 */
#include <fmt/core.h>

#include <map>
#include <set>
#include <string>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/PopupCostumeAbility.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/guests/ui/ItemHelper.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

// The accessors ask GameRoot on each call, so a test can go on using them after Restart or
// ReLoadGame without keeping a reference from before.
class HelperScenarioTest : public GameTest {
protected:
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    static UserDataSystem& User() { return GameRoot::UserData(); }
    static HelperData& Saved() { return User().HelperData; }
    static ::HelperSystem& Helpers() { return GameRoot::HelperSystem(); }

    /// A player on the helpers' stage with the upgrades before theirs bought; with `open`, theirs too and their
    /// tutorial played.
    void OnTheHelpersStage(bool open) {
        Boot();
        // Stage and upgrade order come from the game's own table, so the tests follow when the
        // helpers are moved to another stage or upgrade.
        const auto gate = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::helper));
        ASSERT_TRUE(gate);
        helperOrder = gate->open_upgrade_order;
        Mode().StageData.SetStageIdx(gate->open_stage);
        for (int key = 1; key <= 33; ++key) {
            // With `open` false the helper tutorial's key stays out of the played ones, which is
            // what lets that tutorial start later.
            if (open || std::to_string(key) != TutorialSystem::Tuto_Helper)
                User().Tutorial.push_back(std::to_string(key));
        }
        // The upper bound is exclusive: for a helperOrder of 5 this adds 1 to 4, and with `open` 1
        // to 5.
        for (int order = 1; order < helperOrder + (open ? 1 : 0); ++order) Mode().UpdatedData.Add(order);
        // The invitations opened on an earlier stage, and their first popup was seen there.
        User().InviteFriendOpen = true;
        // The edits so far are in memory; they are saved first because the restarted game has to
        // open from them.
        User().Save(true);
        Restart();
        // The stage entry offers a package once the packages are open.
        Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
        Play("wait 1");
    }
    /// Moves the game clock on, as if the player had waited.
    void Skip(double seconds) {
        // Time::Real() is taken off because the clock counts it on top of the cheat time. After 40
        // real seconds, Skip(200) sets a base 160 seconds ahead of now, and the clock's own 40
        // bring it to 200. The wait then gives the game frames in which to notice, and adds its
        // 1.5 seconds to the move.
        TimeSystem::SetCheatTime(TimeSystem::GetCurTime().AddSeconds(seconds - Time::Real()));
        Play("wait 1.5");
    }
    // Null means either no restaurant or no helper in it, so a check that the helper has left
    // tells something only while a restaurant is loaded.
    static IStaff* HelperStaff() {
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant ? restaurant->FindHelperStaff() : nullptr;
    }
    // Differs from the crew's factor in the first argument alone. What both share cancels out in a
    // comparison: a greater value here is the helper's own bonus, and equal values mean that it
    // has none.
    static float HelperDishFactor() { return GameRoot::BuffSystem().GetValueForAllStaff(true, false); }
    static float CrewDishFactor() { return GameRoot::BuffSystem().GetValueForAllStaff(false, false); }

    // Stays 0 until OnTheHelpersStage reads the table; the upgrade's price is looked up with it
    // afterwards.
    int helperOrder = 0;
};

// One long test, because each phase starts from the state and the clock that the phase before left
// behind. A changed wait or skip shifts the phases after it.
TEST_F(HelperScenarioTest, TheHelpersUpgradeRunsItsTutorialAndTheInvitedCatWorksUntilTheCooldownBringsAFreshList) {
    OnTheHelpersStage(false);
    Mode().Money = StageUpgrades::Price(StageUpgrades::Row(helperOrder)->cost);
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 0.5");
    // The popup may or may not still be open after the purchase, so it is closed only if shown; a
    // tap on a missing button would not do here.
    if (driver->IsShown("PopupUpgrades")) Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades");
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Helper, true));
    ASSERT_EQ(Saved().InviteHelper(), -2);
    // The tutorial offers a single helper, unlike the list after the cooldown, which is expected
    // to hold several.
    ASSERT_EQ(Saved().InviteList.size(), 1u);
    ReadTutorialTalk();
    Play("wait 0.6\n" + Shot("helper_button"));
    ReadTutorialTalk();
    // The first hole leads to the helper's popup. The second, after the popup's own talk, sends
    // the invitation that the index check below relies on.
    TapTutorialHole();
    Play("until PopupHelperInfo\nwait 1\n" + Shot("helper_popup"));
    ReadTutorialTalk();
    TapTutorialHole();
    Play("wait 2\n" + Shot("helper_invited"));
    EXPECT_EQ(Saved().InviteHelper(), HelperSystem::kTutorialHelperIdx);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Helper));
    ASSERT_TRUE(HelperStaff());
    EXPECT_EQ(HelperSystem::FindListEntry(Saved().InviteHelper())->EquipCostumes.size(), 3u);
    // Its costumes raise what its own dishes are worth, and no one else's.
    EXPECT_GT(HelperDishFactor(), CrewDishFactor());
    Play("wait 2");
    // Opens the fold that may hold the countdown, so that the screen's listing can name it.
    OpenFoldOf("HelperRemainTimeObj");
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("HelperRemainTimeObj"), std::string::npos) << screen;

    // A restart in the middle of the visit finds it at work.
    Restart(100);
    Play("wait 2");
    ASSERT_TRUE(HelperStaff());
    EXPECT_GT(Helpers().ResetTimeProperty.Value(), 150);
    // If the hundred seconds away were not counted, the reading would be a hundred higher, between
    // 250 and 305, and break this bound. The lower bound leaves room for the seconds that the
    // scripts themselves take.
    EXPECT_LT(Helpers().ResetTimeProperty.Value(), 205);

    // At its end it waits for the player's decision, at a rest spot with its badge, without its bonus.
    Skip(200);
    Play("wait 3\n" + Shot("helper_waiting"));
    EXPECT_TRUE(Helpers().IsAdsWaitContinue());
    ASSERT_TRUE(HelperStaff());
    EXPECT_FLOAT_EQ(HelperDishFactor(), CrewDishFactor());
    // The waiting cat itself answers a tap as its badge does.
    Play("tap StaffCashier\nuntil PopupHelperInfo 2\nwait 1\nback\ngone PopupHelperInfo 3");
    // Leaves the popup open, as the next step taps its button for the ad.
    Play("tap HelperUI/bg\nuntil PopupHelperInfo\nwait 1\n" + Shot("helper_extension"));
    // The extension is the game's, whatever the popup became: a reload while its ad plays takes the popup along.
    Play("tap btnContinue_ads\nuntil AdStandIn");
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    // This flag stays set after the extension, and with it the visit's next end brings no further
    // offer.
    EXPECT_TRUE(Saved().IsAdsContinue);
    EXPECT_FALSE(Helpers().IsAdsWaitContinue());
    EXPECT_GT(HelperDishFactor(), CrewDishFactor());

    // The extended visit ends without a second offer, and the cooldown, counted from the invitation, ends in a list.
    Skip(310);
    Play("wait 3");
    // The first end left the cat waiting for an answer; this one goes straight to -1, with
    // inviting still disabled by the cooldown.
    EXPECT_EQ(Saved().InviteHelper(), -1);
    EXPECT_FALSE(Helpers().EnableInvite());
    // The helper quest's shortcut shows the time to the next helpers meanwhile.
    GameRoot::QuestSystem().ShortCut(QuestSystem::QuestType::Helper);
    Play("until PopupHelper\nwait 1\n" + Shot("helper_cooldown"));
    EXPECT_NE(Play("screen").find("New helpers in"), std::string::npos);
    Play("tap PopupHelper/closeBtn\ngone PopupHelper");
    // Skips the full length although part of the cooldown has already passed. As it counts from
    // the invitation, this surely lands beyond its end.
    Skip(Helpers().invite_appear_cooltime);
    EXPECT_EQ(Saved().InviteHelper(), -2);
    EXPECT_GT(Saved().InviteList.size(), 1u);
    // A set keeps each tier once: tiers 1, 1 and 2 give a size of 2 and pass, while a list of one
    // tier gives 1 and fails.
    std::set<int> tiers;
    for (const auto& entry : Saved().InviteList) tiers.insert(Morvasta::Helper::GetData(entry->Index)->tier);
    EXPECT_GT(tiers.size(), 1u);
}

TEST_F(HelperScenarioTest, TheHelperQuestsShortcutOpensNothingWhileNoHelperIsListed) {
    OnTheHelpersStage(false);
    // The three fields are cleared together: no helper invited or on offer, no time running, and
    // an empty list. A leftover in one of them would give the shortcut something to show.
    Saved().InviteHelperProperty = -1;
    Saved().ResetTime = DateTime();
    Saved().InviteList.clear();
    GameRoot::QuestSystem().ShortCut(QuestSystem::QuestType::Helper);
    Play("wait 1");
    EXPECT_FALSE(driver->IsShown("PopupHelperInfo"));
}

TEST_F(HelperScenarioTest, LettingTheWaitingHelperGoShowsItsFarewell) {
    OnTheHelpersStage(true);
    ASSERT_EQ(Saved().InviteHelper(), -2);
    // The treat slot's button comes now and then; here at once.
    Helpers().SetDirectAppearanceHelper();
    Play("wait 1\n" + Shot("slot_button") + "\ntap helperBtn\nuntil PopupHelperInfo\nwait 1\n" + Shot("offer"));
    Play("tap InviteBtn\nuntil PopupToastHelper\nwait 0.5\n" + Shot("toast"));
    const int helper = Saved().InviteHelper();
    // Rules out -1 and -2, which stand for states and not for a helper, before the index is used
    // to find the list entry.
    ASSERT_GE(helper, 1);
    // Runs the visit out, so that the tap on the badge meets a helper waiting for a decision and
    // the popup has its exit button.
    Skip(Helpers().invite_appear_timer);
    Play("wait 3\ntap HelperUI/bg\nuntil PopupHelperInfo\nwait 1");

    // The information button sums up the abilities of what the helper wears.
    Play("tap PopupHelperInfo/BuffInfoBtn\nuntil PopupCostumeAbility\nwait 1\n" + Shot("abilities"));
    const auto* summary = GameRoot::UISystem().GetUI<PopupCostumeAbility>();
    ASSERT_TRUE(summary);
    // Adds up values by grade and type, so the order and the number of rows do not matter: 10 and
    // 5 of the same grade and type equal a single 15.
    const auto sums = [](const auto& abilities) {
        std::map<std::pair<int, int>, int> byGradeAndType;
        for (const auto& entry : abilities) byGradeAndType[{static_cast<int>(entry.grade), entry.type}] += entry.value;
        return byGradeAndType;
    };
    // Reduces the costumes to one for each part, so a second piece for the same part adds nothing
    // to the expected sums.
    const auto worn = ProjectUtility::FirstOfEachPart(HelperSystem::FindListEntry(helper)->EquipCostumes);
    EXPECT_EQ(sums(summary->Abilities()), sums(PopupHelperInfo::Abilities(worn)));
    Play("tap PopupCostumeAbility/closeBtn\ngone PopupCostumeAbility");

    Play("tap btnContinue_exit\nuntil PopupToastmessage\nwait 0.3\n" + Shot("farewell"));
    EXPECT_NE(Play("screen").find("gone home"), std::string::npos);
    EXPECT_EQ(Saved().InviteHelper(), -1);
    // The save says -1 at once, but the cat gets two seconds to leave the restaurant before it is
    // looked for.
    Play("wait 2");
    EXPECT_FALSE(HelperStaff());
}

TEST_F(HelperScenarioTest, TheHelperPopupShowsTheCatWearingItsThreeCostumesAndGreeting) {
    OnTheHelpersStage(true);
    ASSERT_GE(Saved().InviteList.size(), 2u);
    // The costumes whose art a character shows.
    const auto worn = [](const SceneObject& cat) {
        std::set<int> keys;
        // Hidden pieces are skipped, and so are keys up to 99. Collecting into a set counts a
        // costume once even if several pieces draw it.
        for (const CostumeSet* piece : cat.GetAllInChildren<CostumeSet>(Search::ActiveOnly)) {
            if (piece->CostumeKey() > 99) keys.insert(piece->CostumeKey());
        }
        return keys;
    };
    const auto costumesOf = [](int helper) {
        std::set<int> keys;
        for (const auto& costume : ProjectUtility::FirstOfEachPart(HelperSystem::FindListEntry(helper)->EquipCostumes))
            keys.insert(costume->CostumeIdx);
        return keys;
    };
    // Looks the cat up anew on each call, so no pointer is kept across the popup's closing and
    // opening; null when nothing is found.
    const auto shownCat = [] {
        const auto found = Names::Find("PopupHelperInfo/HelperCostume");
        return found.empty() ? nullptr : found.front();
    };
    const int first = Saved().InviteList.front()->Index;
    for (const Config::Language language : {Config::Language::en, Config::Language::ja}) {
        // The language and its fallback order are both set before the texts are refreshed, because
        // the refresh has to read the new choice.
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        Helpers().SetDirectAppearanceHelper();
        Play("wait 1\ntap helperBtn\nuntil PopupHelperInfo\nwait 1\n" +
             Shot(language == Config::Language::en ? "offer_en" : "offer_ja"));
        const SceneObject* cat = shownCat();
        ASSERT_TRUE(cat) << "the popup shows the helper cat itself";
        EXPECT_EQ(worn(*cat), costumesOf(first));
        EXPECT_TRUE(cat->Get<Animator>()->IsInState("UI_Idle"));
        Play("tap PopupHelperInfo/closeBtn\ngone PopupHelperInfo");
    }

    // Shown again for another helper, the same popup dresses the cat anew.
    const int second = Saved().InviteList[1]->Index;
    // Without this difference the last check would pass even if the popup kept the first helper's
    // costumes on.
    ASSERT_NE(costumesOf(first), costumesOf(second));
    // Opened directly, with the second helper named in the callback. The index is captured by
    // value, so the callback does not depend on this scope when it runs.
    GameRoot::UISystem().OpenUI<PopupHelperInfo>(
        {GameRoot::Lifetime(), [second](PopupHelperInfo& popup) { popup.ShowInfo(second); }});
    Play("until PopupHelperInfo\nwait 1\n" + Shot("second_helper"));
    ASSERT_TRUE(shownCat());
    EXPECT_EQ(worn(*shownCat()), costumesOf(second));
}

TEST_F(HelperScenarioTest, TheTreatPopupsHelperCellStaysHiddenUntilItIsGivenAHelper) {
    OnTheHelpersStage(true);
    ASSERT_FALSE(Saved().InviteList.empty());
    const int offered = Saved().InviteList.front()->Index;
    Play("tap HUDTotal/MoneyBtn\nuntil PopupTreat\nwait 1");
    PopupTreat& popup = *GameRoot::UISystem().GetUI<PopupTreat>();
    ItemHelper& cell = popup.Helper();
    EXPECT_FALSE(cell.Object().IsActiveInHierarchy()) << "no flow gives it a helper: no blank cell shows";

    // Given one, it shows the cat on offer, in its costumes, in each language.
    cell.Set(offered);
    for (const Config::Language language : {Config::Language::en, Config::Language::ja}) {
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        // Filled again after the switch, so that the name compared below is the one in the new
        // language.
        cell.Set(offered);
        popup.Object().FindDescendant("treatScroll")->Get<ScrollView>()->ScrollTo(cell.Object());
        Play("wait 0.5\n" + Shot(language == Config::Language::en ? "helper_cell_en" : "helper_cell_ja"));
        EXPECT_TRUE(cell.Object().IsActiveInHierarchy());
        EXPECT_EQ(cell.Object().FindDescendant("HelperName")->Get<Label>()->Text(),
                  LocalizeExtention::GetString(Morvasta::Helper::GetData(offered)->name));
        EXPECT_TRUE(cell.Object().FindDescendant("InviteObj")->IsActive());
        EXPECT_FALSE(cell.Object().FindDescendant("ActiveObj")->IsActive());
    }

    // Invited, it counts the visit down; shown again, the cat greets once more.
    ASSERT_TRUE(Helpers().CreateHelper(offered));
    // CreateHelper changes the helper's state; setting the cell again makes it turn from the
    // invitation to the countdown.
    cell.Set(offered);
    Play("wait 1.2\n" + Shot("helper_cell_invited"));
    EXPECT_TRUE(cell.Object().FindDescendant("ActiveObj")->IsActive());
    EXPECT_FALSE(cell.Object().FindDescendant("InviteObj")->IsActive());
    // No frame runs between reading the label and reading the property, so both stand at the same
    // second; a wait between them could put them one apart.
    EXPECT_EQ(cell.Object().FindDescendant("ActiveTime")->Get<Label>()->Text(),
              Morvasta::MvUtility::GetTimeStringFormattingShort(Helpers().ResetTimeProperty.Value()));
    // This reference is used again after the popup has closed and reopened, so the test relies on
    // the popup's objects being kept in between.
    Animator& cat = *cell.Object().FindDescendant("CostumeUser")->Get<Animator>();
    // Half through its greeting as the popup closes: shown again, the cat starts it over.
    cat.Play("UI_Idle", Animator::kAnyLayer, 0.5f);
    Play("tap PopupTreat/closeBtn\ngone PopupTreat\ntap HUDTotal/MoneyBtn\nuntil PopupTreat\nwait 0.1");
    EXPECT_TRUE(cat.IsInState("UI_Idle")) << cat.CurrentState().name;
    // A greeting resumed from where it was would stand at 0.5 or later; started over, it has had
    // about a tenth of a second and is still below 0.3.
    EXPECT_LT(cat.NormalizedTime(), 0.3f);
}

TEST_F(HelperScenarioTest, TheGemsHelpersFoundWhileAwayArePaidCellByCellAsShown) {
    Boot();
    const DateTime opened = TimeSystem::GetCurTime();
    GameRoot::UISystem().OpenUI<PopupHelpedOffline>();
    Play("until PopupHelpedOffline\nwait 1\n" + Shot("helped_offline"));
    PopupHelpedOffline& popup = *GameRoot::UISystem().GetShownUI<PopupHelpedOffline>();
    // Read once before the first tap, as the loop needs the number of cells at the start and not
    // what is left.
    const int cells = popup.CellsShown();
    EXPECT_GE(cells, Helpers().helped_min_count);
    EXPECT_LE(cells, Helpers().helped_max_count);
    // Opening the popup moves the saved time forward, to the moment taken before it or later.
    EXPECT_GE(User().LastHelpedTime, opened);
    const int each = Helpers().helped_reward_gem;
    // With a reward of 0 the loop would pass without anything being paid.
    ASSERT_GT(each, 0);
    const std::string shown = "+" + std::to_string(each);
    for (int taken = 1; taken <= cells; ++taken) {
        const auto cell = Names::Find("PopupHelpedOffline/ItemHelpedOffline");
        ASSERT_FALSE(cell.empty());
        EXPECT_EQ(cell.front()->FindDescendant("value")->Get<Label>()->Text(), shown);
        // Read anew for each cell: one cell paying double and the next nothing would give the
        // right total, but fails here.
        const int gems = User().Cash.Value();
        Play("tap PopupHelpedOffline/ItemHelpedOffline\nwait 2");
        EXPECT_EQ(User().Cash.Value() - gems, each) << "cell " << taken;
    }
    // The last cell taken closes the popup.
    Play("gone PopupHelpedOffline 3");
}

}  // namespace
