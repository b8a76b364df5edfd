// Whether and how the match is paused, as the match driver and the scene ask it. Main thread only.
#pragma once

#include <cstdint>

enum class PauseState : int32_t {
    None = 0,
    Beginning = 1,
    Menu = 2,        // a pause screen covers the match
    Replay = 3,      // the scene is drawn under the screen
    FlatScreen = 4,  // a screen that is drawn in 2D on every back end
};

PauseState PAUSE_ispaused();
// Also while a pause is only pending.
bool PAUSE_isactive();
bool PAUSE_isuserpause();
