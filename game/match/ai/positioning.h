// The actions of a player without the ball who keeps his place in the team's shape.
#pragma once

#include "game/match/engine/match_player.h"

void ACT_STAND_handler(MatchPlayer& player);
void ACT_PAUSE_handler(MatchPlayer& player);

// Runs one of the next two for a computer player.
void ACT_POSITION_handler(MatchPlayer& player);
void ACT_POSITION_ATTACK_handler(MatchPlayer& player);
void ACT_POSITION_DEFEND_handler(MatchPlayer& player);

// The formation's point for his current place, and for the place that he fills in a thinned line.
Vec3 POS_formationtarget(MatchPlayer& player);
Vec3 POS_slottarget(MatchPlayer& player);

// Runs to the target as far as that is onside, or first gets back onside.
void POS_runonside(MatchPlayer& player, const Vec3& target);

// Whether his target is far enough to be worth a sprint, and whether he is not already well behind the ball as well.
bool POS_hasfartogo(const MatchPlayer& player);
bool POS_shouldhurry(const MatchPlayer& player);
