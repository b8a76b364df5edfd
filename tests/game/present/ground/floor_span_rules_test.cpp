// The software floor's span fillers from their rules: which texel of the 64 x 64 tile each pixel takes (u with 12
// fraction bits along a row's columns, v with 18 along its rows, both wrapping), how far each filler writes, and
// which fillers paint every texel two pixels wide or two rows deep.
#include <gtest/gtest.h>

#include <vector>

#include "game/present/ground/floor_spans.h"

namespace {

constexpr uint32_t kU = 1u << 12;  // one texel along u
constexpr uint32_t kV = 1u << 18;  // one texel along v
constexpr uint8_t kUntouched = 0xEE;
constexpr ptrdiff_t kScreenRow = 640;

// Texel (row, column) of the test tile: neighbours in either direction differ.
uint8_t texel(int row, int column) { return static_cast<uint8_t>(row * 67 + column); }

std::vector<uint8_t> testTile() {
    std::vector<uint8_t> tile(kTurfSide * kTurfSide);
    for (int r = 0; r < kTurfSide; ++r) {
        for (int c = 0; c < kTurfSide; ++c) tile[static_cast<size_t>(r * kTurfSide + c)] = texel(r, c);
    }
    return tile;
}

struct Pixel {
    int at;
    int row, column;  // the texel it shows
};

struct SpanRow {
    const char* name;
    void (*filler)(const FloorSpan&);
    uint32_t u, v, du, dv;
    int width;
    std::vector<Pixel> pixels;
    int written;  // bytes of the row written; the next one is left alone
    bool secondRow;
};

TEST(FloorSpans, EachPixelTakesItsTexelAndTheTileWraps) {
    const std::vector<uint8_t> tile = testTile();
    R3DPITCH_settexture(tile.data());
    const SpanRow rows[] = {
        {"one texel a pixel along u, in row 5", R3DSPAN_full, 0, 5 * kV, kU, 0, 70,
         {{0, 5, 0}, {1, 5, 1}, {63, 5, 63}, {64, 5, 0}, {69, 5, 5}}, 70, false},
        {"v fraction bits do not move the row", R3DSPAN_full, 0, 3 * kV + (kV - 1), kU, 0, 4,
         {{0, 3, 0}, {3, 3, 3}}, 4, false},
        {"half-texel steps take each texel twice", R3DSPAN_full, kU / 2, 1 * kV, kU / 2, 0, 5,
         {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}}, 5, false},
        {"steps along v walk down the tile and wrap", R3DSPAN_full, 2 * kU, 62 * kV, 0, kV, 4,
         {{0, 62, 2}, {1, 63, 2}, {2, 0, 2}, {3, 1, 2}}, 4, false},
        {"a backward step wraps to the last column", R3DSPAN_full, 0, 2 * kV, 0u - kU, 0, 3,
         {{0, 2, 0}, {1, 2, 63}, {2, 2, 62}}, 3, false},
        {"a width of 610 ends with single pixels", R3DSPAN_full, 0, 4 * kV, kU, 0, 610,
         {{600, 4, 600 % 64}, {608, 4, 608 % 64}, {609, 4, 609 % 64}}, 610, false},
        {"blocks of forty, one texel a pixel", R3DSPAN_full40, 0, 1 * kV, kU, 0, 80,
         {{0, 1, 0}, {39, 1, 39}, {40, 1, 40}, {79, 1, 79 % 64}}, 80, false},
        {"every texel two pixels wide", R3DSPAN_double, 0, 2 * kV, kU, 0, 40,
         {{0, 2, 0}, {1, 2, 0}, {2, 2, 2}, {3, 2, 2}, {38, 2, 38}, {39, 2, 38}}, 40, false},
        {"two pixels wide with steps along v", R3DSPAN_double, 0, 0, 0, kV, 40,
         {{0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, {4, 4, 0}}, 40, false},
        {"two pixels wide and two rows deep", R3DSPAN_double2rows, 0, 3 * kV, kU, 0, 80,
         {{0, 3, 0}, {1, 3, 0}, {2, 3, 2}, {78, 3, 78 % 64}, {79, 3, 78 % 64}}, 80, true},
    };
    for (const SpanRow& row : rows) {
        std::vector<uint8_t> screen(static_cast<size_t>(3 * kScreenRow), kUntouched);
        const FloorSpan span{.row = screen.data(), .pitch = kScreenRow, .u = row.u, .v = row.v, .du = row.du,
                             .dv = row.dv, .width = row.width};
        row.filler(span);
        for (const Pixel& p : row.pixels) {
            EXPECT_EQ(screen[static_cast<size_t>(p.at)], texel(p.row, p.column)) << row.name << ", pixel " << p.at;
            if (row.secondRow) {
                EXPECT_EQ(screen[static_cast<size_t>(kScreenRow + p.at)], texel(p.row, p.column))
                    << row.name << ", the row below, pixel " << p.at;
            }
        }
        EXPECT_EQ(screen[static_cast<size_t>(row.written)], kUntouched) << row.name << ": past the span";
        if (!row.secondRow) {
            EXPECT_EQ(screen[static_cast<size_t>(kScreenRow)], kUntouched) << row.name << ": the row below";
        } else {
            EXPECT_EQ(screen[static_cast<size_t>(kScreenRow + row.written)], kUntouched) << row.name;
            EXPECT_EQ(screen[static_cast<size_t>(2 * kScreenRow)], kUntouched) << row.name << ": a third row";
        }
    }
}

}  // namespace
