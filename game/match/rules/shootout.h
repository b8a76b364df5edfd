// The state of a penalty shoot-out. Its pairs are indexed by team.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/module_state.h"

enum class ShootoutMark : int32_t { None = 0, Missed = 1, Scored = 2, Next = 3 };
enum class ShootoutFlag : uint32_t { Team1Next = 0x01, CanWin = 0x02, MustScore = 0x04, Decided = 0x20 };

struct ShootoutState {
    std::array<std::array<ShootoutMark, 5>, kTeamCount> marks{};
    std::array<int32_t, kTeamCount> goals{};
    std::array<int32_t, kTeamCount> remaining{};
    std::array<int32_t, kTeamCount> taker{};  // line-up positions
    int32_t pairs = 0;
    int32_t firstSide = 0;
    Flags<ShootoutFlag> flags;
};

inline ShootoutState shootout;
inline const MatchStateGuard shootoutGuard{shootout, ClearedAt::MatchReset};
