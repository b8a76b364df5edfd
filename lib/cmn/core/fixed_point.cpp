#include "lib/cmn/core/fixed_point.h"

#include <cmath>

// A double holds every 32-bit value, and its correctly rounded root never reaches the next whole number.
uint32_t isqrt(uint32_t value) {
    return static_cast<uint32_t>(std::sqrt(static_cast<double>(value)));
}
