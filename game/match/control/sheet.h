// Each team's sheet during a match: who stands where, who takes the kicks, and the changes that wait for a stoppage.
// Teams are given by index. An entry is an index into the squad, a position an index into the line-up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/match/engine/match_team.h"
#include "game/match/engine/module_state.h"

struct SheetState {
    std::array<uint8_t, kPlayersPerTeam> onPitch{};
    std::array<uint8_t, kPlayersPerTeam> confirmed{};
    std::array<uint8_t, kPlayersPerTeam> pending{};
    int32_t waiting = 0;  // confirmed, but not yet carried out
    int32_t remaining = 0;
    int32_t allowed = 0;  // the limit the match began with; the options of a pause may change the setting since
    int32_t pendingCount = 0;
    bool changedForScore = false;  // the computer has made its substitution to chase or hold a result
};

inline std::array<SheetState, kTeamCount> sheetstates;
inline const MatchStateGuard sheetStatesGuard{sheetstates, ClearedAt::MatchReset};

enum class SubstituteKind : int32_t { LikeForLike = 0, Attacker = 1, Defender = 2 };
enum class RefitBy : int32_t { StoredSlots = 0, PreferredSlots = 1 };

// Setting up.
void SHEET_init(int32_t team);
void SHEET_resolveplayers(int32_t team);
void SHEET_autolineup(int32_t team);
void SHEET_refit(int32_t team, RefitBy method);
void SHEET_buildlinks(int32_t team);

// Puts a squad entry at a line-up position in all three line-ups, and makes that figure him.
void SHEET_setlineup(int32_t team, int32_t position, int32_t entry);
int32_t SHEET_lineupentry(int32_t team, int32_t position);

// Tactics. The screens edit a copy that shows the pending line-up; only its shapes and takers are taken back.
void SHEET_selectset(int32_t team, int32_t set);
void SHEET_copytactics(KddbTeamSheet& record, int32_t team);
void SHEET_setformations(KddbTeamSheet& record, int32_t team);

// The place of the current set that names the entry.
std::optional<int32_t> SHEET_slotofentry(int32_t team, int32_t entry);

// The place of the current set best suited to mark an opposing place.
std::optional<int32_t> SHEET_markerslot(const KddbTeamSheet& sheet, int32_t opposingPlace);

// Takers.
void SHEET_checkroles(int32_t team);
void SHEET_clearrole(int32_t team, int32_t entry);

// A change of players is edited, then confirmed, and a substitution is then carried out at a stoppage.
enum class ChangeVerdict : int32_t {
    Allowed = 0,
    NothingToDo = 1,
    SubstitutionWaiting = 2,
    MayNotComeOn = 3,
    NoSubstitutionsLeft = 4,
    BeingBooked = 5,
};

enum class ChangeEffect : int32_t {
    None = 0,
    Replace = 1,
    Substitute = 2,
    UndoSubstitution = 3,
    Swap = 4,
    NoChange = 5
};

ChangeVerdict SHEET_checkchange(int32_t team, int32_t firstEntry, int32_t secondEntry, ChangeEffect& effect);
bool SHEET_changeplayers(int32_t team, int32_t firstEntry, int32_t secondEntry);

// Both return a number of substitutions: those confirmed, and those dropped.
int32_t SHEET_applychanges(int32_t team);
int32_t SHEET_cancelchanges(int32_t team);
int32_t SHEET_subsleft(int32_t team);

// The figure that the next waiting substitution takes off, the home team's first; null when none waits.
MatchPlayer* SHEET_findwaiting();

// Carries out one.
bool SHEET_dowaiting(int32_t team);

// For a sending-off. The figure stays just behind the players on the pitch.
void SHEET_removeplayer(int32_t team, int32_t position);

// A squad entry, or kNobody.
int32_t SHEET_choosesub(int32_t team, int32_t position, SubstituteKind kind);
