/*
 * Builds the per-depth fog in two steps: a density becomes 64 thicknesses along a distance scale,
 * and any such table, built here or supplied by the program, is then stretched to 256 depths and
 * inverted.
 */
#include "drivers/d3d/fog_tables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastEntry = kDriverFogTableSize - 1;

// The distance that an entry stands for: it doubles every four entries.
double D3D_fogindextow(int index) {
    // Entry 0 gives 8 / 8 = 1, entry 3 gives 8 / 5 = 1.6 and entry 4 gives 16 / 8 = 2.
    return std::ldexp(1.0, 3 + (index >> 2)) / (8 - (index & 3));
}

}  // namespace

FogTable D3D_fogtableexp(float density) {
    const auto thickness = [density](int index) { return -std::expm1(-density * D3D_fogindextow(index)); };
    FogTable table{};
    // Written this way round to catch NaN as well; a density of 0 would divide 0 by 0 below.
    if (!(density > 0)) return table;
    for (int i = 0; i <= kLastEntry; ++i) {
        table[i] = static_cast<uint8_t>(std::clamp(thickness(i) / thickness(kLastEntry), 0.0, 1.0) * 255);
    }
    return table;
}

FogAlphaTable D3D_fogtableresample(std::span<const uint8_t, kDriverFogTableSize> table) {
    FogAlphaTable alpha;
    for (size_t depth = 0; depth < alpha.size(); ++depth) {
        const double place = static_cast<double>(depth) * (1.0f / 255) * kLastEntry;
        const auto entry = static_cast<int>(place);
        const auto fraction = static_cast<float>(place - entry);
        // Depth 128 falls at 31.62, between entries 31 and 32. Depth 255 lands on the last entry,
        // which has no next one to read.
        const int rise = entry == kLastEntry ? 0 : table[entry + 1] - table[entry];
        alpha[depth] = static_cast<uint8_t>(255 - (table[entry] + rise * double{fraction}));
    }
    return alpha;
}
