// How a goalkeeper reads a shot from the ball's predicted path: which side of a plane the ball lies, when a plan may
// first be acted on, when there is no plan at all, and how a penalty guess limits his save. Team 0
// defends the goal line at z = -2832; shots are launched from in front of it, straight at the goal.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/player/path_scan.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kOne = 65536;

class ShotReading : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(keeper().team->side, 0);
        enginestate.playstate = PlayState::InPlay;
        for (int team = 0; team < 2; ++team) matchteams[team].keepermark = false;
    }
    static MatchPlayer& keeper() { return player(0, 0); }
    static MatchPlayer& shooter() { return player(1, 9); }
    // A shot by the opponents' striker from the point, with the velocity in whole units a tick.
    static void shoot(const Vec3& from, const Vec3& velocity) {
        ball.holder = nullptr;
        BALL_place(from);
        BALL_launch({velocity.x * kOne, velocity.y * kOne, velocity.z * kOne}, 0);
        ball.kicker = &shooter();
        ball.lastholder = &shooter();
    }
    static void keeperAt(const Vec3& at, ActionId action) {
        auto& k = keeper();
        PLAYER_setaction(k, action, {.force = true});
        k.mover.pos = at;
        k.mover.velocity = {};
        k.mover.facing = 0;  // towards the shooter
        auto& brain = KEEPER_brain(k);
        brain.penaltyguess = kNoPenaltyGuess;
        brain.droppedball = false;
        brain.shotplan = {};
        brain.overhead = true;
    }
};

// The sign of the dot product of (point - plane point) and the normal, each product a rounded 16.16 one: with a
// normal of 0.25 along x, 1 / 65536 to the positive side rounds to 0 and 2 / 65536 to 1; to the negative side the
// rounding leans up, so it takes 3 / 65536 to give -1.
TEST_F(ShotReading, PlaneSideIsTheSignOfTheRoundedDotProduct) {
    constexpr struct {
        const char* name;
        int32_t dx, normalX;
        int32_t side;
    } kCases[] = {
        {"well in front", 100 * kOne, kOne, 1},
        {"well behind", -100 * kOne, kOne, -1},
        {"on the plane", 0, kOne, 0},
        {"a fraction in front of a full normal", 1, kOne, 1},
        {"a fraction behind a full normal", -1, kOne, -1},
        {"a fraction in front of a quarter normal", 1, kOne / 4, 0},
        {"two fractions in front of a quarter normal", 2, kOne / 4, 1},
        {"two fractions behind a quarter normal", -2, kOne / 4, 0},
        {"three fractions behind a quarter normal", -3, kOne / 4, -1},
    };
    const Vec3 planePoint{500 * kOne, 0, -2000 * kOne};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 point{planePoint.x + c.dx, 7 * kOne, planePoint.z};
        EXPECT_EQ(PATH_planeside(point, planePoint, {c.normalX, 0, 0}), c.side);
    }
}

// The normal is halved until none of its components is larger than 1.0.
TEST_F(ShotReading, PlaneScanHalvesItsNormalToAtMostOne) {
    constexpr struct {
        const char* name;
        Vec3 normal, halved;
    } kCases[] = {
        {"already one", {kOne, 0, 0}, {kOne, 0, 0}},
        {"a fraction over one", {kOne + 2, 0, 0}, {kOne / 2 + 1, 0, 0}},
        {"three", {0, 0, -3 * kOne}, {0, 0, -3 * kOne / 4}},
        {"two on one axis", {2 * kOne, 0, kOne}, {kOne, 0, kOne / 2}},
    };
    shoot({0, 0, -1500}, {0, 0, -20});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PATH_planescanstart({0, 0, -2600 * kOne}, c.normal).normal, c.halved);
    }
}

// A shot plan is first acted on in the tick after it is made; a keeper facing a penalty acts on it at once.
TEST_F(ShotReading, SavePlanWaitsATickExceptAtAPenalty) {
    constexpr struct {
        const char* name;
        ActionId action;
        bool firstCall, secondCall;
    } kCases[] = {
        {"in open play", ACT_KEEPER_READY, false, true},
        {"facing a penalty", ACT_KEEPER_PENALTY, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keeperAt({0, 0, -2700}, c.action);
        // The back-pass flag: no claim is then weighed against the save, and only the moves without hands are left.
        keeper().team->keepermark = true;
        shoot({0, 0, -1800}, {0, 0, -40});
        const auto first = KEEPER_plansave(keeper());
        EXPECT_EQ(first.has_value(), c.firstCall);
        const auto second = KEEPER_plansave(keeper());
        ASSERT_EQ(second.has_value(), c.secondCall);
        EXPECT_GE(*second, ACT_KEEPER_SAVE + 31);
        EXPECT_LE(*second, ACT_KEEPER_SAVE_LAST);
        keeper().team->keepermark = false;
    }
}

TEST_F(ShotReading, NoSaveOutsideHisAreaOrWhileSomeoneHasTheBall) {
    constexpr struct {
        const char* name;
        Vec3 keeperAt;
        bool carried;
        bool planned = false;  // a save was planned for the shot before he got it back, with no guess
    } kCases[] = {
        {"outside his area", {0, 0, -1200}, false},
        {"the shooter still has the ball", {0, 0, -2700}, true},
        {"the shooter has the ball back after a save was planned", {0, 0, -2700}, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keeperAt(c.keeperAt, ACT_KEEPER_PENALTY);
        if (c.planned) {
            keeper().team->keepermark = true;  // no claim weighed against the save
            shoot({0, 0, -1800}, {0, 0, -40});
            ASSERT_TRUE(KEEPER_plansave(keeper()).has_value());
        } else {
            KEEPER_brain(keeper()).penaltyguess = 5;
            shoot({0, 0, -900}, {0, 0, -40});
        }
        if (c.carried) ball.holder = &shooter();
        EXPECT_FALSE(KEEPER_plansave(keeper()).has_value());
        EXPECT_FALSE(KEEPER_plansave(keeper()).has_value());
        ball.holder = nullptr;
        keeper().team->keepermark = false;
    }
}

// A guessed zone restricts the save to the moves that cover it: for a guess in the centre column, those whose first
// zone is in the centre column; for any other, those with either zone on it.
TEST_F(ShotReading, GuessedZoneLimitsTheSaveToMovesCoveringIt) {
    const auto& moves = keeperMoves();
    for (int32_t guess = 1; guess <= 9; ++guess) {
        SCOPED_TRACE(guess);
        keeperAt({0, 0, -2700}, ACT_KEEPER_PENALTY);
        KEEPER_brain(keeper()).penaltyguess = guess;
        shoot({0, 0, -2832 + 1200}, {0, 0, -40});
        const auto id = KEEPER_choosesave(keeper(), {0, 40, -2700}, 20);
        // With the keeper's move data, a low shot straight at him 20 ticks off leaves a move for every guess.
        ASSERT_TRUE(id.has_value());
        const auto& move = moves.saveOf(*id);
        if (KEEPER_zonecolumn(guess) == ZoneColumn::Centre) {
            EXPECT_EQ(KEEPER_zonecolumn(move.zone3[0]), ZoneColumn::Centre);
        } else {
            EXPECT_TRUE(move.zone3[0] == guess || move.zone3[1] == guess);
        }
    }
}

}  // namespace
