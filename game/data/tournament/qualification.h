// What a table still allows: whether the user's teams can yet qualify, what is at stake in the coming league match,
// and who leads the scorers.
#pragma once

#include "game/data/tournament/records.h"

bool isInAnyGroup(const TournStage& stage, TeamId team);

// Marks those of the user's teams that can no longer reach a qualifying place.
void TOURN_updatequalified(TMCUP& state);
// Whether all of them are out.
bool TOURN_checkteams(const TMCUP& state);

// The kStake bits of a team that is about to play in a single league.
uint16_t stakesOfTeam(const TMCUP& state, TeamId team);

// These two write `matchsettings`. The second refills the player-id work list.
void TOURN_setstakes(const TMCUP& state);
void TOURN_topscorer(const TMCUP& state);
