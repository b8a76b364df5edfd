/*
 * Cuts drawn sheets into named pictures and turns pictures into shapes. readSheet draws the whole
 * sheet, crops its pictures and paints any words on them. Paletted shapes need a palette first,
 * from paletteOf or sharedPalette, and indexedShapes must be given only indices which that palette
 * has filled. translucentShapes needs no palette, and inCells packs finished shapes.
 */
#include "tools/mkdata/kinds/ground/pictures.h"

#include <algorithm>
#include <cstdio>

#include "tools/mkdata/picture/cells.h"
#include "tools/mkdata/picture/words.h"

namespace mkdata {
namespace {

// The image is the full-colour one with its alpha, and one pixel below the limit is enough to mark
// the shape.
Shape markedIfCutOut(Shape shape, const Image& image) {
    if (std::ranges::any_of(image.pixels, [](Colour pixel) { return pixel.alpha < kLeastVisibleAlpha; }))
        shape.comment = "TRANS";
    return shape;
}

Image withWords(const Image& picture, const Node& lines, const Look& look) {
    Canvas canvas(picture.width, picture.height);
    canvas.draw(picture, {0, 0});
    drawWords(canvas, lines, look);
    return canvas.image();
}

}  // namespace

Pictures readSheet(Sources& sources, std::string_view path, const SvgValues& values, const Node* words) {
    constexpr std::string_view kOpening = "<svg id=";
    refuseSvgText(sources, path, sources.locate(path), kWordsSource);
    const std::string text = sources.text(path);
    const Image sheet = Svg(sources, path, values).image();
    Pictures pictures;
    // The sheet's text is searched directly, so a picture is found only if id is the first thing
    // in its svg tag.
    for (size_t at = text.find(kOpening); at != std::string::npos; at = text.find(kOpening, at + 1)) {
        const Location where =
            sources.locate(path, 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')));
        char name[16];
        int x = 0, y = 0, width = 0, height = 0;
        // The name has room for 15 characters. A longer one does not meet its closing quote, so
        // the scan ends after one value and the build stops.
        if (std::sscanf(&text[at], R"(<svg id="%15[^"]" x="%4d" y="%4d" width="%4d" height="%4d")", name, &x, &y,
                        &width, &height) != 5) {
            fail(where, "a picture needs id, x, y, width and height, in that order");
        }
        // The size is tested first, as the last pixel lies at x + width - 1. On a sheet 128 wide,
        // a picture at x = 96 may be 32 wide but not 33.
        if (width < 1 || height < 1 || !sheet.contains(x, y) || !sheet.contains(x + width - 1, y + height - 1))
            fail(where, "the picture does not lie on the sheet");
        pictures.push_back({name, sheet.cropped(x, y, width, height), where});
    }
    if (pictures.empty()) fail(sources.locate(path), "the sheet has no pictures");
    if (!words) return pictures;
    const Look look(sources);
    // Each entry's key is the name of the picture that its words go on.
    for (const Node& lines : words->items()) {
        const auto picture = std::ranges::find(pictures, lines.key(), &Picture::name);
        if (picture == pictures.end()) lines.fail(path, " has no picture \"", lines.key(), "\"");
        picture->image = withWords(picture->image, lines, look);
    }
    return pictures;
}

SvgValues sheetValues(const Node& table) {
    SvgValues values;
    for (const Node& value : table.items()) values[value.key()] = value.text();
    return values;
}

std::vector<Colour> readColours(const Node& names, const Look& look) {
    std::vector<Colour> colours;
    for (const Node& name : names.items()) colours.push_back(look.colour(name));
    // With this limit the colours can fill a palette from index 0 without reaching the entry at
    // kLightShadeIndex.
    if (colours.empty() || colours.size() > kLightShadeIndex)
        names.fail("expected 1 to ", int{kLightShadeIndex}, " colours");
    return colours;
}

Palette paletteOf(std::span<const Colour> colours) {
    Palette palette = blankPalette();
    // Unused entries repeat the first colour, so there must be at least one. Three colours take
    // indices 0 to 2, and the first fills the rest up to the transparent index.
    std::fill_n(palette.begin(), kTransparentIndex, colours.front());
    std::ranges::copy(colours, palette.begin());
    return palette;
}

Palette sharedPalette(const Pictures& pictures, IndexRange indices) {
    std::vector<Image> images;
    for (const Picture& picture : pictures) images.push_back(picture.image);
    Palette palette = computePalette(images, {.indices = indices});
    // Entries after the range repeat its first colour. Those before the range are not touched
    // here, and makeTurf sets its mean colour in one of them.
    std::fill(palette.begin() + indices.last + 1, palette.begin() + kTransparentIndex, palette[indices.first]);
    return palette;
}

Shapes indexedShapes(const Pictures& pictures, const Palette& palette, IndexRange indices) {
    Shapes shapes;
    for (const auto& [name, image, where] : pictures) {
        shapes.push_back(
            markedIfCutOut(indexedShape(name, reduce(image, palette, {.indices = indices}), palette, where), image));
    }
    return shapes;
}

Shapes translucentShapes(const Pictures& pictures) {
    Shapes shapes;
    for (const auto& [name, image, where] : pictures)
        shapes.push_back(markedIfCutOut(trueColourShape(name, image, ShapeType::Argb4444, where), image));
    return shapes;
}

// The cells form a single row, so a count of 2 gives columns 0 and 1 of row 0. The shapes are
// taken by value and packed in that copy.
Shapes inCells(Shapes shapes, int cellSide, int cellCount) {
    CellLayout layout{.side = cellSide, .cells = {}};
    for (int column = 0; column < cellCount; ++column) layout.cells.push_back({column, 0});
    packIntoCells(shapes, layout);
    return shapes;
}

std::string numberedName(std::string_view stem, int number) {
    const std::string digits = std::to_string(number);
    // The stem and the digits must fit into kShapeNameLength together, since the number of zeros
    // is unsigned and cannot fall below none.
    return concat(stem, std::string(kShapeNameLength - stem.size() - digits.size(), '0'), digits);
}

}  // namespace mkdata
