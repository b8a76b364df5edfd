// The pause as the score box meets it: the match never stands still, and the shade table of the dark box is none
// unless a case hands one over through pause_shade_stand_in.h.
#include "game/present/overlay/host.h"
#include "game/present/pipeline/host.h"
#include "game/shell/controls/host.h"
#include "tests/game/fe/popups/pause_shade_stand_in.h"

PauseState PAUSE_ispaused() {
    return PauseState::None;
}

RemapTable* PAUSE_shadetable() {
    return pauseShadeTable;
}

bool controlsHostInPauseMenus() {
    return false;
}
