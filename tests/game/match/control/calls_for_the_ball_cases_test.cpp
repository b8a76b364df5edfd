// A human calls a team-mate to run for a pass: the control moves to the one called, who runs for a kick of the kind
// that the call names, the kind chosen by where the players stand. A call made while his own side's pass is just
// struck is ignored.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/control/commands.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kAtThePenaltyLine = 0;
constexpr int kPastThePenaltyLine = 1;
constexpr int kInOwnHalf = -1;

enum class KickerSide { Nobody, Own, Other };

struct CallCase {
    const char* name;
    PlayerCommand call;
    // Both players stand at the centre of the width: at z 0, just in their own half, or at or past the penalty line
    // of the half they attack.
    int where;
    bool nearTheirGoal;
    int32_t nowstep;
    KickerSide kicker;
    KickRequest kind;  // None: the call is ignored
};

constexpr CallCase kCallCases[] = {
    {"a lob call within shooting range asks for a cross", PlayerCommand::CallLobOrCross, kPastThePenaltyLine, true, 50,
     KickerSide::Nobody, KickRequest::Cross},
    {"a lob call on the penalty line asks for a lob", PlayerCommand::CallLobOrCross, kAtThePenaltyLine, true, 50,
     KickerSide::Nobody, KickRequest::Lob},
    {"a through-lob call within shooting range asks for a through cross", PlayerCommand::CallThroughLobOrCross,
     kPastThePenaltyLine, true, 50, KickerSide::Nobody, KickRequest::ThroughCross},
    {"a through-lob call on the penalty line asks for a through lob", PlayerCommand::CallThroughLobOrCross,
     kAtThePenaltyLine, true, 50, KickerSide::Nobody, KickRequest::ThroughLob},
    {"a pass call", PlayerCommand::CallPass, 0, false, 50, KickerSide::Nobody, KickRequest::Pass},
    {"a pass call just after the own side's kick is ignored", PlayerCommand::CallPass, 0, false, 9, KickerSide::Own,
     KickRequest::None},
    {"a pass call ten steps after the own side's kick", PlayerCommand::CallPass, 0, false, 10, KickerSide::Own,
     KickRequest::Pass},
    {"a pass call just after the other side's kick", PlayerCommand::CallPass, 0, false, 9, KickerSide::Other,
     KickRequest::Pass},
    {"a through-pass call", PlayerCommand::CallThroughPass, 0, false, 50, KickerSide::Nobody, KickRequest::ThroughPass},
    {"a through-pass call just after the own side's kick is ignored", PlayerCommand::CallThroughPass, 0, false, 9,
     KickerSide::Own, KickRequest::None},
    {"a shot call", PlayerCommand::CallShot, 0, false, 50, KickerSide::Nobody, KickRequest::Shot},
    {"a pass-ahead call in the own half asks for a clearance", PlayerCommand::CallPassAheadOrClear, kInOwnHalf, false,
     50, KickerSide::Nobody, KickRequest::Clearance},
    {"a pass-ahead call on the halfway line asks for a pass ahead", PlayerCommand::CallPassAheadOrClear, 0, false, 50,
     KickerSide::Nobody, KickRequest::PassAhead},
    {"a chip call", PlayerCommand::CallChip, 0, false, 50, KickerSide::Nobody, KickRequest::Chip},
};

class CallsForTheBall : public MatchTest {
protected:
    struct Scene {
        MatchPlayer* human;
        MatchPlayer* called;
        ControlSlot* slot;
    };

    Scene setUp(int32_t context) {
        startOpenPlay();
        MatchTeam& team = matchteams[0];
        Scene scene{&player(0, 5), &player(0, 9), &controlslots[0]};
        scene.slot->player = scene.human;
        scene.slot->gestures.context = context;
        scene.slot->options.set(SlotOption::ShotCommands);
        scene.human->controlSlot = scene.slot;
        scene.called->controlSlot = nullptr;
        for (MatchPlayer* p : {scene.human, scene.called}) p->anim.stateFlags &= static_cast<uint8_t>(~kAnimLocked);
        team.runner = nullptr;
        team.passTarget = scene.called;
        team.calltimer = 0;
        team.requestedkick = KickRequest::None;
        ball.holder = nullptr;
        ball.speed = 0;
        ball.nowstep = 50;
        ball.kicker = nullptr;
        return scene;
    }

    static void standAt(MatchPlayer& p, int32_t z) {
        p.mover.pos = Vec3(0, 0, z);
        p.mover.toBall.length = 1000;
    }
};

TEST_F(CallsForTheBall, AskForTheKindOfKickThatTheCallNames) {
    for (const auto& c : kCallCases) {
        SCOPED_TRACE(c.name);
        const Scene scene = setUp(ContextOnBall);
        ASSERT_EQ(matchteams[0].side, 0);  // attacking +z
        const int32_t z = c.where == kInOwnHalf                             ? -1
                          : c.where == kAtThePenaltyLine && c.nearTheirGoal ? pitch.penaltyline
                          : c.nearTheirGoal                                 ? pitch.penaltyline + 1
                                                                            : 0;
        standAt(*scene.human, z);
        standAt(*scene.called, z);
        ball.nowstep = c.nowstep;
        ball.kicker = c.kicker == KickerSide::Own     ? &player(0, 3)
                      : c.kicker == KickerSide::Other ? &player(1, 3)
                                                      : nullptr;

        PCMD_send(*scene.slot, c.call);

        if (c.kind == KickRequest::None) {
            EXPECT_EQ(scene.slot->player, scene.human);
            EXPECT_EQ(matchteams[0].runner, nullptr);
            EXPECT_EQ(matchteams[0].requestedkick, KickRequest::None);
            EXPECT_EQ(matchteams[0].calltimer, 0);
        } else {
            EXPECT_EQ(scene.slot->player, scene.called);
            EXPECT_EQ(matchteams[0].runner, scene.called);
            EXPECT_EQ(matchteams[0].requestedkick, c.kind);
            EXPECT_EQ(matchteams[0].calltimer, 100);
            EXPECT_EQ(scene.called->action, ACT_RUN_ON);
        }
    }
}

// Whom the side has named before the call: the one called is its runner, else its pass target, else the team-mate
// nearest where the ball is going.
enum class Named {
    PassTarget,           // he is the pass target; no runner
    RunnerToo,            // he is the runner and the pass target
    RunnerNotPassTarget,  // he is the runner; another man is the pass target
    Neither,              // no runner, no pass target: he stands where the ball is going, the ball itself elsewhere
    NeitherKeeperNearer,  // as Neither, with the goalkeeper standing where the ball is going and he next to it
};

struct WhoRunsCase {
    const char* name;
    Named named;
    int32_t context;
    bool calledLocked;
    int32_t ballSpeed;     // 16.16 units a tick
    int32_t calledToBall;  // his distance from the ball
    bool runs;             // the call is taken up: runner, kind and timer set
    ActionId action;       // when he runs
};

constexpr WhoRunsCase kWhoRunsCases[] = {
    {"the pass target is called from the ball", Named::PassTarget, ContextOnBall, false, 0, 1000, true, ACT_RUN_ON},
    {"the runner called again from the ball is left as he is", Named::RunnerToo, ContextOnBall, false, 0, 1000, false,
     ACT_STAND},
    {"the runner called again off the ball runs again", Named::RunnerToo, ContextOffBall, false, 0, 1000, true,
     ACT_RUN_ON},
    {"a player in a locked move only takes the control", Named::PassTarget, ContextOnBall, true, 0, 1000, false,
     ACT_STAND},
    // Distance 0 against twelve times the speed: 0 is not below 0, and is below anything more.
    {"next to a still ball he runs on", Named::PassTarget, ContextOnBall, false, 0, 0, true, ACT_RUN_ON},
    {"next to a moving ball he fetches it", Named::PassTarget, ContextOnBall, false, 20 << 16, 0, true, ACT_FETCH_BALL},
    // Twelve times a ball speed of 10 units a tick: 120 units.
    {"just within twelve times the ball's speed he fetches it", Named::PassTarget, ContextOffBall, false, 10 << 16, 119,
     true, ACT_FETCH_BALL},
    {"at twelve times the ball's speed he runs on", Named::PassTarget, ContextOffBall, false, 10 << 16, 120, true,
     ACT_RUN_ON},
    {"the runner is called before another pass target", Named::RunnerNotPassTarget, ContextOffBall, false, 0, 1000,
     true, ACT_RUN_ON},
    {"with nobody named, the team-mate nearest where the ball is going", Named::Neither, ContextOnBall, false, 0, 1000,
     true, ACT_RUN_ON},
    {"with nobody named, the goalkeeper nearer where the ball is going is passed over", Named::NeitherKeeperNearer,
     ContextOnBall, false, 0, 1000, true, ACT_RUN_ON},
};

TEST_F(CallsForTheBall, MoveTheControlToTheOneCalledAndSendHimOnlyWhenHeIsFree) {
    for (const auto& c : kWhoRunsCases) {
        SCOPED_TRACE(c.name);
        const Scene scene = setUp(c.context);
        standAt(*scene.human, 0);
        standAt(*scene.called, 0);
        MatchTeam& team = matchteams[0];
        switch (c.named) {
            case Named::PassTarget: break;
            case Named::RunnerToo: team.runner = scene.called; break;
            case Named::RunnerNotPassTarget:
                team.runner = scene.called;
                team.passTarget = &player(0, 7);
                break;
            case Named::Neither:
            case Named::NeitherKeeperNearer:
                // The whole side stands in its own half at the kick-off; the ball lies at the feet of another
                // team-mate.
                team.passTarget = nullptr;
                ball.target = Vec3(0, 0, 2000);
                ball.position = player(0, 7).pos();
                scene.called->mover.pos = ball.target;
                if (c.named == Named::NeitherKeeperNearer) {
                    ASSERT_TRUE(player(0, 0).isGoalkeeper());
                    player(0, 0).mover.pos = ball.target;
                    scene.called->mover.pos = ball.target + Vec3(0, 0, 100);
                }
                break;
        }
        scene.called->mover.toBall.length = c.calledToBall;
        ball.speed = c.ballSpeed;
        if (c.calledLocked) scene.called->anim.stateFlags |= kAnimLocked;
        const ActionId before = scene.called->action;
        enginestate.lastplayer = nullptr;

        PCMD_send(*scene.slot, PlayerCommand::CallPass);

        EXPECT_EQ(scene.slot->player, scene.called);
        EXPECT_EQ(scene.called->controlSlot, scene.slot);
        if (c.runs) {
            EXPECT_EQ(matchteams[0].runner, scene.called);
            EXPECT_EQ(matchteams[0].requestedkick, KickRequest::Pass);
            EXPECT_EQ(matchteams[0].calltimer, 100);
            EXPECT_EQ(scene.called->action, c.action);
            EXPECT_EQ(enginestate.lastplayer, scene.called) << "he becomes the last player when there was none";
        } else {
            EXPECT_EQ(matchteams[0].requestedkick, KickRequest::None);
            EXPECT_EQ(matchteams[0].calltimer, 0);
            EXPECT_EQ(scene.called->action, before);
        }
    }
}

}  // namespace
