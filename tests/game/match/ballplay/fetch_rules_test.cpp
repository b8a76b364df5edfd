// The attacking-header test that a player going for the ball asks before he throws himself at a cross: where the
// point must lie, from which way he must come, and how far he can get in the time.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/header.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kGoalAreaHalfWidth = 228;

class FetchRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // A player of the team that attacks +z.
    static MatchPlayer& attacker() { return player(matchteams[0].side == 0 ? 0 : 1, 9); }
};

TEST_F(FetchRules, AttackingHeaderOnlyFromWhereHeCanScore) {
    const int32_t L = pitch.halflength;
    const int32_t zBox = L - 400;  // a point inside the penalty area
    const int32_t quarter = pitch.width / 4;
    const int32_t straightEdge = kGoalAreaHalfWidth + (L - zBox) / 4;
    const struct {
        const char* name;
        Vec3 from, point;
        int32_t ticks;
        int32_t height;  // the ball's, with no higher apex
        PlayState state;
        bool hisKick;
        bool attacks;
    } kCases[] = {
        {"straight run at the goal", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 57, PlayState::InPlay, false, true},
        {"not in open play", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 57, PlayState::Corner, false, false},
        {"his own kick", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 57, PlayState::InPlay, true, false},
        {"ball below waist height", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 56, PlayState::InPlay, false, false},
        {"300 away needs 43 ticks at 7 a tick",
         {0, 0, zBox - 300},
         {0, 0, zBox},
         42,
         57,
         PlayState::InPlay,
         false,
         false},
        {"already beyond the point", {0, 0, zBox + 50}, {0, 0, zBox}, 43, 57, PlayState::InPlay, false, false},
        {"point outside the box, short of its line",
         {0, 0, pitch.penaltyline - 301},
         {0, 0, pitch.penaltyline - 1},
         43,
         57,
         PlayState::InPlay,
         false,
         false},
        {"point on the box's front line",
         {0, 0, pitch.penaltyline - 300},
         {0, 0, pitch.penaltyline},
         43,
         57,
         PlayState::InPlay,
         false,
         true},
        {"point in his own half", {0, 0, -zBox - 300}, {0, 0, -zBox}, 43, 57, PlayState::InPlay, false, false},
        {"straight, at the widening edge",
         {straightEdge, 0, zBox - 300},
         {straightEdge, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         true},
        {"straight, a unit wider",
         {straightEdge + 1, 0, zBox - 300},
         {straightEdge + 1, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         false},
        {"wide, from the outside at a quarter of the width",
         {quarter + 300, 0, zBox},
         {quarter, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         true},
        {"wide, a unit beyond a quarter of the width",
         {quarter + 301, 0, zBox},
         {quarter + 1, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         false},
        {"wide, from the inside", {400 - 300, 0, zBox}, {400, 0, zBox}, 43, 57, PlayState::InPlay, false, false},
        {"wide, point on the goal area's width",
         {kGoalAreaHalfWidth + 300, 0, zBox},
         {kGoalAreaHalfWidth, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         false},
        {"wide, a unit outside the goal area",
         {kGoalAreaHalfWidth + 301, 0, zBox},
         {kGoalAreaHalfWidth + 1, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         true},
        {"wide on the left, from the outside",
         {-quarter - 300, 0, zBox},
         {-quarter, 0, zBox},
         43,
         57,
         PlayState::InPlay,
         false,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = attacker();
        standAt(him, c.from);
        enginestate.playstate = c.state;
        BALL_place(Vec3(0, c.height, 0));
        ball.position.y = c.height;
        ball.apexheight = 0;
        ball.kicker = c.hisKick ? &him : nullptr;
        // A high drop far from him, so that its own test plays no part.
        ball.highdropposition = Vec3(0, 0, -L);
        ball.highdropstep = ball.nowstep + 1000;
        EXPECT_EQ(HEAD_canattack(him, c.point, c.ticks), c.attacks);
    }
    // The team that attacks -z, on a straight run at the goal at its end: in time, and a tick short.
    MatchPlayer& other = player(matchteams[0].side == 0 ? 1 : 0, 9);
    standAt(other, {0, 0, -(zBox - 300)});
    enginestate.playstate = PlayState::InPlay;
    BALL_place(Vec3(0, 57, 0));
    ball.apexheight = 0;
    ball.kicker = nullptr;
    ball.highdropposition = Vec3(0, 0, L);
    ball.highdropstep = ball.nowstep + 1000;
    EXPECT_TRUE(HEAD_canattack(other, {0, 0, -zBox}, 43)) << "the other team, in time";
    EXPECT_FALSE(HEAD_canattack(other, {0, 0, -zBox}, 42)) << "the other team, a tick short";
}

// A computer player going for a still ball on the ground straight in front of him, with no rival near.
MatchPlayer& fetcherBefore(int32_t distance, int32_t height = 11) {
    MatchPlayer& him = *matchteams[0].players[7];
    const Vec3 at(0, 0, 0);
    const Vec3 ballAt(0, height, distance);
    LOCO_placefacing(him.mover, &at, &ballAt);
    matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
    matchteams[0].runner = nullptr;
    BALL_place(ballAt);
    ball.velocity = Vec3(0, 0, 0);
    ball.speed = 0;
    ball.apexheight = 0;
    him.mover.toBall = PlanarVector{.length = distance, .dx = 0, .dz = distance, .angle = him.mover.facing};
    him.mover.ballAngle = him.mover.facing;
    him.mover.previousBallDistance = distance;
    enginestate.playstate = PlayState::InPlay;
    PLAYER_setaction(him, ACT_FETCH_BALL, ActionOptions{.force = true});
    him.thinkdelay = 0;
    return him;
}

// He hands over to receiving once the ball is within his playing distance: 85, 66 or 47 by his team's effort level,
// and never while it is above head height. Receiving starts at once and finds the ball at his feet, so a player who is
// not the runner is then dribbling.
TEST_F(FetchRules, HandsOverWithinThePlayingDistanceOfHisEffort) {
    constexpr struct {
        const char* name;
        int32_t effort;
        int32_t distance;
        bool receives;
        int32_t height = 11;
    } kCases[] = {
        {"effort 0 at 85", 0, 85, true},
        {"effort 0 at 86", 0, 86, false},
        {"effort 1 at 66", 1, 66, true},
        {"effort 1 at 67", 1, 67, false},
        {"effort 2 at 47", 2, 47, true},
        {"effort 2 at 48", 2, 48, false},
        {"a ball above head height is not taken, however near", 0, 20, false, 115},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = fetcherBefore(c.distance, c.height);
        him.team->effortlevel = c.effort;
        ACT_FETCH_BALL_handler(him);
        EXPECT_EQ(him.action, c.receives ? ACT_DRIBBLE : ACT_FETCH_BALL);
    }
}

// He gives up the chase while he must still think, when somebody has the ball, or out of open play.
TEST_F(FetchRules, GivesUpWhenTheChaseIsOver) {
    const struct {
        const char* name;
        void (*spoil)(MatchPlayer&);
    } kCases[] = {
        {"his think delay runs", [](MatchPlayer& him) { him.thinkdelay = 5; }},
        {"a team-mate holds the ball", [](MatchPlayer&) { BALL_takepossession(*matchteams[0].players[3], false); }},
        {"play has stopped", [](MatchPlayer&) { enginestate.playstate = PlayState::Corner; }},
        {"a hold-off call came",
         [](MatchPlayer& him) {
             him.pendingcall = true;
             him.pendingcallvalue = PendingCall{.kind = CallKind::KeepersBall, .priority = 1, .argument = 30};
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = fetcherBefore(200);
        c.spoil(him);
        ACT_FETCH_BALL_handler(him);
        EXPECT_EQ(him.action, ACT_STAND);
    }
}

// In a team with a human controller, a computer player who comes within 96 of the ball takes the control over from
// the controlled team-mate, unless his team has a one-two caller; a unit farther off he leaves it.
TEST_F(FetchRules, TakesOverTheControlWithin96OfTheBall) {
    constexpr struct {
        const char* name;
        int32_t distance;
        bool callerWaits;
        bool takesOver;
    } kCases[] = {
        {"at 96", 96, false, true},
        {"at 97", 97, false, false},
        {"at 96 with a caller waiting", 96, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = fetcherBefore(c.distance);
        MatchPlayer& controlled = *matchteams[0].players[9];
        ControlSlot slot;
        controlled.controlSlot = &slot;
        slot.player = &controlled;
        matchteams[0].humancount = 1;
        matchteams[0].caller = c.callerWaits ? matchteams[0].players[10] : nullptr;
        ACT_FETCH_BALL_handler(him);
        EXPECT_EQ(him.controlSlot == &slot, c.takesOver);
        EXPECT_EQ(controlled.controlSlot == &slot, !c.takesOver);
        him.controlSlot = controlled.controlSlot = nullptr;
        matchteams[0].humancount = 0;
        matchteams[0].caller = nullptr;
    }
}

}  // namespace
