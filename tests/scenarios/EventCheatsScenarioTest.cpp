#include <climits>
#include <string>

#include "drive/Driver.h"
#include "engine/ui/TextInput.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "support/GameSeasonalTest.h"

namespace {

using Morvasta::EventSystem;

/// The developer's window on the seasonal events: its page of event commands, and the machine commands on an event
/// stage.
class EventCheatsScenarioTest : public SeasonalGameTest {
protected:
    static constexpr int kEventPage = 3;

    /// Opens the window on the given page.
    void Open(int page) {
        GameRoot::SetCheatWindow(true);
        Play("wait 0.3");
        for (int i = 0; i < page; ++i) Play("tap CheatWindow/FlipPage");
    }
    void Press(const std::string& input, const std::string& button) {
        RootObject::GetInstance()->CheatWindow->FindDescendant("inputField")->Get<TextInput>()->SetText(input);
        Play("tap CheatWindow/" + button + "\nwait 0.3");
    }
    static int Cleared(int theme) { return User().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme); }
    static std::vector<int> Levels() {
        std::vector<int> levels;
        for (const auto& [number, slot] : User().CurMode->StageData.SlotState) levels.push_back(slot->Level());
        return levels;
    }
};

TEST_F(EventCheatsScenarioTest, ThemesAreMarkedPlayedAndForgottenAndQuestPointsAddUpToTheMost) {
    const int joins = User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt);
    Open(kEventPage);
    Play("wait 0.5\n" + Shot("event_page"));

    // The first theme played through: the calendar moves on to the next.
    Press("1", "GotoSeasonal");
    EXPECT_EQ(Cleared(EventSystem::TutorialEventTheme), EventSystem::MissionCount(EventSystem::TutorialEventTheme));
    EXPECT_LT(Cleared(EventSystem::FirstEventTheme), 1);
    EXPECT_GT(User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt), joins) << "counted as joined";
    EXPECT_EQ(Events().CurOpenedEventTheme, EventSystem::FirstEventTheme);
    EXPECT_TRUE(User().userEventData->continuityPageShown);

    // Forgotten: every theme is new again, and the first one comes back.
    Press("", "RemoveEventUserData");
    for (const Morvasta::EventMapData& row : Morvasta::EventMap::DataList()) EXPECT_EQ(Cleared(row.theme), 0);
    EXPECT_EQ(Events().CurOpenedEventTheme, EventSystem::TutorialEventTheme);

    // An empty field adds a great many points; they stop at the most a count can hold.
    Press("", "SetEventPoint");
    EXPECT_EQ(User().userEventData->QuestPoint.Value(), 999999999);
    Press("", "SetEventPoint");
    Press("", "SetEventPoint");
    EXPECT_EQ(User().userEventData->QuestPoint.Value(), INT_MAX);
    Press("-5", "SetEventPoint");
    EXPECT_EQ(User().userEventData->QuestPoint.Value(), INT_MAX - 5);
    Press("", "SetEventContinuity");
    EXPECT_TRUE(User().userEventData->buyContinue);
}

TEST_F(EventCheatsScenarioTest, OnAnEventStageTheMachinesStepDownAndTheLastStaysBelowTheTop) {
    EnterFromTheMap("magic");
    ASSERT_GE(Levels().size(), 2u);
    Open(1);
    Press("200", "EventStageMagic");
    std::vector<int> expected;
    for (std::size_t i = 0; i < Levels().size(); ++i) expected.push_back(std::max(1, 200 - 50 * static_cast<int>(i)));
    EXPECT_EQ(Levels(), expected) << "200, 150, 100 ... in the machines' order";

    const int top = Morvasta::StageMachineExtention::MaxLevel();
    Press("", "SlotLevelUp");
    std::vector<int> levels = Levels();
    EXPECT_EQ(levels.back(), top - 1) << "the last machine would end the run";
    levels.pop_back();
    for (const int level : levels) EXPECT_EQ(level, top);
    Press(std::to_string(top + 5), "StageMachineLevel");
    EXPECT_EQ(Levels().back(), top - 1);
    Play("tap CheatWindow/Hide\nwait 1\n" + Shot("machines"));

    // Afresh: the theme's run starts over on its stage.
    User().CurMode->Money = BigInt(777);
    Open(kEventPage);
    Press("", "ResetEvent");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15\nwait 1\n" + Shot("afresh"));
    EXPECT_LT(User().CurMode->Money.Value(), BigInt(777)) << "its money starts again from nothing";
    EXPECT_EQ(Levels().front(), 1);
    EXPECT_TRUE(User().userEventData->isWeekInit);
}

}  // namespace
