// Prints std::to_chars of a fixed sequence of doubles: the shortest round trip and fixed-point
// with a precision, one value a line (`to_chars_check [count]`: count random values of each kind).
// Built natively (the library's own to_chars) and for WebAssembly (where web/compat/libcxx13.h
// stands in for it); the two outputs must be the same.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15u;

std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void Print(double value, int precision) {
    char shortest[64];
    char fixed[400];
    const auto a = std::to_chars(shortest, shortest + sizeof shortest, value);
    const auto b =
        std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed, precision);
    std::printf("%.*s %d %.*s\n", static_cast<int>(a.ptr - shortest), shortest, precision,
                static_cast<int>(b.ptr - fixed), fixed);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;  // of each kind below
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  0.125,
                                  2.675,
                                  1e22,
                                  1e23,
                                  5e-324,
                                  1e-300,
                                  1e308,
                                  1.7976931348623157e308,
                                  0.0005,
                                  1.0005,
                                  -1.2345,
                                  1482.346174848,
                                  9007199254740993.0,
                                  1.0 / 3,
                                  123456789012345678.0,
                                  0.3,
                                  2.2250738585072014e-308};
    for (int e = -30; e <= 30; ++e) {  // powers of ten and of two, and their neighbours
        values.push_back(std::pow(10.0, e));
        values.push_back(std::nextafter(std::pow(10.0, e), 0.0));
        values.push_back(std::ldexp(1.0, e * 30));
        values.push_back(std::nextafter(std::ldexp(1.0, e * 30), 0.0));
    }
    for (double& v : values) Print(v, 3);
    int line = 0;
    for (int i = 0; i < count; ++i, ++line) {  // any finite double
        double value;
        do value = FromBits(Next());
        while (!std::isfinite(value));
        Print(value, std::fabs(value) < 1e30 ? line % 18 : 0);
    }
    for (int i = 0; i < count; ++i, ++line) {  // readings: a few digits, halves and ties
        const double integer = static_cast<double>(Next() % 10000000);
        const double scale = std::pow(10.0, static_cast<int>(Next() % 12) - 6);
        const double value = (Next() % 2 ? -1 : 1) * integer * scale + (i % 7 == 0 ? 0.0005 : 0);
        Print(value, line % 8);
    }
    return 0;
}
