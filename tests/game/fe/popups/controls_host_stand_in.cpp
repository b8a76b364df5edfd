// The controls ask whether the pause menus are up; here they never are.
#include "game/shell/controls/host.h"

bool controlsHostInPauseMenus() {
    return false;
}
