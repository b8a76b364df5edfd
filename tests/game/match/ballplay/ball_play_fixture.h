// Open play in which everybody stands still until a test gives him something to do.
#pragma once

#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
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
