// What a computer player's dribbling decision leaves behind: each decision to dribble on counts once, and a dribble
// past a distant chaser gives that count back.
#include <gtest/gtest.h>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class CarrierRules : public BallPlayTest {
protected:
    static MatchPlayer& carrier() { return player(0, kStriker); }
    static MatchPlayer& chaser() { return player(1, kStriker); }

    // Everybody else stands off the pitch, where nobody passes to him and nobody is in the way.
    void clearThePitch() {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }
    // Long enough for the distances between players to be measured afresh; he then runs straight upfield.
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

// In his own half, with nobody to pass to: without a chaser he dribbles straight on and the count goes up by one; with
// a chaser far off the dribble block takes one off first, so the count stands.
TEST_F(CarrierRules, EachDribbleDecisionCountsOnceAndAFarChaserGivesItBack) {
    for (const bool withChaser : {false, true}) {
        SCOPED_TRACE(withChaser ? "a chaser far ahead" : "no chaser");
        clearThePitch();
        const Vec3 at{0, 0, -900};
        giveBall(carrier(), at);
        if (withChaser) standAt(chaser(), at + Vec3{0, 0, 1400}, kHalfTurn);
        settle(carrier());
        matchteams[0].runner = nullptr;
        matchteams[0].caller = nullptr;
        matchteams[0].passTarget = &player(0, 7);
        matchteams[1].chaser = withChaser ? &chaser() : nullptr;
        dribblestate.decisions = 5;
        EXPECT_FALSE(AI_carrierdecision(carrier()));
        EXPECT_EQ(dribblestate.decisions, withChaser ? 5 : 6);
        EXPECT_EQ(matchteams[0].passTarget, nullptr);
        EXPECT_EQ(carrier().trickword, -1);
        if (!withChaser) {
            EXPECT_EQ(dribblestate.direction.angle, attackDirection(matchteams[0]));
        }
    }
}

}  // namespace
