// Which way round a filtered quadrilateral's corners run: listed either way, the left and the right edges are found
// from the slopes of the two corners beside the top one, and the same rows are covered.
#include <gtest/gtest.h>

#include <array>

#include "lib/cmn/gfx/filtered_quad.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr int32_t kOne = 0x10000;

}  // namespace

// The corner opposite the top lies right of the top's right-hand neighbour, so only the two neighbours tell the
// sides apart. The right edge runs from (0, 0) to (1, 0) and then from (1, 0) to (10, 5): its x starts at 2.5 on
// row 0 and steps by 9 / 6 a row, 2 4 5 7 8 10 when truncated; the left edge stays at x 0.
TEST(QuadDirection, EitherOrderOfTheCornersCoversTheSameRows) {
    constexpr struct {
        const char* name;
        QuadCorners corners;
    } kCases[] = {
        {"clockwise", {{{0, 0}, {1, 0}, {10, 5}, {0, 5}}}},
        {"anticlockwise", {{{0, 0}, {0, 5}, {10, 5}, {1, 0}}}},
    };
    constexpr std::array<int, 6> kRightmost = {2, 4, 5, 7, 8, 10};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 6, 32);
        TestShape shape(ShapeType::Argb8888, 4, 4, {0xFFFFFFFF});
        linearmapf(shape.shape(), {{{0, 0}, {3 * kOne, 0}, {3 * kOne, 3 * kOne}, {0, 3 * kOne}}}, c.corners);
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 12; ++x) {
                EXPECT_EQ(pixels[y * 12 + x] != 0, x <= kRightmost[y]) << x << "," << y;
            }
        }
    }
}

// The right-hand neighbour of the top is found by the slopes x / (y + 1): (1, 0) gives 1 and (4, 4) gives 4 / 5, so
// (1, 0) begins the right edge, although over y + 2 it would give 1 / 2 against 4 / 6. The left edge runs straight from
// the top to the bottom corner (4, 4); the right one through (1, 0) and (6, 2).
TEST(QuadDirection, TheSlopeOfANeighbourCountsItsRowsFromOne) {
    constexpr struct {
        const char* name;
        QuadCorners corners;
    } kCases[] = {
        {"clockwise", {{{0, 0}, {1, 0}, {6, 2}, {4, 4}}}},
        {"anticlockwise", {{{0, 0}, {4, 4}, {6, 2}, {1, 0}}}},
    };
    constexpr struct {
        int x, y;
        bool inside;
    } kPixels[] = {{2, 1, true}, {3, 2, true}, {5, 2, true}, {4, 3, true}, {0, 3, false}, {8, 1, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 6, 32);
        TestShape shape(ShapeType::Argb8888, 4, 4, {0xFFFFFFFF});
        linearmapf(shape.shape(), {{{0, 0}, {3 * kOne, 0}, {3 * kOne, 3 * kOne}, {0, 3 * kOne}}}, c.corners);
        const PixelValues pixels = window.pixels();
        for (const auto& p : kPixels) EXPECT_EQ(pixels[p.y * 12 + p.x] != 0, p.inside) << p.x << "," << p.y;
    }
}
