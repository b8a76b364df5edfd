// How the front end's render layer fills boxes, places and flips shapes, recolours palettes, reads pixels, keeps
// the cached shapes of each file apart and presents only its dirty zones. Expected pixels are worked out by hand:
// 16-bit values 0xF800 red, 0x07E0 green, 0x001F blue, 0xFFFF white, and 0x7BEF for white at half brightness.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "game/fe/core/palette_block.h"
#include "game/fe/core/render.h"
#include "game/fe/core/shape_cache.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kRed16 = 0xF800;
constexpr uint32_t kGreen16 = 0x07E0;
constexpr uint32_t kBlue16 = 0x001F;
constexpr uint32_t kWhite16 = 0xFFFF;
constexpr uint32_t kHalfWhite16 = 0x7BEF;
constexpr uint32_t kBlack16 = 0x0000;

struct PixelRect {
    int x0, y0, x1, y1;  // x1 and y1 excluded
};

// The window's pixels with `inside` in the rectangle and `outside` elsewhere.
PixelValues boxOf(int width, int height, PixelRect box, uint32_t inside, uint32_t outside) {
    PixelValues values;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
            values.push_back(in ? inside : outside);
        }
    }
    return values;
}

class FrontEndDrawing : public FrontEndTest {
protected:
    // The test window goes before the front end does, which must find its own display current again.
    void TearDown() override { selectbackwindow(); }
};

// ---- Boxes ----

TEST_F(FrontEndDrawing, BoxFillPaintsOnlyOpaqueColoursAndDarkensUnderAnyOther) {
    // An opaque box is filled at its truncated place and size; any other alpha darkens what lies under the box.
    constexpr struct {
        const char* name;
        FePoint corner;
        FePoint size;
        uint32_t colour;
        PixelRect covered;
        uint32_t inside;
    } kCases[] = {
        {"opaque red paints red", {2, 1}, {3, 2}, 0xFFFF0000, {2, 1, 5, 3}, kRed16},
        {"fractions are truncated, not rounded", {2.7f, 1.6f}, {3.9f, 2.8f}, 0xFFFF0000, {2, 1, 5, 3}, kRed16},
        {"alpha one below opaque darkens instead", {2, 1}, {3, 2}, 0xFEFF0000, {2, 1, 5, 3}, kHalfWhite16},
        {"half alpha darkens, ignoring the colour", {2, 1}, {3, 2}, 0x8000FF00, {2, 1, 5, 3}, kHalfWhite16},
        {"no alpha darkens as well", {2, 1}, {3, 2}, 0x00FF0000, {2, 1, 5, 3}, kHalfWhite16},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(8, 5, 16, kWhite16);
        FER_fillrect(c.corner, c.size, c.colour);
        EXPECT_EQ(window.pixels(), boxOf(8, 5, c.covered, c.inside, kWhite16));
    }
}

// ---- Shapes: which blit the draw mode chooses, and where ----

// 2 x 1 pixels of an 8-bit shape: index 0 red, index 255 (the transparent one) green in its table.
TestShape keyedPair() {
    PixelValues table(256, 0xFF00FF00);
    table[0] = 0xFFFF0000;
    return TestShape(ShapeType::Indexed8, 2, 1, {0, 255}).withTable(ShapeType::ClutArgb, table);
}

TEST_F(FrontEndDrawing, ShapeDrawModeChoosesOpaqueKeyedOrBlendedBlit) {
    constexpr struct {
        const char* name;
        uint32_t mode;
        uint32_t keyPixel;  // what the transparent index leaves at its place
    } kCases[] = {
        {"plain draw shows the transparent index's colour", 0, kGreen16},
        {"transparent leaves the window under index 255", kFeDrawTransparent, kBlack16},
        {"alpha blend wins over transparent and blends the table's opaque colour", kFeDrawTransparent | kFeDrawAlpha,
         kGreen16},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(4, 1, 16);
        TestShape pair = keyedPair();
        const FeShape node = FER_cacheshaperecord(&pair.shape(), FEOBJ_makeid("PAIR"));
        ASSERT_TRUE(node);
        FER_setdrawmode(c.mode);
        FER_drawshape(node, {1, 0});
        EXPECT_EQ(window.pixels(), (PixelValues{kBlack16, kRed16, c.keyPixel, kBlack16}));
    }
}

TEST_F(FrontEndDrawing, AlphaBlendedShapeMixesWithWhatIsUnder) {
    // Black at half alpha over white: half brightness with the alpha bit, plain black without it.
    constexpr struct {
        const char* name;
        uint32_t mode;
        uint32_t inside;
    } kCases[] = {
        {"alpha bit blends", kFeDrawAlpha, kHalfWhite16},
        {"no alpha bit copies the colour", 0, kBlack16},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(4, 4, 16, kWhite16);
        TestShape shape(ShapeType::Argb8888, 2, 2, {0x80000000});
        const FeShape node = FER_cacheshaperecord(&shape.shape(), FEOBJ_makeid("HALF"));
        FER_setdrawmode(c.mode);
        FER_drawshape(node, {1, 1});
        EXPECT_EQ(window.pixels(), boxOf(4, 4, {1, 1, 3, 3}, c.inside, kWhite16));
    }
}

TEST_F(FrontEndDrawing, ShapeLandsWithItsHotSpotOnTheNearestPixel) {
    // (3.6, 1.4) is taken to (4, 1); the hot spot one pixel in from the left puts the shape's left edge at 3.
    TestWindow window(6, 3, 16);
    TestShape pair = keyedPair();
    pair.shape().setHotSpot(1, 0);
    const FeShape node = FER_cacheshaperecord(&pair.shape(), FEOBJ_makeid("PAIR"));
    FER_setdrawmode(0);
    FER_drawshape(node, {3.6f, 1.4f});
    PixelValues expected(18, kBlack16);
    expected[6 + 3] = kRed16;
    expected[6 + 4] = kGreen16;
    EXPECT_EQ(window.pixels(), expected);
}

// ---- Labels ----

// A label is moved within its room by half (centred) or all (right) of the room that the text leaves, which is less
// than nothing when the text is wider than its room. "AB" in the library's font is 16 pixels wide.
TEST_F(FrontEndDrawing, ALabelIsAlignedWithinItsRoom) {
    constexpr struct {
        const char* name;
        FeAlign align;
        float room;
        int offset;
    } kCases[] = {
        {"left", FeAlign::Left, 40, 0},
        {"centred", FeAlign::Centre, 40, 12},
        {"right", FeAlign::Right, 40, 24},
        {"centred in too little room", FeAlign::Centre, 8, -4},
        {"right in too little room", FeAlign::Right, 8, -8},
    };
    const auto firstLitColumn = [](const TestWindow& window) {
        const PixelValues pixels = window.pixels();
        for (int x = 0; x < 80; ++x) {
            for (int y = 0; y < 16; ++y) {
                if (pixels[static_cast<size_t>(y * 80 + x)] != kBlack16) return x;
            }
        }
        return -1;
    };
    FER_setfont(0);
    ASSERT_EQ(FER_measuretext("AB").x, 16);
    int leftEdge = -1;
    {
        TestWindow window(80, 16, 16, kBlack16);
        FER_drawlabel("AB", {20, 0}, 40, {.font = 0, .colour = 0, .align = FeAlign::Left});
        leftEdge = firstLitColumn(window);
    }
    ASSERT_GE(leftEdge, 20) << "the text shows";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(80, 16, 16, kBlack16);
        FER_drawlabel("AB", {20, 0}, c.room, {.font = 0, .colour = 0, .align = c.align});
        EXPECT_EQ(firstLitColumn(window), leftEdge + c.offset);
    }
}

// ---- Quads, polygons and flips ----

// A 16 x 8 shape in four quadrants: red, green over blue and index 255, clear black in its table. Blits leave index
// 255 out; the mappers leave out what its clear entry becomes, and the blending one blends it away.
TestShape quadrants() {
    PixelValues pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) pixels.push_back(y < 4 ? (x < 8 ? 0 : 1) : (x < 8 ? 2 : 255));
    }
    PixelValues table(256, 0xFFFFFFFF);
    table[0] = 0xFFFF0000;
    table[1] = 0xFF00FF00;
    table[2] = 0xFF0000FF;
    table[255] = 0x00000000;
    return TestShape(ShapeType::Indexed8, 16, 8, pixels).withTable(ShapeType::ClutArgb, table);
}

constexpr uint32_t kGrey16 = 0x8410;  // the window before drawing

enum class Drawer { Shape, Quad, Polygon };

// The colour nearest to each pixel, of those that a drawing here can leave: the filtered mapper may miss a
// channel's last bit.
uint32_t nearestKnown(uint32_t pixel) {
    const auto distance = [](uint32_t a, uint32_t b) {
        const int red = static_cast<int>(a >> 11) - static_cast<int>(b >> 11);
        const int green = static_cast<int>(a >> 5 & 63) / 2 - static_cast<int>(b >> 5 & 63) / 2;
        const int blue = static_cast<int>(a & 31) - static_cast<int>(b & 31);
        return red * red + green * green + blue * blue;
    };
    uint32_t best = kBlack16;
    for (const uint32_t known : {kRed16, kGreen16, kBlue16, kWhite16, kBlack16, kGrey16}) {
        if (distance(pixel, known) < distance(pixel, best)) best = known;
    }
    return best;
}

// Well inside the four quadrants of the place (4, 4)-(20, 12), clockwise from the top left.
std::array<uint32_t, 4> quadrantSamples(const TestWindow& window) {
    const PixelValues pixels = window.pixels();
    const auto at = [&](int x, int y) { return nearestKnown(pixels[y * 24 + x]); };
    return {at(6, 5), at(17, 5), at(17, 10), at(6, 10)};
}

TEST_F(FrontEndDrawing, FlipBitsMirrorShapesQuadsAndPolygons) {
    using Q = std::array<uint32_t, 4>;  // top left, top right, bottom right, bottom left
    const Q upright{kRed16, kGreen16, kBlack16, kBlue16};
    const Q mirrored{kGreen16, kRed16, kBlue16, kBlack16};
    const Q upsideDown{kBlue16, kBlack16, kGreen16, kRed16};
    const Q halfTurn{kBlack16, kBlue16, kRed16, kGreen16};
    const Q keyed{kRed16, kGreen16, kGrey16, kBlue16};
    const Q keyedMirrored{kGreen16, kRed16, kBlue16, kGrey16};
    const Q keyedUpsideDown{kBlue16, kGrey16, kGreen16, kRed16};
    const Q keyedHalfTurn{kGrey16, kBlue16, kRed16, kGreen16};
    const Q filledWhite{kWhite16, kWhite16, kWhite16, kWhite16};
    const struct {
        const char* name;
        Drawer drawer;
        uint32_t mode;
        Q expected;
    } kCases[] = {
        {"shape unflipped", Drawer::Shape, 0, upright},
        {"shape flipped horizontally", Drawer::Shape, kFeDrawFlipX, mirrored},
        {"shape flipped vertically", Drawer::Shape, kFeDrawFlipY, upsideDown},
        {"shape with both flips turns a half turn", Drawer::Shape, kFeDrawFlipX | kFeDrawFlipY, halfTurn},
        {"shape keyed leaves index 255 out", Drawer::Shape, kFeDrawTransparent, keyed},
        {"flipped keyed shape is mapped with its key", Drawer::Shape, kFeDrawFlipX | kFeDrawTransparent, keyedMirrored},
        {"quad unflipped", Drawer::Quad, 0, upright},
        {"quad flipped horizontally", Drawer::Quad, kFeDrawFlipX, mirrored},
        {"quad flipped vertically", Drawer::Quad, kFeDrawFlipY, upsideDown},
        {"quad with both flips", Drawer::Quad, kFeDrawFlipX | kFeDrawFlipY, halfTurn},
        {"quad transparent is mapped with its key", Drawer::Quad, kFeDrawTransparent, keyed},
        {"quad alpha blended is mapped with its key", Drawer::Quad, kFeDrawAlpha, keyed},
        {"polygon of four with the quad bit maps the shape", Drawer::Polygon, kFeDrawQuad, keyed},
        {"mapped polygon flipped horizontally", Drawer::Polygon, kFeDrawQuad | kFeDrawFlipX, keyedMirrored},
        {"mapped polygon flipped vertically", Drawer::Polygon, kFeDrawQuad | kFeDrawFlipY, keyedUpsideDown},
        {"mapped polygon with both flips", Drawer::Polygon, kFeDrawQuad | kFeDrawFlipX | kFeDrawFlipY, keyedHalfTurn},
        {"polygon without the quad bit is filled white", Drawer::Polygon, 0, filledWhite},
        {"flips do not turn a plain fill into a mapping", Drawer::Polygon, kFeDrawFlipX, filledWhite},
    };
    const std::array<FePoint, 4> corners{FePoint{4, 4}, FePoint{20, 4}, FePoint{20, 12}, FePoint{4, 12}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(24, 16, 16, kGrey16);
        TestShape shape = quadrants();
        const FeShape node = FER_cacheshaperecord(&shape.shape(), FEOBJ_makeid("QUAD"));
        ASSERT_TRUE(node);
        FER_setdrawmode(c.mode);
        switch (c.drawer) {
            case Drawer::Shape: FER_drawshape(node, {4, 4}); break;
            case Drawer::Quad: FER_drawshapequad(node, {4, 4}, {16, 8}); break;
            case Drawer::Polygon: FER_drawpolygon(node, corners, std::nullopt); break;
        }
        EXPECT_EQ(quadrantSamples(window), c.expected);
    }
}

TEST_F(FrontEndDrawing, PolygonOfThreeIsFilledEvenWithTheQuadBit) {
    // The triangle (4, 4), (20, 4), (4, 12) covers the top two samples and the bottom left one.
    TestWindow window(24, 16, 16, kGrey16);
    TestShape shape = quadrants();
    const FeShape node = FER_cacheshaperecord(&shape.shape(), FEOBJ_makeid("QUAD"));
    FER_setdrawmode(kFeDrawQuad);
    const std::array<FePoint, 3> corners{FePoint{4, 4}, FePoint{20, 4}, FePoint{4, 12}};
    FER_drawpolygon(node, corners, std::nullopt);
    EXPECT_EQ(quadrantSamples(window), (std::array<uint32_t, 4>{kWhite16, kWhite16, kGrey16, kWhite16}));
}

TEST_F(FrontEndDrawing, PolygonFlagDarkensWhatTheFillCovers) {
    TestWindow window(8, 6, 16, kWhite16);
    TestShape shape = quadrants();
    const FeShape node = FER_cacheshaperecord(&shape.shape(), FEOBJ_makeid("QUAD"));
    FER_setdrawmode(kFeDrawDarken);
    const std::array<FePoint, 4> corners{FePoint{2, 1}, FePoint{6, 1}, FePoint{6, 4}, FePoint{2, 4}};
    FER_drawpolygon(node, corners, std::nullopt);
    EXPECT_EQ(window.pixels(), boxOf(8, 6, {2, 1, 6, 4}, kHalfWhite16, kWhite16));
}

// ---- Palettes ----

// An 8-bit shape of four pixels with a table of the given type.
TestShape tabled(ShapeType tableType, const PixelValues& entries) {
    return TestShape(ShapeType::Indexed8, 4, 1, {0, 1, 2, 3}).withTable(tableType, entries);
}

// The table's entries as stored, read straight from the shape's bytes.
PixelValues tableEntries(const TestShape& shape, int entryBytes, int count) {
    const size_t table = kShapeHeaderSize + 4;  // after the 4 x 1 pixels
    PixelValues entries;
    for (int index = 0; index < count; ++index) {
        uint32_t value = 0;
        std::memcpy(&value, shape.bytes().data() + table + kShapeHeaderSize + index * entryBytes, entryBytes);
        entries.push_back(value);
    }
    return entries;
}

// Named by the palette messages that use them (80 grey, 81 alpha, 82 fade towards, 83 tint), whose arithmetic
// each operation follows.
enum class Recolour { Grey, ScaleAlpha, FadeTowards, TintWith };

TEST_F(FrontEndDrawing, PaletteRecolouringWorksEachEntryAsTheLookNeeds) {
    // Every division by 256 truncates. Fading and tinting then multiply each channel by the entry's alpha.
    const struct {
        const char* name;
        Recolour operation;
        uint32_t colour;
        int32_t amount;
        PixelValues before;
        PixelValues after;
    } kCases[] = {
        {"grey averages the channels and keeps alpha",
         Recolour::Grey,
         0,
         0,
         {0xFF306090, 0x80010203, 0x00FF0000, 0xFFFFFFFF},
         {0xFF606060, 0x80020202, 0x00555555, 0xFFFFFFFF}},
        {"half alpha scale halves alpha, colours stay",
         Recolour::ScaleAlpha,
         0,
         128,
         {0xFF102030, 0x80102030, 0x01102030, 0x00102030},
         {0x7F102030, 0x40102030, 0x00102030, 0x00102030}},
        {"full alpha scale changes nothing",
         Recolour::ScaleAlpha,
         0,
         256,
         {0xFF102030, 0x80102030, 0x01102030, 0x00102030},
         {0xFF102030, 0x80102030, 0x01102030, 0x00102030}},
        {"no alpha scale clears alpha",
         Recolour::ScaleAlpha,
         0,
         0,
         {0xFF102030, 0x80102030, 0x01102030, 0x00102030},
         {0x00102030, 0x00102030, 0x00102030, 0x00102030}},
        {"fade half way to a colour, then by alpha",
         Recolour::FadeTowards,
         0x402000,
         128,
         {0xFFC0C0C0, 0x80C0C0C0, 0x00C0C0C0, 0xFF808080},
         {0xFF7F6F5F, 0x80403830, 0x00000000, 0xFF5F4F3F}},
        {"fade all the way lands on the colour, by alpha",
         Recolour::FadeTowards,
         0x402000,
         256,
         {0xFFC0C0C0, 0x80C0C0C0, 0x00C0C0C0, 0xFF808080},
         {0xFF3F1F00, 0x80201000, 0x00000000, 0xFF3F1F00}},
        {"no fade still multiplies by alpha",
         Recolour::FadeTowards,
         0x402000,
         0,
         {0xFFC0C0C0, 0x80C0C0C0, 0x00C0C0C0, 0xFF808080},
         {0xFFBFBFBF, 0x80606060, 0x00000000, 0xFF7F7F7F}},
        {"tint half way scales by the colour, then by alpha",
         Recolour::TintWith,
         0x804000,
         128,
         {0xFFC0C0C0, 0x80C0C0C0, 0x00C0C0C0, 0xFF808080},
         {0xFF8F775F, 0x80483C30, 0x00000000, 0xFF5F4F3F}},
        {"full tint multiplies by the colour",
         Recolour::TintWith,
         0x804000,
         256,
         {0xFFC0C0C0, 0x80C0C0C0, 0x00C0C0C0, 0xFF808080},
         {0xFF5F2F00, 0x80301800, 0x00000000, 0xFF3F1F00}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape = tabled(ShapeType::ClutArgb, c.before);
        std::optional<FePalette> palette = FePalette::of(shape.shape());
        ASSERT_TRUE(palette);
        switch (c.operation) {
            case Recolour::Grey: palette->grey(); break;
            case Recolour::ScaleAlpha: palette->scaleAlpha(c.amount); break;
            case Recolour::FadeTowards: palette->fadeTowards(c.colour, c.amount); break;
            case Recolour::TintWith: palette->tintWith(c.colour, c.amount); break;
        }
        EXPECT_EQ(tableEntries(shape, 4, 4), c.before) << "the shape's own table changed before the copy went back";
        palette->copyTo(shape.shape());
        EXPECT_EQ(tableEntries(shape, 4, 4), c.after);
    }
}

TEST_F(FrontEndDrawing, PaletteRecolouringLeavesTablesOfThreeByteColoursAlone) {
    // Only tables of 32-bit colours are recoloured. Scaling alpha in a table that has none would rewrite its colours.
    const PixelValues rgb{0x102030, 0x405060, 0x708090, 0xA0B0C0};
    for (const Recolour operation : {Recolour::Grey, Recolour::ScaleAlpha, Recolour::FadeTowards, Recolour::TintWith}) {
        SCOPED_TRACE(static_cast<int>(operation));
        TestShape shape = tabled(ShapeType::ClutRgb, rgb);
        std::optional<FePalette> palette = FePalette::of(shape.shape());
        ASSERT_TRUE(palette);
        switch (operation) {
            case Recolour::Grey: palette->grey(); break;
            case Recolour::ScaleAlpha: palette->scaleAlpha(0); break;
            case Recolour::FadeTowards: palette->fadeTowards(0, 256); break;
            case Recolour::TintWith: palette->tintWith(0, 256); break;
        }
        palette->copyTo(shape.shape());
        EXPECT_EQ(tableEntries(shape, 3, 4), rgb);
    }
}

// ---- Reading pixels ----

TEST_F(FrontEndDrawing, ReadPixelGivesTheStoredValueOfEachShapeType) {
    // A pixel wider than a byte is read whole, at its own place in the row.
    const struct {
        const char* name;
        TestShape shape;
        int x, y;
        uint32_t value;
    } kCases[] = {
        {"16-bit 565 second row", TestShape(ShapeType::Rgb565, 3, 2, {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666}),
         2, 1, 0x6666},
        {"16-bit 565 second pixel", TestShape(ShapeType::Rgb565, 3, 2, {0x1111, 0x2222, 0x3333}), 1, 0, 0x2222},
        {"16-bit 1555", TestShape(ShapeType::Argb1555, 2, 1, {0x8001, 0x7C00}), 1, 0, 0x7C00},
        {"16-bit 4444", TestShape(ShapeType::Argb4444, 2, 1, {0xF0F0, 0x0F0F}), 1, 0, 0x0F0F},
        {"32-bit", TestShape(ShapeType::Argb8888, 2, 2, {0x80112233, 0x01020304, 0xAABBCCDD, 0x55667788}), 0, 1,
         0xAABBCCDD},
        {"24-bit", TestShape(ShapeType::Rgb888, 2, 1, {0x123456, 0xABCDEF}), 1, 0, 0xABCDEF},
        {"8-bit looks up its palette",
         TestShape(ShapeType::Indexed8, 3, 1, {2, 0, 1})
             .withTable(ShapeType::ClutArgb, {0xFF102030, 0xFF405060, 0x80FFFFFF}),
         0, 0, 0x80FFFFFF},
        {"8-bit third pixel",
         TestShape(ShapeType::Indexed8, 3, 1, {2, 0, 1})
             .withTable(ShapeType::ClutArgb, {0xFF102030, 0xFF405060, 0x80FFFFFF}),
         2, 0, 0xFF405060},
        {"4-bit gives nothing",
         TestShape(ShapeType::Indexed4, 2, 1, {1, 2}).withTable(ShapeType::ClutArgb, {0, 0xFF123456, 0xFF654321}), 1, 0,
         0},
        {"a column past the edge gives nothing", TestShape(ShapeType::Rgb565, 2, 2, {0x1111}), 2, 0, 0},
        {"a row past the bottom gives nothing", TestShape(ShapeType::Rgb565, 2, 2, {0x1111}), 0, 2, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape = c.shape;
        EXPECT_EQ(FER_readpixel(shape.shape(), c.x, c.y), c.value);
    }
}

// ---- The shape cache ----

struct ArtFile {
    Bytes bytes = plainShapeFile({{"RED ", 40, 20, kArtRed}, {"GRN ", 8, 4, kArtGreen}});
    ShapeFile* file = asShapeFile(bytes);
};

TEST_F(FrontEndDrawing, CacheKeepsShapesOfEachFileApart) {
    ArtFile art;
    ArtFile other;
    const FeShape mine = FER_cacheshape(art.file, FEOBJ_makeid("RED"));
    const FeShape theirs = FER_cacheshape(other.file, FEOBJ_makeid("RED"));
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine.get(), theirs.get());
    EXPECT_EQ(FER_findcached(other.file, FEOBJ_makeid("RED")).get(), theirs.get());
    EXPECT_FALSE(FER_findcached(art.file, FEOBJ_makeid("GRN"))) << "a shape never asked for is not cached";
    EXPECT_FALSE(FER_cacheshape(art.file, FEOBJ_makeid("BLU"))) << "a shape the file lacks gives no node";
}

// ---- Zones ----

TEST_F(FrontEndDrawing, DrawingStartsWithZonesOnAndNoDrawMode) {
    EXPECT_TRUE(FER_zonemode());
    EXPECT_EQ(FER_drawmode(), 0u);
}

TEST_F(FrontEndDrawing, OnlyZonesAddedWhileZoneModeIsOnArePresented) {
    // A red box drawn into the back page reaches the display through its zone, and only with zone mode on.
    constexpr struct {
        const char* name;
        bool zoneMode;
        bool addZone;
        uint32_t shown;
    } kCases[] = {
        {"a zone with zone mode on shows the box", true, true, kArtRed},
        {"no zone, nothing new is shown", true, false, kArtBlue},
        {"zone mode off: adding and flipping zones do nothing", false, true, kArtBlue},
    };
    open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frames(2);
        ASSERT_EQ(colourAt(310, 310), kArtBlue);
        FER_setzonemode(c.zoneMode);
        selectbackwindow();
        FER_fillrect({300, 300}, {20, 20}, 0xFFFF0000);
        if (c.addZone) FER_addzone({300, 300, 320, 320});
        FER_flipzones();
        releasecurrentwindow();
        EXPECT_EQ(colourAt(310, 310), c.shown);
        FER_setzonemode(true);
        selectbackwindow();
        FER_fillrect({300, 300}, {20, 20}, 0xFF0000FF);
        FER_addzone({300, 300, 320, 320});
        FER_flipzones();
        releasecurrentwindow();
    }
}

}  // namespace
