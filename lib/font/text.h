// Text in the current window with the current bitmap font. One record holds the font, the pen, the colours and the
// drawing hooks; 4-bit glyphs are anti-aliased against the background colour or blended over the window.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lib/cmn/gfx/blend.h"
#include "lib/font/bitmap_font.h"

// One glyph to draw: where its top-left pixel goes in the window, and where it lies in the glyph shape.
struct GlyphBlit {
    int x = 0;
    int y = 0;
    const ShapeRecord* shape = nullptr;
    int glyphX = 0;
    int glyphY = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
};
using GlyphBlitter = void (*)(const GlyphBlit& glyph);
using TextHook = void (*)();

// What blended text reads. It is slow to build for 8-bit windows, so a caller may keep copies and put them back.
struct TextWorkBlock {
    std::array<uint32_t, kGlyphLevels> levels;  // the foreground, premultiplied by each coverage
    MaskBlendTables blend;
};

struct TextState {
    int32_t x = 0;  // the pen
    int32_t y = 0;
    BitmapFont font;
    bool blending = false;
    uint32_t foreground = 0;  // pixel values of the window
    uint32_t background = 0;
    std::array<uint32_t, kGlyphLevels> ramp{};  // from the background towards the foreground
    TextWorkBlock* work = nullptr;
    GlyphBlitter blitter = nullptr;  // `setfont` resets this and the hooks; install others after it
    TextHook beginHook = nullptr;    // around each string
    TextHook endHook = nullptr;
};
extern TextState textstate;

struct TextExtent {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TextExtent&) const = default;
};

inline constexpr int kLongestMeasuredText = 256;

void inittextstate();
void exittextstate();
void inittextdraw();
void exittextdraw();

bool setfont(FontBlock block);  // not copied; a damaged block is reported and the current font stays
void textcolour(uint32_t foreground, uint32_t background);
void settextxy(int x, int y);
void settextramp(bool blending);
bool gettextramp();
int textheight();
TextState gettextstate();
void settextstate(const TextState& state);

std::optional<GlyphEntry> getcharacter(uint16_t code);
int textnpixels(std::string_view text, int limit);
int textwidth(std::string_view text);
TextExtent textextentn(std::string_view text, int length);
TextExtent textextent(std::string_view text);

void fortext(std::string_view text);  // at the pen, which moves on
void fortextxy(std::string_view text, int x, int y);
void fortextbox(std::string_view text);  // over a box of the background colour
void fortextboxxy(std::string_view text, int x, int y);
[[gnu::format(printf, 3, 4)]] void movftxy(int x, int y, const char* format, ...);
