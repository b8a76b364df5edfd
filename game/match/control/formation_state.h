// What the files of the formation module share. Nothing outside game/match/control includes this, but its tests.
#pragma once

#include "game/match/control/formation_tables.h"
#include "game/match/control/formations.h"
#include "game/match/engine/module_state.h"

enum class LateChange { None, PushedForward, PulledBack };

struct TeamShape {
    ByPlace<FormationPoint<int32_t>> lineOffsets{};  // the stagger of a line, in formation units
    LateChange lateChange = LateChange::None;
};

inline FormationTables formationtables;
inline std::array<TeamShape, kTeamCount> teamshapes;
inline const MatchStateGuard teamShapesGuard{teamshapes, ClearedAt::MatchReset};

PositionFunction positionFunctionFor(PlayState state);
