// A loose ball does not pass through a player who is not playing it, and a running player does not pass through
// those who stand in his way near the ball.
#pragma once

#include "game/match/engine/vec3.h"

struct MatchPlayer;

// Against his posed limbs, or against a simple cylinder.
enum class DeflectionTest { Body, Limbs };

// True when the ball was deflected off him.
bool BALL_strikesplayer(MatchPlayer& player, DeflectionTest test);
bool BALL_hitsbody(const MatchPlayer& player);

struct SteeringAdvice {
    bool runThere = false;  // otherwise he only turns towards the point for this tick, if there is an obstacle
    Vec3 point;
    MatchPlayer* obstacle = nullptr;
};

// For the player whose tick is running.
SteeringAdvice PLAYER_steeraround();
