/*
 * Logs the frame calls and replaces the match loop by a single step that returns a result the test
 * chose.
 */
#include "game/present/replay/host.h"
#include "game/shell/app/match_frame.h"
#include "game/shell/app/match_loop.h"
#include "tests/support/match_driver/match_driver_world.h"

void MATCH_forgetcamera() {
    noteCall("MATCH_forgetcamera");
}

void MATCH_registerpause() {
    noteCall("MATCH_registerpause");
}

void MATCH_resumeplay() {
    noteCall("MATCH_resumeplay");
}

// Its address is what `CTRL_setmatchhook` compares with to log the name; calling it leaves no
// line.
int32_t MATCH_cameraquadrant() {
    return 0;
}

void MATCH_resetframestate(bool forceRedraw) {
    noteCall("MATCH_resetframestate " + number(forceRedraw));
}

MatchResult MATCH_loop() {
    noteCall("MATCH_loop");
    if (driverWorld.duringLoop) driverWorld.duringLoop();
    // Taken after the callback has run, so `duringLoop` can still queue the result of this very
    // call.
    return takeFirst(driverWorld.loopResults, MatchResult::Finished);
}
