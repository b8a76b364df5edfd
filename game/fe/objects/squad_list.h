// Turns a team of the database, or a side of the running match, into the rows of a squad list. Main thread only.
#pragma once

#include <array>
#include <span>

#include "game/data/player_info.h"
#include "game/data/team_info.h"
#include "game/data/team_sheet.h"
#include "game/match/engine/flags.h"

struct TMCUP;

enum class SquadSource { Database, Match };
enum class SquadOrder { LineUp, ByName };
enum class SquadRole { Starter, Substitute, Reserve };
enum class Unavailable : uint32_t { Suspended = 1, Injured = 2, Blocked = 4 };  // in a match, Suspended is sent off

struct PlayListRow {
    KddbPlayerInfo player;
    int32_t position = 0;  // a starter's place in the formation; otherwise the player's preferred one
    SquadRole role = SquadRole::Starter;
    Flags<Unavailable> unavailable;
    int32_t cards = 0;
    int32_t status = 0;  // the matches of his suspension; in a match, 1 after a red card
};

// Supplies the sheet in place of the stored one.
using PlayListSheetCallback = void (*)(KddbTeamSheet& sheet);

struct PlayListModel {
    int32_t team = -1;  // a team id, or the index of a match side
    SquadSource source = SquadSource::Database;
    int32_t formation = -1;  // the tactic set that orders the starters
    SquadOrder order = SquadOrder::LineUp;
    int32_t rowCount = 0;
    std::array<PlayListRow, kMaxSquadSize> rows{};
    PlayListSheetCallback sheetCallback = nullptr;
    const TMCUP* tournament = nullptr;  // null outside competitions

    std::span<const PlayListRow> filledRows() const { return std::span(rows).first(rowCount); }
};

// In the permanent pool.
PlayListModel* PLAYLIST_create(SquadSource source, const TMCUP* tournament, SquadOrder order);
void PLAYLIST_free(PlayListModel* model);
void PLAYLIST_setcallback(PlayListModel& model, PlayListSheetCallback callback);

// No rows for an unknown team.
std::span<const PlayListRow> PLAYLIST_fill(PlayListModel& model, int32_t team, int32_t formation);
void PLAYLIST_build(PlayListModel& model);
