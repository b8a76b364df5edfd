// The stored layout of a bitmap font (.ffn), shared by the game and the data builder. A font is a 32-byte header, a
// glyph table sorted by code, and one 1- or 4-bit shape holding every glyph. Unlike in other shapes, the left pixel of
// a 4-bit glyph is the high nibble; a nibble is a coverage level. Everything is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kFontSignature = "FNT";  // a version letter follows
inline constexpr char kFontVersionLetter = 'F';
inline constexpr uint16_t kFontVersion = 100;
inline constexpr size_t kFontHeaderSize = 32;
inline constexpr size_t kFontGlyphEntrySize = 11;
inline constexpr int kGlyphLevels = 16;

inline constexpr uint16_t kFontOutlined = 2;
inline constexpr uint16_t kFontTwoTone = 4;
inline constexpr uint8_t kFontEncodingMask = 3;
inline constexpr uint8_t kFontEncodingTwoByte = 2;

// In stored order, after the signature and the version letter.
struct FontHeader {
    uint32_t size = 0;
    uint16_t version = kFontVersion;
    uint16_t glyphCount = 0;
    uint16_t flags = 0;
    uint8_t encoding = 0;  // a reserved byte follows
    int8_t xOffset = 0;
    int8_t yOffset = 0;
    int8_t spacingA = 0;  // a + b is the line height
    int8_t spacingB = 0;
    uint32_t tableOffset = kFontHeaderSize;  // a reserved 32-bit word follows
    uint32_t shapeOffset = 0;
};

// In stored order.
struct GlyphEntry {
    uint16_t code = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    uint16_t x = 0;  // in the glyph shape: even for 4-bit glyphs, a multiple of 8 for 1-bit glyphs
    uint16_t y = 0;
    int8_t advance = 0;
    int8_t xOffset = 0;  // from the pen
    int8_t yOffset = 0;
};

class ByteReader;
class ByteWriter;

// Both cover the whole 32 bytes; the reader skips the signature without judging it.
FontHeader readFontHeader(ByteReader& in);
void writeFontHeader(ByteWriter& out, const FontHeader& header);

GlyphEntry readGlyphEntry(ByteReader& in);
void writeGlyphEntry(ByteWriter& out, const GlyphEntry& glyph);
