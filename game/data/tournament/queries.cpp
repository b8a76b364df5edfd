/*
 * Answers questions about a tournament for the code around it. Lookups by number check their range
 * and give an empty value instead of failing, so calls can be chained without testing each step.
 * Most leave the tournament alone, but TOURN_nextfixture moves the current fixture and
 * TOURN_setfixtureflag changes one; the list functions refill a shared work list of the database.
 * Bracket queries take either a tie number, counted round by round, or a position on the drawn
 * bracket, and tiesByPosition links the two.
 */
#include "game/data/tournament/queries.h"

#include <bit>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/play.h"

namespace {

// Returned by reference for a group that does not exist, so it has to live as long as the program.
const TournGroup kNoGroup;

bool isIndexOf(const auto& items, int index) {
    return index >= 0 && index < std::ssize(items);
}

// Hands back a copy, so the result outlives changes to the container, and changing it does not
// alter the tournament.
template <typename Items>
typename Items::value_type itemOrEmpty(const Items& items, int index) {
    return isIndexOf(items, index) ? items[index] : typename Items::value_type{};
}

// The first half of every round from the left inwards, the final, then the second halves outwards.
std::vector<int> tiesByPosition(const TMCUP& state) {
    // With 4 first-round ties the numbers are 0 to 3, then 4 and 5 for the semi-finals and 6 for
    // the final. The result is 0, 1, 4, 6, 5, 2, 3.
    std::vector<int> ties;
    const auto addHalf = [&](int round, int half) {
        const RoundTies range = TOURN_roundties(state.competition.stage.bracket, round);
        for (int tie = 0; tie < range.count / 2; ++tie) ties.push_back(range.first + half * range.count / 2 + tie);
    };
    // Without a bracket the final's number would come out as -1, so the list stays empty.
    if (state.competition.stage.bracket == TournBracket::None) return ties;
    const int rounds = TOURN_bracketsize(state);
    for (int round = 0; round < rounds; ++round) addHalf(round, 0);
    ties.push_back(TOURN_knockoutties(state) - 1);
    for (int round = rounds - 1; round >= 0; --round) addHalf(round, 1);
    return ties;
}

int listTeams(std::span<const TeamId> teams) {
    return KDDB_listassign(KDDB_list(KddbListId::TeamIds), teams);
}

}  // namespace

StageDisplay TOURN_stageformat(const TMCUP& state) {
    switch (state.competition.stage.format) {
        case TournFormat::KnockOut: return StageDisplay::Bracket;
        case TournFormat::QualifyingTies: return StageDisplay::Ties;
        default: return StageDisplay::Table;
    }
}

bool TOURN_hasteam(const TMCUP& state, TeamId team) {
    const std::vector<TournUserTeam>& teams = state.competition.userTeams;
    return std::ranges::find(teams, team, &TournUserTeam::team) != teams.end();
}

// Looks among the participants, whereas TOURN_hasteam looks in the competition's list of user
// teams.
bool TOURN_isuserteam(const TMCUP& state, TeamId team) {
    return KDDB_findid(team, state.participants).has_value();
}

bool TOURN_isstageteam(const TMCUP& state, TeamId team) {
    return KDDB_findid(team, state.stageTeams).has_value();
}

int TOURN_listuserteams(const TMCUP& state) {
    return listTeams(state.participants);
}

int TOURN_listuserplayers(const TMCUP& state) {
    return KDDB_listsquads(state.participants);
}

int TOURN_listgroup(const TMCUP& state, int group) {
    return listTeams(TOURN_group(state, group).teams);
}

int TOURN_listpot(const TMCUP& state, int pot) {
    return listTeams(itemOrEmpty(state.pots, pot));
}

int TOURN_groupcount(const TMCUP& state) {
    return state.competition.stage.groupCount;
}

// Checks the number against the groups held, not against `groupCount`, which a later knock-out tie
// joins only when it is drawn. The reference points into the tournament and shows later changes.
const TournGroup& TOURN_group(const TMCUP& state, int group) {
    const auto& groups = state.competition.stage.groups;
    return isIndexOf(groups, group) ? groups[group] : kNoGroup;
}

int TOURN_groupsize(const TMCUP& state, int group) {
    return TOURN_group(state, group).size;
}

TeamId TOURN_groupteam(const TMCUP& state, int group, int slot) {
    return itemOrEmpty(TOURN_group(state, group).teams, slot);
}

TournTableRow TOURN_tablerow(const TMCUP& state, int group, int row) {
    return itemOrEmpty(TOURN_group(state, group).rows, row);
}

// The index counts within the group's own fixtures, not in date order.
TournFixture TOURN_groupfixture(const TMCUP& state, int group, int index) {
    return itemOrEmpty(state.competition.stage.fixturesOf(TOURN_group(state, group)), index);
}

TournRound TOURN_groupkind(const TMCUP& state) {
    return TOURN_group(state, state.competition.stage.currentGroup).round;
}

TeamId TOURN_teamatposition(const TournGroup& group, int row) {
    return itemOrEmpty(group.rows, row).team;
}

// Positions count from 1. A team that is not in the table gets one more than the group's size, so
// 5 in a group of 4, which places it behind all the others.
int TOURN_rowposition(const TournGroup& group, TeamId team) {
    const TournTableRow* row = TOURN_findrow(group, team);
    return 1 + (row ? static_cast<int>(row - group.rows.data()) : group.size);
}

// The pointer leads into the group's rows and is good only while they are not replaced. Null means
// that the team has no row.
const TournTableRow* TOURN_findrow(const TournGroup& group, TeamId team) {
    const auto row = std::ranges::find(group.rows, team, &TournTableRow::team);
    return row == group.rows.end() ? nullptr : &*row;
}

TournTableRow* TOURN_findrow(TournGroup& group, TeamId team) {
    // as_const picks the overload above; without it the function would call itself for ever.
    // Casting the const away is allowed because the group came in as non-const.
    return const_cast<TournTableRow*>(TOURN_findrow(std::as_const(group), team));
}

int TOURN_fixturecount(const TMCUP& state) {
    return static_cast<int>(state.competition.stage.dateOrder.size());
}

// Numbers follow the dates, and `dateOrder` turns them into places in `fixtures`. If it starts
// with 2, number 0 is the fixture stored at index 2.
TournFixture TOURN_fixture(const TMCUP& state, int number) {
    const TournStage& stage = state.competition.stage;
    return isIndexOf(stage.dateOrder, number) ? stage.fixtures[stage.dateOrder[number]] : TournFixture{};
}

TournFixture TOURN_currentfixture(const TMCUP& state) {
    // The current fixture is kept as a place in `fixtures`, so it does not go through `dateOrder`.
    return itemOrEmpty(state.competition.stage.fixtures, state.competition.stage.currentFixture);
}

// Not a plain query: it makes the user's earliest unplayed fixture the current one.
TournFixture TOURN_nextfixture(TMCUP& state) {
    TOURN_finduserfixture(state);
    return TOURN_currentfixture(state);
}

void TOURN_setfixtureflag(TMCUP& state, int number, bool user) {
    TournStage& stage = state.competition.stage;
    if (!isIndexOf(stage.dateOrder, number)) return;
    TournFixture& fixture = stage.fixtures[stage.dateOrder[number]];
    // A played fixture keeps its flag: a replay takes a stored code or result for each user fixture in turn.
    if (!fixture.played) fixture.user = user;
}

// The rounds before the final: 4 first ties give 2, and a lone final gives 0. No bracket is
// handled apart, since counting the zero bits of 0 would give the full width of the integer.
int TOURN_bracketsize(const TMCUP& state) {
    const auto ties = static_cast<unsigned>(firstRoundTies(state.competition.stage.bracket));
    return ties == 0 ? 0 : std::countr_zero(ties);
}

// All ties of the bracket: 4 first ties make 4 + 2 + 1 = 7. Without a bracket the sum is -1, which
// is raised to 0.
int TOURN_knockoutties(const TMCUP& state) {
    return std::max(2 * firstRoundTies(state.competition.stage.bracket) - 1, 0);
}

// From position to tie number. A position off the bracket gives 0, which is also the number of a
// real tie, so callers must keep to valid positions.
int TOURN_bracketgroup(const TMCUP& state, int position) {
    return itemOrEmpty(tiesByPosition(state), position);
}

// The way back from tie number to position. With 4 first ties, the final is tie 6 and stands at
// position 3. An unknown tie gives 0.
int TOURN_bracketvalue(const TMCUP& state, int tie) {
    const std::vector<int> ties = tiesByPosition(state);
    const auto found = std::ranges::find(ties, tie);
    return found == ties.end() ? 0 : static_cast<int>(found - ties.begin());
}

bool TOURN_tieflag(const TMCUP& state, int position) {
    return TOURN_group(state, TOURN_bracketgroup(state, position)).active;
}

int TOURN_tiefixturecount(const TMCUP& state, int position) {
    return TOURN_group(state, TOURN_bracketgroup(state, position)).fixtureCount;
}

TournFixture TOURN_tiefixture(const TMCUP& state, int position, int leg) {
    return TOURN_groupfixture(state, TOURN_bracketgroup(state, position), leg);
}

// The final is the last tie of the bracket. Without a bracket this is group 0, the only group of a
// single match.
const TournGroup& TOURN_finalgroup(const TMCUP& state) {
    return TOURN_group(state, std::max(TOURN_knockoutties(state) - 1, 0));
}

// Ties are numbered through the rounds, each with half as many as the one before. From 4 first
// ties, round 0 is {0, 4}, round 1 {4, 2} and round 2, the final, {6, 1}.
RoundTies TOURN_roundties(TournBracket bracket, int round) {
    RoundTies ties{0, firstRoundTies(bracket)};
    for (; round > 0; --round) ties = {ties.first + ties.count, ties.count / 2};
    return ties;
}

int TOURN_legs(const TMCUP& state) {
    // Fixed because group 0 changes with the stage: its four meetings in the group stage would
    // give 2, but a two-legged semi-final would give 1.
    if (state.kind == TournKind::SuperLeague) return 2;
    // Pairs of home and away matches, so two meetings count as 1. A single meeting would round
    // down to 0 and is raised to 1.
    return std::max(TOURN_group(state, 0).meetings / 2, 1);
}

int TOURN_teamcount(const TMCUP& state) {
    // The super league's participants are the teams dealt from its database group, which its grids index.
    const auto teams = static_cast<int>(state.participants.size());
    // Halved to give the teams of one of its two groups.
    return state.kind == TournKind::SuperLeague ? teams / 2 : teams;
}

bool TOURN_resultplayed(const TMCUP& state, int grid, int home, int away) {
    return TOURN_resultgoals(state, grid, home, away).played;
}

TournGridCell TOURN_resultgoals(const TMCUP& state, int grid, int home, int away) {
    // The grid must be known to exist before its rows are looked at, so the order of the two tests
    // matters. itemOrEmpty checks the last index.
    if (!isIndexOf(state.grids, grid) || !isIndexOf(state.grids[grid], home)) return {};
    return itemOrEmpty(state.grids[grid][home], away);
}
