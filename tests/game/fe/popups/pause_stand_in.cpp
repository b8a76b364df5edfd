// The score box asks the pause whether the match stands still; here it never does.
#include "game/present/overlay/host.h"
#include "game/present/pipeline/host.h"
#include "game/shell/controls/host.h"

PauseState PAUSE_ispaused() {
    return PauseState::None;
}

RemapTable* PAUSE_shadetable() {
    return nullptr;
}

bool controlsHostInPauseMenus() {
    return false;
}
