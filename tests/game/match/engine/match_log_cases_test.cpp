// The score, the goal and card logs, bookings, possession by thirds and forfeits, with the values read from the rules.
// In the plain match the first eleven start in the order of their places, so line-up position p is squad entry p.
#include <gtest/gtest.h>

#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Calls the match log's functions and checks what they leave behind in the score, the goal and
// card lists, the players' flags and the statistics. The constructor starts a match, puts it in
// the first half and empties the log, so a test begins without goals or cards. The records are
// global and lie in two places: the log holds the score and the entries, while goals per player
// and cards and possession per team belong to the team attributes and are cleared separately. Game
// type, period kind, play state and side also steer the results, so tests write them before the
// call.
class MatchLogCases : public MatchTest {
protected:
    MatchLogCases() {
        startMatch();
        matchclock.periodkind = PeriodKind::FirstHalf;
        matchlog = MatchLog{};
    }
    // Entries beyond the first eleven reach squad members outside the line-up, which the forfeit
    // test makes use of.
    static PlayerAttributes& record(int team, int entry) { return teamattributes[team].players[entry]; }
};

TEST_F(MatchLogCases, AGoalIsScoredCountedAndLogged) {
    struct Row {
        const char* name;
        GameType gametype;
        PeriodKind period;
        int32_t team, position;
        bool owngoal, penalty;
        std::array<uint32_t, 2> score;
        bool shootOutBit;
        int32_t goalstat, owngoalstat;
    };
    // The score, the log and the player's own count part ways here. An own goal by team 0 gives
    // {0, 1} and raises his own-goal count, not his goals. A kick in a shoot-out is logged but
    // changes neither the score nor his count.
    const Row rows[] = {
        {"a goal in open play", GameType::Friendly, PeriodKind::FirstHalf, 1, 9, false, false, {0, 1}, false, 1, 0},
        {"an own goal counts for the other team",
         GameType::Friendly,
         PeriodKind::SecondHalf,
         0,
         3,
         true,
         false,
         {0, 1},
         false,
         0,
         1},
        {"a penalty", GameType::Friendly, PeriodKind::GoldenGoal, 0, 10, false, true, {1, 0}, false, 1, 0},
        {"a shoot-out kick is logged but not scored",
         GameType::Friendly,
         PeriodKind::ShootOut,
         0,
         8,
         false,
         true,
         {0, 0},
         true,
         0,
         0},
        {"a shoot-out-only match scores nothing",
         GameType::ShootOut,
         PeriodKind::FirstHalf,
         1,
         7,
         false,
         true,
         {0, 0},
         false,
         0,
         0},
    };
    for (const Row& row : rows) {
        matchlog = MatchLog{};
        // The player's counts are not part of the log, so emptying the log does not reset them.
        record(row.team, row.position).goalstat = 0;
        record(row.team, row.position).owngoalstat = 0;
        matchsettings.gametype = row.gametype;
        matchclock.periodkind = row.period;
        EVLOG_goal(row.team, row.position, row.owngoal, row.penalty, 1234);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchlog.score, row.score);
        // Stops the test if nothing was logged, as the checks below read the first entry.
        ASSERT_EQ(matchlog.goalCount, 1u);
        const GoalLogEntry& entry = matchlog.goals[0];
        EXPECT_EQ(entry.team, row.team) << "the scorer's own team, even for an own goal";
        EXPECT_EQ(entry.ownGoal, row.owngoal);
        EXPECT_EQ(entry.penalty, row.penalty);
        // The mark follows the kind of period, not the game type: the shoot-out-only match is
        // played here in a first-half period and its entry stays unmarked.
        EXPECT_EQ(entry.shootOut, row.shootOutBit);
        EXPECT_EQ(entry.squadindex, row.position);
        EXPECT_EQ(entry.time, 1234);
        EXPECT_EQ(record(row.team, row.position).goalstat, row.goalstat);
        EXPECT_EQ(record(row.team, row.position).owngoalstat, row.owngoalstat);
    }
}

TEST_F(MatchLogCases, FullLogsDropTheirOldestEntry) {
    // The time is used as a serial number, so the checks can tell which entry stands in which
    // place.
    for (int32_t goal = 0; goal < 80; ++goal) EVLOG_goal(0, 9, false, false, goal);
    EXPECT_EQ(matchlog.goalCount, 80u);
    EXPECT_EQ(matchlog.goals[0].time, 0);
    EVLOG_goal(1, 10, false, false, 80);
    EXPECT_EQ(matchlog.goalCount, 80u) << "the 81st goal";
    // The entries move down by one: time 0 is lost, 1 to 79 fill places 0 to 78, and the new goal
    // takes place 79. The list stays in the order of scoring.
    EXPECT_EQ(matchlog.goals[0].time, 1);
    EXPECT_EQ(matchlog.goals[78].time, 79);
    EXPECT_EQ(matchlog.goals[79].time, 80);
    EXPECT_EQ(matchlog.goals[79].team, 1);
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{80, 1})) << "the score is not a log";

    // This count belongs to the team and is not limited by the list: twenty cards and one more
    // give 21, although the list still holds 20.
    teamattributes[1].cards = 0;
    for (int32_t card = 0; card < 20; ++card) EVLOG_card(1, 4, false, card);
    EXPECT_EQ(matchlog.cardCount, 20u);
    EVLOG_card(1, 5, true, 20);
    EXPECT_EQ(matchlog.cardCount, 20u) << "the 21st card";
    EXPECT_EQ(matchlog.cards[0].time, 1);
    EXPECT_EQ(matchlog.cards[19].time, 20);
    EXPECT_TRUE(matchlog.cards[19].sendsOff);
    EXPECT_EQ(matchlog.cards[19].squadindex, 5);
    EXPECT_EQ(matchlog.cards[19].team, 1);
    // The entry before it is still the card of time 19, so its mark moved down together with the
    // rest of the entry.
    EXPECT_FALSE(matchlog.cards[18].sendsOff);
    EXPECT_EQ(teamattributes[1].cards, 21u);
}

TEST_F(MatchLogCases, ASecondYellowCardSendsThePlayerOff) {
    struct Row {
        const char* name;
        uint8_t before;  // Booked 0x02, Unpunished 0x04, RedCard 0x08, SentOff 0x20
        Card card;
        uint8_t after;
    };
    // Sending off sets RedCard and SentOff, 0x08 + 0x20 = 0x28. A second yellow turns Booked into
    // that, so 0x02 becomes 0x28, while a straight red adds to it: 0x02 + 0x28 = 0x2A. A first
    // yellow swaps Unpunished for Booked, 0x04 to 0x02.
    const Row rows[] = {
        {"a first yellow", 0x04, Card::Yellow, 0x02}, {"a second yellow", 0x02, Card::Yellow, 0x28},
        {"a straight red", 0x00, Card::Red, 0x28},    {"a red after a yellow keeps the yellow", 0x02, Card::Red, 0x2A},
        {"no card", 0x06, Card::None, 0x06},          {"an injured player keeps his injury", 0x01, Card::Yellow, 0x03},
    };
    for (const Row& row : rows) {
        PlayerAttributes& booked = record(0, 6);
        // The same player is used for all the rows, so his flags are rebuilt from none before each
        // booking.
        booked.attrflags = {};
        for (AttrFlag flag : {AttrFlag::Injured, AttrFlag::Booked, AttrFlag::Unpunished, AttrFlag::RedCard,
                              AttrFlag::Substituted, AttrFlag::SentOff, AttrFlag::Exhausted}) {
            booked.attrflags.assign(flag, (row.before & static_cast<uint8_t>(flag)) != 0);
        }
        EVLOG_book(0, 6, row.card);
        // The flags are gathered back into one byte, so a flag that was wrongly set or lost shows
        // up as well as the expected ones.
        uint8_t after = 0;
        for (AttrFlag flag : {AttrFlag::Injured, AttrFlag::Booked, AttrFlag::Unpunished, AttrFlag::RedCard,
                              AttrFlag::Substituted, AttrFlag::SentOff, AttrFlag::Exhausted}) {
            if (booked.attrflags.has(flag)) after |= static_cast<uint8_t>(flag);
        }
        EXPECT_EQ(after, row.after) << row.name;
    }
}

TEST_F(MatchLogCases, PossessionIsCountedInTheThirdWhereTheBallIs) {
    enum Third { None, Attacking, Middle, Own };
    // The halfway line is z = 0, so the middle third reaches a sixth of the length either way.
    // Both of its lines still belong to it.
    const int32_t t = pitch.length / 6;
    struct Row {
        const char* name;
        int32_t team, side, ballz;
        PlayState state;
        Third third;
    };
    // Team 2 stands for nobody on the ball. For a team on side 1 the ends are swapped: -t - 1 is
    // its attacking third and t + 1 its own.
    const Row rows[] = {
        {"on the line of the far third is the middle", 0, 0, t, PlayState::InPlay, Middle},
        {"just beyond it is attacking", 0, 0, t + 1, PlayState::InPlay, Attacking},
        {"on the line of the near third is the middle", 0, 0, -t, PlayState::InPlay, Middle},
        {"just beyond it is the own third", 0, 0, -t - 1, PlayState::InPlay, Own},
        {"a team at the other end attacks towards -z", 1, 1, -t - 1, PlayState::InPlay, Attacking},
        {"and defends +z", 1, 1, t + 1, PlayState::InPlay, Own},
        {"nobody on the ball", 2, 0, 0, PlayState::InPlay, None},
        {"the ball is dead", 0, 0, 0, PlayState::ThrowIn, None},
    };
    for (const Row& row : rows) {
        for (TeamAttributes& team : teamattributes) team.possession = {};
        // Nobody on the ball has no team record, so the side is written just for teams 0 and 1.
        if (row.team < 2) matchteams[row.team].side = row.side;
        enginestate.playstate = row.state;
        EVLOG_possession(5, row.team, row.ballz);
        SCOPED_TRACE(row.name);
        // Both teams and all their thirds are read, so time credited to the wrong team or counted
        // twice is noticed too.
        for (int team = 0; team < 2; ++team) {
            const bool counted = team == row.team;
            EXPECT_EQ(teamattributes[team].possession.attackingThird, counted && row.third == Attacking ? 5u : 0u);
            EXPECT_EQ(teamattributes[team].possession.middleThird, counted && row.third == Middle ? 5u : 0u);
            EXPECT_EQ(teamattributes[team].possession.ownThird, counted && row.third == Own ? 5u : 0u);
        }
    }
}

TEST_F(MatchLogCases, ATeamOfSixOrFewerIsTooFew) {
    struct Row {
        const char* name;
        GameType gametype;
        int32_t players;
        bool tooFew;
    };
    // Six is the last number that is too few and seven the first that will do; a drill is exempt
    // from the limit.
    const Row rows[] = {
        {"six players", GameType::Friendly, 6, true},
        {"seven players", GameType::Friendly, 7, false},
        {"none at all", GameType::Season, 0, true},
        {"six in a drill are enough", GameType::Training, 6, false},
    };
    for (const Row& row : rows) {
        matchsettings.gametype = row.gametype;
        const int32_t kept = matchteams[1].playerCount;
        matchteams[1].playerCount = row.players;
        EXPECT_EQ(teamtoofewplayers(1), row.tooFew) << row.name;
        // The count was changed without touching the line-up, so it is put back before the next
        // row and before the fixture ends.
        matchteams[1].playerCount = kept;
    }
}

TEST_F(MatchLogCases, AForfeitEndsTwoNilToTheOtherTeamWhateverTheScore) {
    EVLOG_goal(1, 9, false, false, 100);
    EVLOG_goal(1, 9, false, false, 200);
    // An own goal by team 1 counts for team 0, which with the goal below makes it 2-2. The forfeit
    // then has something to take from one team and nothing to add to the other.
    EVLOG_goal(1, 3, true, false, 300);
    EVLOG_goal(0, 9, false, false, 400);
    // Neither player is in the first eleven, so the counts are cleared only if the forfeit goes
    // through the whole squad.
    record(0, 20).goalstat = 4;
    record(1, 21).owngoalstat = 2;
    ASSERT_EQ(matchlog.score, (std::array<uint32_t, 2>{2, 2}));
    EVLOG_forfeit(1);
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{2, 0}));
    EXPECT_EQ(matchlog.goalCount, 0u);
    EXPECT_TRUE(teamattributes[1].resultflags.has(ResultFlag::Forfeited));
    EXPECT_FALSE(teamattributes[0].resultflags.has(ResultFlag::Forfeited));
    for (int team = 0; team < 2; ++team) {
        for (const PlayerAttributes& player : teamattributes[team].players) {
            EXPECT_EQ(player.goalstat, 0);
            EXPECT_EQ(player.owngoalstat, 0);
        }
    }

    // The argument is the team that gives up. A second forfeit replaces the score instead of
    // adding to it, so {2, 0} turns into {0, 2}.
    EVLOG_forfeit(0);
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{0, 2}));
}

}  // namespace
