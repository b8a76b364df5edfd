// A checked view of a font block, shared by plain text drawing and the scaled fonts: its header, glyph look-up and the
// reading of character codes from a string. The block must outlive the view.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/cmn/gfx/shape.h"
#include "lib/font/font_format.h"

using FontBlock = std::span<const uint8_t>;

// Takes the next character code off the front of the text; 0 ends it.
using CharacterReader = uint16_t (*)(std::string_view& text);
uint16_t getchar1(std::string_view& text);
uint16_t getchar2(std::string_view& text);  // two-byte codes, with ASCII in its full-width forms
uint16_t jisfullwidth(uint8_t ascii);

struct BitmapFont {
    FontBlock block;
    FontHeader header;
    const ShapeRecord* shape = nullptr;  // null: no font
    int glyphDepth = 0;                  // 1 or 4
    int rowBytes = 0;
    CharacterReader reader = getchar1;

    GlyphEntry glyphAt(int index) const;
    std::optional<GlyphEntry> find(uint16_t code) const;
    int spaceAdvance() const;
    int lineHeight() const { return header.spacingA + header.spacingB; }
};

// Reports a wrong signature and goes on. Reports and gives nothing unless the table and every glyph lie in the block.
std::optional<BitmapFont> openBitmapFont(FontBlock block);

// Whether `openBitmapFont` would take the block without a report: for a loader that names a damaged file itself.
bool isbitmapfont(FontBlock block);
