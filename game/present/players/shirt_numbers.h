// Each player's shirt back with his number on it, in three sizes. The pictures are windows that his personal textures
// show. Painting leaves no window current. Main thread only.
#pragma once

#include "lib/cmn/gfx/window.h"

// After R3DPLYR_maketextures.
void R3DJBACK_makewindows();
void R3DJBACK_updateJerseyBacksAI();
void R3DJBACK_freewindows();

// The viewer's back has no number, and comes from the first side's kit.
void R3DJBACK_viewerwindow(int32_t slot, MemType memory);
void R3DJBACK_viewerupdate();
void R3DJBACK_viewerfree();
