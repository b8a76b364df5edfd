/*
 * Opens a bitmap font in place, checking its table and shape first, and finds glyphs by character
 * code. Parsing also picks the function that takes codes off a text, one or two bytes at a time.
 * The two-byte one turns plain ASCII into full-width codes, so that a lookup always gets codes of
 * the font's own kind. Later lookups read the table without range checks and rely on those made at
 * opening.
 */
#include "lib/font/bitmap_font.h"

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"

namespace {

constexpr uint8_t kLeadByteBit = 0x80;

// The ASCII characters that are neither digits nor letters, and their full-width forms in the same order.
constexpr std::string_view kPunctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\x7F";
// Matched by position: '!' is at place 1 and gives 0x8149. Both lists must change together.
constexpr std::array<uint16_t, kPunctuation.size()> kFullWidthPunctuation{
    0x8140, 0x8149, 0x8167, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B,
    0x8143, 0x817C, 0x8144, 0x815E, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x816D,
    0x815F, 0x816E, 0x81AA, 0x8151, 0x8165, 0x816F, 0x8162, 0x8170, 0x8160, 0x81A6};
constexpr uint16_t kFullWidthZero = 0x824F;
constexpr uint16_t kFullWidthCapitalA = 0x8260;
constexpr uint16_t kFullWidthSmallA = 0x8281;

// The first glyph's code is read where the table says it is, which is also right for a table that does not follow the
// header directly.
bool usesTwoByteCodes(const BitmapFont& font) {
    // Any one sign is enough. Codes ascend, so a first code above 255 means that all are.
    return (font.header.encoding & kFontEncodingMask) == kFontEncodingTwoByte || font.header.glyphCount > UINT8_MAX ||
           (font.header.glyphCount > 0 && font.glyphAt(0).code > UINT8_MAX);
}

bool holdsEveryGlyph(const BitmapFont& font) {
    ByteReader table = ByteReader(font.block).at(font.header.tableOffset);
    // Counts the padding at the end of a row too: 13 pixels of 4 bits take 7 bytes, which hold 14.
    const int rowPixels = font.rowBytes * 8 / font.glyphDepth;
    for (int index = 0; index < font.header.glyphCount; ++index) {
        const GlyphEntry glyph = readGlyphEntry(table);
        if (glyph.x + glyph.width > rowPixels || glyph.y + glyph.height > font.shape->height()) return false;
    }
    // One test after the loop covers a table that runs past the block.
    return table.ok();
}

// Reports nothing, so that it serves both the opening and the silent test.
std::optional<BitmapFont> parseFont(FontBlock block) {
    ByteReader in(block);
    BitmapFont font{.block = block, .header = readFontHeader(in)};
    font.shape = in.ok() ? asShape(block, font.header.shapeOffset) : nullptr;
    if (!font.shape || font.shape->packed()) return std::nullopt;
    font.glyphDepth = shapebpp(*font.shape);
    font.rowBytes = (font.shape->width() * font.glyphDepth + 7) / 8;
    // The depth is tested first because holdsEveryGlyph divides by it. That check in turn comes
    // before the first glyph is read to choose the reader.
    if ((font.glyphDepth != 1 && font.glyphDepth != 4) || !holdsEveryGlyph(font)) return std::nullopt;
    font.reader = usesTwoByteCodes(font) ? getchar2 : getchar1;
    return font;
}

}  // namespace

// Takes one byte off the front; 0 means the end of the text.
uint16_t getchar1(std::string_view& text) {
    if (text.empty()) return 0;
    const auto code = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    return code;
}

uint16_t getchar2(std::string_view& text) {
    const auto first = static_cast<uint8_t>(getchar1(text));
    // The end of the text passes through as 0, since jisfullwidth leaves it alone.
    if (!(first & kLeadByteBit)) return jisfullwidth(first);
    // A lead byte at the very end ends the text: the byte it would pair with is the terminator.
    const uint16_t second = getchar1(text);
    // The lead byte goes on top: 0x82 and 0x60 make 0x8260.
    return second == 0 ? 0 : static_cast<uint16_t>(first << 8 | second);
}

// '7' gives 0x824F + 7 = 0x8256. Control characters and bytes above 0x7F come back unchanged.
uint16_t jisfullwidth(uint8_t ascii) {
    if (ascii >= '0' && ascii <= '9') return kFullWidthZero + (ascii - '0');
    if (ascii >= 'A' && ascii <= 'Z') return kFullWidthCapitalA + (ascii - 'A');
    if (ascii >= 'a' && ascii <= 'z') return kFullWidthSmallA + (ascii - 'a');
    const size_t place = kPunctuation.find(static_cast<char>(ascii));
    return place == std::string_view::npos ? ascii : kFullWidthPunctuation[place];
}

// The index must lie below the glyph count.
GlyphEntry BitmapFont::glyphAt(int index) const {
    ByteReader in = ByteReader(block).at(header.tableOffset + index * kFontGlyphEntrySize);
    return readGlyphEntry(in);
}

std::optional<GlyphEntry> BitmapFont::find(uint16_t code) const {
    // Most fonts have every code from the space on.
    if (const int guess = code - ' '; guess >= 0 && guess < header.glyphCount) {
        // The guess for 'A' is 65 - 32 = 33; if another code is there, the search below decides.
        if (const GlyphEntry glyph = glyphAt(guess); glyph.code == code) return glyph;
    }
    // Halves the range from first up to but excluding end, which needs the codes in ascending
    // order.
    for (int first = 0, end = header.glyphCount; first < end;) {
        const int middle = (first + end) / 2;
        const GlyphEntry glyph = glyphAt(middle);
        if (glyph.code == code) return glyph;
        if (glyph.code < code) {
            first = middle + 1;
        } else {
            end = middle;
        }
    }
    return std::nullopt;
}

int BitmapFont::spaceAdvance() const {
    // A font without a space gets the advance of a default entry.
    return find(' ').value_or(GlyphEntry{}).advance;
}

std::optional<BitmapFont> openBitmapFont(FontBlock block) {
    if (!ByteReader(block).matches(kFontSignature)) {
        abortmessage("setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND %4.4s. SIGNATURE SHOULD BE FNTx\n",
                     asText(block).substr(0, kFontSignature.size() + 1));
    }
    std::optional<BitmapFont> font = parseFont(block);
    if (!font) abortmessage("setfont - FONT IS DAMAGED.\n");
    return font;
}

// Makes the same checks as opening, but without a message.
bool isbitmapfont(FontBlock block) {
    return ByteReader(block).matches(kFontSignature) && parseFont(block).has_value();
}
