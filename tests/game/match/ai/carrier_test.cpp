// What a computer player does with the ball at his feet: shoot only when a shot is on, keep it while the chaser is
// far enough away, and turn along the goal line rather than run over it.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/ai/dribble_course.h"
#include "game/match/ai/shot_options.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/random.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class CarrierDecision : public BallPlayTest {
protected:
    static MatchPlayer& carrier(int team = 0) { return player(team, kStriker); }
    static MatchPlayer& chaser(int team = 0) { return player(1 - team, kStriker); }

    // Everybody else stands off the pitch, where nobody passes to him and nobody is in the way.
    void clearThePitch() {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }

    // Long enough for the distances between players to be measured afresh; the carrier then runs straight upfield.
    static void settle(MatchPlayer& who) {
        for (int tick = 0; tick < 11; ++tick) advance(1);
        who.mover.heading = who.mover.facing = attackDirection(*who.team);
    }

    // A point that far from `from` as the game measures it (octagonally), in about that direction.
    static Vec3 pointAtLength(const Vec3& from, int32_t length, int32_t angle) {
        for (int32_t radius = length * 2 / 3; radius <= length; ++radius) {
            const Vec3 point = pointatangle(from, radius, angle);
            if (vectorbearing(from, point).length == length) return point;
        }
        ADD_FAILURE() << "no point at " << length;
        return from;
    }

    static void giveBall(MatchPlayer& who, const Vec3& at) {
        standAt(who, at, attackDirection(*who.team));
        BALL_place(at);
        BALL_takepossession(who, false);
    }
};

// A runner in the final third shoots at once, but only when some aim at the goal is open.
TEST_F(CarrierDecision, ARunnerShootsOnlyWhenAShotIsOn) {
    const struct {
        const char* name;
        bool blocked;
    } kCases[] = {{"an open goal", false}, {"a defender in the way of every aim", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, pitch.halflength - 600};
        giveBall(carrier(), at);
        if (c.blocked) standAt(chaser(), at + Vec3{0, 0, 60}, kHalfTurn);
        settle(carrier());
        matchteams[0].runner = &carrier();
        matchteams[1].chaser = nullptr;

        ASSERT_EQ(AI_carrierdecision(carrier()), !c.blocked);
        const bool shoots = carrier().action == ACT_KICK && carrier().pendingstrike.target.z == pitch.halflength;
        EXPECT_EQ(shoots, !c.blocked);
    }
}

// The chaser is no threat while he is farther from the ball than the safe distance: the distance for where he stands
// round the carrier, less a quarter for a team that marks loosely, and half as much again in the own penalty area.
TEST_F(CarrierDecision, KeepsRunningFreelyWhileTheChaserIsBeyondTheSafeDistance) {
    constexpr int32_t kAhead = 384;
    const struct {
        const char* name;
        int32_t markingMode;
        bool inOwnArea;
        int32_t safe;
        int32_t beyond;
        int32_t angle = 0;  // of the chaser, seen from the carrier running upfield
    } kCases[] = {
        {"tight marking, just inside", 2, false, kAhead, -1},
        {"tight marking, on the edge", 2, false, kAhead, 0},
        // 384, less a quarter of it and plus half of it.
        {"loose marking in the own area, just inside", 0, true, 480, -1},
        {"loose marking in the own area, on the edge", 0, true, 480, 0},
        {"ahead to his right, just inside", 2, false, 336, -1, kQuarterTurn / 2},
        {"ahead to his right, on the edge", 2, false, 336, 0, kQuarterTurn / 2},
        {"to his right, just inside", 2, false, 288, -1, kQuarterTurn},
        {"to his right, on the edge", 2, false, 288, 0, kQuarterTurn},
        {"behind to his right, just inside", 2, false, 288, -1, 3 * kQuarterTurn / 2},
        {"behind to his right, on the edge", 2, false, 288, 0, 3 * kQuarterTurn / 2},
        {"behind, just inside", 2, false, 192, -1, kHalfTurn},
        {"behind, on the edge", 2, false, 192, 0, kHalfTurn},
        {"behind to his left, just inside", 2, false, 288, -1, -3 * kQuarterTurn / 2},
        {"behind to his left, on the edge", 2, false, 288, 0, -3 * kQuarterTurn / 2},
        {"to his left, just inside", 2, false, 288, -1, -kQuarterTurn},
        {"to his left, on the edge", 2, false, 288, 0, -kQuarterTurn},
        {"ahead to his left, just inside", 2, false, 336, -1, -kQuarterTurn / 2},
        {"ahead to his left, on the edge", 2, false, 336, 0, -kQuarterTurn / 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, c.inOwnArea ? 200 - pitch.halflength : -300};
        giveBall(carrier(), at);
        const int32_t safe = c.safe + carrier().attributes->skill8;
        standAt(chaser(), pointAtLength(ball.position, safe + c.beyond, c.angle), kHalfTurn);
        settle(carrier());
        matchteams[0].markingMode = c.markingMode;
        matchteams[1].chaser = &chaser();
        ASSERT_EQ(chaser().mover.toBall.length, safe + c.beyond);
        dribblestate.decisions = 0;

        const bool kicked = AI_carrierdecision(carrier());
        const bool runsFreely = !kicked && dribblestate.decisions == 0;
        EXPECT_EQ(runsFreely, c.beyond >= 0);
    }
}

// Running freely, he takes longer strides the farther a chaser in front of him is, a 64th of the distance up to
// twice the plain stride; a chaser beside or behind him leaves him at the plain stride.
TEST_F(CarrierDecision, StridesOutAwayFromAChaserInFront) {
    constexpr int32_t kAway = 1800;
    const struct {
        const char* name;
        int32_t angle;  // of the chaser, seen from the carrier running upfield
        bool inFront;
    } kCases[] = {
        {"straight ahead", 0, true},
        {"ahead to the left", -kQuarterTurn / 2, true},
        {"ahead to the right", kQuarterTurn / 2, true},
        {"to his right", kQuarterTurn, false},
        {"to his left", -kQuarterTurn, false},
        {"behind", kHalfTurn, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        standAt(chaser(), pointAtLength(ball.position, kAway, c.angle), kHalfTurn);
        settle(carrier());
        matchteams[0].markingMode = 2;
        matchteams[1].chaser = &chaser();
        ASSERT_EQ(chaser().mover.toBall.length, kAway);
        dribblestate.decisions = 0;

        ASSERT_FALSE(AI_carrierdecision(carrier()));
        ASSERT_EQ(carrier().trickword, kNoTrick);
        const int32_t stride = c.inFront ? 28 : 24;  // 1800 / 64
        // Far clear of the chaser he sprints, which doubles the stride.
        EXPECT_EQ(dribblestate.direction.length, 2 * stride);
    }
}

// Running out of pitch over the opponents' goal line, he turns along it towards the goal, whichever end it is: the
// turn goes by the side of the pitch he is on, so that it points to the goal's middle from either side. Already
// beyond the margin, a stride square along the line or back from it (here towards a waiting one-two caller further
// out) does not point further over it and goes on as it is, whenever he does not pass to the caller instead.
TEST_F(CarrierDecision, TurnsAlongTheGoalLineTowardsTheGoal) {
    const struct {
        const char* name;
        int team;
        int32_t x;
        int32_t shortOfLine;
        int32_t callerBack;  // how far back from his line the caller stands, 200 further out; -1 for no caller
    } kCases[] = {
        {"right of the goal", 0, 800, 290, -1},
        {"left of the goal", 0, -800, 290, -1},
        {"at the other end", 1, 800, 290, -1},
        {"beyond the margin, square along the line", 0, 800, 280, 0},
        {"beyond the margin, back from the line", 0, 800, 250, 200},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int dribbles = 0;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            clearThePitch();
            const MatchTeam& team = matchteams[c.team];
            giveBall(carrier(c.team), {c.x, 0, opposingGoalLine(team) - c.shortOfLine * team.forward()});
            // Close in front of him on the way to the goal, so that no shot is on.
            const Vec3& at = carrier(c.team).pos();
            standAt(player(1 - c.team, 5), pointatangle(at, 60, vectordirection(at, {0, 0, opposingGoalLine(team)})));
            MatchPlayer* const caller =
                c.callerBack < 0 ? nullptr
                                 : &standAt(player(c.team, 10), at + Vec3{200, 0, -c.callerBack * team.forward()});
            settle(carrier(c.team));
            matchteams[1 - c.team].chaser = nullptr;
            matchteams[c.team].caller = caller;
            matchteams[c.team].humancount = 0;
            enginestate.possessionticks = 0;
            seedmatchrandom(seed);

            ASSERT_FALSE(AI_carrierdecision(carrier(c.team)) && !caller);
            if (matchteams[c.team].passTarget) continue;
            ++dribbles;
            const PlanarVector& dribble = dribblestate.direction;
            EXPECT_EQ(dribble.dz == 0, c.callerBack <= 0);
            if (caller) {
                EXPECT_GT(dribble.dx, 0) << "towards the caller";
                EXPECT_LE(dribble.dz * team.forward(), 0);
            } else {
                EXPECT_LT(dribble.dx * c.x, 0);
            }
        }
        EXPECT_GT(dribbles, 0);
    }
}

// A dribble whose next stride would take him beyond 288 inside a touch line, and which points out towards it, is
// turned straight upfield; one that stays inside the margin, or points back in, goes on. Here he dribbles a stride
// of 24 square towards a waiting one-two caller 200 away.
TEST_F(CarrierDecision, TurnsUpfieldRatherThanDribbleOutOverATouchLine) {
    const struct {
        const char* name;
        int32_t pastMargin;  // where he stands
        int32_t callerSide;  // +1 towards the touch line
        bool turned;
    } kCases[] = {
        {"a stride out ends on the margin", -24, 1, false},
        {"a stride out ends a unit beyond it", -23, 1, true},
        {"beyond the margin, dribbling back in", 100, -1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {pitch.halfwidth - 288 + c.pastMargin, 0, -800};
        giveBall(carrier(), at);
        MatchPlayer& caller = standAt(player(0, 10), at + Vec3{200 * c.callerSide, 0, 0});
        settle(carrier());
        matchteams[0].caller = &caller;
        matchteams[0].humancount = 0;
        matchteams[1].chaser = nullptr;
        enginestate.possessionticks = 0;
        const int32_t toCaller = vectordirection(at, caller.pos());

        ASSERT_FALSE(AI_carrierdecision(carrier()));
        const PlanarVector& dribble = dribblestate.direction;
        EXPECT_EQ(dribble.length, 24);
        if (c.turned) {
            EXPECT_EQ(dribble.dx, 0);
            EXPECT_EQ(dribble.angle, attackDirection(matchteams[0]));
        } else {
            EXPECT_EQ(dribble.angle, toCaller);
            EXPECT_EQ(dribble.dx, 24 * c.callerSide);
        }
    }
}

// Pressed in his own area with no pass on, he clears the ball only when two opponents or more are goal-side of it;
// with fewer he keeps it. A pass that rates 0 is never played.
TEST_F(CarrierDecision, ClearsWithNoPassOnlyWhenTheOpponentsAreGoalSide) {
    for (const int32_t goalSide : {1, 2}) {
        SCOPED_TRACE(goalSide);
        clearThePitch();
        giveBall(carrier(), {0, 0, 200 - pitch.halflength});
        standAt(chaser(), ball.position + Vec3{0, 0, 200}, kHalfTurn);
        settle(carrier());
        matchteams[0].markingMode = 0;  // no tricks
        matchteams[1].chaser = &chaser();
        matchteams[1].goalSideCount = goalSide;

        const bool kicked = AI_carrierdecision(carrier());
        EXPECT_EQ(kicked, goalSide >= 2);
        if (!kicked) continue;
        EXPECT_EQ(carrier().pendingstrike.kickParam, kClearanceApex);
        EXPECT_EQ(carrier().pendingstrike.vector.length, pitch.halfwidth);
    }
}

// Outside his own third a last man with no pass takes the chaser on while the ball is lower than 58, and clears it
// from 58 up (two opponents goal-side, so a clearance is open to him).
TEST_F(CarrierDecision, OutsideHisOwnThirdClearsOnlyABallFrom58Up) {
    const struct {
        int32_t height;
        bool clears;
    } kCases[] = {{57, false}, {58, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.height);
        clearThePitch();
        giveBall(carrier(), {0, 0, -600});
        standAt(chaser(), ball.position + Vec3{0, 0, 200}, kHalfTurn);
        settle(carrier());
        ball.position.y = c.height;
        matchteams[0].markingMode = 0;
        matchteams[0].lastDefender = &carrier();
        matchteams[1].chaser = &chaser();
        matchteams[1].goalSideCount = 2;

        const bool kicked = AI_carrierdecision(carrier());
        EXPECT_EQ(kicked, c.clears);
        if (kicked) {
            EXPECT_EQ(carrier().pendingstrike.kickParam, kClearanceApex);
        }
    }
}

// A computer team's runner who has called for the ball back is waited for: the carrier holds the ball while the
// caller is within an eighth of a turn of his way and runs towards him otherwise, for the first 29 ticks of
// possession and only when no human plays for the team.
TEST_F(CarrierDecision, WaitsForTheOneTwoCallerAtFirst) {
    const struct {
        const char* name;
        int32_t callerAngle;
        uint32_t possessionTicks;
        uint8_t humans;
        bool waits;
    } kCases[] = {
        {"ahead", 0, 29, 0, true},
        {"to the side", kQuarterTurn, 29, 0, true},
        {"ahead, too late", 0, 30, 0, false},
        {"ahead, with a human in the team", 0, 29, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, -800};
        giveBall(carrier(), at);
        MatchPlayer& caller = standAt(player(0, 10), pointatangle(at, 600, c.callerAngle));
        settle(carrier());
        matchteams[0].caller = &caller;
        matchteams[0].humancount = c.humans;
        matchteams[1].chaser = nullptr;
        enginestate.possessionticks = c.possessionTicks;

        const bool kicked = AI_carrierdecision(carrier());
        const PlanarVector& dribble = dribblestate.direction;
        const bool waits = !kicked && (c.callerAngle == 0 ? dribble.length == 0 : dribble.angle == c.callerAngle);
        EXPECT_EQ(waits, c.waits);
    }
}

// A chaser who slides in or makes a standing challenge is answered with a pass, even a square one; one who only
// comes to barge him is dribbled or tricked round, by the poorest dribbler too at his first decision.
TEST_F(CarrierDecision, PassesAwayFromAChallengeButNotFromABodyCheck) {
    const struct {
        const char* name;
        ChallengeMode mode;
        bool passes;
        int32_t dribbling = kPlainSkill;
    } kCases[] = {
        {"a slide", ChallengeMode::Lunging, true},
        {"a standing challenge", ChallengeMode::Standing, true},
        {"a body check", ChallengeMode::BodyCheck, false},
        {"a body check on the poorest dribbler", ChallengeMode::BodyCheck, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        MatchPlayer& mate = standAt(player(0, 10), at + Vec3{600, 0, 0});
        standAt(chaser(), ball.position + Vec3{0, 0, 200}, kHalfTurn);
        settle(carrier());
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].markingMode = 2;
        matchteams[0].lastDefender = &player(0, 2);
        matchteams[1].chaser = &chaser();
        enginestate.possessionticks = 0;
        dribblestate.decisions = 0;
        carrier().attributes->skill11 = c.dribbling;
        PLAYER_setaction(chaser(), ACT_CHALLENGE);
        chaser().actionvariant = CHAL_choosemove(chaser(), &carrier(), c.mode);

        AI_carrierdecision(carrier());
        EXPECT_EQ(matchteams[0].passTarget == &mate, c.passes);
    }
}

// A trick round the chaser is a move of its own, committed like a kick: the carrier stops dribbling for it.
TEST_F(CarrierDecision, CommitsATrickRoundTheChaser) {
    int tricks = 0;
    for (int attempt = 0; attempt < 200 && tricks == 0; ++attempt) {
        SCOPED_TRACE(attempt);
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        standAt(chaser(), ball.position + Vec3{0, 0, 150}, kHalfTurn);
        settle(carrier());
        matchteams[0].markingMode = 2;
        matchteams[1].chaser = &chaser();
        enginestate.possessionticks = 0;
        dribblestate.decisions = 0;
        for (int skipped = 0; skipped < attempt; ++skipped) matchrandom();

        const bool committed = AI_carrierdecision(carrier());
        if (carrier().trickword == kNoTrick) continue;
        ++tricks;
        EXPECT_TRUE(committed);
        // The knock and hurdle knocks the ball on with a kick; every other trick is played as one.
        EXPECT_EQ(carrier().action,
                  carrier().trickword == static_cast<int32_t>(MoveId::KnockAndHurdle) ? ACT_KICK : ACT_TRICK);
        EXPECT_EQ(dribblestate.decisions, 1);
    }
    EXPECT_GT(tricks, 0);
}

// From the wing by the goal line, with an opponent at hand, he crosses into the area; a forward pass that rates only
// fairly is lofted a sixteenth of its length above the height of a header.
// Whatever the draw of the depth (144 to 992 in from the line), a carrier 132 from the line is beyond it, and one 200
// outside the area short of it. One 143 from the line is beyond even the shallowest depth, which enough seeds draw.
// He is on the wing only beyond halfway between the area's side and the touch line; on that line he does not cross.
// Nor does he cross a ball that rates nothing: an opponent 150 out along its way leaves no room to loft it.
TEST_F(CarrierDecision, CrossesFromTheWingIntoTheArea) {
    constexpr int32_t kOnWingEdge = -1;  // halfway between the penalty area's side and the touch line
    constexpr struct {
        int32_t inFromLine;  // short of the goal line, when by the line; else short of the area
        bool byTheLine;
        int32_t x;  // or kOnWingEdge, with the units beyond it in `pastEdge`
        int32_t pastEdge;
        uint32_t seeds;
        bool crosses;
        bool laneClosed = false;
    } kPlaces[] = {{132, true, 1700, 0, 16, true},        {132, true, 1700, 0, 16, false, true},
                   {200, false, 1700, 0, 16, false},      {143, true, 1700, 0, 400, true},
                   {132, true, kOnWingEdge, 1, 16, true}, {132, true, kOnWingEdge, 0, 16, false}};
    for (const auto& place : kPlaces) {
        const bool byTheLine = place.byTheLine;
        for (uint32_t seed = 1; seed <= place.seeds; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << place.inFromLine << " at x " << place.x << "+" << place.pastEdge << ", seed " << seed);
            clearThePitch();
            const int32_t x =
                place.x == kOnWingEdge ? (pitch.penaltyhalfwidth + pitch.halfwidth) / 2 + place.pastEdge : place.x;
            const Vec3 at = {x, 0, (byTheLine ? pitch.halflength : pitch.penaltyline) - place.inFromLine};
            giveBall(carrier(), at);
            MatchPlayer& mate = standAt(player(0, 10), {0, 0, pitch.halflength - 500});
            standAt(chaser(), at + Vec3{0, 0, 100}, kHalfTurn);
            if (place.laneClosed) standAt(player(1, 7), pointatangle(at, 150, vectordirection(at, mate.pos())));
            settle(carrier());
            carrier().mover.facing = kQuarterTurn;  // so that the pass rates only fairly
            carrier().attributes->skill10 = kPlainSkill;
            mate.mover.toBall.length = 0;
            mate.movetarget = mate.pos();
            matchteams[0].markingMode = 0;
            matchteams[0].mentality = MentalityBalanced;
            matchteams[1].chaser = nullptr;

            seedmatchrandom(seed);
            AI_carrierdecision(carrier());
            const int32_t length = vectorbearing(at, mate.pos()).length;
            EXPECT_EQ(matchteams[0].passTarget == &mate && carrier().pendingstrike.kickParam == (length >> 4) + 142,
                      place.crosses);
            if (place.crosses) {
                EXPECT_EQ(carrier().pendingstrike.strikeKind, StrikeKind::Lofted);
            }
        }
    }
}

// A cross that rates well goes in as the pass is rated: along the ground when nothing is in its way, lofted at its
// blockmark when an opponent stands in its lane: an eighth and a 64th of its length, at least 228. A pass of 1300
// needs 228 (its eighth and 64th make only 182), and the cross goes in no lower than 228; one of 1900 needs 266.
TEST_F(CarrierDecision, CrossesAPassThatRatesWellAsItIsRated) {
    const struct {
        const char* name;
        int32_t mateX;
        int32_t mateShortOfLine;
        bool blocked;  // an opponent 500 out along the way
        int32_t kickValue;
        StrikeKind strike;
    } kCases[] = {
        {"a free lane: along the ground", 900, 500, false, 0, StrikeKind::GroundPass},
        {"a blocked lane: lofted at 228", 400, 132, true, 228, StrikeKind::Lofted},
        {"a longer blocked lane: lofted at 237 + 29", -200, 132, true, 266, StrikeKind::Lofted},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {1700, 0, pitch.halflength - 132};
        giveBall(carrier(), at);
        MatchPlayer& mate = standAt(player(0, 10), {c.mateX, 0, pitch.halflength - c.mateShortOfLine});
        standAt(chaser(), at + Vec3{0, 0, 100}, kHalfTurn);
        if (c.blocked) standAt(player(1, 7), at + Vec3{-500, 0, 0}, kQuarterTurn);
        settle(carrier());
        carrier().mover.facing = vectordirection(at, mate.pos());
        carrier().attributes->skill10 = kPlainSkill;
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].markingMode = 2;
        matchteams[0].mentality = MentalityBalanced;
        matchteams[1].chaser = nullptr;
        const PassOption rated = ratePassesFromHere(carrier()).options[mate.number];
        ASSERT_GT(rated.score, passThresholds(matchteams[0]).fair) << "the cross rates well";

        ASSERT_TRUE(AI_carrierdecision(carrier()));
        EXPECT_EQ(matchteams[0].passTarget, &mate);
        EXPECT_EQ(carrier().pendingstrike.kickParam, c.kickValue);
        EXPECT_EQ(carrier().pendingstrike.strikeKind, c.strike);
    }
}

// Facing his own goal with the chaser at his back, a player of a tight-marking team always lays the ball off to the
// side, one of a middling team three times in four, and one of a loose team never (he turns with it instead).
TEST_F(CarrierDecision, LaysTheBallOffWithHisBackToGoal) {
    constexpr int kTries = 200;
    const struct {
        int32_t markingMode;
        int fewest;
        int most;
    } kCases[] = {{0, 0, 20}, {1, 120, 165}, {2, kTries, kTries}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.markingMode);
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        MatchPlayer& mate = standAt(player(0, 10), at + Vec3{600, 0, 0});
        standAt(chaser(), ball.position + Vec3{0, 0, 100}, kHalfTurn);
        settle(carrier());
        carrier().mover.heading = carrier().mover.facing = kHalfTurn;
        carrier().attributes->skill10 = kPlainSkill;
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].markingMode = c.markingMode;
        matchteams[0].lastDefender = &player(0, 2);
        matchteams[1].chaser = &chaser();
        enginestate.possessionticks = 0;

        int layoffs = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            dribblestate.decisions = 0;
            AI_carrierdecision(carrier());
            if (matchteams[0].passTarget == &mate) ++layoffs;
        }
        EXPECT_GE(layoffs, c.fewest);
        EXPECT_LE(layoffs, c.most);
    }
}

// He lays the ball off only with the chaser behind him: in the three eighths of the circle centred on his back,
// from 320 to 703 off his heading (always, at the top level of play). The rows keep clear of the edges by a few
// units, as the chaser's direction is measured from whole-unit positions.
TEST_F(CarrierDecision, LaysOffOnlyWithTheChaserInTheThreeEighthsBehindHim) {
    constexpr int kTries = 100;
    const struct {
        const char* name;
        int32_t offHeading;
        bool laysOff;
    } kCases[] = {
        {"just short of behind on one side", 310, false},
        {"just within on one side", 330, true},
        {"just within on the other side", 690, true},
        {"just beyond on the other side", 714, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        const Vec3 chaserAt = pointatangle(at, 100, kHalfTurn + c.offHeading);
        standAt(chaser(), chaserAt, kHalfTurn);
        MatchPlayer& mate = standAt(player(0, 10), at + Vec3{chaserAt.x > 0 ? -600 : 600, 0, 0});
        settle(carrier());
        carrier().mover.heading = carrier().mover.facing = kHalfTurn;
        carrier().attributes->skill10 = kPlainSkill;
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].markingMode = 2;
        matchteams[0].lastDefender = &player(0, 2);
        matchteams[1].chaser = &chaser();
        enginestate.possessionticks = 0;

        int layoffs = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            dribblestate.decisions = 0;
            AI_carrierdecision(carrier());
            if (matchteams[0].passTarget == &mate) ++layoffs;
        }
        if (c.laysOff) {
            EXPECT_EQ(layoffs, kTries);
        } else {
            EXPECT_LT(layoffs, kTries / 2);
        }
    }
}

// A chaser within the distance of his eighth of the circle round the carrier's heading now and then rattles a
// patient carrier into passing: 288 straight ahead, 240 square or behind him on either side (octagonal distances:
// 160 and 160 make 240, 161 and 160 make 241). The team-mate stands on the other side.
TEST_F(CarrierDecision, IsRattledOnlyByAChaserOnTopOfTheBall) {
    const struct {
        const char* name;
        Vec3 offset;  // from the ball to the chaser
        bool rattles;
    } kCases[] = {
        {"ahead at 288", {0, 0, 288}, true},           {"ahead at 289", {0, 0, 289}, false},
        {"square right at 240", {240, 0, 0}, true},    {"square right at 241", {241, 0, 0}, false},
        {"behind right at 240", {160, 0, -160}, true}, {"behind right at 241", {161, 0, -160}, false},
        {"behind left at 240", {-160, 0, -160}, true}, {"behind left at 241", {-161, 0, -160}, false},
        {"square left at 240", {-240, 0, 0}, true},    {"square left at 241", {-241, 0, 0}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        MatchPlayer& mate = standAt(player(0, 10), at + Vec3{c.offset.x > 0 ? -600 : 600, 0, 0});
        standAt(chaser(), ball.position + c.offset, kHalfTurn);
        settle(carrier());
        carrier().attributes->skill10 = kPlainSkill;
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].markingMode = 2;
        matchteams[0].lastDefender = &player(0, 2);
        matchteams[1].chaser = &chaser();
        enginestate.possessionticks = 0;

        int passes = 0;
        for (int attempt = 0; attempt < 400; ++attempt) {
            dribblestate.decisions = 0;
            AI_carrierdecision(carrier());
            if (matchteams[0].passTarget == &mate) ++passes;
        }
        if (c.rattles) {
            EXPECT_GT(passes, 5);
        } else {
            EXPECT_EQ(passes, 0);
        }
    }
}

// Closed down by a chaser in front who is not yet on top of the ball, he keeps it for as many decisions as his
// patience allows: by his ball control (1, 1, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 11, 13, 15, 18, 19, 20, 21, 22 from 0 to
// 19), doubled for a team that marks less than tightly and an eighth of that for a team that passes short. Then he
// plays a square pass that rates well enough.
TEST_F(CarrierDecision, KeepsTheBallForHisPatienceThenPasses) {
    constexpr int32_t kPatienceByControl[] = {1, 1, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 11, 13, 15, 18, 19, 20, 21, 22};
    constexpr int32_t kPlainPatience = kPatienceByControl[kPlainSkill];
    struct Case {
        std::string name;
        int32_t markingMode;
        uint8_t teamstyle;
        int32_t patience;
        int32_t control = kPlainSkill;
    };
    std::vector<Case> cases = {
        {"middling marking", 1, 0, 2 * kPlainPatience},
        {"middling marking, short passing", 1, 1, 2},  // an eighth of 16
    };
    for (int32_t control = 0; control < kSkillLevels; ++control) {
        cases.push_back(
            {"tight marking, control " + std::to_string(control), 2, 0, kPatienceByControl[control], control});
    }
    for (const auto& c : cases) {
        for (const int32_t decisions : {c.patience - 1, c.patience}) {
            SCOPED_TRACE(testing::Message() << c.name << ", after " << decisions << " decisions");
            clearThePitch();
            const Vec3 at = {0, 0, -300};
            giveBall(carrier(), at);
            MatchPlayer& mate = standAt(player(0, 10), at + Vec3{500, 0, 0});
            standAt(chaser(), ball.position + Vec3{0, 0, 320}, kHalfTurn);
            settle(carrier());
            carrier().mover.facing = kQuarterTurn / 2;  // so that the square pass rates well
            carrier().attributes->skill10 = kPlainSkill;
            carrier().attributes->skill11 = c.control;
            mate.mover.toBall.length = 0;
            mate.movetarget = mate.pos();
            matchteams[0].markingMode = c.markingMode;
            matchteams[0].teamstyle = c.teamstyle;
            matchteams[0].lastDefender = &player(0, 2);
            matchteams[1].chaser = &chaser();
            enginestate.possessionticks = 0;
            dribblestate.decisions = decisions;

            AI_carrierdecision(carrier());
            EXPECT_EQ(matchteams[0].passTarget == &mate, decisions >= c.patience);
        }
    }
}

// In the final third his patience grows by a draw of 0 to 31 more decisions: with a plain 8 he may still keep the ball
// after 38 decisions (a draw of 31), but never after 39.
TEST_F(CarrierDecision, InTheFinalThirdKeepsTheBallUpTo31DecisionsLonger) {
    constexpr uint32_t kSeeds = 256;
    for (const int32_t decisions : {38, 39}) {
        uint32_t kept = 0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "after " << decisions << " decisions, seed " << seed);
            clearThePitch();
            const Vec3 at = {0, 0, 1100};
            giveBall(carrier(), at);
            MatchPlayer& mate = standAt(player(0, 10), at + Vec3{500, 0, 0});
            standAt(chaser(), ball.position + Vec3{0, 0, 320}, kHalfTurn);
            settle(carrier());
            carrier().mover.facing = kQuarterTurn / 2;
            carrier().attributes->skill10 = kPlainSkill;
            carrier().attributes->skill11 = kPlainSkill;
            mate.mover.toBall.length = 0;
            mate.movetarget = mate.pos();
            matchteams[0].markingMode = 2;
            matchteams[0].teamstyle = 0;
            matchteams[0].lastDefender = &player(0, 2);
            matchteams[1].chaser = &chaser();
            enginestate.possessionticks = 0;
            dribblestate.decisions = decisions;
            seedmatchrandom(seed);
            AI_carrierdecision(carrier());
            if (matchteams[0].passTarget != &mate) ++kept;
        }
        if (decisions == 39) {
            EXPECT_EQ(kept, 0u);
        } else {
            EXPECT_GT(kept, 0u);
        }
    }
}

// Out of patience in the opponents' area he shoots only when a shot is on: with the chaser standing in his shooting
// line he keeps the ball, and with the chaser beside him he shoots.
TEST_F(CarrierDecision, OutOfPatienceInTheAreaShootsOnlyWhenAShotIsOn) {
    const struct {
        const char* name;
        Vec3 chaserOffset;
        bool shoots;
    } kCases[] = {{"chaser in his shooting line", {0, 0, 100}, false}, {"chaser beside him", {-200, 0, 0}, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, pitch.halflength - 500};
        giveBall(carrier(), at);
        standAt(chaser(), at + c.chaserOffset, kHalfTurn);
        settle(carrier());
        carrier().attributes->skill10 = kPlainSkill;
        matchteams[0].markingMode = 0;  // no tricks
        matchteams[0].lastDefender = &player(0, 2);
        matchteams[1].chaser = &chaser();
        enginestate.possessionticks = 0;
        dribblestate.decisions = 100;

        EXPECT_EQ(AI_carrierdecision(carrier()), c.shoots);
        EXPECT_EQ(matchteams[0].passTarget, nullptr);
    }
}

// Out of patience and with no square pass on, he plays the ball back only when the back pass rates well; a poor one
// he does not risk.
TEST_F(CarrierDecision, OutOfPatienceIgnoresAPoorBackPass) {
    clearThePitch();
    const Vec3 at = {0, 0, -600};
    giveBall(carrier(), at);
    MatchPlayer& mate = standAt(player(0, 10), at + Vec3{0, 0, -500});
    standAt(chaser(), ball.position + Vec3{0, 0, 200}, kHalfTurn);
    settle(carrier());
    carrier().attributes->skill10 = kPlainSkill;
    mate.mover.toBall.length = 0;
    mate.movetarget = mate.pos();
    matchteams[0].markingMode = 2;
    matchteams[0].lastDefender = &player(0, 2);
    matchteams[1].chaser = &chaser();
    enginestate.possessionticks = 0;
    dribblestate.decisions = 100;

    AI_carrierdecision(carrier());
    EXPECT_NE(matchteams[0].passTarget, &mate);
}

// In a crowded space in front of the area a poor shot is sometimes hoped for, but never one that every aim is blocked
// for: that is no shot at all.
TEST_F(CarrierDecision, InACrowdHopesOnlyForAShotThatIsOn) {
    constexpr int kTries = 40;
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "every aim blocked" : "a shot on");
        int shots = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            clearThePitch();
            const Vec3 at = {0, 0, pitch.penaltyline - 100};
            giveBall(carrier(), at);
            // The chaser at his side, within his safe distance, and two more opponents towards the goal but off the
            // line of the shot: three in his way.
            standAt(chaser(), at + Vec3{130, 0, 0}, -kQuarterTurn);
            standAt(player(1, 5), at + Vec3{-300, 0, 700}, kHalfTurn);
            standAt(player(1, 6), at + Vec3{300, 0, 700}, kHalfTurn);
            if (blocked) standAt(player(1, 7), at + Vec3{0, 0, 60}, kHalfTurn);
            settle(carrier());
            matchteams[0].markingMode = 0;
            matchteams[1].chaser = &chaser();
            enginestate.possessionticks = 0;
            dribblestate.decisions = 0;
            const ShotRatings rated = SHOT_options(carrier());
            ASSERT_EQ(rated.options[rated.best].score > 0, !blocked);
            for (int skipped = 0; skipped < attempt; ++skipped) matchrandom();

            AI_carrierdecision(carrier());
            if (carrier().action == ACT_KICK && carrier().pendingstrike.target.z == pitch.halflength) ++shots;
        }
        if (blocked) {
            EXPECT_EQ(shots, 0);
        } else {
            EXPECT_GT(shots, 0);
        }
    }
}

// In that crowd, with no pass on and a poor shot, a chaser more than 128 in front of him and within 288 makes him
// shoot; otherwise only the hopeful draw does. The crowd is in front of the area: deeper than 144 short of its front
// line and within 144 of its sides; a unit outside either edge he does not shoot at all.
TEST_F(CarrierDecision, InACrowdShootsWhenTheChaserStandsInFrontOfHim) {
    clearThePitch();  // the pitch's measures, which the cases below read, are set up with the match
    constexpr int kTries = 20;
    enum class Shots { Always, Seldom, Never };
    const struct {
        const char* name;
        int32_t x;
        int32_t shortOfArea;  // short of the penalty area's front line
        int32_t ahead;        // how far in front of him the chaser stands
        Shots shots;
        bool outWide = false;  // the chaser and the two in his way stand off the line of the shot
    } kCases[] = {
        {"chaser 129 in front", 900, 100, 129, Shots::Always},
        {"chaser 128 in front", 900, 100, 128, Shots::Seldom},
        {"143 short of the area", 900, 143, 129, Shots::Always},
        {"144 short of the area: not in the crowd", 900, 144, 129, Shots::Never},
        {"143 beyond the area's side", pitch.penaltyhalfwidth + 143, -400, 129, Shots::Always, true},
        {"144 beyond the area's side: not in the crowd", pitch.penaltyhalfwidth + 144, -400, 129, Shots::Never, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int shots = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            clearThePitch();
            // Out towards the side of the area, where the shot is poor.
            const Vec3 at = {c.x, 0, pitch.penaltyline - c.shortOfArea};
            giveBall(carrier(), at);
            const int32_t toGoal = vectordirection(at, {0, 0, pitch.halflength});
            standAt(chaser(), at + Vec3{c.outWide ? 0 : -200, 0, c.ahead}, kHalfTurn);
            const int32_t offLine = c.outWide ? 84 : 60;
            standAt(player(1, 5), pointatangle(at, 700, toGoal - offLine), kHalfTurn);
            standAt(player(1, 6), pointatangle(at, 700, toGoal + offLine), kHalfTurn);
            settle(carrier());
            matchteams[0].markingMode = 2;
            matchteams[1].chaser = &chaser();
            enginestate.possessionticks = 0;
            dribblestate.decisions = 0;
            const ShotRatings rated = SHOT_options(carrier());
            ASSERT_GT(rated.options[rated.best].score, 0);
            ASSERT_LE(rated.options[rated.best].score, plainShotThreshold(matchteams[0]));
            for (int skipped = 0; skipped < attempt; ++skipped) matchrandom();

            AI_carrierdecision(carrier());
            if (carrier().action == ACT_KICK && carrier().pendingstrike.target.z == pitch.halflength) ++shots;
        }
        switch (c.shots) {
            case Shots::Always: EXPECT_EQ(shots, kTries); break;
            case Shots::Seldom: EXPECT_LT(shots, kTries / 2); break;
            case Shots::Never: EXPECT_EQ(shots, 0); break;
        }
    }
}

// Caught from behind after a long run, he plays the ball square, even a pass that rates below the fair threshold (65
// here); a team that marks tightly always sees that he is caught. Position 0 is also what the pass ratings name when
// nobody was found, so a lofted pass to the man there is not played (he stands there after the goalkeeper has been
// sent off). A pass along the ground to him (no blockmark: shorter than 1920, nobody in the way) is played, and a
// lofted one to position 1 too.
TEST_F(CarrierDecision, CaughtFromBehindPlaysSquareButNeverLoftsToPositionZero) {
    constexpr int kTries = 8;
    const struct {
        const char* name;
        int number;
        int32_t across;  // how far square the team-mate stands
        bool passes;
        StrikeKind strike;
        int32_t turn = 0;  // of his facing off upfield, so that the shorter pass too rates only fairly
    } kCases[] = {
        {"a team-mate at position 10", 10, 2200, true, StrikeKind::Lofted},
        {"the same team-mate at position 0", 0, 2200, false, StrikeKind::Lofted},
        {"the same team-mate at position 1", 1, 2200, true, StrikeKind::Lofted},
        {"position 0, a pass along the ground", 0, 1000, true, StrikeKind::GroundPass, -200},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int passes = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            clearThePitch();
            const Vec3 at = {-900, 0, pitch.penaltyline - 300};
            giveBall(carrier(), at);
            MatchPlayer& mate = standAt(player(0, c.number), at + Vec3{c.across, 0, 0});
            mate.homePosition = player(0, 10).homePosition = kStriker;
            // A defender goal-side, off the way to the goal, so that he is not through; the chaser close behind him.
            standAt(player(1, 2), {-1500, 0, pitch.halflength - 50}, kHalfTurn);
            standAt(chaser(), at + Vec3{0, 0, -200});
            settle(carrier());
            carrier().mover.facing += c.turn;
            carrier().attributes->skill8 = 40;  // the chaser is within his safe distance, but too far to rattle him
            carrier().attributes->skill10 = kPlainSkill;
            mate.mover.toBall.length = 0;
            mate.movetarget = mate.pos();
            matchteams[0].markingMode = 2;
            matchteams[0].lastDefender = &player(0, 2);
            matchteams[0].goalkeeper = nullptr;
            matchteams[1].chaser = &chaser();
            enginestate.possessionticks = 200;
            dribblestate.decisions = 0;
            for (int skipped = 0; skipped < attempt; ++skipped) matchrandom();

            AI_carrierdecision(carrier());
            if (matchteams[0].passTarget != &mate) continue;
            ++passes;
            EXPECT_EQ(carrier().pendingstrike.strikeKind, c.strike);
        }
        EXPECT_EQ(passes, c.passes ? kTries : 0);
    }
}

// Beyond his safe distance the chaser is still on top of the ball within 336, or 432 straight ahead, and is taken on;
// the carrier sprints only once the chaser is 192 beyond the safe distance. Taking on a chaser 320 away, 20 short of
// straight behind, he swerves from the way to goal by the dodge arcsin(128 / 160) = 151 held to 100: -100; holding
// the ball up he turns his back on him instead, 492 - 512 + 151 = 131.
TEST_F(CarrierDecision, TakesOnAChaserOnTopOfTheBallAndSprintsOnlyWellClear) {
    constexpr int32_t kAnyWay = -9999;
    const struct {
        const char* name;
        int32_t markingMode;
        int32_t angle;  // of the chaser, seen from the carrier running upfield
        int32_t distance;
        bool takesOn;
        bool sprints;
        int32_t swerve = kAnyWay;  // the way he dribbles, when the row says it
        bool holdsUp = false;      // nobody level with him and ten opponents goal-side: 127 draws in 128
    } kCases[] = {
        {"straight ahead, on top of it", 2, 0, 431, true, false},
        {"straight ahead, clear", 2, 0, 432, false, false},
        {"to his side, on top of it", 0, kQuarterTurn, 335, true, false},
        {"to his side, clear", 0, kQuarterTurn, 336, false, false},
        {"behind, not yet well clear", 2, kHalfTurn, 191, false, false},
        {"behind, well clear", 2, kHalfTurn, 192, false, true},
        {"nearly behind, on top of it: a swerve of 100", 2, kHalfTurn - 20, 320, true, false, -100},
        {"nearly behind, on top of it, holding the ball up: his back to him", 2, kHalfTurn - 20, 320, true, false, 131,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        giveBall(carrier(), {0, 0, -600});
        carrier().attributes->skill8 = 0;
        // Measured from the safe distance behind him.
        const int32_t distance = c.angle == kHalfTurn ? 192 + c.distance : c.distance;
        standAt(chaser(), pointAtLength(ball.position, distance, c.angle), kHalfTurn);
        settle(carrier());
        matchteams[0].markingMode = c.markingMode;
        matchteams[1].chaser = &chaser();
        if (c.swerve != kAnyWay) {
            matchteams[0].levelCount = c.holdsUp ? 0 : matchteams[0].playerCount;
            matchteams[1].goalSideCount = c.holdsUp ? 10 : 0;
        }
        ASSERT_EQ(chaser().mover.toBall.length, distance);
        dribblestate.decisions = 0;

        const bool kicked = AI_carrierdecision(carrier());
        const bool straight = !kicked && dribblestate.direction.angle == attackDirection(matchteams[0]);
        EXPECT_EQ(straight, !c.takesOn);
        if (!c.takesOn) {
            EXPECT_EQ(dribblestate.direction.length, c.sprints ? 48 : 24);
        }
        if (c.swerve != kAnyWay) {
            // A trick may come instead of a swerve, but not from the draws of this set-up, and a trick would leave
            // the way he goes unchecked.
            ASSERT_FALSE(kicked);
            const int32_t off = ((dribblestate.direction.angle - c.swerve + 512) & 1023) - 512;
            EXPECT_EQ(off, 0) << dribblestate.direction.angle;
        }
    }
}

// Wide of the middle with two opponents on his way to the goal and the wing lane clear, he runs down the lane while
// the chaser is 240 or more from the ball; nearer, he has to take him on.
TEST_F(CarrierDecision, RunsDownAClearWingLaneUnlessTheChaserIsOnHim) {
    for (const int32_t chaserToBall : {240, 239}) {
        SCOPED_TRACE(chaserToBall);
        clearThePitch();
        const Vec3 at = {1200, 0, -200};
        giveBall(carrier(), at);
        standAt(player(1, 5), pointatangle(at, 800, -110), kHalfTurn);
        standAt(player(1, 6), pointatangle(at, 1000, -110), kHalfTurn);
        standAt(chaser(), pointAtLength(ball.position, chaserToBall, kQuarterTurn), -kQuarterTurn);
        settle(carrier());
        matchteams[0].markingMode = 2;
        matchteams[1].chaser = &chaser();
        const std::optional<int32_t> lane = AI_winglaneclear(carrier());
        ASSERT_TRUE(lane);
        dribblestate.decisions = 0;

        const bool kicked = AI_carrierdecision(carrier());
        EXPECT_TRUE(matchteams[0].teamflags.has(TeamFlag::WingAttack));
        EXPECT_EQ(!kicked && dribblestate.direction.angle == *lane, chaserToBall >= 240);
    }
}

// A computer team's call for a one-two lapses once the possession has lasted more than 180 ticks.
TEST_F(CarrierDecision, TheOneTwoCallLapsesAfter180Ticks) {
    for (const uint32_t ticks : {180u, 181u}) {
        SCOPED_TRACE(ticks);
        clearThePitch();
        giveBall(carrier(), {0, 0, -800});
        settle(carrier());
        matchteams[0].caller = &player(0, 10);  // off the pitch, where no pass goes to him
        matchteams[1].chaser = nullptr;
        enginestate.possessionticks = ticks;

        AI_carrierdecision(carrier());
        EXPECT_EQ(matchteams[0].caller == nullptr, ticks > 180);
    }
}

// Running out of pitch over the goal line, he looks up three times in four for a pass that rates above the least
// threshold before he turns along the line.
TEST_F(CarrierDecision, AtTheGoalLineLooksUpForAPassThreeTimesInFour) {
    constexpr int kTries = 200;
    int passes = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        clearThePitch();
        giveBall(carrier(), {800, 0, pitch.halflength - 290});
        const Vec3& at = carrier().pos();
        standAt(player(1, 5), pointatangle(at, 60, vectordirection(at, {0, 0, pitch.halflength})));
        // Square and out wide, so that only the look at the line can find him.
        MatchPlayer& mate = standAt(player(0, 10), {1300, 0, pitch.halflength - 400});
        settle(carrier());
        carrier().mover.facing = vectordirection(at, mate.pos());
        carrier().attributes->skill10 = kPlainSkill;
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].markingMode = 2;
        matchteams[1].chaser = nullptr;
        for (int skipped = 0; skipped < attempt; ++skipped) matchrandom();

        AI_carrierdecision(carrier());
        if (matchteams[0].passTarget == &mate) ++passes;
    }
    EXPECT_GE(passes, 130);
    EXPECT_LE(passes, 170);
}

// A computer team's one-two caller takes the pass instead only when his own pass would arrive better than even; a
// lofted ball to a caller with an opponent at his shoulder is an even race, and the pass goes where it was meant.
TEST_F(CarrierDecision, PassesToTheOneTwoCallerOnlyWhenHeIsBetterThanEvenToGetIt) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "the caller marked" : "the caller free");
        clearThePitch();
        const Vec3 at = {0, 0, -600};
        giveBall(carrier(), at);
        MatchPlayer& mate = standAt(player(0, 10), at + Vec3{0, 0, 700});
        MatchPlayer& caller = standAt(player(0, 8), at + Vec3{-1400, 0, 1500});
        const int32_t awayFromPasser = vectordirection(at, caller.pos());
        if (marked) standAt(player(1, 4), pointatangle(caller.pos(), 50, awayFromPasser), kHalfTurn);
        settle(carrier());
        carrier().mover.facing = 150;  // turned away from the caller, so that the mate's pass rates best
        carrier().attributes->skill10 = kPlainSkill;
        for (MatchPlayer* each : {&mate, &caller}) {
            each->mover.toBall.length = 0;
            each->movetarget = each->pos();
        }
        matchteams[0].markingMode = 2;
        matchteams[0].caller = &caller;
        matchteams[1].chaser = nullptr;
        enginestate.possessionticks = 30;
        const PassRatings rated = ratePassesFromHere(carrier());
        // The pass is meant for the mate; only the caller's chance can turn it to him.
        ASSERT_LT(rated.options[caller.number].score, rated.options[mate.number].score);
        ASSERT_EQ(rated.options[caller.number].success == 50, marked);

        ASSERT_TRUE(AI_carrierdecision(carrier()));
        EXPECT_EQ(matchteams[0].passTarget, marked ? &mate : &caller);
    }
}

// A clearance goes straight upfield unless a chaser within 240 stands in the way: then it goes past him, by
// arcsin(128 / half his distance), or on one draw bit by arcsin(64 / half of it) limited to 171. A chaser at 100
// saturates both: the narrow way is 171 off him, the wide way a quarter turn; a chaser dead ahead counts as on the
// left of the way, so the ball goes past his right.
TEST_F(CarrierDecision, ClearsPastAChaserInTheWayByTheAngleOfTheDraw) {
    const struct {
        const char* name;
        bool narrowly;
        int32_t distance, offWay;  // the chaser's distance, and his direction less the way upfield
        int32_t cleared;           // the clearance's direction less the way upfield
    } kCases[] = {
        {"narrowly past a chaser dead ahead", true, 100, 0, 171},
        {"narrowly past a chaser a little to the right", true, 100, -100, 71},
        {"a chaser on the narrow edge is passed on his far side", true, 100, 171, 0},
        {"a chaser beyond the narrow edge is not in the way", true, 100, 172, 0},
        {"widely past a chaser dead ahead", false, 100, 0, 256},
        {"widely past a chaser at 239", false, 239, 40, 40 - 256},
        {"a chaser 240 away is not in the way", false, 240, 0, 0},
    };
    clearThePitch();
    const int32_t upfield = attackDirection(matchteams[0]);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Chaser chaser{&player(1, kStriker), c.distance, foldangle(upfield + c.offWay)};
        if (c.narrowly) {
            ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & 1) != 0; }));
        } else {
            ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & 1) == 0; }));
        }
        EXPECT_EQ(foldangle(clearanceDirection(matchteams[0], chaser) - upfield), c.cleared);
    }
}

}  // namespace
