// A player who walks aside before a scene: his first target is a little way from where he stands.
#include <gtest/gtest.h>

#include "game/match/player/actions.h"
#include "game/match/rules/rule_actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class ScriptedWalk : public BallPlayTest {};

TEST_F(ScriptedWalk, FirstStepsAsideFromWhereHeStands) {
    struct Row {
        const char* name;
        bool shootOut;
        int32_t x, z;
        Vec3 target;
    };
    // Outside a shoot-out 32 towards the centre in x and 96 further from it in z; in one 80 towards it in z.
    const Row rows[] = {
        {"in the +x, +z quarter", false, 1000, 1500, {968, 0, 1596}},
        {"in the -x, -z quarter", false, -1000, -1500, {-968, 0, -1596}},
        {"in the +x, -z quarter", false, 1000, -1500, {968, 0, -1596}},
        {"in a shoot-out", true, 1000, 1500, {1000, 0, 1420}},
        {"in a shoot-out at the other end", true, -1000, -1500, {-1000, 0, -1420}},
    };
    startStillPlay();
    MatchPlayer& walker = player(0, 6);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        matchclock.periodkind = row.shootOut ? PeriodKind::ShootOut : PeriodKind::FirstHalf;
        standAt(walker, Vec3(row.x, 0, row.z));
        PLAYER_setaction(walker, ACT_SCRIPTED_WALK);
        walker.actionstep = 0;
        ACT_SCRIPTED_WALK_handler(walker);
        EXPECT_EQ(walker.mover.target.x, row.target.x);
        EXPECT_EQ(walker.mover.target.z, row.target.z);
        EXPECT_TRUE(walker.playerflags.has(PlayerFlag::LookEnabled));
        EXPECT_FALSE(walker.playerflags.has(PlayerFlag::SpeedEnabled));
        EXPECT_EQ(walker.mover.targetSpeed, 0x20000) << "2.0 units a tick";
        EXPECT_EQ(walker.actionstep, 1);
    }
}

}  // namespace
