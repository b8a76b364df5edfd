// A match in open play with its camera, director and replay recorder, set up as the match driver does, but no picture.
#pragma once

#include "game/present/camera/camera.h"
#include "tests/support/match/match_fixture.h"

class FilmedMatchTest : public MatchTest {
protected:
    static constexpr int32_t kStepTicks = 2;
    static constexpr int32_t kStepSeconds = (kStepTicks << 16) / kTicksPerSecond;

    explicit FilmedMatchTest(uint32_t seed = 1);
    ~FilmedMatchTest() override;

    // Moves the camera on while the match stands still.
    static void film(int steps = 1);
    static CameraView view() { return CAM_getview(*MATCH_camera); }
};
