/*
 * Makes each font that the menus or the match use once, from its table in the fonts source, and
 * writes the results to where the game loads them. makeFonts returns finished file contents by
 * name, and buildFonts copies these into the menu folders and the match archive. The measuring
 * functions work on the same finished bytes, so their answers include everything that bitmapFont
 * did to the glyphs, such as the equal advance of digits.
 */
#include "tools/mkdata/kinds/fonts/fonts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lib/cmn/core/byte_reader.h"
#include "lib/font/font_format.h"
#include "lib/font/font_layout.h"
#include "lib/font/scaled_font.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/fonts/bitmap_font.h"

namespace mkdata {
namespace {

constexpr std::string_view kFontsSource = "fonts/fonts.toml";

// The game asks for these by name. The menus before a match and those during it each load from their own folder.
constexpr std::array kMenuFolders = {"feart/global/", "beart/global/"};
constexpr std::array kMenuFonts = {"trip7b",   "trip8bi", "trip9b",   "trip10b",
                                   "trip10bi", "trip11b", "trip11bi", "trip14b"};
constexpr std::string_view kMatchArchive = "fe/pack/igfonts.big";

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 48;
constexpr int kLargestSpacing = 4;

// The typeface is cast from the position of its name, so kTypefaceNames must keep the order of
// Typeface. Only the spacing may be left out, and then it is 0.
FontDesign readDesign(const Node& source) {
    source.allowOnly({"face", "size", "spacing"});
    return {.where = source.where(),
            .face = static_cast<Typeface>(source["face"].choice(kTypefaceNames)),
            .size = source["size"].integer(kSmallestSize, kLargestSize),
            .spacing = source.integerOr("spacing", 0, -kLargestSpacing, kLargestSpacing)};
}

}  // namespace

FontFiles makeFonts(Sources& sources) {
    const Node designs = sources.toml(kFontsSource);
    std::vector<std::string_view> names(kMenuFonts.begin(), kMenuFonts.end());
    // The two lists overlap. The match adds only trip8b and trip12b to the eight menu fonts, so
    // ten are made, and the source may define no others.
    for (const std::string_view name : kMatchFonts) {
        if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
    designs.allowOnly(names);
    FontFiles fonts;
    for (const std::string_view name : names) fonts.emplace(name, bitmapFont(sources, readDesign(designs[name])));
    return fonts;
}

// bitmapFont stores the line's height in the header's first spacing.
int lineHeightOf(const Bytes& font) {
    ByteReader in(font);
    return readFontHeader(in).spacingA;
}

// Runs through the font's glyphs instead of the text: a glyph with advance 7 that occurs three
// times adds 21. A character without a glyph adds nothing. The header must be read first, because
// the entries follow it in the same reader.
int textWidthIn(const Bytes& font, std::string_view latin1) {
    ByteReader in(font);
    int width = 0;
    for (int glyphsLeft = readFontHeader(in).glyphCount; glyphsLeft > 0; --glyphsLeft) {
        const GlyphEntry glyph = readGlyphEntry(in);
        width += glyph.advance * static_cast<int>(std::ranges::count(latin1, static_cast<char>(glyph.code)));
    }
    return width;
}

TextBoxes textBoxesIn(const Bytes& font, std::string_view latin1) {
    const std::optional<BitmapFont> bitmap = openBitmapFont(font);
    if (!bitmap) fail({}, "a font that the builder made does not open");
    // As the front end makes its fonts: upright, at their own size, neither kerned nor boxing a missing glyph.
    const FontObject object{.font = *bitmap, .ascent = bitmap->header.spacingA, .descent = bitmap->header.spacingB};
    const TextLayout layout = FONT_layout(object, 0, 0, 0, latin1);
    // Without vertices every field is 0, the measured ones included.
    if (layout.vertices.empty()) return {};
    const auto pixel = [](float value) { return static_cast<int>(std::lround(value)); };
    // The bounds start from a real corner and not from 0, or ink that begins at x = 2 would be
    // reported as beginning at 0.
    TextBoxes boxes{.inkLeft = pixel(layout.vertices.front().x), .inkTop = pixel(layout.vertices.front().y)};
    boxes.inkRight = boxes.inkLeft;
    boxes.inkBottom = boxes.inkTop;
    for (const DriverVertex& corner : layout.vertices) {
        boxes.inkLeft = std::min(boxes.inkLeft, pixel(corner.x));
        boxes.inkTop = std::min(boxes.inkTop, pixel(corner.y));
        boxes.inkRight = std::max(boxes.inkRight, pixel(corner.x));
        boxes.inkBottom = std::max(boxes.inkBottom, pixel(corner.y));
    }
    const FontRect measured = FONT_textextent(object, latin1);
    boxes.measuredWidth = pixel(measured.width);
    boxes.measuredHeight = pixel(measured.height);
    return boxes;
}

void buildFonts(Build& build) {
    const FontFiles fonts = makeFonts(build.sources);
    for (const char* folder : kMenuFolders) {
        // Each menu font is written to both folders with the same contents.
        for (const char* name : kMenuFonts) build.output.write(concat(folder, name, ".ffn"), fonts.at(name));
    }
    Archive archive;
    for (const char* name : kMatchFonts) archive.add(concat(name, ".ffn"), fonts.at(name));
    build.output.write(kMatchArchive, archive.bytes());
}

}  // namespace mkdata
