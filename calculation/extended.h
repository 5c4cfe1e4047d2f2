// The working precision of the calculation: every intermediate result has a 64-bit significand
// and is rounded to nearest, ties to even, as the x87 unit does in its extended format. Values at
// rest are doubles, and the one way from the working precision to a double is StoreAsDouble.
#pragma once

#include <cfloat>

namespace korvessa {

// On x86-64 with g++ `long double` is the x87 80-bit format: 64-bit significand, 15-bit exponent.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must have a 64-bit significand (x87 80-bit format)");
static_assert(LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "Extended must have the 15-bit exponent of the x87 80-bit format");

// Rounds an extended value to the nearest double, ties to even. Raises EOverflow ("Floating
// point overflow") when the rounded value would exceed the largest finite double; values too
// small for a double become subnormal or zero without an error.
// Examples: StoreAsDouble(0.1L) == 0.1; StoreAsDouble(1e400L) raises EOverflow;
// StoreAsDouble(1e-400L) == 0.0.
double StoreAsDouble(Extended value);

// Whether the floating-point unit of the calling thread computes extended values with a 64-bit
// significand and rounds to nearest (the precision and rounding the whole core relies on).
bool HasExtendedPrecisionRoundingToNearest();

}  // namespace korvessa
