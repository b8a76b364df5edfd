// Rules of the polygon pipeline: the winding test that culls triangles, with its degenerate cases, the colour ramp of
// the render parameters, byte by byte with truncation toward zero, and the depth by which software sorts polygons.
#include <gtest/gtest.h>

#include <vector>

#include "game/present/pipeline/back_ends.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/cmn/gfx/pixel.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

TEST(PipelineRules, TheWindingTestGivesCounterClockwiseAndDegenerateTriangles) {
    struct Row {
        const char* name;
        ProjectedPoint a, b, c;
        bool result;
    };
    const std::vector<Row> rows = {
        // cx·ay − ax·cy = 0·0 − 10·10 < 0.
        {"negative cross product", {10, 0}, {0, 0}, {0, 10}, true},
        {"positive cross product", {0, 10}, {0, 0}, {10, 0}, false},
        {"three corners on one column: degenerate", {5, 0}, {5, 10}, {5, 20}, true},
        {"three corners on one row: degenerate", {0, 5}, {10, 5}, {20, 5}, true},
        {"a slanted line has a zero product: not degenerate", {0, 0}, {10, 10}, {20, 20}, false},
        // Reading: "+0.0" names a zero difference. A corner at -0.0 is on the same screen column as one at +0.0, so
        // three corners on that column are as flat as any others and give 1 too.
        {"a negative zero difference is a zero difference", {-0.0f, -5}, {0, 0}, {0, 5}, true},
        {"a negative zero on the rows too", {-5, -0.0f}, {0, 0}, {5, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(R3DPIPE_winding(row.a, row.b, row.c), row.result);
    }
}

uint32_t bytesOf(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3) {
    return b0 | b1 << 8 | b2 << 16 | b3 << 24;
}

TEST(PipelineRules, AColourRampBlendsEachByteBetweenItsEnds) {
    const ColourRamp rising = {.near = 100, .far = 200, .nearColour = 0, .farColour = bytesOf(200, 50, 100, 255)};
    const ColourRamp falling = {.near = 100, .far = 200, .nearColour = bytesOf(255, 200, 7, 0), .farColour = 0};
    struct Row {
        const char* name;
        const ColourRamp& ramp;
        int32_t x;
        uint32_t colour;
    };
    const std::vector<Row> rows = {
        {"before the near end", rising, 99, 0},
        {"at the near end", rising, 100, 0},
        {"just past the near end", rising, 101, bytesOf(2, 0, 1, 2)},
        {"half way", rising, 150, bytesOf(100, 25, 50, 127)},
        {"at the far end", rising, 200, bytesOf(200, 50, 100, 255)},
        {"beyond the far end", rising, 201, bytesOf(200, 50, 100, 255)},
        // 255 - 2.55 truncates to 253, 200 - 2 is 198, 7 - 0.07 stays 7.
        {"falling bytes truncate toward zero", falling, 101, bytesOf(253, 198, 7, 0)},
        {"falling half way", falling, 150, bytesOf(128, 100, 4, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(R3DPARM_ramp(row.ramp, row.x), row.colour);
    }
}

// Software draws the farthest polygon first, so what lies nearer by its depth covers it. A triangle lies as near as
// its nearest corner; a quad midway between its corners 0 and 2, whatever its other two. Two polygons overlap at the
// probe; the red one is collected first, and a tie keeps that order.
TEST_F(SceneTest, SoftwareDrawsByEachPolygonsOwnDepth) {
    struct Row {
        const char* name;
        std::vector<float> redDepths, greenDepths;
        SceneColour onTop;
    };
    const std::vector<Row> rows = {
        {"a triangle is as near as its nearest corner", {0.5f, 0.1f, 0.5f}, {0.2f, 0.2f, 0.2f}, Red},
        {"a triangle whose nearest corner is farther is covered", {0.4f, 0.3f, 0.5f}, {0.2f, 0.2f, 0.2f}, Green},
        {"a quad lies midway between corners 0 and 2", {0.1f, 0.9f, 0.3f, 0.9f}, {0.25f, 0.25f, 0.25f}, Red},
        {"a quad's corners 1 and 3 do not count", {0.3f, 0.05f, 0.3f, 0.05f}, {0.2f, 0.2f, 0.2f}, Green},
        {"equal depths keep the order of collection", {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}, Green},
    };
    startScene(CardType::Software);
    constexpr std::array<ProjectedPoint, 4> kOutline = {{{300, 200}, {400, 200}, {400, 300}, {300, 300}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::array<TextureRef, 2> references;
        references[0].colour = kOpaqueAlpha | Red;
        references[1].colour = kOpaqueAlpha | Green;
        std::array<PCOBPolygon, 2> polygons;
        std::array<ProjectedPoint, 8> points{};
        const std::array<ClipCode, 8> codes{};
        const std::array depths = {&row.redDepths, &row.greenDepths};
        for (size_t i = 0; i < polygons.size(); ++i) {
            polygons[i].texture = &references[i];
            polygons[i].cornerCount = static_cast<int32_t>(depths[i]->size());
            for (int32_t corner = 0; corner < polygons[i].cornerCount; ++corner) {
                const int32_t point = static_cast<int32_t>(i) * 4 + corner;
                polygons[i].vertices[corner] = point;
                points[point] = kOutline[corner];
                points[point].z = (*depths[i])[corner];
            }
        }
        const PCOBPart part = {.polygons = polygons};
        drawFrame([&] {
            R3DPIPE_reset();
            R3DPIPE_collect(part, {points.data(), codes.data()}, CullMode::None);
            R3DPIPE_flush();
        });
        EXPECT_EQ(colourAt(320, 220), row.onTop);
    }
}

}  // namespace
