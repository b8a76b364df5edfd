// League tables: how a result changes the two rows, how a group is ranked by points and by its own tie-breaks, the
// head-to-head mini-tables, the results grids, and the winner and runner-up of a group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/match_setup.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/standings.h"
#include "tests/game/data/football_data_test.h"

namespace {

TournGroup groupOf(int win, int draw, int loss, std::vector<TournTableRow> rows) {
    TournGroup group;
    group.size = static_cast<int>(rows.size());
    group.meetings = 2;
    group.winPoints = win;
    group.drawPoints = draw;
    group.lossPoints = loss;
    for (const TournTableRow& row : rows) group.teams.push_back(row.team);
    group.rows = std::move(rows);
    return group;
}

TournTableRow row(TeamId team) {
    TournTableRow out;
    out.team = team;
    return out;
}

TournFixture fixture(TeamId home, TeamId away, uint8_t homeGoals, uint8_t awayGoals, bool played = true) {
    TournFixture out;
    out.home = home;
    out.away = away;
    out.homeGoals = homeGoals;
    out.awayGoals = awayGoals;
    out.played = played;
    return out;
}

const TournTableRow& rowOf(const TournGroup& group, TeamId team) {
    for (const TournTableRow& r : group.rows) {
        if (r.team == team) return r;
    }
    ADD_FAILURE() << "no row for " << team;
    return group.rows.front();
}

std::vector<TeamId> order(const TournGroup& group) {
    std::vector<TeamId> out;
    for (const TournTableRow& r : group.rows) out.push_back(r.team);
    return out;
}

}  // namespace

// Fields: played, won, wonAway, lost, drawn, points, goalsFor, goalsAgainst, homeGoals, awayGoals.
TEST(TableRows, AResultChangesBothRows) {
    struct Expect {
        int played, won, wonAway, lost, drawn, points, goalsFor, goalsAgainst, homeGoals, awayGoals;
    };
    struct Row {
        const char* name;
        int win, draw, loss;
        uint8_t h, a;
        Expect home, away;
    } rows[] = {
        {"a home win", 3, 1, 0, 2, 1, {1, 1, 0, 0, 0, 3, 2, 1, 2, 0}, {1, 0, 0, 1, 0, 0, 1, 2, 0, 1}},
        {"an away win counts as an away win too",
         3,
         1,
         0,
         0,
         3,
         {1, 0, 0, 1, 0, 0, 0, 3, 0, 0},
         {1, 1, 1, 0, 0, 3, 3, 0, 0, 3}},
        {"a draw", 3, 1, 0, 1, 1, {1, 0, 0, 0, 1, 1, 1, 1, 1, 0}, {1, 0, 0, 0, 1, 1, 1, 1, 0, 1}},
        {"a goalless draw", 2, 1, 0, 0, 0, {1, 0, 0, 0, 1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {"loss points may be negative",
         2,
         1,
         -1,
         0,
         1,
         {1, 0, 0, 1, 0, -1, 0, 1, 0, 0},
         {1, 1, 1, 0, 0, 2, 1, 0, 0, 1}},
        {"points for a loss may be given",
         3,
         1,
         1,
         0,
         3,
         {1, 0, 0, 1, 0, 1, 0, 3, 0, 0},
         {1, 1, 1, 0, 0, 3, 3, 0, 0, 3}},
        {"a home win of the group's own points, the loser losing one",
         2,
         1,
         -1,
         4,
         0,
         {1, 1, 0, 0, 0, 2, 4, 0, 4, 0},
         {1, 0, 0, 1, 0, -1, 0, 4, 0, 0}},
    };
    for (const Row& r : rows) {
        TournGroup group = groupOf(r.win, r.draw, r.loss, {row(5), row(9)});
        TOURN_updaterows(group, fixture(5, 9, r.h, r.a));
        for (const auto& [team, e] : {std::pair{TeamId{5}, r.home}, std::pair{TeamId{9}, r.away}}) {
            const TournTableRow& got = rowOf(group, team);
            const Expect actual{got.played, got.won,      got.wonAway,      got.lost,      got.drawn,
                                got.points, got.goalsFor, got.goalsAgainst, got.homeGoals, got.awayGoals};
            EXPECT_EQ(
                std::vector<int>({actual.played, actual.won, actual.wonAway, actual.lost, actual.drawn, actual.points,
                                  actual.goalsFor, actual.goalsAgainst, actual.homeGoals, actual.awayGoals}),
                std::vector<int>({e.played, e.won, e.wonAway, e.lost, e.drawn, e.points, e.goalsFor, e.goalsAgainst,
                                  e.homeGoals, e.awayGoals}))
                << r.name << ", team " << team;
        }
    }
}

TEST(TableRows, ResultsAddUp) {
    TournGroup group = groupOf(3, 1, 0, {row(5), row(9)});
    TOURN_updaterows(group, fixture(5, 9, 2, 0));
    TOURN_updaterows(group, fixture(9, 5, 1, 1));
    const TournTableRow& home = rowOf(group, 5);
    EXPECT_EQ(home.played, 2);
    EXPECT_EQ(home.points, 4);
    EXPECT_EQ(home.goalsFor, 3);
    EXPECT_EQ(home.goalsAgainst, 1);
    EXPECT_EQ(home.homeGoals, 2);
    EXPECT_EQ(home.awayGoals, 1);

    // A made table, three results: a win, a draw and a win away add up in both rows, every field, and leave the
    // head-to-head count alone.
    TournGroup made{.winPoints = 3, .drawPoints = 1, .lossPoints = 0};
    made.teams = {7, 9};
    TOURN_inittable(made);
    for (const TournFixture& result : {fixture(7, 9, 2, 1), fixture(9, 7, 1, 1), fixture(9, 7, 0, 3)}) {
        TOURN_updaterows(made, result);
    }
    // Team, head to head, played, won, won away, lost, drawn, points, goals for and against, at home and away.
    const TournTableRow kRows[] = {{7, 0, 3, 2, 1, 0, 1, 7, 6, 2, 2, 4}, {9, 0, 3, 0, 0, 2, 1, 1, 2, 6, 1, 1}};
    for (const TournTableRow& expected : kRows) EXPECT_EQ(*TOURN_findrow(made, expected.team), expected);
}

namespace {

// A state whose competition has the given user teams and the group's fixtures as its stage.
std::unique_ptr<TMCUP> stateWith(std::vector<TeamId> users, std::vector<TournFixture> fixtures = {},
                                 TournKind kind = TournKind::AlbriaLeague) {
    auto state = std::make_unique<TMCUP>();
    state->kind = kind;
    for (TeamId team : users) state->competition.userTeams.push_back({team, false});
    state->competition.stage.fixtures = std::move(fixtures);
    return state;
}

TournGroup rankedGroup(std::vector<TournTableRow> rows, std::vector<TieBreak> rules, const TMCUP& state) {
    TournGroup group = groupOf(3, 1, 0, std::move(rows));
    group.tieBreaks = std::move(rules);
    group.firstFixture = 0;
    group.fixtureCount = static_cast<int>(state.competition.stage.fixtures.size());
    return group;
}

TournTableRow withPoints(TeamId team, int points) {
    TournTableRow out = row(team);
    out.points = points;
    return out;
}

}  // namespace

TEST(TableRanking, PointsFirst) {
    const auto state = stateWith({});
    TournGroup group = rankedGroup({withPoints(1, 1), withPoints(2, 5), withPoints(3, 3), withPoints(4, -2)},
                                   {TieBreak::UserOrder}, *state);
    TOURN_rankgroup(*state, group);
    EXPECT_EQ(order(group), (std::vector<TeamId>{2, 3, 1, 4}));
}

// Team 1 is the user's, so the last rule would put it first; each rule alone must put team 2 first.
TEST(TableRanking, EachTieBreakDecidesOnItsOwn) {
    struct Row {
        const char* name;
        TieBreak rule;
        TournTableRow first, second;
    };
    auto with = [](TeamId team, auto set) {
        TournTableRow r = withPoints(team, 4);
        set(r);
        return r;
    };
    const Row rows[] = {
        {"more goals for", TieBreak::GoalsFor, with(1, [](auto& r) { r.goalsFor = 3; }),
         with(2, [](auto& r) { r.goalsFor = 4; })},
        {"more goals at home", TieBreak::HomeGoals, with(1, [](auto& r) { r.homeGoals = 1; }),
         with(2, [](auto& r) { r.homeGoals = 2; })},
        {"more goals away", TieBreak::AwayGoals, with(1, [](auto& r) { r.awayGoals = 0; }),
         with(2, [](auto& r) { r.awayGoals = 1; })},
        {"more goals away, doubled", TieBreak::AwayGoalsDoubled, with(1, [](auto& r) { r.awayGoals = 2; }),
         with(2, [](auto& r) { r.awayGoals = 3; })},
        {"a better goal difference, below zero too", TieBreak::GoalDifference,
         with(1,
              [](auto& r) {
                  r.goalsFor = 3;
                  r.goalsAgainst = 5;
              }),
         with(2,
              [](auto& r) {
                  r.goalsFor = 1;
                  r.goalsAgainst = 2;
              })},
        {"more wins", TieBreak::Wins, with(1, [](auto& r) { r.won = 1; }), with(2, [](auto& r) { r.won = 2; })},
        {"more away wins", TieBreak::AwayWins, with(1, [](auto& r) { r.wonAway = 0; }),
         with(2, [](auto& r) { r.wonAway = 1; })},
    };
    for (const Row& r : rows) {
        const auto state = stateWith({1});
        TournGroup group = rankedGroup({r.first, r.second}, {r.rule, TieBreak::UserOrder}, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), (std::vector<TeamId>{2, 1})) << r.name;
        TournGroup level = rankedGroup({r.first, r.first}, {r.rule, TieBreak::UserOrder}, *state);
        level.rows[1].team = 2;
        level.rows = {level.rows[1], level.rows[0]};
        TOURN_rankgroup(*state, level);
        EXPECT_EQ(order(level), (std::vector<TeamId>{1, 2})) << r.name << ": level, the next rule decides";
    }
}

// Points first; then the group's rules in their order, the first that tells two rows apart deciding.
TEST(TableRanking, TheFirstRuleThatDiffersDecides) {
    auto goals = [](TeamId team, int points, int goalsFor, int goalsAgainst) {
        TournTableRow r = withPoints(team, points);
        r.goalsFor = goalsFor;
        r.goalsAgainst = goalsAgainst;
        return r;
    };
    auto wins = [](TeamId team, int won) {
        TournTableRow r = withPoints(team, 4);
        r.won = won;
        return r;
    };
    struct Row {
        const char* name;
        std::vector<TieBreak> rules;
        std::vector<TournTableRow> rows;  // as they stand before ranking
        std::vector<TeamId> expected;
    };
    const Row rows[] = {
        {"goals for before difference",
         {TieBreak::GoalsFor, TieBreak::GoalDifference},
         {goals(10, 4, 5, 1), goals(20, 4, 6, 6)},
         {20, 10}},
        {"difference before goals for",
         {TieBreak::GoalDifference, TieBreak::GoalsFor},
         {goals(10, 4, 5, 1), goals(20, 4, 6, 6)},
         {10, 20}},
        {"a rule on which they are level passes to the next",
         {TieBreak::GoalDifference, TieBreak::Wins},
         {wins(10, 1), wins(20, 2)},
         {20, 10}},
        {"no rule for a tie keeps the order", {}, {goals(20, 4, 0, 5), goals(10, 4, 5, 0)}, {20, 10}},
        {"a rule of no effect keeps the order",
         {TieBreak::NoEffect},
         {goals(10, 4, 3, 3), goals(20, 4, 9, 0)},
         {10, 20}},
        {"rows level on every rule keep their order",
         {TieBreak::GoalsFor, TieBreak::GoalDifference},
         {goals(20, 4, 3, 1), goals(10, 4, 3, 1)},
         {20, 10}},
        // The points pass swaps 10 and 30 over 20, so 20, level with 10, ends ahead of it.
        {"the points pass is an exchange: a swap turns level rows round",
         {TieBreak::NoEffect},
         {goals(10, 1, 0, 0), goals(20, 1, 0, 0), goals(30, 3, 0, 0)},
         {30, 20, 10}},
        {"the rules never lift a team over one with more points",
         {TieBreak::GoalsFor},
         {goals(10, 5, 0, 9), goals(20, 4, 9, 0)},
         {10, 20}},
    };
    for (const Row& r : rows) {
        const auto state = stateWith({});
        TournGroup group = rankedGroup(r.rows, r.rules, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), r.expected) << r.name;
    }
}

TEST(TableRanking, TheUserOrderDecidesLast) {
    struct Row {
        const char* name;
        std::vector<TeamId> users;
        std::vector<TieBreak> rules;
        std::vector<TeamId> expected;
    } rows[] = {
        {"the earlier user team first", {3, 1}, {TieBreak::UserOrder}, {3, 1, 2}},
        {"teams that are not the user's keep their order", {}, {TieBreak::UserOrder}, {1, 2, 3}},
        {"a user team outside the group changes nothing", {40}, {TieBreak::UserOrder}, {1, 2, 3}},
        {"no effect passes to the next rule", {2}, {TieBreak::NoEffect, TieBreak::UserOrder}, {2, 1, 3}},
        {"the user order ends the rules", {2}, {TieBreak::UserOrder, TieBreak::Wins}, {2, 1, 3}},
    };
    for (const Row& r : rows) {
        const auto state = stateWith(r.users);
        TournTableRow third = withPoints(3, 4);
        third.won = 1;
        TournGroup group = rankedGroup({withPoints(1, 4), withPoints(2, 4), third}, r.rules, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), r.expected) << r.name;
    }
}

namespace {

TournTableRow level(TeamId team) {
    TournTableRow out = withPoints(team, 6);
    out.goalsFor = 5;
    out.goalsAgainst = 3;
    return out;
}

}  // namespace

// Level on points, goal difference and goals for, with the rules 27, 22, 30, 31.
TEST(HeadToHead, TheirMeetingDecides) {
    const std::vector<TieBreak> rules = {TieBreak::GoalDifference, TieBreak::GoalsFor, TieBreak::HeadToHead,
                                         TieBreak::UserOrder};
    struct Row {
        const char* name;
        std::vector<TeamId> users;
        std::vector<TournFixture> fixtures;
        std::vector<TeamId> expected;
    } rows[] = {
        {"the winner of their meeting goes first", {1}, {fixture(2, 1, 2, 1)}, {2, 1}},
        {"an away win counts the same", {1}, {fixture(1, 2, 0, 1)}, {2, 1}},
        {"after a draw the earlier user team", {2}, {fixture(1, 2, 1, 1)}, {2, 1}},
        {"after a draw and no user team the order stays", {}, {fixture(1, 2, 1, 1)}, {1, 2}},
        {"an unplayed meeting gives nothing", {1}, {fixture(2, 1, 5, 0, false)}, {1, 2}},
        {"meetings with others give nothing", {1}, {fixture(2, 3, 4, 0)}, {1, 2}},
    };
    for (const Row& r : rows) {
        const auto state = stateWith(r.users, r.fixtures);
        TournGroup group = rankedGroup({level(1), level(2), withPoints(3, 0)}, rules, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), (std::vector<TeamId>{r.expected[0], r.expected[1], 3})) << r.name;
    }
}

// Z, Y and X level: X beat Y, Y beat Z, Z beat X. The three-team table gives each a point; then Y and X, level
// behind Z, count their own meeting alone: X 1, Y 0.
TEST(HeadToHead, ARunStartingInsideALongerRunCountsItsOwnRows) {
    const TeamId x = 1, y = 2, z = 3;
    const auto state = stateWith({}, {fixture(x, y, 1, 0), fixture(y, z, 1, 0), fixture(z, x, 1, 0)});
    TournGroup group = rankedGroup({level(z), level(y), level(x)}, {TieBreak::HeadToHead, TieBreak::UserOrder}, *state);
    TOURN_rankgroup(*state, group);
    EXPECT_EQ(order(group), (std::vector<TeamId>{z, x, y}));
    EXPECT_EQ(rowOf(group, z).headToHead, 1);
    EXPECT_EQ(rowOf(group, x).headToHead, 1);
    EXPECT_EQ(rowOf(group, y).headToHead, 0);

    // The same cycle the other way round, behind the other rules: 10 beat 30, 30 beat 20, 20 beat 10.
    const auto other = stateWith({}, {fixture(10, 30, 1, 0), fixture(30, 20, 1, 0), fixture(20, 10, 1, 0)});
    TournGroup three =
        rankedGroup({level(10), level(20), level(30)},
                    {TieBreak::GoalDifference, TieBreak::GoalsFor, TieBreak::HeadToHead, TieBreak::UserOrder}, *other);
    TOURN_rankgroup(*other, three);
    EXPECT_EQ(order(three), (std::vector<TeamId>{10, 30, 20}));

    // Not a cycle: 3 beat 1 and 2, 2 beat 1; the run of three gives 3 two points, 2 one and 1 none. The run that starts
    // at the second row (teams 2 and 3) counts its own meeting again: 3 beat 2, so 3 has 1 and 2 none, and 1 keeps
    // none. Ranked again: 3, then 1 and 2 by the user's order.
    const auto run = stateWith({1, 2, 3}, {fixture(3, 1, 1, 0), fixture(2, 3, 0, 1), fixture(1, 2, 0, 1)});
    TournGroup ranked = rankedGroup({level(1), level(2), level(3)}, {TieBreak::HeadToHead, TieBreak::UserOrder}, *run);
    TOURN_rankgroup(*run, ranked);
    EXPECT_EQ(order(ranked), (std::vector<TeamId>{3, 1, 2}));
}

// Level means the same points, goal difference and goals for; in the champions' cup the same points alone.
TEST(HeadToHead, WhoIsLevel) {
    const std::vector<TieBreak> rules = {TieBreak::HeadToHead, TieBreak::UserOrder};
    TournTableRow moreGoals = level(1);
    moreGoals.goalsFor = 6;
    moreGoals.goalsAgainst = 4;
    for (const auto& [kind, expected] : {std::pair{TournKind::AlbriaLeague, std::vector<TeamId>{1, 2}},
                                         std::pair{TournKind::ChampionsCup, std::vector<TeamId>{2, 1}}}) {
        const auto state = stateWith({}, {fixture(2, 1, 1, 0)}, kind);
        TournGroup group = rankedGroup({moreGoals, level(2)}, rules, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), expected) << int{static_cast<uint8_t>(kind)};
    }
    // Apart on goal difference, with the meeting's rule first: in a league they are not level, so the difference
    // decides; in the champions' cup the points make them level and their meeting decides.
    TournTableRow better = level(2);
    better.goalsFor = 7;
    for (const auto& [kind, expected] : {std::pair{TournKind::AlbriaLeague, std::vector<TeamId>{2, 1}},
                                         std::pair{TournKind::ChampionsCup, std::vector<TeamId>{1, 2}}}) {
        const auto state = stateWith({}, {fixture(1, 2, 1, 0)}, kind);
        TournGroup group = rankedGroup({level(1), better}, {TieBreak::HeadToHead, TieBreak::GoalDifference}, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), expected) << int{static_cast<uint8_t>(kind)} << ", apart on difference";
    }
    // Level on points and goals for but apart on goals let in: in a league the meeting, which the second team won,
    // is not counted and the difference decides; in the champions' cup their meeting decides.
    TournTableRow letInMore = level(2);
    letInMore.goalsAgainst = 4;
    for (const auto& [kind, expected] : {std::pair{TournKind::AlbriaLeague, std::vector<TeamId>{1, 2}},
                                         std::pair{TournKind::ChampionsCup, std::vector<TeamId>{2, 1}}}) {
        const auto state = stateWith({}, {fixture(2, 1, 1, 0)}, kind);
        TournGroup group = rankedGroup({level(1), letInMore}, {TieBreak::HeadToHead, TieBreak::GoalDifference}, *state);
        TOURN_rankgroup(*state, group);
        EXPECT_EQ(order(group), expected) << int{static_cast<uint8_t>(kind)} << ", apart on goals let in";
        if (kind == TournKind::AlbriaLeague) {
            EXPECT_EQ(rowOf(group, 2).headToHead, 0) << "their meeting is not counted";
        }
    }
    // Level on points and goal difference but apart on goals for: in a league no run, and goals for decides.
    TournTableRow moreScored = level(2);
    moreScored.goalsFor = 6;
    moreScored.goalsAgainst = 4;
    const auto apart = stateWith({}, {fixture(1, 2, 1, 0)});
    TournGroup group = rankedGroup({level(1), moreScored}, {TieBreak::HeadToHead, TieBreak::GoalsFor}, *apart);
    TOURN_rankgroup(*apart, group);
    EXPECT_EQ(order(group), (std::vector<TeamId>{2, 1})) << "apart on goals for";
}

namespace {

// A league of four (ids 30, 10, 40, 20) in its first stage, with one fixture as the current one.
std::unique_ptr<TMCUP> leagueWithCurrent(TournKind kind, TournFixture current, int stage = 0) {
    auto state = std::make_unique<TMCUP>();
    state->kind = kind;
    state->participants = {30, 10, 40, 20};
    state->competition.currentStage = stage;
    state->competition.stageCount = 2;
    state->competition.stage.format = TournFormat::League;
    state->competition.stage.groupCount = 1;
    TournGroup& group = state->competition.stage.groups[0];
    group.teams = state->participants;
    group.size = 4;
    group.meetings = 2;
    group.fixtureCount = 1;
    state->competition.stage.fixtures = {current};
    state->competition.stage.currentGroup = 0;
    state->competition.stage.currentFixture = 0;
    return state;
}

}  // namespace

// Rows and columns are places in the order of ids: 10, 20, 30, 40.
TEST(ResultsGrids, AResultGoesToTheFirstGridThenTheSecond) {
    auto state = leagueWithCurrent(TournKind::AlbriaLeague, fixture(40, 20, 3, 2));
    TOURN_recordgrid(*state);
    EXPECT_EQ(state->grids[0][3][1], (TournGridCell{3, 2, true}));
    EXPECT_TRUE(TOURN_resultplayed(*state, 0, 3, 1));
    EXPECT_FALSE(TOURN_resultplayed(*state, 0, 1, 3)) << "the return match is another cell";
    EXPECT_FALSE(TOURN_resultplayed(*state, 1, 3, 1));
    EXPECT_EQ(TOURN_resultgoals(*state, 0, 3, 1), (TournGridCell{3, 2, true}));
    state->competition.stage.fixtures[0] = fixture(40, 20, 0, 1);
    TOURN_recordgrid(*state);
    EXPECT_EQ(state->grids[0][3][1], (TournGridCell{3, 2, true})) << "the first meeting stays";
    EXPECT_EQ(state->grids[1][3][1], (TournGridCell{0, 1, true}));
    state->competition.stage.fixtures[0] = fixture(40, 20, 5, 5);
    TOURN_recordgrid(*state);
    EXPECT_EQ(state->grids[1][3][1], (TournGridCell{5, 5, true})) << "later meetings overwrite the second grid";
    EXPECT_EQ(state->grids[0][3][1], (TournGridCell{3, 2, true}));
}

TEST(ResultsGrids, OnlyTheFirstStageOfALeagueIsKept) {
    struct Row {
        const char* name;
        TournKind kind;
        TournFormat format;
        int stage;
    } rows[] = {
        {"a later stage", TournKind::AlbriaLeague, TournFormat::League, 1},
        {"the custom cup", TournKind::CustomCup, TournFormat::League, 0},
        {"a group stage", TournKind::ChampionsCup, TournFormat::Groups, 0},
    };
    for (const Row& r : rows) {
        auto state = leagueWithCurrent(r.kind, fixture(40, 20, 3, 2), r.stage);
        state->competition.stage.format = r.format;
        TOURN_recordgrid(*state);
        for (int grid = 0; grid < 4; ++grid) {
            EXPECT_FALSE(state->grids[grid][3][1].played) << r.name << ", grid " << grid;
        }
    }
}

// The super league keeps its second group in grids 2 and 3, by the order of that group's own teams.
TEST(ResultsGrids, TheSuperLeaguesSecondGroupHasGridsOfItsOwn) {
    auto state = leagueWithCurrent(TournKind::SuperLeague, fixture(70, 50, 1, 0));
    state->competition.stage.format = TournFormat::Groups;
    state->competition.stage.groupCount = 2;
    TournGroup& second = state->competition.stage.groups[1];
    second.teams = {60, 70, 50, 80};
    second.size = 4;
    second.meetings = 2;
    second.firstFixture = 0;
    second.fixtureCount = 1;
    state->competition.stage.groups[0].fixtureCount = 0;
    state->competition.stage.fixtures[0].group = 1;
    state->competition.stage.currentGroup = 1;
    TOURN_recordgrid(*state);
    EXPECT_EQ(state->grids[2][2][0], (TournGridCell{1, 0, true}));
    EXPECT_FALSE(state->grids[0][2][0].played);
    TOURN_recordgrid(*state);
    EXPECT_EQ(state->grids[3][2][0], (TournGridCell{1, 0, true}));
}

// The winner and the runner-up of a league are the first two after ranking.
TEST(GroupWinner, TheFirstTwoOfTheRankedLeague) {
    auto state = leagueWithCurrent(TournKind::AlbriaLeague, fixture(40, 20, 0, 0));
    TournGroup& group = state->competition.stage.groups[0];
    group.tieBreaks = {TieBreak::UserOrder};
    group.rows = {withPoints(30, 3), withPoints(10, 9), withPoints(40, 1), withPoints(20, 7)};
    EXPECT_EQ(TOURN_groupwinner(*state), 10);
    EXPECT_EQ(TOURN_grouprunnerup(*state), 20);
}

namespace {

// A league of four, 3 points a win and 1 a draw, two meetings (six matches each), rows as given, in that order.
std::unique_ptr<TMCUP> leagueTable(std::vector<std::pair<TeamId, std::pair<int, int>>> pointsAndPlayed, int size = 4) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::AlbriaLeague;
    state->competition.stageCount = 1;
    state->competition.stage.format = TournFormat::League;
    state->competition.stage.groupCount = 1;
    TournGroup& group = state->competition.stage.groups[0];
    group.size = size;
    group.meetings = 2;
    group.winPoints = 3;
    group.drawPoints = 1;
    group.lossPoints = 0;
    group.tieBreaks = {TieBreak::GoalDifference, TieBreak::UserOrder};
    group.fixtureCount = 12;  // half of them played: the group is not finished
    group.fixturesPlayed = 6;
    for (const auto& [team, values] : pointsAndPlayed) {
        TournTableRow r = withPoints(team, values.first);
        r.played = values.second;
        group.rows.push_back(r);
        group.teams.push_back(team);
        state->participants.push_back(team);
        state->stageTeams.push_back(team);
    }
    return state;
}

}  // namespace

// Flags of a result: the place it makes certain even if every other team wins all its remaining matches.
TEST(StakeFlags, WhatAResultMakesCertain) {
    const auto state = leagueTable({{1, {20, 5}}, {2, {13, 5}}, {3, {10, 5}}, {4, {5, 5}}});
    const std::vector<TournTableRow> before = state->competition.stage.groups[0].rows;
    EXPECT_EQ(stakesOfTeam(*state, 1), kStakeFirstOnWin | kStakeFirstOnLoss | kStakeFirstOnDraw)
        << "seven points clear with one match left";
    EXPECT_EQ(stakesOfTeam(*state, 4), kStakeLastOnWin | kStakeLastOnLoss | kStakeLastOnDraw);
    EXPECT_EQ(stakesOfTeam(*state, 2), kStakeSecondOnWin | kStakeSecondOnDraw)
        << "a loss leaves him level with the third";
    EXPECT_EQ(stakesOfTeam(*state, 3), 0);
    EXPECT_EQ(stakesOfTeam(*state, 9), 0) << "a team with no row stands in no place";
    EXPECT_EQ(stakesOfTeam(*state, kNoTeamId), 0) << "nor does an empty slot";
    EXPECT_EQ(state->competition.stage.groups[0].rows, before) << "the rows are restored";

    // A loss that leaves a team level with the one below it makes nothing certain: 5 against the fourth's 2 + 3.
    const auto levelAtTheBottom = leagueTable({{1, {15, 5}}, {2, {8, 5}}, {3, {5, 5}}, {4, {2, 5}}});
    EXPECT_EQ(stakesOfTeam(*levelAtTheBottom, 3), 0);
}

TEST(StakeFlags, TheEdgesOfFirstPlace) {
    struct Row {
        const char* name;
        int leader, chaser;
        uint16_t expected;
    } rows[] = {
        {"three clear: a loss lets him be caught", 16, 13, kStakeFirstOnWin | kStakeFirstOnDraw},
        {"two clear: only a win", 15, 13, kStakeFirstOnWin},
        {"level: a win is not enough", 13, 13, 0},
        {"four clear: every result", 17, 13, kStakeFirstOnWin | kStakeFirstOnLoss | kStakeFirstOnDraw},
    };
    for (const Row& r : rows) {
        const auto state = leagueTable({{1, {r.leader, 5}}, {2, {r.chaser, 5}}, {3, {0, 5}}, {4, {0, 5}}});
        EXPECT_EQ(stakesOfTeam(*state, 1) & 0x007, r.expected) << r.name;
    }
}

TEST(StakeFlags, InAGroupOfTwoSecondIsAlsoLast) {
    const auto state = leagueTable({{1, {3, 1}}, {2, {0, 1}}}, 2);
    EXPECT_EQ(stakesOfTeam(*state, 2), kStakeSecondOnWin | kStakeSecondOnLoss | kStakeSecondOnDraw | kStakeLastOnWin |
                                           kStakeLastOnLoss | kStakeLastOnDraw);
}

namespace {

bool isOut(const TMCUP& state) {
    return state.competition.userTeams.at(0).out;
}

}  // namespace

// A user's team is out when it cannot reach a qualifying row: its points and three a remaining match against the
// points now at that row.
TEST(Qualification, WhenAUsersTeamIsOut) {
    struct Row {
        const char* name;
        int userPoints;
        int played;
        std::vector<int> qualifiers;
        std::vector<int> second;
        bool inStage;
        bool carried;
        bool out;
    } rows[] = {
        {"ten behind second with three left", 2, 3, {1}, {}, true, false, true},
        {"nine behind second with three left", 3, 3, {1}, {}, true, false, false},
        {"ten behind second with four left", 2, 2, {1}, {}, true, false, false},
        {"no qualifying place at all", 30, 3, {}, {}, true, false, true},
        {"a second qualifying place still in reach", 2, 3, {0}, {2}, true, false, false},
        {"a second qualifying place out of reach too", 0, 5, {0}, {2}, true, false, true},
        {"not in the stage's teams: left alone", 0, 5, {1}, {}, false, false, false},
        {"the carried-over team: left alone", 0, 5, {1}, {}, true, true, false},
    };
    for (const Row& r : rows) {
        auto state = leagueTable({{1, {15, 3}}, {2, {12, 3}}, {3, {10, 3}}, {9, {r.userPoints, r.played}}});
        state->competition.userTeams = {{9, false}};
        TournGroup& group = state->competition.stage.groups[0];
        for (int q : r.qualifiers) group.qualifiers.push_back({q, std::nullopt});
        group.secondQualifierRows = r.second;
        if (!r.inStage) state->stageTeams.pop_back();
        if (r.carried) state->competition.carriedTeam = 9;
        TOURN_updatequalified(*state);
        EXPECT_EQ(isOut(*state), r.out) << r.name;
        EXPECT_EQ(TOURN_checkteams(*state), r.out) << r.name;
    }
}

TEST(Qualification, AFinishedGroupCountsOnlyTheRowReached) {
    for (const auto& [userPoints, out] : {std::pair{11, false}, std::pair{9, true}}) {
        auto state = leagueTable({{1, {15, 6}}, {2, {10, 6}}, {3, {8, 6}}, {9, {userPoints, 6}}});
        state->competition.userTeams = {{9, false}};
        state->competition.stage.groups[0].qualifiers = {{1, std::nullopt}};
        state->competition.stage.groups[0].fixtureCount = 0;
        state->competition.stage.groups[0].fixturesPlayed = 0;
        TOURN_updatequalified(*state);
        EXPECT_EQ(isOut(*state), out) << userPoints;
    }
}

TEST(Qualification, ATeamInNoGroupIsOut) {
    auto state = leagueTable({{1, {15, 3}}, {2, {12, 3}}, {3, {10, 3}}});
    state->competition.userTeams = {{9, false}};
    state->stageTeams.push_back(9);
    state->competition.stage.groups[0].qualifiers = {{1, std::nullopt}};
    TOURN_updatequalified(*state);
    EXPECT_TRUE(isOut(*state));
}

// Recording the current fixture: played, counted, both rows, the total of goals, and the group ranked again.
TEST(RecordingAResult, TheFixtureIsPlayedCountedAndRanked) {
    struct Row {
        const char* name;
        uint8_t homeGoals, awayGoals;  // 40 at home to 20
        TeamId winner, loser;
    } rows[] = {
        {"a home win", 3, 2, 40, 20},
        {"an away win lifts the away side", 0, 2, 20, 40},
    };
    for (const Row& r : rows) {
        auto state = leagueWithCurrent(TournKind::AlbriaLeague, fixture(40, 20, r.homeGoals, r.awayGoals, false));
        TournGroup& group = state->competition.stage.groups[0];
        group.winPoints = 3;
        group.drawPoints = 1;
        group.tieBreaks = {TieBreak::UserOrder};
        group.rows = {row(10), row(20), row(30), row(40)};
        state->competition.fixturesPlayed = 7;  // counted over every stage
        state->totalGoals = 5;
        TOURN_recordresult(*state);
        EXPECT_TRUE(state->competition.stage.fixtures[0].played) << r.name;
        EXPECT_EQ(group.fixturesPlayed, 1) << r.name;
        EXPECT_EQ(state->competition.fixturesPlayed, 8) << r.name;
        EXPECT_EQ(state->totalGoals, 5 + r.homeGoals + r.awayGoals) << r.name;
        EXPECT_EQ(group.rows[0].team, r.winner) << r.name;
        EXPECT_EQ(group.rows[0].points, 3) << r.name;
        EXPECT_EQ(rowOf(group, r.loser).lost, 1) << r.name;
        EXPECT_EQ(rowOf(group, 20).awayGoals, 2) << r.name;
    }
}

namespace {

class LeadingScorerOfTheLeague : public FootballData {
protected:
    void SetUp() override {
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
        KDDB_clearstats();
        // The last fixture of the season is next.
        cup().competition.fixturesPlayed = static_cast<int>(cup().competition.stage.fixtures.size()) - 1;
        matchsettings.leadingScorer = {};
        matchsettings.leadingScorer.goals = 99;
    }

    static void scored(PlayerId player, TeamId team, uint16_t goals) {
        KddbPlayerStats stats = KDDB_getplayerstats(player);
        stats.team = team;
        stats.goals = goals;
        ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    }
};

}  // namespace

TEST_F(LeadingScorerOfTheLeague, TheMostGoalsLead) {
    scored(team(kHarrowgate).players()[0], kHarrowgate, 5);
    scored(team(kKingsmere).players()[1], kKingsmere, 6);
    TOURN_topscorer(cup());
    EXPECT_EQ(matchsettings.leadingScorer.goals, 6);
    EXPECT_EQ(matchsettings.leadingScorer.team, kKingsmere);
}

// Level at the top: the team whose squad's goal total has the larger low byte (then the user's team). A squad's total
// is its players' goals, so a second Harrowgate scorer sets the squads apart.
TEST_F(LeadingScorerOfTheLeague, LevelScorersGoByTheirSquadsGoals) {
    const struct {
        const char* name;
        uint16_t secondHarrowgateGoals;
        TeamId leader;
    } kCases[] = {{"the larger squad total leads, though not the user's", 3, kHarrowgate},
                  {"level squads: the user's team", 0, kKingsmere}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_clearstats();
        matchsettings.leadingScorer = {};
        scored(team(kHarrowgate).players()[0], kHarrowgate, 5);
        if (c.secondHarrowgateGoals != 0) scored(team(kHarrowgate).players()[1], kHarrowgate, c.secondHarrowgateGoals);
        scored(team(kKingsmere).players()[1], kKingsmere, 5);
        const int kingsmere = team(kKingsmere).squadGoals & 0xFF;
        const int harrowgate = team(kHarrowgate).squadGoals & 0xFF;
        if (c.leader == kHarrowgate) {
            ASSERT_NE(kingsmere, harrowgate) << "equal totals would test only the fall-back to the user's team";
        }
        TOURN_topscorer(cup());
        EXPECT_EQ(matchsettings.leadingScorer.goals, 5);
        EXPECT_EQ(matchsettings.leadingScorer.team, c.leader)
            << "squad goals' low bytes " << kingsmere << " and " << harrowgate;
    }
}

// The match set-up names the leading scorer only for a competition's last fixture: it holds that condition, and
// the scorer routine is the service it calls then (so a caller that wants the leader at another time may ask).
TEST_F(LeadingScorerOfTheLeague, OnlyBeforeTheLastFixture) {
    TOURN_playtonext(cup());  // to the user's first fixture
    KDDB_clearstats();
    scored(team(kKingsmere).players()[1], kKingsmere, 6);
    const int fixtures = static_cast<int>(cup().competition.stage.fixtures.size());
    for (const auto& [played, named] : {std::pair{fixtures - 2, false}, std::pair{fixtures - 1, true}}) {
        cup().competition.fixturesPlayed = played;
        matchsettings.leadingScorer.goals = 99;
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.leadingScorer.goals, named ? 6 : 0) << played << " of " << fixtures << " played";
    }
}

TEST_F(LeadingScorerOfTheLeague, NoStatisticsNoLeader) {
    TOURN_topscorer(cup());
    EXPECT_EQ(matchsettings.leadingScorer.goals, 0);
}
