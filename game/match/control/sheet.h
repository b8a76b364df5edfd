// Each team's sheet during a match: who stands where, who takes the kicks, and the changes that wait for a stoppage.
// Teams are given by index. An entry is an index into the squad, a position an index into the line-up.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/match_team.h"
#include "game/match/engine/module_state.h"

struct SheetState {
    std::array<uint8_t, kPlayersPerTeam> onPitch{};
    std::array<uint8_t, kPlayersPerTeam> confirmed{};
    std::array<uint8_t, kPlayersPerTeam> pending{};
    int32_t waiting = 0;  // confirmed, but not yet carried out
    int32_t remaining = 0;
    int32_t pendingCount = 0;
    bool changedForScore = false;  // the computer has made its substitution to chase or hold a result
};

inline std::array<SheetState, kTeamCount> sheetstates;
inline const MatchStateGuard sheetStatesGuard{sheetstates, ClearedAt::MatchReset};

enum class SubstituteKind : int32_t { LikeForLike = 0, Attacker = 1, Defender = 2 };
enum class RefitBy : int32_t { StoredSlots = 0, PreferredSlots = 1 };

void SHEET_init(int32_t team);
void SHEET_resolveplayers(int32_t team);
void SHEET_autolineup(int32_t team);
void SHEET_refit(int32_t team, RefitBy method);
void SHEET_buildlinks(int32_t team);
void SHEET_checkroles(int32_t team);
int32_t SHEET_lineupentry(int32_t team, int32_t position);

int32_t SHEET_subsleft(int32_t team);
// A squad entry, or kNobody.
int32_t SHEET_choosesub(int32_t team, int32_t position, SubstituteKind kind);
bool SHEET_changeplayers(int32_t team, int32_t firstEntry, int32_t secondEntry);
int32_t SHEET_applychanges(int32_t team);
