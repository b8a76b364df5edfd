// A result in the table, and how a group's table is ranked: points first, then the group's own tie-break rules in their
// order, with head-to-head points among teams that are level.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/records.h"
#include "game/data/tournament/standings.h"

namespace {

using enum TieBreak;

// The expected rows are compared whole, so a field that a case does not name must still hold its
// default: an away win that also added to homeGoals would fail.
struct ResultCase {
    const char* name;
    // Signed, because a loss may cost points: with -1 the loser goes from 4 to 3.
    int lossPoints;
    uint8_t homeGoals;
    uint8_t awayGoals;
    TournTableRow home;  // after the result
    TournTableRow away;
};

// Team 1 at home to team 2; before it each has played 2 and has 4 points.
const ResultCase kResults[] = {
    {"a home win",
     0,
     2,
     1,
     {.team = 1, .played = 3, .won = 1, .points = 7, .goalsFor = 2, .goalsAgainst = 1, .homeGoals = 2},
     {.team = 2, .played = 3, .lost = 1, .points = 4, .goalsFor = 1, .goalsAgainst = 2, .awayGoals = 1}},
    {"an away win counts as an away win too",
     0,
     0,
     2,
     {.team = 1, .played = 3, .lost = 1, .points = 4, .goalsFor = 0, .goalsAgainst = 2},
     {.team = 2, .played = 3, .won = 1, .wonAway = 1, .points = 7, .goalsFor = 2, .goalsAgainst = 0, .awayGoals = 2}},
    {"a draw",
     0,
     1,
     1,
     {.team = 1, .played = 3, .drawn = 1, .points = 5, .goalsFor = 1, .goalsAgainst = 1, .homeGoals = 1},
     {.team = 2, .played = 3, .drawn = 1, .points = 5, .goalsFor = 1, .goalsAgainst = 1, .awayGoals = 1}},
    {"a goalless draw",
     0,
     0,
     0,
     {.team = 1, .played = 3, .drawn = 1, .points = 5},
     {.team = 2, .played = 3, .drawn = 1, .points = 5}},
    {"points for a loss may be taken away",
     -1,
     1,
     0,
     {.team = 1, .played = 3, .won = 1, .points = 7, .goalsFor = 1, .homeGoals = 1},
     {.team = 2, .played = 3, .lost = 1, .points = 3, .goalsAgainst = 1}},
    {"points for a loss may be given",
     1,
     0,
     3,
     {.team = 1, .played = 3, .lost = 1, .points = 5, .goalsAgainst = 3},
     {.team = 2, .played = 3, .won = 1, .wonAway = 1, .points = 7, .goalsFor = 3, .awayGoals = 3}},
};

TEST(LeagueTableCases, AResultUpdatesBothRows) {
    for (const ResultCase& c : kResults) {
        TournGroup group;
        group.size = 2;
        group.winPoints = 3;
        group.drawPoints = 1;
        group.lossPoints = c.lossPoints;
        group.teams = {1, 2};
        // The away team's row comes first: rows are found by team.
        group.rows = {{.team = 2, .played = 2, .points = 4}, {.team = 1, .played = 2, .points = 4}};
        TournFixture fixture;
        fixture.home = 1;
        fixture.away = 2;
        fixture.homeGoals = c.homeGoals;
        fixture.awayGoals = c.awayGoals;
        // Both rows change in this one call: in the home win team 1 goes from 4 points to 4 + 3 =
        // 7 and team 2 stays at 4 + 0, while played goes from 2 to 3 in each.
        TOURN_updaterows(group, fixture);
        // Row 1 is the home team's, as the rows were given away team first. The update leaves them
        // in that order; ranking is a step of its own.
        EXPECT_EQ(group.rows[1], c.home) << c.name;
        EXPECT_EQ(group.rows[0], c.away) << c.name;
    }
}

TournTableRow row(TeamId team, int points, int goalsFor, int goalsAgainst) {
    return {.team = team, .points = points, .goalsFor = goalsFor, .goalsAgainst = goalsAgainst};
}

// Changes its own copy of the row and returns it, so that calls can be nested in the tables. Home
// and away goals need not add up to goalsFor: the cases about wins pass 0 and 0 beside 3 goals
// for.
TournTableRow with(TournTableRow row, int homeGoals, int awayGoals, int won = 0, int wonAway = 0) {
    row.homeGoals = homeGoals;
    row.awayGoals = awayGoals;
    row.won = won;
    row.wonAway = wonAway;
    return row;
}

struct RankCase {
    const char* name;
    std::vector<TieBreak> rules;
    std::vector<TournTableRow> rows;  // in their order before ranking
    // The position in this list is what UserOrder compares; {2, 1} puts team 2 ahead of team 1.
    std::vector<TeamId> userTeams;
    std::vector<TeamId> expected;
};

// In "better goal difference" team 1 has 5 - 4 = 1 and team 2 has 3 - 1 = 2, so the team with
// fewer goals goes first. In the last case the rows have 1, 1 and 3 points, and one swap of first
// and third gives 3, 2, 1. A stable sort would give 3, 1, 2, so putting one in place of the
// exchange would change the tables.
const RankCase kRanks[] = {
    {"more points go higher whatever the goals", {GoalsFor}, {row(1, 3, 9, 0), row(2, 6, 0, 0)}, {}, {2, 1}},
    {"more goals for", {GoalsFor}, {row(1, 6, 3, 3), row(2, 6, 4, 4)}, {}, {2, 1}},
    {"more goals at home", {HomeGoals}, {with(row(1, 6, 3, 3), 1, 2), with(row(2, 6, 3, 3), 2, 1)}, {}, {2, 1}},
    {"more goals away", {AwayGoals}, {with(row(1, 6, 3, 3), 2, 1), with(row(2, 6, 3, 3), 1, 2)}, {}, {2, 1}},
    {"more goals away, doubled",
     {AwayGoalsDoubled},
     {with(row(1, 6, 3, 3), 2, 1), with(row(2, 6, 3, 3), 1, 2)},
     {},
     {2, 1}},
    {"a rule of no effect leaves the order", {NoEffect}, {row(1, 6, 3, 3), row(2, 6, 9, 0)}, {}, {1, 2}},
    {"a rule of no effect passes to the next", {NoEffect, GoalsFor}, {row(1, 6, 3, 3), row(2, 6, 4, 4)}, {}, {2, 1}},
    {"better goal difference", {GoalDifference}, {row(1, 6, 5, 4), row(2, 6, 3, 1)}, {}, {2, 1}},
    {"goal difference is signed", {GoalDifference}, {row(2, 6, 1, 2), row(1, 6, 2, 1)}, {}, {1, 2}},
    {"more wins", {Wins}, {with(row(1, 6, 3, 3), 0, 0, 1), with(row(2, 6, 3, 3), 0, 0, 2)}, {}, {2, 1}},
    {"more away wins", {AwayWins}, {with(row(1, 6, 3, 3), 0, 0, 2, 0), with(row(2, 6, 3, 3), 0, 0, 2, 1)}, {}, {2, 1}},
    {"the earlier of the user's teams", {UserOrder}, {row(1, 6, 3, 3), row(2, 6, 3, 3)}, {2, 1}, {2, 1}},
    {"a team that is not the user's counts after those that are",
     {UserOrder},
     {row(1, 6, 3, 3), row(2, 6, 3, 3)},
     {2},
     {2, 1}},
    {"the user's order decides whatever follows it",
     {UserOrder, GoalsFor},
     {row(1, 6, 3, 3), row(2, 6, 4, 4)},
     {1, 2},
     {1, 2}},
    {"the first rule that tells the rows apart decides",
     {GoalsFor, GoalDifference},
     {row(1, 6, 4, 3), row(2, 6, 3, 0)},
     {},
     {1, 2}},
    {"the same rules the other way round", {GoalDifference, GoalsFor}, {row(1, 6, 4, 3), row(2, 6, 3, 0)}, {}, {2, 1}},
    {"rows level on every rule keep their order",
     {GoalsFor, GoalDifference},
     {row(2, 6, 3, 1), row(1, 6, 3, 1)},
     {},
     {2, 1}},
    // The points pass swaps 1 and 3 over 2, which is level with 1 and which nothing sets apart from it.
    {"the points pass is an exchange: a swap turns level rows round",
     {NoEffect},
     {row(1, 1, 0, 0), row(2, 1, 0, 0), row(3, 3, 0, 0)},
     {},
     {3, 2, 1}},
};

std::vector<TeamId> order(const TournGroup& group) {
    std::vector<TeamId> teams;
    // Read from the rows and not from group.teams, since the rows are what ranking moves.
    for (const TournTableRow& r : group.rows) teams.push_back(r.team);
    return teams;
}

// The user's teams are added in the given order, which UserOrder depends on. The kind is set in
// both places that hold it and matters for head-to-head, where the cup and the league differ on
// who is level.
std::unique_ptr<TMCUP> leagueWith(std::vector<TeamId> userTeams, TournKind kind = TournKind::AlbriaLeague) {
    auto state = std::make_unique<TMCUP>();
    state->kind = kind;
    state->description.kind = kind;
    for (TeamId team : userTeams) state->competition.userTeams.push_back({team, false});
    state->competition.stage.format = TournFormat::League;
    state->competition.stage.groupCount = 1;
    return state;
}

// Size and teams are taken from the rows, so the three agree. The fixture fields are left for the
// caller to fill, as ranking without head-to-head needs none.
TournGroup groupOf(const std::vector<TournTableRow>& rows, const std::vector<TieBreak>& rules) {
    TournGroup group;
    group.size = static_cast<int>(rows.size());
    group.meetings = 2;
    group.winPoints = 3;
    group.drawPoints = 1;
    group.tieBreaks = rules;
    group.rows = rows;
    for (const TournTableRow& r : rows) group.teams.push_back(r.team);
    return group;
}

TEST(LeagueTableCases, RankingByPointsAndTheGroupsRules) {
    for (const RankCase& c : kRanks) {
        auto state = leagueWith(c.userTeams);
        TournGroup group = groupOf(c.rows, c.rules);
        // The group stands outside the state here, which is enough because no case in kRanks uses
        // HeadToHead and so none needs the stage's fixtures.
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), c.expected) << c.name;
    }
}

struct Meeting {
    TeamId home;
    TeamId away;
    uint8_t homeGoals;
    uint8_t awayGoals;
    // An unplayed meeting may still carry a score; the case with 0-1 and false shows that the
    // flag, not the goals, decides.
    bool played = true;
};

struct HeadToHeadCase {
    const char* name;
    // Decides which teams form a run: in the league they must also agree on goal difference and
    // goals for, in the continental cup points are enough.
    TournKind kind;
    std::vector<TieBreak> rules;
    std::vector<TournTableRow> rows;
    std::vector<Meeting> meetings;
    std::vector<TeamId> userTeams;
    std::vector<TeamId> expected;
};

// Two cases share their rows and differ in the kind: team 1 has goals 4-2, team 2 has 5-2, and 1
// won their meeting. In the league the differences 2 and 3 break the run, so goal difference puts
// 2 first; in the cup the meeting counts and 1 goes first. In the last case the win of 1 over 3 is
// ignored, as 3 has 9 points; 1 and 2 drew, so the user's order puts 2 before 1.
const HeadToHeadCase kHeadToHeads[] = {
    {"level teams: the winner of their meeting goes first",
     TournKind::AlbriaLeague,
     {GoalDifference, GoalsFor, HeadToHead, UserOrder},
     {row(1, 6, 4, 2), row(2, 6, 4, 2)},
     {{1, 2, 0, 1}},
     {1, 2},
     {2, 1}},
    {"level teams who drew: the earlier user team",
     TournKind::AlbriaLeague,
     {GoalDifference, GoalsFor, HeadToHead, UserOrder},
     {row(1, 6, 4, 2), row(2, 6, 4, 2)},
     {{1, 2, 1, 1}},
     {2, 1},
     {2, 1}},
    {"an unplayed meeting gives no points",
     TournKind::AlbriaLeague,
     {HeadToHead, UserOrder},
     {row(1, 6, 4, 2), row(2, 6, 4, 2)},
     {{1, 2, 0, 1, false}},
     {1, 2},
     {1, 2}},
    {"teams level on points but not on goal difference are no run",
     TournKind::AlbriaLeague,
     {HeadToHead, GoalDifference},
     {row(1, 6, 4, 2), row(2, 6, 5, 2)},
     {{1, 2, 1, 0}},
     {},
     {2, 1}},
    {"teams level on points but not on goals for are no run",
     TournKind::AlbriaLeague,
     {HeadToHead, GoalsFor},
     {row(1, 6, 3, 1), row(2, 6, 4, 2)},
     {{1, 2, 1, 0}},
     {},
     {2, 1}},
    {"in the continental cup points alone make a run",
     TournKind::ChampionsCup,
     {HeadToHead, GoalDifference},
     {row(1, 6, 4, 2), row(2, 6, 5, 2)},
     {{1, 2, 1, 0}},
     {},
     {1, 2}},
    // All three level, in the user's order 1, 2, 3. The run of three: 3 beat 1 and 2, 2 beat 1, so 3 has 2, 2 has 1 and
    // 1 none. The run that starts at the second row (2 and 3) is counted again on its own: 3 beat 2, so 3 has 1 and 2
    // none. Ranked again: 3 with 1, then 1 and 2 with none, by the user's order.
    {"three level: the later rows keep the points of their own shorter run",
     TournKind::AlbriaLeague,
     {HeadToHead, UserOrder},
     {row(1, 6, 4, 2), row(2, 6, 4, 2), row(3, 6, 4, 2)},
     {{3, 1, 1, 0}, {2, 3, 0, 1}, {1, 2, 0, 1}},
     {1, 2, 3},
     {3, 1, 2}},
    {"a meeting with a team outside the run gives nothing",
     TournKind::AlbriaLeague,
     {HeadToHead, UserOrder},
     {row(1, 6, 4, 2), row(2, 6, 4, 2), row(3, 9, 4, 2)},
     {{1, 3, 1, 0}, {2, 1, 0, 0}},
     {2, 1},
     {3, 2, 1}},
};

TEST(LeagueTableCases, HeadToHeadAmongLevelTeams) {
    for (const HeadToHeadCase& c : kHeadToHeads) {
        auto state = leagueWith(c.userTeams, c.kind);
        TournStage& stage = state->competition.stage;
        TournGroup& group = stage.groups[0];
        // Replaces the stage's whole group through the reference, so the fixture range has to be
        // set after this line or it would be overwritten.
        group = groupOf(c.rows, c.rules);
        for (const Meeting& m : c.meetings) {
            TournFixture fixture;
            fixture.home = m.home;
            fixture.away = m.away;
            fixture.homeGoals = m.homeGoals;
            fixture.awayGoals = m.awayGoals;
            fixture.played = m.played;
            // Taken before the push, so a fixture's number is its index in the stage's list, 0 for
            // the first.
            fixture.number = static_cast<uint16_t>(stage.fixtures.size());
            stage.fixtures.push_back(fixture);
        }
        group.firstFixture = 0;
        group.fixtureCount = static_cast<int>(stage.fixtures.size());
        // Counts the unplayed meeting as well, so in that case the fixture's own flag is the one
        // thing that marks it.
        group.fixturesPlayed = group.fixtureCount;
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), c.expected) << c.name;
    }
}

}  // namespace
