// Starts, runs and ends the front end, for the menus or for the pause menus of a match. Screens queue their changes
// here, and they take effect at the start of the next frame on all machines together. A frame is 3 ticks. Main thread
// only, unless a function says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr uint32_t kFeTicksPerFrame = 3;

enum class FeMode { Menus, Pause };
enum class FeResult : int32_t { Running = 0, Quit = 1, StartMatch = 2 };

enum class FeGoto {
    Switch = 0,  // the current screen becomes the return screen
    Overlay = 1,
    SwitchFromMainMenu = 2,  // the main menu becomes the return screen
};

// FERES_init, FERES_inittemp and FER_init come first. In a pause it registers the message box itself.
void FE_reset(FeMode mode);
// All screens of the menus.
void FE_registerscreens();
void FE_shutdown();

void FE_frame();
// Draws into the current window: first FeDrawPass::Screens, then FeDrawPass::Globals.
enum class FeDrawPass;
void FE_redraw(FeDrawPass pass);

// An empty name queues nothing, and neither does a fifth change in one frame.
void FE_gotoscreen(std::string_view name, FeGoto mode = FeGoto::Switch);
void FE_closeoverlay();
void FE_gotoreturnscreen();
void FE_processscreenchanges();
bool FE_changespending();
// True while queued changes are applied: the new screens load, and the barrier after them drops every input frame
// read meanwhile. Any thread may ask.
bool FE_changingscreens();

// The screen last switched to; overlays do not count.
std::string_view FE_currentscreenname();
std::string FE_getreturnscreen();
void FE_clearreturnscreen();
void FE_setreturnmatchsel();

FeResult FE_result();
// Only the machine whose controls drive the menus can quit; it then leaves the network game.
void FE_setresult(FeResult result);
bool FE_ispausemode();  // any thread may ask

uint32_t FE_ticks();
// Of the last input or screen change.
uint32_t FE_lastinputtick();
int32_t FE_repeatdelay();
void FE_setrepeatdelay(int32_t ticks);

inline bool FE_soundallowed() {
    return true;
}
// Objects call it after a refused move. No input device needs to know.
inline void FE_clearfirstpress() {}
