// The period schedule, starting a period, the engine's clocks and steps, the wake times that cut steps, skip
// requests, play states, and the balancing and lead-boost decisions, each against figures read from the rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/match_setup.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/wake_timers.h"
#include "game/match/motion/motion_library.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kTick = 0x10000;

class EngineClock : public MatchTest {};

void expectPeriod(uint32_t index, PeriodKind kind, int32_t length, int32_t side, int32_t kickoff) {
    SCOPED_TRACE(testing::Message() << "entry " << index);
    const PeriodRecord& entry = ENG_period(index);
    EXPECT_EQ(entry.kind, kind);
    EXPECT_EQ(entry.length, length);
    EXPECT_EQ(entry.side, side);
    EXPECT_EQ(entry.kickoff, kickoff);
}

// Four-minute halves: 240 seconds a half, 80 an extra-time half.
TEST_F(EngineClock, AWholeMatchScheduleHasHalvesExtraTimeAndAShootOut) {
    constexpr struct {
        const char* name;
        int32_t kind;
        PeriodKind extraTime;
    } kCases[] = {
        {"golden-goal match", 0, PeriodKind::GoldenGoal},
        {"full extra time", 1, PeriodKind::SecondHalf},
        {"an unknown kind counts as full extra time", 7, PeriodKind::SecondHalf},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch(3);
        setperiodschedule(0, static_cast<ScheduleKind>(c.kind));
        // The draw decides the first kick-off: even gives it to team 1.
        const int32_t first = (MATCH_randstate() & 1) == 0 ? 1 : 0;
        expectPeriod(0, PeriodKind::FirstHalf, 240, 0, first);
        expectPeriod(1, PeriodKind::SecondHalf, 240, 1, 1 - first);
        expectPeriod(2, c.extraTime, 80, 0, first);
        expectPeriod(3, c.extraTime, 80, 1, 1 - first);
        expectPeriod(4, PeriodKind::ShootOut, 0, 0, 1);
    }
}

TEST_F(EngineClock, BothKickOffsComeOutOfTheDraw) {
    int kickoffs[2] = {0, 0};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        loadMatch(seed);
        setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
        ++kickoffs[ENG_period(0).kickoff];
    }
    EXPECT_GT(kickoffs[0], 0);
    EXPECT_GT(kickoffs[1], 0);
}

TEST_F(EngineClock, SinglePeriodSchedulesFillTheirEntry) {
    loadMatch(5);
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    const PeriodRecord first = ENG_period(0);

    setperiodschedule(5, ScheduleKind::ShootOut);
    expectPeriod(5, PeriodKind::ShootOut, 0, 0, 1);
    setperiodschedule(2, ScheduleKind::Drill);
    expectPeriod(2, PeriodKind::FirstHalf, 3000, 0, 0);

    setperiodschedule(3, ScheduleKind::ExtraTime);
    expectPeriod(3, PeriodKind::GoldenGoal, 80, first.side, first.kickoff);
    expectPeriod(4, PeriodKind::GoldenGoal, 80, 1 - first.side, 1 - first.kickoff);

    setperiodschedule(1, ScheduleKind::TargetScore);
    const int32_t kickoff = (MATCH_randstate() & 1) == 0 ? 1 : 0;
    expectPeriod(1, PeriodKind::TargetScore, 240, 0, kickoff);
}

TEST_F(EngineClock, ScheduleIndicesOutsideTheScheduleChangeNothing) {
    loadMatch(5);
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    PeriodRecord before[kPeriodCount];
    for (uint32_t i = 0; i < kPeriodCount; ++i) before[i] = ENG_period(i);
    setperiodschedule(6, ScheduleKind::ShootOut);
    setperiodschedule(6, ScheduleKind::Drill);
    setperiodschedule(5, ScheduleKind::ExtraTime);  // it needs two entries
    for (uint32_t i = 0; i < kPeriodCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ENG_period(i).kind, before[i].kind);
        EXPECT_EQ(ENG_period(i).length, before[i].length);
        EXPECT_EQ(ENG_period(i).side, before[i].side);
        EXPECT_EQ(ENG_period(i).kickoff, before[i].kickoff);
    }
}

TEST_F(EngineClock, APeriodTakesItsLengthAndTheFatigueIntervalFromTheHalf) {
    constexpr struct {
        const char* name;
        uint32_t halflength, periodlength, fatigueinterval;
    } kCases[] = {
        {"4-minute halves", 4, 240, 1600},  // 240 × 60 / 45 = 320, × 5
        {"10-minute halves", 10, 600, 4000},
        {"45-minute halves", 45, 2700, 18000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.halflength = c.halflength;
        startMatch();
        EXPECT_EQ(matchclock.periodlength, c.periodlength);
        EXPECT_EQ(matchclock.fatigueinterval, c.fatigueinterval);
        EXPECT_EQ(matchclock.fatigueticks, 0u);
        EXPECT_EQ(matchclock.periodseconds, 0u);
        EXPECT_EQ(matchclock.periodindex, 0u);
        EXPECT_EQ(matchclock.periodkind, PeriodKind::FirstHalf);
        EXPECT_EQ(matchclock.stoppagecountdown, 9999);
    }
}

TEST_F(EngineClock, TheSecondHalfAddsWhatWasLeftOfTheFirstAndSwapsEnds) {
    startMatch();
    matchclock.matchseconds = 100;
    matchclock.periodseconds = 100;
    matchclock.clockfraction = 30;
    matchclock.matchflags = Flags<MatchFlag>{};
    matchclock.matchflags.set(MatchFlag::Stopped);
    matchclock.matchflags.set(MatchFlag::TimeUp);
    matchclock.matchflags.set(MatchFlag::AddedTimeAnnounced);
    matchclock.matchflags.set(MatchFlag::Retained);
    matchclock.matchflags.set(MatchFlag::MatchOver);
    ASSERT_TRUE(startmatchperiod(1));
    EXPECT_EQ(matchclock.matchseconds, 240u);
    EXPECT_EQ(matchclock.periodseconds, 0u);
    EXPECT_EQ(matchclock.clockfraction, 0u);
    EXPECT_EQ(matchclock.periodindex, 1u);
    EXPECT_EQ(matchclock.periodkind, PeriodKind::SecondHalf);
    EXPECT_EQ(matchteams[0].side, 1);
    EXPECT_EQ(matchteams[1].side, 0);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::Stopped));
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::TimeUp));
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::AddedTimeAnnounced));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::Retained));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::MatchOver));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::NotStarted));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::BallDead));
    EXPECT_FALSE(startmatchperiod(6)) << "no such period";
}

TEST_F(EngineClock, InAShootOutBothTeamsTakeTheEntrysSide) {
    startMatch();
    startmatchperiod(kShootOutPeriod);
    EXPECT_EQ(matchclock.periodkind, PeriodKind::ShootOut);
    EXPECT_EQ(matchteams[0].side, 0);
    EXPECT_EQ(matchteams[1].side, 0);
    // The play state is then the rules' to move on (their period-start event), so only the restart kind is pinned.
    EXPECT_EQ(enginestate.restartstate, PlayState::ShootOutKick);
}

// The period-state reset draws first (the AI's word), then the stoppage countdown is drawn.
TEST_F(EngineClock, RandomStoppageTimeIsTheSecondDrawOfThePeriodStart) {
    matchsettings.rulebits |= kRuleRandomStoppage;
    loadMatch(8);
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    seedmatchrandom(40);
    matchrandom();
    const int32_t expected = 10 + (matchrandom() & 15);
    seedmatchrandom(40);
    startmatchperiod(0);
    EXPECT_EQ(matchclock.stoppagecountdown, expected);
}

TEST_F(EngineClock, APeriodStartClearsTheSkipAndTrickBitsAndKeepsTheOthers) {
    startMatch();
    for (EngineFlag flag :
         {EngineFlag::SkipLevel1, EngineFlag::SkipLevel2, EngineFlag::SkipWaiting, EngineFlag::PeriodMark,
          EngineFlag::HurryToPositions, EngineFlag::SkipAllowed, EngineFlag::CardShown, EngineFlag::TrickSucceeded,
          EngineFlag::SkipWanted, EngineFlag::ShootOutKickScored, EngineFlag::AwaitingGoal})
        enginestate.flags.set(flag);
    startmatchperiod(1);
    for (EngineFlag flag : {EngineFlag::SkipLevel1, EngineFlag::SkipLevel2, EngineFlag::SkipWaiting,
                            EngineFlag::PeriodMark, EngineFlag::HurryToPositions, EngineFlag::SkipAllowed,
                            EngineFlag::CardShown, EngineFlag::TrickSucceeded, EngineFlag::AwaitingGoal}) {
        SCOPED_TRACE(static_cast<uint32_t>(flag));
        EXPECT_FALSE(enginestate.flags.has(flag));
    }
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipWanted));
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::ShootOutKickScored));
    EXPECT_EQ(enginestate.skipsteps, 0u);
}

// What else a reset clears; its clocks, flags and mark have their own table.
TEST_F(EngineClock, AResetHandsBothSidesToTheComputerAndClearsTheScoreAndTheEventClock) {
    startMatch();
    advance(3);
    // With no slot driving anybody, both sides are the computer's again, whatever they were before.
    for (ControlSlot& slot : controlslots) {
        if (slot.player != nullptr) {
            slot.player->controlSlot = nullptr;
        }
        slot.player = nullptr;
    }
    for (MatchSide& side : matchsettings.sides) side.computercontrolled = false;
    matchlog.score = {2, 1};
    ASSERT_GT(matchclock.eventclock, 0u);
    resetmatch(4);
    EXPECT_TRUE(matchsettings.sides[0].computercontrolled);
    EXPECT_TRUE(matchsettings.sides[1].computercontrolled);
    EXPECT_EQ(matchclock.eventclock, 0u);
    EXPECT_EQ(matchlog.score[0], 0u);
    EXPECT_EQ(matchlog.score[1], 0u);
}

TEST_F(EngineClock, TheLowEightBitsOfASchedulerTickAreDropped) {
    startMatch();
    const uint32_t ticks = matchclock.ticks;
    advancematch(0xFFFF, 0xFFFF);
    EXPECT_EQ(matchclock.stepfraction, 0xFF00u);
    advancematch(0x1FF, 0x1FF);
    EXPECT_EQ(matchclock.ticks, ticks + 1);
    EXPECT_EQ(matchclock.stepfraction, 0u);
}

// Clock time is not cut to the motion clock's unit: its fraction is kept whole, to the last 65536th of a tick.
TEST_F(EngineClock, TheClockKeepsItsWholeFraction) {
    startMatch();
    advancematch(0x10000, 0x8001);
    EXPECT_EQ(matchclock.clockticks, 0u);
    EXPECT_EQ(matchclock.clockaccum, 0x8001u);
    advancematch(0x10000, 0x7FFF);
    EXPECT_EQ(matchclock.clockticks, 1u) << "half a tick and a 65536th, then the rest of the tick";
    EXPECT_EQ(matchclock.clockaccum, 0u);
}

TEST_F(EngineClock, AWakeTimeEndsAStepAndTheRestFollows) {
    startMatch();
    const uint32_t ticks = matchclock.ticks;
    EXPECT_FALSE(ENG_scheduletime(0));
    EXPECT_FALSE(ENG_scheduletime(-1));
    EXPECT_TRUE(ENG_scheduletime(2));
    EXPECT_TRUE(ENG_scheduletime(2));  // one boundary for both
    advance(6);
    EXPECT_EQ(matchclock.ticks, ticks + 2);
    advance(1);  // the four left over, and one more
    EXPECT_EQ(matchclock.ticks, ticks + 7);
}

// Half a tick has gone when the times are asked for: 5 becomes 4.5 from now, 2 goes before it as 1.5, and 4 falls
// between them, so the steps end on whole ticks 2, 4 and 5; then the carry and the next offer are cut to six.
TEST_F(EngineClock, AWakeTimeCountsFromTheStartOfTheCurrentTick) {
    startMatch();
    const uint32_t start = matchclock.ticks;
    advancematch(0x8000, 0x8000);
    for (const int32_t ticks : {5, 2, 4}) EXPECT_TRUE(ENG_scheduletime(ticks));
    for (const uint32_t end : {2u, 4u, 5u, 11u}) {
        advance(40);
        EXPECT_EQ(matchclock.ticks - start, end);
        EXPECT_EQ(matchclock.stepfraction, 0u) << "the step ends on the whole tick";
    }
}

struct WakeCase {
    const char* name;
    int32_t firstTicks, firstFraction, secondTicks, secondFraction;  // 0 ticks: not scheduled
    int32_t offered[3];
    int32_t steps[3];
};
constexpr WakeCase kWakeCases[] = {
    {"no wake time", 0, 0, 0, 0, {3 * kTick, 3 * kTick, kTick}, {3 * kTick, 3 * kTick, kTick}},
    {"more than the longest step is lost", 0, 0, 0, 0, {10 * kTick, kTick, 0}, {6 * kTick, kTick, 0}},
    {"cut at the wake time, the rest carried", 2, 0, 0, 0, {6 * kTick, kTick, kTick}, {2 * kTick, 5 * kTick, kTick}},
    {"on the wake time exactly", 2, 0, 0, 0, {2 * kTick, kTick, kTick}, {2 * kTick, kTick, kTick}},
    {"short steps count down to it", 5, 0, 0, 0, {2 * kTick, 2 * kTick, 2 * kTick}, {2 * kTick, 2 * kTick, kTick}},
    {"two times at one tick are one boundary", 2, 0, 2, 0, {6 * kTick, kTick, 0}, {2 * kTick, 5 * kTick, 0}},
    {"the same time again with part of the tick gone is one boundary",
     3,
     0x4000,
     3,
     0x4000,
     {6 * kTick, 0, 0},
     {0x2C000, 0x34000, 0}},
    {"a second time later is counted from the first", 3, 0, 5, 0, {6 * kTick, 0, 0}, {3 * kTick, 2 * kTick, kTick}},
    {"part of the tick already gone", 2, 0x8000, 0, 0, {6 * kTick, 0, 0}, {0x18000, 0x48000, 0}},
    {"an earlier time goes before the first", 5, 0x4000, 3, 0x4000, {6 * kTick, 0, 0}, {0x2C000, 0x20000, 0x14000}},
    {"the carry and more is capped", 1, 0, 0, 0, {6 * kTick, 6 * kTick, kTick}, {kTick, 6 * kTick, kTick}},
};

TEST(WakeTimes, StepsEndExactlyAtTheWakeTimes) {
    for (const WakeCase& c : kWakeCases) {
        SCOPED_TRACE(c.name);
        WakeTimers timers;
        if (c.firstTicks > 0) {
            EXPECT_TRUE(timers.schedule(c.firstTicks, c.firstFraction));
        }
        if (c.secondTicks > 0) {
            EXPECT_TRUE(timers.schedule(c.secondTicks, c.secondFraction));
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(timers.nextStep(c.offered[i], 6 * kTick), c.steps[i]);
        }
    }
}

TEST(WakeTimes, TwentyWakeTimesFillTheList) {
    WakeTimers timers;
    for (int32_t ticks = 1; ticks <= 20; ++ticks) {
        SCOPED_TRACE(ticks);
        EXPECT_TRUE(timers.schedule(ticks, 0));
    }
    EXPECT_FALSE(timers.schedule(30, 0));
    EXPECT_FALSE(timers.schedule(21, 0));
    // A time already in the list needs no node of its own, and a step past the first frees one.
    EXPECT_TRUE(timers.schedule(20, 0));
    EXPECT_EQ(timers.nextStep(kTick, 6 * kTick), kTick);
    EXPECT_TRUE(timers.schedule(21, 0));
    EXPECT_FALSE(WakeTimers{}.schedule(0, 0));
}

TEST_F(EngineClock, SkipRequestsFollowThePlayStateAndThePermission) {
    startMatch();
    enginestate.playstate = PlayState::InPlay;
    ENG_requestskip(SkipLevel::Level1);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));

    enginestate.playstate = PlayState::Goal;
    enginestate.skipsteps = 7;
    ENG_requestskip(SkipLevel::Level2);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
    ENG_requestskip(SkipLevel::Level1);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel1));
    EXPECT_EQ(enginestate.skipsteps, 0u);

    enginestate.flags.set(EngineFlag::SkipAllowed);
    ENG_requestskip(SkipLevel::Level2);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel2));
    ENG_cancelskip(SkipLevel::Level1);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel2));
    ENG_cancelskip(SkipLevel::Level2);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));

    // Both at once, when allowed at a restart; neither while the ball is in play.
    ENG_requestskip(SkipLevel::Both);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel1));
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel2));
    enginestate.flags.clear(EngineFlag::SkipLevel1, EngineFlag::SkipLevel2);
    enginestate.playstate = PlayState::InPlay;
    ENG_requestskip(SkipLevel::Both);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
}

TEST_F(EngineClock, AStoppedEngineEndsASkipWithoutAStep) {
    startMatch();
    const uint32_t ticks = matchclock.ticks;
    ENG_requestskip(SkipLevel::Level1);
    matchclock.matchflags.set(MatchFlag::Stopped);
    advance(1);
    EXPECT_EQ(matchclock.ticks, ticks);
    EXPECT_EQ(enginestate.skipsteps, 0u);
}

TEST_F(EngineClock, EnteringAPlayStateRecordsTheTeamAndItsEnd) {
    startMatch();
    startmatchperiod(1);  // team 0 now defends end 1
    enginestate.lastplayer = &player(0, 4);
    const PlayState before = enginestate.playstate;
    ENG_setplaystate(PlayState::ThrowIn, 1);
    EXPECT_EQ(enginestate.previousplaystate, before);
    EXPECT_EQ(enginestate.playstate, PlayState::ThrowIn);
    EXPECT_EQ(enginestate.playstateteam, 1);
    EXPECT_EQ(enginestate.playstateend, 0);
    EXPECT_EQ(enginestate.lastplayer, nullptr);

    enginestate.lastplayer = &player(0, 4);  // only a throw-in forgets him
    ENG_setplaystate(PlayState::Corner, kNoTeam);
    EXPECT_EQ(enginestate.lastplayer, &player(0, 4));
    EXPECT_EQ(enginestate.previousplaystate, PlayState::ThrowIn);
    EXPECT_EQ(enginestate.playstateteam, 0);
    EXPECT_EQ(enginestate.playstateend, 1);

    for (MatchTeam& team : matchteams)
        for (MatchPlayer* each : team.onPitch()) each->playerflags.set(PlayerFlag::Positioning);
    ENG_setplaystate(PlayState::InPlay, 0);
    for (MatchTeam& team : matchteams)
        for (MatchPlayer* each : team.onPitch()) EXPECT_FALSE(each->playerflags.has(PlayerFlag::Positioning));
}

// 4-minute halves: D = 13 × 240 / 256 = 12. One goal up boosts with 12 < R < 24 seconds left, two goals up with
// 24 < R < 48; checked only when the period clock is a multiple of 16.
struct LeadCase {
    const char* name;
    uint16_t rulebits;
    GameType gametype;
    PeriodKind kind;
    uint32_t periodseconds;
    uint32_t goals0, goals1;
    bool boosted0, boosted1;
    uint32_t periodlength = 240;
};
constexpr LeadCase kLeadCases[] = {
    {"one up, 16 seconds left", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 224, 1, 0, true, false},
    {"one up, 32 seconds left is too early", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 208, 1, 0,
     false, false},
    {"one up at the end is too late", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 240, 1, 0, false,
     false},
    {"two up, 32 seconds left", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 208, 0, 2, false, true},
    {"two up, 48 seconds left is too early", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 192, 2, 0,
     false, false},
    {"two up, 16 seconds left is too late", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 224, 2, 0,
     false, false},
    {"three up at the start of the half", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 0, 3, 0, true,
     false},
    {"level scores boost nobody", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 224, 0, 0, false, false},
    {"a second not a multiple of 16", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 225, 1, 0, false,
     false},
    {"the first half", kRuleLeadBoost, GameType::Friendly, PeriodKind::FirstHalf, 0, 3, 0, false, false},
    {"the rule off", 0, GameType::Friendly, PeriodKind::SecondHalf, 0, 3, 0, false, false},
    {"a target-score match", kRuleLeadBoost, GameType::TargetScore, PeriodKind::SecondHalf, 0, 3, 0, false, false},
    // 320-second halves: D = 13 × 320 / 256 = 16, so each edge of both windows falls on a second that is checked.
    {"one up, D seconds left is too late", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 304, 1, 0, false,
     false, 320},
    {"one up, 2D seconds left is too early", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 288, 1, 0,
     false, false, 320},
    {"two up, 2D seconds left is too late", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 288, 2, 0,
     false, false, 320},
    {"two up, 3D seconds left", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 272, 2, 0, true, false,
     320},
    {"two up, 4D seconds left is too early", kRuleLeadBoost, GameType::Friendly, PeriodKind::SecondHalf, 256, 2, 0,
     false, false, 320},
};

TEST_F(EngineClock, TheLeadBoostComesLateForASmallLead) {
    for (const LeadCase& c : kLeadCases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits = c.rulebits;
        matchsettings.gametype = c.gametype;
        startMatch();
        matchclock.periodkind = c.kind;
        matchclock.periodlength = c.periodlength;
        matchclock.periodseconds = c.periodseconds;
        matchlog.score = {c.goals0, c.goals1};
        ENG_leadboost();
        EXPECT_EQ(matchteams[0].teamflags.has(TeamFlag::LeadBoost), c.boosted0);
        EXPECT_EQ(matchteams[1].teamflags.has(TeamFlag::LeadBoost), c.boosted1);
    }
}

TEST_F(EngineClock, TheLeadBoostIsTakenBackWhenItNoLongerApplies) {
    matchsettings.rulebits = kRuleLeadBoost;
    startMatch();
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.periodlength = 240;
    matchclock.periodseconds = 224;
    matchlog.score = {1, 0};
    ENG_leadboost();
    ASSERT_TRUE(matchteams[0].teamflags.has(TeamFlag::LeadBoost));
    matchlog.score = {1, 1};
    matchclock.periodseconds = 225;
    ENG_leadboost();
    EXPECT_TRUE(matchteams[0].teamflags.has(TeamFlag::LeadBoost)) << "taken back only on a sixteenth second";
    matchclock.periodkind = PeriodKind::FirstHalf;
    matchclock.periodseconds = 224;
    ENG_leadboost();
    EXPECT_TRUE(matchteams[0].teamflags.has(TeamFlag::LeadBoost)) << "nor outside the second half";
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.periodseconds = 240 - 16 - 16;
    ENG_leadboost();
    EXPECT_FALSE(matchteams[0].teamflags.has(TeamFlag::LeadBoost));
    EXPECT_FALSE(matchteams[1].teamflags.has(TeamFlag::LeadBoost));
}

// Each step adds its ticks to the clocks that the step keeps, and toggles which team thinks first.
TEST_F(EngineClock, AStepCountsItsTicksIntoTheEnginesClocks) {
    startMatch();
    const int32_t order = enginestate.sideorder;
    const uint32_t ticks = matchclock.ticks;
    matchclock.mentalityticks = 25;
    matchclock.countdown = 5;
    enginestate.sticktarget = &player(0, 3);
    advance(3);
    EXPECT_EQ(matchclock.ticks, ticks + 3);
    EXPECT_EQ(matchclock.stepticks, 3);
    EXPECT_EQ(matchclock.countdown, 2);
    EXPECT_EQ(matchclock.mentalityticks, 28u);
    EXPECT_NE(enginestate.sideorder, order);
    EXPECT_EQ(enginestate.sticktarget, nullptr);
    advance(2);  // the sides' AI turns go back and forth with each step
    EXPECT_EQ(enginestate.sideorder, order);
    // The countdown is unsigned and runs down by the step only while it is positive, so a step longer than what is
    // left stops it at zero: it never wraps round to a huge count.
    matchclock.countdown = 1;
    advance(2);
    EXPECT_EQ(matchclock.countdown, 0);
}

TEST_F(EngineClock, TheStaminaUpdateComesWhenTheFatigueIntervalIsPassed) {
    matchsettings.fatigue = 1;
    startMatch();
    ASSERT_EQ(matchclock.fatigueinterval, 1600u);
    matchclock.fatigueticks = 1598;
    advance(2);
    EXPECT_EQ(matchclock.fatigueticks, 1600u);
    advance(1);
    EXPECT_EQ(matchclock.fatigueticks, 0u);
    // Without the setting the ticks are not counted at all.
    matchsettings.fatigue = 0;
    advance(2);
    EXPECT_EQ(matchclock.fatigueticks, 0u);
}

TEST_F(EngineClock, TheEventClockRunsWithSimulationTime) {
    startMatch();
    const uint32_t events = matchclock.eventclock;
    advancematch(0x8000, 0x8000);
    EXPECT_EQ(matchclock.eventclock, events);
    EXPECT_EQ(matchclock.eventfraction, 0x8000u);
    advancematch(0x18000, 0x18000);
    EXPECT_EQ(matchclock.eventclock, events + 2);
    EXPECT_EQ(matchclock.eventfraction, 0u);
}

// Skill 17 starts at 14 for everyone and takes no balance bonus, so it shows whether form was applied.
TEST_F(EngineClock, FormIsAppliedExactlyWhenRatingsAreNotBalanced) {
    for (uint32_t balance : {0u, 1u}) {
        SCOPED_TRACE(balance);
        matchsettings = plainMatchSettings();
        matchsettings.ratingbalance = balance;
        loadMatch(6);
        int formed = 0;
        for (int entry = 0; entry < 16; ++entry) {
            SCOPED_TRACE(entry);
            const PlayerAttributes& r = teamattributes[0].players[entry];
            EXPECT_EQ(r.skill17, balance == 0 ? 14 + r.form : 14);
            if (r.form != 0) {
                ++formed;
            }
        }
        EXPECT_GT(formed, 0);  // the seed gives some players a form
    }
}

std::vector<std::string> skipEvents;
int skipBusyPolls = 0;

void notePlain(MatchEvent event) {
    skipEvents.push_back(std::to_string(static_cast<int>(event)));
}
bool noteTimed(MatchEvent event, uint32_t age) {
    skipEvents.push_back("timed " + std::to_string(static_cast<int>(event)) + " age " + std::to_string(age));
    return skipBusyPolls-- > 0;
}

// A level-2 skip waits for the handlers of event 36 before it begins; with the engine stopped it then ends at once.
TEST_F(EngineClock, AUserSkipWaitsForItsPresentationBeforeItRuns) {
    startMatch();
    skipEvents.clear();
    skipBusyPolls = 1;
    for (MatchEvent event : {MatchEvent::SkipBegins, MatchEvent::SkipEnds, MatchEvent::UserSkipBegins,
                             MatchEvent::UserSkipEnds, MatchEvent::SkipStep}) {
        ASSERT_TRUE(EVT_register(event, notePlain));
    }
    ASSERT_TRUE(EVT_registertimed(MatchEvent::UserSkipBegins, noteTimed));
    enginestate.flags.set(EngineFlag::SkipAllowed);
    ENG_requestskip(SkipLevel::Level2);
    ASSERT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel2));
    const uint32_t ticks = matchclock.ticks;
    const uint32_t events = matchclock.eventclock;

    advance(1);
    EXPECT_EQ(skipEvents, (std::vector<std::string>{"36", "timed 36 age 0"}));
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipWaiting));
    EXPECT_EQ(matchclock.ticks, ticks);

    skipEvents.clear();
    matchclock.matchflags.set(MatchFlag::Stopped);
    advance(1);
    EXPECT_EQ(skipEvents, (std::vector<std::string>{"timed 36 age 1", "33", "34", "37"}));
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipWaiting));
    EXPECT_EQ(matchclock.eventclock, events + 1);
    EXPECT_EQ(matchclock.ticks, ticks);
}

// Simulation time is the scheduler's time stretched by the game speed; the match clock takes the scheduler's time
// unstretched. Only whole ticks make a step, and no step is longer than six.
TEST_F(EngineClock, SchedulerTicksBecomeStepsOfWholeTicks) {
    constexpr uint32_t kAny = 0xFFFFFFFFu;
    constexpr int32_t kNoStep = -1;      // no step ran: the last step's length stays as it was
    constexpr int32_t kEarlierStep = 3;  // a length that no row gives, so that "as it was" is not a reset to 0
    constexpr int32_t kAnyStep = -2;     // the last step's length is not checked
    struct Row {
        const char* name;
        uint32_t gamespeed;
        int32_t offered;  // 16.16, each call
        int calls;
        uint32_t ticks;     // whole simulation ticks after the calls
        uint32_t fraction;  // the part of a tick carried to the next call
        uint32_t clock;     // whole ticks of the match clock in the last call
        int32_t stepticks;  // the last step's length, kNoStep or kAnyStep
    };
    const Row rows[] = {
        {"half a tick runs nothing", 0, kTick / 2, 1, 0, 0x8000, 0, kNoStep},
        {"two halves make a tick", 0, kTick / 2, 2, 1, 0, 1, 1},
        {"at clock speed", 0, 4 * kTick, 1, 4, 0, 4, 4},
        {"one tick at clock speed", 0, kTick, 1, 1, 0, 1, 1},
        {"a sixty-fourth faster", 1, 4 * kTick, 1, 4, 0x1000, 4, 4},  // 4 + 4/64: the sixteenth of a tick carries over
        {"one tick a sixty-fourth faster", 1, kTick, 1, 1, 0x400, 1, 1},
        {"a sixteenth faster adds up", 2, 4 * kTick, 4, 17, kAny, 4, kAnyStep},  // 4.25 four times
        {"one tick a sixteenth faster", 2, kTick, 1, 1, 0x1000, 1, 1},
        {"a quarter faster", 3, 4 * kTick, 1, 5, 0, 4, 5},  // 4 + 1
        {"one tick a quarter faster", 3, kTick, 1, 1, 0x4000, 1, 1},
        {"twice as fast", 4, 3 * kTick, 1, 6, 0, 3, 6},
        {"one tick twice as fast", 4, kTick, 1, 2, 0, 1, 2},
        {"no step is longer than six ticks", 4, 4 * kTick, 1, 6, kAny, 4, 6},  // 8 offered
        {"ten ticks at clock speed are a step of six", 0, 10 * kTick, 1, 6, kAny, 10, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        matchsettings.gamespeed = row.gamespeed;
        startMatch();
        const uint32_t start = matchclock.ticks;
        const int32_t motion = MO_clock();
        if (row.stepticks == kNoStep) matchclock.stepticks = kEarlierStep;
        for (int call = 0; call < row.calls; ++call) advancematch(row.offered, row.offered);
        EXPECT_EQ(matchclock.ticks - start, row.ticks);
        if (row.fraction != kAny) {
            EXPECT_EQ(matchclock.stepfraction, row.fraction);
        }
        EXPECT_EQ(matchclock.clockticks, row.clock);
        if (row.stepticks == kNoStep) {
            EXPECT_EQ(matchclock.stepticks, kEarlierStep);
        } else if (row.stepticks != kAnyStep) {
            EXPECT_EQ(matchclock.stepticks, row.stepticks);
        }
        if (row.ticks == 0) {
            EXPECT_EQ(MO_clock(), motion) << "no step, so the motion clock stands";
        }
    }
}

// A row with a squad skill goes through loading a match. The plain squad has sixteen of 22 records filled with skills
// of 10 and skill 17 of 14: (15 × 10 + 14) × 16 / 352 = 7. All skills of 12 give 8, of 13 give (15 × 13 + 14) × 16 /
// 352 = 9, of 14 give 10. The other rows set every skill of every record to the rating.
TEST_F(EngineClock, TheBalanceOfTwoRatingsGivesTheWeakerTeamABonus) {
    struct Row {
        const char* name;
        bool balancing;
        // The ratings that the balance reads. A loaded row's only record those that its squads give: the load then
        // re-derives the attributes with the bonus (and, without balancing, the form), so they are not read back.
        int32_t rating0, rating1;
        int32_t bonus0, bonus1;
        uint8_t squadSkill;  // the second team's skills in the match settings, or 0 to set the ratings directly
    };
    const Row rows[] = {
        {"both weak: each is raised to ten", true, 8, 6, 2, 4, 0},
        {"both nine", true, 9, 9, 1, 1, 0},
        {"one strong: the weaker gets the difference", true, 12, 9, 0, 3, 0},
        {"the other way round", true, 9, 12, 3, 0, 0},
        {"both ten", true, 10, 10, 0, 0, 0},
        {"without balancing nobody", false, 8, 6, 0, 0, 0},
        {"loaded without balancing: nobody", false, 7, 10, 0, 0, 14},
        {"loaded, two weak teams both come up towards 10", true, 7, 8, 3, 2, 12},
        {"loaded, a rating of 9 still comes up to 10", true, 7, 9, 3, 1, 13},
        {"loaded against a rating of 10: the weaker gets the difference", true, 7, 10, 3, 0, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.squadSkill != 0) {
            matchsettings = plainMatchSettings();
            matchsettings.ratingbalance = row.balancing ? 1 : 0;
            for (KddbPlayerInfo& info : matchsettings.sides[1].players) info.skills.values.fill(row.squadSkill);
            loadMatch();
        } else {
            startMatch();
            matchsettings.ratingbalance = row.balancing ? 1 : 0;
            for (int team = 0; team < 2; ++team) {
                const int32_t rating = team == 0 ? row.rating0 : row.rating1;
                for (PlayerAttributes& record : teamattributes[team].players) {
                    for (int32_t* skill : {&record.skill1, &record.skill2, &record.skill3, &record.skill4,
                                           &record.skill5, &record.skill6, &record.skill8, &record.skill9,
                                           &record.skill10, &record.skill11, &record.skill12, &record.skill13,
                                           &record.skill14, &record.skill15, &record.skill16, &record.skill17}) {
                        *skill = rating;
                    }
                }
                teamattributes[team].bonus = 7;
            }
            updateteambalance(false);
        }
        EXPECT_EQ(teamattributes[0].bonus, row.bonus0);
        EXPECT_EQ(teamattributes[1].bonus, row.bonus1);
    }
}

int stepsEnded = 0;
void countStep(MatchEvent) {
    ++stepsEnded;
}

class StepAndSkipCases : public MatchTest {
protected:
    StepAndSkipCases() {
        startMatch();
        stepsEnded = 0;
        EVT_register(MatchEvent::StepEnds, countStep);
    }
    ~StepAndSkipCases() override { EVT_unregister(MatchEvent::StepEnds, countStep); }
};

// The turn of the order and the event clock of a step are shown with the engine's clocks above.
TEST_F(StepAndSkipCases, EveryStepEndsWithItsEvent) {
    advancematch(0x8000, 0x8000);
    EXPECT_EQ(stepsEnded, 0) << "half a tick is no step";
    advancematch(0x8000, 0x8000);
    EXPECT_EQ(stepsEnded, 1);
    advance(3);
    EXPECT_EQ(stepsEnded, 2);
}

TEST_F(StepAndSkipCases, AHaltedOrStoppedEngineRunsNoStep) {
    struct Row {
        const char* name;
        bool halted, stopped;
    };
    const Row rows[] = {
        {"halted", true, false},
        {"stopped", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stepsEnded = 0;
        const uint32_t ticks = matchclock.ticks;
        const uint32_t clock = matchclock.eventclock;
        if (row.halted) enginestate.flags.set(EngineFlag::Halted);
        if (row.stopped) matchclock.matchflags.set(MatchFlag::Stopped);
        advance(3);
        EXPECT_EQ(matchclock.ticks, ticks);
        EXPECT_EQ(matchclock.stepfraction, 0u);
        EXPECT_EQ(matchclock.eventclock, clock);
        EXPECT_EQ(stepsEnded, 0);
        enginestate.flags.clear(EngineFlag::Halted);
        matchclock.matchflags.clear(MatchFlag::Stopped);
        advance(3);
        EXPECT_EQ(matchclock.ticks, ticks + 3) << "and runs again once set free";
        EXPECT_EQ(stepsEnded, 1);
    }
}

// What a period start clears in the teams and the engine, and where the players begin: walking out of their tunnel
// for either half of a normal match, in their places for extra time.
TEST_F(EngineClock, APeriodStartClearsTheCountersAndWalksTheTeamsOutForAHalf) {
    startMatch();
    EXPECT_EQ(player(0, 5).pos(), PITCH_tunnelpoint(0));
    matchteams[0].defendersLeft = matchteams[1].midfieldersLeft = 3;
    matchteams[0].tacticbanner = matchteams[1].takerRotation = 3;
    enginestate.sideorder = enginestate.mentalityside = 1;
    enginestate.possessionticks = enginestate.slowpossessionticks = enginestate.skipsteps = 9;
    ASSERT_TRUE(startmatchperiod(1));
    EXPECT_EQ(matchteams[0].defendersLeft, 0);
    EXPECT_EQ(matchteams[1].midfieldersLeft, 0);
    EXPECT_EQ(matchteams[0].tacticbanner, 0);
    EXPECT_EQ(matchteams[1].takerRotation, 0);
    EXPECT_EQ(enginestate.sideorder, 0);
    EXPECT_EQ(enginestate.mentalityside, 0);
    EXPECT_EQ(enginestate.possessionticks, 0u);
    EXPECT_EQ(enginestate.slowpossessionticks, 0u);
    EXPECT_EQ(enginestate.skipsteps, 0u);
    EXPECT_EQ(player(0, 5).pos(), PITCH_tunnelpoint(1));

    ASSERT_TRUE(startmatchperiod(2));
    EXPECT_EQ(matchclock.periodlength, 80u);
    EXPECT_TRUE(PITCH_inside(player(0, 5).pos()));
    EXPECT_LT(player(0, 5).pos().z, 0) << "team 0 defends the goal at -z again";
}

TEST_F(EngineClock, EachPeriodOfExtraTimeStartsTheTeamsAtTheEntrysEnds) {
    startMatch();
    setperiodschedule(0, ScheduleKind::FullExtraTimeMatch);
    for (const uint32_t index : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(startmatchperiod(index));
        EXPECT_EQ(matchteams[0].side, ENG_period(index).side);
        EXPECT_EQ(matchteams[1].side, 1 - ENG_period(index).side);
        EXPECT_EQ(matchclock.stoppagecountdown, 9999);
    }
}

// With the spread, a keeper's 13 becomes 15; he is the stronger team's, so no bonus.
TEST_F(EngineClock, ChangedControlsDeriveTheBalanceAgainOnTheNextStep) {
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

}  // namespace
