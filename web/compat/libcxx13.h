// What the C++17 library of Debian's Emscripten (libc++ 13) does not have yet and the reference
// texts use: std::to_chars for a double, the shortest round trip and with a format and a precision.
// Included before every source of the WebAssembly build; with a newer libc++ this header adds
// nothing. tests/web/to_chars_check.cpp holds it to the native library's output.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace korvessa_libcxx13 {

// The text into [first, last), or value_too_large when it does not fit.
inline std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Whether the decimal digits × 10^exponent read back as `value` (positive).
inline bool ReadsBack(std::string_view digits, int exponent, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*se%d", static_cast<int>(digits.size()), digits.data(),
                  exponent);
    return std::strtod(text, nullptr) == value;
}

// The digits of `digits` plus `step` (+1 or -1) in the last place, keeping their count; false when
// that would carry out of or borrow from the first digit.
inline bool StepLastDigit(char* digits, int count, int step) {
    for (int i = count - 1; i >= 0; --i) {
        const int digit = digits[i] - '0' + step;
        if (digit >= 0 && digit <= 9) {
            digits[i] = static_cast<char>('0' + digit);
            return !(i == 0 && digit == 0);
        }
        digits[i] = step > 0 ? '0' : '9';
    }
    return false;
}

// The shortest decimal digits that read back as `value` (finite, positive), the one nearest to
// the value among them (printf's own rounding, ties to even): d1 d2 ... dn × 10^(exponent - n).
inline int ShortestDigits(double value, char* digits, int& exponent) {
    for (int count = 1; count <= 17; ++count) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", count - 1, value);
        int n = 0;
        const char* p = text;
        for (; *p != 'e'; ++p) {
            if (*p != '.') digits[n++] = *p;
        }
        const int scientific = std::atoi(p + 1);  // value ≈ d1.d2... × 10^scientific
        const int scale = scientific - (count - 1);
        if (ReadsBack({digits, static_cast<std::size_t>(count)}, scale, value)) {
            exponent = scientific + 1;
            return count;
        }
        // The nearest decimal of this length does not read back: the next one on the value's
        // other side still may, where the double's neighbours are not equally far (powers of 2).
        for (const int step : {1, -1}) {
            char other[17];
            std::memcpy(other, digits, count);
            if (StepLastDigit(other, count, step) &&
                ReadsBack({other, static_cast<std::size_t>(count)}, scale, value)) {
                std::memcpy(digits, other, count);
                exponent = scientific + 1;
                return count;
            }
        }
    }
    std::snprintf(digits, 18, "%s", "0");  // not reached: 17 digits always read back
    exponent = 1;
    return 1;
}

}  // namespace korvessa_libcxx13

namespace std {

// The shortest text that reads back as `value`, in printf's %f or %e style, whichever is shorter
// (%f on a tie). In the %f style the precision is the smallest that reads back, so an integer
// shows all of its digits as they are.
inline to_chars_result to_chars(char* first, char* last, double value) {
    namespace compat = korvessa_libcxx13;
    char text[400];
    if (value != value || value == __builtin_inf() || value == -__builtin_inf() || value == 0) {
        std::snprintf(text, sizeof text, value == 0 ? "%.0f" : "%f", value);
        return compat::Put(first, last, text);
    }
    const bool negative = value < 0;
    char digits[18];
    int exponent = 0;
    const int count = compat::ShortestDigits(negative ? -value : value, digits, exponent);

    std::string fixed = negative ? "-" : "";
    if (exponent <= 0) {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-exponent), '0');
        fixed.append(digits, count);
    } else if (exponent >= count) {  // an integer: printf's %.0f, every digit exact
        std::snprintf(text, sizeof text, "%.0f", value);
        fixed = text;
    } else {
        fixed.append(digits, exponent);
        fixed += '.';
        fixed.append(digits + exponent, count - exponent);
    }
    std::string scientific = negative ? "-" : "";
    scientific += digits[0];
    if (count > 1) {
        scientific += '.';
        scientific.append(digits + 1, count - 1);
    }
    std::snprintf(text, sizeof text, "e%+03d", exponent - 1);
    scientific += text;
    return compat::Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

// `value` as printf writes it with the conversion of `format` and `precision`.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    const char* conversion = format == chars_format::fixed        ? "%.*f"
                             : format == chars_format::scientific ? "%.*e"
                             : format == chars_format::hex        ? "%.*a"
                                                                  : "%.*g";
    const int length = std::snprintf(nullptr, 0, conversion, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), conversion, precision, value);
    text.pop_back();
    if (format == chars_format::hex) {  // printf's %a writes 0x before the digits, to_chars not
        text.erase(text.find('x') - 1, 2);
    }
    return korvessa_libcxx13::Put(first, last, text);
}

}  // namespace std
#endif
