// What a computer player does with the ball: as he dribbles, at a restart, with his head, or first time. A decision
// that ends in a kick leaves it in the player's pending strike.
#pragma once

#include <optional>

#include "game/match/ballplay/strike.h"
#include "game/match/engine/match_player.h"

// True when a kick or a trick was started; otherwise he dribbles on as `dribblestate` now says.
bool AI_carrierdecision(MatchPlayer& player);

// Gets rid of the ball from the hands, a throw-in or the own area, and starts the kick.
void AI_distribute(MatchPlayer& player, StrikeMotion motion);

// True when there is time to jump for it.
bool AI_headerdecision(MatchPlayer& player);
void AI_reaimheader(MatchPlayer& player);

// False when he would rather take the ball down.
bool AI_firsttimekick(MatchPlayer& player, int32_t ballHeight);

// Whether to go up for a dropping ball. The rival may be null, here and below.
bool AI_highballtest(const MatchPlayer& player, const MatchPlayer* rival);

struct LineBallTarget {
    Vec3 point;
    bool letItRun = false;  // else the point is beside the ball, from where he can keep it in
};

// Where to go for a ball that is running to a line; nothing when he may simply go to it.
std::optional<LineBallTarget> AI_lineball(const MatchPlayer& player, const MatchPlayer* rival);

int32_t AI_interceptdirection(const MatchPlayer& player);
