// Which filler paints the software floor: on a 640-wide screen a view whose width is a multiple of 40 is painted at
// half resolution across, and on a slow machine at half resolution down as well; any other width at full resolution.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/present/ground/floor_spans.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/window.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

class FloorFillers : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
        // A tile whose every texel differs from its neighbours, so that a pixel painted twice shows.
        for (int v = 0; v < kTurfSide; ++v) {
            for (int u = 0; u < kTurfSide; ++u) tile[v * kTurfSide + u] = static_cast<uint8_t>((u * 3 + v * 5) & 0xFF);
        }
        R3DPITCH_settexture(tile.data());
    }

    std::array<uint8_t, kTurfSide * kTurfSide> tile{};

    // The floor's pixels over the view's rows and columns, for a view of that width centred on the screen.
    std::vector<std::vector<uint32_t>> floor(int width, bool lowDetail) {
        const CameraView camera = lookingAt({300, 400, -2000}, {0, 0, 0});
        framecamera = camera;
        Matrix34 view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
        view.t = R3DMATH_rotate(toWorld(-camera.eye.x, -camera.eye.y, -camera.eye.z), view);
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        R3DLINE_project({view.m, view.t * (1.0f / kWorldUnitsPerPitchUnit)});
        const MatchView whole = matchview;
        matchview.x = (Frame::kWidth - width) / 2;
        matchview.width = width;
        drawSoftwareFloor(lowDetail);
        std::vector<std::vector<uint32_t>> rows;
        for (int y = matchview.top(); y < matchview.bottom(); ++y) {
            std::vector<uint32_t> row;
            for (int x = matchview.left(); x < matchview.right(); ++x) row.push_back(readpixel(x, y));
            rows.push_back(row);
        }
        matchview = whole;
        R3DVIEW_flush();
        releasecurrentwindow();
        return rows;
    }

    // Of the pairs of neighbouring columns (0, 1), (2, 3) ... and of rows (0, 1), (2, 3) ..., how many differ.
    static int unlikeColumnPairs(const std::vector<std::vector<uint32_t>>& rows) {
        int unlike = 0;
        for (const auto& row : rows) {
            for (size_t x = 0; x + 1 < row.size(); x += 2) unlike += row[x] != row[x + 1];
        }
        return unlike;
    }
    static int unlikeRowPairs(const std::vector<std::vector<uint32_t>>& rows, int from) {
        int unlike = 0;
        for (size_t y = from; y + 1 < rows.size(); y += 2) unlike += rows[y] != rows[y + 1];
        return unlike;
    }
};

TEST_F(FloorFillers, WidthOfFortiesIsPaintedAtHalfResolution) {
    const auto rows = floor(600, false);
    EXPECT_EQ(unlikeColumnPairs(rows), 0);
    EXPECT_GT(unlikeRowPairs(rows, 0) + unlikeRowPairs(rows, 1), 20) << "each row is its own";
}

constexpr struct {
    int width;
    bool halfAcross;
} kWidthCases[] = {{640, true}, {600, true}, {560, true}, {610, false}, {620, false}};

TEST_F(FloorFillers, OnlyWidthsOfFortiesArePaintedAtHalfResolution) {
    for (const auto& c : kWidthCases) {
        SCOPED_TRACE(c.width);
        const auto rows = floor(c.width, false);
        const int unlike = unlikeColumnPairs(rows);
        if (c.halfAcross) {
            EXPECT_EQ(unlike, 0);
        } else {
            EXPECT_GT(unlike, 100);
        }
        // A floor left unpainted has no unlike pairs either way.
        EXPECT_GT(unlikeRowPairs(rows, 0) + unlikeRowPairs(rows, 1), 20) << "each row is its own";
    }
}

TEST_F(FloorFillers, OtherWidthsArePaintedAtFullResolution) {
    EXPECT_GT(unlikeColumnPairs(floor(610, false)), 100);
    const auto slow = floor(610, true);
    EXPECT_GT(unlikeColumnPairs(slow), 100) << "a slow machine too";
    EXPECT_GT(unlikeRowPairs(slow, 0) + unlikeRowPairs(slow, 1), 20) << "with each row its own";
}

TEST_F(FloorFillers, SlowMachinesPaintRowsInPairs) {
    const auto rows = floor(600, true);
    EXPECT_EQ(unlikeColumnPairs(rows), 0);
    // The rows start on an even count from the first painted one, so the pairs are (even, odd) or (odd, even).
    EXPECT_EQ(std::min(unlikeRowPairs(rows, 0), unlikeRowPairs(rows, 1)), 0);
    EXPECT_GT(std::max(unlikeRowPairs(rows, 0), unlikeRowPairs(rows, 1)), 20) << "each pair is painted and its own";
}

}  // namespace
