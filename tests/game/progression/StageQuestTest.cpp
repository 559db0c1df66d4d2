/*
 * Plays the stage's chain of quests, where a reward moves the player on to the next row. Counted
 * quests add up what is reported to the quest system, while target quests read the restaurant's
 * own state. Both are claimed through ClaimReward, which refuses until the goal is met.
 */
#include "game/guests/QuestSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/progression/ProgressionTest.h"

namespace {

using QuestType = QuestSystem::QuestType;

class StageQuestTest : public ProgressionTest {
protected:
    StageQuestTest() {
        WriteTable("StageQuest",
                   "stage,idx,quest_type,quest_target,quest_count,reward_type,reward_idx,reward_count\n"
                   "1,1,6,0,3,1,2,10\n1,2,17,2,5,1,2,20\n1,3,15,4,1,1,1,500\n");
        Enter(GameType::Main);
        SetNow(kStart);
        User().mainData->StageData.SlotState[2] = std::make_shared<SlotData>(2, 0, 4, 5.0f, BigInt(1));
        // Init comes after the table and the slot are in place.
        Quests().Init();
    }
    static StageQuestSystem& Quests() { return GameRoot::StageQuestSystem(); }
    static void Report(QuestType type, int value) { GameRoot::QuestSystem().ReportQuest(type, value); }
};

TEST_F(StageQuestTest, CountedTasksCountTheirOwnTypeInTheMainGameUpToTheirGoal) {
    int progress = 0;
    Quests().ProgressCB = {GameRoot::Lifetime(), [&progress] { ++progress; }};
    Report(QuestType::Tip, 2);
    EXPECT_EQ(Quests().Value(), 0);
    // The callback runs for a report of another type too, though the value stays at 0.
    EXPECT_EQ(progress, 1);
    Enter(GameType::Event);
    Report(QuestType::ClearOrder, 2);
    Enter(GameType::DailyAdventure);
    Report(QuestType::ClearOrder, 2);
    EXPECT_EQ(Quests().Value(), 0);
    Enter(GameType::Main);
    EXPECT_FALSE(Quests().ClaimReward());
    // 5 are reported, but the count stops at the goal of 3.
    Report(QuestType::ClearOrder, 5);
    EXPECT_EQ(Quests().Value(), 3);
    EXPECT_TRUE(Quests().ClaimReward());
    EXPECT_EQ(User().Cash.Value(), 10);
    EXPECT_EQ(User().StageQuest.idx, 2);
}

TEST_F(StageQuestTest, TargetTasksReadTheRestaurantAndAreClaimedOnlyWhenDone) {
    // Goes to the second row, which wants machine 2 at level 5.
    Quests().NextQuest();
    // A closed machine shows no level, though its record holds one.
    EXPECT_EQ(Quests().Value(), 0);
    User().mainData->StageData.SlotState[2]->OpenSlot(1);
    EXPECT_EQ(Quests().Value(), 4);
    EXPECT_FALSE(Quests().ClaimReward());
    User().mainData->StageData.SlotState[2]->LevelProperty = 6;
    Report(QuestType::Target_Upgrade, 1);
    // A target quest shows the real level, here above its goal.
    EXPECT_EQ(Quests().Value(), 6);
    EXPECT_TRUE(Quests().ClaimReward());
    EXPECT_FALSE(Quests().ClaimReward());  // a second tap on the same claim takes nothing
    EXPECT_EQ(User().Cash.Value(), 20);

    // The third row waits for upgrade 4, which is why the second claim above was refused. After it
    // no quest is left, until StageClearQuest starts again at the first row.
    User().mainData->UpdatedData.Add(4);
    Report(QuestType::Target_Upgrade, 1);
    EXPECT_TRUE(Quests().ClaimReward());
    EXPECT_FALSE(Quests().IsQuest());
    Quests().StageClearQuest();
    EXPECT_EQ(Quests().CurQuest()->idx, 1);
}

}  // namespace
