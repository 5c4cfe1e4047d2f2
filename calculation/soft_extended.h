// The x87 extended format in software: sign, 15-bit biased exponent and 64-bit significand with
// an explicit integer bit, computed exactly as the x87 unit does with precision control at 64
// bits, rounding to nearest with ties to even and every exception masked. Each operation forms
// its exact result and rounds it once; results below the normal range become denormals rounded
// at the denormal position, results beyond the largest finite value become infinities, and the
// invalid operations (inf - inf, 0 * inf, 0 / 0, inf / inf) give the x87's default NaN.
//
// The bits are those of the x87 unit on every processor: 1 + 2^-63 + 2^-64 rounds to 1 + 2^-62
// (tie, to even); the largest finite value times 2 is infinity; 2^-16382 / 4 is the denormal
// with significand 2^61 (exponent field 0); SoftExtended(0.1) is the double 0.1 exactly.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace korvessa {

// std::bit_cast, which not every standard library of the targets has yet.
template <class To, class From>
constexpr To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

class SoftExtended {
  public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kInfinityExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    // Positive zero.
    constexpr SoftExtended() = default;

    // Every integer up to 64 bits is exact.
    template <std::integral Integer>
    constexpr SoftExtended(Integer value) {  // NOLINT: implicit, as for the native type
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        if (magnitude == 0) return;  // an integer zero is +0
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signExponent_ = Pack(negative, static_cast<std::uint16_t>(kBias + 63 - shift));
    }

    // Every double is exact, subnormals included; a double NaN becomes a quiet NaN.
    constexpr SoftExtended(double value) {  // NOLINT: implicit, as for the native type
        const auto bits = BitCast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            significand_ = kIntegerBit | (fraction != 0 ? kQuietBit : 0) | (fraction << 11);
            signExponent_ = Pack(negative, kInfinityExponent);
        } else if (exponent == 0) {
            signExponent_ = Pack(negative, 0);
            if (fraction != 0) {  // a subnormal double is a normal extended value
                const int shift = std::countl_zero(fraction);
                significand_ = fraction << shift;
                signExponent_ = Pack(negative, static_cast<std::uint16_t>(kBias - 1011 - shift));
            }
        } else {
            significand_ = kIntegerBit | (fraction << 11);
            signExponent_ = Pack(negative, static_cast<std::uint16_t>(exponent - 1023 + kBias));
        }
    }

    // A long double is 80, 128 or 64 bits wide depending on the target: never converted silently.
    SoftExtended(long double) = delete;

    // The value with these fields: (-1)^negative * significand * 2^(exponent - 16383 - 63), or
    // with exponent 0 a denormal significand * 2^(-16382 - 63); exponent 0x7FFF is infinity
    // (significand 2^63) or NaN. The caller gives a valid x87 encoding.
    static constexpr SoftExtended FromBits(bool negative, std::uint16_t exponent,
                                           std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = Pack(negative, exponent);
        x.significand_ = significand;
        return x;
    }

    constexpr bool Negative() const { return (signExponent_ >> 15) != 0; }
    constexpr std::uint16_t Exponent() const { return signExponent_ & 0x7FFF; }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr bool IsNaN() const {
        return Exponent() == kInfinityExponent && significand_ != kIntegerBit;
    }
    constexpr bool IsInfinite() const {
        return Exponent() == kInfinityExponent && significand_ == kIntegerBit;
    }
    constexpr bool IsZero() const { return Exponent() == 0 && significand_ == 0; }

    constexpr SoftExtended operator-() const {
        return FromBits(!Negative(), Exponent(), significand_);
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);

    // IEEE comparison: NaN is unordered with everything, itself included; -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

  private:
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
    static constexpr std::uint16_t Pack(bool negative, std::uint16_t exponent) {
        return static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;  // sign in bit 15, biased exponent below, as in memory
};

// The value rounded to the nearest double, ties to even, double subnormals included; beyond the
// largest double it is infinity (the checked narrowing is StoreAsDouble, extended.h).
double RoundToDouble(SoftExtended value);

// floor(log2 |value|) for a finite non-zero value, denormals included.
int BinaryExponent(SoftExtended value);

// The nearest integer, ties to even, for 0 <= value < 2^64.
std::uint64_t NearestUInt64(SoftExtended value);

}  // namespace korvessa
