// Records results in the tables and grids, and ranks a group by points and then by its own tie-break rules.
#pragma once

#include "game/data/tournament/records.h"

// Both take the current fixture, whose score has been set. Recording may draw the next knock-out round.
void TOURN_recordresult(TMCUP& state);
void TOURN_recordgrid(TMCUP& state);

void TOURN_updaterows(TournGroup& group, const TournFixture& fixture);

// The group may be a copy of one of the stage's, or a scratch group without fixtures.
void TOURN_rankgroup(const TMCUP& state, TournGroup& group);
// Whether the rules put `row` above `other`, whatever their points.
bool winsTieBreak(const TMCUP& state, std::span<const TieBreak> rules, const TournTableRow& row,
                  const TournTableRow& other);

// Of the final, or of a single league.
TeamId TOURN_groupwinner(TMCUP& state);
TeamId TOURN_grouprunnerup(TMCUP& state);
