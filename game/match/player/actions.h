// The action framework: every player is always in exactly one action, a small state machine run once in each step.
#pragma once

#include "game/match/engine/match_player.h"
#include "game/match/player/body.h"

struct ActionOptions {
    bool runNow = false;  // the caller must then return at once, or it overwrites the new action's step
    bool force = false;   // start again even if it is the current action
    int32_t first = 0;
    int32_t second = 0;
};

void PLAYER_setaction(MatchPlayer& player, ActionId action, const ActionOptions& options = {});

// Lets go of the ball and returns him to standing, or a goalkeeper to being ready.
void PLAYER_endaction(MatchPlayer& player);

// Moves the action on to another of its steps.
inline void PLAYER_setstep(MatchPlayer& player, int32_t step) {
    player.actionstep = step;
    player.steptimer = 0;
}

// A player far from the ball ignores a small change of target that would only take him further.
void PLAYER_moveto(MatchPlayer& player, const Vec3& point);

// He is no longer the one whom a pass, a call or a one-two is meant for.
void PLAYER_droproles(MatchPlayer& player);

// For an outfield player whose action may be interrupted.
void PLAYER_chooseaction(MatchPlayer& player);

// Move the body, then run the action.
void PLAYER_tick(MatchPlayer& player);
void KEEPER_tick(MatchPlayer& keeper);
