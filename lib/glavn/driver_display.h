// Runs the 2D library's display on the selected 3D driver module: after `inithal`, `selectdisplaymode`,
// `setcurrentwindow`, `pageflip` and `restoregraphics` all end up here. Main thread only.
#pragma once

#include <cstdint>

#include "lib/cmn/gfx/window.h"

// Install and remove the hooks. Both report, and give false, when called at the wrong time.
bool inithal();
bool restorehal();

// Opens the main window and readies the module. Both are harmless when there is nothing to do.
bool startdriver(bool windowed);
void stopdriver(bool closeWindow);

// 0 means 640, 480 and 16.
void setdisplaysize(int width, int height, int depth);

// The hooks.
bool fxinitgraphics(int width, int height, int depth);
void fxrestore();
bool fxlockwindow(WIND* window);
bool fxpageflip();  // the driver's answer
bool fxsetupwindow(uint8_t surfacenum, platform::Surface* surface, WIND& window);
