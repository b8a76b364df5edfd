// Which gait suits a speed, which row shows a gait, and which dribbling move grows out of it. The
// tables are fixed; preparing them puts fallbacks in place of rows without a clip. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"

constexpr int kGaitCount = static_cast<int>(Gait::Forced);
constexpr int kGaitStyleCount = 6;
constexpr int kGaitMoveCount = 6;

enum class GaitStyle { Plain, Limping, KeeperReady, KeeperRush, HoldingBall, Pressing };

using MovesByGait = std::array<MoveId, kGaitCount>;
using GaitRows = std::array<MovesByGait, kGaitStyleCount>;
using GaitMoveRows = std::array<MovesByGait, kGaitMoveCount>;

struct GaitTables {
    GaitRows straight{};
    GaitRows turningLeft{};
    GaitRows turningRight{};
    // The speed at which each straight row's clip travels: 16.16 units a tick, cut to whole 2048ths of a unit.
    std::array<std::array<int32_t, kGaitCount>, kGaitStyleCount> referenceSpeeds{};
    GaitMoveRows plainMoves{};
    GaitMoveRows trickMoves{};
};

// Needs the move table loaded.
GaitTables ANIM_preparegaits();

GaitStyle gaitStyleFor(uint32_t modeFlags);
// While he runs forwards a player keeps his current gait over a wider band of speeds.
Gait gaitFor(const PlayerMover& mover, Gait current);
