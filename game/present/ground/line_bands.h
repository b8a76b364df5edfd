// Bands with soft edges and a width that changes along them, blended into the current 8-bit window within the match
// view. Points and widths are 16.16 pixels. Main thread only.
#pragma once

#include "game/present/textures/anti_alias.h"
#include "lib/cmn/gfx/window.h"

struct BandEnd {
    ScreenPoint point;
    int32_t width = 0;
};

// As seen on the screen by one who walks from the first end to the second.
enum class BandSide { Right = 0, Left = 1 };

// The first is centred on the segment, and the second has one edge on it. Neither draws less than a pixel's length.
void R3DLINE_raster(BandEnd from, BandEnd to, const AntiAliasTable& table);
void R3DLINE_edgeraster(BandEnd from, BandEnd to, const AntiAliasTable& table, BandSide side);

bool isShorterThanPixel(ScreenPoint from, ScreenPoint to);
bool isMostlyVertical(ScreenPoint from, ScreenPoint to);
