// The pointer, in pixels of the display mode. The window thread keeps it up to date; any thread may read or move it.
#pragma once

#include <cstdint>

#include "platform/window.h"

struct MouseState {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t buttons = 0;  // platform::kLeftButton and its kin
};

// All four edges are inside.
struct MouseLimits {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
};

// Starts following the pointer, limited to a display of this size.
void initmouse(int32_t displayWidth, int32_t displayHeight);

MouseState getmouse();
void setmouse(int32_t x, int32_t y);

void setmouselimits(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
MouseLimits getmouselimits();

// A copy that stands still between calls of `refreshmouse`.
void refreshmouse();
MouseState publishedmouse();

// Return the show count. The game draws its own pointer; the library only counts.
int32_t showmousecount();
int32_t hidemousecount();

// Called on the window thread for every press.
void setmousepresscallback(void (*callback)(uint32_t buttons));

// For the window thread.
void updatemouse(int32_t x, int32_t y, uint32_t buttons, bool pressed);
void addmousehandlers();
