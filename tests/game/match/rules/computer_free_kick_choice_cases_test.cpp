// What a computer taker does with a corner or a free kick: near the goal line he crosses, close enough and central
// enough in the attacking third he shoots. Pitch 4080 x 5664: the goal line at 2832, so a free kick more than
// 2832 - 576 = 2256 from the half-way line is crossed; the attacking third starts at 5664 / 6 = 944; a shot needs
// |x| <= 3 x (2040 / 4) = 1530 and the taker in the attacking third; he stands 160 behind the ball, away from the
// goal, so from z = 1150 he is at z 992 or more, and the room 2832 - 1150 - 960 = 722 beats every draw of 0..719.
#include <gtest/gtest.h>

#include "game/match/engine/kick_kinds.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class ComputerFreeKickChoice : public RulesTest {};

TEST_F(ComputerFreeKickChoice, CrossesNearTheLineAndShootsFromCloseIn) {
    struct Row {
        const char* name;
        bool corner;
        int32_t x, z;           // towards the goal that the kicking team attacks
        KickDecision decision;  // None: anything but a cross
    };
    const Row rows[] = {
        {"a corner is crossed", true, 900, 2840, KickDecision::Cross},
        {"a free kick 2257 up, right of the area, is crossed", false, 1500, 2257, KickDecision::Cross},
        {"a free kick 2257 up, left of the area, is crossed", false, -1500, 2257, KickDecision::Cross},
        {"a free kick exactly 2256 up is not crossed", false, 1500, 2256, KickDecision::None},
        {"a free kick 2300 up and out wide is crossed", false, 1900, 2300, KickDecision::Cross},
        {"a central free kick 1150 up is a shot", false, 300, 1150, KickDecision::Shot},
        {"1530 across is still central enough", false, 1530, 1150, KickDecision::Shot},
        {"-1530 across likewise", false, -1530, 1150, KickDecision::Shot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        const int32_t forward = matchteams[0].forward();
        const Vec3 spot(row.x, 0, row.z * forward);
        if (row.corner) {
            touch(player(1, 3));
            putOut(spot);
        } else {
            foul(player(1, 3), FoulKind::Plain, spot);
        }
        enginestate.kickDecision = KickDecision::None;
        ASSERT_TRUE(playUntil([] { return enginestate.kickDecision != KickDecision::None || inOpenPlay(); }));
        ASSERT_EQ(enginestate.playstate, row.corner ? PlayState::Corner : PlayState::FreeKick);
        if (row.decision == KickDecision::None) {
            EXPECT_NE(enginestate.kickDecision, KickDecision::Cross);
        } else {
            EXPECT_EQ(enginestate.kickDecision, row.decision);
        }
    }
}

TEST_F(ComputerFreeKickChoice, AGoalKickIsAPass) {
    for (bool farEnd : {false, true}) {
        SCOPED_TRACE(farEnd ? "at the +z end" : "at the -z end");
        kickOff();
        touch(player(farEnd ? 0 : 1, 3));
        putOut(Vec3(900, 0, farEnd ? 2840 : -2840));
        enginestate.kickDecision = KickDecision::None;
        ASSERT_TRUE(playUntil([] { return enginestate.kickDecision != KickDecision::None || inOpenPlay(); }));
        ASSERT_EQ(enginestate.playstate, PlayState::GoalKick);
        EXPECT_EQ(enginestate.kickDecision, KickDecision::Pass);
    }
}

}  // namespace
