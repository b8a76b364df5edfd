#include <gmock/gmock.h>

#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

using testing::ElementsAre;

namespace {

std::vector<uint32_t> stepEnds;
std::vector<MatchEvent> raised;

}  // namespace

class EngineTime : public MatchTest {
protected:
    void SetUp() override {
        startMatch();
        stepEnds.clear();
        raised.clear();
        EVT_register(MatchEvent::StepEnds, [](MatchEvent) { stepEnds.push_back(matchclock.ticks); });
    }
};

TEST_F(EngineTime, EndsAStepOnAWakeTimeAndLosesNothing) {
    EXPECT_TRUE(ENG_scheduletime(3));
    EXPECT_TRUE(ENG_scheduletime(3));
    EXPECT_FALSE(ENG_scheduletime(0));
    for (int call = 0; call < 4; ++call) advance(2);
    EXPECT_THAT(stepEnds, ElementsAre(2, 3, 6, 8));
}

TEST_F(EngineTime, CountsWakeTimesFromTheStartOfTheCurrentTick) {
    advancematch(0x8000, 0x8000);
    EXPECT_TRUE(stepEnds.empty());
    for (const int32_t ticks : {5, 2, 4}) ENG_scheduletime(ticks);
    for (int call = 0; call < 4; ++call) advance(40);
    EXPECT_THAT(stepEnds, ElementsAre(2, 4, 5, 11));

    for (int32_t ticks = 1; ticks <= 20; ++ticks) EXPECT_TRUE(ENG_scheduletime(ticks));
    EXPECT_FALSE(ENG_scheduletime(21));
}

TEST_F(EngineTime, SpeedsUpThePlayButNotThePeriodClock) {
    matchsettings.gamespeed = 4;
    advance(2);
    EXPECT_EQ(matchclock.stepticks, 4);
    EXPECT_EQ(matchclock.clockticks, 2u);

    matchclock.matchflags.set(MatchFlag::Stopped);
    advance(2);
    EXPECT_THAT(stepEnds, ElementsAre(4));
}

TEST_F(EngineTime, SkipsOnlyWhenAllowedAndOnceThePresentationIsReady) {
    for (const MatchEvent event : {MatchEvent::UserSkipBegins, MatchEvent::SkipBegins, MatchEvent::SkipStep,
                                   MatchEvent::SkipEnds, MatchEvent::UserSkipEnds}) {
        EVT_register(event, [](MatchEvent each) { raised.push_back(each); });
    }
    EVT_registertimed(MatchEvent::UserSkipBegins, [](MatchEvent, uint32_t age) { return age < 4; });
    EVT_register(MatchEvent::SkipStep, [](MatchEvent) { ENG_cancelskip(SkipLevel::Both); });

    ENG_requestskip(SkipLevel::Level2);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
    enginestate.flags.set(EngineFlag::SkipAllowed);
    ENG_requestskip(SkipLevel::Level2);
    advance(2);
    advance(2);
    EXPECT_TRUE(stepEnds.empty());
    advance(2);
    EXPECT_THAT(raised, ElementsAre(MatchEvent::UserSkipBegins, MatchEvent::SkipBegins, MatchEvent::SkipStep,
                                    MatchEvent::SkipEnds, MatchEvent::UserSkipEnds));
    EXPECT_EQ(matchclock.clockticks, 30u);

    ENG_requestskip(SkipLevel::Level1);
    advance(2);
    EXPECT_THAT(stepEnds, ElementsAre(30, 60));
    EXPECT_EQ(matchclock.clockticks, 2u);
}

TEST_F(EngineTime, ChangesEndsAndKickOffEachPeriod) {
    EXPECT_EQ(matchclock.periodlength, 240u);
    EXPECT_EQ(player(0, 5).pos(), PITCH_tunnelpoint(0)) << "the teams walk out for the first half";
    EXPECT_EQ(matchclock.fatigueinterval, 1600u);
    for (const uint32_t index : {1, 2, 3}) EXPECT_NE(ENG_period(index).kickoff, ENG_period(index - 1).kickoff);

    matchteams[0].defendersLeft = matchteams[1].midfieldersLeft = 3;
    matchteams[0].tacticbanner = matchteams[1].takerRotation = 3;
    enginestate.sideorder = enginestate.mentalityside = 1;
    enginestate.possessionticks = enginestate.slowpossessionticks = enginestate.skipsteps = 9;
    matchclock.matchseconds = matchclock.periodseconds = 250;
    matchclock.matchflags.set(MatchFlag::Stopped, MatchFlag::TimeUp);
    ASSERT_TRUE(startmatchperiod(1));
    EXPECT_EQ(matchclock.matchseconds, 240u);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::Stopped, MatchFlag::TimeUp));
    EXPECT_EQ(matchteams[0].side, 1);
    EXPECT_EQ(matchteams[0].defendersLeft + matchteams[1].midfieldersLeft, 0);
    EXPECT_EQ(matchteams[0].tacticbanner + matchteams[1].takerRotation, 0);
    EXPECT_EQ(enginestate.sideorder + enginestate.mentalityside, 0);
    EXPECT_EQ(enginestate.possessionticks + enginestate.slowpossessionticks + enginestate.skipsteps, 0u);
    EXPECT_EQ(player(0, 5).pos(), PITCH_tunnelpoint(1));

    ASSERT_TRUE(startmatchperiod(2));
    EXPECT_EQ(matchclock.periodlength, 80u);
    EXPECT_TRUE(PITCH_inside(player(0, 5).pos()) && player(0, 5).pos().z < 0);

    ASSERT_TRUE(startmatchperiod(kShootOutPeriod));
    EXPECT_EQ(matchteams[0].side, matchteams[1].side);
    EXPECT_FALSE(startmatchperiod(kPeriodCount));
}

TEST_F(EngineTime, PlaysTheSameMatchAfterAnotherInTheSameProcess) {
    const auto play = [this](uint32_t seed) {
        startMatch(seed);
        ENG_setplaystate(PlayState::KickOff, 0);
        std::vector<int32_t> trace;
        for (int call = 0; call < 600; ++call) {
            advance(2);
            trace.insert(trace.end(),
                         {static_cast<int32_t>(MATCH_randstate()), ball.position16.x, player(1, 7).pos().x});
        }
        ENG_scheduletime(5);
        return trace;
    };
    const auto first = play(9);
    EXPECT_NE(play(10), first);
    EXPECT_EQ(play(9), first);
}

TEST_F(EngineTime, ClampsSettingsOutOfRange) {
    matchsettings.gametype = static_cast<GameType>(30);
    matchsettings.weather = static_cast<Weather>(9);
    matchsettings.surfacetype = 2;
    matchsettings.clockstopsdead = 2;
    for (const auto& [team, squad, onPitch, level] : {std::tuple{0, 30u, 14u, 3u}, {1, 5u, 7u, 2u}}) {
        matchsettings.sides[team].squadsize = squad;
        matchsettings.sides[team].onpitch = onPitch;
        matchsettings.sides[team].spareLevel = level;
    }
    loadMatch();
    EXPECT_EQ(matchsettings.gametype, static_cast<GameType>(17));
    EXPECT_EQ(matchsettings.weather, Weather::Snow);
    EXPECT_EQ((std::array{matchsettings.surfacetype, matchsettings.clockstopsdead}), (std::array{1u, 1u}));
    const auto& sides = matchsettings.sides;
    EXPECT_EQ((std::array{sides[0].squadsize, sides[0].onpitch, sides[0].spareLevel}), (std::array{22u, 11u, 2u}));
    EXPECT_EQ((std::array{sides[1].squadsize, sides[1].onpitch, sides[1].spareLevel}), (std::array{7u, 7u, 2u}));
}

TEST_F(EngineTime, RefusesToRunOnDamagedFiles) {
    EXPECT_FALSE(initmatchengine({}, {}, {}, kMemLow));
    advance(2);
    EXPECT_EQ(matchclock.ticks, 0u);
}

TEST_F(EngineTime, RunsTheCountdownsAndTheChecksAtTheirIntervals) {
    matchsettings.fatigue = 1;
    using Counter = uint32_t MatchClock::*;
    struct Case {
        const char* name;
        Counter counter;
        uint32_t before;
        uint32_t after;  // two ticks later
    };
    // Tiring runs once more than the interval has passed, the mentality check once more than 30 ticks have.
    constexpr Case kCases[] = {
        {"tiring due", &MatchClock::fatigueticks, 1599, 0},
        {"tiring not yet due", &MatchClock::fatigueticks, 1598, 1600},
        {"mentality due", &MatchClock::mentalityticks, 29, 0},
        {"mentality not yet due", &MatchClock::mentalityticks, 28, 30},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t mentalityside = enginestate.mentalityside;
        matchclock.*c.counter = c.before;
        advance(2);
        EXPECT_EQ(matchclock.*c.counter, c.after);
        const bool checked = c.counter == &MatchClock::mentalityticks && c.after == 0;
        EXPECT_EQ(enginestate.mentalityside != mentalityside, checked);
    }

    matchclock.countdown = 3;
    advance(2);
    EXPECT_EQ(matchclock.countdown, 1);
    advance(2);
    EXPECT_EQ(matchclock.countdown, 0);

    // The teams take turns, step by step.
    startOpenPlay();
    for (int call = 0; call < 4; ++call) {
        const int32_t turn = enginestate.sideorder;
        advance(2);
        EXPECT_EQ(enginestate.sideorder, 1 - turn);
    }
}

TEST_F(EngineTime, TimesOnlyAnOutfieldHoldersPossession) {
    startOpenPlay();
    BALL_takepossession(player(0, 5), false);
    const uint32_t before = enginestate.possessionticks;
    const PossessionTimes& times = teamattributes[0].possession;
    const uint32_t logged = times.attackingThird + times.middleThird + times.ownThird;
    advance(2);
    EXPECT_EQ(enginestate.possessionticks, before + 2);
    EXPECT_EQ(times.attackingThird + times.middleThird + times.ownThird, logged + 2);
    EXPECT_EQ(enginestate.focus, &player(0, 5).pos());

    BALL_takepossession(player(1, 0), true);
    const uint32_t held = enginestate.possessionticks;
    advance(2);
    EXPECT_EQ(enginestate.possessionticks, held);
}

// The slow-possession count runs while the holder moves slower than 1.6 a tick and starts again from nothing once he
// moves at 1.6 or faster.
TEST_F(EngineTime, ASlowHoldersTicksCountUntilHeMovesOn) {
    for (const int32_t speed : {0x19998, 0x19999}) {
        SCOPED_TRACE(speed);
        startOpenPlay();
        MatchPlayer& holder = player(0, 5);
        BALL_takepossession(holder, false);
        enginestate.slowpossessionticks = 50;
        holder.mover.velocity.length = speed;
        advance(2);
        ASSERT_EQ(ball.holder, &holder);
        EXPECT_EQ(enginestate.slowpossessionticks, speed < 0x19999 ? 52u : 0u);
    }
}

TEST_F(EngineTime, DerivesTheBalanceAgainWhenTheControlsChange) {
    matchsettings.ratingbalance = 1;
    matchsettings.sides[0].players[0].skills.values.fill(13);
    startOpenPlay();
    ASSERT_EQ(player(0, 0).attributes->skill5, 13);
    matchsettings.balancemode = 1;
    enginestate.flags.set(EngineFlag::ControlsChanged);
    advance(2);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::ControlsChanged));
    EXPECT_EQ(player(0, 0).attributes->skill5, 15);
}

TEST_F(EngineTime, SchedulesEachKindOfMatch) {
    const auto entries = [] {
        std::vector<std::tuple<PeriodKind, int32_t, int32_t>> all;
        for (uint32_t index = 0; index < kPeriodCount; ++index) {
            const PeriodRecord& period = ENG_period(index);
            all.emplace_back(period.kind, period.length, period.side);
        }
        return all;
    };
    using enum PeriodKind;
    setperiodschedule(0, ScheduleKind::FullExtraTimeMatch);
    EXPECT_THAT(entries(), ElementsAre(std::tuple{FirstHalf, 240, 0}, std::tuple{SecondHalf, 240, 1},
                                       std::tuple{SecondHalf, 80, 0}, std::tuple{SecondHalf, 80, 1},
                                       std::tuple{ShootOut, 0, 0}, testing::_));
    EXPECT_EQ(ENG_period(2).kickoff, ENG_period(0).kickoff);
    EXPECT_EQ(ENG_period(kShootOutPeriod).kickoff, 1);
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    EXPECT_EQ(ENG_period(3).kind, GoldenGoal);

    setperiodschedule(5, ScheduleKind::ShootOut);
    setperiodschedule(2, ScheduleKind::Drill);
    setperiodschedule(3, ScheduleKind::ExtraTime);
    setperiodschedule(5, ScheduleKind::ExtraTime);  // there is no room for its second half
    setperiodschedule(6, ScheduleKind::Drill);
    EXPECT_THAT(entries(),
                ElementsAre(testing::_, testing::_, std::tuple{FirstHalf, 3000, 0}, std::tuple{GoldenGoal, 80, 0},
                            std::tuple{GoldenGoal, 80, 1}, std::tuple{ShootOut, 0, 0}));
    EXPECT_EQ(ENG_period(2).kickoff, 0);
    EXPECT_EQ(ENG_period(3).kickoff, ENG_period(0).kickoff);
    EXPECT_EQ(ENG_period(4).kickoff, 1 - ENG_period(0).kickoff);
    EXPECT_EQ(ENG_period(5).kickoff, 1);

    // The toss: an even draw gives the kick-off to team 1.
    for (const uint32_t seed : {3, 4, 5, 6}) {
        seedmatchrandom(seed);
        const int32_t team = (matchrandom() & 1) == 0 ? 1 : 0;
        seedmatchrandom(seed);
        setperiodschedule(0, ScheduleKind::TargetScore);
        EXPECT_EQ(ENG_period(0).kind, TargetScore);
        EXPECT_EQ(ENG_period(0).length, 240);
        EXPECT_EQ(ENG_period(0).kickoff, team) << seed;
        seedmatchrandom(seed);
        setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
        EXPECT_EQ(ENG_period(0).kickoff, team) << seed;
    }
}

TEST_F(EngineTime, StartsEachPeriodWithTheTeamsAtOppositeEndsAndAStoppageCountdown) {
    setperiodschedule(0, ScheduleKind::FullExtraTimeMatch);
    for (const uint32_t index : {0, 1, 2, 3}) {
        startmatchperiod(index);
        EXPECT_EQ(matchteams[0].side, ENG_period(index).side);
        EXPECT_EQ(matchteams[1].side, 1 - ENG_period(index).side);
        EXPECT_EQ(matchclock.stoppagecountdown, 9999);
    }
    matchsettings.rulebits |= kRuleRandomStoppage;
    for (const uint32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // The ball's period start draws once before the countdown does.
        seedmatchrandom(seed);
        matchrandom();
        const int32_t countdown = 10 + (matchrandom() & 15);
        seedmatchrandom(seed);
        startmatchperiod(0);
        EXPECT_EQ(matchclock.stoppagecountdown, countdown) << seed;
    }
}
