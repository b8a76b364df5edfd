#include "lib/cmn/gfx/filter_kernel.h"

namespace {

// By the eighths down, then the eighths across. Every cell sums to 8, so no byte overflows.
// clang-format off
constexpr uint8_t kWeights[8][8][4] = {
    {{8, 0, 0, 0}, {7, 1, 0, 0}, {6, 2, 0, 0}, {5, 3, 0, 0},
     {4, 4, 0, 0}, {3, 5, 0, 0}, {2, 6, 0, 0}, {1, 7, 0, 0}},
    {{7, 0, 1, 0}, {6, 1, 1, 0}, {5, 2, 1, 0}, {4, 3, 1, 0},
     {4, 4, 0, 0}, {3, 4, 0, 1}, {2, 5, 0, 1}, {1, 6, 0, 1}},
    {{6, 0, 2, 0}, {5, 1, 2, 0}, {4, 2, 2, 0}, {4, 2, 1, 1},
     {3, 3, 1, 1}, {2, 4, 1, 1}, {2, 4, 0, 2}, {1, 5, 0, 2}},
    {{5, 0, 3, 0}, {4, 1, 3, 0}, {4, 1, 2, 1}, {3, 2, 2, 1},
     {2, 2, 2, 2}, {2, 3, 1, 2}, {1, 4, 1, 2}, {1, 4, 0, 3}},
    {{4, 0, 4, 0}, {4, 0, 4, 0}, {3, 1, 3, 1}, {2, 2, 2, 2},
     {2, 2, 2, 2}, {2, 2, 2, 2}, {1, 3, 1, 3}, {0, 4, 0, 4}},
    {{3, 0, 5, 0}, {3, 0, 4, 1}, {2, 1, 4, 1}, {2, 1, 3, 2},
     {2, 2, 2, 2}, {1, 2, 2, 3}, {1, 2, 1, 4}, {0, 3, 1, 4}},
    {{2, 0, 6, 0}, {2, 0, 5, 1}, {2, 0, 4, 2}, {1, 1, 4, 2},
     {1, 1, 3, 3}, {1, 1, 2, 4}, {0, 2, 2, 4}, {0, 2, 1, 5}},
    {{1, 0, 7, 0}, {1, 0, 6, 1}, {1, 0, 5, 2}, {1, 0, 4, 3},
     {0, 0, 4, 4}, {0, 1, 3, 4}, {0, 1, 2, 5}, {0, 1, 1, 6}},
};
// clang-format on

// All four bytes at once, by shifts that each round down on their own.
uint32_t eighthsOf(uint32_t argb, int weight) {
    const uint32_t half = argb >> 1 & 0x7F7F7F7F;
    const uint32_t quarter = argb >> 2 & 0x3F3F3F3F;
    const uint32_t eighth = argb >> 3 & 0x1F1F1F1F;
    if (weight == 8) return argb;
    if (weight == 7) return argb - eighth;
    return (weight & 4 ? half : 0) + (weight & 2 ? quarter : 0) + (weight & 1 ? eighth : 0);
}

}  // namespace

uint32_t filterkernel(const TexelSquare& texels, int64_t u, int64_t v) {
    const auto& weights = kWeights[v >> 13 & 7][u >> 13 & 7];
    uint32_t sum = 0;
    for (size_t texel = 0; texel < texels.size(); ++texel) sum += eighthsOf(texels[texel], weights[texel]);
    return sum;
}
