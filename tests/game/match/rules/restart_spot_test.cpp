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

// ---- Restart spots
// ---------------------------------------------------------------------------------------------------

TEST_F(RestartSpot, PlacesEachRestartWhereTheRulesSay) {
    const struct {
        const char* name;
        PlayState kind;
        Vec3 out;
        int32_t restartSide;
        Vec3 foulAt;
        Vec3 spot;
    } cases[] = {
        {"kick-off on the centre spot", PlayState::KickOff, {500, 0, 700}, 0, {}, {0, 0, 0}},
        {"throw-in on the left goes 32 further out", PlayState::ThrowIn, {-2050, 30, 700}, 0, {}, {-2082, 0, 700}},
        {"throw-in on the right goes 32 further out", PlayState::ThrowIn, {2045, 0, -300}, 0, {}, {2077, 0, -300}},
        {"throw-in never more than 64 outside", PlayState::ThrowIn, {-2100, 0, 700}, 0, {}, {-2104, 0, 700}},
        {"corner at the far right", PlayState::Corner, {900, 0, 2840}, 0, {}, {2024, 0, 2804}},
        {"corner at the near left", PlayState::Corner, {-900, 0, -2840}, 0, {}, {-2024, 0, -2804}},
        {"goal kick at the near end", PlayState::GoalKick, {900, 0, -2840}, 0, {}, {464, 0, -2576}},
        {"goal kick after a near miss likewise", PlayState::NearMiss, {-50, 0, 2850}, 0, {}, {-464, 0, 2576}},
        {"home penalty at the far spot", PlayState::Penalty, {0, 0, 0}, 0, {}, {0, 0, 2256}},
        {"away penalty at the near spot", PlayState::Penalty, {0, 0, 0}, 1, {}, {0, 0, -2256}},
        {"home shoot-out kick at the near spot", PlayState::ShootOutKick, {0, 0, 0}, 0, {}, {0, 0, -2256}},
        {"away shoot-out kick at the far spot", PlayState::ShootOutKick, {0, 0, 0}, 1, {}, {0, 0, 2256}},
        {"free kick in front of goal out of the goal area", PlayState::FreeKick, {}, 0, {0, 0, L - 10}, {0, 0, 2544}},
        {"free kick just inside the goal area's width", PlayState::FreeKick, {}, 0, {479, 0, 2700}, {479, 0, 2544}},
        {"free kick at the goal area's width keeps its depth",
         PlayState::FreeKick,
         {},
         0,
         {480, 0, 2700},
         {480, 0, 2700}},
        {"free kick in a corner comes 80 inside", PlayState::FreeKick, {}, 0, {2040, 0, -2832}, {1960, 0, -2752}},
        {"free kick at a touch line comes 80 inside", PlayState::FreeKick, {}, 0, {-2040, 0, 100}, {-1960, 0, 100}},
        {"anything else where the ball went out", PlayState::InPlay, {300, 0, -400}, 0, {}, {300, 0, -400}},
        {"but never far off the pitch", PlayState::InPlay, {3000, 0, -3000}, 0, {}, {2104, 0, -2896}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ball.outposition = c.out;
        enginestate.playstateend = c.restartSide;
        enginestate.playstateteam = c.restartSide;
        foulrecord.position = c.foulAt;
        const Vec3 ballWas = ball.position;
        RULES_placeball(c.kind);
        EXPECT_EQ(ball.restartspot, c.spot);
        EXPECT_EQ(ball.position, ballWas) << "choosing the spot does not move the ball";
    }
}

// ---- The referee
// -----------------------------------------------------------------------------------------------------

TEST_F(RestartSpot, KeepsTheRefereeOnTheDiagonalAndClearOfTheBall) {
    const struct {
        const char* name;
        Vec3 play;
        Vec3 stand;
    } cases[] = {
        {"three quarters of the way from the half-way line", {0, 0, 1000}, {-375, 0, 750}},
        {"and the same in the other half", {0, 0, -1000}, {375, 0, -750}},
        {"both shifts are arithmetic", {500, 0, -3}, {1, 0, -2}},
        {"a half unit rounds down", {2072, 0, 700}, {-263, 0, 525}},
        {"288 away is far enough", {288, 0, 0}, {0, 0, 0}},
        {"287 away steps 288 further off each way", {287, 0, 0}, {-288, 0, 288}},
        {"on the centre spot a zero difference counts as positive", {0, 0, 0}, {288, 0, 288}},
        {"too close steps away from the ball", {0, 0, 200}, {-363, 0, -138}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RULES_refereeoffset(c.play), c.stand);
    }
}

TEST_F(RestartSpot, SendsTheRefereeToHisPlaceForEachRestart) {
    const Vec3 entrance = {2400, 0, -600};
    setstadiumpoints(entrance, {-2400, 0, 0}, {-2400, 0, 100}, {0, 0, 3200});
    const struct {
        const char* name;
        PlayState kind;
        Vec3 spot;
        Vec3 target;
        int32_t speed;
    } cases[] = {
        {"throw-in: beside the spot on his diagonal", PlayState::ThrowIn, {2072, 0, 700}, {-263, 0, 525}, 10 << 16},
        {"corner likewise", PlayState::Corner, {0, 0, 1000}, {-375, 0, 750}, 10 << 16},
        {"other set piece likewise", PlayState::OtherSetPiece, {0, 0, -1000}, {375, 0, -750}, 10 << 16},
        {"goal kick: by the centre", PlayState::GoalKick, {464, 0, -2576}, {160, 0, 0}, 10 << 16},
        {"near miss: by the centre", PlayState::NearMiss, {464, 0, 2576}, {160, 0, 0}, 10 << 16},
        {"penalty at the far end", PlayState::Penalty, {0, 0, 2256}, {-384, 0, 1776}, kRunSpeed},
        {"penalty at the near end", PlayState::Penalty, {0, 0, -2256}, {384, 0, -1776}, kRunSpeed},
        {"shoot-out kick", PlayState::ShootOutKick, {0, 0, -2256}, {384, 0, -1776}, kRunSpeed},
        {"free kick near the line: less across", PlayState::FreeKick, {1500, 0, 2600}, {1212, 0, 2024}, 10 << 16},
        {"free kick out wide: less along", PlayState::FreeKick, {-200, 0, -1000}, {376, 0, -712}, 10 << 16},
        {"free kick as far from the line as from the middle",
         PlayState::FreeKick,
         {832, 0, 2000},
         {256, 0, 1712},
         10 << 16},
        {"free kick a unit further out", PlayState::FreeKick, {833, 0, 2000}, {545, 0, 1424}, 10 << 16},
        {"kick-off ceremony: to the entrance", PlayState::KickOffCeremony, {}, entrance, 3 << 16},
        {"period over: to the entrance", PlayState::PeriodOver, {}, entrance, 3 << 16},
        {"drawn", PlayState::Drawn, {}, entrance, 3 << 16},
        {"won", PlayState::Won, {}, entrance, 3 << 16},
        {"won by rule", PlayState::WonByRule, {}, entrance, 3 << 16},
        {"goal: beside the centre circle", PlayState::Goal, {}, {384, 0, 0}, 6 << 16},
        {"between kicks: beside the centre circle", PlayState::BetweenKicks, {}, {384, 0, 0}, 6 << 16},
        {"kick-off: beside the centre circle", PlayState::KickOff, {}, {384, 0, 0}, kRunSpeed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ball.restartspot = c.spot;
        refereefigure.mover.targetSpeed = 0;
        RULES_refereespot(c.kind);
        EXPECT_EQ(refereefigure.mover.target, c.target);
        EXPECT_EQ(refereefigure.mover.targetSpeed, c.speed);
    }
}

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

TEST_F(RestartSpot, TellsAThrowInFromABallOverTheGoalLine) {
    const struct {
        const char* name;
        Vec3 out;
        PlayState restart;
        int32_t team;
    } cases[] = {
        // The ball's radius is 5: it is over the touch line once its middle is 5 beyond it.
        {"over the touch line", {W + 5, 0, 700}, PlayState::ThrowIn, 0},
        {"a unit short of it is over the goal line", {W + 4, 0, 700}, PlayState::Corner, 0},
        {"over the other touch line", {-W - 5, 0, -700}, PlayState::ThrowIn, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        touch(player(1, 3));
        putOut(c.out);
        EXPECT_EQ(enginestate.restartstate, c.restart);
        EXPECT_EQ(enginestate.playstateteam, c.team);
    }
}

TEST_F(RestartSpot, GivesACornerOrAGoalKickByWhoTouchedItLast) {
    const struct {
        const char* name;
        int lastTeam;
        Vec3 out;
        PlayState restart;
        int32_t team;
    } cases[] = {
        {"away player over his own line: corner", 1, {1200, 0, 2840}, PlayState::Corner, 0},
        {"home player over the away line: goal kick", 0, {1200, 0, 2840}, PlayState::GoalKick, 1},
        {"home player over his own line: corner", 0, {-1200, 0, -2840}, PlayState::Corner, 1},
        {"away player over the home line: goal kick", 1, {-1200, 0, -2840}, PlayState::GoalKick, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const uint32_t corners = matchteams[c.team].attributes().corners;
        touch(player(c.lastTeam, 3));
        player(c.lastTeam, 3).mover.pos = {0, 0, 0};
        putOut(c.out);
        EXPECT_EQ(enginestate.restartstate, c.restart);
        EXPECT_EQ(enginestate.playstateteam, c.team);
        EXPECT_EQ(matchteams[c.team].attributes().corners, corners + (c.restart == PlayState::Corner ? 1u : 0u));
    }
}

TEST_F(RestartSpot, GivesTheNearMissSceneToAShotFromTheEdgeOfTheArea) {
    // The shooter's band runs from 288 outside the area's line (|z| 1680) to 240 inside it (2208), 1248 across.
    const struct {
        const char* name;
        Vec3 shooter;
        bool nearMiss;
    } cases[] = {
        {"288 outside the area", {0, 0, 1680}, true}, {"289 outside the area", {0, 0, 1679}, false},
        {"240 inside the area", {0, 0, 2208}, true},  {"241 inside the area", {0, 0, 2209}, false},
        {"1248 across", {1248, 0, 2000}, true},       {"1249 across", {-1249, 0, 2000}, false},
        {"in the other half", {0, 0, -2000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        touch(player(0, 9));
        player(0, 9).mover.pos = c.shooter;
        putOut({1300, 0, 2840});
        EXPECT_EQ(enginestate.restartstate, PlayState::GoalKick);
        EXPECT_EQ(enginestate.playstateteam, 1);
        EXPECT_EQ(rulesstate.phase, c.nearMiss ? RestartPhase::NearMiss : RestartPhase::SetPiece);
    }
}

int shotsWideRaised = 0;
void countWide(MatchEvent) {
    ++shotsWideRaised;
}

TEST_F(RestartSpot, CountsAShotWideOnlyAcrossTheArea) {
    const struct {
        const char* name;
        int lastTeam;
        int32_t x;
        bool wide;
        bool goalStillPredicted = false;
    } cases[] = {
        {"at the area's width", 0, 1056, true},
        {"a unit wider", 0, -1057, false},
        {"the defenders' own clearance", 1, 300, false},
        {"not while the path still shows it going in", 0, 300, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        shotsWideRaised = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::ShotWide, countWide));
        const uint32_t before = matchteams[0].attributes().shotswide;
        touch(player(c.lastTeam, 9));
        if (c.goalStillPredicted) ball.path.marks.goal = ball.nowstep;
        putOut({c.x, 0, 2840});
        EXPECT_EQ(matchteams[0].attributes().shotswide, before + (c.wide ? 1u : 0u));
        EXPECT_EQ(shotsWideRaised, c.wide ? 1 : 0);
        EXPECT_EQ(matchteams[1].attributes().shotswide, 0u);
    }
}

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
