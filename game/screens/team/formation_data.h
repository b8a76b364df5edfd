// The editing model behind the team management screens: one team's sheet while it is edited, its three formations in
// a form that screens change (players per line, line options, strategy, each place's offset on the pitch), and the
// geometry of the pitch that shows them. It works on a database team in the menus and on a side of the running match
// in a pause. One exists at a time. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/data/player_info.h"
#include "game/data/team_sheet.h"
#include "game/fe/core/host.h"

enum class FormationSource : int32_t { Database = 0, Match = 1 };

// The lines of a formation: the goalkeeper, the defence with its sweeper, the midfield and the attack.
constexpr int kLineCount = 4;
constexpr int kGoalkeeperLine = 0;
constexpr int kDefenceLine = 1;
constexpr int kMidfieldLine = 2;
constexpr int kAttackLine = 3;

// A line's option: the defence's is whether it has a sweeper, the midfield's and attack's whether they are staggered.
constexpr int32_t kLinePlain = 0;
constexpr int32_t kLineStaggered = 1;
constexpr int32_t kLineWithSweeper = 2;
constexpr int32_t kLineNoChoice = 3;  // too few players for a choice

struct LineRecord {
    std::array<int32_t, kLineCount> counts{};
    std::array<int32_t, kLineCount> options{};

    bool operator==(const LineRecord&) const = default;
};
using LineRecords = std::array<LineRecord, kTacticSetCount>;
using StrategyValues = std::array<int32_t, kTacticSetCount>;  // 0 all-out defence .. 4 all-out attack
using TakerRoles = std::array<int32_t, kSheetTakerCount>;

constexpr int32_t kMaxStrategy = 4;

void TMFORM_create(FormationSource source);
void TMFORM_free();
bool TMFORM_exists();

// A team id, or in a match a side. False, changing nothing, when there is no such team.
bool TMFORM_load(int32_t team, int32_t formation, LineRecords& lines, StrategyValues& strategies);
void TMFORM_setformation(int32_t formation);
int32_t TMFORM_formation();
// Corrects the counts and options so that they fit the team, and rebuilds the formations from them. True when they
// were taken as they came.
bool TMFORM_setlines(LineRecords& lines);
void TMFORM_store(KddbTeamSheet& sheet);
void TMFORM_apply(KddbTeamSheet& sheet);
void TMFORM_setsheet(const KddbTeamSheet& sheet);
// Fills a squad list's sheet with the sheet being edited.
void TMFORM_getsheet(KddbTeamSheet& sheet);
void TMFORM_save();

struct FormationChange {
    bool changed = false;
    int32_t freeRecords = 0;  // for the team's sheet in the database, counting the one it would need
    bool hasRecord = false;
};
FormationChange TMFORM_changed();
void TMFORM_reload(LineRecords& lines, StrategyValues& strategies);

FormationMarkers TMFORM_positions(int32_t formation);
std::optional<KddbPlayerInfo> TMFORM_slotplayer(int32_t slot);
void TMFORM_setvalues(const StrategyValues& strategies);

// Exchanges the two players, database ids or in a match squad entries, wherever they stand.
void TMFORM_swapplayers(uint16_t first, uint16_t second);
TakerRoles TMFORM_getroles();
// False when the role is one of the penalty takers' and the player already takes another penalty.
bool TMFORM_setrole(int32_t role, int32_t player);
int32_t TMFORM_playercount();
int32_t TMFORM_team();
FormationSource TMFORM_source();
