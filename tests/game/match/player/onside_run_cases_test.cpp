// An attacker's run target is kept level with the last defender, and a player marked offside at the pass is
// penalised when the ball reaches him, worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/player/offside.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

class OnsideRun : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(matchteams[0].side, 0);  // attacks +z, the opponents' goal line at z = 2832
        ASSERT_EQ(matchteams[1].side, 1);
    }

    static void place(MatchPlayer& who, int32_t x, int32_t z) { who.mover.pos = Vec3{x, 0, z}; }
};

// The attacker is team 0's number 10; the opponents' last defender their number 3, their goalkeeper number 0.
TEST_F(OnsideRun, RunTargetIsKeptLevelWithTheLastDefender) {
    struct Row {
        const char* name;
        int32_t defenderZ;
        int32_t ballZ;
        bool keeperHolds;  // the opponents' goalkeeper has the ball
        bool offsideRule;
        PlayState state;
        int32_t targetZ;
        int32_t expectedZ;
    };
    const Row rows[] = {
        // Defender at 1000: a target 48 short of him is left (48 > 47); 47 short is moved to 1000 - 48.
        {"48 short of the defender is left", 1000, 0, false, true, PlayState::InPlay, 952, 952},
        {"47 short of the defender is moved back", 1000, 0, false, true, PlayState::InPlay, 953, 952},
        {"level with the defender is moved back", 1000, 0, false, true, PlayState::InPlay, 1000, 952},
        {"beyond the defender is moved back", 1000, 0, false, true, PlayState::InPlay, 1600, 952},
        {"well short of the defender is left", 1000, 0, false, true, PlayState::InPlay, 500, 500},
        // The ball at 1500 is nearer the goal line than the defender, so it sets the line: 1500 - 48 = 1452.
        {"ball beyond the defender sets the line", 1000, 1500, false, true, PlayState::InPlay, 1460, 1452},
        {"short of the ball's line is left", 1000, 1500, false, true, PlayState::InPlay, 1200, 1200},
        {"ball in the keeper's hands does not set the line", 1000, 1500, true, true, PlayState::InPlay, 1200, 952},
        // The defender in the attacker's own half: the target stops 48 short of the halfway line.
        {"defender in our half keeps us in our half", -100, -300, false, true, PlayState::InPlay, 600, -48},
        {"target in our own half is never moved", 1000, 0, false, true, PlayState::InPlay, -200, -200},
        {"no offside rule, no limit", 1000, 0, false, false, PlayState::InPlay, 1600, 1600},
        {"no limit at a throw-in", 1000, 0, false, true, PlayState::ThrowIn, 1600, 1600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& attacker = player(0, 10);
        MatchPlayer& defender = player(1, 3);
        MatchPlayer& keeper = player(1, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        place(attacker, 100, 400);
        place(defender, 0, row.defenderZ);
        matchteams[1].lastDefender = &defender;
        ball.position = Vec3{0, 0, row.ballZ};
        ball.holder = row.keeperHolds ? &keeper : nullptr;
        if (row.keeperHolds) place(keeper, 0, row.ballZ);
        if (!row.offsideRule) matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
        enginestate.playstate = row.state;

        const Vec3 out = OFFSIDE_clamptarget(attacker, Vec3{300, 0, row.targetZ});
        EXPECT_EQ(out.z, row.expectedZ);
        EXPECT_EQ(out.x, 300);  // only the depth is limited
    }
}

// Team 1 attacks -z: the same limit mirrored. Defender at -1000: a target at -1200 becomes -1000 + 48 = -952.
TEST_F(OnsideRun, RunTargetLimitFollowsTheDirectionOfAttack) {
    MatchPlayer& attacker = player(1, 10);
    MatchPlayer& defender = player(0, 3);
    place(attacker, 0, -400);
    place(defender, 0, -1000);
    matchteams[0].lastDefender = &defender;
    ball.position = Vec3{0, 0, 0};
    ball.holder = nullptr;
    EXPECT_EQ(OFFSIDE_clamptarget(attacker, Vec3{0, 0, -1200}).z, -952);
    EXPECT_EQ(OFFSIDE_clamptarget(attacker, Vec3{0, 0, -952}).z, -952);
    EXPECT_EQ(OFFSIDE_clamptarget(attacker, Vec3{0, 0, -900}).z, -900);
}

// When the ball reaches a player: the rivals' marks go when their flag says they were recorded, he is penalised when
// he was marked and is still beyond the line, and every mark of his own team goes.
TEST_F(OnsideRun, MarkedPlayerIsOffsideWhenTheBallReachesHimStillBeyondTheLine) {
    struct Row {
        const char* name;
        int32_t mark;        // his mark from the pass
        int32_t receiverZ;   // the line is the defender at 1000 (the ball is at 0)
        bool rivalsFlagged;  // the opponents' marks-recorded flag
        bool offside;
        int32_t rivalMarkAfter;  // an opponent's mark of 50
    };
    const Row rows[] = {
        {"marked and still beyond the line", 40, 1500, false, true, 50},
        {"marked but back onside", 40, 900, false, false, 50},
        {"not marked though beyond the line", 0, 1500, false, false, 50},
        {"rivals' recorded marks are cleared", 0, 900, true, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& receiver = player(0, 10);
        MatchPlayer& teamMate = player(0, 9);
        MatchPlayer& defender = player(1, 3);
        MatchPlayer& rival = player(1, 9);
        place(receiver, 0, row.receiverZ);
        place(defender, 0, 1000);
        matchteams[1].lastDefender = &defender;
        ball.position = Vec3{0, 0, 0};
        receiver.offsidemark = row.mark;
        teamMate.offsidemark = 70;
        rival.offsidemark = 50;
        if (row.rivalsFlagged) {
            matchteams[1].teamflags.set(TeamFlag::OffsideMarks);
        } else {
            matchteams[1].teamflags.clear(TeamFlag::OffsideMarks);
        }
        foulrecord = FoulRecord{};

        OFFSIDE_checkreceive(receiver);

        EXPECT_EQ(foulrecord.kind == FoulKind::Offside && foulrecord.offender == &receiver, row.offside);
        EXPECT_EQ(receiver.offsidemark, 0);
        EXPECT_EQ(teamMate.offsidemark, 0);
        EXPECT_EQ(rival.offsidemark, row.rivalMarkAfter);
    }
}

// A pass with no known receiver, or one headed for the goal, marks everyone beyond the line by how far he is beyond
// it, to be judged when the ball reaches him; a pass to a known receiver who is onside marks nobody.
TEST_F(OnsideRun, PassWithoutAKnownReceiverMarksThoseBeyondTheLine) {
    struct Row {
        const char* name;
        bool knownReceiver;  // the team's pass target, onside at 1100
        bool headedForGoal;
        bool marks;
    };
    const Row rows[] = {
        {"no receiver: those beyond are marked", false, false, true},
        {"headed for goal: marked though there is a receiver", true, true, true},
        {"to an onside receiver: nobody is marked", true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchTeam& team = matchteams[0];
        MatchPlayer& passer = player(0, 5);
        MatchPlayer& farthest = player(0, 10);  // 800 beyond the defender at 1200
        MatchPlayer& beyond = player(0, 9);     // 100 beyond
        MatchPlayer& onside = player(0, 8);     // 100 short
        MatchPlayer& defender = player(1, 3);
        place(passer, 0, 0);
        place(farthest, 0, 2000);
        place(beyond, 300, 1300);
        place(onside, -300, 1100);
        place(defender, 0, 1200);
        matchteams[1].lastDefender = &defender;
        team.mostAdvanced = &farthest;
        team.passTarget = row.knownReceiver ? &onside : nullptr;
        enginestate.lastRestartKicker = nullptr;
        matchclock.countdown = 0;
        ball.position = Vec3{0, 0, 0};
        row.headedForGoal ? ball.flags.set(BallFlag::KickerGoal) : ball.flags.clear(BallFlag::KickerGoal);
        farthest.offsidemark = 0;
        beyond.offsidemark = 0;
        onside.offsidemark = 55;  // left as it was
        team.teamflags.clear(TeamFlag::OffsideMarks);
        foulrecord = FoulRecord{};

        // Straight up the pitch, 1000 long: it ends at z = 1000, which the farthest man is more than 750 from, so
        // without a pass target there is no receiver.
        OFFSIDE_checkpass(passer, PlanarVector{1000, 0, 1000, 0});

        EXPECT_EQ(farthest.offsidemark, row.marks ? 800 : 0);
        EXPECT_EQ(beyond.offsidemark, row.marks ? 100 : 0);
        EXPECT_EQ(onside.offsidemark, 55);
        EXPECT_EQ(team.teamflags.has(TeamFlag::OffsideMarks), row.marks);
        EXPECT_NE(foulrecord.kind, FoulKind::Offside);
    }
}

}  // namespace
