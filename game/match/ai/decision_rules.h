// The judgements that the ball carrier's decision and the first-time decisions have in common.
#pragma once

#include "game/match/ai/pass_options.h"

// What a pass must score. A less skilful team asks for more, and so passes less.
struct PassThresholds {
    int32_t good;
    int32_t fair;
    int32_t least;
};

PassThresholds passThresholds(const MatchTeam& team);
int32_t plainShotThreshold(const MatchTeam& team);

// Back passes are left out in the own third.
PassRatings ratePassesFromHere(const MatchPlayer& player);

// The safe one of the two when it reaches the threshold, else the other when that does.
std::optional<int32_t> passReaching(const PassRatings& ratings, const BestPasses& best, int32_t threshold);

bool ballInOwnArea(const MatchPlayer& player);

// Whether the team is so outnumbered ahead of the ball that he should wait for support.
bool shouldHoldUp(const MatchPlayer& player);

// A computer team's one-two.
bool computerCallerWaits(const MatchTeam& team);
bool humanCallerWaits(const MatchTeam& team);
void endOwnCall(MatchPlayer& player);
void askForReturnIfRunning(MatchPlayer& player, StrikeKind kind, int32_t length);

// The opponent who is coming for the ball; an absent one is far away, towards the player's own goal.
struct Chaser {
    const MatchPlayer* player = nullptr;
    int32_t distance = 0;
    int32_t direction = 0;
};

Chaser chaserOf(const MatchPlayer& player);

constexpr int32_t kClearanceApex = 342;
constexpr int32_t kLeastCrossApex = 228;
constexpr int32_t kHighestApex = 1600;

// Straight upfield, unless that would hit a chaser who is close.
int32_t clearanceDirection(const MatchTeam& team, const Chaser& chaser);

// The point by the touch line on the player's side, level with `z`.
Vec3 wingLanePoint(const MatchPlayer& player, int32_t z);

// Towards the goal, or down the wing during a wing attack.
int32_t runningDirection(const MatchPlayer& player);

// By how much to swerve to keep clear of a chaser.
int32_t dodgeAngle(int32_t chaserDistance);
