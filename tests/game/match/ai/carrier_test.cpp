// What a computer player does with the ball at his feet: shoot only when a shot is on, keep it while the chaser is
// far enough away, and turn along the goal line rather than run over it.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/dribble.h"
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
        int32_t safe;  // with the chaser straight ahead
        int32_t beyond;
    } kCases[] = {
        {"tight marking, just inside", 2, false, kAhead, -1},
        {"tight marking, on the edge", 2, false, kAhead, 0},
        {"loose marking in the own area, just inside", 0, true, kAhead - kAhead / 4 + kAhead / 2, -1},
        {"loose marking in the own area, on the edge", 0, true, kAhead - kAhead / 4 + kAhead / 2, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const Vec3 at = {0, 0, c.inOwnArea ? 200 - pitch.halflength : -300};
        giveBall(carrier(), at);
        const int32_t safe = c.safe + carrier().attributes->skill8;
        standAt(chaser(), ball.position + Vec3{0, 0, safe + c.beyond}, kHalfTurn);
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

// Running out of pitch over the opponents' goal line, he turns along it towards the goal, whichever end it is.
TEST_F(CarrierDecision, TurnsAlongTheGoalLineTowardsTheGoal) {
    const struct {
        const char* name;
        int team;
        int32_t x;
    } kCases[] = {{"right of the goal", 0, 800}, {"left of the goal", 0, -800}, {"at the other end", 1, 800}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearThePitch();
        const MatchTeam& team = matchteams[c.team];
        giveBall(carrier(c.team), {c.x, 0, opposingGoalLine(team) - 290 * team.forward()});
        // Close in front of him on the way to the goal, so that no shot is on.
        const Vec3& at = carrier(c.team).pos();
        standAt(player(1 - c.team, 5), pointatangle(at, 60, vectordirection(at, {0, 0, opposingGoalLine(team)})));
        settle(carrier(c.team));
        matchteams[1 - c.team].chaser = nullptr;

        ASSERT_FALSE(AI_carrierdecision(carrier(c.team)));
        EXPECT_EQ(dribblestate.direction.dz, 0);
        EXPECT_LT(dribblestate.direction.dx * c.x, 0);
    }
}

}  // namespace
