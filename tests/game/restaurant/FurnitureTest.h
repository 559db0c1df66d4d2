/*
 * Prepares the shared game state that the furniture tests start from, and gives them short ways to
 * change machines and money. The constructor fills the tables first, then the save's stage and the
 * canvas, and ends with two steps, so a derived fixture or a test can create furniture straight
 * away.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Templates.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Sheet.h"
#include "game/data/Tables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootState.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/EngineTest.h"

/// The restaurant's furniture on its own: a world canvas for its widgets, a stage atlas, and stage 1 of a small
/// table of machines. Machine 1 makes one dish at a time; machine 2 regrows.
class FurnitureTest : public EngineTest {
protected:
    static constexpr std::string_view kMachines =
        "stage,machine_num,machine_type,menu_idx,name,install_cost,manufacture_time,value,value_increment,"
        "upgrade_cost,cost_increment,work_type\n"
        "1,1,1,101,,50,3,10,1080,10,1140,1\n"
        "1,2,1,102,,500,3,10,1080,1000,1140,2\n";
    static constexpr std::string_view kFoods = "idx,name,icon,renovate_icon\n101,,Food_Pancakes,\n102,,Food_Coffee,\n";

    FurnitureTest() {
        ReplaceTable<Morvasta::StageMachine>(kMachines);
        ReplaceTable<Morvasta::Food>(kFoods);
        RootState::Get().CurGameType = GameType::Main;
        Stage().StageIdx = 1;
        // No slots means not yet installed. A test that needs a working machine opens a slot
        // before it creates the machine.
        AddMachine(1, 0);
        AddMachine(2, 0);
        GameRoot::UISystem().SetWorldCanvas(
            Instantiate(R"(<Canvas name="WorldCanvas" world="true" layer="WorldUI" scale="0.01"/>)"));
        Config::LoadStageAtlas("Atlas_Restaurant", {});
        Step(2);
    }

    // The table is shared by the whole game, so its former rows no longer count once this has run.
    template <class Table>
    static void ReplaceTable(std::string_view csv) {
        ContentProblems problems;
        std::vector<Sheet> sheets;
        sheets.push_back(Sheet::Parse(csv, "test", problems));
        Morvasta::Tables::Get().GetTable<Table>().Load(std::move(sheets), problems);
    }

    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    // Puts the machine into the save at level 1, in place of an entry with the same number. The
    // pointer returned is to the same data, so changes through it reach the stage.
    static std::shared_ptr<SlotData> AddMachine(int machine, int slots, float productionTime = 3) {
        auto data = std::make_shared<SlotData>(machine, slots, 1, productionTime, BigInt(1));
        Stage().SlotState[machine] = data;
        return data;
    }
    static void SetMoney(long long amount) { GameRoot::UserData().CurMode->Money = BigInt(amount); }
    static BigInt Money() { return GameRoot::UserData().CurMode->Money.Value(); }
};
