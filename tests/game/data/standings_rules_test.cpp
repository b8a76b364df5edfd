// Tables from the rules of a league: what a result adds to the two rows, how a group is ranked by points and then by
// its own tie-breaks, who can still qualify, what is at stake in a league match, and where a result is kept.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/match_setup.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/standings.h"

namespace {

// The columns not named here, such as matches played and goals at home, keep their defaults, so
// rows made this way differ in points and goals alone. Cases that rank by wins or by home or away
// goals spell out their rows instead.
TournTableRow rowOf(TeamId team, int points, int goalsFor = 0, int goalsAgainst = 0) {
    return {.team = team, .points = points, .goalsFor = goalsFor, .goalsAgainst = goalsAgainst};
}

// Reads the rows from top to bottom, not the group's list of teams, which ranking is not expected
// to sort. Comparing ids alone keeps a failed ranking easy to read.
std::vector<TeamId> order(const TournGroup& group) {
    std::vector<TeamId> teams;
    for (const auto& row : group.rows) teams.push_back(row.team);
    return teams;
}

// The goals are cast because braces refuse to narrow an int to a byte. A score above 255 would
// wrap round without warning, so keep the goals of a case small.
TournFixture result(TeamId home, TeamId away, int homeGoals, int awayGoals) {
    return {.home = home,
            .away = away,
            .homeGoals = static_cast<uint8_t>(homeGoals),
            .awayGoals = static_cast<uint8_t>(awayGoals),
            .played = true};
}

// A league of one group in a fresh tournament, its fixtures those given.
TMCUP& leagueWith(std::unique_ptr<TMCUP>& state, const std::vector<TeamId>& teams,
                  const std::vector<TournFixture>& fixtures, std::vector<TieBreak> rules) {
    // The caller owns the state and gets a reference into it, so his pointer must outlive that
    // reference. Calling this again with the same pointer destroys the earlier tournament.
    state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomLeague;
    auto& stage = state->competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 1;
    stage.fixtures = fixtures;
    auto& group = stage.groups[0];
    group.size = static_cast<int>(teams.size());
    group.meetings = 1;
    // The points are set for the group itself; a case that needs other values has to change them
    // after this call.
    group.winPoints = 3;
    group.drawPoints = 1;
    group.lossPoints = 0;
    group.teams = teams;
    group.tieBreaks = std::move(rules);
    // With a single group its fixtures are the whole of the stage's list, so they start at index 0
    // and their count is the list's length.
    group.firstFixture = 0;
    group.fixtureCount = static_cast<int>(fixtures.size());
    // The group counts its fixtures as played whatever their own flags say. A test that records a
    // result must first set this back, and the rows are still to be filled by the caller before
    // anything is ranked.
    group.fixturesPlayed = group.fixtureCount;
    return *state;
}

}  // namespace

// One result as it changes the two rows: wins, away wins, points of the group's own values, goals at home and away.
TEST(LeagueTableRules, AResultAddsToTheRightRowsAndColumns) {
    // The expected rows name just the columns that change; those left out must still hold their
    // defaults. So the away win by 3 to 0 also checks that the home side gets no goals at home,
    // and the last case that a row can fall from 0 to -1 points.
    struct Case {
        const char* name;
        int winPoints, drawPoints, lossPoints;
        int homeGoals, awayGoals;
        TournTableRow home, away;  // team 20 at home to team 10
    } cases[] = {
        {"a home win",
         3,
         1,
         0,
         2,
         1,
         {.team = 20, .played = 1, .won = 1, .points = 3, .goalsFor = 2, .goalsAgainst = 1, .homeGoals = 2},
         {.team = 10, .played = 1, .lost = 1, .points = 0, .goalsFor = 1, .goalsAgainst = 2, .awayGoals = 1}},
        {"an away win counts as an away win",
         3,
         1,
         0,
         0,
         3,
         {.team = 20, .played = 1, .lost = 1, .points = 0, .goalsFor = 0, .goalsAgainst = 3},
         {.team = 10, .played = 1, .won = 1, .wonAway = 1, .points = 3, .goalsFor = 3, .awayGoals = 3}},
        {"a draw gives both the draw points",
         3,
         1,
         0,
         1,
         1,
         {.team = 20, .played = 1, .drawn = 1, .points = 1, .goalsFor = 1, .goalsAgainst = 1, .homeGoals = 1},
         {.team = 10, .played = 1, .drawn = 1, .points = 1, .goalsFor = 1, .goalsAgainst = 1, .awayGoals = 1}},
        {"a loss may cost a point",
         2,
         1,
         -1,
         4,
         0,
         {.team = 20, .played = 1, .won = 1, .points = 2, .goalsFor = 4, .homeGoals = 4},
         {.team = 10, .played = 1, .lost = 1, .points = -1, .goalsAgainst = 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournGroup group;
        group.size = 2;
        group.winPoints = c.winPoints;
        group.drawPoints = c.drawPoints;
        group.lossPoints = c.lossPoints;
        group.teams = {20, 10};
        // The away team's row stands first, the reverse of the list of teams and of the fixture.
        // An update that went by position instead of by team id would give the points to the wrong
        // side.
        group.rows = {{.team = 10}, {.team = 20}};
        TOURN_updaterows(group, result(20, 10, c.homeGoals, c.awayGoals));
        // The rows are found by team, so the check holds whether or not the update changes their
        // order.
        const auto& homeRow = group.rows[0].team == 20 ? group.rows[0] : group.rows[1];
        const auto& awayRow = group.rows[0].team == 10 ? group.rows[0] : group.rows[1];
        // Whole rows are compared, so a goal or win added to a wrong column fails as surely as one
        // left out.
        EXPECT_EQ(homeRow, c.home);
        EXPECT_EQ(awayRow, c.away);
    }
}

// Points first; then the group's rules in their order, the first that tells two rows apart deciding.
TEST(LeagueTableRules, TiedTeamsAreOrderedByTheGroupsRulesInTheirOrder) {
    // Most cases list the expected loser first, so that leaving the rows alone would fail. For the
    // signed difference, team 10 has 1 - 3 = -2 and team 20 has 1 - 0 = 1; read as unsigned, -2
    // would be huge and win. The pair with 5:1 and 6:6 has differences 4 and 0 but goals 5 and 6,
    // so swapping the two rules swaps the teams.
    struct Case {
        const char* name;
        std::vector<TieBreak> rules;
        std::vector<TournTableRow> rows;  // as they stand before ranking
        std::vector<TeamId> ranked;
    } cases[] = {
        {"more points go higher", {}, {rowOf(10, 3), rowOf(20, 6), rowOf(30, 4)}, {20, 30, 10}},
        {"more goals for", {TieBreak::GoalsFor}, {rowOf(10, 4, 2, 0), rowOf(20, 4, 3, 9)}, {20, 10}},
        {"a goal difference is signed", {TieBreak::GoalDifference}, {rowOf(10, 4, 1, 3), rowOf(20, 4, 1, 0)}, {20, 10}},
        {"the first rule that differs decides: goals for before difference",
         {TieBreak::GoalsFor, TieBreak::GoalDifference},
         {rowOf(10, 4, 5, 1), rowOf(20, 4, 6, 6)},
         {20, 10}},
        {"the first rule that differs decides: difference before goals for",
         {TieBreak::GoalDifference, TieBreak::GoalsFor},
         {rowOf(10, 4, 5, 1), rowOf(20, 4, 6, 6)},
         {10, 20}},
        {"a rule on which they are level passes to the next",
         {TieBreak::GoalDifference, TieBreak::Wins},
         {{.team = 10, .won = 1, .points = 4}, {.team = 20, .won = 2, .points = 4}},
         {20, 10}},
        {"the rule of no effect passes to the next",
         {TieBreak::NoEffect, TieBreak::Wins},
         {{.team = 10, .won = 1, .points = 4}, {.team = 20, .won = 2, .points = 4}},
         {20, 10}},
        {"goals at home",
         {TieBreak::HomeGoals},
         {{.team = 10, .points = 4, .homeGoals = 1}, {.team = 20, .points = 4, .homeGoals = 2}},
         {20, 10}},
        {"goals away",
         {TieBreak::AwayGoals},
         {{.team = 10, .points = 4, .awayGoals = 1}, {.team = 20, .points = 4, .awayGoals = 2}},
         {20, 10}},
        {"goals away doubled rank as goals away",
         {TieBreak::AwayGoalsDoubled},
         {{.team = 10, .points = 4, .awayGoals = 3}, {.team = 20, .points = 4, .awayGoals = 2}},
         {10, 20}},
        {"away wins",
         {TieBreak::AwayWins},
         {{.team = 10, .wonAway = 0, .points = 4}, {.team = 20, .wonAway = 1, .points = 4}},
         {20, 10}},
        {"no rule for a tie keeps the order", {}, {rowOf(20, 4, 0, 5), rowOf(10, 4, 5, 0)}, {20, 10}},
        {"the rules never lift a team over one with more points",
         {TieBreak::GoalsFor},
         {rowOf(10, 5, 0, 9), rowOf(20, 4, 9, 0)},
         {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TMCUP> state;
        // Three teams are given for all cases, though most of them rank two rows; the size set
        // below brings the group back to the rows that exist.
        auto& cup = leagueWith(state, {10, 20, 30}, {}, c.rules);
        auto& group = cup.competition.stage.groups[0];
        // The size must match the rows before ranking: left at 3 with two rows, the group would
        // claim a row that is not there.
        group.size = static_cast<int>(c.rows.size());
        group.rows = c.rows;
        TOURN_rankgroup(cup, group);
        EXPECT_EQ(order(group), c.ranked);
    }
}

// The user's own order settles what nothing else does; a team he did not choose stands after all of his.
TEST(LeagueTableRules, TheUsersOrderDecidesAndOtherTeamsComeAfterHis) {
    // A team's place in the user's list is its rank. In the last case the list holds only team 40,
    // which is not in the group, so neither row has a place in it and 30 stays above 10, which
    // also shows that ids do not break the tie.
    struct Case {
        const char* name;
        std::vector<TeamId> userTeams;
        std::vector<TeamId> before, ranked;
    } cases[] = {
        {"the earlier of his teams goes first", {30, 10}, {10, 30}, {30, 10}},
        {"his team goes above one that he did not choose", {30}, {10, 30}, {30, 10}},
        {"two teams that he did not choose keep their order", {40}, {30, 10}, {30, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TMCUP> state;
        // The goal difference is asked first but is level in all cases, so the decision passes on
        // to the user's order.
        auto& cup = leagueWith(state, c.before, {}, {TieBreak::GoalDifference, TieBreak::UserOrder});
        // The order of these insertions is what the rule reads, so it must follow the case's list.
        for (TeamId team : c.userTeams) cup.competition.userTeams.push_back({.team = team});
        auto& group = cup.competition.stage.groups[0];
        // Same points and the same 2:2 goals for each row: nothing but the user's order can then
        // tell two teams apart.
        for (TeamId team : c.before) group.rows.push_back(rowOf(team, 4, 2, 2));
        TOURN_rankgroup(cup, group);
        EXPECT_EQ(order(group), c.ranked);
    }
}

// Level on points, difference and goals: the meeting between them decides before the user's order.
TEST(LeagueTableRules, HeadToHeadPointsDecideBetweenTeamsLevelOnEverythingElse) {
    // The meeting comes third, so these rules reach it when points, difference and goals are
    // level. The two cases about what makes a run use rules of their own with the meeting first.
    const std::vector<TieBreak> rules = {TieBreak::GoalDifference, TieBreak::GoalsFor, TieBreak::HeadToHead,
                                         TieBreak::UserOrder};
    // In the three-way tie 10 beat 30, 30 beat 20 and 20 beat 10, so each has 3 points among the
    // three and 10 keeps the top. Then 30 and 20 are compared on their own meeting, which 30 won.
    // The pair with goals 2:2 and 4:2 is run under two kinds: in the custom league the differences
    // 0 and 2 keep the meeting out and 20 leads, in the champions' cup 10 leads by having won it.
    struct Case {
        const char* name;
        TournKind kind;
        std::vector<TournTableRow> rows;
        std::vector<TournFixture> fixtures;
        std::vector<TeamId> userTeams;
        std::vector<TieBreak> rules;
        std::vector<TeamId> ranked;
    } cases[] = {
        {"the winner of their meeting goes first",
         TournKind::CustomLeague,
         {rowOf(10, 3, 2, 2), rowOf(20, 3, 2, 2), rowOf(30, 0)},
         {result(10, 20, 0, 1), result(30, 10, 0, 2)},
         {10},
         rules,
         {20, 10, 30}},
        {"after a drawn meeting the earlier user team goes first",
         TournKind::CustomLeague,
         {rowOf(10, 3, 2, 2), rowOf(20, 3, 2, 2), rowOf(30, 0)},
         {result(10, 20, 1, 1)},
         {20, 10},
         rules,
         {20, 10, 30}},
        // Three level: the first of the run takes points from all three, the two after it from their own meeting.
        {"a three-way tie is settled run by run",
         TournKind::CustomLeague,
         {rowOf(10, 3, 2, 2), rowOf(20, 3, 2, 2), rowOf(30, 3, 2, 2)},
         {result(10, 30, 1, 0), result(30, 20, 1, 0), result(20, 10, 1, 0)},
         {},
         rules,
         {10, 30, 20}},
        {"teams apart on difference do not count their meeting",
         TournKind::CustomLeague,
         {rowOf(10, 3, 2, 2), rowOf(20, 3, 4, 2)},
         {result(10, 20, 1, 0)},
         {},
         {TieBreak::HeadToHead, TieBreak::GoalDifference},
         {20, 10}},
        {"in the champions' cup level points alone make a run",
         TournKind::ChampionsCup,
         {rowOf(10, 3, 2, 2), rowOf(20, 3, 4, 2)},
         {result(10, 20, 1, 0)},
         {},
         {TieBreak::HeadToHead, TieBreak::GoalDifference},
         {10, 20}},
        {"an unplayed meeting gives no points",
         TournKind::CustomLeague,
         {rowOf(10, 3, 2, 2), rowOf(20, 3, 2, 2)},
         {{.home = 10, .away = 20, .homeGoals = 0, .awayGoals = 1, .played = false}},
         {10},
         rules,
         {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The teams are taken from the rows, so the group's size and its rows agree without being
        // set by hand.
        std::vector<TeamId> teams;
        for (const auto& row : c.rows) teams.push_back(row.team);
        std::unique_ptr<TMCUP> state;
        auto& cup = leagueWith(state, teams, c.fixtures, c.rules);
        // The kind is changed after the setup, which makes a custom league, and before ranking,
        // because it decides which teams count as level for the meeting.
        cup.kind = c.kind;
        for (TeamId team : c.userTeams) cup.competition.userTeams.push_back({.team = team});
        auto& group = cup.competition.stage.groups[0];
        group.rows = c.rows;
        // In the unplayed case the group's count says its fixture is played while the fixture's
        // own flag says it is not. The flag must win: counting the 0:1 would put 20 first, whereas
        // the user's list puts 10 there.
        TOURN_rankgroup(cup, group);
        EXPECT_EQ(order(group), c.ranked);
    }
}

// Recording the fixture in hand: it is played, counted, its goals go to the total, and the table is ranked.
TEST(LeagueTableRules, RecordingAResultCountsItAndRanksTheTable) {
    std::unique_ptr<TMCUP> state;
    // Team 20 is at home and loses 0:2, so the winner is the away side.
    auto& cup = leagueWith(state, {10, 20}, {result(20, 10, 0, 2)}, {TieBreak::GoalDifference});
    auto& group = cup.competition.stage.groups[0];
    // The setup marks the fixture and the group's count as played. Both are set back so that the
    // checks below see the recording make the change.
    cup.competition.stage.fixtures[0].played = false;
    group.fixturesPlayed = 0;
    // Empty rows with the coming loser on top: the expected order can then come only from ranking
    // after the points are added.
    group.rows = {{.team = 20}, {.team = 10}};
    // The recording is given no fixture; it works on the one in hand, so the stage count and the
    // current group and fixture have to be set first.
    cup.competition.stageCount = 1;
    cup.competition.stage.currentGroup = 0;
    cup.competition.stage.currentFixture = 0;
    TOURN_recordresult(cup);
    EXPECT_TRUE(cup.competition.stage.fixtures[0].played);
    EXPECT_EQ(group.fixturesPlayed, 1);
    EXPECT_EQ(cup.competition.fixturesPlayed, 1);
    // The total takes both sides' goals, here 0 + 2.
    EXPECT_EQ(cup.totalGoals, 2);
    EXPECT_EQ(order(group), (std::vector<TeamId>{10, 20}));
    EXPECT_EQ(group.rows[0].points, 3);
    EXPECT_EQ(group.rows[0].awayGoals, 2);
}

// The grids hold a league's results by the teams' order of ids; a pair's second meeting the same way round goes
// into the second grid.
TEST(LeagueTableRules, AResultGoesIntoItsCellOfTheGrid) {
    std::unique_ptr<TMCUP> state;
    // Both fixtures have 30 at home to 10, which is what sends the second result to the other
    // grid. They differ in score, so a cell overwritten by mistake would show.
    auto& cup = leagueWith(state, {30, 10, 20}, {result(30, 10, 3, 1), result(30, 10, 0, 4)}, {});
    // Sorted by id the teams are 10, 20, 30 with indices 0, 1, 2. Team 30 at home to team 10 is
    // therefore row 2, column 0, although 30 is listed first.
    cup.participants = {30, 10, 20};
    cup.competition.stageCount = 1;
    cup.competition.stage.currentFixture = 0;
    TOURN_recordgrid(cup);
    EXPECT_EQ(cup.grids[0][2][0], (TournGridCell{3, 1, true}));
    // This is the return match, 10 at home to 30. It has its own cell, which must stay empty.
    EXPECT_FALSE(cup.grids[0][0][2].played);
    cup.competition.stage.currentFixture = 1;
    TOURN_recordgrid(cup);
    // The first result must still be there after the second is recorded.
    EXPECT_EQ(cup.grids[0][2][0], (TournGridCell{3, 1, true}));
    EXPECT_EQ(cup.grids[1][2][0], (TournGridCell{0, 4, true}));
}

// The cell checked is the one that 10 at home to 20 would fill in a league: indices 0 and 1 by id.
// The fixture is a played one, so the empty cell is owed to the cup and not to a missing result.
TEST(LeagueTableRules, ACustomCupKeepsNoGrid) {
    std::unique_ptr<TMCUP> state;
    auto& cup = leagueWith(state, {10, 20}, {result(10, 20, 3, 1)}, {});
    cup.kind = TournKind::CustomCup;
    cup.competition.stage.format = TournFormat::Groups;
    cup.participants = {10, 20};
    cup.competition.stageCount = 1;
    TOURN_recordgrid(cup);
    EXPECT_FALSE(cup.grids[0][0][1].played);
}

// A team is out when even winning every match left cannot bring it level with the place it needs.
TEST(QualificationRules, ATeamThatCannotCatchTheQualifyingPlaceIsOut) {
    // Three wins are worth 9 points. From 1 point the team reaches 10, short of 11, and is out;
    // from 2 it reaches 11 and is still in, as being level is enough.
    struct Case {
        const char* name;
        int userPoints;  // second place has 11, three matches are left at 3 points a win
        bool out;
    } cases[] = {
        {"ten behind is out", 1, true},
        {"nine behind can still draw level", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TMCUP> state;
        auto& cup = leagueWith(state, {10, 20, 30, 40}, {}, {});
        auto& group = cup.competition.stage.groups[0];
        // Four teams meeting twice make 12 fixtures, six for each team. With 6 played each team
        // has played 3 and has 3 left, so these numbers must be changed together with the rows'
        // matches played.
        group.meetings = 2;
        group.fixtureCount = 12;
        group.fixturesPlayed = 6;
        // Rows count from 0, so row 1 is second place. The mark to reach is its 11 points and not
        // the leader's 12, which the team with 2 points could not reach.
        group.qualifiers = {{.row = 1, .destination = 0}};
        group.rows = {{.team = 10, .played = 3, .points = 12},
                      {.team = 20, .played = 3, .points = 11},
                      {.team = 30, .played = 3, .points = 5},
                      {.team = 40, .played = 3, .points = c.userPoints}};
        cup.stageTeams = {10, 20, 30, 40};
        cup.competition.userTeams = {{.team = 40}};
        TOURN_updatequalified(cup);
        EXPECT_EQ(cup.competition.userTeams[0].out, c.out);
        // The one user team is team 40, so the answer for the tournament as a whole follows that
        // team's flag.
        EXPECT_EQ(TOURN_checkteams(cup), c.out);
    }
}

// Team 50 is among the stage's teams but has no row in the group, so there are no points from
// which it could still qualify.
TEST(QualificationRules, AUserTeamInNoGroupIsOut) {
    std::unique_ptr<TMCUP> state;
    auto& cup = leagueWith(state, {10, 20}, {}, {});
    cup.competition.stage.groups[0].qualifiers = {{.row = 0, .destination = 0}};
    cup.competition.stage.groups[0].rows = {{.team = 10}, {.team = 20}};
    cup.stageTeams = {10, 20, 50};
    cup.competition.userTeams = {{.team = 50}};
    TOURN_updatequalified(cup);
    EXPECT_TRUE(cup.competition.userTeams[0].out);
}

// What is at stake: every rival is given all his remaining matches, the team the result in question.
TEST(StakesRules, TheStakeFlagsSayWhatAResultCanStillDecide) {
    // With one match left, team 20 has 11 after a win, 9 after a draw and 8 after a loss, while
    // team 30 is given a win and so 8: the loss only shares second place and gets no flag. Team 10
    // keeps 15 against at most 11. Team 40 reaches 5 at best, below those 8.
    struct Case {
        const char* name;
        TeamId team;
        uint16_t stakes;
    } cases[] = {
        {"seven clear with a match left is first whatever happens", 10,
         kStakeFirstOnWin | kStakeFirstOnLoss | kStakeFirstOnDraw},
        {"a loss would leave second place shared", 20, kStakeSecondOnWin | kStakeSecondOnDraw},
        {"the bottom team stays last whatever happens", 40, kStakeLastOnWin | kStakeLastOnLoss | kStakeLastOnDraw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TMCUP> state;
        auto& cup = leagueWith(state, {10, 20, 30, 40}, {}, {});
        auto& group = cup.competition.stage.groups[0];
        group.meetings = 2;  // six matches each, five played
        group.fixtureCount = 12;
        // Ten fixtures played are twenty appearances, five for each of the four teams, in step
        // with the rows below.
        group.fixturesPlayed = 10;
        group.rows = {{.team = 10, .played = 5, .points = 15},
                      {.team = 20, .played = 5, .points = 8},
                      {.team = 30, .played = 5, .points = 5},
                      {.team = 40, .played = 5, .points = 2}};
        const auto before = group.rows;
        // The flags are compared as a whole, so one flag too many fails as well as one missing.
        EXPECT_EQ(stakesOfTeam(cup, c.team), c.stakes);
        EXPECT_EQ(group.rows, before);  // the table is given back as it was
    }
}
