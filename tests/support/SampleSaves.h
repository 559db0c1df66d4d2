#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "core/Json.h"
#include "core/TempFolder.h"
#include "game/save/SaveBytes.h"

/// Saves for tests, made and read by the schema compiler: another program that has nothing but the schema.
namespace SampleSaves {

inline Files::Path Source(const char* relative) {
    return Files::Path(BuildInfo::SourceDir()) / relative;
}

inline std::string RunFlatc(const std::string& options, const char* from, std::string_view input, const char* to) {
    const TempFolder folder;
    Files::Write(folder / from, input);
    Files::Copy(Source("src/game/save/schema/UserData.fbs"), folder / "UserData.fbs");
    const std::string command = "cd '" + folder.Path().string() + "' && flatc --no-warnings " + options + " " + from;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    return Files::Read(folder / to).value();
}

inline std::string Compile(const Json& save) {
    return RunFlatc("--binary UserData.fbs", "save.json", save.Dump(), "save.bin");
}

inline Json Decompile(std::string_view bytes) {
    const char* options = "--json --strict-json --raw-binary UserData.fbs --";
    return Json::Parse(RunFlatc(options, "save.bin", bytes, "save.json")).value();
}

/// Every field that the game writes, none at its default and no two numbers alike, in a restaurant that the tables
/// know.
inline Json EveryField() {
    return Json::Parse(Files::Read(Source("tests/game/save/EveryField.json")).value()).value();
}

/// The least that loads, with these members added or replaced.
inline Json Minimal(std::string_view members = {}) {
    Json save = Json::Object({{"money", "0"}, {"stageidx", 1}, {"optiondata", Json::Object()}});
    const Json changes = Json::Parse("{" + std::string(members) + "}").value();
    for (const auto& [name, value] : changes.Members()) save.Set(name, value);
    return save;
}

/// A player of several years.
inline PlayerState Veteran() {
    PlayerState state = SaveBytes::Read(Compile(EveryField())).value();
    for (int i = 1000; i < 1500; ++i) state.CostumeData.Add(std::make_shared<CostumeData>(CostumeData{i, i, 4, 20}));
    for (int i = 1000; i < 1150; ++i) {
        state.RecordCount["BuyInAppCash_product_" + std::to_string(i)] = i;
        state.RecordValue["SeasonalMissionClear_" + std::to_string(i)] = i;
        state.UniqueCustomerData.CustomerLevel[i] = 5;
    }
    for (int i = 1000; i < 1050; ++i) {
        state.ItemData.Add(std::make_shared<ItemData>(i, i));
        state.PetData.Add(std::make_shared<PetData>(i, 3, 7));
        state.badgeData.listBadge.push_back(std::make_shared<BadgeData::Badge>(BadgeData::Badge{i, 2, 5, 9}));
    }
    for (int i = 0; i < 20; ++i) {
        state.OneTimeEvents.push_back(state.OneTimeEvents.front());
        state.MiniGameDatas.push_back(state.MiniGameDatas.front());
    }
    return state;
}

}  // namespace SampleSaves
