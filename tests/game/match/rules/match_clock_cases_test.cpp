// The period clock and its added time, the result at the end of a deciding period, and the penalty shoot-out's
// counting of kicks, read from the rules as the referee keeps them.
#include <gtest/gtest.h>

#include <string_view>

#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/result.h"
#include "game/match/rules/shootout.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// The tests set the shared match state by hand (clock, settings, score, shoot-out) and call the
// rules functions directly, so nothing but the rule under test moves a value. Because that state
// is global, a test that loops over rows has to put back whatever the previous row changed before
// it checks anything.
class MatchClockCases : public RulesTest {
protected:
    // Runs before each test. A test whose rows change the play state or the result calls
    // startOpenPlay again inside its loop, since this covers only the first row.
    void SetUp() override { startOpenPlay(); }

    // A clean clock of a four-minute period, running one tick at a time.
    static void freshClock(uint32_t periodlength = 240) {
        matchclock.periodlength = periodlength;
        matchclock.periodseconds = matchclock.matchseconds = 0;
        matchclock.addedseconds = matchclock.stoppedseconds = matchclock.stoppedticks = 0;
        matchclock.clockfraction = 0;
        // One tick for each call of RULES_clock, so that 60 calls make exactly one second and the
        // tick counts in the tables can be read as real ticks.
        matchclock.clockticks = 1;
        // A flag left over from an earlier row would change the count: TimeUp and NotStarted hold
        // the clock still, AddedTimeAnnounced keeps the announcement from coming again, and
        // BallDead starts a stoppage. A test that needs one of them must set it after this call.
        matchclock.matchflags.clear(MatchFlag::TimeUp);
        matchclock.matchflags.clear(MatchFlag::NotStarted);
        matchclock.matchflags.clear(MatchFlag::AddedTimeAnnounced);
        matchclock.matchflags.clear(MatchFlag::BallDead);
    }

    // Kicks are logged but add nothing to the score in a shoot-out period.
    static void startShootout() {
        matchclock.periodkind = PeriodKind::ShootOut;
        shootout = {};
        // Has to follow the reset above, which would wipe it. The rules work out whether a side
        // can still catch up from the kicks it has left, so both start with the full regular
        // number.
        shootout.remaining = {kRegularShootoutKicks, kRegularShootoutKicks};
    }

    // Calls only the clock rule and not a whole engine tick, so the ball and the players stay put
    // and a dead ball stays dead until the test clears the flag.
    static void runClock(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) RULES_clock();
    }
};

TEST_F(MatchClockCases, CountsAWholeSecondEverySixtyTicks) {
    constexpr struct {
        const char* name;
        int ticks;
        uint32_t seconds;
        uint32_t fraction;
    } kCases[] = {
        {"59 ticks are not yet a second", 59, 0, 59},
        {"the 60th tick makes one", 60, 1, 0},
        {"and the 61st starts the next", 61, 1, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshClock();
        runClock(c.ticks);
        EXPECT_EQ(matchclock.periodseconds, c.seconds);
        EXPECT_EQ(matchclock.matchseconds, c.seconds);
        // The fraction is the remainder in ticks: 61 ticks are one second and 1 over. It starts
        // again at 0 on the 60th tick, so no tick is lost between seconds.
        EXPECT_EQ(matchclock.clockfraction, c.fraction);
    }
}

// The first 600 ticks of a stoppage are free; the rest count a second of added time for every 60.
TEST_F(MatchClockCases, AddsTheTimeThatAStoppageTakesBeyondItsFirstTenSeconds) {
    constexpr struct {
        const char* name;
        // The added time is the whole seconds beyond 600 ticks: 659 leaves 59 and gives 0, while
        // 720 leaves 120 and gives 2. The result is then capped at a quarter of the period length.
        int deadTicks;
        uint32_t periodlength;
        GameType gametype;
        uint32_t added;
    } kCases[] = {
        {"ten seconds are free", 600, 240, GameType::Friendly, 0},
        {"59 ticks beyond are no second yet", 659, 240, GameType::Friendly, 0},
        {"60 ticks beyond are one", 660, 240, GameType::Friendly, 1},
        {"a stoppage of twelve seconds adds two", 720, 240, GameType::Friendly, 2},
        // 100 seconds beyond the free ten, but at most 240 / 4 = 60.
        {"never more than a quarter of the period", 600 + 6000, 240, GameType::Friendly, 60},
        {"a quarter of a period of 243 rounds down", 600 + 6000, 243, GameType::Friendly, 60},
        {"a target-score match adds none", 720, 240, GameType::TargetScore, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.gametype;
        // The clock has to run on through the dead ball, or the check of periodseconds below would
        // see 0. The longest row, 6600 ticks, makes 110 seconds, which is still short of the
        // period length, so the end of the period does not come into it.
        matchsettings.clockstopsdead = 0;
        freshClock(c.periodlength);
        matchclock.matchflags.set(MatchFlag::BallDead);
        runClock(c.deadTicks);
        EXPECT_EQ(matchclock.addedseconds, c.added);
        EXPECT_EQ(matchclock.periodseconds, static_cast<uint32_t>(c.deadTicks / 60));  // the clock runs on
    }
}

TEST_F(MatchClockCases, EachStoppageHasItsOwnFreeTenSeconds) {
    matchsettings.clockstopsdead = 0;
    freshClock();
    matchclock.matchflags.set(MatchFlag::BallDead);
    runClock(660);  // one second beyond
    matchclock.matchflags.clear(MatchFlag::BallDead);
    // The clock rule itself notices that play has resumed, so it needs one tick with the flag
    // clear to end the stoppage. Without it both stoppages would count as one of 1290 ticks, 690
    // beyond the free 600, and give 11 seconds in place of 1.
    runClock(1);
    EXPECT_EQ(matchclock.stoppedticks, 0u);
    matchclock.matchflags.set(MatchFlag::BallDead);
    runClock(630);  // a second stoppage: only 30 ticks beyond its own ten seconds
    // The second stoppage has used up its own 600 ticks and 30 more, half a second, so the total
    // stays at the 1 from the first. The 30 ticks that follow complete that second and make it 2.
    EXPECT_EQ(matchclock.addedseconds, 1u);
    runClock(30);
    EXPECT_EQ(matchclock.addedseconds, 2u);
}

TEST_F(MatchClockCases, StandsStillWhenItMayNotRun) {
    constexpr struct {
        const char* name;
        MatchFlag flag;
        // Matters only for a dead ball. The rows for NotStarted and TimeUp leave it at 0 to show
        // that those two flags stop the clock whatever this setting says.
        uint32_t clockstopsdead;
        bool runs;
    } kCases[] = {
        {"a dead ball when the clock stops for it", MatchFlag::BallDead, 1, false},
        {"a dead ball when it does not", MatchFlag::BallDead, 0, true},
        {"a period not yet started", MatchFlag::NotStarted, 0, false},
        {"time is up", MatchFlag::TimeUp, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.clockstopsdead = c.clockstopsdead;
        freshClock();
        // Set after freshClock, which clears the flag of the row before, so that exactly one of
        // these flags is up while the 60 ticks run.
        matchclock.matchflags.set(c.flag);
        runClock(60);
        EXPECT_EQ(matchclock.periodseconds, c.runs ? 1u : 0u);
    }
}

// The handler is given nothing but the event, so its count has to live outside it. Each row sets
// it back to 0 before the clock runs.
int addedTimeShown = 0;
void countAddedTime(MatchEvent) {
    ++addedTimeShown;
}

TEST_F(MatchClockCases, AnnouncesAddedTimeWhenThePeriodReachesItsLength) {
    constexpr struct {
        const char* name;
        uint32_t added;
        uint32_t secondsBefore;
        bool announced;
    } kCases[] = {
        {"with added time, at the length", 2, 239, true},
        {"a second before the length", 2, 238, false},
        {"without added time", 0, 239, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.clockstopsdead = 1;
        freshClock();
        matchclock.periodseconds = c.secondsBefore;
        matchclock.addedseconds = c.added;
        // Kept in step with the added seconds at 60 to 1, the rate at which stoppage ticks become
        // added time: 2 added seconds go with 120 here.
        matchclock.stoppedseconds = c.added * 60;
        addedTimeShown = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::AddedTime, countAddedTime));
        // Sixty ticks move the period on by one second: from 239 to 240, which is its length, or
        // from 238 to 239, which is not yet there.
        runClock(60);
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::AddedTimeAnnounced), c.announced);
        EXPECT_EQ(addedTimeShown, c.announced ? 1 : 0);
        // The period still stands at 240 on this tick, so the condition for announcing holds
        // again, and it is AddedTimeAnnounced that keeps the event from being sent a second time.
        runClock(1);  // still at the length
        EXPECT_EQ(addedTimeShown, c.announced ? 1 : 0) << "only once";
    }
}

// With the clock stopping for a dead ball, the period ends on time whatever is happening.
TEST_F(MatchClockCases, EndsTheFirstHalfOnTimePlusAddedTime) {
    constexpr struct {
        const char* name;
        uint32_t secondsBefore;
        uint32_t added;
        // The period ends when its seconds reach the length plus the added time. With 2 added that
        // is 242, so the row starting at 239 gets to 240 and plays on, while the one starting at
        // 241 gets to 242 and ends.
        bool timeUp;
    } kCases[] = {
        {"a second short of the length", 238, 0, false},
        {"at the length", 239, 0, true},
        {"at the length with two added", 239, 2, false},
        {"at the length and its added time", 241, 2, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A row that ends the period leaves its whistle, end state and TimeUp behind, so each row
        // starts from open play again.
        startOpenPlay();
        matchsettings.clockstopsdead = 1;
        freshClock();
        matchclock.periodkind = PeriodKind::FirstHalf;
        matchclock.periodseconds = c.secondsBefore;
        matchclock.addedseconds = c.added;
        matchclock.stoppedseconds = c.added * 60;
        // Marks the announcement as already made, so that the rows with added time test the end of
        // the period and nothing else.
        matchclock.matchflags.set(MatchFlag::AddedTimeAnnounced);
        runClock(60);
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::TimeUp), c.timeUp);
        if (c.timeUp) {
            EXPECT_EQ(enginestate.whistleKind, WhistleKind::TwoBlasts);
            EXPECT_EQ(enginestate.endState, PlayState::PeriodOver);
            EXPECT_EQ(enginestate.resultSide, kNoTeam);
            // The end of a first half names no winner and is not the end of the match: another
            // period follows, which is why it gets two blasts and PeriodOver.
            EXPECT_FALSE(isOver());
        }
    }
}

// A quiet moment: one sixth of the length from the half-way line is 5664 / 6 = 944.
TEST_F(MatchClockCases, LetsThePeriodEndOnlyAtAQuietMoment) {
    enum Holder { Nobody, Team0, Team1 };
    constexpr struct {
        const char* name;
        Holder holder;
        // Team 0 attacks towards positive z and team 1 towards negative z, so 1500 is an attack
        // for team 0 but team 1's own third. A loose ball needs both its place and its target
        // within 944 of the half-way line; either one at 945 keeps the period going.
        int32_t ballZ, targetZ;
        // Both limits in an attack are strict: 600 or 300 ticks are not enough, 601 or 301 are.
        // Elsewhere the holder's side needs at least 60 ticks of possession, so 59 is refused and
        // 60 accepted.
        uint32_t possession, slowPossession;
        // Time past the end loosens the rule. From 30 seconds an attack no longer holds the end
        // off, even with no possession counted. In a penalty area the limit is 10 seconds, but the
        // 60 ticks on the ball are still needed.
        uint32_t secondsPastTime;
        bool mayEnd;
    } kCases[] = {
        {"a loose ball near the half-way line", Nobody, 944, -944, 0, 0, 0, true},
        {"a loose ball a unit nearer a goal", Nobody, 945, 0, 0, 0, 0, false},
        {"a loose ball heading for a goal", Nobody, 0, -945, 0, 0, 0, false},
        // Held a second: enough outside the attacking third, too little inside it.
        {"an attack on the edge of the third is not yet in it", Team0, 944, 944, 60, 0, 0, true},
        {"a held attack: possession at 600", Team0, 945, 945, 600, 0, 0, false},
        {"a held attack: possession past 600", Team0, 945, 945, 601, 0, 0, true},
        {"a slow attack at 300", Team1, -945, -945, 0, 300, 0, false},
        {"a slow attack past 300", Team1, -945, -945, 0, 301, 0, true},
        {"an attack 29 seconds past time", Team0, 2000, 2000, 0, 0, 29, false},
        {"an attack 30 seconds past time", Team0, 2000, 2000, 0, 0, 30, true},
        {"team 1 at the far end is in its own third", Team1, 1500, 1500, 60, 0, 0, true},
        {"team 0 at the near end is in its own third", Team0, -1500, -1500, 60, 0, 0, true},
        {"possession in midfield held under 60 ticks", Team0, 0, 0, 59, 0, 0, false},
        {"possession in midfield held 60 ticks", Team0, 0, 0, 60, 0, 0, true},
        {"in a penalty area, 9 seconds past time", Team1, 2400, 2400, 60, 0, 9, false},
        {"in a penalty area, 10 seconds past time", Team1, 2400, 2400, 60, 0, 10, true},
        {"in a penalty area past time, not yet a second on the ball", Team1, 2400, 2400, 59, 0, 10, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        matchclock.periodlength = 240;
        matchclock.addedseconds = 0;
        matchclock.periodseconds = 240 + c.secondsPastTime;
        ball.holder = c.holder == Nobody ? nullptr : &player(c.holder == Team0 ? 0 : 1, 9);
        ball.position = {0, 0, c.ballZ};
        ball.target = {0, 0, c.targetZ};
        // The holder is moved to the ball so that the two agree on where play is; otherwise he
        // would still stand where open play left him.
        if (ball.holder != nullptr) ball.holder->mover.pos = ball.position;
        enginestate.possessionticks = c.possession;
        enginestate.slowpossessionticks = c.slowPossession;
        EXPECT_EQ(RULES_canendperiod(), c.mayEnd);
        // This holder was set by hand and not by play, so he is taken off the ball again before
        // the next row or test.
        ball.holder = nullptr;
    }
}

TEST_F(MatchClockCases, KeepsThePeriodGoingOutOfOpenPlayOrWithAShotGoingIn) {
    // The ball lies on the centre spot for all three checks, a place where the period may end. The
    // middle check proves that, so the refusals around it come from the throw-in and from the goal
    // flag alone.
    ball.position = ball.target = {};
    enginestate.playstate = PlayState::ThrowIn;
    EXPECT_FALSE(RULES_canendperiod());
    enginestate.playstate = PlayState::InPlay;
    EXPECT_TRUE(RULES_canendperiod());
    ball.flags.set(BallFlag::KickerGoal);
    EXPECT_FALSE(RULES_canendperiod());
}

TEST_F(MatchClockCases, DecidesAWinnerByTheCompetitionsThresholds) {
    // Thresholds of team 0: level 3, lead 4, trail 1; of team 1: level 2, lead 4, trail 1.
    constexpr struct {
        const char* name;
        // A level score is compared with the level marks only: 1-1 is at both sides' trail marks
        // and still decides nothing. Otherwise the leader's lead mark is asked first, then the
        // trailing side's trail mark, which can give the win to the side behind, as 3-1 does for
        // team 1.
        uint32_t score0, score1;
        int32_t winner;
    } kCases[] = {
        {"level at team 0's level mark", 3, 3, 0},
        {"level at team 1's only", 2, 2, 1},
        {"level below both", 1, 1, kNoTeam},
        {"team 0 ahead at its lead mark", 4, 0, 0},
        {"team 0 ahead, team 1 at its trail mark", 3, 1, 1},
        {"team 0 ahead, below both", 3, 0, kNoTeam},
        {"team 1 ahead at its lead mark", 0, 4, 1},
        {"team 1 ahead, team 0 at its trail mark", 1, 3, 0},
        {"team 1 ahead, below both", 0, 3, kNoTeam},
        {"team 0's lead mark is asked before team 1's trail", 4, 1, 0},
        {"team 1's lead mark is asked before team 0's trail", 1, 4, 1},
    };
    matchsettings.sides[0].winThresholds = {.level = 3, .lead = 4, .trail = 1};
    matchsettings.sides[1].winThresholds = {.level = 2, .lead = 4, .trail = 1};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RULES_decide(c.score0, c.score1), c.winner);
    }
    matchsettings.sides[0].winThresholds = {};
    matchsettings.sides[1].winThresholds = {};
    // Team 1's 0 matters as much as the huge score: were an unset mark simply 0, the trailing side
    // would be at its trail mark here and win.
    EXPECT_EQ(RULES_decide(0xFFFFFFFEu, 0), kNoTeam) << "no threshold given never decides";
}

TEST_F(MatchClockCases, GivesTheResultAtTheEndOfADecidingPeriod) {
    constexpr struct {
        const char* name;
        TieRule tie;
        GameType gametype;
        PeriodKind kind;
        uint32_t score0, score1;
        // An aggregate is a side's present score plus its first-leg goals. When the aggregates are
        // level, team 0's first-leg goals are set against team 1's present ones, the goals each
        // scored away from home.
        uint32_t firstLeg0, firstLeg1;
        uint32_t shootout0, shootout1;
        // Only team 0's lead mark varies. A win through it is told from an ordinary one by the end
        // state: 2-0 with a mark of 2 ends as WonByRule, where the score alone would give Won to
        // the same side.
        uint32_t lead0;
        WhistleKind whistle;
        PlayState end;
        int32_t winner;
    } kCases[] = {
        {"a draw stands", TieRule::DrawStands, GameType::Friendly, PeriodKind::SecondHalf, 1, 1, 0, 0, 0, 0,
         kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Drawn, kNoTeam},
        {"a draw goes on", TieRule::PlayOn, GameType::Friendly, PeriodKind::SecondHalf, 1, 1, 0, 0, 0, 0,
         kNoWinThreshold, WhistleKind::TwoBlasts, PlayState::PeriodOver, kNoTeam},
        {"a target-score draw stands", TieRule::PlayOn, GameType::TargetScore, PeriodKind::SecondHalf, 2, 2, 0, 0, 0, 0,
         kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Drawn, kNoTeam},
        {"team 0 wins on the score", TieRule::PlayOn, GameType::Friendly, PeriodKind::SecondHalf, 2, 1, 0, 0, 0, 0,
         kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 0},
        {"team 1 wins on the score", TieRule::DrawStands, GameType::Friendly, PeriodKind::SecondHalf, 0, 1, 0, 0, 0, 0,
         kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 1},
        {"a threshold wins by rule", TieRule::DrawStands, GameType::Friendly, PeriodKind::SecondHalf, 2, 0, 0, 0, 0, 0,
         2, WhistleKind::ThreeBlasts, PlayState::WonByRule, 0},
        {"more shoot-out goals win", TieRule::PlayOn, GameType::Friendly, PeriodKind::ShootOut, 1, 1, 0, 0, 4, 3,
         kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 0},
        {"else the shoot-out goes to team 1", TieRule::PlayOn, GameType::Friendly, PeriodKind::ShootOut, 1, 1, 0, 0, 3,
         4, kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 1},
        // Aggregates 1 + 0 = 1 and 0 + 2 = 2.
        {"two legs: the aggregate wins", TieRule::Aggregate, GameType::Friendly, PeriodKind::SecondHalf, 1, 0, 0, 2, 0,
         0, kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 1},
        // Aggregates 3 and 2.
        {"two legs: team 0 on aggregate", TieRule::Aggregate, GameType::Friendly, PeriodKind::SecondHalf, 1, 1, 2, 1, 0,
         0, kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 0},
        // Aggregates 2 and 2; then team 0's first-leg 0 against team 1's present 1.
        {"two legs level: away goals for team 1", TieRule::Aggregate, GameType::Friendly, PeriodKind::SecondHalf, 2, 1,
         0, 1, 0, 0, kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 1},
        // Aggregates 2 and 2; then 2 against 1.
        {"two legs level: away goals for team 0", TieRule::Aggregate, GameType::Friendly, PeriodKind::SecondHalf, 0, 1,
         2, 1, 0, 0, kNoWinThreshold, WhistleKind::ThreeBlasts, PlayState::Won, 0},
        // Aggregates 3 and 3; then 2 against 2.
        {"two legs level on away goals: play on", TieRule::Aggregate, GameType::Friendly, PeriodKind::SecondHalf, 1, 2,
         2, 1, 0, 0, kNoWinThreshold, WhistleKind::TwoBlasts, PlayState::PeriodOver, kNoTeam},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        matchsettings.tieRule = c.tie;
        matchsettings.gametype = c.gametype;
        matchsettings.sides[0].firstLegGoals = c.firstLeg0;
        matchsettings.sides[1].firstLegGoals = c.firstLeg1;
        matchsettings.sides[0].winThresholds = {.lead = c.lead0};
        matchsettings.sides[1].winThresholds = {};
        matchclock.periodkind = c.kind;
        matchlog.score = {c.score0, c.score1};
        // The match score is 1-1 in both shoot-out rows, so only these goals can separate the
        // sides. In the other rows they are 0 and the period is not a shoot-out.
        shootout.goals = {static_cast<int32_t>(c.shootout0), static_cast<int32_t>(c.shootout1)};
        RULES_finalresult();
        EXPECT_EQ(enginestate.whistleKind, c.whistle);
        EXPECT_EQ(enginestate.endState, c.end);
        EXPECT_EQ(enginestate.resultSide, c.winner);
        EXPECT_EQ(isOver(), c.end != PlayState::PeriodOver);
    }
    matchsettings.gametype = GameType::Friendly;
}

TEST_F(MatchClockCases, EndsTheMatchAtOnceForTheWinner) {
    constexpr struct {
        const char* name;
        uint32_t score0, score1;
        // With a mark of 2, the score of 2-0 makes the win one by rule, with three blasts. Without
        // a mark the same call gives a plain win and asks for no blasts.
        uint32_t lead0;
        int32_t winner;
        WhistleKind whistle;
        PlayState end;
        int32_t resultSide;
    } kCases[] = {
        {"a golden goal for team 1", 0, 1, kNoWinThreshold, 1, WhistleKind::None, PlayState::Won, 1},
        {"for team 0", 2, 1, kNoWinThreshold, 0, WhistleKind::None, PlayState::Won, 0},
        {"a threshold reached gives the win by rule", 2, 0, 2, 0, WhistleKind::ThreeBlasts, PlayState::WonByRule, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        matchsettings.tieRule = TieRule::DrawStands;
        matchsettings.sides[0].winThresholds = {.lead = c.lead0};
        matchsettings.sides[1].winThresholds = {};
        matchlog.score = {c.score0, c.score1};
        RULES_endmatch(c.winner);
        // Ending the match goes through the whistle in every row, even when no blasts are asked
        // for; the result waits beside it in endState and resultSide.
        EXPECT_EQ(enginestate.restartstate, PlayState::Whistle);
        EXPECT_EQ(enginestate.whistleKind, c.whistle);
        EXPECT_EQ(enginestate.endState, c.end);
        EXPECT_EQ(enginestate.resultSide, c.resultSide);
        EXPECT_TRUE(isOver());
    }
    matchsettings.sides[0].winThresholds = {};
}

TEST_F(MatchClockCases, JudgesATwoLeggedTieByThresholdsOnTheAggregate) {
    // Team 0's lead threshold 3: reached on the aggregate only.
    constexpr struct {
        const char* name;
        uint32_t score0, score1;
        // The present score of 1-1 is nowhere near the mark of 3, so the first row can only be won
        // on the aggregate, 1 + 2 = 3. In the last row 3-3 has no leader, and the mark is then
        // tried on the away goals, where team 0's 3 reaches it.
        uint32_t firstLeg0, firstLeg1;
        int32_t winner;
    } kCases[] = {
        {"the aggregate 3-1 reaches it", 1, 1, 2, 0, 0},
        {"the aggregate 2-1 does not", 1, 1, 1, 0, kNoTeam},
        // Aggregates 3 and 3: then 3 against 0.
        {"level aggregates: first-leg goals against the present score", 0, 0, 3, 3, 0},
    };
    matchsettings.tieRule = TieRule::Aggregate;
    matchsettings.sides[0].winThresholds = {.lead = 3};
    matchsettings.sides[1].winThresholds = {};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.sides[0].firstLegGoals = c.firstLeg0;
        matchsettings.sides[1].firstLegGoals = c.firstLeg1;
        matchlog.score = {c.score0, c.score1};
        EXPECT_EQ(RULES_matchwinner(), c.winner);
    }
    // The settings are shared with the other tests. A lead mark of 3 left here could turn a later
    // 3-0 into a win by rule.
    matchsettings.sides[0].winThresholds = {};
    matchsettings.tieRule = TieRule::DrawStands;
}

TEST_F(MatchClockCases, LinesUpTheShootOutTakersNamedFirstAndTheGoalkeeperLast) {
    // The sheet names the players at line-up positions 9, 10 and 7, a squad entry on the bench, and position 5.
    // Reading: the sheet's takers are squad entries, found by squad index as every other taker role is.
    constexpr int kNamed[] = {9, 10, 7, -1, 5};
    // The last squad entry is not on the pitch, so the order has to pass over it: the fourth pair
    // goes to position 5, the next one named, and leaves no gap.
    constexpr uint16_t kBenchEntry = kMaxSquadSize - 1;
    for (int entry = 0; entry < 5; ++entry) {
        // The sheet holds squad indexes while the kicking order answers with line-up positions, so
        // each named position is translated here on its way in.
        const uint16_t id =
            kNamed[entry] < 0 ? kBenchEntry : static_cast<uint16_t>(player(0, kNamed[entry]).attributes->squadindex);
        matchteams[0].teamsheet.takers[kFirstPenaltyTaker + entry] = id;
        matchsettings.sides[0].sheet.takers[kFirstPenaltyTaker + entry] = id;
    }
    RULES_shootoutorder(0);
    // The rest in team order without the goalkeeper, then he; the twelfth pair starts again.
    constexpr int32_t kOrder[] = {9, 10, 7, 5, 1, 2, 3, 4, 6, 8, 0, 9};
    // Eleven takers fill pairs 0 to 10, with the goalkeeper at position 0 last. Pair 11 wraps
    // round to the first name, position 9.
    for (int pair = 0; pair < 12; ++pair) EXPECT_EQ(RULES_shootouttaker(0, pair), kOrder[pair]) << "pair " << pair;
}

// Kicks alternate from team 0: 'S' scored, 'M' missed. The shoot-out is decided at the kick given, from 1.
TEST_F(MatchClockCases, DecidesTheShootOutAtTheFirstKickThatPutsItOutOfReach) {
    constexpr struct {
        const char* name;
        std::string_view kicks;
        // Zero means that no kick decides it. In SMSMSM the fifth kick makes it 3-0, but team 1
        // has three kicks left and can still level; its miss on the sixth leaves two, which cannot
        // reach 3.
        int decidedAt;
        int32_t winner;
    } kCases[] = {
        {"3-0 after three each is decided at the sixth", "SMSMSM", 6, 0},
        {"0-3 is decided when team 1 scores its third", "MSMSMS", 6, 1},
        // After nine kicks 5-4 with one kick left for team 1, which misses.
        {"5-4 after five each is decided at the tenth", "SSSSSSSSSM", 10, 0},
        // After eight kicks 4-3: team 0 scoring its fifth puts team 1 out of reach of 5.
        {"a lead of two with one kick each left is decided at once", "SSSSSSSMS", 9, 0},
        {"4-4 when team 0 misses and team 1 scores its last", "SSSSSSSSMS", 10, 1},
        // 5-5: both get one more kick each; team 1, kicking second, wins or loses the pair.
        {"sudden death: team 1 loses its pair", "SSSSSSSSSSSM", 12, 0},
        {"sudden death: team 1 wins its pair", "SSSSSSSSSSMS", 12, 1},
        {"sudden death goes on pair after pair", "SSSSSSSSSSSSSSMS", 16, 1},
        {"4-4 after five each goes on", "SSSSSSSMMS", 0, kNoTeam},
        {"sudden death: both miss, both score, and on", "SSSSSSSSSSMMSS", 0, kNoTeam},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        startShootout();
        // Once decided, the shoot-out answers with this field, so a winner left from an earlier
        // row must not be there to be mistaken for this one's.
        enginestate.resultSide = kNoTeam;
        const auto scoreBefore = matchlog.score;
        int decidedAt = 0;
        int32_t winner = kNoTeam;
        for (size_t kick = 0; kick < c.kicks.size(); ++kick) {
            const int32_t result = RULES_shootoutkick(c.kicks[kick] == 'S');
            // Only the first answer that names a side is kept, so a decision that came a kick too
            // early would show up as a smaller number.
            if (result != kNoTeam && decidedAt == 0) {
                decidedAt = static_cast<int>(kick) + 1;
                winner = result;
            }
        }
        EXPECT_EQ(decidedAt, c.decidedAt);
        EXPECT_EQ(winner, c.winner);
        EXPECT_EQ(shootout.flags.has(ShootoutFlag::Decided), c.winner != kNoTeam);
        // An undecided row must stop here: kNoTeam is no side's index, and the checks below use
        // the winner to index the score.
        if (c.winner == kNoTeam) {
            EXPECT_EQ(matchlog.score, scoreBefore);
            continue;
        }
        EXPECT_EQ(matchlog.score[c.winner], scoreBefore[c.winner] + 1) << "the winner's match score goes up by one";
        EXPECT_EQ(matchlog.score[1 - c.winner], scoreBefore[1 - c.winner]);
    }
}

TEST_F(MatchClockCases, TellsWhetherTheNextKickCanWinOrMustScore) {
    constexpr struct {
        const char* name;
        std::string_view kicks;
        // The three flags describe the kick about to be taken, not the one just made. CanWin means
        // that a goal would decide it, and MustScore that a miss would lose it.
        bool team1Next;
        bool canWin;
        bool mustScore;
        // A pair counts only once team 1 has kicked: S alone gives 0 and SM gives 1.
        int32_t pairs;
    } kCases[] = {
        {"after the first kick", "S", true, false, false, 0},
        {"after the first pair", "SM", false, false, false, 1},
        // 4-4 after nine kicks, team 1 with one kick left: its goal wins it.
        {"team 1's last kick can win it", "SSSSSSSSM", true, true, false, 4},
        // 5-4 after nine kicks: team 1 must score its last kick.
        {"team 1's last kick must score", "SSSSSSSSS", true, false, true, 4},
        // 5-5: a new pair; team 0 needs neither.
        {"the first kick of sudden death", "SSSSSSSSSS", false, false, false, 5},
        // 6-5 in sudden death: team 1 must score.
        {"team 1 must answer in sudden death", "SSSSSSSSSSS", true, false, true, 5},
        // 5-5, then team 0 misses: team 1's goal wins it.
        {"team 1 can win in sudden death", "SSSSSSSSSSM", true, true, false, 5},
        // 3-0 after three and two: team 1 must score to stay in reach.
        {"team 1 three down must score", "SMSMS", true, false, true, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        startShootout();
        // Every kick has to leave the shoot-out open, or the flags below would belong to a
        // finished one.
        for (const char kick : c.kicks) ASSERT_EQ(RULES_shootoutkick(kick == 'S'), kNoTeam);
        EXPECT_EQ(shootout.flags.has(ShootoutFlag::Team1Next), c.team1Next);
        EXPECT_EQ(shootout.flags.has(ShootoutFlag::CanWin), c.canWin);
        EXPECT_EQ(shootout.flags.has(ShootoutFlag::MustScore), c.mustScore);
        EXPECT_EQ(shootout.pairs, c.pairs);
    }
}

TEST_F(MatchClockCases, MarksEachKickInItsRowAndClearsTheRowsEveryFivePairs) {
    startShootout();
    RULES_shootoutkick(true);
    EXPECT_EQ(shootout.marks[0][0], ShootoutMark::Scored);
    // A kick also marks the place of the one to come. After team 0's kick that is team 1's place
    // in the same row; after team 1's it is team 0's in the next row.
    EXPECT_EQ(shootout.marks[1][0], ShootoutMark::Next);
    RULES_shootoutkick(false);
    EXPECT_EQ(shootout.marks[1][0], ShootoutMark::Missed);
    EXPECT_EQ(shootout.marks[0][1], ShootoutMark::Next);
    EXPECT_EQ(shootout.goals[0], 1);
    EXPECT_EQ(shootout.goals[1], 0);
    EXPECT_EQ(shootout.remaining[0], 4);
    EXPECT_EQ(shootout.remaining[1], 4);
    // Each kick goes into the goal log: a miss as an own goal, a penalty, the pair count as its time.
    ASSERT_GE(matchlog.goalCount, 2);
    // Taken from the end of the log, since goals from before may come first. The check above keeps
    // these indexes from going below 0.
    const GoalLogEntry& scored = matchlog.goals[matchlog.goalCount - 2];
    const GoalLogEntry& missed = matchlog.goals[matchlog.goalCount - 1];
    EXPECT_EQ(scored.team, 0);
    EXPECT_FALSE(scored.ownGoal);
    EXPECT_TRUE(scored.penalty);
    EXPECT_EQ(scored.time, 0);
    EXPECT_EQ(missed.team, 1);
    EXPECT_TRUE(missed.ownGoal);
    EXPECT_TRUE(missed.penalty);
    // Still 0, like the first kick: team 1's kick is logged with the pair it belongs to, before
    // the finished pair raises the count to 1.
    EXPECT_EQ(missed.time, 0);
    // Three pairs more both score, 4-3; then team 0 misses and team 1 levels at 4-4 after five pairs.
    for (int pair = 1; pair < 4; ++pair) {
        RULES_shootoutkick(true);
        RULES_shootoutkick(true);
    }
    RULES_shootoutkick(false);                     // 4-3, team 1 still in reach
    ASSERT_EQ(RULES_shootoutkick(true), kNoTeam);  // 4-4 after five pairs
    EXPECT_EQ(shootout.pairs, 5);
    for (int row = 1; row < kRegularShootoutKicks; ++row) {
        EXPECT_EQ(shootout.marks[0][row], ShootoutMark::None) << row;
        EXPECT_EQ(shootout.marks[1][row], ShootoutMark::None) << row;
    }
    // The sixth pair uses row 0 again. Team 0 kicks first in it, so its place is already marked as
    // next while team 1's stays empty.
    EXPECT_EQ(shootout.marks[0][0], ShootoutMark::Next);
    EXPECT_EQ(shootout.marks[1][0], ShootoutMark::None);
}

// The next pair's first taker comes from the kicking order at the new pair count, and is the match's penalty taker.
TEST_F(MatchClockCases, CallsUpTheNextTakerFromTheKickingOrder) {
    startShootout();
    RULES_shootoutorder(0);
    RULES_shootoutorder(1);
    RULES_shootoutkick(true);
    // Team 0's kick calls up team 1's taker for the same pair, 0. Team 1's kick completes that
    // pair, so the next taker of team 0 comes from place 1 in his order.
    EXPECT_EQ(shootout.taker[1], RULES_shootouttaker(1, 0));
    EXPECT_EQ(enginestate.penaltyTaker, &player(1, shootout.taker[1]));
    RULES_shootoutkick(false);
    EXPECT_EQ(shootout.taker[0], RULES_shootouttaker(0, 1));
    EXPECT_EQ(enginestate.penaltyTaker, &player(0, shootout.taker[0]));
}

TEST_F(MatchClockCases, AnswersTheSameOnceTheShootOutIsDecided) {
    startShootout();
    for (const char kick : std::string_view("SMSMSM")) RULES_shootoutkick(kick == 'S');
    ASSERT_TRUE(shootout.flags.has(ShootoutFlag::Decided));
    // Team 0 has won this one 3-0. Naming team 1 here on purpose shows that a further kick answers
    // with this field and does not work out the winner again.
    enginestate.resultSide = 1;
    const auto goals = shootout.goals;
    const auto remaining = shootout.remaining;
    EXPECT_EQ(RULES_shootoutkick(true), 1) << "the result side of the match state";
    // The further kick was a goal, so an unchanged count shows that nothing is recorded after the
    // decision. The values compared are copies taken before it.
    EXPECT_EQ(shootout.goals, goals);
    EXPECT_EQ(shootout.remaining, remaining);
}

}  // namespace
