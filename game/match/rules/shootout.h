// The state of a penalty shoot-out. Its pairs are indexed by team.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/module_state.h"
#include "game/match/rules/rules.h"

enum class ShootoutMark : int32_t { None = 0, Missed = 1, Scored = 2, Next = 3 };
enum class ShootoutFlag : uint32_t { Team1Next = 0x01, CanWin = 0x02, MustScore = 0x04, Decided = 0x20 };

constexpr int32_t kRegularShootoutKicks = 5;

struct ShootoutState {
    std::array<std::array<ShootoutMark, kRegularShootoutKicks>, kTeamCount> marks{};
    std::array<int32_t, kTeamCount> goals{};
    std::array<int32_t, kTeamCount> remaining{};
    std::array<int32_t, kTeamCount> taker{};  // line-up positions
    int32_t pairs = 0;
    int32_t firstSide = 0;
    Flags<ShootoutFlag> flags;
};

inline ShootoutState shootout;
inline const MatchStateGuard shootoutGuard{shootout, ClearedAt::MatchReset};

// Both teams have the same `side` in a shoot-out, so only this tells whose kick it is.
inline int32_t shootoutKickingTeam() {
    return shootout.flags.has(ShootoutFlag::Team1Next) ? 1 : 0;
}

void RULES_shootoutevent(RulesEvent event, int32_t team);

// Draws up a team's kicking order: its named takers, the other outfield players, and the goalkeeper last.
void RULES_shootoutorder(int32_t team);
// A line-up position.
int32_t RULES_shootouttaker(int32_t team, int32_t pair);
// Books a kick. Gives the winner, or kNoTeam while the shoot-out goes on.
int32_t RULES_shootoutkick(bool scored);
