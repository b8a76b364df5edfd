/*
 * Sets up open play with a fixed step length, then the replay recorder and a side camera that asks
 * the replay whether it is playing and where its ball is. Filming raises the end of each step
 * before it updates the cameras.
 */
#include "tests/support/filmed_match/filmed_match.h"

#include "game/present/camera/director.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"

FilmedMatchTest::FilmedMatchTest(uint32_t seed) {
    startOpenPlay(seed);
    matchclock.stepticks = kStepTicks;
    RPL_init();
    CAM_registerevents();
    RPL_registerevents();
    RPL_allocrecorder(kReplayRingSize, kMemLargest);
    MATCH_camera = CAM_create(CameraKind::Side, 0, kMemLargest);
    CAM_setcallbacks({.replayActive = RPL_playing, .replayTarget = RPL_balltarget});
}

FilmedMatchTest::~FilmedMatchTest() {
    CAM_destroy(MATCH_camera);
    RPL_freerecorder();
    RPL_reset();
}

void FilmedMatchTest::film(int steps) {
    for (; steps > 0; --steps) {
        EVT_raise(MatchEvent::StepEnds);
        CAM_updateall(kStepSeconds);
    }
}
