#pragma once

#include "engine/Time.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "support/EngineTest.h"
#include "support/SampleSaves.h"

/// A test of the player's state, on tables of its own and with no other system started.
class SaveTest : public EngineTest {
protected:
    SaveTest() {
        WriteTable("Define",
                   "idx,value\ncrew_move_speed,200\nads_sale_onemoretime,1000\nevent_rapidcat_apeeartime,300\n"
                   "piggybank_limit_time_apply,1\npiggybank_limit_time_value,60\n");
        // A save names a stage that the tables must have.
        WriteTable("StageSet", "stage,region,machine_max_lv,machine_slot_max\n1,1,25,2\n");
    }

    /// Only the columns that matter need be given. Ends the running state, so write the tables first.
    void WriteTable(const std::string& name, std::string_view csv) {
        WriteContent("tables/" + name + ".csv", csv);
        Relaunch();
    }

    static UserDataSystem& User() { return GameRoot::UserData(); }
    /// Starts the game anew on the same folder.
    UserDataSystem& Relaunch() {
        Restart();
        User().Load();
        return User();
    }
    UserDataSystem& LoadSave(std::string_view members) {
        Files::Write(SavePath(), SampleSaves::Compile(SampleSaves::Minimal(members)));
        return Relaunch();
    }

    static void SetNow(DateTime now) { TimeSystem::SetCheatTime(now.AddSeconds(-Time::Real())); }

    Files::Path SavePath(const std::string& suffix = "") const { return data / ("Master.dat" + suffix); }

    static std::string SaveWithGems(int gems) {
        PlayerState state;
        state.Cash = gems;
        return SaveBytes::Write(state);
    }
    /// -1 when the file is missing or does not load.
    int GemsIn(const std::string& suffix = "") const {
        const auto state = SaveBytes::Read(Files::Read(SavePath(suffix)).value_or(""));
        return state ? state->Cash.Value() : -1;
    }
    void EmptyDataFolder() const {
        for (const Files::Path& file : Files::List(data.Path())) Files::Remove(file);
    }
};
