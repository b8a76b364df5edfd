// What happens when a challenge arrives: who goes down, where the ball goes and what the referee is told.
// Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"

struct MatchPlayer;

// Resolves the challenger's current challenge against an opponent whom it meets at that point.
void TACKLE_contact(MatchPlayer& challenger, MatchPlayer& opponent, Vec3 point);
// The facing in which the opponent falls when he is caught at that height.
int32_t TACKLE_falldirection(const MatchPlayer& challenger, const MatchPlayer& opponent, int32_t height);
// Where the ball rolls when a challenge that ends at `moveEnd` knocks it loose.
Vec3 TACKLE_loosepoint(const MatchPlayer& challenger, const Vec3& moveEnd);
// Whether he is a goalkeeper with the ball in his hands, or in the act of releasing it.
bool TACKLE_keeperholds(const MatchPlayer& player);
