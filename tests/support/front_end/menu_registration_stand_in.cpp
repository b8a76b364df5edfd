// Stands in for the screens' registrations, so that a front-end test meets only the screens that it adds itself, and
// no video screen is ever open. A program that drives the game's own menu screens links those instead, with
// tests_support_front_end_running in place of this library.
#include "game/fe/core/host.h"

void CTRL_registerscreens() {}
void SCREENS_registermenus() {}

bool FEVIDEO_isactive() {
    return false;
}
