// When a penalty is taken alone (here a shoot-out), a ready goalkeeper waits beside the penalty area on the side of
// the spot: at (half the area width + 48, 0, +-(goal line - 720)) = (1056 + 48, 0, +-(2832 - 720)) = (1104, 0,
// +-2112) on the standard pitch. Once as deep as that point and still more than 320 from his run target, he is sent
// by a waypoint 320 nearer the goal line, (1104, 0, +-2432). He does nothing else there.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct WaitRow {
    const char* name;
    Vec3 spot;  // the penalty spot the kick is taken from
    Vec3 at;
    Vec3 target;
    bool waypoint;
    Vec3 waypointAt;
};

class WaitsBesideArea : public MatchTest {};

TEST_F(WaitsBesideArea, KeeperOfTheKickingSideWaitsBesideTheArea) {
    const Vec3 farSpot{0, 0, 2256};
    const Vec3 nearSpot{0, 0, -2256};
    const WaitRow rows[] = {
        {"short of the waiting point he just runs to it", farSpot, {0, 0, 1500}, {1104, 0, 2112}, false, {}},
        // At z 2111 he is not yet as deep as the point, though some 400 from it.
        {"a unit short of level with the point and far from it, no detour yet",
         farSpot,
         {704, 0, 2111},
         {1104, 0, 2112},
         false,
         {}},
        // From (0, 2800): 1104 + 688 - 688 / 2 = 1448 from the point, more than 320.
        {"deep in the goal he goes round by the goal line",
         farSpot,
         {0, 0, 2800},
         {1104, 0, 2112},
         true,
         {1104, 0, 2432}},
        // From (900, 2200): 204 + 88 - 44 = 248, not more than 320.
        {"close to the point, no detour", farSpot, {900, 0, 2200}, {1104, 0, 2112}, false, {}},
        {"level with the point and exactly 320 from it, no detour",
         farSpot,
         {784, 0, 2112},
         {1104, 0, 2112},
         false,
         {}},
        {"level with the point and 321 from it, the detour",
         farSpot,
         {783, 0, 2112},
         {1104, 0, 2112},
         true,
         {1104, 0, 2432}},
        // The spot at the other end: only the sign of z follows it, the x of the point is as written.
        {"a kick at the other end: he waits at that end", nearSpot, {0, 0, -1500}, {1104, 0, -2112}, false, {}},
        {"a kick at the other end, deep: the detour by that goal line",
         nearSpot,
         {0, 0, -2800},
         {1104, 0, -2112},
         true,
         {1104, 0, -2432}},
    };
    for (const WaitRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        matchclock.periodkind = PeriodKind::ShootOut;
        enginestate.playstate = PlayState::ShootOutKick;
        enginestate.restartstate = PlayState::ShootOutKick;
        ASSERT_TRUE(KEEPER_singletaker());
        BALL_place(row.spot);
        ball.restartspot = row.spot;
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        LOCO_place(keeper.mover, row.at);
        LOCO_settarget(keeper.mover, row.at);
        keeper.mover.flags &= static_cast<uint8_t>(~kMoverWaypointActive);
        keeper.action = ACT_KEEPER_READY;
        keeper.actionstep = 0;
        ACT_KEEPER_READY_handler(keeper);
        EXPECT_EQ(keeper.action, ACT_KEEPER_READY);
        EXPECT_EQ(keeper.mover.target.x, row.target.x);
        EXPECT_EQ(keeper.mover.target.z, row.target.z);
        EXPECT_EQ((keeper.mover.flags & kMoverWaypointActive) != 0, row.waypoint);
        if (row.waypoint) {
            EXPECT_EQ(keeper.mover.waypoint.x, row.waypointAt.x);
            EXPECT_EQ(keeper.mover.waypoint.z, row.waypointAt.z);
        }
    }
}

}  // namespace
