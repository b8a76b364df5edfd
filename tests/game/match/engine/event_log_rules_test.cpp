// The score and the logs of goals and cards, the card bits, the counters of fouls, offsides and possession, too few
// players and the forfeit, against cases read from the rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/attributes.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Starts each test from open play and gives short names to parts of the global match state. The
// references point at live records, so what a test writes through them is what the log functions
// read.
class EventLog : public MatchTest {
protected:
    // Some tests also call this by hand for each row of a table, since GoogleTest runs it only
    // once for a whole test.
    void SetUp() override { startOpenPlay(); }
    static PlayerAttributes& record(int team, int position) { return *player(team, position).attributes; }
    // The offender is in team 0 and the victim in team 1, so a count charged to the wrong team
    // shows up.
    static MatchPlayer& offender() { return *matchteams[0].players[5]; }
    static MatchPlayer& victim() { return *matchteams[1].players[7]; }
};

// The fields up to penalty are the input. The rest is what the call must leave behind: the score
// of each team, the shoot-out mark of the log entry and the two counts of the scorer.
struct GoalCase {
    const char* name;
    uint32_t gametype;
    PeriodKind kind;
    int32_t team;
    bool owngoal, penalty;
    uint32_t score0, score1;
    bool shootOutBit;
    int32_t goalstat, owngoalstat;
};
// The own goal is logged under the scorer's team 0 while the score goes to team 1, and it adds to
// his own-goal count only. The last row expects no shoot-out mark although nothing is scored: the
// mark goes with the shoot-out period, and that row is played in the first half.
constexpr GoalCase kGoalCases[] = {
    {"a goal for team 0", 0, PeriodKind::FirstHalf, 0, false, false, 1, 0, false, 1, 0},
    {"a goal for team 1 from a penalty", 0, PeriodKind::SecondHalf, 1, false, true, 0, 1, false, 1, 0},
    {"an own goal counts for the other team", 0, PeriodKind::FirstHalf, 0, true, false, 0, 1, false, 0, 1},
    {"a penalty in golden-goal time", 0, PeriodKind::GoldenGoal, 0, false, true, 1, 0, false, 1, 0},
    {"a shoot-out kick is logged but not scored", 0, PeriodKind::ShootOut, 0, false, true, 0, 0, true, 0, 0},
    {"a shoot-out-only match scores nothing", 3, PeriodKind::FirstHalf, 1, false, true, 0, 0, false, 0, 0},
};

TEST_F(EventLog, AGoalRaisesTheScoreAndIsLogged) {
    for (const GoalCase& c : kGoalCases) {
        SCOPED_TRACE(c.name);
        // Empties the log for each case, so the score starts from nil and the entry is found at
        // index 0.
        matchlog = {};
        matchsettings.gametype = static_cast<GameType>(c.gametype);
        matchclock.periodkind = c.kind;
        PlayerAttributes& scorer = record(c.team, 9);
        // Several cases share a scorer, so his counts are cleared to let the table give absolute
        // numbers and not differences.
        scorer.goalstat = 0;
        scorer.owngoalstat = 0;
        EVLOG_goal(c.team, 9, c.owngoal, c.penalty, 1234);
        EXPECT_EQ(matchlog.score[0], c.score0);
        EXPECT_EQ(matchlog.score[1], c.score1);
        ASSERT_EQ(matchlog.goalCount, 1u);
        const GoalLogEntry& entry = matchlog.goals[0];
        EXPECT_EQ(entry.team, c.team);
        EXPECT_EQ(entry.ownGoal, c.owngoal);
        EXPECT_EQ(entry.penalty, c.penalty);
        EXPECT_EQ(entry.shootOut, c.shootOutBit);
        // The entry names the player by his squad index, not by the position 9 that was passed in.
        EXPECT_EQ(entry.squadindex, scorer.squadindex);
        EXPECT_EQ(entry.time, 1234);
        EXPECT_EQ(scorer.goalstat, c.goalstat);
        EXPECT_EQ(scorer.owngoalstat, c.owngoalstat);
    }
}

TEST_F(EventLog, FullLogsDropTheirOldestEntry) {
    matchlog = {};
    // Logs 81 goals at times 0 to 80 into 80 places. The entry of time 0 drops out, so the times
    // run from 1 at the front to 80 at the end. The score does not depend on the log and counts
    // all 81.
    for (int32_t time = 0; time <= 80; ++time) EVLOG_goal(0, 4, false, false, time);
    EXPECT_EQ(matchlog.goalCount, 80u);
    EXPECT_EQ(matchlog.goals[0].time, 1);
    EXPECT_EQ(matchlog.goals[79].time, 80);
    EXPECT_EQ(matchlog.score[0], 81u);

    // The team's card counter is not cleared here, so the test compares it with its earlier value.
    // 21 cards go into 20 places, but the counter still rises by 21.
    const uint32_t cards = teamattributes[1].cards;
    for (int32_t time = 0; time <= 20; ++time) EVLOG_card(1, 2, time == 20, time);
    EXPECT_EQ(matchlog.cardCount, 20u);
    EXPECT_EQ(matchlog.cards[0].time, 1);
    EXPECT_EQ(matchlog.cards[19].time, 20);
    EXPECT_TRUE(matchlog.cards[19].sendsOff);
    EXPECT_FALSE(matchlog.cards[18].sendsOff);
    EXPECT_EQ(matchlog.cards[19].team, 1);
    EXPECT_EQ(matchlog.cards[19].squadindex, record(1, 2).squadindex);
    EXPECT_EQ(teamattributes[1].cards, cards + 21);
}

TEST_F(EventLog, CardsSetTheBookingBits) {
    // A second yellow replaces the booking with a red card, while a direct red leaves an earlier
    // booking in place, so the two ways of being sent off can be told apart by the Booked bit. The
    // Unpunished bit is cleared only by the first yellow.
    constexpr struct {
        const char* name;
        bool bookedBefore;
        Card card;
        bool booked, redCard, sentOff, unpunished;
    } kCases[] = {
        {"a first yellow books him", false, Card::Yellow, true, false, false, false},
        {"a second yellow sends him off", true, Card::Yellow, false, true, true, true},
        {"a red sends him off", false, Card::Red, false, true, true, true},
        {"a red after a yellow keeps the yellow", true, Card::Red, true, true, true, true},
        {"no card changes nothing", false, Card::None, false, false, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes& r = teamattributes[0].players[5];
        r.attrflags = Flags<AttrFlag>{};
        // Set in advance so that the test can see which cards clear it and which leave it alone.
        r.attrflags.set(AttrFlag::Unpunished);
        if (c.bookedBefore) {
            r.attrflags.set(AttrFlag::Booked);
        }
        EVLOG_book(0, 5, c.card);
        EXPECT_EQ(r.attrflags.has(AttrFlag::Booked), c.booked);
        EXPECT_EQ(r.attrflags.has(AttrFlag::RedCard), c.redCard);
        EXPECT_EQ(r.attrflags.has(AttrFlag::SentOff), c.sentOff);
        EXPECT_EQ(r.attrflags.has(AttrFlag::Unpunished), c.unpunished);
    }
    // An injured player keeps his injury when booked.
    PlayerAttributes& injured = teamattributes[0].players[6];
    injured.attrflags = Flags<AttrFlag>{};
    injured.attrflags.set(AttrFlag::Injured);
    // The card must change its own bits and leave the others, so the flags may not be overwritten
    // as a whole.
    EVLOG_book(0, 6, Card::Yellow);
    EXPECT_TRUE(injured.attrflags.has(AttrFlag::Injured));
    EXPECT_TRUE(injured.attrflags.has(AttrFlag::Booked));
}

// The statistics of fouls and offsides, counted from the referee's record of the last offence.
TEST_F(EventLog, AFoulCountsOnlyWithBothAnOffenderAndAVictim) {
    struct Row {
        const char* name;
        bool withOffender;
        bool withVictim;
        int32_t counted;
    };
    const Row rows[] = {
        {"both", true, true, 1},
        {"no victim", true, false, 0},
        {"no offender", false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // These are copies, not references, so they keep the values from before the call while the
        // live records change.
        const PlayerAttributes offenderBefore = *offender().attributes;
        const PlayerAttributes victimBefore = *victim().attributes;
        const uint32_t foulsBefore[2] = {teamattributes[0].fouls, teamattributes[1].fouls};
        foulrecord = FoulRecord{};
        foulrecord.kind = FoulKind::Plain;
        foulrecord.offender = row.withOffender ? &offender() : nullptr;
        foulrecord.victim = row.withVictim ? &victim() : nullptr;
        EVLOG_foul();
        // The offender gains a foul made and the victim a foul suffered. The checks between them
        // make sure that neither gets the other's count.
        EXPECT_EQ(offender().attributes->foulstat, offenderBefore.foulstat + row.counted);
        EXPECT_EQ(offender().attributes->fouledstat, offenderBefore.fouledstat);
        EXPECT_EQ(victim().attributes->fouledstat, victimBefore.fouledstat + row.counted);
        EXPECT_EQ(victim().attributes->foulstat, victimBefore.foulstat);
        // The offender's team is charged, not the victim's.
        EXPECT_EQ(teamattributes[0].fouls, foulsBefore[0] + row.counted);
        EXPECT_EQ(teamattributes[1].fouls, foulsBefore[1]);
    }
}

TEST_F(EventLog, AnOffsideCountsForTheOffenderAndHisTeam) {
    struct Row {
        const char* name;
        bool withOffender;
        int32_t counted;
    };
    const Row rows[] = {{"an offender", true, 1}, {"nobody", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        const int32_t before = offender().attributes->offsidestat;
        // Both teams are remembered, as the count must rise for the offender's team and stay the
        // same for the other.
        const uint32_t offsidesBefore[2] = {teamattributes[0].offsides, teamattributes[1].offsides};
        foulrecord = FoulRecord{};
        foulrecord.kind = FoulKind::Offside;
        foulrecord.offender = row.withOffender ? &offender() : nullptr;
        EVLOG_offside();
        EXPECT_EQ(offender().attributes->offsidestat, before + row.counted);
        EXPECT_EQ(teamattributes[0].offsides, offsidesBefore[0] + row.counted);
        EXPECT_EQ(teamattributes[1].offsides, offsidesBefore[1]);
    }
}

// The middle third reaches a sixth of the length from the centre line: 944 on the large pitch.
TEST_F(EventLog, PossessionGoesToTheThirdTheBallIsIn) {
    // The ball positions below hold only under these two conditions: 5664 / 6 = 944 sets the edge
    // of the middle third, and side 0 makes team 0 attack towards +z.
    ASSERT_EQ(pitch.length, 5664);
    ASSERT_EQ(matchteams[0].side, 0);
    // The edge itself belongs to the middle: 944 counts there and 945 does not. For team 1 the
    // signs are turned round, so -945 is its attacking third and 945 its own.
    constexpr struct {
        const char* name;
        int32_t team, ballz;
        bool inPlay;
        uint32_t attacking, middle, own;
    } kCases[] = {
        {"on the edge of the middle", 0, 944, true, 0, 5, 0},
        {"a unit into team 0's attacking third", 0, 945, true, 5, 0, 0},
        {"a unit into team 0's own third", 0, -945, true, 0, 0, 5},
        {"team 1 attacks towards -z", 1, -945, true, 5, 0, 0},
        {"team 1's own third", 1, 945, true, 0, 0, 5},
        {"the other edge of the middle", 1, -944, true, 0, 5, 0},
        {"nobody holds it", kNoTeam, 0, true, 0, 0, 0},
        {"the ball is dead", 0, 0, false, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Times add up from call to call, so both teams are cleared for the exact numbers in the
        // table to hold.
        for (TeamAttributes& each : teamattributes) each.possession = {};
        enginestate.playstate = c.inPlay ? PlayState::InPlay : PlayState::ThrowIn;
        // The first argument is the amount of time to add, which is why each row that counts
        // expects a 5 in one third.
        EVLOG_possession(5, c.team, c.ballz);
        // kNoTeam is no index into the teams, so that row looks at team 0 here and at team 1
        // below. Together the two checks show that neither team was given any time.
        const PossessionTimes& times = teamattributes[c.team == kNoTeam ? 0 : c.team].possession;
        EXPECT_EQ(times.attackingThird, c.attacking);
        EXPECT_EQ(times.middleThird, c.middle);
        EXPECT_EQ(times.ownThird, c.own);
        const PossessionTimes& other = teamattributes[c.team == 1 ? 0 : 1].possession;
        EXPECT_EQ(other.attackingThird + other.middleThird + other.ownThird, 0u);
    }
}

TEST_F(EventLog, SixPlayersAreTooFewExceptInTraining) {
    constexpr struct {
        const char* name;
        GameType gametype;
        int32_t players;
        bool tooFew;
    } kCases[] = {
        {"six", GameType::Friendly, 6, true},
        {"seven", GameType::Friendly, 7, false},
        {"six in training", GameType::Training, 6, false},
        {"none at all", GameType::Season, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.gametype;
        // The fixture's real player count is put back after each case, so the made-up number does
        // not outlive the check it was meant for.
        const int32_t count = matchteams[1].playerCount;
        matchteams[1].playerCount = c.players;
        EXPECT_EQ(teamtoofewplayers(1), c.tooFew);
        matchteams[1].playerCount = count;
    }
}

TEST_F(EventLog, AForfeitEndsTwoNilWhateverTheScore) {
    // Team 1 leads 3-0 before it forfeits, so the test shows that the lead is thrown away and not
    // added to the two goals.
    matchlog = {};
    EVLOG_goal(1, 9, false, false, 10);
    EVLOG_goal(1, 9, false, false, 20);
    EVLOG_goal(1, 9, false, false, 30);
    // These counts are written straight into players with no logged goal. The forfeit must
    // therefore clear every player's record, not just those of the scorers in the log.
    teamattributes[0].players[20].goalstat = 4;
    teamattributes[0].players[21].owngoalstat = 2;
    EVLOG_forfeit(1);
    EXPECT_EQ(matchlog.score[1], 0u);
    EXPECT_EQ(matchlog.score[0], 2u);
    EXPECT_EQ(matchlog.goalCount, 0u);
    EXPECT_TRUE(teamattributes[1].resultflags.has(ResultFlag::Forfeited));
    EXPECT_FALSE(teamattributes[0].resultflags.has(ResultFlag::Forfeited));
    for (const TeamAttributes& team : teamattributes)
        for (const PlayerAttributes& r : team.players) {
            EXPECT_EQ(r.goalstat, 0);
            EXPECT_EQ(r.owngoalstat, 0);
        }
    // The argument is the team that gives up. A second forfeit by the other side turns the result
    // round to 0-2, so the score is set afresh and does not build up.
    EVLOG_forfeit(0);
    EXPECT_EQ(matchlog.score[0], 0u);
    EXPECT_EQ(matchlog.score[1], 2u);
}

}  // namespace
