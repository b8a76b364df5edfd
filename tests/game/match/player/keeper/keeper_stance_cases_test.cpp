// Where a goalkeeper stands in open play, and how far towards a save's start point he gets before the move begins.
// Team 0 defends the goal centre (0, 0, -2832). His positioning skill of 10 makes the advance factor
// 1 + 10 x 655 / 65536 = 72086 / 65536.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KeeperStance : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(keeper().team->side, 0);
        ball.holder = nullptr;
        enginestate.playstate = PlayState::InPlay;
        keeper().attributes->skill9 = 10;
    }
    static MatchPlayer& keeper() { return player(0, 0); }
    static void standAt(MatchPlayer& p, const Vec3& at) {
        p.mover.pos = at;
        const int32_t ax = std::abs(ball.position.x - at.x), az = std::abs(ball.position.z - at.z);
        p.mover.toBall.length = ax + az - std::min(ax, az) / 2;
    }
};

TEST_F(KeeperStance, StandsOutFromHisGoalTowardsTheBall) {
    constexpr struct {
        const char* name;
        Vec3 ball;
        bool calledOut;
        Vec3 point;
    } kCases[] = {
        // 2832 away: 2832 / 8 = 354, x 72086 / 65536 = 389.
        {"the ball far away", {0, 0, 0}, false, {0, 0, -2443}},
        // 2000 away: 250 x 72086 / 65536 = 274.98, its integer part 274.
        {"the ball straight out", {0, 0, -832}, false, {0, 0, -2558}},
        // 1000 away square of the goal: 125 gives 137, less than 228 + 256 - 280 = 204.
        {"the ball square on his goal line", {1000, 0, -2832}, false, {204, 0, -2832}},
        // Wide and deep: (x >> 5, 0, goal line - 10 x 4 - 80).
        {"the ball wide and deep", {1600, 0, -2400}, false, {50, 0, -2712}},
        {"the ball wide and deep on the other wing", {-1600, 0, -2400}, false, {-50, 0, -2712}},
        {"the ball at the widest and deepest", {1440, 0, -1968}, false, {45, 0, -2712}},
        {"called out to a loose ball", {300, 0, -2000}, true, {300, 0, -2000}},
    };
    ControlSlot slot{};
    auto& k = keeper();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KEEPER_brain(k).callslot = c.calledOut ? &slot : nullptr;
        ball.position = c.ball;
        ball.velocity = {};
        standAt(k, {0, 0, -2832});
        const Vec3 point = KEEPER_position(k);
        EXPECT_EQ(point.x, c.point.x);
        EXPECT_EQ(point.z, c.point.z);
    }
    KEEPER_brain(k).callslot = nullptr;
}

// From a standstill he covers contact time x 5 before the move; he gets there when that is at least
// 64225 / 65536 of the way. With a contact time of 10 he covers 50.
TEST_F(KeeperStance, GetsToTheStartWhenNearlyAllTheWayIsCovered) {
    constexpr struct {
        const char* name;
        int32_t away;  // the start, straight out from him
        bool getsThere;
        int32_t reachedZ;  // 0: not checked
    } kCases[] = {
        {"already there", 0, true, -2700},
        {"within his run", 50, true, -2650},
        {"a unit beyond: 50 / 51 is enough", 51, true, 0},
        {"two beyond: 50 / 52 is not", 52, false, 0},
        {"far beyond: he gets 50 of the 100", 100, false, -2650},
    };
    auto& k = keeper();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(k, {0, 0, -2700});
        k.mover.velocity = {};
        const Vec3 start{0, 0, -2700 + c.away};
        const Vec3 contact{200, 0, start.z};  // square of the start: facing a quarter turn
        const KeeperSteering s = KEEPER_steer(k, start, contact, 10);
        EXPECT_EQ(s.getsThere, c.getsThere);
        EXPECT_EQ(s.reach.x, 0);
        if (c.reachedZ != 0) {
            EXPECT_EQ(s.reach.z, c.reachedZ);
        }
        if (c.away == 0) {
            EXPECT_EQ(s.facing, 256);
        }
    }
}

// Facing a penalty he first takes the zone in the centre, makes himself the one on the ball, and walks to 32 in
// front of his goal line.
TEST_F(KeeperStance, FacingAPenaltyHeStartsInTheCentre) {
    auto& k = keeper();
    enginestate.playstate = PlayState::Penalty;
    ball.position = pitch.penaltyspot[0];
    ball.restartspot = pitch.penaltyspot[0];
    standAt(k, {0, 0, -2800});
    KEEPER_brain(k).penaltyguess = -1;
    PLAYER_setaction(k, ACT_KEEPER_PENALTY, {.runNow = true, .force = true});
    EXPECT_EQ(KEEPER_brain(k).penaltyguess, 5);
    EXPECT_EQ(k.team->keyPlayer, &k);
    EXPECT_TRUE(k.playerflags.has(PlayerFlag::Positioning));
    EXPECT_EQ(k.actionstep, 1);
    EXPECT_EQ(k.mover.target.x, 0);
    EXPECT_EQ(k.mover.target.z, -2832 + 32);
}

// Against a free kick to the opponents in his own third he takes his free-kick stance: he walks to 48 in front of
// the centre of his goal line and the restart waits for him.
TEST_F(KeeperStance, TakesHisFreeKickStanceForAFoulInHisOwnThird) {
    const int32_t third = pitch.thirdline[0];  // his own third lies below it
    const struct {
        const char* name;
        PlayState state;
        int restartTeam;
        int32_t foulZ;
        bool stance;
    } kCases[] = {
        {"a free kick to them in his third", PlayState::FreeKick, 1, -2000, true},
        {"a unit inside his third", PlayState::FreeKick, 1, third - 1, true},
        {"on the line of his third", PlayState::FreeKick, 1, third, false},
        {"a free kick to them in midfield", PlayState::FreeKick, 1, 0, false},
        {"a free kick to his own side", PlayState::FreeKick, 0, -2000, false},
        {"a throw-in to them there", PlayState::ThrowIn, 1, -2000, false},
    };
    auto& k = keeper();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        enginestate.playstateteam = c.restartTeam;
        foulrecord.position = {300, 0, c.foulZ};
        ball.position = foulrecord.position;
        ball.restartspot = foulrecord.position;
        standAt(k, {0, 0, -2700});
        k.playerflags.clear(PlayerFlag::Positioning);
        PLAYER_setaction(k, ACT_KEEPER_READY, {.runNow = true, .force = true});
        EXPECT_EQ(k.action == ACT_KEEPER_FREEKICK, c.stance);
        if (c.stance) {
            EXPECT_TRUE(k.playerflags.has(PlayerFlag::Positioning));
            EXPECT_EQ(k.mover.target.x, 0);
            EXPECT_EQ(k.mover.target.z, -2832 + 48);
        }
    }
}

// A long goal kick to nobody: across by a draw modulo 4080 / 3 / 8 = 170 to either side, along by 2832 and a draw
// modulo 2832, towards the far goal; three draws in all: the distance across, its sign and the distance along.
TEST_F(KeeperStance, RandomGoalKickGoesLongUpThePitch) {
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        seedmatchrandom(seed);
        const uint16_t across = matchrandom();
        matchrandom();
        const uint16_t along = matchrandom();
        const uint16_t after = matchrandom();
        seedmatchrandom(seed);
        const PlanarVector kick = KEEPER_randomkick(keeper());
        EXPECT_EQ(std::abs(kick.dx), across % 170);
        EXPECT_EQ(kick.dz, 2832 + along % 2832);
        const int32_t ax = std::abs(kick.dx);
        EXPECT_EQ(kick.length, ax + kick.dz - std::min(ax, kick.dz) / 2);
        EXPECT_EQ(matchrandom(), after);
    }
}

}  // namespace
