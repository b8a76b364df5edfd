// Around a shrunken view nothing redraws the screen, so what an overlay draws there must be noted for erasing.
#pragma once

#include "game/present/pipeline/match_view.h"
#include "lib/win/gfx/zones.h"

inline bool viewIsShrunken() {
    return matchview.width < matchview.screenWidth;
}

inline void noteOverlayArea(int x, int y, int width, int height) {
    if (viewIsShrunken()) R3DVIEW_addrect(x, y, width, height);
}

inline void noteViewChanged() {
    if (viewIsShrunken()) zoneaddrect(matchview.x, matchview.y, matchview.width, matchview.height);
}
