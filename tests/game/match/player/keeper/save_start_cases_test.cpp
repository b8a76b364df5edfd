// How a goalkeeper starts a chosen save: he waits out his hesitation only for a move to the side that he has not
// guessed, and he commits the move to the shot that it is meant for. Team 0 defends the goal line at z = -2832.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kHesitation = 5;

class SaveStart : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(keeper().team->side, 0);
        enginestate.playstate = PlayState::InPlay;
    }
    static MatchPlayer& keeper() { return player(0, 0); }
    // A ground shot straight at him, read once so that the plan stands in the next tick.
    static void shotAtHim(int32_t guess) {
        auto& k = keeper();
        PLAYER_setaction(k, ACT_KEEPER_PENALTY, {.force = true});
        k.mover.pos = {0, 0, -2700};
        k.mover.velocity = {};
        k.mover.facing = 0;
        auto& brain = KEEPER_brain(k);
        brain.penaltyguess = guess;
        brain.shotplan = {};
        brain.overhead = true;
        k.team->keepermark = true;  // no claim is then weighed against the save
        ball.holder = nullptr;
        BALL_place({0, 0, -1700});
        BALL_launch({0, 0, -40 * kOne}, 0);
        ball.kicker = &player(1, 9);
        ball.lastholder = &player(1, 9);
        KEEPER_plansave(k);
        brain.reaction = kHesitation;
        k.thinkdelay = 0;
    }
    static std::optional<ActionId> firstMove(bool slowball, bool centreZone) {
        for (const auto& move : keeperMoves().saves) {
            if (move.nohands || move.slowball != slowball) continue;
            if ((KEEPER_zonecolumn(move.zone3[0]) == ZoneColumn::Centre) == centreZone) return move.id;
        }
        return std::nullopt;
    }
};

TEST_F(SaveStart, HesitatesOnlyBeforeAnUnguessedMoveToTheSide) {
    constexpr struct {
        const char* name;
        bool slowball, centreZone;
        int32_t guess, wait;
    } kCases[] = {
        {"a move to the side", false, false, kNoPenaltyGuess, kHesitation},
        {"a move to the side that he guessed", false, false, 5, 0},
        {"a move in the centre column", false, true, kNoPenaltyGuess, 0},
        {"a move that collects a slow ball", true, true, kNoPenaltyGuess, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto id = firstMove(c.slowball, c.centreZone);
        ASSERT_TRUE(id.has_value());
        shotAtHim(c.guess);
        PLAYER_setaction(keeper(), *id, {.runNow = true, .force = true});
        ASSERT_EQ(keeper().action, *id);  // the plan still holds
        EXPECT_EQ(keeper().thinkdelay, c.wait);
        EXPECT_EQ(KEEPER_brain(keeper()).moveid, *id);
        EXPECT_EQ(KEEPER_brain(keeper()).savecommit, ball.launchcount);
        keeper().team->keepermark = false;
    }
}

}  // namespace
