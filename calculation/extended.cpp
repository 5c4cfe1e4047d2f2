#include "extended.h"

#include <cmath>

#include "errors.h"

namespace korvessa {

double StoreAsDouble(Extended value) {
    const double stored = static_cast<double>(value);
    // Checked explicitly rather than through a hardware trap: only a finite value that rounds
    // to infinity overflows.
    if (std::isinf(stored) && !std::isinf(value)) throw EOverflow();
    return stored;
}

bool HasExtendedPrecisionRoundingToNearest() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    const unsigned precision = (control >> 8) & 3u;  // 3: 64-bit significand
    const unsigned rounding = (control >> 10) & 3u;  // 0: to nearest, ties to even
    return precision == 3u && rounding == 0u;
#else
    return false;
#endif
}

}  // namespace korvessa
