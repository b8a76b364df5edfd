// Moves of players between clubs, and into and out of national squads. Each is kept as one word that says where the
// player started and where he is now; every squad that is read applies them. "No team" is kNoTeamId: a call-up comes
// from it and a dropped international goes to it. Main thread only.
#pragma once

#include <optional>
#include <span>

#include "game/data/database/record_layouts.h"

// A team must have more than this to give a player up.
constexpr int kSmallestSquadSize = 16;

enum class TransferVerdict { Allowed = 0, Refused = 1, SquadTooSmall = 2, SquadFull = 3, TooExpensive = 4 };

TransferVerdict KDDB_checktransfer(PlayerId player, TeamId from, TeamId to);
bool KDDB_transferplayer(PlayerId player, TeamId from, TeamId to);

enum class TransferKind { Onward = 0, First = 1, Return = 2 };

// A chain of moves makes one word, from the team that the player started at.
KddbSquadWord KDDB_maketransferword(PlayerId player, TeamId from, TeamId to);
TransferKind KDDB_transferkind(PlayerId player, TeamId from, TeamId to);

enum class TransferEnd { Source, Destination };

std::optional<KddbSquadWord> KDDB_findword(PlayerId player, TransferEnd end, TeamId team);
std::optional<KddbSquadWord> KDDB_findleft(PlayerId player, TeamId team);
std::optional<KddbSquadWord> KDDB_findjoined(PlayerId player, TeamId team);

// Adds the team's newcomers after the first `count` entries while there is room, and returns the new count.
int KDDB_appendjoined(TeamId team, std::span<PlayerId> squad, int count);

void KDDB_dropteamtransfers(TeamId team);
int KDDB_countteamtransfers(TeamId team);
// The words of call-ups and dropped internationals.
int KDDB_countopenwords();
