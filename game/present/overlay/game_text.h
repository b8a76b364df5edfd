// The fonts and numbered colours of the flat text that a match and its pop-ups draw through the text library. On an
// 8-bit window each colour's blends are worked out once for the match palette. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

constexpr int kGameFontCount = 6;
constexpr int kGameTextColourCount = 23;

// The colours that the code names; layouts use all of them by number.
constexpr int kGameTextWhite = 1;
constexpr int kGameTextYellow = 2;
constexpr int kGameTextRose = 4;
constexpr int kGameTextCream = 11;
constexpr int kGameTextBlack = 14;
constexpr int kGameTextRed = 21;

void IGTEXT_loadfonts();
void IGTEXT_freefonts();
// Again whenever the palette has changed.
void IGTEXT_buildcolours();

// Both ignore a number that names nothing.
void IGTEXT_setcolour(int colour);
void IGTEXT_setfont(int slot);
// Empty for a slot without a font.
std::span<const uint8_t> IGTEXT_fontdata(int slot);
// 0xAARRGGBB.
uint32_t IGTEXT_colour(int colour);

// Shortens the text to the width; a negative width sets it to the left of x.
void IGTEXT_drawfit(std::string_view text, int x, int y, int width);
