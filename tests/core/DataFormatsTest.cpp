/*
 * Checks the JSON and CSV readers on what hand-written tables and a server's replies may hold. Bad
 * JSON gives an empty result, and bad CSV throws an error that names the file and line.
 */
#include <gmock/gmock.h>

#include "core/Csv.h"
#include "core/Json.h"
#include "support/Testing.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Json, KeepsOrderAndLongIntegers) {
    // The long number is above 2 to the 53rd, so a trip through a double would change its last
    // digit.
    const char* text = R"({"z":638000000000000001,"a":[true,null,0.1,"냥\n"],"empty":{}})";
    const Json built = Json::Object(
        {{"z", 638000000000000001}, {"a", Json::Array({true, nullptr, 0.1f, "냥\n"})}, {"empty", Json::Object()}});
    EXPECT_EQ(built.Dump(), text);
    EXPECT_EQ(Json::Parse(text), built);
}

TEST(Json, WhatIsMissingOrMalformedIsHarmless) {
    const Json reply = *Json::Parse(R"({"count":"many","huge":1e300})");
    EXPECT_EQ(reply["count"].AsInt(7), 7);
    // Looking up a missing key or index gives null, which can be looked into again, so a chain
    // needs no checks between.
    EXPECT_TRUE(reply["items"][3]["id"].IsNull());
    EXPECT_EQ(reply["huge"].AsInt(), std::numeric_limits<int>::max());
    EXPECT_FALSE(Json::Parse("{\"a\":"));
    // Nesting this deep is refused, though well formed, rather than followed until the stack runs
    // out.
    EXPECT_FALSE(Json::Parse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Csv, RowsKnowTheirFirstLine) {
    const auto rows = Csv::Parse("\xEF\xBB\xBFidx,text\r\n\r\n1,\"a, \"\"b\"\"\nc\"\n 2 ,");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_THAT(rows[0].cells, ElementsAre("idx", "text"));
    EXPECT_THAT(rows[1].cells, ElementsAre("1", "a, \"b\"\nc"));
    EXPECT_THAT(rows[2].cells, ElementsAre("2", ""));
    EXPECT_EQ(rows[1].line, 3);
    EXPECT_EQ(rows[2].line, 5);

    EXPECT_THAT([] { Csv::Parse("a\nb\"c\n", "t.csv"); }, ThrowsMessage<Csv::Error>(StartsWith("t.csv:2:")));
    // A quote left open is reported where it starts, not at the end of the file where it is
    // noticed.
    EXPECT_THAT([] { Csv::Parse("a\n\"b\nc\n", "t.csv"); }, ThrowsMessage<Csv::Error>(StartsWith("t.csv:2:")));
}

}  // namespace
