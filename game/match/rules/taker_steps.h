// What the actions that take a restart have in common. A taker walks to the ball while the set-piece phase waits for
// him, lets a human aim or chooses for himself, queues the strike and hands over to the kick action.
#pragma once

#include <optional>

#include "game/match/ballplay/strike.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/actions.h"
#include "game/match/rules/phases.h"

// The beat between a taker's steps, in which the cameras settle.
constexpr int32_t kTakerPause = kTicksPerSecond;
constexpr int32_t kTakerArrived = 16;

constexpr StrikeStyle kLoftedRestart = {StrikeKind::Lofted, StrikeMotion::HighBall};
constexpr StrikeStyle kShotRestart = {StrikeKind::Shot, StrikeMotion::Shot};

inline void advanceAction(MatchPlayer& player) {
    PLAYER_setstep(player, player.actionstep + 1);
}

inline bool hasPaused(const MatchPlayer& taker) {
    return taker.steptimer >= kTakerPause;
}

// Whether the restart waits for him.
inline void setPositioning(MatchPlayer& player, bool positioning) {
    player.playerflags.assign(PlayerFlag::Positioning, positioning);
}

// He stops looking round, and turns to that direction.
inline void holdFacing(MatchPlayer& player, int32_t facing) {
    player.playerflags.clear(PlayerFlag::LookEnabled);
    player.mover.desiredFacing = facing;
}

bool restartCalledOff(PlayState restart);
// For the takers who aim.
void abandonRestart(MatchPlayer& taker);
void skipIfWanted();

// The humans of a team take its restarts in turn, except that one who was fouled takes the kick himself.
void giveToNextHuman(MatchPlayer& taker);
bool giveToFouledHuman(MatchPlayer& taker);

// A human has half a minute of the match clock, and in training as long as he likes.
void startHumanDeadline();
bool humanIsOverdue();

void beginAiming(MatchPlayer& taker, int32_t angle);
// True when the controls have been rebound, and aiming has begun afresh.
bool reaimForNewControls(MatchPlayer& taker);
bool humanAims(const MatchPlayer& taker);

enum class HumanTurn { Aiming, Kicked, Overdue };
HumanTurn letHumanAim(MatchPlayer& taker);

// Plays the aim as it stands, at half power.
void queueHalfPowerKick(MatchPlayer& taker, const StrikeStyle& style);
PlanarVector withLengthBetween(const PlanarVector& vector, int32_t shortest, int32_t longest);

void endAiming();
// The caller must return at once.
void startKick(MatchPlayer& taker);
