// Runs for a pass as their rules state them: where the pass target runs while a team-mate has the ball, when a
// called run gives up, and when a one-two's return has been chosen.
#include <gtest/gtest.h>

#include "game/match/ball/kicks.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/runs.h"
#include "game/match/control/control_slot.h"
#include "game/match/motion/move_table.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class RunsRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        for (MatchTeam& team : matchteams) {
            team.runner = nullptr;
            team.caller = nullptr;
            team.calledkick = KickRequest::None;
            team.lastDefender = nullptr;
        }
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);  // targets are not clamped
    }
    static MatchPlayer& me() { return player(0, 8); }
    static MatchPlayer& carrier() { return player(0, 6); }
};

TEST_F(RunsRulesTest, ThePassTargetRunsWhereTheStrikeWillSendTheBall) {
    struct Row {
        const char* name;
        StrikeAim aim;
        PlayState state;
        Vec3 expected;
    };
    const Row rows[] = {
        {"aimed at a point: that point", StrikeAim::Point, PlayState::InPlay, {-300, 0, 900}},
        {"aimed by an offset: the carrier's position plus it", StrikeAim::Offset, PlayState::InPlay, {300, 0, 700}},
        {"at a restart: the restart spot plus it", StrikeAim::Offset, PlayState::FreeKick, {150, 0, 650}},
    };
    for (const Row& row : rows) {
        SetUp();
        enginestate.playstate = row.state;
        standAt(carrier(), Vec3{100, 0, 200});
        standAt(me(), Vec3{-500, 0, 100});
        ball.holder = &carrier();
        ball.restartspot = Vec3{-50, 0, 150};
        carrier().pendingstrike.aimMode = row.aim;
        carrier().pendingstrike.target = Vec3{-300, 0, 900};
        carrier().pendingstrike.vector = PlanarVector{539, 200, 500, 0};
        PLAYER_setaction(me(), ACT_SUPPORT);
        me().playerflags.set(PlayerFlag::FreeRetarget);
        ACT_SUPPORT_handler(me());
        ASSERT_EQ(me().action, ACT_SUPPORT) << row.name;
        EXPECT_EQ(me().mover.target.x, row.expected.x) << row.name;
        EXPECT_EQ(me().mover.target.z, row.expected.z) << row.name;
        EXPECT_FALSE(me().playerflags.has(PlayerFlag::LookEnabled)) << row.name;
    }
}

TEST_F(RunsRulesTest, SupportEndsWhenHisTeamLosesTheBall) {
    struct Row {
        const char* name;
        int holder;  // 0 nobody, 1 team-mate, 2 opponent
        bool goesOn;
    };
    const Row rows[] = {{"a team-mate has it", 1, true}, {"nobody has it", 0, false}, {"they have it", 2, false}};
    for (const Row& row : rows) {
        SetUp();
        ball.holder = row.holder == 1 ? &carrier() : row.holder == 2 ? &player(1, 9) : nullptr;
        PLAYER_setaction(me(), ACT_SUPPORT);
        ACT_SUPPORT_handler(me());
        EXPECT_EQ(me().action == ACT_SUPPORT, row.goesOn) << row.name;
    }
}

TEST_F(RunsRulesTest, WhenACalledRunEnds) {
    struct Row {
        const char* name;
        int holder;  // 0 nobody, 1 another player
        bool receiver;
        int32_t step;
        bool ends;
    };
    const Row rows[] = {
        {"another player has the ball", 1, true, 1, true},
        {"a loose ball, not meant for him, planning", 0, false, 0, true},
        {"a loose ball, not meant for him, waiting to strike", 0, false, 1, true},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchTeam& team = matchteams[0];
        PLAYER_setaction(me(), ACT_RUN_ON);
        team.runner = &me();
        me().actionstep = row.step;
        ball.holder = row.holder == 1 ? &player(1, 9) : nullptr;
        enginestate.lastplayer = row.receiver ? &me() : nullptr;
        ACT_RUN_ON_handler(me());
        EXPECT_EQ(me().action != ACT_RUN_ON, row.ends) << row.name;
        if (row.ends) {
            EXPECT_EQ(team.runner, nullptr) << row.name << ": he is no longer the runner";
        }
    }
}

// Waiting to strike, a runner whom the ball reaches early (under 48 from him, more than 80 short of where he runs, and
// facing less than 199 off it) stops it dead, keeping only its fall.
TEST_F(RunsRulesTest, ABallThatRunsIntoHimEarlyIsStopped) {
    struct Row {
        const char* name;
        int32_t toBall, toTarget, facingOff;
        bool stopped;
    };
    const Row rows[] = {
        {"47 off, 81 short, facing it", 47, 81, 0, true},
        {"48 off", 48, 81, 0, false},
        {"80 short", 47, 80, 0, false},
        {"facing 198 off it", 47, 81, 198, true},
        {"facing 199 off it", 47, 81, 199, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        standAt(me(), Vec3{0, 0, 0}, 0);
        BALL_place(Vec3{0, 20, row.toBall});
        KICK_velocity(nullptr, {kFixedOne, -kFixedOne, -2 * kFixedOne}, 0, KickValue::Played, StrikeKind::Deflection);
        PLAYER_setaction(me(), ACT_RUN_ON);
        matchteams[0].runner = &me();
        enginestate.lastplayer = &me();
        me().actionstep = 1;
        me().mover.toBall.length = row.toBall;
        me().mover.toTarget.length = row.toTarget;
        me().mover.ballAngle = row.facingOff;
        ACT_RUN_ON_handler(me());
        EXPECT_EQ(ball.velocity.x == 0 && ball.velocity.z == 0, row.stopped);
        EXPECT_EQ(ball.velocity.y, -kFixedOne);
    }
}

TEST_F(RunsRulesTest, AOneTwoIsReadyOnlyWhenAHumanChoseItsReturn) {
    struct Row {
        const char* name;
        bool caller;
        bool humanCaller;
        KickRequest kick;
        bool ready;
    };
    const Row rows[] = {
        {"a human caller who chose the return", true, true, KickRequest::PassAhead, true},
        {"no caller", false, false, KickRequest::PassAhead, false},
        {"a computer caller", true, false, KickRequest::PassAhead, false},
        {"no return chosen", true, true, KickRequest::None, false},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchTeam& team = matchteams[0];
        team.caller = row.caller ? &carrier() : nullptr;
        carrier().controlSlot = row.humanCaller ? &controlslots[0] : nullptr;
        team.calledkick = row.kick;
        EXPECT_EQ(PLAYER_onetwokick(me(), false), row.ready) << row.name;
        carrier().controlSlot = nullptr;
    }
}

}  // namespace

namespace {

// When the moment to start the strike comes, the runner strikes only from closer to his stand point than the larger
// of six times the strike's contact ticks and 40: a throw to the receiver makes contact at once, so 40 alone
// decides.
TEST_F(RunsRulesTest, TheStrikeStartsOnlyWithin40OfHisStandPoint) {
    const struct {
        const char* name;
        int32_t toStandPoint;
        bool strikes;
    } rows[] = {{"39 from it", 39, true}, {"40 from it", 40, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        MatchTeam& team = matchteams[0];
        standAt(me(), Vec3{0, 0, 0}, 0);
        standAt(carrier(), Vec3{0, 0, 900});
        BALL_place(Vec3{0, 0, 600});
        KICK_rollto(nullptr, Vec3{0, 0, 100}, 30, StrikeKind::GroundPass);
        PLAYER_setaction(me(), ACT_RUN_ON);
        team.runner = &me();
        team.caller = &carrier();
        team.requestedkick = KickRequest::ThrowToReceiver;
        enginestate.lastplayer = &me();
        me().actionstep = 0;
        ACT_RUN_ON_handler(me());
        ASSERT_EQ(me().action, ACT_RUN_ON);
        ASSERT_EQ(me().actionstep, 1) << "waiting for the moment to strike";

        ball.nowstep = ball.arrivalstep;
        me().mover.toTarget.length = row.toStandPoint;
        ACT_RUN_ON_handler(me());
        EXPECT_EQ(me().action, row.strikes ? ACT_RUN_ON : ACT_FETCH_BALL);
        if (row.strikes) {
            EXPECT_EQ(me().actionstep, 2);
        }
    }
}

// A meeting he cannot reach in time is put off by two steps at a time until he can: here the roll arrives in 30
// ticks at a point a unit beyond his reach in 30, and within his reach in 32, so he meets it two steps late and starts
// his strike its contact ticks before that step, not a step sooner or later. At just his reach in 30 he meets it on
// time.
TEST_F(RunsRulesTest, AMeetingOutOfReachIsPutOffTwoStepsAtATime) {
    MatchTeam& team = matchteams[0];
    constexpr int32_t kSpeed = 6 * kFixedOne;
    const auto reachIn = [&](int32_t ticks) {
        return LOCO_reachdistance(me().mover, kSpeed, 0, ticks, SpeedSet::B, true);
    };
    standAt(me(), Vec3{0, 0, 0}, 0);
    const int32_t atReach = reachIn(30);
    ASSERT_LE(atReach + 1, reachIn(32)) << "the fixture needs a reach that grows by a unit or more in two ticks";
    const struct {
        const char* name;
        int32_t away;  // from the meeting point
        int32_t late;  // steps
    } kCases[] = {{"a unit beyond his reach", atReach + 1, 2}, {"at his reach", atReach, 0}};
    for (const auto& c : kCases) {
        for (const int32_t startsAfter : {-1, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << startsAfter);
            SetUp();
            standAt(me(), Vec3{0, 0, 100 - c.away}, 0);
            standAt(carrier(), Vec3{0, 0, 900});
            BALL_place(Vec3{0, 0, 600});
            KICK_rollto(nullptr, Vec3{0, 0, 100}, 30, StrikeKind::GroundPass);
            ASSERT_EQ(ball.arrivalstep - ball.nowstep, 30);
            PLAYER_setaction(me(), ACT_RUN_ON);
            me().mover.targetSpeed = me().mover.topSpeedA = kSpeed;
            team.runner = &me();
            team.caller = &carrier();
            team.requestedkick = KickRequest::ThrowToReceiver;
            enginestate.lastplayer = &me();
            me().actionstep = 0;
            ACT_RUN_ON_handler(me());
            ASSERT_EQ(me().action, ACT_RUN_ON);
            ASSERT_EQ(me().actionstep, 1) << "waiting for the moment to strike";

            const int32_t contact = ANIM_rowcontact(me().pendingstrike.move);
            ball.nowstep = ball.arrivalstep + c.late - contact + startsAfter;
            me().mover.toTarget.length = 0;
            ACT_RUN_ON_handler(me());
            EXPECT_EQ(me().actionstep, startsAfter == 0 ? 2 : 1);
        }
    }
}

}  // namespace
