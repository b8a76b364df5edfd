#include "tools/mkdata/kinds/fonts/fonts.h"

#include <algorithm>
#include <optional>

#include "lib/cmn/core/byte_reader.h"
#include "lib/font/font_format.h"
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
    for (const std::string_view name : kMatchFonts) {
        if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
    designs.allowOnly(names);
    FontFiles fonts;
    for (const std::string_view name : names) fonts.emplace(name, bitmapFont(sources, readDesign(designs[name])));
    return fonts;
}

int lineHeightOf(const Bytes& font) {
    ByteReader in(font);
    return readFontHeader(in).spacingA;
}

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
    ByteReader in(font);
    const FontHeader header = readFontHeader(in);
    std::map<uint16_t, GlyphEntry> glyphs;
    for (int glyphsLeft = header.glyphCount; glyphsLeft > 0; --glyphsLeft) {
        const GlyphEntry glyph = readGlyphEntry(in);
        glyphs.emplace(glyph.code, glyph);
    }
    std::optional<TextBoxes> boxes;
    int pen = header.xOffset;
    for (const char letter : latin1) {
        const auto found = glyphs.find(static_cast<uint8_t>(letter));
        if (found == glyphs.end()) continue;
        const GlyphEntry& glyph = found->second;
        const TextBoxes cell{.inkLeft = pen + glyph.xOffset,
                             .inkTop = header.yOffset + glyph.yOffset,
                             .inkRight = pen + glyph.xOffset + glyph.width,
                             .inkBottom = header.yOffset + glyph.yOffset + glyph.height};
        boxes = boxes ? TextBoxes{.inkLeft = std::min(boxes->inkLeft, cell.inkLeft),
                                  .inkTop = std::min(boxes->inkTop, cell.inkTop),
                                  .inkRight = std::max(boxes->inkRight, cell.inkRight),
                                  .inkBottom = std::max(boxes->inkBottom, cell.inkBottom)}
                      : cell;
        pen += glyph.advance;
    }
    if (!boxes) return {};
    boxes->measuredWidth = std::max(pen, boxes->inkRight) - std::min(0, boxes->inkLeft);
    boxes->measuredHeight = std::max(0, boxes->inkBottom) - std::min(0, boxes->inkTop);
    return *boxes;
}

void buildFonts(Build& build) {
    const FontFiles fonts = makeFonts(build.sources);
    for (const char* folder : kMenuFolders) {
        for (const char* name : kMenuFonts) build.output.write(concat(folder, name, ".ffn"), fonts.at(name));
    }
    Archive archive;
    for (const char* name : kMatchFonts) archive.add(concat(name, ".ffn"), fonts.at(name));
    build.output.write(kMatchArchive, archive.bytes());
}

}  // namespace mkdata
