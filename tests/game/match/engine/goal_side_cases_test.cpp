// Who of a team is goal-side of the ball, or close to a point, to reach it first; read from the rules alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/ball/ball.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

class GoalSideCases : public MatchTest {};

// The ball is on the centre spot. Team 0 defends -z and team 1 +z in the first half; the rows give z towards the
// team's own goal, so that a positive z is goal-side. Everyone but the two candidates stands far up the pitch on the
// far side of the ball, neither goal-side nor near the point.
TEST_F(GoalSideCases, TheNearestToThePointOfThoseGoalSideOfTheBallOrRightBesideThePoint) {
    enum class Found { Nobody, First, Second };
    struct Row {
        const char* name;
        Vec3 first;
        Vec3 second;
        bool skipFirst;
        Found found;
    };
    // The point is 1000 up the pitch from the ball, away from the own goal.
    const Row rows[] = {
        {"a player one unit goal-side is found however far from the point",
         {0, 0, 1},
         {2000, 0, -2400},
         false,
         Found::First},
        {"level with the ball is not goal-side", {0, 0, 0}, {2000, 0, -2400}, false, Found::Nobody},
        {"95 from the point though not goal-side", {0, 0, -1095}, {2000, 0, -2400}, false, Found::First},
        {"97 from the point is too far", {0, 0, -1097}, {2000, 0, -2400}, false, Found::Nobody},
        // 1100 from the point against 300 + 1050 - 150 = 1200.
        {"the nearer of two goal-side players", {300, 0, 50}, {0, 0, 100}, false, Found::Second},
        {"the one nearer the point is passed over by his place", {0, 0, 100}, {300, 0, 50}, true, Found::Second},
    };
    for (int team = 0; team < 2; ++team) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (team == 0 ? ", team 0" : ", team 1"));
            exitmatchengine();
            matchsettings = plainMatchSettings();
            startOpenPlay();
            BALL_place(Vec3{0, 0, 0});
            MatchTeam& side = matchteams[team];
            const int32_t toward = side.side == 0 ? -1 : 1;
            ASSERT_EQ(side.side, team);
            int32_t x = -1800;
            for (MatchPlayer* each : side.onPitch()) {
                each->mover.pos = Vec3{x, 0, -2500 * toward};
                x += 300;
            }
            MatchPlayer& first = *side.players[1];
            MatchPlayer& second = *side.players[2];
            first.mover.pos = Vec3{row.first.x, 0, row.first.z * toward};
            second.mover.pos = Vec3{row.second.x, 0, row.second.z * toward};
            const Vec3 point{0, 0, -1000 * toward};
            MatchPlayer* found = SIDE_goalsidereach(point, side, row.skipFirst ? first.homePosition : kNobody);
            const MatchPlayer* expected = row.found == Found::First    ? &first
                                          : row.found == Found::Second ? &second
                                                                       : nullptr;
            EXPECT_EQ(found, expected);
        }
    }
}

}  // namespace
