#include <cmath>
#include <random>

#include "support/SaveTest.h"

using namespace SampleSaves;

namespace {

using SaveFormatTest = SaveTest;

// Yields nothing when Read refuses the save, so tests that expect it to load call value(), which
// then throws and fails them.
std::optional<PlayerState> ReadWith(std::string_view members) {
    return SaveBytes::Read(Compile(Minimal(members)));
}

TEST_F(SaveFormatTest, EveryFieldComesBackAndOtherProgramsCanWriteAndReadIt) {
    const Json sample = EveryField();
    PlayerState state = SaveBytes::Read(Compile(sample)).value();
    EXPECT_EQ(Decompile(SaveBytes::Write(state)), sample);
    // The dump spells out defaults, so this also fails when the sample lacks a field that the game writes.
    EXPECT_EQ(Json::Parse(SaveBytes::ToJson(state)), sample);

    EXPECT_EQ(state.mainData->Money.Value().ToString(), sample["money"].AsString());
    EXPECT_EQ(state.eventData->Money.Value().ToString(), sample["eventdata"]["money"].AsString());
    EXPECT_EQ(state.BuyInappIds.Items(), (std::vector<std::string>{"gems_1", "", "no_ads"}));
    EXPECT_EQ(state.Language, Config::Language::ja);
}

TEST_F(SaveFormatTest, ANewPlayersDefaultsSurviveWhereTheSchemasDiffer) {
    PlayerState fresh;
    PlayerState back = SaveBytes::Read(SaveBytes::Write(fresh)).value();
    const std::string dump = SaveBytes::ToJson(back);
    EXPECT_EQ(dump, SaveBytes::ToJson(fresh));
    EXPECT_EQ(dump.find('\n'), dump.npos);
    EXPECT_TRUE(Json::Parse(dump).value()["costumedatas"].IsArray());

    const Json file = Decompile(SaveBytes::Write(fresh));
    EXPECT_EQ(file["eventdata"]["idx"].AsInt(), -1);
    EXPECT_TRUE(file["pendingappliedmailids"].IsArray());
    // These are left out of the file while they hold their defaults, so reading has to supply the
    // same defaults for the dumps above to match.
    for (const char* absent : {"cash", "slotdatas", "invitefriendreward", "gamenotifications", "uuid"}) {
        EXPECT_FALSE(file.Has(absent)) << absent;
    }
}

TEST_F(SaveFormatTest, SmallMapsAreWrittenDenseAndMergeOrdersAreFilledIn) {
    PlayerState state;
    MiniGameData& game = *state.MiniGameDatas.emplace_back(std::make_shared<MiniGameData>());
    game.clearCount = 4;
    game.packageBuyCount = {{4, 2}, {-1, 9}};
    const Json saved = Decompile(SaveBytes::Write(state))["minigamedatas"][0];
    // The key is the position in the array: 4 lands in the fifth place, the gaps become 0 and the
    // key -1 is dropped.
    EXPECT_EQ(saved["packagebuycount"], Json::Array({0, 0, 0, 0, 2}));
    EXPECT_EQ(saved["bubbletime"], Json::Array({0, 0}));
    EXPECT_EQ(saved["progressorder"], Json::Array({4, 5, 6}));
}

TEST_F(SaveFormatTest, ImpossibleValuesRejectTheWholeSave) {
    EXPECT_TRUE(ReadWith(R"("lastmode": 99)"));
    // Repeated keys in recordvalue or staffdatas reject the save, whereas repeats in slotdatas and
    // costumedatas load with the first one kept, as the next test shows.
    for (const char* members : {
             R"("money": "")",
             R"("money": "12x")",
             R"("optiondata": null)",
             R"("stageidx": 0)",
             R"("lastmode": 3)",
             R"("sellertime": -1)",
             R"("sellertime": 3155378976000000000)",
             R"("heartbeatcount": "many")",
             R"("eventdata": {"money": "?"})",
             R"("recordcount": [{"count": 1}])",
             R"("recordvalue": [{"idx": "a"}, {"idx": "a"}])",
             R"("staffdatas": [{"type": 1}, {"type": 1}])",
         }) {
        EXPECT_FALSE(ReadWith(members)) << members;
    }
}

TEST_F(SaveFormatTest, OddAndOlderValuesAreTolerated) {
    // Where parallel lists differ in length the shortest counts: one rewardvalue makes one reward,
    // and key 7 has no time. A repeated key keeps its first value, 10 for key 3. Customer flags at
    // position i, counted from 0, belong to key (i + 1) * 10000 + 1, so a reddot of 2 marks 10001
    // and 20001.
    const PlayerState state = ReadWith(R"(
        "optiondata": {"language": "JA"},
        "slotdatas": [{"index": 1, "buffvalue": 7}, {"index": 2, "buffvalue": 7, "buffvaluebig": "1"}, {"index": 1}],
        "costumedatas": [{"idx": 5, "costumeidx": 1}, {"idx": 5, "costumeidx": 2}],
        "uniquecustomerdata": {"customer": [true, false, true], "reddot": 2, "customerdata": [0, -5]},
        "openslotaddata": {"opentimedictkey": [3, 3, 7], "opentimedictvalue": [10, 20]},
        "limitpackagedatas": [{"rewardtype": [1, 2], "rewardidx": [1, 2], "rewardvalue": [5], "rewardgrade": [0, 0]}],
        "eventdata": {"money": "-5"},
        "piggybankdata": {},
        "badgedata": {"lastmileageplace": 57},
        "dailyadventuredata": {"lastgamedate": "yesterday"})")
                                  .value();
    EXPECT_EQ(state.Language, Config::Language::en);
    EXPECT_EQ(state.mainData->StageData.FindSlot(1)->ValueBuff_Big(), 7);
    EXPECT_EQ(state.mainData->StageData.FindSlot(2)->ValueBuff_Big(), 1);
    ASSERT_EQ(state.CostumeData.Count(), 1);
    EXPECT_EQ(state.CostumeData[0]->CostumeIdx, 1);
    using Flags = OrderedMap<int, bool>;
    EXPECT_EQ(state.UniqueCustomerData.CustomerData, (Flags{{10001, true}, {30001, true}}));
    EXPECT_EQ(state.UniqueCustomerData.CustomerReddot, (Flags{{10001, true}, {20001, true}}));
    ASSERT_EQ(state.OpenSlotAdData.OpenTimeDict.Count(), 1);
    EXPECT_EQ(state.OpenSlotAdData.OpenTimeDict.Find(3)->Ticks(), 10);
    EXPECT_EQ(state.LimitPackageData.list_Infos.at(0)->list_RewardData.size(), 1u);
    EXPECT_EQ(state.eventData->Money.Value(), 0);
    EXPECT_EQ(state.piggyBankData.piggyBankLevel, 1);
    EXPECT_EQ(state.badgeData.lastMileagePlace, LogCostCashType::None);
    EXPECT_EQ(state.dailyAdventureData->lastGameDate, DateTime());
}

TEST_F(SaveFormatTest, DatesInOlderFormsAreRead) {
    // With dots the day comes first, with slashes the month, unless the first number cannot be a
    // month, as in 25/03. Unreadable text becomes the current time, so the last row holds only
    // while the test clock stands still.
    const std::pair<std::string, DateTime> cases[] = {
        {"0", DateTime()},
        {"05.3.2024 14.30.15", DateTime(2024, 3, 5, 14, 30, 15)},
        {"3/5/2024 2:30:15 p. m.", DateTime(2024, 3, 5, 14, 30, 15)},
        {"25/03/2024 14:30:15", DateTime(2024, 3, 25, 14, 30, 15)},
        {"soon", TimeSystem::GetCurTime()},
    };
    for (const auto& [text, expected] : cases) {
        const auto state = ReadWith(R"("specialeventdatas": [{"startdate": ")" + text + R"("}])");
        EXPECT_EQ(state.value().SpecialEventDatas.at(0)->StartDate, expected) << text;
    }
}

TEST_F(SaveFormatTest, WhateverLoadsCanBeShownAsJson) {
    PlayerState odd;
    // JSON allows neither raw control characters nor invalid UTF-8 and has no form for NaN or
    // infinity, so ToJson must escape or replace them.
    odd.Nickname = "\xff\xfe cat \x01\"";
    odd.mainData->StageData.SlotState[1] = std::make_shared<SlotData>(1, 1, 1, std::nanf(""), BigInt(1));
    odd.mainData->StageData.StaffDatas[1] = std::make_shared<StaffData>(1, 1, -INFINITY);
    EXPECT_TRUE(Json::Parse(SaveBytes::ToJson(odd)));

    // Damage of every kind, in every place, of a save that holds every field.
    const std::string sample = Compile(EveryField());
    std::mt19937 random(7);
    int loaded = 0;
    for (int round = 0; round < 3000 && !HasFailure(); ++round) {
        std::string bytes = sample;
        // The shift binds more loosely than the remainder, so this flips one bit of one byte. The
        // fixed seed makes a failing round repeatable.
        bytes[random() % bytes.size()] ^= static_cast<char>(1 << random() % 8);
        std::optional<PlayerState> state = SaveBytes::Read(bytes);
        if (!state) continue;
        ++loaded;
        EXPECT_TRUE(Json::Parse(SaveBytes::ToJson(*state))) << round;
    }
    // Rejected rounds tell nothing about ToJson, so enough of the 3000 must load.
    EXPECT_GT(loaded, 1000);
}

TEST_F(SaveFormatTest, HugeNumbersDriveNoHugeLoops) {
    const PlayerState user = ReadWith(R"("stageidx": 2147483647, "guestcount": 2147483647,
        "staffdatas": [{"type": 1, "count": 2147483647}], "uniquecustomerdata": {"reddot": 2147483647})")
                                 .value();
    EXPECT_EQ(user.mainData->StageData.StageIdx, 2147483647);
    // Counts are cut to 1000 at most, while the stage number above is kept as it is.
    EXPECT_LE(user.mainData->StageData.GuestCount, 1000);
    EXPECT_LE(user.mainData->StageData.FindStaff(1)->StaffCount, 1000);
    EXPECT_LE(user.UniqueCustomerData.CustomerReddot.size(), 1000u);
}

}  // namespace
