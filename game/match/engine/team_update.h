// What a team does in every simulation step: it refreshes its key players, thinks on its turn, looks for space and
// lets each player act.
#pragma once

#include "game/match/engine/match_team.h"

void TEAM_update(MatchTeam& team);
void TEAM_playersstep(MatchTeam& team);
// Advances the players' scripted moves, in place of their steps, while a scene plays.
void TEAM_scriptedstep(MatchTeam& team);
MatchPlayer* TEAM_keyplayer(const MatchTeam& team);
void TEAM_openspace(MatchTeam& team);
void TEAM_buildrunslots(MatchTeam& team);
// Keeps the back-pass marks as a player takes the ball or lets it go.
void TEAM_keepermark(MatchPlayer& player, bool taking);
