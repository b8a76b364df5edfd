// What a ball that leaves the pitch gives, where each restart is taken from, and where the referee goes for it. The
// pitch is the standard one: 2040 units from the middle to a touch line and 2832 to a goal line.
#include <gtest/gtest.h>

#include "game/match/engine/attributes.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

constexpr int32_t W = 2040;
constexpr int32_t L = 2832;
constexpr int32_t kRunSpeed = 4 << 16;

class RestartSpot : public RulesTest {
protected:
    void SetUp() override {
        startOpenPlay(1);
        ASSERT_EQ(pitch.halfwidth, W);
        ASSERT_EQ(pitch.halflength, L);
        ASSERT_EQ(matchteams[0].side, 0);  // home defends the goal at negative z
        ASSERT_EQ(matchteams[1].side, 1);
        ball.path.marks.goal = kNoStep;
    }
};

// ---- The referee
// ---------------------------------------------------------------------------------------------------------------------

// A period starts with the referee put at once, stopped and facing as he was, where its mode says: in a match his
// kick-off place beside the centre circle, or the stadium's entrance for the first period of the match; the entrance
// in a presentation; far off the pitch in training.
TEST_F(RestartSpot, PutsTheRefereeInPlaceAsEachPeriodStarts) {
    const Vec3 entrance = {2400, 0, -600};
    setstadiumpoints(entrance, {-2400, 0, 0}, {-2400, 0, 100}, {0, 0, 3200});
    const struct {
        const char* name;
        GameType game;
        bool presentation;
        PeriodKind kind;
        uint32_t periodIndex;
        Vec3 at;
    } cases[] = {
        {"the first period of a match: at the entrance", GameType::Friendly, false, PeriodKind::FirstHalf, 0, entrance},
        {"the second period: beside the centre circle",
         GameType::Friendly,
         false,
         PeriodKind::SecondHalf,
         1,
         {384, 0, 0}},
        {"extra time: beside the centre circle", GameType::Friendly, false, PeriodKind::SecondHalf, 2, {384, 0, 0}},
        {"a presentation: at the entrance", GameType::Friendly, true, PeriodKind::FirstHalf, 1, entrance},
        {"training: far off the pitch", GameType::Training, false, PeriodKind::FirstHalf, 1, {10000, 0, 10000}},
    };
    const GameType game = matchsettings.gametype;
    const uint32_t periodIndex = matchclock.periodindex;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        matchsettings.singleMatchInContext = c.presentation;
        matchclock.periodindex = c.periodIndex;
        refereefigure.mover.facing = 100;
        refereefigure.mover.velocity.length = 3 << 16;
        RULES_startperiod(c.kind);
        EXPECT_EQ(refereefigure.mover.pos, c.at);
        EXPECT_EQ(refereefigure.mover.target, c.at);
        EXPECT_EQ(refereefigure.mover.speed(), 0);
        EXPECT_EQ(refereefigure.mover.facing, 100);
    }
    matchsettings.gametype = game;
    matchsettings.singleMatchInContext = false;
    matchclock.periodindex = periodIndex;
    RULES_startperiod(PeriodKind::FirstHalf);
}

TEST_F(RestartSpot, LeavesTheRefereeWhereHeIsWhenNoPlaceIsGiven) {
    // Open play: his place follows the ball.
    BALL_place({0, 0, 1000});
    RULES_refereespot(PlayState::InPlay);
    EXPECT_EQ(refereefigure.mover.target, (Vec3{-375, 0, 750}));
    EXPECT_EQ(refereefigure.mover.targetSpeed, kRunSpeed);

    // At the whistle he stays where he stands.
    placeReferee({-500, 0, 300});
    RULES_refereespot(PlayState::Whistle);
    EXPECT_EQ(refereefigure.mover.target, (Vec3{-500, 0, 300}));
    EXPECT_EQ(refereefigure.mover.targetSpeed, kRunSpeed);

    for (PlayState other : {PlayState::Foul, PlayState::Presentation}) {
        SCOPED_TRACE(static_cast<int>(other));
        LOCO_settarget(refereefigure.mover, Vec3{700, 0, 700});
        refereefigure.mover.targetSpeed = 0;
        RULES_refereespot(other);
        EXPECT_EQ(refereefigure.mover.target, (Vec3{700, 0, 700}));
        EXPECT_EQ(refereefigure.mover.targetSpeed, kRunSpeed);
    }

    matchsettings.gametype = GameType::Training;
    refereefigure.mover.targetSpeed = 0;
    RULES_refereespot(PlayState::Goal);
    EXPECT_EQ(refereefigure.mover.target, (Vec3{700, 0, 700})) << "no referee in training";
    EXPECT_EQ(refereefigure.mover.targetSpeed, 0);
}

// ---- The ball out of play
// --------------------------------------------------------------------------------------------

TEST_F(RestartSpot, CreditsTheGoalToTheRightPlayer) {
    // Every ball here goes into the away goal, at positive z, so the home team is the one credited.
    const struct {
        const char* name;
        void (*lastTouches)();
        int scorerTeam;
        int scorerNumber;
        bool ownGoal;
        int32_t kicksOff;
    } cases[] = {
        {"an attacker's shot", [] { touch(player(0, 9)); }, 0, 9, false, 1},
        {"a defender's last touch is his own goal",
         [] {
             touch(player(0, 9));
             touch(player(1, 4));
         },
         1, 4, true, 1},
        {"a goalkeeper's parry leaves it the shooter's",
         [] {
             touch(player(0, 9));
             ball.kicker = &player(1, 0);
             ball.kickvalue = KickValue::Rebound;
         },
         0, 9, false, 1},
        {"a goalkeeper who plays it in scores his own goal",
         [] {
             touch(player(0, 9));
             touch(player(1, 0));
         },
         1, 0, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const uint32_t homeGoals = matchlog.score[0];
        c.lastTouches();
        putOut({0, 0, L + 20}, true);
        EXPECT_EQ(enginestate.scorer, &player(c.scorerTeam, c.scorerNumber));
        EXPECT_EQ(enginestate.ownGoalPlayer, c.ownGoal ? &player(c.scorerTeam, c.scorerNumber) : nullptr);
        EXPECT_EQ(matchlog.score[0], homeGoals + 1u);
        EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
        EXPECT_EQ(enginestate.playstateteam, c.kicksOff);
        // Neither side is a human's: both may skip nothing of the other's goal.
        EXPECT_TRUE(enginestate.goalMarks[0]);
        EXPECT_TRUE(enginestate.goalMarks[1]);
    }
}

TEST_F(RestartSpot, AThrowInStraightIntoTheGoalIsNoGoal) {
    const struct {
        const char* name;
        bool throwerTouchedLast;
        Vec3 out;
        PlayState restart;
        int32_t team;
    } cases[] = {
        {"into the opponents' goal: goal kick", true, {100, 0, L + 20}, PlayState::GoalKick, 1},
        {"into his own goal: corner", true, {100, 0, -L - 20}, PlayState::Corner, 1},
        {"touched by another on the way: a goal", false, {100, 0, L + 20}, PlayState::KickOff, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const uint32_t goals = matchlog.score[0] + matchlog.score[1];
        touch(player(0, c.throwerTouchedLast ? 3 : 4));
        // As the throw-in action leaves it once the ball has been thrown.
        enginestate.previousplaystate = PlayState::ThrowIn;
        enginestate.throwInTaker = &player(0, 3);
        player(0, 3).mover.pos = player(0, 4).mover.pos = {0, 0, 0};
        putOut(c.out, true);
        EXPECT_EQ(enginestate.restartstate, c.restart);
        EXPECT_EQ(enginestate.playstateteam, c.team);
        EXPECT_EQ(matchlog.score[0] + matchlog.score[1], goals + (c.restart == PlayState::KickOff ? 1u : 0u));
    }
}

TEST_F(RestartSpot, IgnoresABallOutOfPlayWhilePlayIsStopped) {
    for (const Vec3 out : {Vec3{W + 20, 0, 700}, Vec3{300, 0, L + 20}}) {
        SCOPED_TRACE(out.x);
        SetUp();
        touch(player(1, 3));
        enginestate.playstate = PlayState::GoalKick;
        enginestate.restartstate = PlayState::Foul;
        ball.position = ball.outposition = out;
        ball.flags.set(BallFlag::OutOfPlay);
        RULES_ballout();
        EXPECT_EQ(enginestate.restartstate, PlayState::Foul);
    }
}

}  // namespace
