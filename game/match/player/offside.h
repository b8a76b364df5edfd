// The offside watch, the distance kept at restarts, and the callback that strikes the ball.
#pragma once

#include "game/match/engine/match_player.h"

// How far the player is beyond both the last defender and the ball; 0 when he is not, or either is missing.
int32_t OFFSIDE_distance(const MatchPlayer* player, const MatchPlayer* lastDefender);

// A pass to a known receiver is judged as it is struck. Otherwise those who are offside are marked, and judged when
// one of them takes the ball.
void OFFSIDE_checkpass(const MatchPlayer& passer, const PlanarVector& strike);
void OFFSIDE_checkreceive(MatchPlayer& player);

// The point, or one level with it that is onside.
Vec3 OFFSIDE_clamptarget(const MatchPlayer& player, Vec3 point);

// A defender stays behind the ball, and does not drop into his own goal.
void AI_holdline(MatchPlayer& player);

void PLAYER_keepdistance(MatchPlayer& player);
bool AI_clearofrestart(const Vec3& point);

// Run by the animation at the end-near event of the current player's move.
void AI_onkick();
