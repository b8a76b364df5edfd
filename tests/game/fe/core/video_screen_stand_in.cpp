// Stands in for the screens' registrations and for the video screen, which shows while the test says so.
#include "tests/game/fe/core/video_screen_stand_in.h"

#include "game/fe/core/host.h"

void CTRL_registerscreens() {}
void SCREENS_registermenus() {}

bool FEVIDEO_isactive() {
    return videoScreenShowing;
}
