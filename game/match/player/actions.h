// The action framework: every player is always in exactly one action, a small state machine run once in each step.
#pragma once

#include <cstdint>

#include "game/match/engine/match_player.h"

struct ActionOptions {
    bool runNow = false;  // the caller must then return at once, or it overwrites the new action's step
    bool force = false;   // start again even if it is the current action
    int32_t first = 0;
    int32_t second = 0;
};

void PLAYER_setaction(MatchPlayer& player, ActionId action, const ActionOptions& options = {});
void PLAYER_chooseaction(MatchPlayer& player);
void PLAYER_moveto(MatchPlayer& player, const Vec3& point);
void PLAYER_tick(MatchPlayer& player);
void KEEPER_tick(MatchPlayer& keeper);
void PLAYER_endaction(MatchPlayer& player);
void PLAYER_startsprint(MatchPlayer& player);

// One push of the ball in a dribble, longer during a sprint.
PlanarVector AI_dribblestep(const MatchPlayer& player, int32_t length, int32_t direction);
