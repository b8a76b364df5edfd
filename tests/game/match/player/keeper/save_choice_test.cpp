// How the goalkeeper's choice of save depends on the shot: he dives only at a hard enough ball, and a save starts
// where its contact meets the ball's line. Every expected value is worked out by hand.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KeeperReading : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    static MatchPlayer& keeper() { return player(0, 0); }
};

// A dive parries the ball, so he may dive only at a ball that will still move at 5 whole units a tick or more over
// its three directions together when he meets it, whichever way each goes; and at any ball whose speed then cannot be
// told. The ball's path is laid by hand so that it meets him 20 ticks on at the given speed; the contact, 120 aside
// and 20 up, is one that he takes with a dive whenever he may.
TEST_F(KeeperReading, DivesOnlyAtABallHardEnoughOverItsThreeDirections) {
    constexpr int32_t kTicks = 20;
    const struct {
        const char* name;
        Vec3 speed;  // whole units a tick, at the contact
        int32_t pathTicks;
        bool dives;
    } cases[] = {
        {"5 along the ground", {0, 0, -5}, kTicks, true},
        {"4 along the ground", {0, 0, -4}, kTicks, false},
        {"dropping 3 and coming on 2", {0, -3, -2}, kTicks, true},
        {"dropping 2 and coming on 2", {0, -2, -2}, kTicks, false},
        {"rising 3 and coming on 2", {0, 3, -2}, kTicks, true},
        {"1 across, 1 up and 3 on", {-1, 1, -3}, kTicks, true},
        {"1 across, 3 on", {-1, 0, -3}, kTicks, false},
        {"too slow, but its path ends before he meets it", {0, 0, -2}, kTicks - 1, true},
    };
    const Vec3 contact = {-120, 20, -pitch.halflength + 40};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 home = {0, 0, -pitch.halflength + 60};
        LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
        const Vec3 step = {c.speed.x * kFixedOne, c.speed.y * kFixedOne, c.speed.z * kFixedOne};
        const Vec3 met = {contact.x * kFixedOne, contact.y * kFixedOne, contact.z * kFixedOne};
        ball.path.nextindex = 0;
        ball.path.ahead = c.pathTicks;
        ball.path.marks = {};
        for (int32_t tick = 0; tick <= kTicks; ++tick) {
            const int32_t before = kTicks - tick;
            const Vec3 at = {met.x - before * step.x, met.y - before * step.y, met.z - before * step.z};
            if (tick == 0) {
                ball.position16 = at;
            } else {
                ball.path.entries[tick - 1].position16 = at;
            }
        }
        ball.velocity = step;
        const auto save = KEEPER_choosesave(keeper(), contact, kTicks);
        const bool dives = save && keeperMoves().saveOf(*save).isDive();
        EXPECT_EQ(dives, c.dives) << "save move " << (save ? static_cast<int>(*save) : -1);
    }
}

// A save starts where its contact meets the ball: from the contact point, the reach's distance along the line of a
// moving ball, turned by the reach's angle less the motion's own turn at its start, and by half a turn more where the
// match rules turn every clip round. The reach is laid by hand on a motion whose start turn is not a multiple of half
// a turn: its angle is that turn, a quarter turn more, or a quarter turn less, so the line is turned by 0, +256 or
// -256 and the point lies 100 along a whole axis.
TEST_F(KeeperReading, AStartPointIsTheReachAlongTheBallsLineTurnedByTheReach) {
    constexpr MoveId kTurning = MoveId::KeeperRushLeft;
    const int32_t startTurn = ANIM_rowturnat(kTurning, MoveTime::Start);
    ASSERT_NE(startTurn, kNoMoveTurn);
    ASSERT_NE(startTurn % 512, 0) << "the motion must turn at its start";
    const Vec3 contact = {0, 30, -pitch.halflength + 200};
    const Vec3 across = {4 * kFixedOne, 0, 0};  // direction 256
    const struct {
        const char* name;
        Vec3 velocity;
        int32_t angle;  // beyond the motion's start turn
        bool reversed;
        Vec3 offset;
    } cases[] = {
        {"along a ball going across", across, 0, false, {100, 0, 0}},
        {"a quarter turn on from it", across, 256, false, {0, 0, -100}},
        {"a quarter turn back from it", across, -256, false, {0, 0, 100}},
        {"half a turn more under the reversed rule", across, 0, true, {-100, 0, 0}},
        {"along a ball coming straight at the goal", {0, -5 * kFixedOne, -3 * kFixedOne}, 0, false, {0, 0, -100}},
        {"a still ball: towards his goal", {}, 0, false, {0, 0, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits = c.reversed ? kRuleReversedDirections : 0;
        const KeeperReach reach = {
            .motion = kTurning, .contacttime = 10, .contactdist = 100, .contactangle = startTurn + c.angle};
        const Vec3 start = KEEPER_startpoint(keeper(), reach, contact, c.velocity);
        EXPECT_EQ(start, (Vec3{contact.x + c.offset.x, 0, contact.z + c.offset.z}));
    }
}

}  // namespace
