#include <gtest/gtest.h>

#include "core/Json.h"
#include "game/data/studio/GoogleSheetManager.h"

namespace {

using Vantreole::GoogleSheetManager::ParseToJson;

Json Parsed(std::string_view dump) {
    return Json::Parse(ParseToJson(dump)).value_or(Json());
}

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
    EXPECT_EQ(rows[0]["TEXT"], Json::Object({{"KO", "안녕"}, {"EN", "Hello\nthere"}}));
    EXPECT_FALSE(rows[0].Has("NOTE"));
    EXPECT_EQ(rows[0]["SOUND"], Json::Array({Json::Object({{"BGM", "a"}}), Json::Object({{"BGM", "b"}})}));
    EXPECT_EQ(rows[1]["TEXT"], Json::Object({{"EN", "Bye"}}));
    EXPECT_EQ(rows[1]["SOUND"], Json::Array({Json::Object({{"BGM", "c"}})}));
}

TEST(GoogleSheetTest, AShortOrEmptyDumpGivesNothing) {
    for (const char* dump :
         {"", "not json", "[]", R"([["a"],["ID"],["null"]])", R"([["a"],["ID"],["null"],["null"]])"}) {
        EXPECT_EQ(ParseToJson(dump), "") << dump;
    }
}

TEST(GoogleSheetTest, ServerColumnsAreLeftOutAndSuffixesDropped) {
    const Json rows =
        Parsed(R"([["x"], ["NAME_C", "SECRET_S", "ALL_A"], ["null", "null", "null"], ["null", "null", "null"],
                                 ["cat", "hidden", "all"]])");
    EXPECT_EQ(rows, Json::Array({Json::Object({{"NAME", "cat"}, {"ALL", "all"}})}));
}

}  // namespace
