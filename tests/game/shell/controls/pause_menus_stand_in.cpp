/*
 * Reports the pause menus as closed, whatever a test does.
 */
#include "game/shell/controls/host.h"

bool controlsHostInPauseMenus() {
    return false;
}
