// The pause menus' texture pages on a 3D card: the quads that a fill and a shape of a page become and the driver lines
// of an outline, their corners, depth, colour and texture coordinates; and when they go to the window instead.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/screens/pause/texture_pages.h"
#include "lib/glavn/driver.h"
#include "tests/game/screens/pause/pause_art_record.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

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
        glaven = {};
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

// The ends of a driver line, in screen pixels.
struct LineEnds {
    float x0, y0, x1, y1;
    bool operator==(const LineEnds&) const = default;
};

// An outline is four driver lines joining the rectangle's corners, each a pixel further out: for (10, 20) and 30 x 40,
// the corners (9, 19), (41, 19), (41, 61) and (9, 61). The Direct3D driver's own order is read as the same round the
// other way: each corner still starts one line, so it lights the same pixels.
TEST_F(CardPages, AnOutlineIsFourDriverLinesThroughCornersAPixelOut) {
    static constexpr std::array<LineEnds, 4> kClockwise = {{
        {9, 19, 41, 19},   // top
        {41, 19, 41, 61},  // right
        {41, 61, 9, 61},   // bottom
        {9, 61, 9, 19},    // left
    }};
    static constexpr std::array<LineEnds, 4> kAntiClockwise = {{
        {9, 19, 9, 61},    // left
        {9, 61, 41, 61},   // bottom
        {41, 61, 41, 19},  // right
        {41, 19, 9, 19},   // top
    }};
    constexpr struct {
        const char* name;
        bool direct3d;
        float depth;
        float drawnDepth;
        const std::array<LineEnds, 4>& lines;
    } kCases[] = {
        {"another 3D driver goes round from the top left to the right", false, 5, 5, kClockwise},
        {"the Direct3D driver goes round from the top left downwards", true, 5, 5, kAntiClockwise},
        {"without a depth it lies at 2, as a fill does", false, kDefaultPageDepth, 2, kClockwise},
    };
    glaven.drawline = recordDriverLine;
    DriverTexture earlier{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        pauseArt.quads.clear();
        pauseArt.lines.clear();
        pauseArt.direct3d = c.direct3d;
        pauseArt.selected = &earlier;  // left selected by a shape drawn before
        FETEX_drawrect(10, 20, c.depth, 30, 40, 0x102030);
        EXPECT_TRUE(pauseArt.quads.empty()) << "lines, not quads";
        ASSERT_EQ(pauseArt.lines.size(), c.lines.size());
        for (size_t line = 0; line < c.lines.size(); ++line) {
            SCOPED_TRACE(line);
            const DrawnLine& drawn = pauseArt.lines[line];
            EXPECT_EQ((LineEnds{drawn.from.x, drawn.from.y, drawn.to.x, drawn.to.y}), c.lines[line]);
            EXPECT_EQ(drawn.texture, nullptr) << "no texture";
            for (const DriverVertex& end : {drawn.from, drawn.to}) {
                EXPECT_EQ(end.z, c.drawnDepth);
                EXPECT_EQ(end.colour, 0xFF102030u) << "the colour's own, opaque";
            }
        }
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

// The pixels of a window, row by row with a space between rows: 'r' red, 'w' white, '.' untouched, '?' any other.
std::string pictureOf(const TestWindow& window) {
    constexpr uint32_t kRed16 = 0xF800;
    constexpr uint32_t kWhite16 = 0xFFFF;
    std::string picture;
    const PixelValues pixels = window.pixels();
    for (size_t at = 0; at < pixels.size(); ++at) {
        if (at > 0 && at % window.record().width == 0) picture += ' ';
        picture += pixels[at] == kRed16 ? 'r' : pixels[at] == kWhite16 ? 'w' : pixels[at] == 0 ? '.' : '?';
    }
    return picture;
}

// The card is drawn on only while the match runs on a 3D driver, the pause is not the flat screen and the
// controls are in match mode. Each of the last two alone sends every routine to the current window, as it would
// without a card (the software cases show that); a menu over a match in play is the other side of both.
TEST_F(CardPages, WithoutAMatchInPlayTheRoutinesDrawInTheWindow) {
    constexpr struct {
        const char* name;
        PauseState paused;
        ControlsMode controls;
        bool onCard;
    } kCases[] = {
        {"a menu over the match, in match controls, on the card", PauseState::Menu, ControlsMode::Match, true},
        {"the flat pause screen", PauseState::FlatScreen, ControlsMode::Match, false},
        {"controls not in match mode", PauseState::Menu, ControlsMode::Menu, false},
        {"controls in set-up mode, not match mode", PauseState::Menu, ControlsMode::Setup, false},
    };
    const StartedMemory memory;
    glaven.drawline = recordDriverLine;
    TestShape art(ShapeType::Indexed8, 3, 2, {1});
    art.withTable(ShapeType::ClutRgb, {0, 0xFFFFFF});
    const int32_t page = FETEX_createpage(64, 64, 0, PixelFormatCode::Argb4444);
    const int32_t shape = FETEX_addshape(page, art.shape());
    FETEX_uploadpages();

    // Each at (1, 1), 3 x 2: a fill covers its width and height, an outline reaches (1 + 3, 1 + 2) with both corners,
    // and a shape keeps its own size.
    const auto fill = [] { FETEX_fillrect(1, 1, kDefaultPageDepth, 3, 2, 0xFF0000); };
    const auto outline = [] { FETEX_drawrect(1, 1, kDefaultPageDepth, 3, 2, 0xFF0000); };
    const auto ownSize = [&] { FETEX_drawshape(page, shape, 1, 1, kDefaultPageDepth, -1, -1, PageDraw::Opaque); };
    const auto quad = [&] {
        FETEX_drawquad(page, shape, {{{1, 1}, {4, 1}, {4, 3}, {1, 3}}}, kDefaultPageDepth, false);
    };
    const struct {
        const char* name;
        std::function<void()> draw;
        size_t quads, lines;  // on the card
        const char* picture;  // in the window
    } kRoutines[] = {
        {"a fill", fill, 1, 0, "...... .rrr.. .rrr.. ...... ......"},
        {"an outline", outline, 0, 4, "...... .rrrr. .r..r. .rrrr. ......"},
        {"a shape", ownSize, 1, 0, "...... .www.. .www.. ...... ......"},
        {"a quad of a shape", quad, 1, 0, "...... .www.. .www.. ...... ......"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        pauseArt.paused = c.paused;
        pauseArt.controls = c.controls;
        for (const auto& routine : kRoutines) {
            SCOPED_TRACE(routine.name);
            const TestWindow window(6, 5, 16);
            pauseArt.quads.clear();
            pauseArt.lines.clear();
            routine.draw();
            EXPECT_EQ(pauseArt.quads.size(), c.onCard ? routine.quads : 0);
            EXPECT_EQ(pauseArt.lines.size(), c.onCard ? routine.lines : 0);
            EXPECT_EQ(pictureOf(window), c.onCard ? "...... ...... ...... ...... ......" : routine.picture);
        }
    }
}

}  // namespace
