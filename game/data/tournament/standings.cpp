/*
 * Adds the current fixture's score to the table rows, ranks the group and, in a knock-out, lets
 * the next round be drawn. Ranking goes by points and then by the group's own rules; where
 * head-to-head is among them, it sorts once to bring tied teams together, counts their wins
 * against each other, and sorts again. The result grids are filled separately. Results are added
 * onto the rows, so recording a fixture twice would count it twice.
 */
#include "game/data/tournament/standings.h"

#include "game/data/database/teams.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/stages.h"

namespace {

void addResult(const TournGroup& group, TournTableRow& row, int scored, int conceded) {
    ++row.played;
    row.goalsFor += scored;
    row.goalsAgainst += conceded;
    ++(scored > conceded ? row.won : scored < conceded ? row.lost : row.drawn);
    row.points += scored > conceded ? group.winPoints : scored < conceded ? group.lossPoints : group.drawPoints;
}

int tieBreakValue(const TMCUP& state, TieBreak rule, const TournTableRow& row) {
    switch (rule) {
        case TieBreak::GoalsFor: return row.goalsFor;
        case TieBreak::HomeGoals: return row.homeGoals;
        case TieBreak::AwayGoals:
        case TieBreak::AwayGoalsDoubled: return row.awayGoals;
        case TieBreak::GoalDifference: return row.goalsFor - row.goalsAgainst;
        case TieBreak::Wins: return row.won;
        case TieBreak::AwayWins: return row.wonAway;
        case TieBreak::HeadToHead: return row.headToHead;
        case TieBreak::UserOrder: {
            const std::vector<TournUserTeam>& users = state.competition.userTeams;
            // Earlier users score higher: of three, the first gets 3, the last 1, and a team that
            // no user has gets 0.
            return static_cast<int>(users.end() - std::ranges::find(users, row.team, &TournUserTeam::team));
        }
        default: return 0;
    }
}

// Not a stable sort. The order in which it leaves inseparable teams shows in the tables, and decides who qualifies.
void exchangePass(std::span<TournTableRow> rows, const auto& goesAbove) {
    for (size_t upper = 0; upper < rows.size(); ++upper) {
        for (size_t lower = upper + 1; lower < rows.size(); ++lower) {
            if (goesAbove(rows[lower], rows[upper])) std::swap(rows[upper], rows[lower]);
        }
    }
}

void TOURN_sorttable(const TMCUP& state, TournGroup& group) {
    exchangePass(group.rows, [](const auto& row, const auto& other) { return row.points > other.points; });
    // This pass swaps only rows with equal points, so it cannot undo the first.
    exchangePass(group.rows, [&](const auto& row, const auto& other) {
        return row.points == other.points && winsTieBreak(state, group.tieBreaks, row, other);
    });
}

// A Champions Cup goes by equal points alone; elsewhere goals for and against must match too.
bool TOURN_tied(const TMCUP& state, const TournTableRow& row, const TournTableRow& other) {
    if (row.points != other.points) return false;
    return state.kind == TournKind::ChampionsCup ||
           (row.goalsFor == other.goalsFor && row.goalsAgainst == other.goalsAgainst);
}

// Only decided matches between two teams of the run count; a win over anyone else in the group is
// left out.
void countWinsAmong(std::span<TournTableRow> rows, std::span<const TournFixture> fixtures) {
    for (TournTableRow& row : rows) row.headToHead = 0;
    for (const TournFixture& fixture : fixtures) {
        if (!fixture.played || fixture.homeGoals == fixture.awayGoals) continue;
        const auto home = std::ranges::find(rows, fixture.home, &TournTableRow::team);
        const auto away = std::ranges::find(rows, fixture.away, &TournTableRow::team);
        if (home == rows.end() || away == rows.end()) continue;
        ++(fixture.homeGoals > fixture.awayGoals ? home : away)->headToHead;
    }
}

// Every row begins a run of its own, so in a three-way tie the lower two are compared by their own meetings alone.
void TOURN_headtohead(const TMCUP& state, TournGroup& group) {
    // The table must be sorted already, as a run stops at the first row not tied with its own
    // first. If A beat B, B beat C and C beat A, all three first get 1; the run from B then leaves
    // B on 1 and C on 0.
    for (auto first = group.rows.begin(); first != group.rows.end(); ++first) {
        const auto end = std::find_if_not(first + 1, group.rows.end(),
                                          [&](const TournTableRow& row) { return TOURN_tied(state, *first, row); });
        if (end - first > 1) countWinsAmong({first, end}, state.competition.stage.fixturesOf(group));
    }
}

// Takes the last knock-out tie, or group 0 where there are none. Ranking reorders the state's own
// rows, not a copy.
TeamId teamInDecidingRow(TMCUP& state, int row) {
    TournGroup& group = state.competition.stage.groups[std::max(TOURN_knockoutties(state) - 1, 0)];
    TOURN_rankgroup(state, group);
    return TOURN_teamatposition(group, row);
}

}  // namespace

void TOURN_recordresult(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    TournGroup& group = stage.groups[stage.currentGroup];
    TournFixture& fixture = stage.fixtures[stage.currentFixture];
    // Set before ranking, because unplayed fixtures are passed over when head-to-head wins are
    // counted.
    fixture.played = true;
    ++group.fixturesPlayed;
    ++state.competition.fixturesPlayed;
    state.totalGoals += fixture.homeGoals + fixture.awayGoals;
    TOURN_updaterows(group, fixture);
    TOURN_rankgroup(state, group);
    TOURN_updatequalified(state);
    // Comes last: a new round appends to the stage's fixtures, which may leave `fixture` referring
    // to moved storage.
    if (stage.format == TournFormat::KnockOut) TOURN_advanceknockout(state);
}

void TOURN_recordgrid(TMCUP& state) {
    const TournStage& stage = state.competition.stage;
    const bool twoGroups = state.kind == TournKind::SuperLeague;
    if (state.competition.currentStage != 0 || state.kind == TournKind::CustomCup) return;
    if (!twoGroups && stage.format != TournFormat::League) return;

    const TournFixture& fixture = stage.fixtures[stage.currentFixture];
    // A sorted copy gives each team the same row and column throughout, whatever order its slots
    // were mixed into.
    std::vector<TeamId> teams = twoGroups ? stage.groups[fixture.group].teams : state.participants;
    std::ranges::sort(teams);
    const std::optional<int> home = KDDB_findid(fixture.home, teams);
    const std::optional<int> away = KDDB_findid(fixture.away, teams);
    if (!home || !away) return;
    // Group 0 uses grids 0 and 1, any other 2 and 3. When a pair meets again with the same home
    // side, the second grid of the two takes the score.
    int grid = fixture.group == 0 ? 0 : 2;
    if (state.grids[grid][*home][*away].played) ++grid;
    state.grids[grid][*home][*away] = {fixture.homeGoals, fixture.awayGoals, true};
}

void TOURN_updaterows(TournGroup& group, const TournFixture& fixture) {
    if (TournTableRow* home = TOURN_findrow(group, fixture.home)) {
        addResult(group, *home, fixture.homeGoals, fixture.awayGoals);
        home->homeGoals += fixture.homeGoals;
    }
    if (TournTableRow* away = TOURN_findrow(group, fixture.away)) {
        addResult(group, *away, fixture.awayGoals, fixture.homeGoals);
        away->awayGoals += fixture.awayGoals;
        away->wonAway += fixture.awayGoals > fixture.homeGoals;
    }
}

void TOURN_rankgroup(const TMCUP& state, TournGroup& group) {
    for (TournTableRow& row : group.rows) row.headToHead = 0;
    TOURN_sorttable(state, group);
    // Without the rule no fixtures are read, which is what lets a scratch group be ranked.
    if (std::ranges::find(group.tieBreaks, TieBreak::HeadToHead) == group.tieBreaks.end()) return;
    TOURN_headtohead(state, group);
    TOURN_sorttable(state, group);
}

// The first rule with a difference decides: goal difference 5 against 5 passes on, then goals 12
// against 10 settle it. UserOrder ends the list even when level. Teams level throughout give false
// both ways, so the sort does not swap them.
bool winsTieBreak(const TMCUP& state, std::span<const TieBreak> rules, const TournTableRow& row,
                  const TournTableRow& other) {
    for (const TieBreak rule : rules) {
        const int lead = tieBreakValue(state, rule, row) - tieBreakValue(state, rule, other);
        if (lead != 0 || rule == TieBreak::UserOrder) return lead > 0;
    }
    return false;
}

TeamId TOURN_groupwinner(TMCUP& state) {
    return teamInDecidingRow(state, 0);
}

TeamId TOURN_grouprunnerup(TMCUP& state) {
    return teamInDecidingRow(state, 1);
}
