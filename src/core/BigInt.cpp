/*
 * Keeps a number in the plain 64-bit `small` while it fits, and in a shared, immutable GMP number
 * otherwise. The operators try the 64-bit way first and fall back on GMP when an operand is wide
 * or the result overflows. GMP results come back through `FromWide`, which returns to `small`
 * whenever it can. So each value has exactly one form, and comparison, sign and saturation rely on
 * that.
 */
#include "core/BigInt.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "core/Text.h"

static_assert(sizeof(long) == sizeof(std::int64_t), "GMP's long must hold a small value");

struct BigInt::Wide {
    mpz_class number;
};

// 2^63 - 1 comes back in `small`, while 2^63 is one too many and stays wide. A wide number that
// would fit 64 bits must not get past here.
BigInt BigInt::FromWide(Wide value) {
    if (value.number.fits_slong_p()) return value.number.get_si();
    BigInt result;
    result.wide = std::make_shared<const Wide>(std::move(value));
    return result;
}

BigInt::Wide BigInt::ToWide() const {
    return wide ? *wide : Wide{small};
}

BigInt BigInt::FromDouble(double value) {
    if (!std::isfinite(value)) throw std::domain_error("A BigInt cannot hold an infinity or not-a-number");
    return FromWide({value});
}

// The sign is taken off first, so "+-5" and a lone "-" give nothing. For the lowest 64-bit number
// the digits alone are wide, and the negation brings them back to `small`.
std::optional<BigInt> BigInt::Parse(std::string_view text) {
    text = Text::Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || !std::ranges::all_of(text, Text::IsDigit)) return std::nullopt;
    const BigInt size = FromWide({mpz_class(std::string(text), 10)});
    return negative ? -size : size;
}

std::string BigInt::ToString() const {
    if (!wide) return std::to_string(small);
    return wide->number.get_str();
}

BigInt BigInt::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return 0;
    mpz_class number;
    mpz_import(number.get_mpz_t(), bytes.size(), -1, 1, 0, 0, bytes.data());
    // A set top bit means a negative number: the byte 0xff is read as 255, and less 256 that is
    // -1.
    if (bytes.back() & 0x80) number -= mpz_class(1) << (8 * bytes.size());
    return FromWide({number});
}

std::vector<std::uint8_t> BigInt::ToBytes() const {
    mpz_class number = ToWide().number;
    // For a negative number, ~n is -n - 1, so -128 needs only the 7 bits of 127 and fits one byte,
    // while 128 needs two.
    const mpz_class belowSignBit = number < 0 ? mpz_class(~number) : number;
    std::vector<std::uint8_t> bytes(mpz_sizeinbase(belowSignBit.get_mpz_t(), 2) / 8 + 1);
    // The export writes magnitudes only, so a negative number is first wrapped round: -128 becomes
    // 128, the byte 0x80. Bytes it does not reach stay 0.
    if (number < 0) number += mpz_class(1) << (8 * bytes.size());
    mpz_export(bytes.data(), nullptr, -1, 1, 0, 0, number.get_mpz_t());
    return bytes;
}

int BigInt::ToInt() const {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(ToInt64(), Limits::min(), Limits::max()));
}

std::int64_t BigInt::ToInt64() const {
    using Limits = std::numeric_limits<std::int64_t>;
    if (!wide) return small;
    // A wide number lies outside the 64-bit range, so its sign alone tells which end to return.
    return Sign() < 0 ? Limits::min() : Limits::max();
}

double BigInt::ToDouble() const {
    if (!wide) return static_cast<double>(small);
    long exponent = 0;
    const double fraction = mpz_get_d_2exp(&exponent, wide->number.get_mpz_t());
    return std::scalbln(fraction, exponent);
}

int BigInt::Sign() const {
    return wide ? sgn(wide->number) : (small > 0) - (small < 0);
}

double BigInt::Log10() const {
    if (!wide) return std::log10(static_cast<double>(small));
    long exponent = 0;
    const double fraction = mpz_get_d_2exp(&exponent, wide->number.get_mpz_t());
    return std::log10(fraction) + static_cast<double>(exponent) * std::log10(2.0);
}

BigInt BigInt::Pow(const BigInt& base, int exponent) {
    if (exponent < 0) throw std::domain_error("BigInt::Pow with a negative exponent");
    Wide power;
    mpz_pow_ui(power.number.get_mpz_t(), base.ToWide().number.get_mpz_t(), exponent);
    return FromWide(std::move(power));
}

BigInt operator+(const BigInt& a, const BigInt& b) {
    if (std::int64_t sum; !a.wide && !b.wide && !__builtin_add_overflow(a.small, b.small, &sum)) return sum;
    return BigInt::FromWide({a.ToWide().number + b.ToWide().number});
}

BigInt operator-(const BigInt& a, const BigInt& b) {
    if (std::int64_t rest; !a.wide && !b.wide && !__builtin_sub_overflow(a.small, b.small, &rest)) return rest;
    return BigInt::FromWide({a.ToWide().number - b.ToWide().number});
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    if (std::int64_t product; !a.wide && !b.wide && !__builtin_mul_overflow(a.small, b.small, &product)) return product;
    return BigInt::FromWide({a.ToWide().number * b.ToWide().number});
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    if (b.IsZero()) throw std::domain_error("BigInt division by zero");
    // The lowest 64-bit number divided by -1 does not fit.
    if (!a.wide && !b.wide && b.small != -1) return a.small / b.small;
    return BigInt::FromWide({a.ToWide().number / b.ToWide().number});
}

BigInt operator%(const BigInt& a, const BigInt& b) {
    // The remainder takes the sign of `a`: -7 / 2 is -3, which leaves -1. A zero divisor throws in
    // the division.
    return a - a / b * b;
}

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
    if (a.wide && b.wide) return cmp(a.wide->number, b.wide->number) <=> 0;
    // A wide number is beyond every small one, on the side its sign says.
    if (a.wide) return a.Sign() <=> 0;
    if (b.wide) return 0 <=> b.Sign();
    return a.small <=> b.small;
}

std::ostream& operator<<(std::ostream& out, const BigInt& value) {
    return out << value.ToString();
}
