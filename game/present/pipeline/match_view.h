// The rectangle of the screen that shows the match, its projection, and the way a finished frame reaches the display.
// The software renderer can shrink the view, and then keeps track of what overlays drew around it. Units are pixels;
// the field of view is a half-angle in 65536ths of a turn. Main thread only.
#pragma once

#include <cstdint>

#include "lib/cmn/gfx/window.h"

constexpr int32_t kDefaultFieldOfView = 3200;

struct MatchView {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t depth = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xScale = 0;  // of the projection, in 16.16
    int32_t fov = kDefaultFieldOfView;
    bool driverTarget = false;  // frames are drawn on the driver's back surface

    int32_t left() const { return x; }
    int32_t right() const { return x + width; }
    int32_t top() const { return y; }
    int32_t bottom() const { return y + height; }
};

inline MatchView matchview;

enum class ViewResize { None = 0, ForcedFull = 1, OptionChanged = 2 };

// After R3DPIPE_init.
void R3DVIEW_init();
void R3DVIEW_initviewer();
inline void R3DVIEW_free() {}
// Gives the software renderer its 8-bit display, and blanks every page.
void R3DVIEW_reopen();

void R3DVIEW_centre(int32_t width, int32_t height);
// A field of view of 0 is the default.
void R3DVIEW_setprojection(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fov);
void R3DVIEW_setfov(int32_t fov);
// Software only, in steps of ten.
void R3DVIEW_setsize(int32_t percent);
void R3DVIEW_setresize(ViewResize state);
ViewResize R3DVIEW_getresize();
// Before each frame's scene: applies the size that the pause state and the options ask for.
void MATCH_viewsize();

// Makes the page being drawn the target.
void R3DVIEW_selecttarget();
void R3DVIEW_clear();
void R3DVIEW_clearall();
void R3DVIEW_clearborders();
void R3DVIEW_flush();
void R3DVIEW_flip();
// Copies the page being drawn into the window.
void R3DVIEW_showfescreen(WIND& window);

// Rectangles that overlays have drawn, sixteen at most, to be erased before the next frame.
void R3DVIEW_addrect(int32_t x, int32_t y, int32_t width, int32_t height);
void R3DVIEW_clearrects();
void R3DVIEW_flushrects();

// Start and stop the timer that makes the match's input frames.
void R3DVIEW_timinginit();
void R3DVIEW_timingfree();
