// The goalkeeper meeting the ball: the call he leaves his team-mate while he is busy, the opponent he brings down in a
// dive at the feet once the ball has left his hands, and which of his saves are counted.
#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

int32_t octagonal(const Vec3& a, const Vec3& b) {
    const int32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int32_t dz = a.z > b.z ? a.z - b.z : b.z - a.z;
    return dx + dz - (dx < dz ? dx : dz) / 2;
}

class KeeperDive : public BallPlayTest {
protected:
    static MatchPlayer& keeper() { return player(0, 0); }  // side 0 defends the goal at -z
    static MatchPlayer& attacker() { return player(1, 9); }
    static MatchPlayer& mate() { return player(0, 5); }

    void SetUp() override {
        startStillPlay();
        matchclock.ticks = 1000;
        ASSERT_EQ(matchteams[0].side, 0);
        keeper().attributes->skill9 = 19;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
    }

    static int32_t goalLine() { return -pitch.halflength; }

    // The attacker runs at the goal with the ball until the keeper has dived at his feet (his step is past the first).
    static bool diveAtTheAttacker() {
        const Vec3 at = {0, 0, goalLine() + 260};
        const PlanarVector toGoal = vectorbearing(at, ownGoalCentre(keeper()));
        standAt(attacker(), at, toGoal.angle);
        attacker().mover.heading = toGoal.angle;
        BALL_place({0, 0, at.z - 20});
        BALL_takepossession(attacker(), false);
        ball.possessiontime = matchclock.ticks - 30;
        PLAYER_setaction(keeper(), ACT_KEEPER_RUSH);
        for (int32_t tick = 0; tick < 240; ++tick) {
            if (keeper().action != ACT_KEEPER_RUSH) return false;
            if (keeper().actionstep != 0) return true;
            ACT_KEEPER_RUSH_handler(keeper());
            if (keeper().actionstep != 0) return true;
            advance(1);
        }
        return false;
    }
};

// The rush is tested afresh only while he is still coming out; once he has dived, the contact and its outcome run to
// their end even when the rush would no longer be taken.
// Reading: the steps are the action's own state, which nothing else reads; what holds is their order (coming out and
// the dive first, then the contact, then the outcome), not their numbers, which follow the other keeper actions'.
TEST_F(KeeperDive, OnceDivenGoesOnWithoutTheRushTest) {
    for (const bool dived : {false, true}) {
        SCOPED_TRACE(dived ? "dived" : "still coming out");
        startStillPlay();
        matchclock.ticks = 1000;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
        KEEPER_brain(keeper()).droppedball = false;
        if (dived) {
            ASSERT_TRUE(diveAtTheAttacker()) << "the keeper dives";
        } else {
            const Vec3 at = {0, 0, goalLine() + 600};
            standAt(attacker(), at, vectorbearing(at, ownGoalCentre(keeper())).angle);
            BALL_place({0, 0, at.z - 20});
            BALL_takepossession(attacker(), false);
            PLAYER_setaction(keeper(), ACT_KEEPER_RUSH);
            advance(1);
            PLAYER_setaction(keeper(), ACT_KEEPER_RUSH);
            ASSERT_TRUE(KEEPER_shouldrush(keeper())) << "the rush would be taken";
        }
        const int32_t step = keeper().actionstep;
        KEEPER_brain(keeper()).droppedball = true;
        ASSERT_FALSE(KEEPER_shouldrush(keeper())) << "having put the ball down, he may not rush";
        ACT_KEEPER_RUSH_handler(keeper());
        EXPECT_EQ(keeper().action == ACT_KEEPER_RUSH, dived);
        if (dived) {
            EXPECT_GE(keeper().actionstep, step) << "no going back to coming out";
        }
    }
}

// While he is on his way to the ball, he tells his team's key player to leave it to him, unless that player has a call
// under way already.
TEST_F(KeeperDive, TellsTheKeyPlayerToLeaveTheBall) {
    const struct {
        const char* name;
        bool callUnderWay;
        bool called;
    } cases[] = {{"no call under way", false, true}, {"a call under way", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        matchclock.ticks = 1000;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
        ASSERT_TRUE(diveAtTheAttacker()) << "the keeper dives";
        keeper().team->keyPlayer = &mate();
        mate().pendingcall = c.callUnderWay;
        mate().pendingcallvalue = c.callUnderWay ? PendingCall{CallKind::RivalOnBall, 1, 3} : PendingCall{};
        ACT_KEEPER_RUSH_handler(keeper());
        ASSERT_EQ(keeper().action, ACT_KEEPER_RUSH);
        EXPECT_TRUE(mate().pendingcall);
        if (c.called) {
            EXPECT_EQ(mate().pendingcallvalue.kind, CallKind::KeepersBall);
            EXPECT_EQ(mate().pendingcallvalue.argument, 1);
        } else {
            EXPECT_EQ(mate().pendingcallvalue.kind, CallKind::RivalOnBall);
            EXPECT_EQ(mate().pendingcallvalue.argument, 3);
        }
    }
}

// Diving, with the ball gone from his hands and none holding it, he brings down the nearest opponent within 64.
TEST_F(KeeperDive, BringsDownTheNearestOpponentWithin64) {
    const struct {
        const char* name;
        int32_t apart;
        bool loose;       // nobody holds the ball
        bool keeperLast;  // he was the last to hold it
        bool falls;
    } cases[] = {
        {"63 away", 63, true, true, true},
        {"64 away", 64, true, true, false},
        {"the ball is held", 40, false, true, false},
        {"another held it last", 40, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        matchclock.ticks = 1000;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
        ASSERT_TRUE(diveAtTheAttacker()) << "the keeper dives";
        MatchPlayer& k = keeper();
        MatchPlayer& a = attacker();
        const Vec3 at = {k.pos().x + c.apart, 0, k.pos().z};
        standAt(a, at, 512);
        ASSERT_EQ(octagonal(k.pos(), a.pos()), c.apart);
        PLAYER_setaction(a, ACT_STAND);
        // The ball well away from both, so that his hands cannot reach it.
        BALL_place({k.pos().x - 300, 0, k.pos().z + 300});
        ball.holder = c.loose ? nullptr : &player(1, 4);
        ball.lastholder = c.keeperLast ? &k : &player(1, 4);
        ACT_KEEPER_RUSH_handler(k);
        EXPECT_EQ(a.action == ACT_GET_UP, c.falls) << "action " << a.action;
    }
}

// A shot straight at him that his save takes: the save is counted for his team, except when the ball came back to him
// from a team-mate (he then takes it without his hands).
TEST_F(KeeperDive, CountsASaveUnlessItWasABackPass) {
    const struct {
        const char* name;
        bool backPass;
        uint32_t counted;
    } cases[] = {{"a shot", false, 1}, {"a back pass", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& k = keeper();
        const Vec3 line = {0, 0, goalLine() + 24};
        standAt(k, line, 0);
        MatchPlayer& striker = player(1, 9);
        BALL_place({0, 0, line.z + 600});
        ball.lastholder = &striker;
        KICK_flightsteps(&striker, {0, 40, line.z}, 40, 0, StrikeKind::Shot);
        k.team->keepermark = c.backPass;
        const uint32_t before = k.team->attributes().saves;
        // He chooses his own save.
        PLAYER_setaction(k, ACT_KEEPER_READY);
        bool held = false;
        for (int32_t tick = 0; tick < 90 && !held; ++tick) {
            held = ball.holder == &k;
            if (!held) advance(1);
        }
        ASSERT_TRUE(held) << "his save takes the ball";
        EXPECT_EQ(k.team->attributes().saves - before, c.counted);
    }
}

}  // namespace
