// The goalkeeper's reading of a shot: which side his save goes to, which side a point lies on, which points threaten
// his goal, how he guesses at a penalty and how long he hesitates. Every expected value is worked out by hand.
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

    // Moves the generator on to where its next draw leaves `residue` modulo `modulo`.
    static void nextDrawIs(int32_t modulo, int32_t residue) {
        seedmatchrandom(1);
        int skipped = 0;
        while (matchrandom() % modulo != residue) ++skipped;
        seedmatchrandom(1);
        for (int draw = 0; draw < skipped; ++draw) matchrandom();
    }
};

TEST_F(KeeperReading, HesitatesByTheSkillAndTheLevelOfPlay) {
    // A draw that is one short of a multiple of 420 leaves n - 1 for every n up to 7, so the delay shows n itself.
    // Reading the ball's distance and the level's factor as 16.16 values, each row's product is clear of rounding.
    const struct {
        const char* name;
        int32_t ailevel;
        bool againstHuman;
        int32_t distance;
        int32_t reactions;
        int32_t n;
    } cases[] = {
        {"easiest against a human: (20 - 16) x 1.5", 0, true, 0, 16, 6},
        {"easiest against the computer: (20 - 16) x 1", 0, false, 0, 16, 4},
        {"hardest against a human: (20 - 13) x 0.6", 2, true, 0, 13, 4},
        {"hardest against the computer: (20 - 14) x 0.7", 2, false, 0, 14, 4},
        {"middle level: (20 - 16) x 0.8", 1, true, 0, 16, 3},
        {"another level: (20 - 16) x 0.8", 3, false, 0, 16, 3},
        {"far out: 1000 x 0.05 = 50, (50 / 16 + 20 - 20) x 1", 0, false, 1000, 20, 3},
        {"never longer than the ball takes to the goal: 20 x 1 kept to 7", 0, false, 0, 0, 7},
        {"no hesitation at all: 0", 0, false, 0, 20, 0},
    };
    ball.spin = 0;
    ball.path.marks.woodwork = kNoStep;
    ball.path.marks.leftPitch = kNoStep;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keeper().team->ailevel = c.ailevel;
        keeper().team->opponents->humancount = c.againstHuman ? 1 : 0;
        keeper().mover.toBall.length = c.distance;
        keeper().attributes->skill14 = c.reactions;
        nextDrawIs(420, 419);
        EXPECT_EQ(KEEPER_reactiondelay(keeper()), c.n == 0 ? 0 : c.n - 1);
    }
}

TEST_F(KeeperReading, DoesNotDrawForAKeeperQuickerThanTheShot) {
    keeper().team->ailevel = 0;
    keeper().team->opponents->humancount = 0;
    keeper().mover.toBall.length = 0;
    keeper().attributes->skill14 = 21;  // 20 - 21 leaves n below 0
    seedmatchrandom(3);
    const uint16_t first = matchrandom();
    seedmatchrandom(3);
    EXPECT_EQ(KEEPER_reactiondelay(keeper()), 0);
    EXPECT_EQ(matchrandom(), first);
}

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
