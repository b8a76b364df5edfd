// The ball alone in open play: the goalkeepers have stood aside, and nothing but the ball is stepped.
#pragma once

#include "game/match/ball/ball.h"
#include "game/match/ball/collision.h"
#include "tests/support/match/match_fixture.h"

constexpr int32_t fixed(double value) {
    return static_cast<int32_t>(value * 65536);
}

constexpr Vec3 fixed(double x, double y, double z) {
    return {fixed(x), fixed(y), fixed(z)};
}

class BallTest : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        for (MatchTeam& team : matchteams) team.goalkeeper = nullptr;
    }

    static void launchFrom(const Vec3& position, const Vec3& velocity, int32_t spin = 0) {
        BALL_place(position);
        BALL_launch(velocity, spin);
    }

    // One predicted step between two 16.16 points, with nothing of its flight before it.
    static PathEntry collideStep(const Vec3& from, const Vec3& to) {
        BALL_place({});
        ball.path.frontlast = from;
        ball.path.frontposition = to;
        ball.path.frontvelocity = to - from;
        PathEntry entry;
        BALL_collide(entry);
        return entry;
    }

    // Returns every flag that the ball met on the way.
    static Flags<PathFlag> fly(int ticks) {
        Flags<PathFlag> met;
        for (; ticks > 0; --ticks) {
            BALL_tick();
            met.bits |= ball.tickflags.bits;
        }
        return met;
    }
};
