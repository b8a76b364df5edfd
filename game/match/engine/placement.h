// Putting players in place, and sending a team to its positions and its takers to the ball when a play state begins.
#pragma once

#include <cstdint>
#include <optional>

#include "game/match/engine/match_team.h"
#include "game/match/motion/move_id.h"

// Both leave him standing still, facing the ball, with nothing on his mind.
void PLAYER_place(MatchPlayer& player, Vec3 point);
// At his formation target for a play state.
void PLAYER_place(MatchPlayer& player, PlayState layout);

void TEAM_setupplaystate(MatchTeam& team);
void TEAM_placeforstate(MatchTeam& team, PlayState layout);
void TEAM_buildwall(MatchTeam& team);
void TEAM_setactions(MatchTeam& team, ActionId action, std::optional<ActionId> skipAction = std::nullopt,
                     int32_t skip = kNobody);
// Leaves alone those who are on the ground or committed to a challenge.
void TEAM_setactionsunlessbusy(MatchTeam& team, ActionId action, int32_t skip = kNobody);
void TEAM_playmoves(MatchTeam& team, MoveId outfieldMove, MoveId keeperMove);
