// The period schedule, the start of a period, how scheduler ticks become simulation steps, the rating balance and
// the late lead boost, with the values worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Checks how a match is divided into time and what the clock sets off. A schedule is written into
// numbered period records, starting a period copies its record to the match clock and the teams'
// sides, and offered scheduler time is then turned into whole simulation ticks, with one tick
// being 0x10000 in 16.16 fixed point. The rating bonus and the late lead boost are worked out on
// top of that from the squads, the score and the clock. The half length is set before a match is
// loaded or started, because the expected period lengths follow from it.
constexpr int32_t kTick = 0x10000;

class MatchScheduleCases : public MatchTest {
protected:
    MatchScheduleCases() {
        matchsettings.halflength = 4;  // 240 seconds a half, 80 a period of extra time
        // Without this bit the lead boost does nothing, as the last test shows by clearing it.
        matchsettings.rulebits |= kRuleLeadBoost;
    }
    // The kick-off is left to the caller, because in a whole match either team may have the first
    // one and the others follow from it.
    static void expectPeriod(uint32_t index, PeriodKind kind, int32_t length, int32_t side) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ENG_period(index).kind, kind);
        EXPECT_EQ(ENG_period(index).length, length);
        EXPECT_EQ(ENG_period(index).side, side);
    }
};

TEST_F(MatchScheduleCases, AWholeMatchHasTwoHalvesExtraTimeAndAShootOut) {
    loadMatch();
    struct Row {
        const char* name;
        ScheduleKind kind;
        PeriodKind extraTime;
    };
    const Row rows[] = {
        {"with golden-goal extra time", ScheduleKind::GoldenGoalMatch, PeriodKind::GoldenGoal},
        {"with full extra time", ScheduleKind::FullExtraTimeMatch, PeriodKind::SecondHalf},
        {"an unknown kind plays full extra time", static_cast<ScheduleKind>(6), PeriodKind::SecondHalf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting at index 0, a whole match fills the five records 0 to 4.
        setperiodschedule(0, row.kind);
        expectPeriod(0, PeriodKind::FirstHalf, 240, 0);
        expectPeriod(1, PeriodKind::SecondHalf, 240, 1);
        // Extra time lasts a third of a half, 240 / 3 = 80 seconds, and the ends change between
        // its two periods as they do between the halves.
        expectPeriod(2, row.extraTime, 80, 0);
        expectPeriod(3, row.extraTime, 80, 1);
        expectPeriod(4, PeriodKind::ShootOut, 0, 0);
        EXPECT_EQ(ENG_period(4).kickoff, 1);
        const int32_t first = ENG_period(0).kickoff;
        // Either team may begin, so the value is read once and the other three kick-offs are
        // checked against it.
        EXPECT_TRUE(first == 0 || first == 1);
        EXPECT_EQ(ENG_period(1).kickoff, 1 - first) << "the other team kicks off the second half";
        EXPECT_EQ(ENG_period(2).kickoff, first);
        EXPECT_EQ(ENG_period(3).kickoff, 1 - first);
    }
}

TEST_F(MatchScheduleCases, SinglePeriodsAreWrittenAtTheirIndex) {
    loadMatch();
    // A drill has its own fixed length of 3000 seconds and does not follow the half length.
    setperiodschedule(0, ScheduleKind::Drill);
    expectPeriod(0, PeriodKind::FirstHalf, 3000, 0);
    EXPECT_EQ(ENG_period(0).kickoff, 0);

    setperiodschedule(1, ScheduleKind::ShootOut);
    expectPeriod(1, PeriodKind::ShootOut, 0, 0);
    EXPECT_EQ(ENG_period(1).kickoff, 1);

    // A whole match is written first so that the first half has a kick-off for extra time to take
    // over; the drill written before had put a fixed 0 there.
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    const int32_t again = ENG_period(0).kickoff;
    // One call writes two records, the index given and the next, with the golden-goal kind and the
    // second kick-off going to the other team.
    setperiodschedule(2, ScheduleKind::ExtraTime);
    expectPeriod(2, PeriodKind::GoldenGoal, 80, 0);
    expectPeriod(3, PeriodKind::GoldenGoal, 80, 1);
    EXPECT_EQ(ENG_period(2).kickoff, again) << "as the first half";
    EXPECT_EQ(ENG_period(3).kickoff, 1 - again);

    setperiodschedule(0, ScheduleKind::TargetScore);
    expectPeriod(0, PeriodKind::TargetScore, 240, 0);

    // Out of the schedule: nothing changes.
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    // Copied before the calls, so that a write past the end of the schedule that spoiled the last
    // valid records would be seen.
    const PeriodRecord before = ENG_period(4);
    const PeriodRecord lastExtra = ENG_period(3);
    setperiodschedule(6, ScheduleKind::ShootOut);
    setperiodschedule(6, ScheduleKind::Drill);
    setperiodschedule(5, ScheduleKind::ExtraTime);  // would need a sixth and seventh entry
    EXPECT_EQ(ENG_period(4).kind, before.kind);
    EXPECT_EQ(ENG_period(3).kind, lastExtra.kind);
    EXPECT_EQ(ENG_period(3).length, lastExtra.length);
}

TEST_F(MatchScheduleCases, APeriodStartsWithItsLengthTiringIntervalAndEnds) {
    matchsettings.rulebits |= kRuleRandomStoppage;
    startMatch();
    // (240 * 60 / 45) * 5 = 320 * 5: the ticks of five minutes of game time.
    EXPECT_EQ(matchclock.periodlength, 240u);
    EXPECT_EQ(matchclock.fatigueinterval, 1600u);
    EXPECT_EQ(matchclock.periodindex, 0u);
    EXPECT_EQ(matchclock.periodkind, PeriodKind::FirstHalf);
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::BallDead));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::NotStarted));
    EXPECT_GE(matchclock.stoppagecountdown, 10) << "10 + (draw & 15)";
    EXPECT_LE(matchclock.stoppagecountdown, 25);
    // The period's side goes to team 0 and the opposite one to team 1, so side 0 here gives 0 and
    // 1, and side 1 in the second half gives 1 and 0.
    EXPECT_EQ(matchteams[0].side, 0);
    EXPECT_EQ(matchteams[1].side, 1);

    // 100 seconds into the first half the match stands at 100; the second half starts at 240 whatever was played.
    matchclock.matchseconds = 100;
    matchclock.periodseconds = 100;
    // Emptied first, so that BallDead and NotStarted found after the call must have been set by it
    // and not left from the first half.
    matchclock.matchflags = {};
    matchclock.matchflags.set(MatchFlag::MatchOver, MatchFlag::Retained, MatchFlag::Stopped, MatchFlag::TimeUp);
    ASSERT_TRUE(startmatchperiod(1));
    EXPECT_EQ(matchclock.matchseconds, 240u);
    EXPECT_EQ(matchclock.periodseconds, 0u);
    EXPECT_EQ(matchclock.periodindex, 1u);
    EXPECT_EQ(matchclock.periodkind, PeriodKind::SecondHalf);
    EXPECT_EQ(matchteams[0].side, 1) << "the teams change ends";
    EXPECT_EQ(matchteams[1].side, 0);
    // Only match over and the kept flag survive; ball dead and not started are set.
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::MatchOver));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::Retained));
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::Stopped));
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::TimeUp));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::BallDead));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::NotStarted));

    EXPECT_FALSE(startmatchperiod(6)) << "no such period";
}

TEST_F(MatchScheduleCases, WithoutTheRandomStoppageRuleTheCountdownNeverRunsOut) {
    // The complement is worked out as an int, so the cast brings it back to the sixteen bits of
    // the rule field.
    matchsettings.rulebits &= static_cast<uint16_t>(~kRuleRandomStoppage);
    startMatch();
    // Far outside the 10 to 25 that the rule would draw, so the two cases cannot be confused.
    EXPECT_EQ(matchclock.stoppagecountdown, 9999);
}

TEST_F(MatchScheduleCases, TheShootOutIsTakenAtOneEnd) {
    startMatch();
    ASSERT_TRUE(startmatchperiod(kShootOutPeriod));
    EXPECT_EQ(matchclock.periodkind, PeriodKind::ShootOut);
    EXPECT_EQ(matchteams[0].side, 0);
    // In the other periods team 1 gets the opposite side; here it has to be given the same one.
    EXPECT_EQ(matchteams[1].side, 0) << "both teams take the period's end";
    // The play state set here is handed on at once by the rules' kick-off event, so it is not checked.
}

TEST_F(MatchScheduleCases, SchedulerTicksBecomeStepsOfWholeTicks) {
    struct Row {
        const char* name;
        uint32_t gamespeed;
        int32_t offered;  // 16.16, each call
        int calls;
        uint32_t ticks;  // whole simulation ticks after the calls
    };
    // The speed stretches the time offered before whole ticks are taken from it. At setting 2 each
    // call gives 4.25 ticks, so four calls run 4, 4, 4 and 5: the quarters are kept until they
    // make a whole tick, 17 together. The last two rows stand on either side of the limit, 3
    // doubled being exactly 6 and 4 doubled being cut from 8.
    const Row rows[] = {
        {"half a tick runs nothing", 0, kTick / 2, 1, 0},
        {"two halves make a tick", 0, kTick / 2, 2, 1},
        {"at clock speed", 0, 4 * kTick, 1, 4},
        {"a fortieth faster", 1, 4 * kTick, 1, 4},            // 4 + 4/64: the sixteenth of a tick carries over
        {"a sixteenth faster adds up", 2, 4 * kTick, 4, 17},  // 4.25 four times
        {"a quarter faster", 3, 4 * kTick, 1, 5},             // 4 + 1
        {"twice as fast", 4, 3 * kTick, 1, 6},
        {"no step is longer than six ticks", 4, 4 * kTick, 1, 6},  // 8 offered
    };
    for (const Row& row : rows) {
        matchsettings.gamespeed = row.gamespeed;
        startMatch();
        // Ticks are counted from here, so nothing depends on where the counter stands after the
        // start.
        const uint32_t start = matchclock.ticks;
        for (int call = 0; call < row.calls; ++call) advancematch(row.offered, row.offered);
        EXPECT_EQ(matchclock.ticks - start, row.ticks) << row.name;
    }
}

TEST_F(MatchScheduleCases, AWakeTimeEndsAStepOnItsTick) {
    startMatch();
    EXPECT_FALSE(ENG_scheduletime(0)) << "not in the future";
    EXPECT_FALSE(ENG_scheduletime(-2));
    const uint32_t start = matchclock.ticks;
    ASSERT_TRUE(ENG_scheduletime(8));
    // Asking for the same tick again is not an error and must not add a second stop.
    EXPECT_TRUE(ENG_scheduletime(8)) << "a boundary already falls there";
    advance(6);
    EXPECT_EQ(matchclock.ticks - start, 6u);
    advance(6);  // ends at the wake time, two ticks in, and keeps the other four
    EXPECT_EQ(matchclock.ticks - start, 8u);
    advance(2);  // 2 + the four kept
    // 6 + 6 + 2 = 14, so the early end delayed the four ticks but lost none of them.
    EXPECT_EQ(matchclock.ticks - start, 14u);
}

TEST_F(MatchScheduleCases, BalancingGivesTheWeakerTeamABonus) {
    struct Row {
        const char* name;
        bool balancing;
        int32_t rating0, rating1;
        int32_t bonus0, bonus1;
    };
    // When both teams are below ten, each gets what it lacks: 8 and 6 give 2 and 4. Once one of
    // them is stronger, the weaker gets the gap between them, 12 - 9 = 3, and the stronger gets
    // nothing.
    const Row rows[] = {
        {"both weak: each is raised to ten", true, 8, 6, 2, 4},
        {"both nine", true, 9, 9, 1, 1},
        {"one strong: the weaker gets the difference", true, 12, 9, 0, 3},
        {"the other way round", true, 9, 12, 3, 0},
        {"both ten", true, 10, 10, 0, 0},
        {"without balancing nobody", false, 8, 6, 0, 0},
    };
    startMatch();
    for (const Row& row : rows) {
        matchsettings.ratingbalance = row.balancing ? 1 : 0;
        for (int team = 0; team < 2; ++team) {
            const int32_t rating = team == 0 ? row.rating0 : row.rating1;
            for (PlayerAttributes& record : teamattributes[team].players) {
                // Sixteen skills get the same number, so their average is exactly the row's
                // rating; skill7, speed and stamina keep their values. The whole squad is changed,
                // so it does not matter who is in the line-up.
                for (int32_t* skill :
                     {&record.skill1, &record.skill2, &record.skill3, &record.skill4, &record.skill5, &record.skill6,
                      &record.skill8, &record.skill9, &record.skill10, &record.skill11, &record.skill12,
                      &record.skill13, &record.skill14, &record.skill15, &record.skill16, &record.skill17}) {
                    *skill = rating;
                }
            }
            // No row expects 7, so a bonus that the call failed to write would show, even where
            // the answer is 0.
            teamattributes[team].bonus = 7;
        }
        updateteambalance(false);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(teamattributes[0].bonus, row.bonus0);
        EXPECT_EQ(teamattributes[1].bonus, row.bonus1);
    }
}

TEST_F(MatchScheduleCases, ALateLeadIsDefendedWithABoost) {
    // A 240-second half: D = 13 * 240 / 256 = 12, R = 240 - seconds played. One goal up boosts when 12 < R < 24,
    // two up when 24 < R < 48, three or more always; only on seconds that are multiples of 16.
    struct Row {
        const char* name;
        PeriodKind period;
        std::array<uint32_t, 2> score;
        uint32_t seconds;
        bool boosted;
    };
    // The chosen seconds 192, 208 and 224 are 12, 13 and 14 times 16, so those rows test the time
    // left alone. Two up with 48 left fails because the limit is strict, and with 16 left because
    // that is no longer above 24. At second 1 even three goals up have to wait for the next
    // sixteenth second.
    const Row rows[] = {
        {"one up with 16 left", PeriodKind::SecondHalf, {1, 0}, 224, true},
        {"one up with 32 left", PeriodKind::SecondHalf, {1, 0}, 208, false},
        {"two up with 32 left", PeriodKind::SecondHalf, {0, 2}, 208, true},
        {"two up with 48 left", PeriodKind::SecondHalf, {2, 0}, 192, false},
        {"two up with 16 left", PeriodKind::SecondHalf, {2, 0}, 224, false},
        {"three up at the restart", PeriodKind::SecondHalf, {3, 0}, 0, true},
        {"three up off the sixteenth second", PeriodKind::SecondHalf, {3, 0}, 1, false},
        {"three up in the first half", PeriodKind::FirstHalf, {3, 0}, 0, false},
        {"level", PeriodKind::SecondHalf, {1, 1}, 224, false},
    };
    for (const Row& row : rows) {
        // The fresh start also matters for the flag: a boost left from the row before would
        // survive a call that falls off the sixteenth second.
        startMatch();
        matchclock.periodkind = row.period;
        matchclock.periodlength = 240;
        matchclock.periodseconds = row.seconds;
        matchlog.score = row.score;
        ENG_leadboost();
        // At a level score this picks team 1, which does no harm, as both teams are then expected
        // to have no boost.
        const int leader = row.score[0] > row.score[1] ? 0 : 1;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchteams[leader].teamflags.has(TeamFlag::LeadBoost), row.boosted);
        EXPECT_FALSE(matchteams[1 - leader].teamflags.has(TeamFlag::LeadBoost));
    }

    // The boost is taken back once the lead no longer calls for it, but only on a sixteenth second.
    startMatch();
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.periodlength = 240;
    matchclock.periodseconds = 224;
    matchlog.score = {1, 0};
    ENG_leadboost();
    ASSERT_TRUE(matchteams[0].teamflags.has(TeamFlag::LeadBoost));
    matchlog.score = {1, 1};
    // 225 is not a multiple of 16, so the boost stays although the score is already level; 240 is
    // 15 times 16 and ends it.
    matchclock.periodseconds = 225;
    ENG_leadboost();
    EXPECT_TRUE(matchteams[0].teamflags.has(TeamFlag::LeadBoost));
    matchclock.periodseconds = 240;
    ENG_leadboost();
    EXPECT_FALSE(matchteams[0].teamflags.has(TeamFlag::LeadBoost));

    // Not without the rule, and not in a target-score match.
    for (bool targetScore : {false, true}) {
        startMatch();
        if (targetScore) {
            // Changed after the start, so the match is set up as an ordinary one and the boost
            // alone sees the target-score type.
            matchsettings.gametype = GameType::TargetScore;
        } else {
            matchsettings.rulebits &= static_cast<uint16_t>(~kRuleLeadBoost);
        }
        matchclock.periodkind = PeriodKind::SecondHalf;
        matchclock.periodlength = 240;
        // Three up at second 0 is boosted in the table above, so here the missing rule or the game
        // type is the one reason left for no boost.
        matchclock.periodseconds = 0;
        matchlog.score = {3, 0};
        ENG_leadboost();
        EXPECT_FALSE(matchteams[0].teamflags.has(TeamFlag::LeadBoost)) << targetScore;
        // Both are put back because the loop runs twice: the second pass has to find the rule
        // switched on again, or it would not show what the game type does.
        matchsettings.gametype = GameType::Friendly;
        matchsettings.rulebits |= kRuleLeadBoost;
    }
}

}  // namespace
