// The pause menus' texture pages on a 3D card: the quads that a fill, an outline and a shape of a page become, their
// corners, depth, colour and texture coordinates.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/screens/pause/texture_pages.h"
#include "tests/game/screens/pause/pause_art_record.h"
#include "tests/support/drawing.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool operator==(const Box&) const = default;
};

// The quad's corners, as the box from its top left to its bottom right corner; its four corners go round it.
Box boxOf(const ClippedQuad& quad) {
    const auto& c = quad.corners;
    EXPECT_EQ(c[0].y, c[1].y);
    EXPECT_EQ(c[1].x, c[2].x);
    EXPECT_EQ(c[2].y, c[3].y);
    EXPECT_EQ(c[3].x, c[0].x);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

struct CardPages : testing::Test {
    CardPages() {
        pauseArt = {};
        pauseArt.hardware = true;
        pauseArt.paused = PauseState::Menu;
        FETEX_resetpages();
    }
    ~CardPages() override {
        FETEX_freepages();
        pauseArt = {};
    }
};

TEST_F(CardPages, AFillIsOneFlatQuadAtItsDepth) {
    constexpr struct {
        const char* name;
        uint32_t colour;
        float depth;
        uint32_t argb;  // the colour's own, opaque
        float drawnDepth;
    } kCases[] = {
        {"a colour without a depth is drawn at 2", 0x102030, kDefaultPageDepth, 0xFF102030, 2},
        {"a colour keeps its depth", 0x102030, 5, 0xFF102030, 5},
        {"the shadow without a depth is a translucent black at 11", kPageShadowColour, kDefaultPageDepth, 0x50000000,
         11},
        {"the shadow keeps its depth", kPageShadowColour, 5, 0x50000000, 5},
    };
    DriverTexture earlier{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        pauseArt.quads.clear();
        pauseArt.selected = &earlier;  // left selected by a shape drawn before
        FETEX_fillrect(10, 20, c.depth, 30, 40, c.colour);
        ASSERT_EQ(pauseArt.quads.size(), size_t{1});
        const ClippedQuad& quad = pauseArt.quads[0];
        EXPECT_EQ(boxOf(quad), (Box{10, 20, 40, 60}));
        EXPECT_EQ(quad.texture, nullptr) << "no texture";
        for (const DriverVertex& corner : quad.corners) {
            EXPECT_EQ(corner.z, c.drawnDepth);
            EXPECT_EQ(corner.colour, c.argb);
        }
    }
}

// An outline is four lines one pixel thick, each lying a pixel outside the rectangle's corners.
TEST_F(CardPages, AnOutlineIsFourLinesAPixelOutsideTheRectangle) {
    DriverTexture earlier{};
    pauseArt.selected = &earlier;  // left selected by a shape drawn before
    FETEX_drawrect(10, 20, kDefaultPageDepth, 30, 40, 0x102030);
    ASSERT_EQ(pauseArt.quads.size(), size_t{4});
    std::vector<Box> lines;
    for (const ClippedQuad& quad : pauseArt.quads) {
        lines.push_back(boxOf(quad));
        EXPECT_EQ(quad.texture, nullptr);
        for (const DriverVertex& corner : quad.corners) {
            EXPECT_EQ(corner.z, 2) << "without a depth";
            EXPECT_EQ(corner.colour, 0xFF102030u);
        }
    }
    const std::vector<Box> expected = {
        {9, 19, 41, 20},   // top
        {9, 60, 41, 61},   // bottom
        {9, 19, 10, 61},   // left
        {40, 19, 41, 61},  // right
    };
    for (const Box& line : expected) {
        EXPECT_NE(std::ranges::find(lines, line), lines.end())
            << line.x0 << "," << line.y0 << " " << line.x1 << "," << line.y1;
    }
}

// A shape of a page is a quad of the page's texture over the shape's own rectangle of it.
TEST_F(CardPages, AShapeIsAQuadOfItsRectangleOfThePage) {
    TestShape art(ShapeType::Indexed8, 16, 8, {1});
    art.withTable(ShapeType::ClutRgb, {0, 0xFFFFFF});
    art.shape().setPosition(8, 16);
    const int32_t page = FETEX_createpage(64, 64, 0, PixelFormatCode::Argb4444);
    const int32_t shape = FETEX_addshape(page, art.shape());
    FETEX_uploadpages();
    ASSERT_NE(FETEX_page(page).texture, nullptr);

    FETEX_drawshape(page, shape, 100, 50, kDefaultPageDepth, -1, -1, PageDraw::Opaque);
    ASSERT_EQ(pauseArt.quads.size(), size_t{1});
    const ClippedQuad& quad = pauseArt.quads[0];
    EXPECT_EQ(boxOf(quad), (Box{100, 50, 116, 58})) << "the shape's own size";
    EXPECT_EQ(quad.texture, FETEX_page(page).texture);
    // From (8, 16) to (24, 24) of a page of 64 x 64.
    EXPECT_FLOAT_EQ(quad.corners[0].u, 0.125f);
    EXPECT_FLOAT_EQ(quad.corners[0].v, 0.25f);
    EXPECT_FLOAT_EQ(quad.corners[2].u, 0.375f);
    EXPECT_FLOAT_EQ(quad.corners[2].v, 0.375f);
    for (const DriverVertex& corner : quad.corners) EXPECT_EQ(corner.z, 2) << "without a depth";
}

}  // namespace
