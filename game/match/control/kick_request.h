// Turns the kind of kick that is asked for into an aimed strike: a shot at a point of the goal, missed by as much as
// the kicker's accuracy allows, or a pass led ahead of a team-mate. Distances are whole pitch units.
#pragma once

#include <optional>

#include "game/match/engine/kick_kinds.h"
#include "game/match/player/decisions.h"

// After the pitch has been measured.
void KREQ_goaltargets();

// Prepares the player's strike. `height` is where he will meet the ball.
void KREQ_make(MatchPlayer& player, KickRequest kind, int32_t height);

// Aims again at the moment of contact, without changing the move.
void KREQ_reaim(MatchPlayer& player, KickRequest kind, int32_t height);

// How far a shot may stray, by kick accuracy.
constexpr std::array<int32_t, kSkillLevels> kShotSpread = {54, 51, 48, 46, 43, 40, 37, 34, 31, 28,
                                                           26, 23, 20, 17, 14, 11, 9,  6,  3,  0};

// A penalty taker's kick decision is one of these.
enum class AimType : int32_t {
    Shot = 0,
    ComputerShot = 1,
    Clearance = 2,
    Chip = 3,
    AlongTheGround = 4,
    Downwards = 5,
    Corners = 6,
    ComputerPenalty = 7,
};

struct GoalAim {
    PlanarVector vector;
    int32_t kickParam = 0;  // the apex, or -1 for as hard as he can
    int32_t height = 0;
};

// A kick is aimed from the ball, or from the player while he is still far from it.
const Vec3& KREQ_origin(const MatchPlayer& player);

// `errorFactor` is 16.16.
GoalAim KREQ_aim(MatchPlayer& player, AimType type, int32_t errorFactor);

// How far ahead of the receiver a pass is played.
enum class PassLead : int32_t { ToFeet = 0, Through = 1, Ahead = 2, IntoTheBox = 3 };

struct PassTarget {
    MatchPlayer* receiver = nullptr;
    std::optional<KickRequest> becomes;  // a pass to nobody near the goal is aimed at it instead
};

// Writes the vector from the ball, unless the pass becomes a shot or is refused because the team's one-two caller
// must get the ball.
PassTarget KREQ_passtarget(MatchPlayer& player, PlanarVector& vector, PassKind kind, PassLead lead,
                           MatchPlayer* preferred, bool mayBecomeShot = false);

// While this is set, a human's pass keeps the direction in which it was first aimed.
inline bool reaimingkick = false;
