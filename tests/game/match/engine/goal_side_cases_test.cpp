// Who of a team is goal-side of the ball, or close to a point, to reach it first.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/match/ball/ball.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/searches.h"
#include "lib/cmn/core/trigonometry.h"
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
        {"96 from the point though not goal-side", {0, 0, -1096}, {2000, 0, -2400}, false, Found::First},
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

// Goal-side of the ball: within 97 of it, or in the cone of 171/1024 of a turn either side of the line from the
// team's own goal centre to the ball. Team 0 defends the goal at z = -2832, and the ball lies straight out from it.
// "His direction" is read as his way to the ball (the ball angle of his locomotion): then the cone holds the men
// between their goal and the ball, which is what goal-side means on the pitch. The first four rows also put him
// where his facing and the way he lies from his goal fall on the same side of the cone.
// "Within 97" of the ball is read as nearer than 97, the same man at the ball whom the next search takes within 96.
TEST_F(GoalSideCases, TheNearestToTheBallOfThoseBesideItOrInTheConeFromTheGoal) {
    struct Row {
        const char* name;
        Vec3 ball;
        Vec3 player;
        int32_t ballDistance;              // octagonal, worked out by hand
        std::optional<int32_t> ballAngle;  // his way to the ball, when not the one he lies in
        bool found;
    };
    const Row rows[] = {
        // From the goal (93, 45): about 183/1024 of a turn; to the ball (-93, 5): about -249; both outside the
        // cone. 93 + 5 - 2 = 96 from the ball.
        {"96 from the ball though outside the cone", {0, 0, -2782}, {93, 0, -2787}, 96, {}, true},
        // 94 + 5 - 2 = 97.
        {"outside the cone and 97 from the ball", {0, 0, -2782}, {94, 0, -2787}, 97, {}, false},
        // From the goal (100, 332): about 48; to the ball (-100, 500): about -32; inside. 500 + 100 - 50 = 550.
        {"in the cone far from the ball", {0, 0, -2000}, {100, 0, -2500}, 550, {}, true},
        // From the goal (2000, 332): about 229; to the ball (-2000, 500): about -216; outside.
        // 2000 + 500 - 250 = 2250.
        {"outside the cone far from the ball", {0, 0, -2000}, {2000, 0, -2500}, 2250, {}, false},
        // The ball 1000 away at 171/1024 of a turn: (866, 500) from him, 866 + 500 - 250 = 1116.
        {"on the cone's edge", {0, 0, -2000}, {-866, 0, -2500}, 1116, 171, true},
        {"on the cone's edge on the other side", {0, 0, -2000}, {866, 0, -2500}, 1116, -171, true},
        {"a step outside the cone's edge", {0, 0, -2000}, {-866, 0, -2500}, 1116, 172, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        startOpenPlay();
        BALL_place(row.ball);
        MatchTeam& side = matchteams[0];
        ASSERT_EQ(side.side, 0);
        // Everyone else stands far up the pitch beyond the ball, facing it: his way to the ball points back at
        // his own goal, out of the cone, and he is far from the ball.
        int32_t x = -1800;
        for (MatchPlayer* each : side.onPitch()) {
            each->mover.pos = Vec3{x, 0, 2500};
            const Vec3 toBall = row.ball - each->mover.pos;
            each->mover.toBall = PlanarVector{5000, toBall.x, toBall.z, vectorangle(toBall.x, toBall.z)};
            each->mover.ballAngle = each->mover.toBall.angle;
            each->mover.facing = each->mover.heading = each->mover.ballAngle;
            each->mover.previousBallDistance = 5000;
            x += 300;
        }
        MatchPlayer& candidate = *side.players[2];
        candidate.mover.pos = row.player;
        candidate.mover.facing = candidate.mover.heading = vectorangle(row.player.x, row.player.z + 2832);
        const Vec3 toBall = row.ball - row.player;
        const int32_t ballAngle = row.ballAngle.value_or(vectorangle(toBall.x, toBall.z));
        candidate.mover.toBall = PlanarVector{row.ballDistance, toBall.x, toBall.z, ballAngle};
        candidate.mover.ballAngle = ballAngle;
        candidate.mover.previousBallDistance = row.ballDistance;
        EXPECT_EQ(SIDE_goalside(side, kNobody), row.found ? &candidate : nullptr);
    }
}

}  // namespace
