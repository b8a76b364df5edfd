// A repeated order for a run starts the move afresh with a new runner, and a double-teaming presser leaves the move
// in each of the ways that end his part in it.
#include <gtest/gtest.h>

#include <string>

#include "game/match/ai/tactics.h"
#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class TacticMoves : public BallPlayTest {
protected:
    static MatchTeam& us() { return matchteams[0]; }
    static MatchTeam& them() { return matchteams[1]; }

    // Everybody stands well off the pitch, far from both corners, until a case brings him on.
    void setUpPlay(const Vec3& ballAt) {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) {
            standAt(each, {pitch.halfwidth + 3000, 0, 64 * each.number});
            each.playerflags.clear(PlayerFlag::Interruptible, PlayerFlag::InTactic);
            each.controlSlot = nullptr;
        }
        if (ball.holder) BALL_release(*ball.holder);
        BALL_place(ballAt);
        ball.target = ballAt;
        us().tacticMode = TacticMode::None;
    }
};

class DoubleTeam : public TacticMoves {
protected:
    // Team 0 double-teams team 1's number 9, who has the ball; our number 7 is one of two pressers.
    MatchPlayer& presser(bool targetHolds) {
        setUpPlay({0, 0, 600});
        MatchPlayer& target = standAt(player(1, kStriker), {0, 0, 600});
        target.mover.target = target.pos();
        if (targetHolds) BALL_takepossession(target, false);
        MatchPlayer& p = standAt(player(0, 7), {200, 0, 200});
        us().tacticMode = TacticMode::DoubleTeam;
        us().tacticDone = false;
        us().pressTarget = &target;
        us().pressRejoin = nullptr;
        us().pressCount = 2;
        us().keyPlayer = nullptr;
        PLAYER_setaction(p, ACT_TACTIC_4, ActionOptions{.force = true});
        p.playerflags.set(PlayerFlag::InTactic);
        return p;
    }
};

TEST_F(DoubleTeam, APresserLeavesWhenHisPartIsOver) {
    enum class Change { ModeEnded, Done, NoTarget, LostInTactic, KeyPlayerLooseBall, KeyPlayerHeldBall, Nothing };
    const struct {
        const char* name;
        Change change;
        bool leaves;
        int32_t pressCount;
        bool rejoins;
    } kCases[] = {
        {"the move is no longer the double team", Change::ModeEnded, true, 1, false},
        {"the move is done", Change::Done, true, 1, false},
        {"no press target", Change::NoTarget, true, 1, false},
        {"he has lost his part", Change::LostInTactic, true, 2, false},
        {"he became the key player with the ball loose", Change::KeyPlayerLooseBall, true, 1, true},
        {"he is the key player but the target holds the ball", Change::KeyPlayerHeldBall, false, 2, false},
        {"nothing has changed", Change::Nothing, false, 2, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = presser(c.change != Change::KeyPlayerLooseBall);
        switch (c.change) {
            case Change::ModeEnded: us().tacticMode = TacticMode::WingRun; break;
            case Change::Done: us().tacticDone = true; break;
            case Change::NoTarget: us().pressTarget = nullptr; break;
            case Change::LostInTactic: p.playerflags.clear(PlayerFlag::InTactic); break;
            case Change::KeyPlayerLooseBall:
            case Change::KeyPlayerHeldBall: us().keyPlayer = &p; break;
            case Change::Nothing: break;
        }
        ACT_TACTIC_4_handler(p);
        EXPECT_EQ(p.action != ACT_TACTIC_4, c.leaves);
        EXPECT_EQ(us().pressCount, c.pressCount);
        if (c.leaves) {
            EXPECT_FALSE(p.playerflags.has(PlayerFlag::InTactic));
        }
        EXPECT_EQ(us().pressRejoin, c.rejoins ? &p : nullptr);
    }
}

// A presser who stays runs to the target's point moved 96 towards his own goal.
TEST_F(DoubleTeam, APresserRunsTo96GoalSideOfTheTarget) {
    MatchPlayer& p = presser(true);
    ACT_TACTIC_4_handler(p);
    ASSERT_EQ(p.action, ACT_TACTIC_4);
    EXPECT_EQ(onGround(p.mover.activeTarget()), (Vec3{0, 0, 600 - 96}));
}

}  // namespace
