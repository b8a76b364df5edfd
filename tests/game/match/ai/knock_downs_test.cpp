// A player who is knocked down: the referee's view of the foul decides whether he gets up, lies hurt or is injured.
#include <gtest/gtest.h>

#include "game/match/ai/falls.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/sheet.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KnockDowns : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        BALL_place({0, 0, 0});
        standAt(victim(), {0, 0, 0}, 128);
    }
    static MatchPlayer& victim() { return player(0, 6); }
    static void knockDown(ActionId action, MoveId fall, int32_t facing) {
        PLAYER_setaction(victim(), action, {.first = static_cast<int32_t>(fall), .second = facing});
    }
};

TEST_F(KnockDowns, TheFoulsSeverityChoosesWhatFollowsTheFall) {
    constexpr struct {
        const char* name;
        int32_t severity;
        ActionId next;
    } kCases[] = {
        {"no contact: he gets up", 0, ACT_GET_UP},
        {"light: a short recovery", 1, ACT_FALL_RECOVER},
        {"medium: he lies hurt", 2, ACT_HURT},
        {"severe: he is injured", 3, ACT_INJURED},
        // The record's severities end at severe; a fourth is named with it, and anything else must not be read as an
        // action.
        {"beyond severe: injured too", 4, ACT_INJURED},
        {"no such severity: he stays falling", 5, ACT_FALL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        BALL_takepossession(victim(), false);
        victim().playerflags.clear(PlayerFlag::Down);
        foulrecord.severity = static_cast<FoulSeverity>(c.severity);
        knockDown(ACT_FALL, MoveId::FallHeadlong, 300);
        ACT_FALL_handler(victim());
        EXPECT_EQ(victim().action, c.next);
        EXPECT_EQ(victim().actionarg1, static_cast<int32_t>(MoveId::FallHeadlong));  // the same fall goes on
        EXPECT_EQ(victim().actionarg2, 300);
        EXPECT_TRUE(victim().playerflags.has(PlayerFlag::Down));
        EXPECT_EQ(victim().anim.move(), MoveId::FallHeadlong);
        EXPECT_NE(ball.holder, &victim());  // the ball is lost in the fall
    }
}

TEST_F(KnockDowns, GettingUpPlaysTheFallAndLosesTheBall) {
    BALL_takepossession(victim(), false);
    knockDown(ACT_GET_UP, MoveId::FallToKnees, -200);
    ACT_GET_UP_handler(victim());
    EXPECT_EQ(victim().anim.move(), MoveId::FallToKnees);
    EXPECT_EQ(victim().actionstep, 1);
    EXPECT_NE(ball.holder, &victim());
}

// Lying on the ground follows the shape of the fall: face down after a fall forwards, on the back otherwise.
TEST_F(KnockDowns, AnInjuredPlayerLiesAsHeFell) {
    constexpr struct {
        const char* name;
        MoveId fall;
        MoveId lying;
    } kCases[] = {
        {"headlong", MoveId::FallHeadlong, MoveId::HurtFaceDown},
        {"twisting left", MoveId::FallTwistingLeft, MoveId::HurtFaceDown},
        {"twisting right", MoveId::FallTwistingRight, MoveId::HurtFaceDown},
        {"to his knees", MoveId::FallToKnees, MoveId::HurtFaceDown},
        {"flying", MoveId::FallFlying, MoveId::HurtFaceDown},
        {"rolling", MoveId::FallRolling, MoveId::HurtFaceDown},
        {"fall 31", static_cast<MoveId>(31), MoveId::HurtOnBack},
        {"on his back", MoveId::FallOnBack, MoveId::HurtOnBack},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        knockDown(ACT_INJURED, c.fall, 0);
        PLAYER_setstep(victim(), 1);  // the fall is over: he stands
        ACT_INJURED_handler(victim());
        EXPECT_EQ(victim().anim.move(), c.lying);
        EXPECT_EQ(victim().actionstep, 2);
    }
}

TEST_F(KnockDowns, AnInjuredPlayerWaitsWhileHisFallStillPlays) {
    knockDown(ACT_INJURED, MoveId::FallHeadlong, 0);
    PLAYER_setstep(victim(), 1);
    ACT_FALL_handler(victim());  // plays the fall; he is now in it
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
        {"human team with computer substitutions", 1, true, true},
        {"human team without them keeps him on", 1, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchTeam& team = *victim().team;
        team.humancount = c.humans;
        team.setup().computercontrolled = c.computerSubstitutes;
        const int32_t waiting = sheetstates[team.index].waiting;
        knockDown(ACT_INJURED, MoveId::FallHeadlong, 0);
        ACT_INJURED_handler(victim());
        EXPECT_EQ(sheetstates[team.index].waiting - waiting, c.replaced ? 1 : 0);
        team.humancount = 0;
        team.setup().computercontrolled = true;
    }
}

TEST_F(KnockDowns, AStumbleLosesTheBallAndEveryPassTarget) {
    BALL_takepossession(victim(), false);
    matchteams[0].passTarget = &player(0, 9);
    matchteams[1].passTarget = &player(1, 9);
    PLAYER_setaction(victim(), ACT_STUMBLE);
    ACT_STUMBLE_handler(victim());
    EXPECT_EQ(victim().anim.move(), MoveId::KnockAndHurdle);
    EXPECT_NE(ball.holder, &victim());
    EXPECT_EQ(matchteams[0].passTarget, nullptr);
    EXPECT_EQ(matchteams[1].passTarget, nullptr);
    EXPECT_EQ(victim().actionstep, 1);
}

}  // namespace
