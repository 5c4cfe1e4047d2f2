// Reads commands from stdin and answers each on one line, for the differential test:
//   "parse <separator><text>"  -> "<sign> <64-bit significand> <binary exponent>" or "error"
//   "format <sign> <significand> <binary exponent>" -> FormatFixedText of that value, with '.'
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "errors.h"
#include "number_text.h"

int main() {
    using namespace korvessa;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("parse ", 0) == 0 && line.size() > 6) {
            try {
                const Extended value = ParseNumberText(line.substr(7), line[6]);
                int exponent = 0;
                const Extended fraction = std::frexp(std::fabs(value), &exponent);
                const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
                std::cout << (std::signbit(value) ? '-' : '+') << ' ' << significand << ' '
                          << (exponent - 64) << '\n';
            } catch (const EConvertError&) {
                std::cout << "error\n";
            }
        } else if (line.rfind("format ", 0) == 0) {
            char sign = '+';
            unsigned long long significand = 0;
            long exponent = 0;
            std::sscanf(line.c_str() + 7, "%c %llu %ld", &sign, &significand, &exponent);
            Extended value =
                std::ldexp(static_cast<Extended>(significand), static_cast<int>(exponent));
            std::cout << FormatFixedText(sign == '-' ? -value : value, '.') << '\n';
        } else {
            std::cout << "?\n";
        }
    }
}
