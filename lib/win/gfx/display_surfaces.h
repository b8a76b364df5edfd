// The display's surfaces: making, locking, filling and blitting them. Every operation takes the display lock, and a
// surface lock keeps it until the unlock. Whatever changes the primary surface is shown at once, without a flip.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/win/gfx/display.h"

struct SurfaceInfo {
    int width = 0;
    int height = 0;
    int depth = 0;
    int pitch = 0;
    uint8_t* pixels = nullptr;
};

// An off-screen surface in the display's format, keyed on that depth's transparent value; null without a display.
platform::Surface* makesurface(WinDisplay& display, int width, int height);
void freesurface(WinDisplay& display, platform::Surface* surface);
SurfaceInfo getsurfaceinfo(platform::Surface* surface);  // all 0 for null

// Refused in full screen while the application is inactive. The window's record, if given, follows the lock.
bool locksurface(WinDisplay& display, platform::Surface* surface, WIND* window);
void unlocksurface(WinDisplay& display);
bool relocksurface(WinDisplay& display);  // lets a thread that waits for the display lock through

bool bltsurface(platform::Surface& source, platform::SurfaceRect from, platform::Surface& destination,
                platform::SurfaceRect to, const platform::BlitEffects& effects = {});
bool fillsurface(platform::Surface& surface, platform::SurfaceRect area, uint32_t colour);

void setwinpalette(WinDisplay& display);  // shows the changed entries

// With the display lock held, after changing the primary surface by other means than those above.
void showPrimarySurface(WinDisplay& display);

// While one exists, changes to the primary surface are shown together at its end. It holds the display lock.
class MergedDisplayUpdates {
public:
    MergedDisplayUpdates();
    ~MergedDisplayUpdates();
    MergedDisplayUpdates(const MergedDisplayUpdates&) = delete;
};
