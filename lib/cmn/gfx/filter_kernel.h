// The bilinear filter of quadrilaterals and filtered polygons. It weighs four neighbouring ARGB texels in eighths, by
// the position between them in eighths. Internal to the graphics library.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The texel at the position, and those to its right, below it, and below to the right.
using TexelSquare = std::array<uint32_t, 4>;

// Only the fractions of the 16.16 position matter.
uint32_t filterkernel(const TexelSquare& texels, int64_t u, int64_t v);

// Filters a texture at a 16.16 position; argbAt(column, row) is asked only about texels that exist. Past the last
// column or row the edge texel stands in, where stepping the address would read the next row or beyond the texture.
template <typename ArgbAt>
uint32_t sampleFiltered(int64_t u, int64_t v, int width, int height, ArgbAt argbAt) {
    const auto within = [](int64_t index, int size) {
        return static_cast<int>(std::clamp<int64_t>(index, 0, size - 1));
    };
    const int left = within(u >> 16, width);
    const int right = within((u >> 16) + 1, width);
    const int top = within(v >> 16, height);
    const int bottom = within((v >> 16) + 1, height);
    return filterkernel({argbAt(left, top), argbAt(right, top), argbAt(left, bottom), argbAt(right, bottom)}, u, v);
}
