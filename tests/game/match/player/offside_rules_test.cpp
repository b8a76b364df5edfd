// Offside as the rules of the game state it: the distance beyond the line, the judgement at the strike and at the
// reception, the onside run target and the distance kept at restarts.
#include <gtest/gtest.h>

#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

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

// Without a known receiver, or with the ball bound for goal, those beyond the line are marked and play goes on.
TEST_F(OffsideRulesTest, WithoutAReceiverThoseBeyondAreMarked) {
    for (const bool forGoal : {false, true}) {
        SetUp();
        MatchPlayer& passer = at(0, 5, 0, 0);
        MatchPlayer& foremost = at(0, 9, 0, 1300);
        MatchPlayer& beyond = at(0, 10, 600, 1100);
        MatchPlayer& onside = at(0, 8, -600, 950);
        MatchPlayer& defender = at(1, 3, 300, 1000);
        ballAt(0);
        onside.offsidemark = 77;  // left as it was
        matchteams[0].mostAdvanced = &foremost;
        matchteams[0].passTarget = forGoal ? &foremost : nullptr;
        matchteams[1].lastDefender = &defender;
        if (forGoal) {
            ball.flags.set(BallFlag::KickerGoal);
        }
        // Far from where the ball goes: the most advanced is not within three quarters of the strike length.
        OFFSIDE_checkpass(passer, PlanarVector{1000, -1000, 400, 830});
        const char* name = forGoal ? "bound for goal" : "no receiver";
        EXPECT_FALSE(offsideGiven()) << name;
        EXPECT_EQ(foremost.offsidemark, 300) << name;
        EXPECT_EQ(beyond.offsidemark, 100) << name;
        EXPECT_EQ(onside.offsidemark, 77) << name;
        EXPECT_EQ(passer.offsidemark, 0) << name;
        EXPECT_TRUE(matchteams[0].teamflags.has(TeamFlag::OffsideMarks)) << name;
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

// ---- At the reception ----------------------------------------------------------------------------------------------

TEST_F(OffsideRulesTest, AMarkedPlayerTakingTheBallBeyondTheLineIsOffside) {
    struct Row {
        const char* name;
        int32_t mark;
        int32_t receiverZ;
        bool offside;
    };
    const Row rows[] = {
        {"marked and still beyond", 200, 1200, true},
        {"marked but now back onside", 200, 950, false},
        {"unmarked though beyond", 0, 1200, false},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& receiver = at(0, 9, 0, row.receiverZ);
        MatchPlayer& mate = at(0, 10, 400, 1300);
        MatchPlayer& defender = at(1, 3, 300, 1000);
        MatchPlayer& rival = player(1, 7);
        ballAt(0);  // still on its way; the ball level with him would put him onside
        receiver.offsidemark = row.mark;
        mate.offsidemark = 50;
        rival.offsidemark = 60;
        matchteams[1].lastDefender = &defender;
        matchteams[1].teamflags.set(TeamFlag::OffsideMarks);
        OFFSIDE_checkreceive(receiver);
        EXPECT_EQ(offsideGiven(), row.offside) << row.name;
        if (row.offside) {
            EXPECT_EQ(foulrecord.offender, &receiver) << row.name;
        }
        EXPECT_EQ(receiver.offsidemark, 0) << row.name;
        EXPECT_EQ(mate.offsidemark, 0) << row.name << ": his team's marks are cleared";
        EXPECT_EQ(rival.offsidemark, 0) << row.name << ": the marked opponents' marks are cleared";
    }
}

// ---- The onside run target -----------------------------------------------------------------------------------------

struct ClampRow {
    const char* name;
    int32_t defenderZ;
    int32_t ballZ;
    bool ballWithTheirKeeper;
    int32_t targetZ;
    int32_t expectedZ;
};

TEST_F(OffsideRulesTest, RunTargetsAreKeptOnside) {
    const ClampRow rows[] = {
        {"a target in his own half stays", 1000, 0, false, -200, -200},
        {"defender in our half: 48 inside our half", -300, -600, false, 700, -48},
        {"beyond the defender: 48 short of him", 1000, 0, false, 2000, 952},
        {"47 short of the defender: still moved", 1000, 0, false, 953, 952},
        {"48 short of the defender: stays", 1000, 0, false, 952, 952},
        {"well short of the defender: stays", 1000, 0, false, 500, 500},
        {"ball nearer the goal: 48 short of the ball", 1000, 1500, false, 2000, 1452},
        {"47 short of the ball: moved", 1000, 1500, false, 1453, 1452},
        {"ball nearer the goal in their keeper's hands: the defender counts", 1000, 1500, true, 2000, 952},
    };
    for (const ClampRow& row : rows) {
        SetUp();
        MatchPlayer& runner = at(0, 9, 0, 600);
        MatchPlayer& defender = at(1, 3, 300, row.defenderZ);
        matchteams[1].lastDefender = &defender;
        ballAt(row.ballZ);
        if (row.ballWithTheirKeeper) {
            ball.holder = matchteams[1].goalkeeper;
            ASSERT_NE(ball.holder, nullptr);
        }
        const Vec3 out = OFFSIDE_clamptarget(runner, Vec3{-250, 0, row.targetZ});
        EXPECT_EQ(out.z, row.expectedZ) << row.name;
        EXPECT_EQ(out.x, -250) << row.name;
    }
}

TEST_F(OffsideRulesTest, RunTargetsAreFreeWithTheRuleOffOrAtAThrowIn) {
    MatchPlayer& runner = at(0, 9, 0, 600);
    matchteams[1].lastDefender = &at(1, 3, 300, 1000);
    ballAt(0);
    matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
    EXPECT_EQ(OFFSIDE_clamptarget(runner, Vec3{0, 0, 2000}).z, 2000) << "rule off";
    matchsettings.rulebits |= kRuleOffside;
    enginestate.playstate = PlayState::ThrowIn;
    EXPECT_EQ(OFFSIDE_clamptarget(runner, Vec3{0, 0, 2000}).z, 2000) << "at a throw-in";
    enginestate.playstate = PlayState::InPlay;
    EXPECT_EQ(OFFSIDE_clamptarget(runner, Vec3{0, 0, 2000}).z, 952) << "in play";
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

// ---- Keeping away from the restart --------------------------------------------------------------------------------

enum class Keep {
    Plain,
    AtTheEdge,
    JustInside,
    OwnRestart,
    NoDistanceRule,
    InTheWall,
    SequenceRuns,
    ThrowIn,
    KickOffPositioning
};

// The free kick is the other side's, at the origin; he stands up the z axis behind it and wants to run to 100 from it.
TEST_F(OffsideRulesTest, KeepingTheDistanceFromARestart) {
    struct Row {
        const char* name;
        Keep keep;
        int32_t standZ;
        int32_t targetZ;  // his run target afterwards
    };
    const Row rows[] = {
        {"too near: to 480 + 16 behind the spot", Keep::Plain, -300, -496},
        {"at 480 + 144 he is left alone", Keep::AtTheEdge, -624, -100},
        {"at 480 + 143 he is moved", Keep::JustInside, -623, -496},
        {"his own side's restart", Keep::OwnRestart, -300, -100},
        {"no distance asked for", Keep::NoDistanceRule, -300, -100},
        {"a wall member stays", Keep::InTheWall, -300, -100},
        {"32 more while a sequence runs", Keep::SequenceRuns, -300, -528},
        {"a throw-in asks for 192", Keep::ThrowIn, -300, -208},
        {"positioning for the kick-off asks for 384, even for his own", Keep::KickOffPositioning, -300, -400},
    };
    for (const Row& row : rows) {
        SetUp();
        enginestate.playstate = PlayState::FreeKick;
        enginestate.playstateteam = 1;
        enginestate.flags.set(EngineFlag::KeepDistance);
        enginestate.flags.clear(EngineFlag::SequenceRunning);
        ball.restartspot = Vec3{0, 0, 0};
        ballAt(0);
        MatchPlayer& who = at(0, 6, 0, row.standZ);
        PLAYER_setaction(who, ACT_NONE, {.force = true});
        who.mover.toBall.length = -row.standZ;
        who.mover.ballAngle = 0;
        who.playerflags.set(PlayerFlag::FreeRetarget);
        PLAYER_moveto(who, Vec3{0, 0, -100});
        switch (row.keep) {
            case Keep::Plain:
            case Keep::AtTheEdge:
            case Keep::JustInside: break;
            case Keep::OwnRestart: enginestate.playstateteam = 0; break;
            case Keep::NoDistanceRule: enginestate.flags.clear(EngineFlag::KeepDistance); break;
            case Keep::InTheWall: who.action = ACT_WALL; break;
            case Keep::SequenceRuns: enginestate.flags.set(EngineFlag::SequenceRunning); break;
            case Keep::ThrowIn: enginestate.playstate = PlayState::ThrowIn; break;
            case Keep::KickOffPositioning:
                enginestate.playstate = PlayState::KickOff;
                enginestate.playstateteam = 0;
                PLAYER_setaction(who, ACT_POSITION);
                who.playerflags.set(PlayerFlag::FreeRetarget);
                PLAYER_moveto(who, Vec3{0, 0, -100});
                break;
        }
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target.x, 0) << row.name;
        EXPECT_EQ(who.mover.target.z, row.targetZ) << row.name;
    }
}

// At a goal kick, and at a penalty for all but its taker, outfield players keep out of the penalty area: one just
// outside it, running into it, is stopped 32 short of its line. The goalkeeper, and everyone at other restarts, goes
// where he was going.
TEST_F(OffsideRulesTest, OutfieldPlayersLeaveTheAreaOnlyAtAGoalKickOrAnotherMansPenalty) {
    constexpr struct {
        const char* name;
        PlayState state;
        ActionId action;
        bool keeper;
        bool keptOut;
    } kCases[] = {
        {"a goal kick", PlayState::GoalKick, ACT_NONE, false, true},
        {"a penalty", PlayState::Penalty, ACT_NONE, false, true},
        {"a penalty, its taker", PlayState::Penalty, ACT_PENALTY_KICK, false, false},
        {"a penalty, kicking it", PlayState::Penalty, ACT_KICK, false, false},
        {"a free kick", PlayState::FreeKick, ACT_NONE, false, false},
        {"a goal kick, the goalkeeper", PlayState::GoalKick, ACT_NONE, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        enginestate.playstate = c.state;
        enginestate.playstateteam = 0;
        enginestate.flags.clear(EngineFlag::KeepDistance);
        ball.restartspot = Vec3{0, 0, pitch.penaltyspot[1].z};
        ballAt(pitch.penaltyspot[1].z);
        MatchPlayer& who = at(0, c.keeper ? 0 : 6, 0, pitch.penaltyline - 20);
        ASSERT_EQ(who.isGoalkeeper(), c.keeper);
        PLAYER_setaction(who, c.action, {.force = true});
        who.playerflags.set(PlayerFlag::FreeRetarget);
        PLAYER_moveto(who, Vec3{0, 0, pitch.penaltyline + 300});
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target.z, c.keptOut ? pitch.penaltyline - 32 : pitch.penaltyline + 300);
    }
}

// ---- Holding the line ----------------------------------------------------------------------------------------------

enum class Hold { Plain, Deep, NearTheLimit, Loose, Tight, BallUpfield, MarkIsTheirTarget, RuleOff, Midfielder };

// A defender whose run target lies deeper than the ball (in his own half) drops 112 - 32 x marking mode more, but
// never deeper than halfway into the penalty area. Depths are measured from halfway.
TEST_F(OffsideRulesTest, ADefenderHoldsHisLine) {
    const int32_t limit = pitch.penaltyline + (pitch.halflength - pitch.penaltyline) / 2;
    if (pitch.length == 5664) {
        EXPECT_EQ(limit, 2400) << "the standard pitch";
    }
    struct Row {
        const char* name;
        Hold hold;
        int32_t targetDepth;
        int32_t expectedDepth;
    };
    const Row rows[] = {
        {"80 deeper with marking mode 1", Hold::Plain, 1000, 1080},
        {"beyond the limit: held at it", Hold::Deep, limit + 100, limit},
        {"near the limit: capped at it", Hold::NearTheLimit, limit - 50, limit},
        {"112 deeper with marking mode 0", Hold::Loose, 1000, 1112},
        {"48 deeper with marking mode 2", Hold::Tight, 1000, 1048},
        {"the ball in their half: left alone", Hold::BallUpfield, 1000, 1000},
        {"his man is their pass target, ball loose: left alone", Hold::MarkIsTheirTarget, 1000, 1000},
        {"no offside rule: left alone", Hold::RuleOff, 1000, 1000},
        {"a midfielder: left alone", Hold::Midfielder, 1000, 1000},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& defender = at(0, 3, 300, -800);
        MatchPlayer& mark = at(1, 9, 250, -700);
        defender.line = LineDefence;
        defender.position = 3;
        defender.markTarget = &mark;
        matchteams[0].markingMode = 1;
        matchteams[1].passTarget = nullptr;
        ball.apexheight = 0;
        ballAt(-500);
        defender.playerflags.set(PlayerFlag::FreeRetarget);
        PLAYER_moveto(defender, Vec3{300, 0, -row.targetDepth});
        switch (row.hold) {
            case Hold::Plain:
            case Hold::Deep:
            case Hold::NearTheLimit: break;
            case Hold::Loose: matchteams[0].markingMode = 0; break;
            case Hold::Tight: matchteams[0].markingMode = 2; break;
            case Hold::BallUpfield: ballAt(300); break;
            case Hold::MarkIsTheirTarget: matchteams[1].passTarget = &mark; break;
            case Hold::RuleOff: matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside); break;
            case Hold::Midfielder:
                defender.line = LineMidfield;
                defender.position = 8;
                break;
        }
        AI_holdline(defender);
        EXPECT_EQ(defender.mover.target.z, -row.expectedDepth) << row.name;
        EXPECT_EQ(defender.mover.target.x, 300) << row.name;
    }
}

}  // namespace
