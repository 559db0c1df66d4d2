#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A whole number of any size, for money. One that fits 64 bits allocates nothing, and a copy is always cheap.
class BigInt {
public:
    BigInt() = default;
    template <std::integral Integer>
    BigInt(Integer value) : small(static_cast<std::int64_t>(value)) {
        if (std::is_unsigned_v<Integer> && small < 0) *this = *this + Pow(2, 64);
    }
    /// Truncates toward zero. Throws for an infinity or not-a-number.
    template <std::floating_point Real>
    explicit BigInt(Real value) : BigInt(FromDouble(value)) {}

    /// Decimal digits with an optional sign; white space around them is allowed.
    static std::optional<BigInt> Parse(std::string_view text);
    std::string ToString() const;

    /// Little-endian two's complement, in as few bytes as hold the sign.
    static BigInt FromBytes(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> ToBytes() const;

    // Conversions. The integer ones saturate; the others reach infinity.
    int ToInt() const;
    std::int64_t ToInt64() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    double ToDouble() const;

    /// -1, 0 or 1.
    int Sign() const;
    bool IsZero() const { return Sign() == 0; }
    BigInt Abs() const { return Sign() < 0 ? -*this : *this; }
    double Log10() const;
    static BigInt Pow(const BigInt& base, int exponent);

    // Division truncates toward zero, and throws for a divisor of 0.
    friend BigInt operator+(const BigInt& a, const BigInt& b);
    friend BigInt operator-(const BigInt& a, const BigInt& b);
    friend BigInt operator*(const BigInt& a, const BigInt& b);
    friend BigInt operator/(const BigInt& a, const BigInt& b);
    friend BigInt operator%(const BigInt& a, const BigInt& b);
    BigInt operator-() const { return 0 - *this; }
    BigInt& operator+=(const BigInt& other) { return *this = *this + other; }
    BigInt& operator-=(const BigInt& other) { return *this = *this - other; }
    BigInt& operator*=(const BigInt& other) { return *this = *this * other; }
    BigInt& operator/=(const BigInt& other) { return *this = *this / other; }
    BigInt& operator%=(const BigInt& other) { return *this = *this % other; }

    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);
    friend bool operator==(const BigInt& a, const BigInt& b) { return (a <=> b) == 0; }
    friend std::ostream& operator<<(std::ostream& out, const BigInt& value);

private:
    struct Wide;

    static BigInt FromDouble(double value);
    static BigInt FromWide(Wide value);
    Wide ToWide() const;

    std::int64_t small = 0;
    /// Set exactly when the number does not fit `small`.
    std::shared_ptr<const Wide> wide;
};
