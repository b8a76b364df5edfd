// When a side is set up for a restart, the commentary hears of the taker of a throw-in, a corner or a free kick, once,
// and of nobody at the other restarts or on the side that defends it.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "tests/game/match/engine/restart_remark_stand_in.h"
#include "tests/support/match/match_fixture.h"

namespace {

TEST_F(MatchTest, TheCommentaryHearsOfTheTakerOfAThrowInACornerOrAFreeKick) {
    constexpr struct {
        const char* name;
        PlayState state;
        bool remarked;
        ActionId takersAction;
    } kCases[] = {
        {"throw-in", PlayState::ThrowIn, true, ACT_THROW_IN},
        {"corner", PlayState::Corner, true, ACT_SET_PIECE},
        {"free kick", PlayState::FreeKick, true, ACT_SET_PIECE_2},
        {"goal kick", PlayState::GoalKick, false, ACT_GOAL_KICK},
        {"penalty", PlayState::Penalty, false, ACT_PENALTY_KICK},
        {"kick-off", PlayState::KickOff, false, ACT_KICKOFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startMatch();
        enginestate.playstate = c.state;
        enginestate.playstateteam = 0;
        // On the touch line; a corner from the corner of the pitch.
        ball.restartspot = {pitch.halfwidth, 0, c.state == PlayState::Corner ? pitch.halflength : 600};
        remarkedTakers.clear();
        TEAM_setupplaystate(matchteams[1]);
        EXPECT_TRUE(remarkedTakers.empty()) << "the defending side";
        TEAM_setupplaystate(matchteams[0]);
        if (!c.remarked) {
            EXPECT_TRUE(remarkedTakers.empty());
            continue;
        }
        ASSERT_EQ(remarkedTakers.size(), 1u);
        EXPECT_EQ(remarkedTakers[0]->team, &matchteams[0]);
        if (c.state == PlayState::Corner) {
            // x and z of the spot have the same sign. (The corner taker's own action needs a restart phase.)
            EXPECT_EQ(remarkedTakers[0], SIDE_takerforrole(matchteams[0], TakerRole::CornerSameSigns));
        } else {
            EXPECT_EQ(remarkedTakers[0]->action, c.takersAction);
        }
    }
}

}  // namespace
