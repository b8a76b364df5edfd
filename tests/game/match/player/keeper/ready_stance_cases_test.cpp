// A ready goalkeeper at his place: with the ball still or far away he gives up any role of a receiver, and in his
// area outside a kick-off he turns square to the ball. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

class ReadyStance : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

TEST_F(ReadyStance, ReadyKeeperInPlaceFacesTheBallAndGivesUpHisRoles) {
    struct Row {
        const char* name;
        PlayState state;
        int32_t ballZ;  // straight out from his goal, so that the ball is at direction 0 from him
        bool ballRolls;
        bool dropsRoles;
        bool facesBall;  // his look left off and his facing turned to the ball
    };
    const Row rows[] = {
        {"our free kick, ball still", PlayState::FreeKick, -1800, false, true, true},
        {"kick-off, ball still", PlayState::KickOff, 0, false, true, false},
        {"open play, ball still far away", PlayState::InPlay, 500, false, true, true},
        {"open play, ball rolling far away", PlayState::InPlay, 500, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        enginestate.playstate = row.state;
        enginestate.playstateteam = 0;  // never the other team's free kick
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        PLAYER_setaction(keeper, ACT_KEEPER_READY);
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        ball.position = Vec3{0, 0, row.ballZ};
        ball.velocity = row.ballRolls ? Vec3{0, 0, 0x20000} : Vec3{};
        ball.speed = row.ballRolls ? 2 : 0;
        const Vec3 place = KEEPER_position(keeper);  // only to stand him there
        keeper.mover.pos = place;
        keeper.mover.target = place;
        keeper.mover.toTarget = PlanarVector{};
        keeper.mover.velocity = PlanarVector{};
        LOCO_setfacing(keeper.mover, 300);
        ASSERT_TRUE(inKeepersArea(keeper, place));
        ASSERT_EQ(place.x, 0);
        matchteams[0].passTarget = &keeper;

        ACT_KEEPER_READY_handler(keeper);

        ASSERT_EQ(keeper.action, ACT_KEEPER_READY);
        EXPECT_EQ(matchteams[0].passTarget != &keeper, row.dropsRoles);
        EXPECT_EQ(!keeper.playerflags.has(PlayerFlag::LookEnabled), row.facesBall);
        if (row.facesBall) {
            // His facing is set at once, and his look (the facing the body turns to) with it.
            EXPECT_EQ(keeper.mover.facing, 0);
            EXPECT_EQ(keeper.mover.desiredFacing, 0);
        }
    }
}

}  // namespace
