/*
 * Feeds a fake button word through the keyboard slot, runs the match for some ticks and checks
 * what the human's man does. startWithBallAt has to come first in a scene, because it installs the
 * hook that reads the word and hands the control to player 9. After it, hold keeps a word down for
 * a number of ticks, while tapLeadsTo taps a button and polls for an outcome such as the one
 * kickOf builds. A test may call startWithBallAt again for a second scene.
 */
#include "game/match/ball/ball.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/rules/rules.h"
#include "game/shell/controls/slots.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The hook's lambda captures nothing, so the word it returns has to live outside the fixture. It
// keeps its value between scenes until hold changes it.
uint32_t heldWord = 0;

class Buttons : public MatchTest {
protected:
    // The human's man is near the opposing area, facing the goal, and a player of that team has the ball in front of
    // him.
    void startWithBallAt(int team) {
        startMatch();
        RULES_event(RulesEvent::BallInPlay, 0);
        for (MatchPlayer& each : matchplayers) PLAYER_place(each, PlayState::KickOff);
        CTRL_setwordhook([](int32_t) { return heldWord; });
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        switchcontrol(controlslots[0].player, &human());
        BALL_place({0, 0, 1730});
        PLAYER_place(human(), Vec3{0, 0, team == 0 ? 1700 : 1660});
        // The opponent stands 30 beyond the ball at 1730 and the human 70 short of it, so the ball
        // lies between them.
        if (team == 1) PLAYER_place(player(1, 9), Vec3{0, 0, 1760});
        giveBallTo(player(team, 9));
        hold(0, 4);
    }

    static MatchPlayer& human() { return player(0, 9); }

    static void giveBallTo(MatchPlayer& holder) {
        BALL_takepossession(holder, false);
        PLAYER_setaction(holder, ACT_DRIBBLE);
    }

    static void hold(uint32_t word, int ticks) {
        heldWord = word;
        // Time runs two ticks a step, so an odd count is rounded up: 5 runs 6 ticks.
        for (int tick = 0; tick < ticks; tick += 2) advance(2);
    }

    static bool tapLeadsTo(uint32_t button, auto outcome) {
        // The button is down for the steps at 0, 2 and 4, six ticks in all, and up after that, so
        // actions that come on the release are caught too. With button 0 this is a plain wait of
        // up to a second.
        for (int tick = 0; tick < kTicksPerSecond && !outcome(); tick += 2) hold(tick < 6 ? button : 0, 2);
        return outcome();
    }

    static auto kickOf(StrikeKind kind) {
        return [kind] { return ball.kicker == &human() && ball.kickkind == kind; };
    }
};

TEST_F(Buttons, PassAndShootOnTheBall) {
    startWithBallAt(0);
    PLAYER_place(player(0, 10), Vec3{100, 0, 2200});
    EXPECT_TRUE(tapLeadsTo(kControlPassButton, kickOf(StrikeKind::GroundPass)));
    startWithBallAt(0);
    EXPECT_TRUE(tapLeadsTo(kControlShootButton, kickOf(StrikeKind::Shot)));
    EXPECT_GT(ball.velocity.z, 0);
}

TEST_F(Buttons, TackleAndSwitchPlayerWithoutIt) {
    startWithBallAt(1);
    EXPECT_TRUE(tapLeadsTo(kControlLobButton, [] { return CHAL_islunging(human()); }));
    startWithBallAt(1);
    PLAYER_place(human(), Vec3{1500, 0, 2500});
    EXPECT_TRUE(tapLeadsTo(kControlPassButton, [] { return !human().isHuman(); }));
}

TEST_F(Buttons, OneHeldWhileTheBallIsWonDoesNotShoot) {
    startWithBallAt(1);
    PLAYER_place(human(), Vec3{0, 0, 1000});
    hold(kControlShootButton, 6);
    // The opponents are sent far off so that none of them disturbs the human while the button
    // stays down.
    for (MatchPlayer* opponent : matchteams[1].onPitch()) PLAYER_place(*opponent, Vec3{1500, 0, -2500});
    BALL_place({0, 0, 1730});
    PLAYER_place(human(), Vec3{0, 0, 1700});
    giveBallTo(human());
    hold(kControlShootButton, 20);
    EXPECT_FALSE(tapLeadsTo(0, kickOf(StrikeKind::Shot)));
    EXPECT_TRUE(tapLeadsTo(kControlShootButton, kickOf(StrikeKind::Shot)));
}

// Off the ball the lob button already calls for a lob, so the keep rule lets it stay down when the ball arrives,
// and letting it go plays the lob.
TEST_F(Buttons, OneHeldWhileRunningForTheBallLobsOnRelease) {
    startWithBallAt(0);
    PLAYER_place(human(), Vec3{0, 0, 1300});
    giveBallTo(player(0, 10));
    hold(0, 4);
    hold(kControlLobButton, 20);
    PLAYER_place(player(0, 10), Vec3{-1500, 0, 0});
    BALL_place({0, 0, 1730});
    PLAYER_place(human(), Vec3{0, 0, 1700});
    giveBallTo(human());
    hold(kControlLobButton, 4);
    EXPECT_TRUE(tapLeadsTo(0, kickOf(StrikeKind::Lofted)));
}

}  // namespace
