// The front end's answer to whether its pause menus are up, as a test sets it.
#include "game/shell/controls/host.h"

bool pauseMenusUp = false;

bool controlsHostInPauseMenus() {
    return pauseMenusUp;
}
