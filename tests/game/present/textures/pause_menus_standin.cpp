// Stands in for the pause menus, which are never open around these scenes.
#include "game/shell/controls/host.h"

bool controlsHostInPauseMenus() {
    return false;
}
