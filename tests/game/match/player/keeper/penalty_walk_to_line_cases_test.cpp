// A goalkeeper facing a penalty first walks to his goal line: to (0, 0, +-(2832 - 32)) = (0, 0, +-2800) at the end of
// the spot. When the kick is taken alone (here a shoot-out) and he is more than half the goal line's distance from
// halfway (2832 / 2 = 1416) from that point, he is first put at once 1416 from halfway at that end. A keeper nearer
// halfway than the spot walks round it by a waypoint 160 to its +x side.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct WalkRow {
    const char* name;
    bool shootOut;
    Vec3 spot;
    Vec3 at;
    Vec3 expectedAt;  // where he stands after the first tick
    Vec3 target;
    bool waypoint;
    Vec3 waypointAt;
};

class PenaltyWalk : public MatchTest {};

TEST_F(PenaltyWalk, KeeperWalksToHisLineAndRoundTheSpot) {
    const Vec3 farSpot{0, 0, 2256};
    const Vec3 nearSpot{0, 0, -2256};
    const WalkRow rows[] = {
        // 2800 - (-2800) = 5600 from his line: brought to 1416, which is nearer halfway than the spot.
        {"shoot-out: from the far goal he is brought to his half",
         true,
         farSpot,
         {0, 0, -2800},
         {0, 0, 1416},
         {0, 0, 2800},
         true,
         {160, 0, 2256}},
        // 2800 - 1384 = 1416, not farther.
        {"shoot-out: exactly 1416 from his line he walks on",
         true,
         farSpot,
         {0, 0, 1384},
         {0, 0, 1384},
         {0, 0, 2800},
         true,
         {160, 0, 2256}},
        // 2800 - 1383 = 1417.
        {"shoot-out: 1417 from his line he is brought forward",
         true,
         farSpot,
         {0, 0, 1383},
         {0, 0, 1416},
         {0, 0, 2800},
         true,
         {160, 0, 2256}},
        {"shoot-out: behind the spot he walks straight back",
         true,
         farSpot,
         {0, 0, 2600},
         {0, 0, 2600},
         {0, 0, 2800},
         false,
         {}},
        {"shoot-out: level with the spot, no detour",
         true,
         farSpot,
         {0, 0, 2256},
         {0, 0, 2256},
         {0, 0, 2800},
         false,
         {}},
        {"shoot-out at the other end: brought to that half",
         true,
         nearSpot,
         {0, 0, 2800},
         {0, 0, -1416},
         {0, 0, -2800},
         true,
         {160, 0, -2256}},
        // A penalty in the match is not taken alone: nobody is moved at once, but the detour still holds.
        {"match penalty: never brought forward, still goes round",
         false,
         farSpot,
         {0, 0, 1383},
         {0, 0, 1383},
         {0, 0, 2800},
         true,
         {160, 0, 2256}},
        // Nearer halfway is by |z|: at the other goal (|z| 2800, not below 2256) there is no detour.
        {"match penalty: from the far goal he walks the whole way",
         false,
         farSpot,
         {0, 0, -2800},
         {0, 0, -2800},
         {0, 0, 2800},
         false,
         {}},
    };
    for (const WalkRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        if (row.shootOut) {
            matchclock.periodkind = PeriodKind::ShootOut;
            enginestate.playstate = PlayState::ShootOutKick;
            enginestate.restartstate = PlayState::ShootOutKick;
        } else {
            enginestate.playstate = PlayState::Penalty;
            enginestate.restartstate = PlayState::Penalty;
        }
        ASSERT_EQ(KEEPER_singletaker(), row.shootOut);
        BALL_place(row.spot);
        ball.restartspot = row.spot;
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        ASSERT_FALSE(keeper.isHuman());
        LOCO_place(keeper.mover, row.at);
        LOCO_settarget(keeper.mover, row.at);
        keeper.mover.flags &= static_cast<uint8_t>(~kMoverWaypointActive);
        keeper.playerflags.clear(PlayerFlag::Positioning);
        KEEPER_brain(keeper).penaltyguess = kNoPenaltyGuess;
        keeper.team->keyPlayer = nullptr;
        keeper.action = ACT_KEEPER_PENALTY;
        keeper.actionstep = 0;
        ACT_KEEPER_PENALTY_handler(keeper);
        EXPECT_EQ(keeper.actionstep, 1);
        EXPECT_EQ(keeper.pos().x, row.expectedAt.x);
        EXPECT_EQ(keeper.pos().z, row.expectedAt.z);
        EXPECT_EQ(keeper.mover.target.x, row.target.x);
        EXPECT_EQ(keeper.mover.target.z, row.target.z);
        EXPECT_EQ((keeper.mover.flags & kMoverWaypointActive) != 0, row.waypoint);
        if (row.waypoint) {
            EXPECT_EQ(keeper.mover.waypoint.x, row.waypointAt.x);
            EXPECT_EQ(keeper.mover.waypoint.z, row.waypointAt.z);
        }
        EXPECT_EQ(KEEPER_brain(keeper).penaltyguess, 5);  // the middle of the goal until he guesses
        EXPECT_EQ(keeper.team->keyPlayer, &keeper);
        EXPECT_TRUE(keeper.playerflags.has(PlayerFlag::Positioning));
    }
}

}  // namespace
