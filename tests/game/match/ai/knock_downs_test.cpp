// A player who is knocked down: getting up, how long an injured man lies, and whether the computer replaces him.
#include <gtest/gtest.h>

#include "game/match/ai/falls.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/sheet.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Each test puts an action on the one victim through knockDown and then calls the action's handler
// by hand, so a single call shows a single decision. The results are read back from his animation,
// his action step, the ball's holder or his side's sheet.
class KnockDowns : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        BALL_place({0, 0, 0});
        standAt(victim(), {0, 0, 0}, 128);
    }
    static MatchPlayer& victim() { return player(0, 6); }
    // The move travels as a plain integer in the action's first parameter and the facing in its
    // second; the fall is seen on him once a handler has run.
    static void knockDown(ActionId action, MoveId fall, int32_t facing) {
        PLAYER_setaction(victim(), action, {.first = static_cast<int32_t>(fall), .second = facing});
    }
};

TEST_F(KnockDowns, GettingUpPlaysTheFallAndLosesTheBall) {
    // He must hold the ball first, or the last check would pass without the handler doing
    // anything.
    BALL_takepossession(victim(), false);
    knockDown(ACT_GET_UP, MoveId::FallToKnees, -200);
    ACT_GET_UP_handler(victim());
    EXPECT_EQ(victim().anim.move(), MoveId::FallToKnees);
    EXPECT_EQ(victim().actionstep, 1);
    EXPECT_NE(ball.holder, &victim());
}

TEST_F(KnockDowns, AnInjuredPlayerWaitsWhileHisFallStillPlays) {
    knockDown(ACT_INJURED, MoveId::FallHeadlong, 0);
    PLAYER_setstep(victim(), 1);
    ACT_FALL_handler(victim());  // plays the fall; he is now in it
    // The action is set afresh while the fall is still playing. That is what holds him at step 1;
    // in the next test no fall was played, and the same call moves him on to step 2.
    PLAYER_setaction(victim(), ACT_INJURED, {.first = static_cast<int32_t>(MoveId::FallHeadlong)});
    PLAYER_setstep(victim(), 1);
    ACT_INJURED_handler(victim());
    EXPECT_EQ(victim().anim.move(), MoveId::FallHeadlong);
    EXPECT_EQ(victim().actionstep, 1);
}

TEST_F(KnockDowns, AnInjuredPlayerLiesForMoreThanFiveSecondsBeforeGettingUp) {
    constexpr struct {
        const char* name;
        int32_t lain;
        int32_t step;
    } kCases[] = {{"300 ticks: still lying", 300, 2}, {"301 ticks: he gets up slowly", 301, 3}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        knockDown(ACT_INJURED, MoveId::FallHeadlong, 0);
        PLAYER_setstep(victim(), 1);
        ACT_INJURED_handler(victim());
        ASSERT_EQ(victim().actionstep, 2);
        // Written directly instead of waiting out the ticks. The limit is exclusive: 300 leaves
        // him at step 2, 301 takes him to step 3.
        victim().steptimer = c.lain;
        ACT_INJURED_handler(victim());
        EXPECT_EQ(victim().actionstep, c.step);
        EXPECT_EQ(victim().anim.move() == MoveId::GetUpSlowly, c.step == 3);
    }
}

// The computer replaces an injured man like for like, unless the side is a human's who keeps the choice himself.
TEST_F(KnockDowns, AnInjuredPlayerIsReplacedOnlyWhereTheComputerMaySubstitute) {
    constexpr struct {
        const char* name;
        int32_t humans;
        bool computerSubstitutes;
        bool replaced;
    } kCases[] = {
        {"computer's team", 0, true, true},
        {"a side with no humans, even with computer substitutions off", 0, false, true},
        {"human team with computer substitutions", 1, true, true},
        {"human team without them keeps him on", 1, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchTeam& team = *victim().team;
        team.humancount = c.humans;
        team.setup().computercontrolled = c.computerSubstitutes;
        // Taken before the injury, so that only this case's request is counted.
        const int32_t waiting = sheetstates[team.index].waiting;
        knockDown(ACT_INJURED, MoveId::FallHeadlong, 0);
        ACT_INJURED_handler(victim());
        EXPECT_EQ(sheetstates[team.index].waiting - waiting, c.replaced ? 1 : 0);
        // The teams are shared globals, and the last case would otherwise leave 1 human and no
        // computer substitutions behind.
        team.humancount = 0;
        team.setup().computercontrolled = true;
    }
}

}  // namespace
