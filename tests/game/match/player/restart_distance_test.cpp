#include <optional>

#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/offside.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KeepingOnside : public BallPlayTest {
protected:
    static MatchPlayer& attacker() { return player(0, kStriker); }
    static MatchPlayer& defender() { return player(1, 2); }

    // Team 0 attacks towards +z, with the defender as the last man.
    void setUpLine(int32_t defenderZ, int32_t ballZ) {
        startStillPlay();
        standAt(defender(), {-600, 0, defenderZ});
        matchteams[1].lastDefender = &defender();
        BALL_place({0, 0, ballZ});
    }
};

// Sizes in pitch units, along z, for an attacker of team 0.
constexpr struct {
    const char* name;
    int32_t defenderZ;
    int32_t ballZ;
    bool keeperHolds;
    int32_t targetZ;
    int32_t onsideZ;
} kOnsideCases[] = {
    {"in his own half", 1000, 0, false, -100, -100},
    {"a yard behind the last man", 1000, 0, false, 952, 952},
    {"a unit nearer him", 1000, 0, false, 953, 952},
    {"far beyond him", 1000, 0, false, 2500, 952},
    {"beyond a ball that is past the last man", 1000, 1500, false, 1460, 1452},
    {"beyond a ball that their keeper holds", 1000, 1500, true, 1460, 952},
    {"with the last man in the attacker's half", -200, -300, false, 500, -48},
};

TEST_F(KeepingOnside, RunTargetsStopAYardShortOfTheLine) {
    for (const auto& c : kOnsideCases) {
        SCOPED_TRACE(c.name);
        setUpLine(c.defenderZ, c.ballZ);
        if (c.keeperHolds) {
            matchteams[1].goalkeeper = &player(1, 0);
            BALL_takepossession(player(1, 0), true);
        }
        EXPECT_EQ(OFFSIDE_clamptarget(attacker(), {300, 0, c.targetZ}), (Vec3{300, 0, c.onsideZ}));
    }
}

TEST_F(KeepingOnside, RunTargetsAreFreeWithoutTheRuleAndAtThrowIns) {
    setUpLine(1000, 0);
    const Vec3 beyond = {300, 0, 1400};
    enginestate.playstate = PlayState::ThrowIn;
    EXPECT_EQ(OFFSIDE_clamptarget(attacker(), beyond), beyond);
    enginestate.playstate = PlayState::InPlay;
    matchsettings.rulebits &= ~kRuleOffside;
    EXPECT_EQ(OFFSIDE_clamptarget(attacker(), beyond), beyond);
}

// A defender of team 1, whose goal is at +z, marks an attacker while the ball lies in his half. He stays goal-side
// of the ball, and drops 112 (less 32 for each step of his team's marking) deeper, never deeper than 2400.
constexpr struct {
    const char* name;
    int32_t ballZ;
    int32_t targetZ;
    int32_t markingMode;
    bool markIsReceiver;
    int32_t heldZ;
} kLineCases[] = {
    {"ahead of the ball", 1000, 500, 0, false, 1000},
    {"behind the ball", 1000, 1500, 0, false, 1612},
    {"behind the ball, marking tightly", 1000, 1500, 2, false, 1548},
    {"near his area", 1000, 2390, 0, false, 2400},
    {"with the ball in the other half", -100, 500, 0, false, 500},
    {"marking the man a loose ball is played to", 1000, 500, 0, true, 500},
};

TEST_F(KeepingOnside, ADefenderHoldsHisLineGoalSideOfTheBall) {
    for (const auto& c : kLineCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ASSERT_EQ(pitch.penaltyline + pitch.penaltyhalfdepth, 2400);
        MatchPlayer& who = standAt(defender(), {-300, 0, 1200});
        ASSERT_EQ(who.line, LineDefence);
        MatchPlayer& man = standAt(attacker(), {-200, 0, 1100});
        who.markTarget = &man;
        matchteams[0].passTarget = c.markIsReceiver ? &man : nullptr;
        matchteams[1].markingMode = c.markingMode;
        BALL_place({0, 0, c.ballZ});
        LOCO_settarget(who.mover, {-300, 0, c.targetZ});
        who.playerflags.set(PlayerFlag::FreeRetarget);
        AI_holdline(who);
        EXPECT_EQ(who.mover.target, (Vec3{-300, 0, c.heldZ}));
    }
}

class KeepingDistance : public BallPlayTest {
protected:
    static constexpr Vec3 kSpot = {0, 0, 0};

    // Team 0 takes a restart on the centre spot, and the player has been given that run target.
    static MatchPlayer& standBy(MatchPlayer& who, const Vec3& at, const Vec3& target) {
        standAt(who, at);
        who.mover.toBall = vectorbearing(at, ball.position);
        who.mover.ballAngle = who.mover.toBall.angle;
        LOCO_settarget(who.mover, target);
        return who;
    }

    void setUpRestart(PlayState state) {
        startStillPlay();
        BALL_place(kSpot);
        ball.restartspot = kSpot;
        enginestate.playstate = state;
        enginestate.playstateteam = 0;
        enginestate.flags.set(EngineFlag::KeepDistance);
    }
};

// From a player 400 behind the spot, straight away from the ball is towards -z. His target lies inside the circle, so
// he must leave it: along his own line when it is nearly straight away, else turned no more than 28 from straight away.
constexpr struct {
    const char* name;
    int32_t offStraightAway;  // of his target, seen from the spot
    int32_t escape;           // of the point where he goes, likewise
} kEscapeCases[] = {
    {"straight away", 0, 0},     {"28 to one side", 28, 28},         {"29 to one side", 29, 28},
    {"a quarter turn", 256, 28}, {"28 to the other side", -28, -28}, {"29 to the other side", -29, -28},
};

TEST_F(KeepingDistance, APlayerInsideTheCircleLeavesItNearlyStraightAwayFromTheBall) {
    constexpr int32_t kFreeKickDistance = 480;
    for (const auto& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        setUpRestart(PlayState::FreeKick);
        const int32_t away = kHalfTurn;
        MatchPlayer& who =
            standBy(player(1, 7), {0, 0, -400}, pointatangle(kSpot, 300, wrapangle(away + c.offStraightAway)));
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target, pointatangle(kSpot, kFreeKickDistance + 16, wrapangle(away + c.escape)));
    }
}

// Each case: the restart, who takes it, where the player stands and the run target he has been given.
struct DistanceCase {
    const char* name;
    PlayState state;
    int team;
    Vec3 at;
    Vec3 target;
    bool givesWay;
    bool inSequence = false;  // of restart phases, which widens the circle
};

constexpr DistanceCase kDistanceCases[] = {
    {"a free kick 623 away", PlayState::FreeKick, 1, {0, 0, -623}, {0, 0, -100}, true},
    {"a free kick 624 away", PlayState::FreeKick, 1, {0, 0, -624}, {0, 0, -100}, false},
    {"a free kick 655 away in sequence", PlayState::FreeKick, 1, {0, 0, -655}, {0, 0, -100}, true, true},
    {"a free kick 656 away in sequence", PlayState::FreeKick, 1, {0, 0, -656}, {0, 0, -100}, false, true},
    {"a throw-in 335 away", PlayState::ThrowIn, 1, {0, 0, -335}, {0, 0, -100}, true},
    {"a throw-in 336 away", PlayState::ThrowIn, 1, {0, 0, -336}, {0, 0, -100}, false},
    {"the kick-off 527 away", PlayState::KickOff, 1, {0, 0, -527}, {0, 0, -100}, true},
    {"the kick-off 528 away", PlayState::KickOff, 1, {0, 0, -528}, {0, 0, -100}, false},
    {"a team-mate of the taker", PlayState::FreeKick, 0, {0, 0, -400}, {0, 0, -100}, false},
    {"a team-mate of the taker at the kick-off", PlayState::KickOff, 0, {0, 0, -400}, {0, 0, -100}, true},
    {"a run that passes the circle by", PlayState::FreeKick, 1, {0, 0, -600}, {1500, 0, 300}, false},
    {"a run through the circle", PlayState::FreeKick, 1, {0, 0, -600}, {700, 0, 600}, true},
};

TEST_F(KeepingDistance, OnlyThoseNearTheSpotOrRunningAcrossItGiveWay) {
    for (const DistanceCase& c : kDistanceCases) {
        SCOPED_TRACE(c.name);
        setUpRestart(c.state);
        enginestate.flags.assign(EngineFlag::SequenceRunning, c.inSequence);
        MatchPlayer& who = standBy(player(c.team, 7), c.at, c.target);
        PLAYER_setaction(who, ACT_POSITION);
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target != c.target, c.givesWay);
    }
}

TEST_F(KeepingDistance, AWallAndARestartWithoutTheDistanceRuleMoveNobody) {
    for (const bool wall : {true, false}) {
        setUpRestart(PlayState::FreeKick);
        if (!wall) enginestate.flags.clear(EngineFlag::KeepDistance);
        MatchPlayer& who = standBy(player(1, 7), {0, 0, -300}, {0, 0, -100});
        if (wall) PLAYER_setaction(who, ACT_WALL);
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target, (Vec3{0, 0, -100})) << (wall ? "wall" : "no distance rule");
    }
}

}  // namespace
