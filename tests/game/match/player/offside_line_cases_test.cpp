// Where the offside line runs, and how far players keep from the ball at a restart. Team 0 defends the goal line at
// z = -2832 in the first half, so its players are beyond a line when they are farther up the pitch than it.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

class OffsideLine : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(player(0, 9).team->side, 0);
    }
};

// How far beyond both the last defender and the ball: |z + 2832| less the line's |z + 2832|, when positive.
TEST_F(OffsideLine, DistanceBeyondTheLastDefenderOrTheBall) {
    constexpr struct {
        const char* name;
        int32_t attacker, defender, ball;
        int32_t distance;
    } kCases[] = {
        {"level with the defender", 900, 900, 0, 0},
        {"a unit beyond the defender", 901, 900, 0, 1},
        {"a hundred beyond the defender", 1000, 900, 0, 100},
        {"behind the defender", 800, 900, 0, 0},
        {"the ball ahead of the defender sets the line", 1000, 900, 1200, 0},
        {"beyond a ball that is ahead of the defender", 1300, 900, 1200, 100},
        {"the ball level with the defender", 950, 900, 900, 50},
        {"the ball behind the defender leaves the defender's line", 950, 900, 500, 50},
        {"in his own half he is never beyond", -10, -500, -800, 0},
    };
    auto& attacker = player(0, 9);
    auto& defender = player(1, 3);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        attacker.mover.pos = {100, 0, c.attacker};
        defender.mover.pos = {-100, 0, c.defender};
        ball.position = {0, 0, c.ball};
        EXPECT_EQ(OFFSIDE_distance(&attacker, &defender), c.distance);
    }
}

TEST_F(OffsideLine, NobodyIsBeyondAMissingLine) {
    auto& attacker = player(0, 9);
    attacker.mover.pos = {0, 0, 2000};
    ball.position = {0, 0, 0};
    EXPECT_EQ(OFFSIDE_distance(nullptr, &player(1, 3)), 0);
    EXPECT_EQ(OFFSIDE_distance(&attacker, nullptr), 0);
}

// Clear of the restart at 384 for a kick-off, 192 for a throw-in and 480 for anything else.
TEST_F(OffsideLine, ClearOfTheRestartAtTheDistanceOfItsKind) {
    constexpr struct {
        const char* name;
        PlayState state;
        int32_t distance;
        bool clear;
    } kCases[] = {
        {"kick-off, a unit short", PlayState::KickOff, 383, false},
        {"kick-off, at the distance", PlayState::KickOff, 384, true},
        {"throw-in, a unit short", PlayState::ThrowIn, 191, false},
        {"throw-in, at the distance", PlayState::ThrowIn, 192, true},
        {"free kick, a unit short", PlayState::FreeKick, 479, false},
        {"free kick, at the distance", PlayState::FreeKick, 480, true},
        {"corner, a unit short", PlayState::Corner, 479, false},
        {"corner, at the distance", PlayState::Corner, 480, true},
    };
    const Vec3 spot{200, 0, 1000};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        ball.restartspot = spot;
        // Straight along the pitch, where the octagonal distance is the plain one.
        EXPECT_EQ(AI_clearofrestart({spot.x, 0, spot.z + c.distance}), c.clear);
    }
}

// A pass to a known receiver is judged as it is struck: onside up to 32 beyond the line, offside from 33. Between 1
// and 32 beyond, one number is drawn and thrown away; level or behind, none. A throw-in taker is never offside.
TEST_F(OffsideLine, PassToAReceiverMoreThan32BeyondTheLineIsOffside) {
    constexpr struct {
        const char* name;
        int32_t beyond;
        bool throwIn;
        bool offside;
        int draws;
    } kCases[] = {
        {"level", 0, false, false, 0},        {"a unit beyond", 1, false, false, 1},
        {"32 beyond", 32, false, false, 1},   {"33 beyond", 33, false, true, 0},
        {"well beyond", 400, false, true, 0}, {"well beyond, but he took the throw-in", 400, true, false, 0},
    };
    auto& passer = player(0, 6);
    auto& receiver = player(0, 9);
    auto& defender = player(1, 3);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::InPlay;
        matchclock.countdown = 0;
        foulrecord = {};
        PLAYER_setaction(receiver, c.throwIn ? ACT_THROW_IN : ACT_POSITION, {.force = true});
        passer.mover.pos = {0, 0, -200};
        BALL_place({0, 0, -200});
        ball.flags.clear(BallFlag::KickerGoal);
        defender.mover.pos = {-300, 0, 1000};
        receiver.mover.pos = {300, 0, 1000 + c.beyond};
        passer.team->mostAdvanced = &receiver;
        passer.team->passTarget = &receiver;
        defender.team->lastDefender = &defender;
        seedmatchrandom(9);
        uint16_t drawn[2];
        drawn[0] = matchrandom();
        drawn[1] = matchrandom();
        seedmatchrandom(9);
        OFFSIDE_checkpass(passer, planarvector(1200, 0));  // straight up the pitch towards the receiver
        EXPECT_EQ(foulrecord.kind == FoulKind::Offside, c.offside);
        if (!c.offside) {
            EXPECT_EQ(matchrandom(), drawn[c.draws]);
        }
    }
}

}  // namespace
