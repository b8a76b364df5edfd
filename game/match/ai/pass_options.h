// Rates every team-mate as the target of a pass: the chance that it arrives, and what it would gain. Chances and
// factors are percentages. Rating draws random numbers, so a decision does it once.
#pragma once

#include <optional>

#include "game/match/engine/match_team.h"

// How far a computer player throws the ball in, at the most.
constexpr int32_t kLongestComputerThrow = 1200;

// Unscoped, because it indexes tables.
enum PassWay : int32_t { PassForward, PassSquare, PassBack, kPassWayCount };

struct PassOption {
    PassWay kind = PassForward;
    Vec3 point;
    int32_t blockmark = 0;  // the apex that a long or blocked pass needs; 0 along the ground
    int32_t success = 0;
    int32_t facing = 0;
    int32_t receivervalue = 0;
    int32_t advancevalue = 0;
    int32_t score = 0;  // 0 when there is no pass to him
};

// Line-up positions; 0 when no team-mate qualified. A safe pass is one to a valuable position.
struct BestPasses {
    int32_t any = 0;
    int32_t safe = 0;
};

struct PassRatings {
    std::array<PassOption, kPlayersPerTeam> options{};  // by line-up position
    std::array<BestPasses, kPassWayCount> byKind{};
    BestPasses overall;
};

PassRatings PASS_options(const MatchPlayer& passer, std::optional<PassWay> excluded = {});

// The line-up position of the ball carrier's receiver. The first call of a decision fills `ratings`.
int32_t PASS_choose(const MatchPlayer& passer, std::optional<PassRatings>& ratings, int32_t threshold);

// How well the player can kick in that direction from the way he faces.
int32_t PASS_facing(const MatchPlayer& passer, int32_t direction);
