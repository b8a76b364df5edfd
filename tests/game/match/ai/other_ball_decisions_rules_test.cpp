// The computer's decisions with the ball away from a dribble: which way to run on after winning it, where to go for
// a ball running to a line, whether to go up for a dropping ball, and when a header is jumped. Expected values are
// worked from the rules on the standard pitch: half width 2040, half length 2832, the penalty area 1056 either side
// of the centre and 864 deep (its front at |z| 1968).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

constexpr int32_t kHalfLength = 2832;

class OtherBallDecisions : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        for (MatchPlayer& each : matchplayers) standAt(each, {-1900, 0, -100 - 40 * each.number}, 0);
    }

    MatchPlayer& mine(int number) { return *team().players[number]; }
    MatchPlayer& theirs(int number) { return *rivals().players[number]; }

    static void steerTo(MatchPlayer& who, const Vec3& point) {
        who.mover.target = point;
        who.mover.flags &= ~kMoverWaypointActive;
    }
};

// --- Running on after winning the ball -----------------------------------------------------------------------------

// --- A ball running to a line -------------------------------------------------------------------------------------

TEST_F(OtherBallDecisions, LetsAnOpponentsBallRunOutOverTheTouchline) {
    // Rolled by an opponent over the touchline, a step or two from it: he waits 96 short of the ball on his side.
    MatchPlayer& chaser = mine(7);
    put(chaser, 1500, 100);
    steerTo(chaser, {0, 0, 0});
    BALL_place({2020, 0, 0});
    ball.lastholder = &theirs(6);
    BALL_launch({4 << 16, 0, 0}, 0);
    BALL_predict(120);
    seesTheBall(chaser);
    clearpaircache();
    const std::optional<LineBallTarget> answer = AI_lineball(chaser, nullptr);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->letItRun);
    EXPECT_NEAR(vectordistance(ball.position, answer->point), 96, 12);  // octagonal measure of a slanted 96
    EXPECT_LT(answer->point.x, ball.position.x);
    EXPECT_GT(answer->point.z, ball.position.z);
}

// --- Going up for a dropping ball ---------------------------------------------------------------------------------

// --- Getting rid of the ball ------------------------------------------------------------------------------------

// Everybody of his own team stands far behind the one who has the ball, so that no pass forward is on, and the
// opponents are far up the pitch.
class Distribution : public OtherBallDecisions {
protected:
    void SetUp() override {
        OtherBallDecisions::SetUp();
        int32_t across = -1800;
        for (int number = 0; number < team().playerCount; ++number) {
            if (team().players[number] == nullptr) continue;
            put(*team().players[number], across, -2800);
            across += 300;
        }
        across = -1800;
        for (int number = 0; number < rivals().playerCount; ++number) {
            if (rivals().players[number] == nullptr) continue;
            put(*rivals().players[number], across, 2600);
            across += 300;
        }
        rivals().chaser = nullptr;
        team().caller = nullptr;
        team().runner = nullptr;
    }

    MatchPlayer& keeper() { return keeperOf(team()); }
    MatchPlayer& outfielder(int which) { return outfieldOf(team(), which); }

    // The move that the strike would play in that family, from the same state.
    static MoveId moveOfFamily(MatchPlayer& who, StrikeMotion motion) {
        const PendingStrike made = who.pendingstrike;
        STRIKE_queuevector(who, made.vector, std::nullopt, made.kickParam, kAnyTargetHeight, 0,
                           {made.strikeKind, motion});
        const MoveId move = who.pendingstrike.move;
        who.pendingstrike = made;
        return move;
    }
};

// A goalkeeper with nobody ahead to throw to clears it to the team-mate nearest a point half a pitch upfield; from
// the centre spot that is the one straight behind him. A sixteenth of the way is taken off towards +z, so a mate
// 768 behind gets a ball 720 long.
struct KeeperClearanceCase {
    const char* name;
    int32_t mateBehind;
    int32_t length;
    int32_t kick;
    StrikeMotion motion;
};

constexpr KeeperClearanceCase kKeeperClearanceCases[] = {
    {"a goalkeeper's 720 clearance is thrown underarm", 768, 720, 135, StrikeMotion::UnderarmThrow},
    {"a goalkeeper's 735 clearance is thrown overarm, at least 142 high", 784, 735, 142, StrikeMotion::OverarmThrow},
    {"a goalkeeper's 1920 clearance is thrown overarm", 2048, 1920, 360, StrikeMotion::OverarmThrow},
    {"a goalkeeper's 1935 clearance is punted", 2064, 1935, 361, StrikeMotion::Punt},
};

TEST_F(Distribution, AGoalkeeperThrowsOrPuntsByTheLength) {
    for (const KeeperClearanceCase& c : kKeeperClearanceCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = keeper();
        put(holder, 0, 0);
        MatchPlayer& mate = outfielder(0);
        put(mate, 0, -c.mateBehind);
        BALL_place(holder.pos());
        BALL_takepossession(holder, true);
        holder.action = ACT_KEEPER_HOLD;
        enginestate.playstate = PlayState::InPlay;
        seedmatchrandom(11);
        clearpaircache();
        AI_distribute(holder, StrikeMotion::HighBall);
        EXPECT_EQ(team().passTarget, &mate);
        EXPECT_EQ(holder.pendingstrike.vector.length, c.length);
        EXPECT_EQ(holder.pendingstrike.vector.dz, -c.length);
        EXPECT_EQ(holder.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(holder.pendingstrike.strikeKind, StrikeKind::Lofted);
        EXPECT_EQ(holder.action, ACT_KICK);
        EXPECT_EQ(holder.pendingstrike.move, moveOfFamily(holder, c.motion));
    }
}

// An outfield player clearing from his own area: at least 114 high, in the family he was given.
TEST_F(Distribution, AShortClearanceIsStillLofted) {
    MatchPlayer& clearer = outfielder(1);
    put(clearer, 0, 0);
    MatchPlayer& mate = outfielder(0);
    put(mate, 0, -320);  // 300 long once the sixteenth is taken off
    BALL_place(clearer.pos());
    BALL_takepossession(clearer, false);
    clearer.action = ACT_DRIBBLE;
    enginestate.playstate = PlayState::InPlay;
    seedmatchrandom(11);
    clearpaircache();
    AI_distribute(clearer, StrikeMotion::HighBall);
    EXPECT_EQ(team().passTarget, &mate);
    EXPECT_EQ(clearer.pendingstrike.vector.length, 300);
    EXPECT_EQ(clearer.pendingstrike.kickParam, 114);
    EXPECT_EQ(clearer.pendingstrike.strikeKind, StrikeKind::Lofted);
    EXPECT_EQ(clearer.pendingstrike.move, moveOfFamily(clearer, StrikeMotion::HighBall));
    EXPECT_EQ(clearer.action, ACT_KICK);
}

// A throw-in with nobody ahead goes to the team-mate nearest the ball, the goalkeeper aside, at most 1200 long,
// with a kick value of (d >> 5) + (d >> 6) + 171.
struct ThrowInCase {
    const char* name;
    int32_t mateBehind;
    int32_t length;
    int32_t kick;
    int32_t side = -1;  // the touch line he throws from: -1 the left, +1 the right
};

constexpr ThrowInCase kThrowInCases[] = {
    {"a throw of 800 to the nearest team-mate", 800, 800, 25 + 12 + 171},
    {"a throw of 1199 to the nearest team-mate", 1199, 1199, 37 + 18 + 171},
    {"a team-mate 1200 away is thrown 1200", 1200, 1200, 37 + 18 + 171},
    {"a team-mate 1201 away is thrown no more than 1200", 1201, 1200, 37 + 18 + 171},
    {"a team-mate 1500 away is thrown no more than 1200", 1500, 1200, 37 + 18 + 171},
    {"a throw of 800 from the right touch line", 800, 800, 25 + 12 + 171, +1},
};

TEST_F(Distribution, AThrowInWithNobodyAheadGoesToTheNearestTeamMate) {
    for (const ThrowInCase& c : kThrowInCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& thrower = outfielder(1);
        put(thrower, c.side * 2040, -1000);
        MatchPlayer& mate = outfielder(0);
        put(mate, c.side * 2040, -1000 - c.mateBehind);
        put(keeper(), c.side * 1940, -1100);  // nearer, but never thrown to
        BALL_place(thrower.pos());
        BALL_takepossession(thrower, true);
        for (MatchPlayer& each : matchplayers) seesTheBall(each);
        enginestate.playstate = PlayState::ThrowIn;
        seedmatchrandom(11);
        clearpaircache();
        AI_distribute(thrower, StrikeMotion::ThrowIn);
        EXPECT_EQ(team().passTarget, &mate);
        EXPECT_EQ(thrower.pendingstrike.vector.length, c.length);
        EXPECT_EQ(thrower.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(thrower.pendingstrike.strikeKind, StrikeKind::ThrowIn);
        EXPECT_EQ(thrower.action, ACT_KICK);
        EXPECT_EQ(anglebetween(thrower.mover.desiredFacing, thrower.pendingstrike.vector.angle), 0);  // turns to it
    }
}

TEST_F(Distribution, AThrowInToAFreeManAheadIsThrownToHim) {
    MatchPlayer& thrower = outfielder(1);
    put(thrower, -2040, 0);
    MatchPlayer& mate = outfielder(0);
    put(mate, -1640, 500);
    BALL_place(thrower.pos());
    BALL_takepossession(thrower, true);
    enginestate.playstate = PlayState::ThrowIn;
    seedmatchrandom(11);
    clearpaircache();
    AI_distribute(thrower, StrikeMotion::ThrowIn);
    EXPECT_EQ(team().passTarget, &mate);
    // He is 400 across and 500 up: 700 away, so (700 >> 5) + (700 >> 6) + 171.
    EXPECT_EQ(thrower.pendingstrike.kickParam, 21 + 10 + 171);
    EXPECT_EQ(thrower.pendingstrike.strikeKind, StrikeKind::ThrowIn);
}

// --- A header ------------------------------------------------------------------------------------------------------

TEST_F(OtherBallDecisions, TheRunnerHeadsAtGoalFromAnywhere) {
    MatchPlayer& header = mine(7);
    put(header, 0, -600);  // in his own half
    team().runner = &header;
    BALL_place({0, 0, -400});
    ball.highdropposition = {0, 0, -600};
    ball.highdropstep = ball.nowstep + 40;
    seedmatchrandom(3);
    clearpaircache();
    EXPECT_TRUE(AI_headerdecision(header));
    EXPECT_EQ(header.pendingstrike.aimMode, StrikeAim::Point);
    EXPECT_GT(header.pendingstrike.target.z, kHalfLength - 200);  // at the far goal
    EXPECT_EQ(team().passTarget, nullptr);
}

// --- Playing a dropping ball first time ---------------------------------------------------------------------------

TEST_F(OtherBallDecisions, TheRunnerShootsFirstTime) {
    MatchPlayer& runner = mine(9);
    put(runner, 200, 1700);
    team().runner = &runner;
    BALL_place({200, 85, 1700});
    seedmatchrandom(3);
    clearpaircache();
    EXPECT_TRUE(AI_firsttimekick(runner, 85));
    EXPECT_EQ(runner.pendingstrike.aimMode, StrikeAim::Point);
    EXPECT_GT(runner.pendingstrike.target.z, kHalfLength - 200);
}

// A first-time cross from the right wing, 2450 up (beyond the 2400 line), to a team-mate in the area at (1000, 2300):
// aimed 192 beyond him, 421 away, it is short, so it goes instead to whoever is nearest the penalty spot (0, 2256),
// if he is within 960 of it. That is a team-mate straight in front of the spot; everybody else is far away.
struct ShortCrossCase {
    const char* name;
    int32_t fromSpot;
    bool crossed;
};

constexpr ShortCrossCase kShortCrossCases[] = {
    {"a short cross goes to a team-mate 960 from the spot", 960, true},
    {"a short cross with nobody within 960 of the spot is not played first time", 961, false},
};

TEST_F(Distribution, AShortFirstTimeCrossLooksForAManByThePenaltySpot) {
    for (const ShortCrossCase& c : kShortCrossCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().markingMode = 2;
        team().levelCount = 6;
        MatchPlayer& crosser = outfielder(9);
        put(crosser, 1400, 2450);
        MatchPlayer& inTheArea = outfielder(8);
        put(inTheArea, 1000, 2300);
        MatchPlayer& bySpot = outfielder(7);
        put(bySpot, 0, 2256 - c.fromSpot);
        BALL_place({1400, 85, 2450});
        everybodySeesTheBall();
        seedmatchrandom(12);
        EXPECT_EQ(AI_firsttimekick(crosser, 85), c.crossed);
        EXPECT_EQ(team().passTarget, c.crossed ? &bySpot : nullptr);
    }
}

// A first-time ground pass of less than 240 by a player on an attacking run asks for the ball back. The pass is
// measured as the decision measures its vector, octagonally, as every distance of the ratings is: a lay-off to a
// team-mate 200 across and 100 up is 250 long so (though 223 straight), and is no wall pass.
struct FirstTimeOneTwoCase {
    const char* name;
    TeamRole role;
    int32_t across;  // of the team-mate from the layer, who is 100 up from him
    bool calls;
};

constexpr FirstTimeOneTwoCase kFirstTimeOneTwoCases[] = {
    {"a runner who lays the ball off 200 asks for it back", RoleAttackingRun, 150, true},
    {"a runner's lay-off 250 long (223 straight) does not", RoleAttackingRun, 200, false},
    {"a player holding his position does not", RoleHoldPosition, 150, false},
};

TEST_F(Distribution, ARunnerWhoLaysTheBallOffFirstTimeAsksForItBack) {
    for (const FirstTimeOneTwoCase& c : kFirstTimeOneTwoCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().markingMode = 2;
        team().levelCount = 6;
        MatchPlayer& layer = outfielder(9);
        put(layer, 0, 300);
        layer.teamRole = c.role;
        MatchPlayer& mate = outfielder(8);
        put(mate, c.across, 400);
        BALL_place({0, 0, 300});  // on the ground, so played along it
        everybodySeesTheBall();
        seedmatchrandom(12);
        ASSERT_TRUE(AI_firsttimekick(layer, 0));
        ASSERT_EQ(team().passTarget, &mate);
        ASSERT_EQ(layer.pendingstrike.strikeKind, StrikeKind::GroundPass);
        EXPECT_EQ(team().caller, c.calls ? &layer : nullptr);
    }
}

// The one-two call itself: a computer team's ground pass shorter than 240, from the opponents' half, by a runner.
struct OneTwoCallCase {
    const char* name;
    int32_t z;
    TeamRole role;
    StrikeKind kind;
    int32_t length;
    bool calls;
};

constexpr OneTwoCallCase kOneTwoCallCases[] = {
    {"a runner's short ground pass in the opponents' half calls", 300, RoleAttackingRun, StrikeKind::GroundPass, 239,
     true},
    {"a pass of 240 does not", 300, RoleAttackingRun, StrikeKind::GroundPass, 240, false},
    {"a lofted ball does not", 300, RoleAttackingRun, StrikeKind::Lofted, 200, false},
    {"in his own half he does not", -300, RoleAttackingRun, StrikeKind::GroundPass, 200, false},
    {"a player who is not on a run does not", 300, RoleHoldPosition, StrikeKind::GroundPass, 200, false},
};

TEST_F(Distribution, OnlyARunnersShortGroundPassAsksForTheReturn) {
    for (const OneTwoCallCase& c : kOneTwoCallCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& layer = outfielder(9);
        put(layer, 0, c.z);
        layer.teamRole = c.role;
        team().caller = nullptr;
        askForReturnIfRunning(layer, c.kind, c.length);
        EXPECT_EQ(team().caller, c.calls ? &layer : nullptr);
    }
}

// With nobody to head to (every team-mate far behind, and headers are never played back) he heads it clear towards
// the middle of the far goal line: to the team-mate nearest the point 2880 along that way, the one at (0, -2800),
// from the drop point (0, -600) with a sixteenth added towards +z: 2200 - 137 = 2063 long, kick (2063 >> 3) + 142.
TEST_F(Distribution, WithNobodyToHeadToHeHeadsItClear) {
    MatchPlayer& header = outfielder(1);
    put(header, 0, -600);
    team().runner = nullptr;
    team().markingMode = 2;
    BALL_place({0, 0, -300});
    ball.highdropposition = {0, 0, -600};
    ball.highdropstep = ball.nowstep + 40;
    everybodySeesTheBall();
    seedmatchrandom(3);
    EXPECT_TRUE(AI_headerdecision(header));
    EXPECT_EQ(team().passTarget, team().onPitch()[6]);
    EXPECT_EQ(header.pendingstrike.vector.dz, -2063);
    EXPECT_EQ(header.pendingstrike.kickParam, 257 + 142);
    EXPECT_EQ(header.pendingstrike.strikeKind, StrikeKind::Header);
    EXPECT_EQ(header.pendingstrike.aimMode, StrikeAim::Offset);
}

// A goalkeeper with a free team-mate ahead plays to him along the ground's value (0), raised to his least of 114, in
// the family for the length: underarm up to 720, overarm beyond (and then at least 142). An outfield player keeps
// the value 0, so his pass runs along the ground, kicked an eighth of its length, in the family he was given.
struct KeeperPassCase {
    const char* name;
    int32_t mateAhead;
    int32_t kick;
    StrikeMotion motion;
    bool keeper = true;
    int32_t from = -1600;  // where he stands
    StrikeKind kind = StrikeKind::Lofted;
};

constexpr KeeperPassCase kKeeperPassCases[] = {
    {"a goalkeeper rolls it 600 to a free man underarm", 600, 114, StrikeMotion::UnderarmThrow},
    {"a goalkeeper rolls it 720 to a free man underarm", 720, 114, StrikeMotion::UnderarmThrow},
    {"a goalkeeper throws it 721 to a free man overarm", 721, 142, StrikeMotion::OverarmThrow},
    {"a goalkeeper throws it 1000 to a free man overarm", 1000, 142, StrikeMotion::OverarmThrow},
    // At z 1000 he is in his attacking third, where a pass needs 70, so the free man is worth passing to.
    {"an outfield player plays it 600 along the ground to a free man", 600, 75, StrikeMotion::HighBall, false, 1000,
     StrikeKind::GroundPass},
};

TEST_F(Distribution, AFreeManAheadIsThrownToOrPassedToAlongTheGround) {
    for (const KeeperPassCase& c : kKeeperPassCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().markingMode = 2;
        MatchPlayer& holder = c.keeper ? keeper() : outfielder(1);
        put(holder, 0, c.from);
        MatchPlayer& mate = outfielder(0);
        put(mate, 0, c.from + c.mateAhead);
        BALL_place(holder.pos());
        BALL_takepossession(holder, true);
        everybodySeesTheBall();
        mate.mover.toBall = {};  // so that both of his aiming points are where he stands
        holder.action = c.keeper ? ACT_KEEPER_HOLD : ACT_DRIBBLE;
        seedmatchrandom(11);
        AI_distribute(holder, StrikeMotion::HighBall);
        EXPECT_EQ(holder.action, ACT_KICK);
        EXPECT_EQ(team().passTarget, &mate);
        EXPECT_EQ(holder.pendingstrike.vector.length, c.mateAhead);
        EXPECT_EQ(holder.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(holder.pendingstrike.strikeKind, c.kind);
        EXPECT_EQ(holder.pendingstrike.move, moveOfFamily(holder, c.motion));
        EXPECT_EQ(holder.pendingstrike.spin, 0) << "a distribution is queued without spin";
    }
}

// A ball rolling over the opponents' goal line: into the goal he simply follows it; wide of the post he goes beside it.
struct GoingInCase {
    const char* name;
    int32_t ballX;
    bool followed;
};

constexpr GoingInCase kGoingInCases[] = {
    {"a ball rolling into the goal is simply followed", 0, true},
    {"a ball rolling over the line wide of the post is covered", 600, false},
};

TEST_F(OtherBallDecisions, FollowsABallThatIsGoingIn) {
    for (const GoingInCase& c : kGoingInCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& chaser = mine(7);
        put(chaser, c.ballX + 100, 2300);
        steerTo(chaser, {0, 0, 0});
        BALL_place({c.ballX, 0, 2750});
        ball.lastholder = &chaser;
        BALL_launch({0, 0, 12 << 16}, 0);
        BALL_predict(120);
        seesTheBall(chaser);
        clearpaircache();
        EXPECT_EQ(AI_lineball(chaser, nullptr).has_value(), !c.followed);
    }
}

// Inside the opponents' area a header goes at goal; just in front of it, with nobody to head to, it is headed clear.
struct HeaderAtGoalCase {
    const char* name;
    int32_t z;
    bool atGoal;
};

constexpr HeaderAtGoalCase kHeaderAtGoalCases[] = {
    {"inside the opponents' area he heads at goal", 2300, true},
    {"on the front line of the area he heads it clear", 1968, false},
};

TEST_F(Distribution, InsideTheOpponentsAreaAHeaderGoesAtGoal) {
    for (const HeaderAtGoalCase& c : kHeaderAtGoalCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2000, each->isGoalkeeper() ? 2832 : 0);
        MatchPlayer& header = outfielder(1);
        put(header, 300, c.z);
        team().runner = nullptr;
        BALL_place({300, 0, c.z - 300});
        ball.highdropposition = {300, 0, c.z};
        ball.highdropstep = ball.nowstep + 40;
        everybodySeesTheBall();
        seedmatchrandom(3);
        AI_headerdecision(header);
        EXPECT_EQ(header.pendingstrike.aimMode == StrikeAim::Point, c.atGoal);
        if (c.atGoal) {
            EXPECT_EQ(header.pendingstrike.target.z, 2832);
        }
    }
}

}  // namespace
