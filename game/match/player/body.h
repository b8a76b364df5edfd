// How fast a player runs and where he looks, and the step that moves him. Speeds are 16.16 pitch units a tick.
#pragma once

#include "game/match/engine/match_player.h"

// Returns the player whom he is steering round, if any.
MatchPlayer* PLAYER_bodytick(MatchPlayer& player, bool steerAround);

// Adds kLoco flags to what the next movement and its animation are asked for.
inline void PLAYER_request(MatchPlayer& player, uint32_t flags) {
    player.mover.requestFlags |= flags;
    player.anim.modeFlags |= flags >> kAnimModeShift;
}

// These set the target speed.
void PLAYER_stickspeed(MatchPlayer& player);
void PLAYER_aispeed(MatchPlayer& player);

// A short burst, if he is fit and fresh enough.
void PLAYER_startsprint(MatchPlayer& player);
bool PLAYER_issprinting(const MatchPlayer& player);

// Where a human's stick sends him.
Vec3 PLAYER_sticktarget(MatchPlayer& player);

void PLAYER_setlimping(MatchPlayer& player);

// Where he will be if he keeps going.
Vec3 PLAYER_leadpoint(const MatchPlayer& player, int32_t ticks);

// Lets a human's controller feel a knock from that direction.
void PLAYER_turnhook(MatchPlayer& player, int32_t direction, uint8_t strength);

// One push of the ball in a dribble, longer during a sprint.
PlanarVector AI_dribblestep(const MatchPlayer& player, int32_t length, int32_t direction);
