/*
 * Takes pictures from their SVG source to the screen and compares the result with the source. The
 * badge is rendered, stored as shapes in several pixel formats, packed in an archive, unpacked
 * again, drawn by the engine into a window and read back as an image. The remaining tests cover
 * palette reduction, the placing of shapes in texture cells, and the source position that build
 * errors report. Exact equality is not expected where formats lose precision, so largestDifference
 * is compared with a tolerance.
 */
#include <gmock/gmock.h>

#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/unpack.h"
#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/folders.h"
#include "tests/tools/mkdata/build_errors.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/core/random.h"
#include "tools/mkdata/picture/cells.h"
#include "tools/mkdata/picture/svg.h"
#include "tools/mkdata/picture_sheets/read_back.h"

namespace mkdata {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Windows are cleared to this colour and the expected images are flattened onto it; the two must
// match for a comparison to mean anything.
constexpr Colour kBackdrop = Colour::fromRgb(0x20A060);

// Odd in width, with a gradient, opaque black, a half-clear band and clear corners.
constexpr std::string_view kBadge = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="33" height="32">
  <linearGradient id="glow"><stop stop-color="var(--accent)"/><stop offset="1" stop-color="var(--club)"/></linearGradient>
  <circle cx="16" cy="14" r="12" fill="url(#glow)"/>
  <rect x="12" y="10" width="6" height="6"/>
  <rect y="28" width="33" height="4" fill="white" opacity="0.4"/>
</svg>)svg";

// Only accent is defined. The badge also uses club, so a caller has to supply that itself, or
// leave it out to provoke an error.
Look testLook() {
    const ScratchFolder folder;
    writeFileBytes("look.toml", asBytes("[colours]\naccent = '#ffb020'"));
    Sources sources(".");
    return Look(sources);
}

// Alpha is ignored and the sizes are not compared; the second image needs at least as many pixels
// as the first.
int largestDifference(const Image& one, const Image& other) {
    int largest = 0;
    for (size_t at = 0; at < one.pixels.size(); ++at) {
        for (const auto channel : {&Colour::red, &Colour::green, &Colour::blue}) {
            largest = std::max(largest, std::abs(one.pixels[at].*channel - other.pixels[at].*channel));
        }
    }
    return largest;
}

// Brings the source down to what a keyed format can show, where a pixel is either opaque or
// absent.
Image withoutTranslucency(Image image) {
    for (Colour& pixel : image.pixels) pixel.alpha = pixel.alpha >= kLeastVisibleAlpha ? 255 : 0;
    return image;
}

Image drawnOnScreen(const ShapeRecord& shape, void (*draw)(const ShapeRecord&, int, int), int depth = 16) {
    WIND* window = createwindow(shape.width(), shape.height(), depth, kMemLow);
    // Clearing and drawing are not told which window to use, so it has to be made current first.
    setcurrentwindow(window);
    clearwindow(colourtopixel(kBackdrop.argb()));
    draw(shape, 0, 0);
    // The image has to be taken before the window that holds the pixels is purged.
    Image image = imageOfShape(window->shape());
    purgewindow(window);
    return image;
}

TEST(BuiltShapes, LoadFromAPackedArchiveAndDrawAsTheirSourceLooks) {
    const Image source = Svg(kBadge, {"badge.svg"}, testLook(), {{"club", "#2040ff"}}).image();
    // Makes sure the source really has both a clear pixel and an opaque black one, which a keyed
    // format must not confuse.
    ASSERT_EQ(source.at(0, 0), kClear);
    ASSERT_EQ(source.at(14, 12), kBlack);
    // Carries a different table type, a comment and a negative position, the last two of which are
    // read back at the end of the test.
    Shape plainTable = reducedShape("rgb8", source);
    plainTable.tableType = ShapeType::ClutRgb;
    plainTable.comment = "TRANS";
    plainTable.x = -5;
    // The names are the keys for locateshape below. The two formats with several bits of alpha get
    // premultiplied colours; the others get the source as it is.
    const std::vector shapes = {reducedShape("key8", source),
                                reducedShape("mix8", source, {.alpha = Alpha::Blended}),
                                plainTable,
                                trueColourShape("_565", source, ShapeType::Rgb565),
                                trueColourShape("1555", source, ShapeType::Argb1555),
                                trueColourShape("_888", source, ShapeType::Rgb888),
                                trueColourShape("4444", premultiplied(source), ShapeType::Argb4444),
                                trueColourShape("8888", premultiplied(source), ShapeType::Argb8888)};
    Archive archive;
    archive.add("badge.fsh", shapeFile(shapes));

    const StartedDrawing drawing;
    const Bytes stored = packed(archive.bytes());
    Bytes loaded(unpacksize(stored));
    unpack(stored, loaded);
    // The shape file lies inside the loaded bytes, so that buffer must stay alive while shapes are
    // drawn.
    ShapeFile* file = asShapeFile(writablebigentry(loaded, locatebigentrybyname(loaded, "badge.fsh")));
    ASSERT_NE(file, nullptr);

    constexpr int kScreenRounding = 16;  // two steps of a five-bit channel
    const struct {
        const char* name;
        int depth;
    } keyed[] = {{"key8", 16}, {"rgb8", 16}, {"_565", 16}, {"1555", 16}, {"_888", 24}};
    for (const auto& [name, depth] : keyed) {
        const Image drawn = drawnOnScreen(*locateshape(file, name), drawshapeclut, depth);
        EXPECT_LE(largestDifference(drawn, flattened(withoutTranslucency(source), kBackdrop)), kScreenRounding) << name;
    }
    for (const char* name : {"mix8", "4444", "8888"}) {
        const Image drawn = drawnOnScreen(*locateshape(file, name), drawshapealpha);
        // Blending is allowed about one five-bit step more, 24 in all.
        EXPECT_LE(largestDifference(drawn, flattened(source, kBackdrop)), kScreenRounding + 8) << name;
    }
    EXPECT_STREQ(getshapecomment(*locateshape(file, "rgb8")), "TRANS");
    EXPECT_EQ(locateshape(file, "rgb8")->x(), -5);
}

TEST(PaletteReduction, StaysWithinItsIndices) {
    const Image sky = Image::painted(256, 16, [](int x, int y) { return y ? mix(kBlack, kWhite, x / 255.0) : kClear; });
    Palette base = blankPalette();
    // Entries 0 and 33 lie just outside the range of 1 to 32, so a palette that spills over at
    // either end changes one of them.
    base[0] = base[33] = Colour::fromRgb(0x808080);
    for (const Dither dither : {Dither::None, Dither::Diffused}) {
        const Reduction reduction{.indices = {1, 32}, .dither = dither};
        const Palette palette = computePalette({&sky, 1}, reduction, base);
        EXPECT_TRUE(palette[0] == base[0] && palette[33] == base[33]);
        const IndexedImage reduced = reduce(sky, palette, reduction);
        EXPECT_EQ(reduced.at(9, 0), kTransparentIndex);
        // Spreading 32 greys over 256 levels puts them about 8 apart, so the nearest is at most 4
        // away. Diffusion may choose a farther neighbour to even out the error.
        EXPECT_LE(largestDifference(expand(reduced, palette), sky), dither == Dither::None ? 4 : 9);
        checkIndices(reduced, reduction.indices, {});
        // With the range shortened by one, entry 32 must be reported, which also shows that the
        // last entry was in use.
        EXPECT_THAT(buildErrorOf([&] { checkIndices(reduced, {1, 31}, {"sky.svg"}); }), HasSubstr("colour 32"));
    }
}

// The number serves as the name and as the source line, so 7 gives "0007" at page.toml:7 and an
// error tells which shape caused it.
Shape blankShape(int number, int width, int height) {
    return indexedShape(zeroPadded(number, 4), IndexedImage(width, height), {}, {"page.toml", number});
}

TEST(TextureCells, HoldEveryShapeWithoutOverlap) {
    Random random("cells");
    std::vector<Shape> shapes{blankShape(1, 128, 128)};
    for (int number = 2; number < 50; ++number) {
        // Drawn in a statement of its own because the order in which arguments are evaluated is
        // not fixed, and two draws in one call could swap width and height between compilers.
        const int width = random.between(4, 40);
        shapes.push_back(blankShape(number, width, random.between(4, 40)));
    }
    packIntoCells(shapes, {.side = 128, .cells = {{0, 0}, {1, 0}, {0, 1}}});
    checkCells(shapes, 128);
    // The three cells form an L, so a shape in the right column must lie in the top row; a corner
    // at (128, 128) would fail.
    for (const Shape& shape : shapes) EXPECT_TRUE(shape.x < 128 ? shape.y < 256 : shape.x < 256 && shape.y < 128);
}

TEST(BadPictures, StopTheBuildAtTheirSource) {
    const auto pack = [](std::vector<Shape> shapes) {
        return buildErrorOf([&] { packIntoCells(shapes, {.side = 64}); });
    };
    EXPECT_EQ(pack({blankShape(7, 65, 8)}),
              "page.toml:7: error: shape \"0007\" (65 x 8) is too large for a cell of 64 x 64");
    // The heights 40 and 25 add up to 65, one more than the cell, and the first shape leaves no
    // room beside it.
    EXPECT_THAT(pack({blankShape(1, 64, 40), blankShape(2, 8, 25)}), StartsWith("page.toml:2: "));

    std::vector shapes = {blankShape(1, 8, 8), blankShape(2, 8, 8)};
    EXPECT_THAT(buildErrorOf([&] { checkCells(shapes, 64); }), HasSubstr("overlaps"));
    // 57 + 8 = 65, one pixel past the edge of the cell.
    shapes[1].x = 57;
    EXPECT_THAT(buildErrorOf([&] { checkCells(shapes, 64); }), HasSubstr("crosses"));
    shapes[1].name = "0001";
    EXPECT_THAT(buildErrorOf([&] { shapeFile(shapes); }), StartsWith("page.toml:2: "));

    const Look look = testLook();
    // The second line of the badge holds the gradient that uses club, which gets no value here.
    EXPECT_THAT(buildErrorOf([&] { Svg(kBadge, {"badge.svg"}, look); }), StartsWith("badge.svg:2: error: \"club\""));
    EXPECT_THAT(buildErrorOf([&] { Svg("<svg>\n\n<g></svg>", {"torn.svg"}, look); }), StartsWith("torn.svg:3: "));
}

}  // namespace
}  // namespace mkdata
