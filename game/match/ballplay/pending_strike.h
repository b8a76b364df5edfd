// The strike that a player has lined up: where the ball is to go, how it is launched and which move plays it.
#pragma once

#include <cstdint>

#include "game/match/engine/flags.h"
#include "game/match/engine/kick_kinds.h"
#include "game/match/engine/vec3.h"
#include "game/match/motion/move_id.h"

struct MatchPlayer;

enum class StrikeAim : int32_t { Offset = 0, Point = 1 };

enum class StrikeFlag : uint8_t { ContactBeforeEnd = 0x1, Mirrored = 0x2, Armed = 0x4 };

// How far the ball is sent from the way the striker faces. Unscoped, because it indexes tables.
enum StrikeTurn : int32_t { TurnStraight, TurnAngled, TurnSquare, TurnBehind, TurnAny };

constexpr KickRequest kNoReaim = static_cast<KickRequest>(-1);
constexpr int32_t kNoKickDirection = -99999;

struct PendingStrike {
    MatchPlayer* striker = nullptr;
    MatchPlayer* receiver = nullptr;
    PlanarVector vector;
    KickRoutine routine = KickRoutine::TablePass;
    StrikeAim aimMode = StrikeAim::Offset;
    Vec3 target;
    int32_t kickParam = 0;
    int32_t kickParam2 = 0;
    int32_t spin = 0;
    KickRequest reaimKick = kNoReaim;  // aimed again at the moment of contact
    int32_t kickdirection = kNoKickDirection;
    MoveId move{};  // MoveId::None for a strike that has no move of its own
    int32_t contactDistance = 0;
    int32_t contactAngle = 0;
    int32_t strikeFacing = 0;
    int32_t contactTicks = 0;  // -1 when the move has no contact
    StrikeKind strikeKind = StrikeKind::Deflection;
    StrikeTurn angleClass = TurnStraight;
    Flags<StrikeFlag> flags;
};

// How often a strike's move came to its contact moment, and how often the ball was then out of reach. Kept for the
// tools that measure play; the simulation never reads it, and a tool clears it before a match.
struct StrikeCount {
    uint32_t played = 0;
    uint32_t missed = 0;
};

inline StrikeCount strikecount;
