/*
 * Checks the stage rules against the shipped content and against a tiny pack that is broken in one
 * way at a time. The constants hold a pack that follows the rules; each parameter names a file, a
 * piece of its text, the replacement and the message to expect. The test writes the edited files
 * into the fixture's content folder, and only then does CheckPack load the tables and run
 * StageRules::Check on them. The edits match literal text, so changing a constant can leave a case
 * with nothing to replace.
 */
#include "check/rules/StageRules.h"

#include <gmock/gmock.h>

#include "core/Text.h"
#include "support/EngineTest.h"

namespace {

using testing::HasSubstr;

// Unlike ContentCheck::Pack, this does not copy tables.Problems() into the result, so the list
// holds just what StageRules::Check adds.
ContentProblems CheckPack(const std::filesystem::path& content) {
    const Morvasta::Tables tables(content);
    ContentProblems problems;
    StageRules::Check(tables, content, problems);
    return problems;
}

TEST(StageRulesTest, TheShippedStagesFollowTheRulesOfTheRestaurant) {
    EXPECT_THAT(CheckPack(DefaultContentDir()), testing::IsEmpty());
}

// One Diner with a counter seat, a machine of two slots and every spot; each case breaks one thing.
class StageRuleCaseTest : public EngineTest, public testing::WithParamInterface<std::vector<std::string>> {
protected:
    static std::string Edit(std::string text, const std::string& from, const std::string& to) {
        return from.empty() ? text : Text::Replace(text, from, to);
    }
};

constexpr const char* kStageSet =
    "stage,region,type,machine_max_lv,machine_slot_max,customers,prefab_idx\n"
    "1,1,1,10,2,1 0 0,1\n";
// The install cost has to stay between the limits that two cases test: 0 is refused as below 1,
// and 50 is refused because it is not less than the cheapest upgrade, which costs 50.
constexpr const char* kMachines =
    "stage,machine_num,machine_type,menu_idx,install_cost,manufacture_time,work_type\n"
    "1,1,1,1,5,3,2\n";
// A cost of -1 marks an upgrade paid by an ad, which is why the case that turns it into 40 expects
// "no upgrade is paid by an ad". Stage 3 has upgrades without a row in StageSet, so that the
// second gate has something to open on.
constexpr const char* kUpgrades =
    "stage,order,ability_type,ability_target,ability_value,cost\n"
    "1,1,101,1,2,50\n1,2,401,0,1,-1\n3,1,101,1,2,50\n3,2,401,0,1,-1\n";
// The second gate opens at upgrade 1 of stage 3. Order 2 there is the one paid by an ad and order
// 7 does not exist, and the cases move the gate to each of them.
constexpr const char* kGates =
    "idx,open_stage,open_upgrade_order,coming_soon\n"
    "26,1,-1,0\n4,3,1,0\n";
// The map is nine cells by seven around 0 0, so x runs from -4 to 4 and y from 3 in the top row
// down to -3. The enter spot at -3 2 lies in the open second row, and at -4 2 it would be on the
// edge. The machine at -1 -2 with a work offset of 0 1 puts its cook at -1 -1, the first open cell
// of "###...###".
constexpr const char* kTemplate = R"(<InGameRestaurantStage>
  <InGameAstar id="Astar" pos="0 0" ObstacleMap="
    #########
    .........
    #########
    #########
    ###...###
    #####.###
    #########"/>
  <Object id="EnterTrans" pos="-3 2"/>
  <Object id="ExitTrans" pos="3 2"/>
  <Object id="SellerTrans" pos="-2 2"/>
  <Object id="MannequinTrans" pos="2 2"/>
  <Object id="EventStaffTrans" pos="1 2"/>
  <Object id="SpawnGroup"><Object pos="1 -1"/><Object pos="-1 -1"/><Object pos="0 -1"/></Object>
  <Object id="ClearTrans"><Object name="MainCat" pos="0 2"/><Object name="StaffCatA" pos="-1 2"/></Object>
  <CounterDesk pos="0 0"/>
  <Machine pos="-1 -2" slot2="1 0"/>
</InGameRestaurantStage>
)";

TEST_P(StageRuleCaseTest, ReportsTheBrokenRule) {
    // {file, text to replace, replacement, what the problem says[, another file, text, replacement]}
    const auto& c = GetParam();
    const auto text = [&](const char* file, const char* original) {
        std::string edited = original;
        // The message at index 3 is no part of an edit, so the first step is 4 and later ones are
        // 3. A parameter of seven strings is read at 0 and 4 and stops at 7; one of four strings
        // stops after 0.
        for (std::size_t at = 0; at + 2 < c.size(); at += at == 0 ? 4 : 3) {
            if (c[at] == file) edited = Edit(edited, c[at + 1], c[at + 2]);
        }
        return edited;
    };
    WriteContent("tables/StageSet.csv", text("StageSet", kStageSet));
    WriteContent("tables/StageMachine.csv", text("StageMachine", kMachines));
    WriteContent("tables/StageUpgrade.csv", text("StageUpgrade", kUpgrades));
    WriteContent("tables/ContentsOpen.csv", text("ContentsOpen", kGates));
    WriteContent("tables/Define/progression.csv", "idx,value\nmachine_value_doubleup_lv1,10\n");
    WriteContent("tables/Food.csv", "idx,name,icon,renovate_icon\n1,str_food_Lemonade,Food_Lemonade,Food_Lemonade\n");
    WriteContent("templates/Stage/Stage_01_Test.xml", text("Template", kTemplate));
    // The stage template gives only positions, and the offsets of the work and seat spots come
    // from these two widgets.
    WriteContent("templates/Widgets/Machine.xml", R"(<template work="0 1" slot2="" slot3="" slot4=""/>)");
    WriteContent("templates/Widgets/CounterDesk.xml", R"(<template guest="0 1" staff="0 -1"/>)");

    const ContentProblems problems = CheckPack(content->Path());
    // The unedited pack must give no problems at all, which shows that the problem in another case
    // comes from its edit.
    if (c[3].empty()) {
        EXPECT_THAT(problems, testing::IsEmpty());
    } else {
        // One edit may break several rules, so other problems beside the expected one are
        // accepted.
        EXPECT_THAT(problems, testing::Contains(HasSubstr(c[3]))) << testing::PrintToString(problems);
    }
}

// The case for "no guests to add" needs two files changed: the stage becomes type 3 with a car in
// place of its seated guest, and its first upgrade becomes code 301.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageRuleCaseTest,
    testing::Values(
        std::vector<std::string>{"", "", "", ""},
        std::vector<std::string>{"StageSet", "1,1,1,10", "1,1,2,10", "stage 1 is a Diner"},
        std::vector<std::string>{"StageSet", "1,1,1,10", "1,1,1,12", "not a step level"},
        std::vector<std::string>{"StageSet", "1 0 0", "2 0 0", "do not fit the 1 seats"},
        std::vector<std::string>{"StageSet", "1 0 0", "1 1 0", "only the drive types have cars"},
        std::vector<std::string>{"StageSet", "1 0 0,1\n", "1 0 0,2\n2,1,1,10,2,1 0 0,2\n", "Stage_01_Test"},
        std::vector<std::string>{"StageSet", "1,1,1,10,2,1 0 0,1\n", "1,1,3,10,2,0 1 0,1\n", "no guests to add",
                                 "StageUpgrade", "1,1,101,1", "1,1,301,0"},
        std::vector<std::string>{"StageSet", "1,1,1,10,2,1 0 0,1\n", "1,1,1,10,2,1 0 0,1\n3,1,1,10,2,1 0 0,3\n",
                                 "from 1 without gaps: 2 comes next"},
        std::vector<std::string>{"StageMachine", "1,1,1,1,5", "1,1,1,1,0", "at least 1 to install"},
        std::vector<std::string>{"StageMachine", "1,1,1,1,5", "1,1,1,1,50", "less than the cheapest upgrade"},
        std::vector<std::string>{"StageMachine", ",3,2", ",95,2", "manufacture_time"},
        std::vector<std::string>{"StageMachine", "1,1,1,1,5", "1,2,1,1,5", "machines run from 1"},
        std::vector<std::string>{"StageUpgrade", "1,1,101,1", "1,1,502,1", "no chefs"},
        std::vector<std::string>{"StageUpgrade", "1,1,101,1", "1,1,601,1", "601 is not an upgrade code"},
        std::vector<std::string>{"StageUpgrade", "1,1,101,1", "1,1,101,3", "not a machine of the stage"},
        std::vector<std::string>{"StageUpgrade", ",-1\n", ",40\n", "no upgrade is paid by an ad"},
        std::vector<std::string>{"Template", " slot2=\"1 0\"", "", "has 1 slots, not machine_slot_max 2"},
        std::vector<std::string>{"Template", "    .........\n", "    ....#....\n", "a guest cannot reach"},
        std::vector<std::string>{"Template", "    ###...###\n", "    ###.#.###\n", "cannot reach the cook's spot"},
        std::vector<std::string>{"Template", "pos=\"-2 2\"", "pos=\"-2.5 2\"", "not on the centre of a cell"},
        std::vector<std::string>{"Template", "pos=\"-3 2\"", "pos=\"-4 2\"", "on its outermost cells"},
        std::vector<std::string>{"Template", "<Object id=\"SellerTrans\" pos=\"-2 2\"/>", "", "no SellerTrans"},
        std::vector<std::string>{"Template", "<Object name=\"StaffCatA\" pos=\"-1 2\"/>", "", "StaffCatA"},
        std::vector<std::string>{"Template", "<Machine", "<Machine pos=\"-1 -2\"/><Machine", "has 2 machines"},
        std::vector<std::string>{"Template", "<Object pos=\"-1 -1\"/>", "", "spawn spots for 2 cashiers"},
        std::vector<std::string>{"ContentsOpen", "4,3,1", "4,2,1", "introduces nothing"},
        std::vector<std::string>{"ContentsOpen", "4,3,1", "4,3,2", "paid by an ad"},
        std::vector<std::string>{"ContentsOpen", "4,3,1", "4,3,7", "stage 3 has no upgrade 7"},
        std::vector<std::string>{"ContentsOpen", "4,3,1,0\n", "4,3,1,0\n3,3,1,0\n", "one at a time"}));

}  // namespace
