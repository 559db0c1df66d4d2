/*
 * Checks the big integer where it could part from built-in arithmetic: around the limits of 64
 * bits, in signs, text, bytes and conversions. The rounding helpers of `Numbers.h` are checked
 * beside it, as they saturate in the same way.
 */
#include "core/BigInt.h"

#include <limits>

#include "core/Numbers.h"
#include "support/Testing.h"

namespace {

constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();

TEST(BigInt, CrossesTheEdgeOf64BitsBothWays) {
    const BigInt above = BigInt(kHighest) + 1;
    EXPECT_EQ(above.ToString(), "9223372036854775808");
    EXPECT_EQ(above - 1, kHighest);
    EXPECT_EQ(-BigInt(kLowest), above);
    EXPECT_EQ(BigInt(kLowest) / -1, above);
    // The product needs about 126 bits before the division brings it back into 64.
    EXPECT_EQ(BigInt(kHighest) * kHighest / kHighest, kHighest);
    EXPECT_EQ(BigInt(std::numeric_limits<std::uint64_t>::max()), above * 2 - 1);
    EXPECT_GT(above, kHighest);
    EXPECT_LT(-above - 1, kLowest);
    EXPECT_GT(0, -above * 2);
}

// The remainder takes the dividend's sign, so that -3 * 2 + -1 gives -7 again.
TEST(BigInt, DivisionTruncatesTowardZero) {
    EXPECT_EQ(BigInt(-7) / 2, -3);
    EXPECT_EQ(BigInt(-7) % 2, -1);
    EXPECT_EQ((-BigInt::Pow(10, 30) - 9) / 10, -BigInt::Pow(10, 29));
    EXPECT_THROW(BigInt(1) / 0, std::domain_error);
}

TEST(BigInt, ReadsOnlyDecimalText) {
    // Spaces around the number are let through, and a leading zero doesn't mean octal: this is
    // -10, not -8.
    EXPECT_EQ(BigInt::Parse(" -010 "), -10);
    EXPECT_EQ(BigInt::Parse("+1000000000000000000000"), BigInt::Pow(10, 21));
    for (const char* text : {"", "-", "1 2", "1.5", "0x10", "--1"}) EXPECT_FALSE(BigInt::Parse(text)) << text;
}

// The lowest byte comes first, and the top bit of the last one is the sign. So 128 needs a zero
// after 0x80, which alone reads as -128.
TEST(BigInt, BytesAreShortestTwosComplement) {
    const std::pair<BigInt, std::vector<std::uint8_t>> cases[] = {
        {0, {0}},       {127, {0x7F}},        {128, {0x80, 0}},  {-1, {0xFF}},
        {-128, {0x80}}, {-129, {0x7F, 0xFF}}, {-256, {0, 0xFF}}, {BigInt::Pow(2, 64), {0, 0, 0, 0, 0, 0, 0, 0, 1}}};
    for (const auto& [number, bytes] : cases) {
        EXPECT_EQ(number.ToBytes(), bytes) << number;
        EXPECT_EQ(BigInt::FromBytes(bytes), number);
    }
}

TEST(BigInt, ConversionsTruncateAndSaturate) {
    EXPECT_EQ(BigInt(-2.9f), -2);
    EXPECT_EQ(BigInt(1e20), BigInt::Pow(10, 20));
    EXPECT_EQ(BigInt::Pow(10, 20).ToDouble(), 1e20);
    // An odd power of -10 is negative, so it stops at the lowest int.
    EXPECT_EQ(BigInt::Pow(-10, 21).ToInt(), std::numeric_limits<int>::min());
    EXPECT_TRUE(std::isinf(BigInt::Pow(10, 400).ToDouble()));
    // The logarithm can't go by way of a double, which is infinite for this number.
    EXPECT_NEAR(BigInt::Pow(10, 400).Log10(), 400, 1e-9);
}

TEST(Numbers, TruncationSaturatesAndHalvesGoToEven) {
    EXPECT_EQ(ToInt(-1.9f), -1);
    EXPECT_EQ(ToInt(3e9f), std::numeric_limits<int>::max());
    // 2 to the 63rd is one more than the highest 64-bit integer.
    EXPECT_EQ(ToInt64(0x1p63), kHighest);
    EXPECT_EQ(ToInt(std::nanf("")), 0);
    // Halves go to the even neighbour: 2.5 down to 2, -3.5 to -4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
}

}  // namespace
