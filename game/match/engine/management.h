// The computer as a manager: how hard a team plays, its mentality as the score and the clock change, and its
// substitutions.
#pragma once

#include "game/match/control/sheet.h"
#include "game/match/engine/match_team.h"

void TEAM_setailevels(MatchTeam& team);
void TEAM_choosementality(MatchTeam& team);
// After a goal that was no own goal; may strengthen the team that conceded it.
void TEAM_goalboost(MatchTeam& scorers);
void TEAM_scorestyle(MatchTeam& team);

void SUBS_tick();
// The player to take off, if any, and what kind of player should replace him.
MatchPlayer* SUBS_choose(MatchTeam& team, SubstituteKind& kind);
