// The fonts of assets/fonts/fonts.toml. A kind that must measure a text in one adds tools_mkdata_kinds_fonts to its
// USES.
#pragma once

#include <array>
#include <map>
#include <string>

#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata {

// By the match's font slots.
inline constexpr std::array kMatchFonts = {"trip8b", "trip10b", "trip10bi", "trip12b", "trip7b"};

// Name without ".ffn" -> the file's contents.
using FontFiles = std::map<std::string, Bytes, std::less<>>;

FontFiles makeFonts(Sources& sources);

// In pixels, as the game will draw it. The width is the plain text drawing's, which the pop-ups use.
int lineHeightOf(const Bytes& font);
int textWidthIn(const Bytes& font, std::string_view latin1);

// The pixels that a text's glyphs cover, from the point at which the front end draws it, and the box that the front
// end measures for it (from that point to the pen's end or the last glyph, whichever lies further), both laid out by
// the game's own font code: a blank advances the pen, a letter that the font lacks is left out.
struct TextBoxes {
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // the right and bottom edges lie outside
    int measuredWidth = 0, measuredHeight = 0;
};
TextBoxes textBoxesIn(const Bytes& font, std::string_view latin1);

}  // namespace mkdata
