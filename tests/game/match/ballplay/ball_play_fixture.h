// Open play in which everybody stands still until a test gives him something to do.
#pragma once

#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

class BallPlayTest : public MatchTest {
protected:
    static constexpr int kStriker = 9;

    void startStillPlay() {
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        advance(1);
        matchclock.countdown = 0;
    }

    static MatchPlayer& standAt(MatchPlayer& who, const Vec3& point, int32_t facing = 0) {
        const Vec3 lookPoint = pointatangle(point, 1000, facing);
        LOCO_placefacing(who.mover, &point, &lookPoint);
        return who;
    }
};

// Seeds the match generator for one of many runs. The generator has 128 seeds; throwing away a few draws as well
// gives more runs than that.
inline void seedRun(uint32_t run) {
    seedmatchrandom(run % 128);
    for (uint32_t skipped = 0; skipped < run / 128; ++skipped) matchrandom();
}

// Puts the match generator where its next draws pass the test, by a seed and a number of draws thrown away.
inline bool drawsComeUp(bool (*pass)()) {
    for (uint32_t seed = 0; seed < 128; ++seed) {
        for (int32_t skipped = 0; skipped < 256; ++skipped) {
            seedmatchrandom(seed);
            for (int32_t each = 0; each < skipped; ++each) matchrandom();
            if (!pass()) continue;
            seedmatchrandom(seed);
            for (int32_t each = 0; each < skipped; ++each) matchrandom();
            return true;
        }
    }
    return false;
}
