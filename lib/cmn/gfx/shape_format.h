// The stored layout of shape files (.fsh) and of the shapes in them, shared by the game and the data builder.
// A file is a header, a directory and shape records; a record is a 16-byte header and its pixel rows, followed by a
// chain of attached blocks. Everything is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// File header: signature, file size, entry count, tag. Directory entry: four-character name, offset of the record.
inline constexpr std::string_view kShapeFileSignature = "SHPI";
inline constexpr std::string_view kShapeFileOtherSignature = "SHPF";
inline constexpr size_t kShapeFileHeaderSize = 16;
inline constexpr size_t kShapeFileCountOffset = 8;
inline constexpr size_t kShapeFileEntrySize = 8;
inline constexpr size_t kShapeNameLength = 4;

// Record header: a link word (type byte, signed 24-bit offset of the next block), then six 16-bit words: width, height,
// hot spot x and y, position x and y. A colour table has the same header, with its entry count as the width.
inline constexpr size_t kShapeHeaderSize = 16;
inline constexpr size_t kShapeLinkSize = 4;
inline constexpr size_t kShapeBlockDataOffset = 8;  // where a comment's text and the hot spots begin
inline constexpr uint8_t kShapePackedBit = 0x80;    // in the type byte
inline constexpr int kShapePositionBits = 12;       // a position word's other four bits are flags

inline constexpr int kMaxShapeWidth = 16384;
inline constexpr int kMaxShapeHeight = 8192;
inline constexpr int kPaletteSize = 256;

// Palette indices with a meaning of their own in 8-bit shapes.
inline constexpr uint8_t kTransparentIndex = 255;
inline constexpr uint8_t kShadeIndex = 254;       // halves the pixel underneath
inline constexpr uint8_t kLightShadeIndex = 253;  // leaves three quarters of it; 15- and 16-bit windows only

// The type byte of a shape or of an attached block.
enum class ShapeType : uint8_t {
    None = 0,

    // Pixel rows rounded up to whole bytes.
    Mono1 = 0x79,
    Indexed4 = 0x7A,  // the even pixel in the low nibble
    Indexed8 = 0x7B,
    Argb1555 = 0x7E,
    Rgb565 = 0x78,
    Argb4444 = 0x6D,
    Rgb888 = 0x7F,  // bytes blue, green, red
    Argb8888 = 0x7D,

    // Pixel rows rounded up to 16 bits.
    Mono1Padded = 0x44,
    Indexed4Padded = 0x40,
    Indexed8Padded = 0x41,
    Abgr1555Padded = 0x42,
    Rgb888Padded = 0x43,

    // Colour tables.
    ClutVga = 0x22,        // bytes red, green, blue, each 0..63
    ClutBgr555 = 0x23,     // always 256 entries
    ClutRgb = 0x24,        // bytes red, green, blue
    Clut565 = 0x29,        // 16-bit entries
    ClutArgb = 0x2A,       // 0xAARRGGBB
    Clut565Alpha = 0x2C,   // colour in bits 0-15, alpha in bits 24-31
    Clut1555 = 0x2D,       // 16-bit entries
    Clut1555Alpha = 0x2E,  // colour in bits 0-15, alpha in bits 24-31

    Comment = 0x6F,  // zero-terminated text
    HotSpots = 0x7C,
};

// Bits per pixel or table entry, whether packed or not; 0 for a type that has none.
constexpr int shapetypebpp(ShapeType type) {
    using enum ShapeType;
    switch (static_cast<ShapeType>(static_cast<uint8_t>(type) & ~kShapePackedBit)) {
        case Mono1:
        case Mono1Padded: return 1;
        case Indexed4:
        case Indexed4Padded: return 4;
        case Indexed8:
        case Indexed8Padded: return 8;
        case Argb1555:
        case Abgr1555Padded:
        case Clut1555: return 15;
        case Rgb565:
        case Argb4444:
        case Clut565: return 16;
        case Rgb888:
        case Rgb888Padded:
        case ClutVga:
        case ClutRgb: return 24;
        case Argb8888:
        case ClutArgb:
        case Clut565Alpha:
        case Clut1555Alpha: return 32;
        default: return 0;
    }
}

constexpr ShapeType shapetypeofbpp(int bpp) {
    switch (bpp) {
        case 1: return ShapeType::Mono1;
        case 4: return ShapeType::Indexed4;
        case 8: return ShapeType::Indexed8;
        case 15: return ShapeType::Argb1555;
        case 16: return ShapeType::Rgb565;
        case 24: return ShapeType::Rgb888;
        case 32: return ShapeType::Argb8888;
        default: return ShapeType::None;
    }
}

constexpr bool isColourTableType(ShapeType type) {
    using enum ShapeType;
    return type == ClutVga || type == ClutBgr555 || type == ClutRgb || type == Clut565 || type == ClutArgb ||
           type == Clut565Alpha || type == Clut1555 || type == Clut1555Alpha;
}

// The bits that a pixel of this depth takes in memory.
constexpr int storedPixelBits(int bpp) {
    return bpp == 15 ? 16 : bpp;
}

constexpr int shapeTypeRowBytes(ShapeType type, int width) {
    const int bits = width * storedPixelBits(shapetypebpp(type));
    const bool padded = (static_cast<uint8_t>(type) & 0x70) == 0x40;
    return padded ? (bits + 15) / 16 * 2 : (bits + 7) / 8;
}

// The first word of a record or block. `next` counts from the start of this block; 0 ends the chain.
constexpr uint32_t shapeLinkWord(ShapeType type, int32_t next) {
    return static_cast<uint32_t>(next) << 8 | static_cast<uint8_t>(type);
}

// A position word: a signed 12-bit position under four flag bits (in the y word, a texture's mip count).
constexpr uint16_t shapePositionWord(int position, int flags = 0) {
    return static_cast<uint16_t>(flags << kShapePositionBits | (position & ((1 << kShapePositionBits) - 1)));
}
