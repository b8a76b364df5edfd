// The kicks: each turns what a player wants into a launch of the ball. Points are in whole units; speeds and spins
// are 16.16. The player may be null, and the ball then has no kicker.
#pragma once

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/kick_aim.h"

// Along the ground up to 480 units; further, lofted so that it arrives rolling.
void KICK_tablepass(MatchPlayer* player, const PlanarVector& vector);
void KICK_velocity(MatchPlayer* player, Vec3 velocity, int32_t spin, KickValue value, StrikeKind kind);
void KICK_rollto(MatchPlayer* player, Vec3 target, int32_t ticks, StrikeKind kind);
void KICK_flightsteps(MatchPlayer* player, Vec3 target, int32_t steps, int32_t spin, StrikeKind kind);
// `rising` reaches the target on the way up to the apex.
void KICK_flightapex(MatchPlayer* player, Vec3 target, int32_t spin, int32_t apexHeight, bool rising, StrikeKind kind);
void KICK_flightspeed(MatchPlayer* player, Vec3 target, int32_t speed, int32_t spin, StrikeKind kind);
// With no apex height, as hard as the player can.
void KICK_vector(MatchPlayer* player, const PlanarVector& vector, int32_t apexHeight, int32_t targetHeight,
                 int32_t spin, StrikeKind kind);

void KICK_deflect(MatchPlayer* player, const Vec3& normal, int32_t factor, KickValue value);
void KICK_randomdeflect(MatchPlayer& player);
void KICK_push(MatchPlayer* player, int32_t direction, int32_t speed);
void KICK_stop();
void KICK_setkicker(MatchPlayer& player, StrikeKind kind);
// What a player can do with the moving ball first time.
KickLimits KICK_volleylimits(const MatchPlayer& player);
