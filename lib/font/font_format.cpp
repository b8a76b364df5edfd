/*
 * Reads and writes the font header and the glyph entries field by field, so the stored bytes do
 * not depend on how the structs are padded. Reader and writer must keep the same order and widths,
 * since a field's place follows only from what was read or written before it.
 */
#include "lib/font/font_format.h"

#include "lib/cmn/core/byte_writer.h"

FontHeader readFontHeader(ByteReader& in) {
    in.skip(kFontSignature.size() + sizeof kFontVersionLetter);
    // Initialisers in braces run from left to right, so these reads follow the stored order.
    FontHeader header{
        .size = in.u32(), .version = in.u16(), .glyphCount = in.u16(), .flags = in.u16(), .encoding = in.u8()};
    in.skip(sizeof(uint8_t));
    header.xOffset = in.i8();
    header.yOffset = in.i8();
    header.spacingA = in.i8();
    header.spacingB = in.i8();
    header.tableOffset = in.u32();
    in.skip(sizeof(uint32_t));
    header.shapeOffset = in.u32();
    return header;
}

void writeFontHeader(ByteWriter& out, const FontHeader& header) {
    out.text(kFontSignature);
    out.u8(kFontVersionLetter);
    out.u32(header.size);
    out.u16(header.version);
    out.u16(header.glyphCount);
    out.u16(header.flags);
    out.u8(header.encoding);
    // Reserved bytes go out as 0 and are skipped on reading; they keep the table offset at byte 20
    // and the shape offset at 28.
    out.u8(0);
    out.i8(header.xOffset);
    out.i8(header.yOffset);
    out.i8(header.spacingA);
    out.i8(header.spacingB);
    out.u32(header.tableOffset);
    out.u32(0);
    out.u32(header.shapeOffset);
}

GlyphEntry readGlyphEntry(ByteReader& in) {
    return {.code = in.u16(),
            .width = in.u8(),
            .height = in.u8(),
            .x = in.u16(),
            .y = in.u16(),
            .advance = in.i8(),
            .xOffset = in.i8(),
            .yOffset = in.i8()};
}

void writeGlyphEntry(ByteWriter& out, const GlyphEntry& glyph) {
    out.u16(glyph.code);
    out.u8(glyph.width);
    out.u8(glyph.height);
    out.u16(glyph.x);
    out.u16(glyph.y);
    out.i8(glyph.advance);
    out.i8(glyph.xOffset);
    out.i8(glyph.yOffset);
}
