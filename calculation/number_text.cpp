#include "number_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "errors.h"

namespace korvessa {

namespace {

std::atomic<char> g_separator{'.'};

// Powers of ten, each the extended value nearest to it (up to 10^27 they are exact).
constexpr std::array<Extended, 32> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<Extended, 16> kPowersOfTen32 = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                                     1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                                     1e384L, 1e416L, 1e448L, 1e480L};
constexpr std::array<Extended, 10> kPowersOfTen512 = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                                      1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
constexpr int kLargestExactPowerOfTen = 27;

// Scales by 10^k: |k| = a + 32·b + 512·c, one rounded multiplication (or division) for each
// non-trivial part, in that order. Sets `overflowed` when a step leaves the extended range.
Extended ScaleByPowerOfTen(Extended value, std::int64_t k, bool& overflowed) {
    if (k == 0) return value;
    const std::uint64_t magnitude = k < 0 ? -static_cast<std::uint64_t>(k) : k;
    if (k < 0 && magnitude >= 5120) return 0.0L;
    const std::uint64_t a = magnitude & 31u, b = (magnitude >> 5) & 15u, c = magnitude >> 9;
    auto step = [&](Extended factor) {
        value = k > 0 ? value * factor : value / factor;
        if (std::isinf(value)) overflowed = true;
    };
    step(kPowersOfTen[a]);
    if (b != 0) step(kPowersOfTen32[b]);
    if (c != 0) step(kPowersOfTen512[c]);  // c <= 9: k never exceeds 4999 nor falls below -5119
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A tiny unsigned big integer, only to settle whether a value lies below or above a power of
// ten when the logarithm cannot tell.
class BigUnsigned {
  public:
    explicit BigUnsigned(std::uint64_t v) {
        words_.push_back(static_cast<std::uint32_t>(v));
        words_.push_back(static_cast<std::uint32_t>(v >> 32));
        Trim();
    }
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& w : words_) {
            const std::uint64_t product = static_cast<std::uint64_t>(w) * factor + carry;
            w = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    }
    void MultiplyByPowerOfFive(int exponent) {
        for (; exponent >= 13; exponent -= 13) MultiplyBy(1220703125u);  // 5^13
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 5;
        MultiplyBy(rest);
    }
    void ShiftLeft(int bits) {
        const int whole = bits / 32, part = bits % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (auto& w : words_) {
                const std::uint32_t next = w >> (32 - part);
                w = (w << part) | carry;
                carry = next;
            }
            if (carry != 0) words_.push_back(carry);
        }
        words_.insert(words_.begin(), whole, 0u);
    }
    friend int Compare(const BigUnsigned& x, const BigUnsigned& y) {
        if (x.words_.size() != y.words_.size()) return x.words_.size() < y.words_.size() ? -1 : 1;
        for (std::size_t i = x.words_.size(); i-- > 0;) {
            if (x.words_[i] != y.words_[i]) return x.words_[i] < y.words_[i] ? -1 : 1;
        }
        return 0;
    }

  private:
    void Trim() {
        while (words_.size() > 1 && words_.back() == 0) words_.pop_back();
    }
    std::vector<std::uint32_t> words_;
};

// Whether a (finite, > 0) is at least 10^q, decided exactly.
bool IsAtLeastPowerOfTen(Extended a, int q) {
    if (q >= 0 && q <= kLargestExactPowerOfTen) return a >= kPowersOfTen[q];
    int binaryExponent = 0;
    const Extended fraction = std::frexp(a, &binaryExponent);
    // a = mantissa · 2^shift with a 64-bit integer mantissa.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = binaryExponent - 64;
    // 10^q = 5^q · 2^q; move the powers of five and two to the side where they are whole.
    BigUnsigned left(mantissa), right(1);
    int leftShift = shift, rightShift = 0;
    if (q >= 0) {
        right.MultiplyByPowerOfFive(q);
        rightShift = q;
    } else {
        left.MultiplyByPowerOfFive(-q);
        leftShift = shift - q;
    }
    const int common = std::min(leftShift, rightShift);
    left.ShiftLeft(leftShift - common);
    right.ShiftLeft(rightShift - common);
    return Compare(left, right) >= 0;
}

// E such that 10^(E-1) <= a < 10^E, for a finite a > 0.
int DecimalExponent(Extended a) {
    if (a >= 1.0L && a < kPowersOfTen[kLargestExactPowerOfTen]) {
        // Exact powers of ten: start from the estimate of the binary exponent, which is never
        // above the answer, and step up.
        int binaryExponent = 0;
        std::frexp(a, &binaryExponent);  // 2^(binaryExponent-1) <= a
        int e = static_cast<int>((binaryExponent - 1) * 0.30102999566398120) + 1;
        while (a >= kPowersOfTen[e]) ++e;
        return e;
    }
    const Extended logarithm = std::log10(a);
    const Extended floor = std::floor(logarithm);
    int e = static_cast<int>(floor) + 1;
    const Extended distance = logarithm - floor;
    // The logarithm is good to far better than this margin; only near a power of ten is an
    // exact comparison needed.
    if (distance > 1e-9L && distance < 1.0L - 1e-9L) return e;
    while (!IsAtLeastPowerOfTen(a, e - 1)) --e;
    while (IsAtLeastPowerOfTen(a, e)) ++e;
    return e;
}

std::string ZeroText(char separator) {
    return std::string{'0', separator, '0', '0'};
}

}  // namespace

char DecimalSeparator() {
    return g_separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
    g_separator.store(separator, std::memory_order_relaxed);
}

char DecimalSeparatorForSymbol(const char* symbol) {
    if (symbol == nullptr || symbol[0] == '\0' || symbol[1] != '\0') return '.';
    return symbol[0];
}

void ReadDecimalSymbol() {
    const std::lconv* conventions = std::localeconv();
    SetDecimalSeparator(
        DecimalSeparatorForSymbol(conventions != nullptr ? conventions->decimal_point : nullptr));
}

Extended ParseNumberText(std::string_view text) {
    return ParseNumberText(text, DecimalSeparator());
}

Extended ParseNumberText(std::string_view text, char separator) {
    const std::string_view s = text.substr(0, text.find('\0'));
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto fail = [&]() -> Extended { throw EConvertError(text); };

    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    Extended value = 0.0L;
    bool overflowed = false;
    bool hasMantissa = false;
    std::int64_t fractionDigits = 0;
    auto accumulate = [&](char digit) {
        value = value * 10.0L;
        value = value + static_cast<Extended>(digit - '0');
        // Once out of range the text is rejected, whatever follows.
        if (std::isinf(value)) overflowed = true;
    };
    for (; i < n && IsDigit(s[i]) && !overflowed; ++i) {
        accumulate(s[i]);
        hasMantissa = true;
    }
    if (overflowed) return fail();
    if (i < n && s[i] == separator) {
        ++i;
        hasMantissa = true;
        for (; i < n && IsDigit(s[i]) && !overflowed; ++i) {
            accumulate(s[i]);
            ++fractionDigits;
        }
        if (overflowed) return fail();
    }
    if (!hasMantissa) return fail();

    int exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        for (; i < n && IsDigit(s[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (s[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && s[i] == ' ') ++i;
    if (i != n) return fail();

    value = ScaleByPowerOfTen(value, exponent - fractionDigits, overflowed);
    if (overflowed) return fail();
    return negative ? -value : value;
}

std::string FormatFixedText(Extended value) {
    return FormatFixedText(value, DecimalSeparator());
}

std::string FormatFixedText(Extended value, char separator) {
    constexpr int kSignificantDigits = 10;  // P
    constexpr int kDecimals = 2;            // D
    constexpr int kDigits = 18;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return ZeroText(separator);

    const bool negative = std::signbit(value);
    const Extended magnitude = std::fabs(value);
    int e = DecimalExponent(magnitude);
    bool unused = false;
    // 18 significant digits: the magnitude scaled to [10^17, 10^18], nearest integer, ties to even.
    std::uint64_t scaled =
        static_cast<std::uint64_t>(std::rint(ScaleByPowerOfTen(magnitude, kDigits - e, unused)));
    constexpr std::uint64_t kEighteenDigits = 1'000'000'000'000'000'000ull;
    if (scaled >= kEighteenDigits) {
        scaled = kEighteenDigits / 10;
        ++e;
    }
    char digits[kDigits];
    // Two independent 9-digit halves in 32-bit arithmetic: shorter dependency chains.
    auto high = static_cast<std::uint32_t>(scaled / 1'000'000'000u);
    auto low = static_cast<std::uint32_t>(scaled % 1'000'000'000u);
    for (int i = 8; i >= 0; --i, high /= 10, low /= 10) {
        digits[i] = static_cast<char>('0' + high % 10);
        digits[i + 9] = static_cast<char>('0' + low % 10);
    }

    int n = e + kDecimals;
    if (n < 0) return ZeroText(separator);
    n = std::min(n, kSignificantDigits);

    char kept[kSignificantDigits];
    int count = n;
    std::copy(digits, digits + n, kept);
    if (digits[n] >= '5') {
        int place = n - 1;
        while (place >= 0 && kept[place] == '9') kept[place--] = '0';
        if (place >= 0) {
            ++kept[place];
        } else {  // carried out of the first digit, or nothing was kept
            kept[0] = '1';
            count = 1;
            ++e;
        }
    }
    while (count > 0 && kept[count - 1] == '0') --count;
    if (count == 0) return ZeroText(separator);

    std::string text;
    text.reserve(24);
    if (negative) text += '-';
    auto keptDigit = [&](int place) { return place >= 0 && place < count ? kept[place] : '0'; };
    if (e <= kSignificantDigits) {
        if (e <= 0) text += '0';
        for (int place = 0; place < e; ++place) text += keptDigit(place);
        text += separator;
        for (int place = e; place < e + kDecimals; ++place) text += keptDigit(place);
    } else {
        text += kept[0];
        if (count > 1) {
            text += separator;
            text.append(kept + 1, kept + count);
        }
        text += 'E';
        const std::string exponent = std::to_string(e - 1);
        if (exponent.size() < 2) text += '0';
        text += exponent;
    }
    return text;
}

std::string TrimBlanks(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace korvessa
