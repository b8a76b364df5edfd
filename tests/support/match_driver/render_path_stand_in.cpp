/*
 * Logs the fog and render state calls, and answers the hardware question from `driverWorld`
 * without a line.
 */
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "tests/support/match_driver/match_driver_world.h"

void R3D_fogoff() {
    noteCall("R3D_fogoff");
}

void R3D_initstates() {
    noteCall("R3D_initstates");
}

bool R3D_ishardware() {
    return driverWorld.hardware;
}
