// Which player of a team goes for the ball: the nearest, but the one already going keeps the job while the new
// nearest is close to him.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/team_update.h"
#include "tests/support/match/match_fixture.h"

namespace {

class ChaserCases : public MatchTest {};

// The ball lies still at z = 500 (a still ball is its own reference point). The present chaser stands 200 behind
// it; the rows move the nearest team-mate. Everyone else is far away on the other wing. Side by side across the
// pitch, the two are nearly as far from the ball, so the distance between them cannot be mistaken for the
// difference of their distances to the ball.
TEST_F(ChaserCases, TheChaserChangesOnlyWhenTheNearerManIsMoreThan128FromHim) {
    struct Row {
        const char* name;
        int32_t chaserX;
        int32_t nearerX;
        int32_t nearerZ;
        bool hadChaser;
        bool changes;
    };
    const Row rows[] = {
        {"128 apart keeps the chaser", 0, 0, 572, true, false},
        {"129 apart hands over", 0, 0, 571, true, true},
        {"100 apart keeps him", 0, 0, 600, true, false},
        {"a team without a chaser takes the nearest", 0, 0, 600, false, true},
        {"128 apart across the pitch keeps him", -65, 63, 700, true, false},
        {"129 apart across the pitch hands over, though a unit nearer the ball", -65, 64, 700, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        startOpenPlay();
        BALL_place(Vec3{0, 0, 500});
        MatchTeam& team = matchteams[0];
        int32_t z = -1500;
        for (MatchPlayer* each : team.onPitch()) {
            if (each->isGoalkeeper()) continue;
            each->mover.pos = Vec3{-1800, 0, z};
            z += 150;
        }
        MatchPlayer& chaser = *team.players[3];
        MatchPlayer& nearer = *team.players[4];
        chaser.mover.pos = Vec3{row.chaserX, 0, 700};
        nearer.mover.pos = Vec3{row.nearerX, 0, row.nearerZ};
        team.chaser = row.hadChaser ? &chaser : nullptr;
        enginestate.lastRestartKicker = nullptr;
        enginestate.sideorder = 0;  // team 0's turn to think
        clearpaircache();
        TEAM_update(team);
        EXPECT_EQ(team.chaser, row.changes ? &nearer : &chaser);
        // Nobody has the ball, so the chaser is the key player; both men are upfield of the ball, so the man
        // goal-side of it is another.
        EXPECT_EQ(team.keyPlayer, team.chaser);
        ASSERT_NE(team.goalSidePlayer, nullptr);
        EXPECT_LT(team.goalSidePlayer->pos().z, ball.position.z);
    }
}

}  // namespace
