/*
 * Logs the calls that prepare and release the pause menu and the demo watermark, and answers the
 * pause state from `driverWorld`.
 */
#include "game/present/pipeline/host.h"
#include "game/screens/pause/draw_3d.h"
#include "game/screens/pause/pause_control.h"
#include "tests/support/match_driver/match_driver_world.h"

void PAUSE_createmenutexture() {
    noteCall("PAUSE_createmenutexture");
}

void PAUSE_releasemenutexture() {
    noteCall("PAUSE_releasemenutexture");
}

void PAUSE_buildshadowtable() {
    noteCall("PAUSE_buildshadowtable");
}

void PAUSE_createdemowatermark() {
    noteCall("PAUSE_createdemowatermark");
}

void PAUSE_free() {
    noteCall("PAUSE_free");
}

void PAUSE_init() {
    noteCall("PAUSE_init");
}

void PAUSE_loaddemoshapes() {
    noteCall("PAUSE_loaddemoshapes");
}

void PAUSE_preparedemowatermark() {
    noteCall("PAUSE_preparedemowatermark");
}

// The field is read afresh at each call, so a change made in `duringLoop` is seen by the next
// question. `PAUSE_init` and `PAUSE_free` do not alter it.
PauseState PAUSE_ispaused() {
    return driverWorld.pause;
}
