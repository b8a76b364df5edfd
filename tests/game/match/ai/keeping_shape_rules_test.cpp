// What a computer player off the ball does: how long he stands or pauses, when he sprints to his place, how long he
// walks to it for a restart, when his team-mates re-plan, and where he runs beside a team-mate through on goal.
// Expected values are worked from the rules on the standard pitch: half length 2832.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/ai/positioning.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class KeepingShape : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        enginestate.flags.clear(EngineFlag::SequenceRunning, EngineFlag::KeepDistance);
    }

    MatchTeam& sideZero() { return team(); }

    // His team attacks in its shape, with nobody through on goal, and the ball on the centre spot.
    void supportSetUp() {
        team().teamflags.clear(TeamFlag::WingAttack);
        team().throughPlayer = nullptr;
        BALL_place({0, 0, 0});
    }
    static MatchPlayer& outfield(MatchTeam& side, int which) { return outfieldOf(side, which); }

    static void steerTo(MatchPlayer& who, const Vec3& point) {
        who.mover.target = point;
        who.mover.flags &= ~kMoverWaypointActive;
        vectordistance(who.pos(), point, who.mover.toTarget);
        who.mover.toTarget.angle = vectordirection(who.pos(), point);
    }
};

// --- Pausing and standing -----------------------------------------------------------------------------------------

// A pause lasts 2 x (20 - reactions) ticks of his step timer.
struct PauseCase {
    const char* name;
    int32_t reactions;
    int32_t timer;
    bool over;
};

constexpr PauseCase kPauseCases[] = {
    {"the quickest pause two ticks: not over at one", 19, 1, false},
    {"the quickest pause two ticks: over at two", 19, 2, true},
    {"reactions 3 pause 34 ticks: not over at 33", 3, 33, false},
    {"reactions 3 pause 34 ticks: over at 34", 3, 34, true},
    {"reactions 3 pause 34 ticks: over past it", 3, 35, true},
    {"the slowest pause 40 ticks: not over at 39", 0, 39, false},
};

TEST_F(KeepingShape, APauseLastsLongerForSlowerReactions) {
    for (const PauseCase& c : kPauseCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfield(sideZero(), 3);
        PLAYER_setaction(who, ACT_PAUSE);
        who.attributes->skill14 = c.reactions;
        who.steptimer = c.timer;
        who.thinkdelay = 5;  // so that standing, once he stands, does not move him on at once
        ACT_PAUSE_handler(who);
        EXPECT_EQ(who.action, c.over ? ACT_STAND : ACT_PAUSE);
    }
}

struct StandCase {
    const char* name;
    int32_t thinkdelay;
    ActionId after;
};

constexpr StandCase kStandCases[] = {
    {"in open play he stands while he thinks", 3, ACT_STAND},
    {"one tick of thought left, he still stands", 1, ACT_STAND},
    {"with his thinking done he takes up his position", 0, ACT_POSITION},
};

TEST_F(KeepingShape, AStandingPlayerTakesUpHisPositionOnceHeHasThought) {
    for (const StandCase& c : kStandCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfield(sideZero(), 3);
        PLAYER_setaction(who, ACT_STAND);
        who.thinkdelay = c.thinkdelay;
        ACT_STAND_handler(who);
        EXPECT_EQ(who.action, c.after);
    }
}

TEST_F(KeepingShape, DuringARestartSequenceAStandingPlayerTakesUpHisPosition) {
    MatchPlayer& who = outfield(sideZero(), 3);
    PLAYER_setaction(who, ACT_STAND);
    enginestate.playstate = PlayState::ThrowIn;
    enginestate.flags.set(EngineFlag::SequenceRunning);
    who.thinkdelay = 0;
    ACT_STAND_handler(who);
    EXPECT_EQ(who.action, ACT_POSITION);
}

// --- The sprint test ----------------------------------------------------------------------------------------------

// He sprints to a target farther than 576 - 192 x the team's skill level, unless he is more than 432 behind the
// ball's target (on his own goal's side of it).
struct SprintCase {
    const char* name;
    int32_t markingMode;
    int32_t toTarget;
    bool far;
};

constexpr SprintCase kSprintCases[] = {
    {"the most skilled: 192 is not far", 2, 192, false},  {"the most skilled: 193 is far", 2, 193, true},
    {"the middle level: 384 is not far", 1, 384, false},  {"the middle level: 385 is far", 1, 385, true},
    {"the least skilled: 576 is not far", 0, 576, false}, {"the least skilled: 577 is far", 0, 577, true},
};

TEST_F(KeepingShape, SprintsOnlyToATargetFarAway) {
    for (const SprintCase& c : kSprintCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& team = sideZero();
        team.markingMode = c.markingMode;
        MatchPlayer& who = outfield(team, 3);
        put(who, 0, -400);
        steerTo(who, {0, 0, -400 + c.toTarget});
        BALL_place({0, 0, -400});
        ball.target = ball.position;
        EXPECT_EQ(POS_hasfartogo(who), c.far);
        EXPECT_EQ(POS_shouldhurry(who), c.far);
    }
}

struct BehindCase {
    const char* name;
    int32_t behindBallTarget;  // how far he stands on his own goal's side of the ball's target
    bool hurries;
};

constexpr BehindCase kBehindCases[] = {
    {"432 behind the ball's target he still hurries", 432, true},
    {"433 behind it he does not", 433, false},
    {"level with it he hurries", 0, true},
    {"well ahead of it he hurries", -1000, true},
};

TEST_F(KeepingShape, WellBehindTheBallHeDoesNotHurry) {
    for (const BehindCase& c : kBehindCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& team = sideZero();
        team.markingMode = 2;
        MatchPlayer& who = outfield(team, 3);
        put(who, 0, -400);
        steerTo(who, {0, 0, 400});
        BALL_place({0, 0, 0});
        ball.target = {0, 0, -400 + c.behindBallTarget};
        ASSERT_TRUE(POS_hasfartogo(who));
        EXPECT_EQ(POS_shouldhurry(who), c.hurries);
    }
}

TEST_F(KeepingShape, ForTheOtherEndBehindIsTheOtherWay) {
    MatchTeam& team = matchteams[0].side == 1 ? matchteams[0] : matchteams[1];
    team.markingMode = 2;
    MatchPlayer& who = outfield(team, 3);
    put(who, 0, 400, 512);
    steerTo(who, {0, 0, -400});
    BALL_place({0, 0, 0});
    ball.target = {0, 0, 400 - 433};
    EXPECT_FALSE(POS_shouldhurry(who));
    ball.target = {0, 0, 400 - 432};
    EXPECT_TRUE(POS_shouldhurry(who));
}

// --- Walking to his place for a restart ---------------------------------------------------------------------------

// While a restart is set up the restart waits (bit 7) for a computer player walking to his place: who it waits for
// depends on the kind of restart, and nobody is waited for longer than 900 ticks. One not waited for has his step's
// timer cleared.
TEST_F(KeepingShape, TheRestartWaitsOnlyForThosePlayersThatItsKindNames) {
    constexpr struct {
        const char* name;
        PlayState state;
        bool ofRestartTeam;
        int32_t x, z;      // for the team that defends -z
        int32_t restartZ;  // the restart spot's z
        int32_t ticks;     // in the step so far
        bool waitedFor;
        int32_t ticksAfter;
    } kCases[] = {
        {"kick-off: a player in his own half is not waited for", PlayState::KickOff, true, 0, -500, 0, 50, false, 0},
        {"kick-off: one still in the opponents' half is", PlayState::KickOff, true, 0, 500, 0, 50, true, 50},
        {"throw-in: the throwing team is not waited for", PlayState::ThrowIn, true, 0, 500, 0, 50, false, 0},
        {"throw-in: the other team, with no distance to keep", PlayState::ThrowIn, false, 0, 500, 0, 50, false, 0},
        {"corner: the same", PlayState::Corner, true, 0, 2500, 2800, 50, false, 0},
        {"free kick: the same", PlayState::FreeKick, false, 0, 500, 0, 50, false, 0},
        {"goal kick: one inside the area at the kick's end", PlayState::GoalKick, false, 0, -2400, -2600, 50, true, 50},
        {"goal kick: one outside that area", PlayState::GoalKick, false, 0, -1000, -2600, 50, false, 0},
        {"goal kick: one inside the area at the other end", PlayState::GoalKick, false, 0, 2400, -2600, 50, false, 0},
        {"penalty: one inside the area at the kick's end", PlayState::Penalty, false, 0, 2300, 2600, 50, true, 50},
        {"any other restart waits for nobody", PlayState::OtherSetPiece, false, 0, 500, 0, 50, false, 0},
        {"waited for up to 900 ticks", PlayState::KickOff, true, 0, 500, 0, 900, true, 900},
        {"but not beyond", PlayState::KickOff, true, 0, 500, 0, 901, false, 901},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        enginestate.flags.set(EngineFlag::SequenceRunning);
        enginestate.flags.clear(EngineFlag::KeepDistance);
        MatchPlayer& who = outfield(sideZero(), 5);
        enginestate.playstateteam = c.ofRestartTeam ? who.team->index : who.team->opponents->index;
        ball.restartspot = {0, 0, c.restartZ};
        PLAYER_setaction(who, ACT_POSITION, {.force = true});
        put(who, c.x, c.z);
        who.playerflags.clear(PlayerFlag::Positioning);
        who.steptimer = c.ticks;
        ACT_POSITION_handler(who);
        EXPECT_EQ(who.playerflags.has(PlayerFlag::Positioning), c.waitedFor);
        EXPECT_EQ(who.steptimer, c.ticksAfter);
    }
}

// --- Support runs -------------------------------------------------------------------------------------------------

TEST_F(KeepingShape, TeamMatesPlanAtTicksStaggeredByTheirNumbers) {
    supportSetUp();
    for (MatchPlayer* each : team().onPitch()) {
        if (each->isGoalkeeper()) continue;
        SCOPED_TRACE(testing::Message() << "number " << each->number);
        each->teamRole = RoleSupportAhead;
        PLAYER_setaction(*each, ACT_POSITION_ATTACK, {.force = true});
        put(*each, 1500, 1000);
        seesTheBall(*each);
        ACT_POSITION_ATTACK_handler(*each);
        EXPECT_EQ(each->steptimer, 2 * each->number);
        EXPECT_NE(each->actionstep, 0) << "a plan was made";
    }
}

TEST_F(KeepingShape, HeHoldsASupportPlaceFor36TicksAndARunFor60) {
    supportSetUp();
    constexpr struct {
        const char* name;
        TeamRole role;
        int32_t ticks;
        bool plansAgain;
    } kCases[] = {
        {"support place, a tick short", RoleSupportLeft, 35, false},
        {"support place, time up", RoleSupportLeft, 36, true},
        {"support behind, time up", RoleSupportBehind, 36, true},
        {"a run, a tick short", RoleAttackingRun, 59, false},
        {"a run, time up", RoleAttackingRun, 60, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 6);
        who.teamRole = c.role;
        PLAYER_setaction(who, ACT_POSITION_ATTACK, {.force = true});
        put(who, 1500, 1000);
        seesTheBall(who);
        PLAYER_setstep(who, 1);
        who.steptimer = c.ticks;
        ACT_POSITION_ATTACK_handler(who);
        if (c.plansAgain) {
            EXPECT_EQ(who.actionstep, 0);
            EXPECT_EQ(who.steptimer, 0);
        } else {
            EXPECT_EQ(who.actionstep, 1);
        }
    }
}

TEST_F(KeepingShape, HePlansAgainAtOnceWhenTheBallComesNearOrTheTeamGoesThrough) {
    supportSetUp();
    constexpr struct {
        const char* name;
        int32_t ballDistance;
        bool wingAttack;
        bool throughBall;
        bool plansAgain;
    } kCases[] = {
        {"the ball 384 away", 384, false, false, false},
        {"the ball 383 away", 383, false, false, true},
        {"a wing attack", 1000, true, false, true},
        {"a team-mate through on goal", 1000, false, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 6);
        who.teamRole = RoleSupportLeft;
        if (c.wingAttack) {
            team().teamflags.set(TeamFlag::WingAttack);
        } else {
            team().teamflags.clear(TeamFlag::WingAttack);
        }
        team().throughPlayer = c.throughBall ? &outfieldOf(team(), 9) : nullptr;
        PLAYER_setaction(who, ACT_POSITION_ATTACK, {.force = true});
        put(who, 0, c.ballDistance);
        seesTheBall(who);
        PLAYER_setstep(who, 1);
        who.steptimer = 5;
        ACT_POSITION_ATTACK_handler(who);
        // Read as: at once, without waiting out the timer; going back to planning clears the step's timer.
        if (c.plansAgain) {
            EXPECT_EQ(who.actionstep, 0);
            EXPECT_EQ(who.steptimer, 0);
        } else {
            EXPECT_EQ(who.actionstep, 1);
            EXPECT_EQ(who.steptimer, 5);
        }
    }
}

// A supporting player planning his move while a team-mate is through on goal: whether he supports ahead or is
// making an attacking run, he runs into the end zone.
TEST_F(KeepingShape, ARunBesideAManThroughOnGoalAimsBetween144And848ShortOfTheGoalLine) {
    // With the offside rule off and his own goalkeeper holding the ball far away, nothing else moves the point: its z
    // is 2832 - 144 - 16 x (a draw mod 45), from 2688 down to 1984.
    const uint16_t rules = matchsettings.rulebits;
    constexpr struct {
        const char* name;
        TeamRole role;
        TeamLine line;
    } kRoles[] = {
        {"supporting ahead", RoleSupportAhead, LineMidfield},
        {"on an attacking run", RoleAttackingRun, LineAttack},
    };
    for (const auto& r : kRoles) {
        for (const bool otherTeam : {false, true}) {
            for (uint32_t seed = 0; seed < 24; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << r.name << (otherTeam ? ", towards -z" : ", towards +z") << " seed " << seed);
                startStill();
                matchsettings.rulebits = static_cast<uint16_t>(rules & ~kRuleOffside);
                MatchTeam& side = otherTeam ? rivals() : team();
                const int32_t forward = side.side == 0 ? 1 : -1;
                MatchPlayer& keeper = keeperOf(side);
                put(keeper, 0, -2700 * forward);
                BALL_takepossession(keeper, true);
                MatchPlayer& who = outfieldOf(side, 6);
                who.teamRole = r.role;
                who.line = r.line;
                side.teamflags.clear(TeamFlag::WingAttack);
                side.throughPlayer = &outfieldOf(side, 9);
                PLAYER_setaction(who, ACT_POSITION_ATTACK, {.force = true});
                put(who, 0, 0);
                seesTheBall(who);
                who.playerflags.clear(PlayerFlag::CoverSwap);
                seedRun(seed + 300);
                ACT_POSITION_ATTACK_handler(who);
                const int32_t z = who.mover.target.z * forward;
                EXPECT_GE(z, 1984);
                EXPECT_LE(z, 2688);
                EXPECT_EQ((2688 - z) % 16, 0);
                EXPECT_EQ(forward * who.mover.activeTarget().z, z);
                EXPECT_EQ(who.actionstep, 2) << "running";
                EXPECT_TRUE(who.playerflags.has(PlayerFlag::CoverSwap));
            }
        }
    }
    matchsettings.rulebits = rules;
}

// --- Defending -----------------------------------------------------------------------------------------------------

// After a long ball back every defending player sprints, except a forward who is not the last defender; without it a
// player already at his place does not.
struct LongBallSprintCase {
    const char* name;
    bool longBallBack;
    TeamLine line;
    bool lastDefender;
    bool sprints;
};

constexpr LongBallSprintCase kLongBallSprintCases[] = {
    {"after a long ball back a defender sprints", true, LineDefence, false, true},
    {"after a long ball back a midfielder sprints", true, LineMidfield, false, true},
    {"after a long ball back a forward does not", true, LineAttack, false, false},
    {"a forward who is the last defender does", true, LineAttack, true, true},
    {"without it a defender at his place does not", false, LineDefence, false, false},
};

TEST_F(KeepingShape, AfterALongBallBackTheDefendersSprint) {
    for (const LongBallSprintCase& c : kLongBallSprintCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchTeam& defending = sideZero();
        defending.teamflags.clear(TeamFlag::InPossession);
        defending.teamflags.assign(TeamFlag::LongBallBack, c.longBallBack);
        defending.opponents->throughPlayer = nullptr;
        MatchPlayer& who = outfield(defending, 3);
        PLAYER_setaction(who, ACT_POSITION);
        who.line = c.line;
        who.markTarget = nullptr;
        who.zoneTarget = nullptr;
        defending.lastDefender = c.lastDefender ? &who : &outfield(defending, 0);
        const Vec3 place = POS_slottarget(who);
        put(who, place.x, place.z);
        BALL_place({0, 0, 1500});
        ball.target = ball.position;
        clearpaircache();
        ACT_POSITION_DEFEND_handler(who);
        EXPECT_EQ(PLAYER_issprinting(who), c.sprints);
    }
}

// --- A goal kick ---------------------------------------------------------------------------------------------------

// At a goal kick the support player on the ball's side (role 2 for a ball at +x, role 1 at -x, as the team sees the
// pitch) drops to 1728 from the centre line in his own half, 240 in front of his area.
struct GoalKickDropCase {
    const char* name;
    int side;
    TeamRole role;
    int32_t ballX;  // as the pitch sees it
    bool drops;
};

constexpr GoalKickDropCase kGoalKickDropCases[] = {
    {"the right support player drops for a kick from the right", 0, RoleSupportRight, 300, true},
    {"the left support player does not for a kick from the right", 0, RoleSupportLeft, 300, false},
    {"the left support player drops for a kick from the left", 0, RoleSupportLeft, -300, true},
    {"for the other end the sides are seen the other way", 1, RoleSupportRight, -300, true},
    {"for the other end the left one does not for a kick from -x", 1, RoleSupportLeft, -300, false},
};

TEST_F(KeepingShape, AtAGoalKickTheSupportPlayerOnTheBallsSideDrops) {
    for (const GoalKickDropCase& c : kGoalKickDropCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchTeam& kicking = matchteams[0].side == c.side ? matchteams[0] : matchteams[1];
        const int32_t own = c.side == 0 ? -1 : 1;  // the sign of his own half
        kicking.teamflags.set(TeamFlag::InPossession);
        MatchPlayer& who = outfield(kicking, 5);
        PLAYER_setaction(who, ACT_POSITION);
        put(who, 0, own * 600);
        who.teamRole = c.role;
        enginestate.playstate = PlayState::GoalKick;
        enginestate.playstateteam = kicking.index;
        BALL_place({c.ballX, 0, own * 2600});
        ball.target = ball.position;
        clearpaircache();
        ACT_POSITION_ATTACK_handler(who);
        if (c.drops) {
            EXPECT_EQ(who.mover.target.z, own * 1728);
        } else {
            EXPECT_NE(who.mover.target.z, own * 1728);
        }
    }
}

}  // namespace
