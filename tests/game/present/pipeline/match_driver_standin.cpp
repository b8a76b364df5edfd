/*
 * Adds one to a counter in `schedulercalls` per request, nothing else.
 */
#include "tests/game/present/pipeline/match_driver_standin.h"

#include "game/present/pipeline/host.h"

void MATCH_resetscheduler() {
    ++schedulercalls.resets;
}

void MATCH_inputtimer() {
    ++schedulercalls.inputFrames;
}
