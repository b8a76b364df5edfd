// The pause menus, never open in a program that runs the figures' rules without a match.
#include "game/present/pipeline/host.h"
#include "game/shell/controls/host.h"

bool PAUSE_isactive() {
    return false;
}
PauseState PAUSE_ispaused() {
    return PauseState::None;
}
bool controlsHostInPauseMenus() {
    return false;
}
