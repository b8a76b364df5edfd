// The goalkeeper's actions that go to meet the ball: each gives up once there is nothing left for it to meet, and
// goes on while there is.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Puts team 0's goalkeeper just in front of his goal in a still match, forces him into one action,
// runs that action's handler once by hand and looks at what he is left doing. One case goes
// through a table of places for the ball, loose or at an opponent's feet; the other looks at which
// launch of the ball a catch commits to. No tick runs in between, so whatever a tick would have
// refreshed has to be set by hand before the handler is called.
class KeeperActionRules : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        keeper = SIDE_goalkeeper(matchteams[0]);
        ASSERT_NE(keeper, nullptr);
        // KEEPER_shouldrush refuses while this mark or droppedball is set, so both start cleared.
        matchteams[0].keepermark = false;
        KEEPER_brain(*keeper).droppedball = false;
        // forward() gives the sign of his way upfield, so the offset leads into the pitch at
        // either end: from a goal at -2832 he stands at -2792.
        standAt(*keeper, Vec3{0, 0, pitch.goalcentre[keeper->team->side].z + 40 * keeper->team->forward()});
    }

    static void runHandler(MatchPlayer& keeper, ActionId id) {
        // The saves are a run of ids with one handler between them. An id that matches no branch
        // runs nothing, and its row would look as if the action went on.
        if (id >= ACT_KEEPER_SAVE && id <= ACT_KEEPER_SAVE_LAST) {
            ACT_KEEPER_SAVE_handler(keeper);
        } else if (id == ACT_KEEPER_CATCH || id == ACT_KEEPER_CATCH_CONTESTED || id == ACT_KEEPER_PARRY) {
            ACT_KEEPER_CATCH_handler(keeper);
        } else if (id == ACT_KEEPER_TIPOVER) {
            ACT_KEEPER_TIPOVER_handler(keeper);
        } else if (id == ACT_KEEPER_SWEEP) {
            ACT_KEEPER_SWEEP_handler(keeper);
        } else if (id == ACT_KEEPER_RUSH) {
            ACT_KEEPER_RUSH_handler(keeper);
        } else if (id == ACT_KEEPER_CLAIM) {
            ACT_KEEPER_CLAIM_handler(keeper);
        }
    }

    MatchPlayer* keeper = nullptr;
};

TEST_F(KeeperActionRules, AKeeperActionWithNothingToMeetGivesUp) {
    struct Row {
        const char* name;
        ActionId id;
        int32_t step;
        bool opponentHasBall;  // else the ball lies there loose
        bool nearGoal;         // 300 out from his goal; else far up the pitch, in the other half
        bool goesOn;
    };
    const Row rows[] = {
        {"a save with no shot coming gives up before its wait", ACT_KEEPER_SAVE, 0, false, false, false},
        {"a save with no shot coming gives up during its wait", ACT_KEEPER_SAVE, 1, false, false, false},
        {"a catch with the ball carried far away gives up", ACT_KEEPER_CATCH, 1, true, false, false},
        {"a parry with the ball carried far away gives up", ACT_KEEPER_PARRY, 1, true, false, false},
        {"a tip-over with the ball carried far away gives up", ACT_KEEPER_TIPOVER, 0, true, false, false},
        {"a sweep with the ball carried far away gives up", ACT_KEEPER_SWEEP, 0, true, false, false},
        {"a rush at a carrier in the other half gives up", ACT_KEEPER_RUSH, 0, true, false, false},
        {"a rush at a carrier near his goal goes on", ACT_KEEPER_RUSH, 0, true, true, true},
    };
    MatchPlayer& opponent = player(1, kStriker);
    const Vec3 farUp{300, 0, 900 * keeper->team->forward()};
    const Vec3 nearGoal{0, 0, pitch.goalcentre[keeper->team->side].z + 300 * keeper->team->forward()};
    for (const Row& row : rows) {
        const Vec3& at = row.nearGoal ? nearGoal : farUp;
        standAt(opponent, at);
        BALL_place(at);
        if (row.opponentHasBall) BALL_takepossession(opponent, false);
        // Every tick measures each player's ball distance before the keeper thinks; placing him by hand does not.
        opponent.mover.toBall.length = 0;
        clearpaircache();
        // Passing through ACT_NONE makes the next call a real change, even when the row before
        // left him in the same action.
        PLAYER_setaction(*keeper, ACT_NONE);
        PLAYER_setaction(*keeper, row.id);
        PLAYER_setstep(*keeper, row.step);
        // Any value but 0 would do: it lets the check below show that the handler cleared the
        // delay.
        keeper->thinkdelay = 30;
        runHandler(*keeper, row.id);
        EXPECT_EQ(keeper->action == row.id, row.goesOn) << row.name;
        if (row.id == ACT_KEEPER_SAVE) {
            EXPECT_EQ(keeper->thinkdelay, 0) << row.name << ": the think delay is cleared";
        }
        if (row.opponentHasBall) BALL_release(opponent);
    }
}

TEST_F(KeeperActionRules, ACatchFirstCommitsToTheBallsPresentFlight) {
    BALL_place(Vec3{0, 200, 900 * keeper->team->forward()});
    BALL_launch(Vec3{0, 0, -(8 << 16) * keeper->team->forward()}, 0);
    BALL_predict(200);
    KeeperBrain& brain = KEEPER_brain(*keeper);
    // Starting from no commitment, a match with the launch count can only come from the handler.
    brain.savecommit = kNoGeneration;
    PLAYER_setaction(*keeper, ACT_NONE);
    PLAYER_setaction(*keeper, ACT_KEEPER_CATCH);
    PLAYER_setstep(*keeper, 0);
    ACT_KEEPER_CATCH_handler(*keeper);
    EXPECT_EQ(brain.savecommit, ball.launchcount);
}

}  // namespace
