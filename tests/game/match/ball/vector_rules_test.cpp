// Distances, directions, line crossings, sprite frames and arc sines, and when a loose ball deflects off a player's
// body. Angles are 1024ths of a turn from +z towards +x.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/deflection.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/placement.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr int32_t kWhole = kFixedOne;

TEST(VectorOps, LengthsAndDirections) {
    EXPECT_EQ(octagonallength(3, 4), 6);
    EXPECT_EQ(octagonallength(-5, 0), 5);
    EXPECT_EQ(octagonallength(-10, 10), 15);
    PlanarVector kept{0, 0, 0, 77};
    EXPECT_EQ(vectordistance({1, 0, 1}, {4, 9, 5}, kept), 6);
    EXPECT_EQ(kept, (PlanarVector{6, 3, 4, 77}));  // the angle is left as it was
    EXPECT_EQ(vectorwithlength({1, 0, 1}, {4, 0, 5}).length, 5);
    EXPECT_EQ(vectorbearing({0, 0, 0}, {10, 0, 0}), (PlanarVector{10, 10, 0, 256}));
    EXPECT_EQ(vectordirection({0, 0, 0}, {0, 0, 10}), 0);
    EXPECT_EQ(vectordirection({0, 0, 0}, {10, 0, 0}), 256);
    EXPECT_EQ(vectorlength3({0, 0, 0}, {3, 4, 12}), 13);
}

// A line along x through the origin meets a line along z through (x, 5).
TEST(VectorOps, LinesCrossUnlessParallelOrTooFarAway) {
    const Vec3 alongX{kWhole, 0, 0};
    const Vec3 alongZ{0, 0, kWhole};
    struct Case {
        const char* name;
        int32_t x;
        Vec3 secondDirection;
        bool crosses;
    } const cases[] = {
        {"crossing lines", 5, alongZ, true},
        {"parallel lines", 5, alongX, false},
        {"a crossing 16383 lengths away", 16383, alongZ, true},
        {"a crossing 16384 lengths away", 16384, alongZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = linecrossing({}, alongX, {c.x * kWhole, 0, 5 * kWhole}, c.secondDirection);
        ASSERT_EQ(at.has_value(), c.crosses);
        if (c.crosses) {
            EXPECT_EQ(*at, (Vec3{c.x * kWhole, 0, 0}));
        }
    }
}

// Eight sectors of 128 centred on the eight directions, turned by the camera's angle / 64.
TEST(VectorOps, SpriteFramesBySectorOfTheView) {
    struct Case {
        int32_t row, heading, camera;
        int32_t frame;
        bool side;
    } const cases[] = {
        {0, 0, 0, 7, false},    {0, 191, 0, 11, true},  {0, 192, 0, 0, false}, {1, 576, 0, 9, true},
        {0, 0, 4096, 11, true}, {0, 1000, 0, 7, false}, {3, 832, 0, 8, false}, {2, 384, 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " heading " << c.heading << " camera " << c.camera);
        const SpriteView view = spriteviewframe(c.row, c.heading, c.camera);
        EXPECT_EQ(view.frame, c.frame);
        EXPECT_EQ(view.sideView, c.side);
    }
}

class Deflection : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        ball.holder = nullptr;
        matchclock.ticks = 1000;
        enginestate.deflectionLockout = 0;
        enginestate.blockCheckTime = 0;
        enginestate.lastplayer = nullptr;
        for (MatchTeam& team : matchteams) team.passTarget = nullptr;
    }
};

// Which of the next six ticks the engine has been asked to end a step at, 0 for none. The wake list is filled with
// later times until it refuses one; a full list still accepts a time that it already holds, so a time accepted then
// was already on it.
int32_t wakeWithinSixTicks() {
    for (int32_t later = 100; later < 200 && ENG_scheduletime(later); ++later) {
    }
    for (int32_t ticks = 1; ticks <= 6; ++ticks) {
        if (ENG_scheduletime(ticks)) return ticks;
    }
    return 0;
}

// A ball about to pass through him within the six ticks looked ahead, unless it already reaches him, has the AI asked
// to think again when it arrives, and spends the block check. The arrival counts along x when the ball's x speed is
// the greater, signed, else along z: (the offset on that axis + 10) / the whole speed on it, six when that speed is 0,
// and six at most. Nothing before the check's time, for a still ball, or for one that passes wider than 20.
TEST_F(Deflection, ABallAboutToPassThroughHimWakesTheAIWhenItArrives) {
    MatchPlayer& p = player(1, 3);
    struct Case {
        const char* name;
        Vec3 offset;    // of the ball from him
        Vec3 velocity;  // 16.16 a tick
        uint32_t checkFrom;
        bool spends;
        int32_t wakeTicks;  // 0: none
    } const cases[] = {
        // 0 is the greater x speed than -20, and the whole of 0 is 0.
        {"coming down at him from 60", {0, 50, 60}, {0, 0, -20 * kWhole}, 1000, true, 6},
        {"the check time still to come", {0, 50, 60}, {0, 0, -20 * kWhole}, 1001, true, 6},
        {"the check time gone by", {0, 50, 60}, {0, 0, -20 * kWhole}, 999, false, 0},
        {"a still ball", {0, 50, 60}, {}, 1000, false, 0},
        {"passing 40 wide of him", {40, 50, 60}, {0, 0, -20 * kWhole}, 1000, false, 0},
        // 10 wide the miss is 120 * 10 / 65 = 18, within 20; 0 is the greater x speed, so six ticks.
        {"passing 10 wide of him still hits", {10, 50, 60}, {0, 0, -20 * kWhole}, 1000, true, 6},
        {"too slow to cross his line in six ticks", {0, 50, 60}, {0, 0, -5 * kWhole}, 1000, false, 0},
        {"rolling away from him", {0, 50, 60}, {0, 0, 20 * kWhole}, 1000, false, 0},
        {"coming up at him from 60: (60 + 10) / 20", {0, 50, -60}, {0, 0, 20 * kWhole}, 1000, true, 3},
        {"coming across at him from 60: (60 + 10) / 20", {-60, 50, 0}, {20 * kWhole, 0, 0}, 1000, true, 3},
        {"slowly from 28: (28 + 10) / 5 is 7, kept to 6", {0, 50, -28}, {0, 0, 23 * kWhole / 4}, 1000, true, 6},
        {"fast from 228, the farthest looked at: (228 + 10) / 40", {0, 50, -228}, {0, 0, 40 * kWhole}, 1000, true, 5},
        {"fast from 229: too far to look at", {0, 50, -229}, {0, 0, 40 * kWhole}, 1000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BALL_place(p.pos() + c.offset);
        BALL_launch(c.velocity, 0);
        p.mover.toBall = {octagonallength(c.offset.x, c.offset.z), c.offset.x, c.offset.z,
                          vectorangle(c.offset.x, c.offset.z)};
        p.mover.ballAngle = p.mover.toBall.angle;
        p.playerflags.clear(PlayerFlag::Down);
        enginestate.blockCheckTime = c.checkFrom;
        EXPECT_FALSE(BALL_hitsbody(p));
        EXPECT_EQ(enginestate.blockCheckTime, c.spends ? 0u : c.checkFrom);
        EXPECT_EQ(wakeWithinSixTicks(), c.wakeTicks);
    }
}

}  // namespace
