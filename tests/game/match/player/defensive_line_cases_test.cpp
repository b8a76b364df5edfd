// A defender holding the line: behind the ball in his own half, he steps up to 112 - 32 x the marking level further
// back, but never deeper than the middle of his penalty area (2400 from halfway). Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "tests/support/match/match_fixture.h"

namespace {

class DefensiveLine : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

// Team 0 defends -z, so a depth d behind halfway is z = -d.
TEST_F(DefensiveLine, DefenderDropsBehindTheBallButNotPastHisArea) {
    struct Row {
        const char* name;
        TeamLine line;
        int32_t ballDepth;
        int32_t targetDepth;  // his run target before
        int32_t markingMode;
        bool markIsPassTarget;
        bool offsideRule;
        int32_t expectedDepth;
    };
    const Row rows[] = {
        {"marking level 0 drops 112", LineDefence, 1000, 1500, 0, false, true, 1612},
        {"marking level 1 drops 80", LineDefence, 1000, 1500, 1, false, true, 1580},
        {"marking level 2 drops 48", LineDefence, 1000, 1500, 2, false, true, 1548},
        {"never past the middle of the area", LineDefence, 1000, 2350, 0, false, true, 2400},
        {"from deeper than the middle of the area", LineDefence, 1000, 2600, 0, false, true, 2400},
        {"a sweeper holds it too", LineSweeper, 1000, 1500, 0, false, true, 1612},
        {"a midfielder does not", LineMidfield, 1000, 1500, 0, false, true, 1500},
        {"not with the ball in their half", LineDefence, -500, 1500, 0, false, true, 1500},
        {"not while his man is the loose ball's target", LineDefence, 1000, 1500, 0, true, true, 1500},
        {"not without the offside rule", LineDefence, 1000, 1500, 0, false, false, 1500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_EQ(pitch.penaltyline + pitch.penaltyhalfdepth, 2400);
        MatchPlayer& defender = player(0, 3);
        MatchPlayer& attacker = player(1, 9);
        defender.line = row.line;
        defender.position = row.line == LineSweeper ? 1 : 3;
        defender.markTarget = &attacker;
        defender.playerflags.set(PlayerFlag::FreeRetarget);  // every new target is taken
        matchteams[0].markingMode = row.markingMode;
        matchteams[1].passTarget = row.markIsPassTarget ? &attacker : nullptr;
        if (!row.offsideRule) matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        ball.position = Vec3{0, 0, -row.ballDepth};
        ball.apexheight = 0;
        attacker.mover.pos = Vec3{200, 0, -row.ballDepth - 300};
        defender.mover.pos = Vec3{100, 0, -row.targetDepth};
        defender.mover.target = Vec3{100, 0, -row.targetDepth};

        AI_holdline(defender);

        EXPECT_EQ(defender.mover.target.z, -row.expectedDepth);
        EXPECT_EQ(defender.mover.target.x, 100);
    }
}

}  // namespace
