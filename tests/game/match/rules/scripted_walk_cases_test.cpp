// A player who walks aside before a scene: his first target is a little way from where he stands.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/player/actions.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/scenario.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Drives the two scripted actions by calling their handlers directly, without running match ticks,
// so each call is one step of the action. Both tests reuse one player for all their rows, so each
// row has to set again whatever the row before it changed.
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
        // The handler leaves the step at 1, so it is put back to 0 for every row; only the first
        // step picks the target checked here.
        walker.actionstep = 0;
        ACT_SCRIPTED_WALK_handler(walker);
        // From (1000, 1500) the target is x 1000 - 32 = 968 and z 1500 + 96 = 1596; in a shoot-out
        // x stays 1000 and z is 1500 - 80 = 1420. The height is not compared.
        EXPECT_EQ(walker.mover.target.x, row.target.x);
        EXPECT_EQ(walker.mover.target.z, row.target.z);
        EXPECT_TRUE(walker.playerflags.has(PlayerFlag::LookEnabled));
        EXPECT_FALSE(walker.playerflags.has(PlayerFlag::SpeedEnabled));
        // The speed is 16.16 fixed point: 0x20000 / 0x10000 = 2.0.
        EXPECT_EQ(walker.mover.targetSpeed, 0x20000) << "2.0 units a tick";
        EXPECT_EQ(walker.actionstep, 1);
    }
}

TEST_F(ScriptedWalk, WithoutASceneAPlayerAtTheEndStandsOffThePitch) {
    struct Row {
        const char* name;
        PlayState state;
        bool offPitch;
    };
    const Row rows[] = {
        {"period over", PlayState::PeriodOver, true},
        {"drawn", PlayState::Drawn, true},
        {"won", PlayState::Won, true},
        {"won by the rules", PlayState::WonByRule, true},
        {"the presentation", PlayState::Presentation, true},
        {"a goal: back to his place, and the action ends", PlayState::Goal, false},
        {"a kick-off likewise", PlayState::KickOff, false},
    };
    startStillPlay();
    MatchPlayer& actor = player(1, 6);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SCN_start(PlayState::InPlay);  // no scene is active
        enginestate.flags.clear(EngineFlag::SequenceRunning);
        enginestate.playstate = row.state;
        standAt(actor, Vec3(500, 0, 500));
        // An off-pitch row ends with him still in ACT_SCRIPTED, so he leaves it first and the next
        // row enters the action afresh.
        PLAYER_setaction(actor, ACT_NONE);
        PLAYER_setaction(actor, ACT_SCRIPTED);
        // Stops on reaching step 6 without running it, or once the action has ended; six calls are
        // the limit, so a stuck action cannot hang the test.
        for (int tick = 0; tick < 6 && actor.action == ACT_SCRIPTED && actor.actionstep != 6; ++tick) {
            ACT_SCRIPTED_handler(actor);
        }
        if (row.offPitch) {
            // This further call runs the step the loop stopped at, and its results are what is
            // checked.
            ACT_SCRIPTED_handler(actor);
            EXPECT_EQ(actor.pos(), Vec3(160000, 0, 160000));
            EXPECT_EQ(actor.action, ACT_SCRIPTED) << "he stays, standing";
            EXPECT_EQ(static_cast<int>(actor.anim.move()), 358);
            EXPECT_EQ(actor.mover.targetSpeed, 0);
        } else {
            // The handler is called again only if the action still runs; by then it must have
            // ended.
            if (actor.action == ACT_SCRIPTED) ACT_SCRIPTED_handler(actor);
            EXPECT_NE(actor.action, ACT_SCRIPTED);
            EXPECT_LT(std::abs(actor.pos().x), 3000) << "on the pitch";
        }
    }
}

}  // namespace
