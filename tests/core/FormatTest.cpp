/*
 * Checks the way from values to text and back: number styles, patterns with places, enum names,
 * and the reading of UTF-8 and numbers. Most checks are tables of input and expected text. Faulty
 * input must give a defined result, such as an empty value or a place left as written.
 */
#include "core/Format.h"

#include "core/Text.h"
#include "support/Testing.h"

namespace {

// Breakfast follows -1 and is 0, Supper shares 10 with Dinner, and Snack is 11. So 5 has no name
// and is written as a number.
NAMED_ENUM(Meal, None = -1, Breakfast, Dinner = 10, Supper = Dinner, Snack);

struct Kitchen {
    NAMED_ENUM(State, Cold, Hot);
};

TEST(Format, WritesNumbersInEachStyle) {
    // 0.35f is stored slightly below 0.35 and still gives 0.4, so rounding goes by the short
    // decimal form.
    const std::tuple<FormatArg, const char*, const char*> cases[] = {
        {7, "D2", "07"},
        {-7, "D4", "-0007"},
        {123, "00", "123"},
        {1234567, "N0", "1,234,567"},
        {-123456, "N3", "-123,456.000"},
        {BigInt::Pow(10, 21), "#,###", "1,000,000,000,000,000,000,000"},
        {0, "#,###", ""},
        {0, "#,##0", "0"},
        {0.35f, "F1", "0.4"},
        {999.96, "n1", "1,000.0"},
        {-0.04f, "F1", "0.0"},
        {0.12345f, "P2", "12.35%"},
        {1.5f, "0.##", "1.5"},
        {2.0f, "x0.##", "x2"},
        {0.1f, "", "0.1"},
        {-0.0f, "", "0"},
        {1e6f, "", "1000000"},
    };
    for (const auto& [value, style, text] : cases) EXPECT_EQ(ToText(value, style), text) << style;
}

TEST(Format, FillsPlacesAndNeverReadsValuesAsPatterns) {
    EXPECT_EQ(Format("{1} {0:D2}:{0,3}|{{{2}}}", 5, "{0}", Meal::Dinner), "{0} 05:  5|{Dinner}");
    EXPECT_EQ(Format("{0:HH:mm}", DateTime(2026, 1, 1, 9, 30)), "09:30");

    ExpectError("Cannot fill {1}");
    ExpectError("Cannot fill {0 ");
    EXPECT_EQ(Format("{0} {1} {0", "a"), "a {1} {0");
}

TEST(EnumNames, GoBothWays) {
    EXPECT_EQ(EnumName(Meal::Breakfast), "Breakfast");
    EXPECT_EQ(EnumName(Meal{5}), "5");
    EXPECT_EQ(ParseEnum<Meal>("Snack"), Meal::Snack);
    EXPECT_EQ(ParseEnum<Meal>("Supper"), Meal::Dinner);
    EXPECT_FALSE(ParseEnum<Meal>("snack"));
    EXPECT_EQ(EnumValues<Kitchen::State>(), std::vector({Kitchen::State::Cold, Kitchen::State::Hot}));
}

TEST(Text, CountsCharactersAndRepairsBrokenOnes) {
    EXPECT_EQ(Text::Length("añ냥🐱"), 4);
    EXPECT_EQ(Text::Left("añ냥🐱!", 4), "añ냥🐱");
    for (const char* broken : {"\xEB\x83", "\xC0\xAF", "\xED\xA0\x80", "\x80"}) EXPECT_FALSE(Text::IsValidUtf8(broken));
    // The literal is split because "a" and "b" are hex digits and would be taken into the escape.
    EXPECT_EQ(Text::Decode("\xEB"
                           "ab"),
              U"\uFFFDab");
}

TEST(Text, NumbersMustBeTheWholeText) {
    EXPECT_EQ(Text::ParseInt(" +12 "), 12);
    EXPECT_EQ(Text::ParseFloat("-1.5e2"), -150);
    for (const char* text : {"", "12x", "1.5", "+-1", "2147483648"}) EXPECT_FALSE(Text::ParseInt(text)) << text;
    EXPECT_FALSE(Text::ParseFloat("nan"));
}

}  // namespace
