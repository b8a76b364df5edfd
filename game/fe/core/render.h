// The thin layer through which objects draw into the current window: fonts, text colours, shapes, rectangles and the
// dirty zones. Coordinates are pixels and colours 0xAARRGGBB. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/fe/core/shape_cache.h"
#include "game/fe/core/utilities.h"

struct FontObject;

// In the folder "global" of the art folder.
inline constexpr std::array<std::string_view, 9> kFeFontFiles = {"trip8bi.ffn",  "trip10b.ffn", "trip10bi.ffn",
                                                                 "trip14b.ffn",  "trip7b.ffn",  "trip11b.ffn",
                                                                 "trip11bi.ffn", "trip14b.ffn", "trip9b.ffn"};
constexpr int32_t kFeTextColourCount = 16;

struct FeTextColours {
    uint32_t text = 0;
    uint32_t second = 0;
};

// The text colours that screens and objects rely on.
constexpr int32_t kFeColourUserTeam = 2;
constexpr int32_t kFeColourOtherTeam = 4;
constexpr int32_t kFeColourChartLine = 9;

void FER_init();
void FER_free();
// The layer has nothing to do at shutdown, or around the loading of a screen.
inline void FER_shutdownhook() {}
inline int32_t FER_loadhook(int32_t value) {
    return value;
}

// A font that is missing or damaged leaves its slot empty, and text in it is neither measured nor drawn.
void FER_loadfonts();
void FER_freefonts();
// Makes every font rebuild its blend table at its next text, as it must after the palette has changed.
void FER_setfontcolours();
void FER_setfont(int32_t index);
FontObject* FER_font(int32_t index);

// An index out of range is ignored, and reads as pair 0.
void FER_settextcolourpair(int32_t index, FeTextColours colours);
FeTextColours FER_textcolourpair(int32_t index);
void FER_selecttextcolour(int32_t index);  // for the current font

// Width and height in the current font.
FePoint FER_measuretext(std::string_view text);
void FER_drawtext(std::string_view text, FePoint at);

struct FeTextStyle {
    int32_t font = 0;
    int32_t colour = 0;
    FeAlign align = FeAlign::Left;
};
// Selects the style, and aligns the text within `room` pixels from `at`.
void FER_drawlabel(std::string_view text, FePoint at, float room, const FeTextStyle& style);

FeRect FER_screenrect();
void FER_setclip(const FeRect& rect);
void FER_resetclip();

// A colour that is not opaque darkens what is underneath.
void FER_fillrect(FePoint corner, FePoint size, uint32_t colour);
void FER_framerect(const FeRect& rect, uint32_t colour);

// The shape drawers obey the draw mode, and draw nothing for an empty reference.
void FER_setdrawmode(uint32_t mode);
uint32_t FER_drawmode();
void FER_drawshape(const FeShape& shape, FePoint at);
void FER_drawshapequad(const FeShape& shape, FePoint corner, FePoint size);
void FER_drawpolygon(const FeShape& shape, std::span<const FePoint> points, std::optional<uint32_t> colour);

// With zones on, only objects that changed are drawn and only their rectangles are presented.
bool FER_zonemode();
void FER_setzonemode(bool on);
void FER_initzones();
void FER_freezones();
void FER_addzone(const FeRect& rect);
void FER_flipzones();

void FER_begindrawing();
void FER_enddrawing();
void FER_present();
