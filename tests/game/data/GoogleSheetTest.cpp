/*
 * Checks how the dump of a sheet becomes JSON and then records, and how the id of a sheet is
 * looked up in the settings. ParseToJson takes four header rows and makes an object of each later
 * row that has content; ParseToJsonData takes JSON text of that shape and builds records through
 * the type's own FromJson. A cell with the text "null" counts as empty.
 */
#include <gtest/gtest.h>

#include "core/Json.h"
#include "game/data/studio/GoogleSheetManager.h"
#include "support/EngineTest.h"

namespace {

using Vantreole::GoogleSheetManager::ParseToJson;

// A result that is no JSON, such as the empty text for a failed dump, becomes a default Json, so a
// test fails on its checks and not on an empty optional.
Json Parsed(std::string_view dump) {
    return Json::Parse(ParseToJson(dump)).value_or(Json());
}

// An empty main key carries on the one to its left, so KO and EN both belong to TEXT. Middle keys
// that end in a number make an array instead: BGM_1 and BGM_2 each become an object with the key
// BGM.
TEST(GoogleSheetTest, HeaderRowsGroupColumnsIntoObjectsAndArrays) {
    // Row 1 is free; 2 names the main keys, 3 the middle ones, 4 the sub keys.
    const Json rows = Parsed(R"([
        ["sheet"],
        ["ID", "TEXT", "null", "NOTE_D", "SOUND", "null"],
        ["null", "KO", "EN", "null", "BGM_1", "BGM_2"],
        ["null", "null", "null", "null", "null", "null"],
        ["1", " 안녕 ", "Hello\\nthere", "ignored", "a", "b"],
        ["null", "null", "null", "null", "null", "null"],
        ["2", "null", "Bye", "x", "null", "c"]
    ])");
    ASSERT_TRUE(rows.IsArray()) << ParseToJson("[]");
    ASSERT_EQ(rows.Size(), 2u) << "a row that gives nothing is left out";
    EXPECT_EQ(rows[0]["ID"], Json("1"));
    // The spaces around a cell are cut off, and a backslash followed by n in its text becomes a
    // real line break.
    EXPECT_EQ(rows[0]["TEXT"], Json::Object({{"KO", "안녕"}, {"EN", "Hello\nthere"}}));
    EXPECT_FALSE(rows[0].Has("NOTE"));
    EXPECT_EQ(rows[0]["SOUND"], Json::Array({Json::Object({{"BGM", "a"}}), Json::Object({{"BGM", "b"}})}));
    EXPECT_EQ(rows[1]["TEXT"], Json::Object({{"EN", "Bye"}}));
    // An empty cell leaves no gap in the array, so a place in it does not tell which column it
    // came from.
    EXPECT_EQ(rows[1]["SOUND"], Json::Array({Json::Object({{"BGM", "c"}})}));
}

// The last dump has all four header rows but no data, and even that gives an empty text and not an
// empty array.
TEST(GoogleSheetTest, AShortOrEmptyDumpGivesNothing) {
    for (const char* dump :
         {"", "not json", "[]", R"([["a"],["ID"],["null"]])", R"([["a"],["ID"],["null"],["null"]])"}) {
        EXPECT_EQ(ParseToJson(dump), "") << dump;
    }
}

// A column ending in _S is dropped whole, while _C and _A only lose the suffix. With no middle or
// sub key, the cell is the value itself.
TEST(GoogleSheetTest, ServerColumnsAreLeftOutAndSuffixesDropped) {
    const Json rows =
        Parsed(R"([["x"], ["NAME_C", "SECRET_S", "ALL_A"], ["null", "null", "null"], ["null", "null", "null"],
                                 ["cat", "hidden", "all"]])");
    EXPECT_EQ(rows, Json::Array({Json::Object({{"NAME", "cat"}, {"ALL", "all"}})}));
}

struct Cat {
    std::string NAME;
    int AGE = 0;
    // Also called for the empty object in the test below, where both keys are absent.
    static Cat FromJson(const Json& json) { return {json["NAME"].AsString(), json["AGE"].AsInt()}; }
};

TEST(GoogleSheetTest, ParsedRowsReadAsRecords) {
    const auto cats = Vantreole::GoogleSheetManager::ParseToJsonData<Cat>(R"([{"NAME": "Mochi", "AGE": 3}, 7, {}])");
    // The 7 is skipped, but {} is an object and still makes a record.
    ASSERT_EQ(cats.size(), 2u) << "what is not an object is passed over";
    EXPECT_EQ(cats[0].NAME, "Mochi");
    EXPECT_EQ(cats[0].AGE, 3);
    EXPECT_TRUE(Vantreole::GoogleSheetManager::ParseToJsonData<Cat>("{}").empty());
    // The game reads no sheet online.
    EXPECT_EQ(Vantreole::GoogleSheetManager::GetJson("STORY", "main"), "");
    EXPECT_TRUE(Vantreole::GoogleSheetManager::GetSheetData<Cat>("STORY").empty());
}

class GoogleSheetSettingTest : public EngineTest {};

TEST_F(GoogleSheetSettingTest, SheetIdsAreFoundByNameUseAndTag) {
    WriteContent("studio/GoogleSheetSetting.json", R"({"m_ApiKey": "leaked", "m_ListOfSheetData": [
        {"USE": false, "TAG": "main", "NAME": "STORY", "ID": "unused"},
        {"USE": true, "TAG": "event", "NAME": "STORY", "ID": "event-story"},
        {"USE": true, "TAG": "main", "NAME": "STORY", "ID": "main-story"},
        {"USE": true, "TAG": "main", "NAME": "ITEM", "ID": "main-item"}]})");
    const Vantreole::GoogleSheetSetting& setting = Vantreole::GoogleSheetSetting::Instance();
    struct Case {
        const char* name;
        bool isSaveFor;
        const char* tag;
        const char* id;
    };
    // With isSaveFor false the entry whose USE is false is passed over; with true it is the
    // answer. An empty tag fits any entry, and the first in file order wins, so event-story comes
    // before main-story. No match gives an empty id.
    for (const Case& test :
         {Case{"STORY", false, "main", "main-story"}, Case{"STORY", true, "main", "unused"},
          Case{"STORY", false, "", "event-story"}, Case{"STORY", false, "other", ""}, Case{"SHOP", true, "", ""}}) {
        EXPECT_EQ(setting.GetSheetID(test.name, test.isSaveFor, test.tag), test.id)
            << test.name << " " << test.isSaveFor << " " << test.tag;
    }
    // This list includes the entry whose USE is false. Here an empty tag matches nothing, unlike
    // in GetSheetID.
    EXPECT_EQ(setting.GetSheetDatas("main").size(), 3u);
    EXPECT_TRUE(setting.GetSheetDatas("").empty());
    EXPECT_NE(setting.m_ApiKey, "leaked") << "a credential is never taken from a file that every player has";
}

}  // namespace
