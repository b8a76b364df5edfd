// The pause as the score box meets it: the match never stands still, and the shade table is the test's.
#include "tests/game/fe/popups/pause_shade_stand_in.h"

#include "game/present/overlay/host.h"
#include "game/present/pipeline/host.h"
#include "game/shell/controls/host.h"

PauseState PAUSE_ispaused() {
    return PauseState::None;
}

RemapTable* PAUSE_shadetable() {
    return pauseShadeTable;
}

bool controlsHostInPauseMenus() {
    return false;
}
