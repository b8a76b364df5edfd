// Offside as the rules of the game state it: the distance beyond the line, the judgement at the strike and at the
// reception, the onside run target and the distance kept at restarts.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Team 0 defends -z and attacks +z in the first half.
class OffsideRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_EQ(matchteams[1].side, 1);
        matchsettings.rulebits |= kRuleOffside;
        matchsettings.gametype = GameType::Friendly;
        matchclock.countdown = 0;
        enginestate.playstate = PlayState::InPlay;
        enginestate.lastRestartKicker = nullptr;
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::KickerGoal, BallFlag::Held);
        for (MatchPlayer& each : matchplayers) each.offsidemark = 0;
        matchteams[0].teamflags.clear(TeamFlag::OffsideMarks);
        matchteams[1].teamflags.clear(TeamFlag::OffsideMarks);
        foulrecord = {};
    }

    static MatchPlayer& at(int team, int number, int32_t x, int32_t z) {
        return standAt(player(team, number), Vec3{x, 0, z});
    }
    static void ballAt(int32_t z) { ball.position = Vec3{0, 0, z}; }
    static bool offsideGiven() { return foulrecord.kind == FoulKind::Offside; }
};

// ---- How far beyond the line -------------------------------------------------------------------------------------

struct DistanceRow {
    const char* name;
    int team;
    int32_t playerZ;
    int32_t defenderZ;
    int32_t ballZ;
    int32_t expected;
};

TEST_F(OffsideRulesTest, DistanceBeyondTheLastDefenderOrTheBall) {
    const DistanceRow rows[] = {
        {"a hundred beyond the defender", 0, 1000, 900, 0, 100},
        {"level with the defender", 0, 1000, 1000, 0, 0},
        {"a unit beyond the defender", 0, 901, 900, 0, 1},
        {"the ball level with the defender", 0, 950, 900, 900, 50},
        {"behind the defender", 0, 800, 900, 0, 0},
        {"ball nearer the goal than the defender sets the line", 0, 1000, 900, 950, 50},
        {"ahead of the ball too is still beyond it", 0, 1200, 900, 1100, 100},
        {"behind the ball is never beyond", 0, 1000, 900, 1100, 0},
        {"in his own half", 0, -10, -300, -600, 0},
        {"the other side attacks -z", 1, -1000, -900, 0, 100},
        {"the other side in its own half", 1, 10, 300, 600, 0},
    };
    for (const DistanceRow& row : rows) {
        MatchPlayer& attacker = at(row.team, 9, 0, row.playerZ);
        MatchPlayer& defender = at(1 - row.team, 3, 200, row.defenderZ);
        ballAt(row.ballZ);
        EXPECT_EQ(OFFSIDE_distance(&attacker, &defender), row.expected) << row.name;
    }
    EXPECT_EQ(OFFSIDE_distance(nullptr, &player(1, 3)), 0) << "no player";
    EXPECT_EQ(OFFSIDE_distance(&at(0, 9, 0, 2000), nullptr), 0) << "no line";
}

// ---- At the strike -------------------------------------------------------------------------------------------------

struct PassRow {
    const char* name;
    int32_t beyond;  // how far the receiver, who is also the most advanced, stands beyond the defender
    bool offside;
    int draws;
};

// The receiver stands 1000 up the pitch; the defender `beyond` short of him; the ball at the passer on halfway.
TEST_F(OffsideRulesTest, AKnownReceiverIsOffsideOnlyMoreThan32Beyond) {
    const PassRow rows[] = {
        {"level is onside", 0, false, 0},
        {"one beyond is onside, and a number is drawn", 1, false, 1},
        {"32 beyond is onside, and a number is drawn", 32, false, 1},
        {"33 beyond is offside", 33, true, 0},
        {"far beyond is offside", 400, true, 0},
    };
    for (const PassRow& row : rows) {
        SetUp();
        MatchPlayer& passer = at(0, 5, 0, 0);
        MatchPlayer& receiver = at(0, 9, 0, 1000);
        MatchPlayer& defender = at(1, 3, 300, 1000 - row.beyond);
        ballAt(0);
        matchteams[0].mostAdvanced = &receiver;
        matchteams[0].passTarget = &receiver;
        matchteams[1].lastDefender = &defender;
        seedmatchrandom(7);
        OFFSIDE_checkpass(passer, PlanarVector{1000, 0, 1000, 0});
        const uint16_t next = matchrandom();
        seedmatchrandom(7);
        for (int each = 0; each < row.draws; ++each) matchrandom();
        EXPECT_EQ(next, matchrandom()) << row.name << ": draws made";
        EXPECT_EQ(offsideGiven(), row.offside) << row.name;
        if (row.offside) {
            EXPECT_EQ(foulrecord.offender, &receiver) << row.name;
            EXPECT_EQ(foulrecord.position.z, 1000) << row.name << ": given where he stands";
        }
    }
}

// The offence is given against the most advanced player, who need not be the receiver.
TEST_F(OffsideRulesTest, TheOffenceIsGivenAgainstTheMostAdvanced) {
    MatchPlayer& passer = at(0, 5, 0, 0);
    MatchPlayer& receiver = at(0, 8, -400, 1100);
    MatchPlayer& foremost = at(0, 9, 400, 1300);
    MatchPlayer& defender = at(1, 3, 0, 1000);
    ballAt(0);
    matchteams[0].mostAdvanced = &foremost;
    matchteams[0].passTarget = &receiver;
    matchteams[1].lastDefender = &defender;
    OFFSIDE_checkpass(passer, PlanarVector{1100, -400, 1100, 0});
    EXPECT_TRUE(offsideGiven());
    EXPECT_EQ(foulrecord.offender, &foremost);
    EXPECT_EQ(foulrecord.position.z, 1300);
}

enum class Change {
    None,
    TrainingDrill,
    CountdownRuns,
    RuleOff,
    BackwardPass,
    MostAdvancedInOwnHalf,
    MostAdvancedPasses,
    MostAdvancedTookRestart,
    ThrowIn,
    SetPiece,
    GoalKick,
    KeeperHold,
    LongBallTowardsHisWing,
    LongBallAcrossFromTheOtherWing,
    LongBallNotSideways,
    LongBallAQuarterAcross,
    LongBallAUnitOverAQuarterAcross,
    LongBallForwardAQuarterOfItsWidth
};

struct WhenRow {
    const char* name;
    Change change;
    bool offside;
};

// A receiver 200 beyond the defender; each row changes one thing about the pass.
TEST_F(OffsideRulesTest, WhenAnOffsidePassIsNotJudged) {
    const WhenRow rows[] = {
        {"plain offside", Change::None, true},
        {"training drills have no offside", Change::TrainingDrill, false},
        {"not while the countdown runs", Change::CountdownRuns, false},
        {"not with the rule off", Change::RuleOff, false},
        {"not for a ball back towards his own goal", Change::BackwardPass, false},
        {"not when the most advanced is in his own half", Change::MostAdvancedInOwnHalf, false},
        {"not when the most advanced is the passer", Change::MostAdvancedPasses, false},
        {"not when the most advanced took the restart", Change::MostAdvancedTookRestart, false},
        {"not while he takes a throw-in", Change::ThrowIn, false},
        {"not while he takes a corner", Change::SetPiece, false},
        {"not while he takes a goal kick", Change::GoalKick, false},
        {"not while he holds the ball as keeper", Change::KeeperHold, false},
        {"not for a long ball sideways towards the passer's wing", Change::LongBallTowardsHisWing, false},
        {"a long sideways ball from the other wing is judged", Change::LongBallAcrossFromTheOtherWing, true},
        {"a long ball not sideways enough is judged", Change::LongBallNotSideways, true},
        {"a ball just a quarter of the length across is judged", Change::LongBallAQuarterAcross, true},
        {"a unit more across is not", Change::LongBallAUnitOverAQuarterAcross, false},
        {"forward by just a quarter of its width is judged", Change::LongBallForwardAQuarterOfItsWidth, true},
    };
    const int32_t quarter = pitch.length / 4;
    for (const WhenRow& row : rows) {
        SetUp();
        MatchPlayer& passer = at(0, 5, 0, 0);
        MatchPlayer& receiver = at(0, 9, 0, 1000);
        MatchPlayer& defender = at(1, 3, 300, 800);
        ballAt(0);
        matchteams[0].mostAdvanced = &receiver;
        matchteams[0].passTarget = &receiver;
        matchteams[1].lastDefender = &defender;
        PlanarVector strike{1000, 0, 1000, 0};
        switch (row.change) {
            case Change::None: break;
            case Change::TrainingDrill: matchsettings.gametype = GameType::Training; break;
            case Change::CountdownRuns: matchclock.countdown = 1; break;
            case Change::RuleOff: matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside); break;
            case Change::BackwardPass: strike = PlanarVector{1000, 0, -1000, 512}; break;
            case Change::MostAdvancedInOwnHalf:
                at(0, 9, 0, -100);
                at(1, 3, 300, -300);
                break;
            case Change::MostAdvancedPasses: matchteams[0].mostAdvanced = &passer; break;
            case Change::MostAdvancedTookRestart: enginestate.lastRestartKicker = &receiver; break;
            case Change::ThrowIn: receiver.action = ACT_THROW_IN; break;
            case Change::SetPiece: receiver.action = ACT_SET_PIECE; break;
            case Change::GoalKick: receiver.action = ACT_GOAL_KICK; break;
            case Change::KeeperHold: receiver.action = ACT_KEEPER_HOLD; break;
            case Change::LongBallTowardsHisWing:
                at(0, 5, 200, 0);
                strike = PlanarVector{quarter + 101, quarter + 100, quarter / 4, 240};
                break;
            case Change::LongBallAcrossFromTheOtherWing:
                at(0, 5, -200, 0);
                strike = PlanarVector{quarter + 101, quarter + 100, quarter / 4, 240};
                break;
            case Change::LongBallNotSideways:
                at(0, 5, 200, 0);
                strike = PlanarVector{quarter + 200, quarter + 100, (quarter + 100) / 4 + 1, 230};
                break;
            case Change::LongBallAQuarterAcross:
                at(0, 5, 200, 0);
                strike = PlanarVector{quarter + 1, quarter, quarter / 4 - 1, 250};
                break;
            case Change::LongBallAUnitOverAQuarterAcross:
                at(0, 5, 200, 0);
                strike = PlanarVector{quarter + 1, quarter + 1, (quarter + 1) / 4 - 1, 250};
                break;
            case Change::LongBallForwardAQuarterOfItsWidth: {
                const int32_t across = (quarter / 4 + 1) * 4;  // a whole multiple of 4, so its quarter is exact
                at(0, 5, 200, 0);
                strike = PlanarVector{across + 50, across, across / 4, 240};
                break;
            }
        }
        OFFSIDE_checkpass(passer, strike);
        EXPECT_EQ(offsideGiven(), row.offside) << row.name;
    }
}

// With no pass target and the most advanced near where the ball goes, the team-mate nearest that point receives it.
TEST_F(OffsideRulesTest, TheNearestToTheDestinationReceives) {
    struct Row {
        const char* name;
        int32_t nearestZ;  // of the team-mate nearest the destination at (0, 1200)
        bool offside;
    };
    const Row rows[] = {
        {"nearest onside, no mark and no offside", 990, false},
        {"nearest offside", 1150, true},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& passer = at(0, 5, 0, 0);
        MatchPlayer& foremost = at(0, 9, 500, 1250);
        at(0, 10, 0, row.nearestZ);
        MatchPlayer& defender = at(1, 3, 300, 1000);
        ballAt(0);
        matchteams[0].mostAdvanced = &foremost;
        matchteams[0].passTarget = nullptr;
        matchteams[1].lastDefender = &defender;
        OFFSIDE_checkpass(passer, PlanarVector{1200, 0, 1200, 0});
        EXPECT_EQ(offsideGiven(), row.offside) << row.name;
        EXPECT_EQ(foremost.offsidemark, 0) << row.name << ": a known receiver leaves no marks";
        EXPECT_FALSE(matchteams[0].teamflags.has(TeamFlag::OffsideMarks)) << row.name;
    }
}

// ---- Distance from the restart spot --------------------------------------------------------------------------------

TEST_F(OffsideRulesTest, ClearOfTheRestartByItsDistance) {
    struct Row {
        const char* name;
        PlayState state;
        int32_t distance;
        bool clear;
    };
    const Row rows[] = {
        {"kick-off one short", PlayState::KickOff, 383, false},
        {"kick-off at the distance", PlayState::KickOff, 384, true},
        {"throw-in one short", PlayState::ThrowIn, 191, false},
        {"throw-in at the distance", PlayState::ThrowIn, 192, true},
        {"free kick one short", PlayState::FreeKick, 479, false},
        {"free kick at the distance", PlayState::FreeKick, 480, true},
        {"corner at the kick-off distance is short", PlayState::Corner, 384, false},
        {"corner one short", PlayState::Corner, 479, false},
        {"corner at the distance", PlayState::Corner, 480, true},
    };
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        ball.restartspot = Vec3{100, 0, 200};
        EXPECT_EQ(AI_clearofrestart(Vec3{100, 0, 200 + row.distance}), row.clear) << row.name;
        EXPECT_EQ(AI_clearofrestart(Vec3{100 - row.distance, 0, 200}), row.clear) << row.name << " across";
    }
}

// ---- The onside run target -----------------------------------------------------------------------------------------

// An attacker's run target is kept level with the last defender, and a player marked offside at the pass is
// penalised when the ball reaches him.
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
        passer.offsidemark = 0;
        team.teamflags.clear(TeamFlag::OffsideMarks);
        foulrecord = FoulRecord{};

        // Straight up the pitch, 1000 long: it ends at z = 1000, which the farthest man is more than 750 from, so
        // without a pass target there is no receiver.
        OFFSIDE_checkpass(passer, PlanarVector{1000, 0, 1000, 0});

        EXPECT_EQ(farthest.offsidemark, row.marks ? 800 : 0);
        EXPECT_EQ(beyond.offsidemark, row.marks ? 100 : 0);
        EXPECT_EQ(onside.offsidemark, 55);
        EXPECT_EQ(passer.offsidemark, 0);
        EXPECT_EQ(team.teamflags.has(TeamFlag::OffsideMarks), row.marks);
        EXPECT_NE(foulrecord.kind, FoulKind::Offside);
    }
}

// ---- Holding the line ----------------------------------------------------------------------------------------------

// A defender holding the line: behind the ball in his own half, he steps up to 112 - 32 x the marking level further
// back, but never deeper than the middle of his penalty area (2400 from halfway).
class DefensiveLine : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

// Team 0 defends -z, so a depth d behind halfway is z = -d.
TEST_F(DefensiveLine, DefenderDropsBehindTheBallButNotPastHisArea) {
    struct Row {
        const char* name;
        TeamLine line;
        int32_t ballDepth;
        int32_t targetDepth;  // his run target before
        int32_t markingMode;
        bool markIsPassTarget;
        bool offsideRule;
        int32_t expectedDepth;
    };
    const Row rows[] = {
        {"ahead of the ball he drops back level with it, no further", LineDefence, 1000, 500, 0, false, true, 1000},
        {"marking level 0 drops 112", LineDefence, 1000, 1500, 0, false, true, 1612},
        {"marking level 1 drops 80", LineDefence, 1000, 1500, 1, false, true, 1580},
        {"marking level 2 drops 48", LineDefence, 1000, 1500, 2, false, true, 1548},
        {"never past the middle of the area", LineDefence, 1000, 2350, 0, false, true, 2400},
        {"from deeper than the middle of the area", LineDefence, 1000, 2600, 0, false, true, 2400},
        {"a sweeper holds it too", LineSweeper, 1000, 1500, 0, false, true, 1612},
        {"a midfielder does not", LineMidfield, 1000, 1500, 0, false, true, 1500},
        {"not with the ball in their half", LineDefence, -500, 1500, 0, false, true, 1500},
        {"not while his man is the loose ball's target", LineDefence, 1000, 1500, 0, true, true, 1500},
        {"not without the offside rule", LineDefence, 1000, 1500, 0, false, false, 1500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_EQ(pitch.penaltyline + pitch.penaltyhalfdepth, 2400);
        MatchPlayer& defender = player(0, 3);
        MatchPlayer& attacker = player(1, 9);
        defender.line = row.line;
        defender.position = row.line == LineSweeper ? 1 : 3;
        defender.markTarget = &attacker;
        defender.playerflags.set(PlayerFlag::FreeRetarget);  // every new target is taken
        matchteams[0].markingMode = row.markingMode;
        matchteams[1].passTarget = row.markIsPassTarget ? &attacker : nullptr;
        if (!row.offsideRule) matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        ball.position = Vec3{0, 0, -row.ballDepth};
        ball.apexheight = 0;
        attacker.mover.pos = Vec3{200, 0, -row.ballDepth - 300};
        defender.mover.pos = Vec3{100, 0, -row.targetDepth};
        defender.mover.target = Vec3{100, 0, -row.targetDepth};

        AI_holdline(defender);

        EXPECT_EQ(defender.mover.target.z, -row.expectedDepth);
        EXPECT_EQ(defender.mover.target.x, 100);
    }
}

// Team 1 defends +z: the same line mirrored. The ball 1000 into his half, his target 1500 deep: 1500 + 112 = 1612.
TEST_F(DefensiveLine, DefenderOfTheOtherEndHoldsTheSameLine) {
    MatchPlayer& defender = player(1, 3);
    MatchPlayer& attacker = player(0, 9);
    ASSERT_EQ(matchteams[1].side, 1);
    defender.line = LineDefence;
    defender.position = 3;
    defender.markTarget = &attacker;
    defender.playerflags.set(PlayerFlag::FreeRetarget);
    matchteams[1].markingMode = 0;
    matchteams[0].passTarget = nullptr;
    ball.holder = nullptr;
    ball.flags.clear(BallFlag::Held);
    ball.position = Vec3{0, 0, 1000};
    ball.apexheight = 0;
    attacker.mover.pos = Vec3{200, 0, 1300};
    defender.mover.pos = Vec3{100, 0, 1500};
    defender.mover.target = Vec3{100, 0, 1500};

    AI_holdline(defender);

    EXPECT_EQ(defender.mover.target, (Vec3{100, 0, 1612}));
}

// ---- Keeping away from the restart: the escape point ------------------------------------------------------------

// At the other team's restart a player keeps the required distance: a run target inside the circle round the
// restart spot, or a run through it, is replaced by a point just outside it.
// The restart is on the centre line of the pitch at z = 1000; at a free kick the distance r is 480, so an escape
// point lies r + 16 = 496 from the spot.
const Vec3 kSpot{0, 0, 1000};

class BallDistance : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    static int32_t octagonal(int32_t dx, int32_t dz) {
        const int32_t ax = std::abs(dx);
        const int32_t az = std::abs(dz);
        return ax + az - (ax < az ? ax : az) / 2;
    }

    // Team 0's number 7 stands at `at`, in the given action, with his run target at `target`.
    static MatchPlayer& standing(const Vec3& at, const Vec3& target, ActionId action) {
        MatchPlayer& who = player(0, 7);
        PLAYER_setaction(who, action);
        who.mover.pos = at;
        who.mover.target = target;
        who.mover.flags = 0;
        const int32_t tx = target.x - at.x;
        const int32_t tz = target.z - at.z;
        who.mover.toTarget = PlanarVector{octagonal(tx, tz), tx, tz, 0};
        const int32_t bx = kSpot.x - at.x;
        const int32_t bz = kSpot.z - at.z;
        who.mover.toBall = PlanarVector{octagonal(bx, bz), bx, bz, 512};
        who.mover.ballAngle = 512;  // the spot is straight down the pitch from him in every row
        return who;
    }
};

// What else the row sets: the distance rule off, a restart sequence running (the circle 32 wider), a player in the
// wall, or one positioning himself.
enum class Also { Nothing, NoDistanceRule, Sequence, InWall, Positioning };

TEST_F(BallDistance, PlayerKeepsClearOfTheOtherTeamsRestart) {
    struct Row {
        const char* name;
        PlayState state;
        int restartTeam;
        Also also;
        Vec3 at;
        Vec3 target;
        Vec3 expected;
    };
    const PlayState freeKick = PlayState::FreeKick;
    const PlayState throwIn = PlayState::ThrowIn;
    const PlayState kickOff = PlayState::KickOff;
    // Escape points: 85 and 489 are 496 sin and cos of 28 (9.84 degrees), rounded.
    const Row rows[] = {
        // He is 300 from the spot, the ball straight behind him (h = 512). His target is 100 out from the spot,
        // straight away from the ball as he sees it (l = 0, and h + 512 = 0): the escape point is along l.
        {"target inside, out behind him", freeKick, 1, Also::Nothing, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1496}},
        {"a restart sequence adds 32", freeKick, 1, Also::Sequence, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1528}},
        // 623 from the spot is below r + 144 = 624; at 624 he is left alone.
        {"623 from the spot he is kept clear", freeKick, 1, Also::Nothing, {0, 0, 1623}, {0, 0, 1100}, {0, 0, 1496}},
        {"624 from the spot he is left alone", freeKick, 1, Also::Nothing, {0, 0, 1624}, {0, 0, 1100}, {0, 0, 1100}},
        // In a sequence r = 512: kept clear below 656.
        {"in a sequence, 655 away, kept clear", freeKick, 1, Also::Sequence, {0, 0, 1655}, {0, 0, 1100}, {0, 0, 1528}},
        {"in a sequence, 656 away, left", freeKick, 1, Also::Sequence, {0, 0, 1656}, {0, 0, 1100}, {0, 0, 1100}},
        {"his own team's free kick", freeKick, 0, Also::Nothing, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1100}},
        {"positioning at his own free kick", freeKick, 0, Also::Positioning, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1100}},
        {"no distance to keep", freeKick, 1, Also::NoDistanceRule, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1100}},
        {"a player in the wall", freeKick, 1, Also::InWall, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1100}},
        // A throw-in asks for r = 192: kept clear below 336, out to 208.
        {"a throw-in 335 away", throwIn, 1, Also::Nothing, {0, 0, 1335}, {0, 0, 1100}, {0, 0, 1208}},
        {"a throw-in 336 away", throwIn, 1, Also::Nothing, {0, 0, 1336}, {0, 0, 1100}, {0, 0, 1100}},
        // The kick-off asks for r = 384: kept clear below 528, out to 400; for a player positioning himself even
        // when it is his own team's.
        {"the kick-off 527 away", kickOff, 1, Also::Nothing, {0, 0, 1527}, {0, 0, 1100}, {0, 0, 1400}},
        {"the kick-off 528 away", kickOff, 1, Also::Nothing, {0, 0, 1528}, {0, 0, 1100}, {0, 0, 1100}},
        {"positioning for his own kick-off", kickOff, 0, Also::Positioning, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1400}},
        {"standing at his own kick-off", kickOff, 0, Also::Nothing, {0, 0, 1300}, {0, 0, 1100}, {0, 0, 1100}},
        // Target 300 to the side of the spot: l = 256, 256 off straight-away, so a side is chosen by the sign of
        // l - h + 512 = 256 > 0: h - 484 = 28.
        {"target to the right, out right", freeKick, 1, Also::Nothing, {0, 0, 1300}, {300, 0, 1000}, {85, 0, 1489}},
        // l = 768: l - h + 512 wraps to -256, not above 0: h - 540 = -28.
        {"target to the left, out left", freeKick, 1, Also::Nothing, {0, 0, 1300}, {-300, 0, 1000}, {-85, 0, 1489}},
        // From 550 away the circle spans g = asin(480 / 550) = 61 deg = 173 either side of the ball's direction.
        // A target 600 beyond the spot, through the circle (a = 512): l = 512, h - 540 = -28 as above.
        {"a run through the circle goes round it",
         freeKick,
         1,
         Also::Nothing,
         {0, 0, 1550},
         {0, 0, 400},
         {-85, 0, 1489}},
        // A target 300 from the spot, inside the circle: he leaves along the line from the spot to it while that
        // lies within 28 of straight away from the ball (+z here), else 28 to the side it lies on.
        {"a target 28 to one side is followed",
         freeKick,
         1,
         Also::Nothing,
         {0, 0, 1300},
         pointatangle(kSpot, 300, 28),
         {85, 0, 1489}},
        {"one 29 to one side is turned to 28",
         freeKick,
         1,
         Also::Nothing,
         {0, 0, 1300},
         pointatangle(kSpot, 300, 29),
         {85, 0, 1489}},
        {"a target 28 to the other side is followed",
         freeKick,
         1,
         Also::Nothing,
         {0, 0, 1300},
         pointatangle(kSpot, 300, wrapangle(-28)),
         {-85, 0, 1489}},
        {"one 29 to the other side is turned to 28",
         freeKick,
         1,
         Also::Nothing,
         {0, 0, 1300},
         pointatangle(kSpot, 300, wrapangle(-29)),
         {-85, 0, 1489}},
        // A target 700 away across the pitch (a = 256) does not cross the circle.
        {"a run that misses the circle is left",
         freeKick,
         1,
         Also::Nothing,
         {0, 0, 1550},
         {700, 0, 1550},
         {700, 0, 1550}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        enginestate.playstate = row.state;
        enginestate.playstateteam = row.restartTeam;
        enginestate.flags.assign(EngineFlag::KeepDistance, row.also != Also::NoDistanceRule);
        enginestate.flags.assign(EngineFlag::SequenceRunning, row.also == Also::Sequence);
        ball.restartspot = kSpot;
        ball.position = kSpot;
        MatchPlayer& who = standing(row.at, row.target,
                                    row.also == Also::InWall        ? ACT_WALL
                                    : row.also == Also::Positioning ? ACT_POSITION
                                                                    : ACT_STAND);

        PLAYER_keepdistance(who);

        EXPECT_EQ(who.mover.target.x, row.expected.x);
        EXPECT_EQ(who.mover.target.z, row.expected.z);
    }
}

}  // namespace
