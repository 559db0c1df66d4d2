/*
 * Drives the helper invitation cycle one simulated second at a time and checks the saved state and
 * the published countdown after each stretch. A visit starts at ResetTime; when it ends there is
 * an offer to continue or, with too little cooldown left, only the rest of the cooldown, and after
 * that a freshly drawn list. The saved invite value is a helper's index during a visit, -1 while
 * the cooldown runs and -2 when someone can be invited. Tables are written before the game is
 * entered, and Init runs before a test reads the list.
 */
#include <map>
#include <vector>

#include "game/collection/CostumeRules.h"
#include "game/guests/HelperSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"

namespace {

class HelperSystemTest : public ProgressionTest {
protected:
    HelperSystemTest() {
        // A visit lasts 300 s and the cooldown ends 900 s after the invitation, so a visit that
        // ends on time leaves 600 s. For the treat button, 5 s is the first wait, 3 s the time
        // shown and 10 s the later hidden stretch.
        WriteTable("Define", std::string(kDefines) +
                                 "invite_appear_timer,300\ninvite_appear_cooltime,900\nad_helper_appear_active_time,5\n"
                                 "ad_helper_appear_cooltime,10\nad_helper_appear_holdtime,3\n"
                                 "helper_costume_min_grade,1\nhelper_costume_min_level,1\n");
        // Every row wears costumes 101, 201 and 301, so a check on costume 101 holds for whichever
        // helper is drawn. The tier 3 rows ask for grades above 10 to reach the upper limit.
        WriteTable("Helper",
                   "idx,tier,costume_head,costume_body,costume_hand,costume_lv_min,costume_lv_max,costume_grade_min,"
                   "costume_grade_max,name,icon\n"
                   "10000,1,101,201,301,0,1,0,1,n,i\n"
                   "1001,1,101,201,301,0,1,0,1,n,i\n1002,1,101,201,301,0,1,0,1,n,i\n1003,1,101,201,301,0,1,0,1,n,i\n"
                   "2001,2,101,201,301,0,1,0,1,n,i\n2002,2,101,201,301,0,1,0,1,n,i\n2003,2,101,201,301,0,1,0,1,n,i\n"
                   "2004,2,101,201,301,0,1,0,1,n,i\n"
                   "3001,3,101,201,301,8,9,12,13,n,i\n3002,3,101,201,301,8,9,12,13,n,i\n");
        WriteTable("CostumeInfo", "idx,parts\n101,1\n201,2\n301,3\n");
        // Grade 10 allows only 8 levels, fewer than grade 2, so that the level limit shows in tier
        // 3.
        WriteTable("CostumeUpgrade", "grade,max_level,value,value_add\n1,10,5,1\n2,15,10,1\n10,8,250,9\n");
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n8,1,-1,0,0\n");
        Enter(GameType::Main);
        SetNow(kStart);
        Morvasta::CostumeUpgradeExtention::CalculateUpgradeTable();
    }
    static ::HelperSystem& Helpers() { return GameRoot::HelperSystem(); }
    static HelperData& Saved() { return User().HelperData; }
    // Sets the clock before each update. A single jump would make one update and hide the values
    // in between from subscribers.
    void TickHelpers(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock += 1;
            SetClock(clock);
            Helpers().UpdateOneSeconds();
        }
    }
    /// What an invitation leaves in the save, as the popup's invite does with a restaurant loaded.
    void Invited(int index) {
        // Both the visit and the cooldown are counted from this moment.
        Saved().ResetTime = TimeSystem::GetCurTime();
        Saved().InviteHelperProperty = index;
    }
    // Counts the offered helpers by index / 1000: 1003 falls under 1, 3002 under 3, and the
    // tutorial helper 10000 under 10 although its table row says tier 1.
    static std::map<int, int> Tiers() {
        std::map<int, int> tiers;
        for (const auto& entry : Saved().InviteList) ++tiers[entry->Index / 1000];
        return tiers;
    }
};

TEST_F(HelperSystemTest, TheFirstListIsTheTutorialHelperAloneThenTheTiersAreDrawnAndMixed) {
    GameRoot::BuffSystem().Create();
    Helpers().Init();
    // An assertion that stops the test, because the next lines index the list.
    ASSERT_EQ(Saved().InviteList.size(), 1u);
    EXPECT_EQ(Saved().InviteList[0]->Index, HelperSystem::kTutorialHelperIdx);
    EXPECT_EQ(Saved().InviteHelper(), -2);
    EXPECT_EQ(Helpers().ResetTimeProperty.Value(), 0);
    // Base grade 0 is raised to the least grade a helper wears.
    for (const auto& costume : Saved().InviteList[0]->EquipCostumes) EXPECT_EQ(costume->CostumeGrade, 1);

    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Helper);
    // Holds the tier of the first entry of each draw. Twelve draws are compared because a single
    // one could start with any tier even when shuffled.
    std::vector<int> firsts;
    for (int draw = 0; draw < 12; ++draw) {
        // Each round starts from -1, the value that a finished visit leaves during its cooldown.
        Saved().InviteHelperProperty = -1;
        Helpers().Create();
        const auto tiers = Tiers();
        EXPECT_EQ(tiers.count(10), 0u);  // the tutorial helper is never drawn again
        EXPECT_EQ(tiers.at(1), 2);
        EXPECT_GE(tiers.at(2), 2);
        EXPECT_LE(tiers.at(2), 3);
        // Tier 3 may be missing from a draw, and at() would throw then, hence the count first.
        EXPECT_LE(tiers.count(3) ? tiers.at(3) : 0, 1);
        firsts.push_back(Saved().InviteList[0]->Index / 1000);
        for (const auto& entry : Saved().InviteList) {
            for (const auto& costume : entry->EquipCostumes) {
                // Tier 3 draws grade 12 and level 9: the grade stops at 10, the level at grade 10's cap.
                if (entry->Index / 1000 == 3) {
                    EXPECT_EQ(costume->CostumeGrade, HelperSystem::kMaxHelperGrade);
                    EXPECT_EQ(costume->CostumeLevel, 8);
                }
            }
        }
    }
    // The shuffle does not leave the tiers in the order they were added.
    EXPECT_NE(std::ranges::count(firsts, firsts[0]), static_cast<long>(firsts.size()));
}

TEST_F(HelperSystemTest, AVisitEndsInTheContinueOfferWhichAnAdExtendsOnceAndTheCooldownEndsInAFreshList) {
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Helper);
    GameRoot::BuffSystem().Create();
    Helpers().Init();
    // The tutorial was cleared before Init, so this may be any drawn helper.
    const int helper = Saved().InviteList[0]->Index;
    EXPECT_FALSE(Helpers().CreateHelper(helper));  // no restaurant to work in
    EXPECT_FALSE(Helpers().CreateHelper(-2));
    // Stands in for CreateHelper, which has just refused, by writing the save directly.
    Invited(helper);
    EXPECT_FALSE(Helpers().EnableInvite());
    EXPECT_TRUE(GameRoot::BuffSystem().HasBuff(BuffSystem::Helper, 101));

    // Declared before the scope so that it outlives the subscription, whose callback holds a
    // reference to it.
    std::vector<int> delivered;
    Scope watch;
    Helpers().ResetTimeProperty.Subscribe(watch, [&delivered](int left) { delivered.push_back(left); });
    TickHelpers(299);
    EXPECT_EQ(Helpers().ResetTimeProperty.Value(), 1);
    EXPECT_FALSE(Helpers().IsCheckContinue());
    TickHelpers(1);
    // The count passes through 0, which shows the slot's continue button, before it counts the cooldown.
    EXPECT_NE(std::ranges::find(delivered, 0), delivered.end());
    EXPECT_TRUE(Helpers().IsAdsWaitContinue());
    EXPECT_TRUE(Helpers().IsCheckContinue());
    // 900 s of cooldown less the 300 s visit.
    EXPECT_EQ(Helpers().ResetTimeProperty.Value(), 600);
    EXPECT_FALSE(GameRoot::BuffSystem().HasBuff(BuffSystem::Helper, 101));

    // An ad elsewhere moves nothing while the offer waits.
    Helpers().AddAdTimes();
    EXPECT_EQ(Saved().ResetTime, kStart);
    // The offer is taken 400 s after the invitation, and the extension gets a full 300 s from
    // then, not from the end of the first visit.
    TickHelpers(100);
    Helpers().SetContinue();
    EXPECT_TRUE(Saved().IsAdsContinue);
    EXPECT_FALSE(Helpers().IsCheckContinue());
    EXPECT_TRUE(GameRoot::BuffSystem().HasBuff(BuffSystem::Helper, 101));
    EXPECT_EQ(Helpers().ResetTimeProperty.Value(), 300);

    // The extended visit ends without an offer; the cooldown still counts from the invitation.
    TickHelpers(300);
    EXPECT_EQ(Saved().InviteHelper(), -1);
    // 300 s of visit, 100 s of waiting and 300 s of extension make 700, which leaves 200 of the
    // 900.
    EXPECT_EQ(Helpers().ResetTimeProperty.Value(), 200);
    EXPECT_FALSE(Helpers().EnableInvite());
    TickHelpers(200);
    EXPECT_EQ(Saved().InviteHelper(), -2);
    EXPECT_TRUE(Helpers().EnableInvite());
    EXPECT_FALSE(Saved().InviteList.empty());
}

TEST_F(HelperSystemTest, AnOfferLapsesWhenTooLittleCooldownRemainsAndAnAdPushesAVisitBack) {
    WriteTable("Define", std::string(kDefines) + "invite_appear_timer,300\ninvite_appear_cooltime,500\n");
    Enter(GameType::Main);
    // Entering and setting the time are repeated after the new Define table, so that the shorter
    // cooldown of 500 s applies.
    SetNow(kStart);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Helper);
    GameRoot::BuffSystem().Create();
    Helpers().Init();
    Invited(Saved().InviteList[0]->Index);
    // During a visit an ad moves the start 30 s later, so the visit ends at 330 s instead of 300.
    Helpers().AddAdTimes();
    EXPECT_EQ(Saved().ResetTime, kStart.AddSeconds(30));
    TickHelpers(330);
    // 170 s of cooldown are left: the helper goes at once.
    EXPECT_FALSE(Helpers().IsAdsWaitContinue());
    EXPECT_EQ(Saved().InviteHelper(), -1);
    // Ending a visit that is already over must leave the cooldown state as it is.
    Helpers().SetEndInvite();
    EXPECT_EQ(Saved().InviteHelper(), -1);
    TickHelpers(200);
    EXPECT_EQ(Saved().InviteHelper(), -2);
}

TEST_F(HelperSystemTest, AStartUpCatchesUpAVisitThatEndedWhileTheGameWasClosed) {
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Helper);
    Helpers().Init();
    const int helper = Saved().InviteList[0]->Index;
    // Seconds away, whether the visit had been extended, then the invite value and the offer
    // expected after Init.
    const struct {
        double closedFor;
        bool extended;
        int invite;
        bool offer;
    } cases[] = {
        {100, false, helper, false},  // still visiting
        {400, false, helper, true},   // the offer is restored
        {700, false, helper, false},  // too late for an offer: the next tick lets it go
        {1300, false, -2, false},     // the whole cycle is over
        {500, true, -1, false},       // an extended visit ended: its cooldown counts from its end
    };
    for (const auto& c : cases) {
        // The previous case has changed the save, so all four fields are written again from the
        // same start.
        SetNow(kStart);
        Saved().InviteHelperProperty = helper;
        Saved().ResetTime = kStart;
        Saved().IsAdsContinue = c.extended;
        // An extension taken at 100 s runs to 400 s, so 500 s away is past its end.
        Saved().ContinueTime = c.extended ? kStart.AddSeconds(100) : DateTime();
        SetNow(kStart.AddSeconds(c.closedFor));
        Helpers().Init();
        EXPECT_EQ(Saved().InviteHelper(), c.invite) << c.closedFor;
        EXPECT_EQ(Helpers().IsAdsWaitContinue(), c.offer) << c.closedFor;
        if (c.extended) {
            // Init moves the start to the end of the extension, 100 + 300.
            EXPECT_EQ(Saved().ResetTime, kStart.AddSeconds(400));
        }
    }
}

TEST_F(HelperSystemTest, TheTreatSlotButtonShowsAndHidesInALoopWhileNoCycleRuns) {
    Helpers().Init();
    std::vector<HelperSystem::Status> phases;
    for (int second = 0; second < 20; ++second) {
        TickHelpers(1);
        phases.push_back(Helpers().HelperProperty.Value());
    }
    // Hidden 5 s after start-up, shown 3, hidden 10, shown again.
    const auto shown = [&phases](int second) { return phases[second - 1] == HelperSystem::Status::Show; };
    EXPECT_FALSE(shown(4));
    EXPECT_TRUE(shown(5));
    EXPECT_TRUE(shown(7));
    EXPECT_FALSE(shown(8));
    EXPECT_FALSE(shown(17));
    EXPECT_TRUE(shown(18));
    // An open popup freezes the countdown, so two more ticks must leave it unchanged.
    Helpers().isOpenPopup = true;
    const int left = Helpers().RemainTimeProperty.Value();
    TickHelpers(2);
    EXPECT_EQ(Helpers().RemainTimeProperty.Value(), left);
}

}  // namespace
