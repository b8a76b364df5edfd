// Stores and fetches team sheets. A fetched sheet always fits the team as it is now: players who have left or cannot
// play are replaced, and a team without a stored sheet gets one from its usual formation. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "game/data/database/line_up.h"
#include "game/data/team_info.h"

// Nothing for an unknown team.
std::optional<KddbTeamSheet> KDDB_getteamsheet(TeamId team, SideSize size = SideSize::Eleven);
std::optional<KddbTeamSheet> KDDB_teamsheetfor(TeamId team, SideSize size, uint8_t currentSet);
// For a caller that has the summary already.
KddbTeamSheet KDDB_getteamsheet(const KddbTeamInfo& team, SideSize size = SideSize::Eleven);

// Clamps the sheet's current set, and places its players anew when its style has been changed.
bool KDDB_checkteamsheet(KddbTeamSheet& sheet, TeamId team);
// Checks and stores. False for an unknown team or when the list of sheets is full.
bool KDDB_putteamsheet(KddbTeamSheet& sheet, TeamId team);
bool KDDB_storeteamsheet(KddbTeamSheet& sheet, TeamId team, uint8_t currentSet);

// Whether a squad player belongs to the match squad, on the pitch or on the bench.
bool KDDB_playerusable(PlayerId player, const KddbTeamSheet& sheet);

std::vector<LineUpCandidate> KDDB_listcandidates(const KddbTeamInfo& team);

int KDDB_countclubsheets();
int KDDB_countnationalsheets();
