// What the pause screens ask of the match driver, recorded; and a match that has only the state the screens read.
// A case may also hand the screens a match window, whose picture they show behind a menu.
#pragma once

#include <cstdint>

#include "lib/cmn/gfx/window.h"

enum class HostResult { None, End, Exit, Quit, Restart };

struct PauseHost {
    int halted = 0;
    int resumed = 0;
    HostResult result = HostResult::None;
    bool penalties = false;
    int32_t rememberedPreset = 0;  // the match's camera preset, as a camera kind
    int32_t chosenCamera = -1;     // the last preset chosen, and whether with its transition
    bool chosenWithTransition = false;
    int redraws = 0;                  // of the scene, forced
    int bindings = 0;                 // of the control slots to the controllers, asked again
    int32_t ownRecordAtBinding = -1;  // the machine whose controls the menus followed at the last binding
    // What MATCH_screenwindow gives, the match's full-screen picture: none, as before the match is loaded, unless a
    // case sets one after startPausedMatch (e.g. from createwindow) and purges it itself.
    WIND* screenWindow = nullptr;
};

inline PauseHost pauseHost;

// A friendly between two sides, running, with the pause control loaded and nothing recorded yet.
void startPausedMatch();
// Gives back what the match frees at its end, as the match does: its camera and the colour table of a pause backdrop,
// which live in the test's memory, and the state of the fades.
void endPausedMatch();
