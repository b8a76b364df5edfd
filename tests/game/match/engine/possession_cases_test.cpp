// How long a team has had the ball, and how long its holder has dawdled, as each step counts them.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kBrisk = 0x19999;  // 1.6 units a tick: a holder at this pace or more is not dawdling

class PossessionCases : public MatchTest {
protected:
    MatchPlayer& outfielder() {
        for (MatchPlayer* each : matchteams[0].onPitch())
            if (!each->isGoalkeeper()) return *each;
        return *matchteams[0].players[1];
    }
    MatchPlayer& keeper() {
        for (MatchPlayer* each : matchteams[0].onPitch())
            if (each->isGoalkeeper()) return *each;
        return *matchteams[0].players[0];
    }
    void giveBall(MatchPlayer& holder, int32_t height = 0) {
        BALL_place(Vec3{holder.pos().x, height, holder.pos().z});
        BALL_takepossession(holder, false);
    }
};

// The slow count rises with the possession count below 1.6 units a tick and goes back to 0 at that
// pace or above. When nobody counts as holder, both stand still at 10 instead of starting again.
TEST_F(PossessionCases, TicksWithTheBallCountAndADawdlingHolderCountsToo) {
    enum class Holder { Nobody, Outfielder, KeeperWithHands, KeeperWithFeet };
    struct Row {
        const char* name;
        Holder holder;
        int32_t speed;
        uint32_t possession;
        uint32_t slow;
    };
    // Both counts start at 10; the step is of one tick.
    const Row rows[] = {
        {"a holder at 1.6 a tick is brisk", Holder::Outfielder, kBrisk, 11, 0},
        {"one below is slow", Holder::Outfielder, kBrisk - 1, 11, 11},
        {"no holder counts nothing", Holder::Nobody, 0, 10, 10},
        {"a keeper with the ball at his feet counts", Holder::KeeperWithFeet, 0, 11, 11},
        {"a keeper who holds it as a keeper does not", Holder::KeeperWithHands, 0, 10, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a new match with plain settings, so that no holder, speed or goalkeeper
        // pointer is left from the row before.
        exitmatchengine();
        matchsettings = plainMatchSettings();
        startOpenPlay();
        BALL_place(Vec3{0, 0, 0});
        if (row.holder == Holder::Outfielder) giveBall(outfielder());
        if (row.holder == Holder::KeeperWithFeet || row.holder == Holder::KeeperWithHands) giveBall(keeper());
        // Both keeper rows take the ball by the same call, with false for the hands. Only this
        // pointer sets them apart: possession is not counted for a holder whom the team names as
        // its goalkeeper, and with null here the same player counts like any other.
        matchteams[0].goalkeeper = row.holder == Holder::KeeperWithHands ? &keeper() : nullptr;
        if (ball.holder != nullptr) ball.holder->mover.velocity.length = row.speed;
        // Ten tells the outcomes apart: 11 is counted, 10 is left alone and 0 is started again.
        enginestate.possessionticks = 10;
        enginestate.slowpossessionticks = 10;
        advance(1);
        ASSERT_EQ(matchclock.stepticks, 1);
        ASSERT_EQ(enginestate.playstate, PlayState::InPlay);
        EXPECT_EQ(enginestate.possessionticks, row.possession);
        EXPECT_EQ(enginestate.slowpossessionticks, row.slow);
    }
}

// In open play the same holder would bring the possession count to 11. The state is changed after
// he has the ball, so it is the foul alone that stops the counts, and it does not reset them.
TEST_F(PossessionCases, NothingIsCountedWhileTheBallIsOutOfPlay) {
    startOpenPlay();
    giveBall(outfielder());
    enginestate.playstate = PlayState::Foul;
    enginestate.possessionticks = 10;
    enginestate.slowpossessionticks = 10;
    advance(1);
    EXPECT_EQ(enginestate.possessionticks, 10u);
    EXPECT_EQ(enginestate.slowpossessionticks, 10u);
}

}  // namespace
