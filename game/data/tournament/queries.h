// What the screens ask of a tournament: its groups, tables, fixtures, bracket and results grids. A fixture's number is
// its place in date order, a tie's is its group's, and a "position" counts a bracket's ties from left to right with
// the final in the middle. A number out of range gives an empty group, row or fixture. Main thread only.
#pragma once

#include "game/data/tournament/records.h"

inline TournKind TOURN_kind(const TMCUP& state) {
    return state.kind;
}
inline bool TOURN_isactive(const TMCUP& state) {
    return isActiveKind(state.kind);
}
// Also when the user's teams are out and later stages are still unplayed.
inline bool TOURN_isfinished(const TMCUP& state) {
    return state.finished;
}
inline const TournCompetition& TOURN_competition(const TMCUP& state) {
    return state.competition;
}
inline int TOURN_currentstage(const TMCUP& state) {
    return state.competition.currentStage;
}

enum class StageDisplay { Table = 0, Bracket = 1, Ties = 2 };
StageDisplay TOURN_stageformat(const TMCUP& state);

// Whether a person controls the team.
bool TOURN_hasteam(const TMCUP& state, TeamId team);
// Whether the team takes part at all.
bool TOURN_isuserteam(const TMCUP& state, TeamId team);
bool TOURN_isstageteam(const TMCUP& state, TeamId team);

// These fill the database's team-id work list, or for the second its player-id work list, and return its count.
int TOURN_listuserteams(const TMCUP& state);
int TOURN_listuserplayers(const TMCUP& state);
int TOURN_listgroup(const TMCUP& state, int group);
int TOURN_listpot(const TMCUP& state, int pot);

int TOURN_groupcount(const TMCUP& state);
const TournGroup& TOURN_group(const TMCUP& state, int group);
int TOURN_groupsize(const TMCUP& state, int group);
TeamId TOURN_groupteam(const TMCUP& state, int group, int slot);
TournTableRow TOURN_tablerow(const TMCUP& state, int group, int row);
TournFixture TOURN_groupfixture(const TMCUP& state, int group, int index);
// The round of the current group.
TournRound TOURN_groupkind(const TMCUP& state);

TeamId TOURN_teamatposition(const TournGroup& group, int row);
// From 1; one more than the group's size for a team that is not in it.
int TOURN_rowposition(const TournGroup& group, TeamId team);
const TournTableRow* TOURN_findrow(const TournGroup& group, TeamId team);
TournTableRow* TOURN_findrow(TournGroup& group, TeamId team);

int TOURN_fixturecount(const TMCUP& state);
TournFixture TOURN_fixture(const TMCUP& state, int number);
TournFixture TOURN_currentfixture(const TMCUP& state);
// Makes the user's next fixture the current one, if he has any left in this stage.
TournFixture TOURN_nextfixture(TMCUP& state);
// Hands an unplayed fixture to a person, or to the computer.
void TOURN_setfixtureflag(TMCUP& state, int number, bool user);

// The rounds before the final.
int TOURN_bracketsize(const TMCUP& state);
int TOURN_knockoutties(const TMCUP& state);
// The tie at a position, and the position of a tie.
int TOURN_bracketgroup(const TMCUP& state, int position);
int TOURN_bracketvalue(const TMCUP& state, int tie);
// Whether the teams of the tie at a position are known.
bool TOURN_tieflag(const TMCUP& state, int position);
int TOURN_tiefixturecount(const TMCUP& state, int position);
TournFixture TOURN_tiefixture(const TMCUP& state, int position, int leg);
const TournGroup& TOURN_finalgroup(const TMCUP& state);

struct RoundTies {
    int first = 0;
    int count = 0;  // 0 after the final
};
RoundTies TOURN_roundties(TournBracket bracket, int round);

// How many grids a group fills, and how many teams each has.
int TOURN_legs(const TMCUP& state);
int TOURN_teamcount(const TMCUP& state);
// Teams are given by their place in the order of ids.
bool TOURN_resultplayed(const TMCUP& state, int grid, int home, int away);
TournGridCell TOURN_resultgoals(const TMCUP& state, int grid, int home, int away);
