// The program's one window and the thread that owns it. The main thread opens and closes the window; everything else
// reaches it as a message (win_messages.h). Sizes are in pixels.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/window.h"

// With this off, a second instance is told so instead of being ended.
inline std::atomic<bool> exitwhenrunning = true;

// Claims the name, which also becomes the window's title. Ends the program when another instance holds it.
bool singleinstance(std::string_view name);

// Starts the window thread and returns when the window exists. With a window open, a change between full screen and
// windowed only re-places it; otherwise a new window replaces it.
bool openmainwindow(int32_t width, int32_t height, bool fullscreen);
// The sound library must have been shut down.
void closemainwindow();

// The desktop places the window and the picture is scaled to it, so this rectangle is only what was last asked for.
struct MainWindowState {
    bool open = false;
    bool fullscreen = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Any thread may call these.
MainWindowState mainwindowstate();
bool isappactive();
bool iswindowthread();
void setmainwindowrect(int32_t x, int32_t y, int32_t width, int32_t height);
void centremainwindow(int32_t width, int32_t height);
void fillscreenmainwindow();
platform::Size getscreensize();

// These three are called on the window thread. Without a quit function, closing the window ends the program from the
// main thread's next wait loop. The change callback hears of moves and repaints of a window that is not full screen.
void setactivatecallback(void (*callback)(bool active));
inline std::atomic<void (*)()> applicationquitfunc = nullptr;
inline std::atomic<void (*)()> windowchangecallback = nullptr;

// Each leaves a warning on the text console and answers yes.
bool detectdirectdraw();
bool detectdirect3d();
bool detectdirectsound();
