/*
 * Counts each scheduler request in `schedulerCalls` and runs no input frame.
 */
#include "tests/game/present/pipeline/match_driver_stand_in.h"

#include "game/present/pipeline/host.h"

void MATCH_resetscheduler() {
    ++schedulerCalls.resets;
}

void MATCH_inputtimer() {
    ++schedulerCalls.inputFrames;
}
