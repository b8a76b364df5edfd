/*
 * Logs the replay, recorder, replay camera and snapshot calls; no frame is recorded and no buffer
 * is allocated. The replay mode comes from `driverWorld`, and no call here changes it, `RPL_reset`
 * included.
 */
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/replay_camera.h"
#include "game/present/replay/snapshot.h"
#include "tests/support/match_driver/match_driver_world.h"

void RPLREC_free() {
    noteCall("RPLREC_free");
}

void RPLREC_recordframe() {
    noteCall("RPLREC_recordframe");
}

void RPLREC_reset() {
    noteCall("RPLREC_reset");
}

void RPL_registerevents() {
    noteCall("RPL_registerevents");
}

void RPL_allocbuffer() {
    noteCall("RPL_allocbuffer");
}

void RPL_freebuffer() {
    noteCall("RPL_freebuffer");
}

void RPL_init() {
    noteCall("RPL_init");
}

void RPL_reset() {
    noteCall("RPL_reset");
}

void RPLCAM_free() {
    noteCall("RPLCAM_free");
}

void RPLCAM_init() {
    noteCall("RPLCAM_init");
}

void MATCH_takesnapshot() {
    noteCall("MATCH_takesnapshot");
}

void RPLREC_alloc(int32_t ringSize, MemType memType) {
    noteCall("RPLREC_alloc " + number(ringSize) + " " + number(memType));
}

bool RPLREC_showsrecorded() {
    // Logged when it is invoked, not when its address is handed over as a callback, so this line
    // means that something really called it.
    noteCall("RPLREC_showsrecorded");
    return false;
}

Vec3 RPL_balltarget() {
    noteCall("RPL_balltarget");
    return {};
}

// Leaves no line, so a test can change the mode between calls but cannot count the questions.
ReplayMode RPL_getmode() {
    return driverWorld.replayMode;
}
