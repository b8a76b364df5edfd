#include "tools/mkdata/kinds/fonts/bitmap_font.h"

#include <freetype/freetype.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <ranges>

#include "lib/cmn/core/byte_writer.h"
#include "lib/font/font_format.h"
#include "tools/mkdata/picture/shapes.h"

namespace mkdata {
namespace {

constexpr int kFirstCode = ' ';
constexpr int kLastCode = 0xFF;
constexpr int kFirstControlCode = 0x7F;
constexpr int kLastControlCode = 0x9F;
constexpr int kLargestPage = 256;  // a match uploads the page as one texture
constexpr int8_t kNarrowestSpace = 3;
constexpr int kFreeTypeUnitsPerPixel = 64;

struct Glyph {
    GlyphEntry entry;
    Raster<uint8_t> levels;
    int ascent = 0;  // of its top row over the baseline
};

Glyph renderGlyph(FT_Face face, int code, const FontDesign& design) {
    Glyph glyph;
    glyph.entry.code = static_cast<uint16_t>(code);
    // Control codes get empty entries, because the game finds a glyph fastest in a table without gaps.
    if (code >= kFirstControlCode && code <= kLastControlCode) return glyph;

    // The game advances by whole pixels, so the hinter is let to fit stems and widths to them.
    if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT) != 0) {
        fail(design.where, "the typeface cannot draw character ", code);
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.levels = Raster<uint8_t>::painted(bitmap.width, bitmap.rows, [&bitmap](int x, int y) {
        return static_cast<uint8_t>((bitmap.buffer[y * bitmap.pitch + x] * (kGlyphLevels - 1) + 127) / 255);
    });
    glyph.ascent = face->glyph->bitmap_top;
    glyph.entry.width = static_cast<uint8_t>(bitmap.width);
    glyph.entry.height = static_cast<uint8_t>(bitmap.rows);
    glyph.entry.advance = static_cast<int8_t>(face->glyph->advance.x / kFreeTypeUnitsPerPixel + design.spacing);
    glyph.entry.xOffset = static_cast<int8_t>(face->glyph->bitmap_left);
    return glyph;
}

// At small sizes the hinter stacks a capital's accent higher than an em, which would cost every line a row or two.
// The accent's faintest rows go instead.
void lowerAccent(Glyph& glyph, int highestAscent, int capitalHeight) {
    Raster<uint8_t>& levels = glyph.levels;
    const auto row = [&levels](int y) { return levels.pixels.begin() + y * levels.width; };
    const auto inkOfRow = [&row](int y) { return std::accumulate(row(y), row(y + 1), 0); };
    while (glyph.ascent > highestAscent) {
        const int faintest = std::ranges::min(std::views::iota(0, glyph.ascent - capitalHeight), {}, inkOfRow);
        levels.pixels.erase(row(faintest), row(faintest + 1));
        glyph.entry.height = static_cast<uint8_t>(--levels.height);
        --glyph.ascent;
    }
}

void fitToScreen(std::span<Glyph> glyphs, const FontDesign& design) {
    const auto glyphOf = [glyphs](int code) -> Glyph& { return glyphs[code - kFirstCode]; };
    for (Glyph& glyph : glyphs) lowerAccent(glyph, design.size, glyphOf('H').ascent);

    // Columns of figures must line up and a running clock must not twitch.
    const std::span<Glyph> digits(&glyphOf('0'), &glyphOf('9') + 1);
    int8_t digitAdvance = 0;
    for (const Glyph& digit : digits) digitAdvance = std::max(digitAdvance, digit.entry.advance);
    for (Glyph& digit : digits) digit.entry.advance = digitAdvance;

    glyphOf(' ').entry.advance = std::max(glyphOf(' ').entry.advance, kNarrowestSpace);
}

std::vector<Glyph> renderGlyphs(const Bytes& typeface, const FontDesign& design) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) fail(design.where, "FreeType does not start");
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, typeface.data(), std::ssize(typeface), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, design.size) != 0) {
        fail(design.where, "cannot use ", typefaceFile(design.face));
    }
    std::vector<Glyph> glyphs;
    for (int code = kFirstCode; code <= kLastCode; ++code) glyphs.push_back(renderGlyph(face, code, design));
    fitToScreen(glyphs, design);
    return glyphs;
}

// Returns the line's height.
int hangFromTopOfLine(std::span<Glyph> glyphs) {
    const int baseline = std::ranges::max_element(glyphs, {}, &Glyph::ascent)->ascent;
    int lineHeight = 0;
    for (Glyph& glyph : glyphs) {
        glyph.entry.yOffset = static_cast<int8_t>(baseline - glyph.ascent);
        lineHeight = std::max(lineHeight, glyph.entry.yOffset + glyph.entry.height);
    }
    return lineHeight;
}

// Rows of glyphs, tallest first; returns the page's height. Each glyph starts on a whole byte and has a blank column
// and row after it, which the game's blitter and a filtered texture both read.
int arrangeOnPage(std::span<Glyph> glyphs, int pageWidth) {
    std::vector<GlyphEntry*> tallestFirst;
    for (Glyph& glyph : glyphs) {
        if (!glyph.levels.pixels.empty()) tallestFirst.push_back(&glyph.entry);
    }
    std::ranges::stable_sort(tallestFirst, std::greater{}, &GlyphEntry::height);
    int x = 0, y = 0, bottom = 0;
    for (GlyphEntry* entry : tallestFirst) {
        const int room = entry->width / 2 * 2 + 2;
        if (x + room > pageWidth) {
            x = 0;
            y = bottom;
        }
        entry->x = static_cast<uint16_t>(x);
        entry->y = static_cast<uint16_t>(y);
        x += room;
        bottom = std::max(bottom, y + entry->height + 1);
    }
    return bottom;
}

Shape glyphPage(std::span<Glyph> glyphs, const FontDesign& design) {
    const int width = arrangeOnPage(glyphs, kLargestPage / 2) <= kLargestPage / 2 ? kLargestPage / 2 : kLargestPage;
    const int height = arrangeOnPage(glyphs, width);
    if (height > kLargestPage) {
        fail(design.where, "at this size the glyphs do not fit a page of ", kLargestPage, " x ", kLargestPage);
    }
    IndexedImage page(width, height);
    for (const Glyph& glyph : glyphs) page.paste(glyph.levels, glyph.entry.x, glyph.entry.y);

    Shape shape = nibbleShape("font", page, {}, design.where);
    shape.tableType = ShapeType::None;
    // Unlike other shapes, glyphs have the left pixel in the high nibble.
    for (uint8_t& pair : shape.pixels) pair = static_cast<uint8_t>(pair << 4 | pair >> 4);
    return shape;
}

}  // namespace

Bytes bitmapFont(Sources& sources, const FontDesign& design) {
    std::vector<Glyph> glyphs = renderGlyphs(bytesOf(sources.text(typefaceFile(design.face), design.where)), design);
    FontHeader header;
    header.spacingA = static_cast<int8_t>(hangFromTopOfLine(glyphs));  // the scaled fonts ignore the second spacing
    const Bytes page = shapeRecord(glyphPage(glyphs, design));
    header.glyphCount = static_cast<uint16_t>(glyphs.size());
    header.shapeOffset = static_cast<uint32_t>(kFontHeaderSize + glyphs.size() * kFontGlyphEntrySize);
    header.size = static_cast<uint32_t>(header.shapeOffset + page.size());

    ByteWriter out;
    writeFontHeader(out, header);
    for (const Glyph& glyph : glyphs) writeGlyphEntry(out, glyph.entry);
    out.bytes(page);
    return out.take();
}

}  // namespace mkdata
