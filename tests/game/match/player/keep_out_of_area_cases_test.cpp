// At a goal kick, and at a penalty for everyone but the taker, outfield players are kept out of the penalty area;
// goalkeepers are left alone. Rows worked out by hand on the standard pitch (4080 x 5664): half length 2832, the
// area's front line at |z| 1968, so a target is pulled back to z 1968 - 32 = 1936, or out to x +-1088 beside it.
// The point 32 from him towards his target must lie beyond z 1936 for anything to happen.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/offside.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct AreaRow {
    const char* name;
    PlayState state;
    ActionId action;
    bool keeper;
    Vec3 at;
    Vec3 target;
    Vec3 ball;
    Vec3 expected;  // his run target afterwards, on the ground
};

class KeepOutOfArea : public MatchTest {};

TEST_F(KeepOutOfArea, OutfieldPlayersStayOutOfThePenaltyAreaAtGoalKicksAndPenalties) {
    const Vec3 goalKickSpot{464, 0, 2576};
    const Vec3 penaltySpot{0, 0, 2256};
    const AreaRow rows[] = {
        // 32 from 1910 towards 2400 is 1942: beyond 1936, so the target comes back to the line.
        {"goal kick: a run into the area stops short of it",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         goalKickSpot,
         {0, 0, 1936}},
        // 1905 + 32 = 1937, one beyond.
        {"goal kick: one step past the line is turned back",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {0, 0, 1905},
         {0, 0, 2400},
         goalKickSpot,
         {0, 0, 1936}},
        // 1904 + 32 = 1936, not beyond.
        {"goal kick: a step that ends on the line is let be",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {0, 0, 1904},
         {0, 0, 2400},
         goalKickSpot,
         {0, 0, 2400}},
        // Beside the area (|x| 1060 >= 1056), the step (1060, 1982) is inside |x| 1088: he is sent out to x 1088.
        {"goal kick: a player beside the area is sent out wide of it",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {1060, 0, 1950},
         {1060, 0, 2400},
         goalKickSpot,
         {1088, 0, 2400}},
        {"goal kick: on the other side, out to the left",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {-1060, 0, 1950},
         {-1060, 0, 2400},
         goalKickSpot,
         {-1088, 0, 2400}},
        // The step (1100, 1982) is already outside |x| 1088.
        {"goal kick: a run down the outside of the area is let be",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {1100, 0, 1950},
         {1100, 0, 2400},
         goalKickSpot,
         {1100, 0, 2400}},
        // Beside the area as above, where he would be sent out to x 1088; but the ball lies in the other half.
        {"goal kick: the ball in the other half, nothing",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {1060, 0, 1950},
         {1060, 0, 2400},
         {0, 0, -100},
         {1060, 0, 2400}},
        {"goal kick: the goalkeeper is left alone",
         PlayState::GoalKick,
         ACT_STAND,
         true,
         {0, 0, 1910},
         {0, 0, 2400},
         goalKickSpot,
         {0, 0, 2400}},
        {"penalty: an outfield player not taking it is kept out",
         PlayState::Penalty,
         ACT_STAND,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         penaltySpot,
         {0, 0, 1936}},
        {"penalty: a player waiting in position is kept out",
         PlayState::Penalty,
         ACT_POSITION,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         penaltySpot,
         {0, 0, 1936}},
        {"penalty: the taker may go in",
         PlayState::Penalty,
         ACT_PENALTY_KICK,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         penaltySpot,
         {0, 0, 2400}},
        {"penalty: a player kicking may go in",
         PlayState::Penalty,
         ACT_KICK,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         penaltySpot,
         {0, 0, 2400}},
        {"penalty: the goalkeeper is left alone",
         PlayState::Penalty,
         ACT_STAND,
         true,
         {0, 0, 1910},
         {0, 0, 2400},
         penaltySpot,
         {0, 0, 2400}},
        {"goal kick at the other end: back to the line there",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {0, 0, -1910},
         {0, 0, -2400},
         {-464, 0, -2576},
         {0, 0, -1936}},
        {"goal kick at the other end: a step that ends on the line is let be",
         PlayState::GoalKick,
         ACT_STAND,
         false,
         {0, 0, -1904},
         {0, 0, -2400},
         {-464, 0, -2576},
         {0, 0, -2400}},
        {"penalty at the other end: kept out there",
         PlayState::Penalty,
         ACT_STAND,
         false,
         {0, 0, -1910},
         {0, 0, -2400},
         {0, 0, -2256},
         {0, 0, -1936}},
        {"free kick: the area is not closed",
         PlayState::FreeKick,
         ACT_STAND,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         goalKickSpot,
         {0, 0, 2400}},
        {"corner: the area is not closed",
         PlayState::Corner,
         ACT_STAND,
         false,
         {0, 0, 1910},
         {0, 0, 2400},
         {2040, 0, 2832},
         {0, 0, 2400}},
    };
    // The rule names no team: the players of both teams are kept out alike, whichever way they play.
    for (int team = 0; team < 2; ++team) {
        for (const AreaRow& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(team == 0 ? "team 0" : "team 1");
            startOpenPlay();
            MatchPlayer& who = row.keeper ? player(team, 0) : player(team, 5);
            ASSERT_EQ(who.isGoalkeeper(), row.keeper);
            enginestate.playstate = row.state;
            enginestate.restartstate = row.state;
            // The distance from the ball is another rule; with its bit clear only the area counts.
            enginestate.flags.clear(EngineFlag::KeepDistance, EngineFlag::SequenceRunning);
            BALL_place(row.ball);
            ball.restartspot = row.ball;  // at these restarts the ball lies on the restart spot
            LOCO_place(who.mover, row.at);
            LOCO_settarget(who.mover, row.target);
            who.action = row.action;
            PLAYER_keepdistance(who);
            EXPECT_EQ(who.mover.target.x, row.expected.x);
            EXPECT_EQ(who.mover.target.z, row.expected.z);
        }
    }
}

}  // namespace
