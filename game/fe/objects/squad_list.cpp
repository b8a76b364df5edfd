/*
 * Collects a team's members and tactic sheet into a Squad, then turns them into the rows of a
 * PlayListModel. PLAYLIST_build picks the source, lets the callback change the sheet, and passes
 * each member to addRow, which looks up the player's details from the same source. In line-up
 * order the sheet splits the members into starters, substitutes and reserves; otherwise they are
 * added as listed. The rows live in the model, so a span from PLAYLIST_fill shows other content
 * after the next build.
 */
#include "game/fe/objects/squad_list.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/resources.h"
#include "game/match/control/sheet.h"

namespace {

// A member is a player id in the database, and a squad entry in a match.
struct Squad {
    KddbTeamSheet sheet;
    std::vector<uint16_t> members;
    bool isClub = false;
};

std::optional<Squad> matchSquad(int32_t team) {
    if (team < 0 || team >= kTeamCount) return std::nullopt;
    const MatchSide& side = matchsettings.sides[team];
    // The size is capped because the entries index arrays of the match side; matchRow turns down
    // anything from kMatchSquadSize on.
    Squad squad{.members = std::vector<uint16_t>(std::min<size_t>(side.squadsize, kMatchSquadSize)),
                .isClub = side.team.isClub};
    // Entries are simply numbered from 0, so a squad of three has the members 0, 1 and 2.
    std::iota(squad.members.begin(), squad.members.end(), 0);
    SHEET_copytactics(squad.sheet, team);
    return squad;
}

std::optional<Squad> databaseSquad(TeamId team, SquadOrder order) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    if (!info) return std::nullopt;
    Squad squad{.sheet = KDDB_getteamsheet(*info), .isClub = info->isClub};
    KddbList& workList = KDDB_list(KddbListId::PlayerIds);
    KDDB_listteamplayers(team);
    if (order == SquadOrder::ByName) KDDB_sortplayers(KddbSortKind::Name);
    squad.members = KDDB_listids(workList);
    // Cleared only after the ids have been read out; in line-up order the list stays filled.
    if (order == SquadOrder::ByName) KDDB_listclear(workList);
    return squad;
}

// Only in a cup does a booking count towards the next match, and a second one clears it.
bool carriesBookings(const TMCUP* tournament) {
    // Relies on the cup kinds standing next to each other in TournKind, from ChampionsCup to
    // CustomCup.
    return tournament && TOURN_kind(*tournament) >= TournKind::ChampionsCup &&
           TOURN_kind(*tournament) <= TournKind::CustomCup;
}

bool matchCarriesBookings() {
    const CompetitionType type = matchsettings.competitionType;
    return matchsettings.gametype == GameType::Season &&
           (type == CompetitionType::CustomCup || type == CompetitionType::Cup);
}

std::optional<PlayListRow> databaseRow(const PlayListModel& model, PlayerId id) {
    const std::optional<KddbPlayerInfo> player = KDDB_getsquadplayer(id, static_cast<TeamId>(model.team));
    if (!player) return std::nullopt;
    const KddbPlayerStats stats = KDDB_getplayerstats(id);
    // The remainder drops each pair of bookings: three yellow cards leave 1, two leave 0.
    PlayListRow row{.player = *player,
                    .cards = carriesBookings(model.tournament) ? stats.yellowCards % 2 : 0,
                    .status = stats.suspension};
    row.unavailable.assign(Unavailable::Suspended, stats.suspension != 0);
    row.unavailable.assign(Unavailable::Injured, stats.injury != 0);
    // A block is stored as a special suspension value, so the same number also appears in the
    // row's status.
    row.unavailable.assign(Unavailable::Blocked, stats.suspension == kBlockedSuspension);
    return row;
}

// The team must have passed the check in matchSquad, as it is not tested here. The entry is, since
// it can come from a tactic slot.
std::optional<PlayListRow> matchRow(int32_t team, uint16_t entry) {
    if (entry >= kMatchSquadSize) return std::nullopt;
    const MatchSide& side = matchsettings.sides[team];
    const Flags<AttrFlag> flags = teamattributes[team].players[entry].attrflags;
    // Bookings from earlier matches are added to those of this one: one carried card and a Booked
    // flag make 2.
    const int32_t carried = matchCarriesBookings() ? side.stats[entry].yellowCards % 2 : 0;
    PlayListRow row{.player = side.players[entry],
                    .cards = flags.has(AttrFlag::Booked) + flags.has(AttrFlag::Unpunished) + carried,
                    .status = flags.has(AttrFlag::RedCard)};
    row.unavailable.assign(Unavailable::Suspended, flags.has(AttrFlag::SentOff));
    row.unavailable.assign(Unavailable::Injured, flags.has(AttrFlag::Injured));
    return row;
}

void addRow(PlayListModel& model, const Squad& squad, uint16_t member, SquadRole role, int32_t place = 0) {
    std::optional<PlayListRow> row =
        model.source == SquadSource::Match ? matchRow(model.team, member) : databaseRow(model, member);
    // A member who cannot be looked up, or who no longer fits into the model, is left out without
    // notice.
    if (!row || model.rowCount == std::ssize(model.rows)) return;
    const int32_t preferred = squad.isClub ? row->player.clubPosition : row->player.nationalPosition;
    row->role = role;
    row->position = role == SquadRole::Starter ? place : preferred;
    model.rows[model.rowCount++] = *row;
}

// Starts with everyone on the bench and strikes off the starters. Members 5, 8 and 9 with 8 in a
// slot and 9 left out give starter 8, substitute 5 and reserve 9.
void addLineUp(PlayListModel& model, const Squad& squad) {
    std::vector<uint16_t> bench = squad.members;
    // Clamped because the model's formation is -1 until one is chosen; that selects set 0.
    const TacticSet& tactics = squad.sheet.sets[std::clamp(model.formation, 0, kTacticSetCount - 1)];
    for (int32_t place = 0; place < kFormationPlaceCount; ++place) {
        if (!tactics.slots[place].used) continue;
        addRow(model, squad, tactics.slots[place].player, SquadRole::Starter, place);
        std::erase(bench, tactics.slots[place].player);
    }
    // A match has no reserves: they stayed at home.
    std::span<const uint16_t> reserves;
    if (model.source == SquadSource::Database) reserves = squad.sheet.leftOut;
    for (const uint16_t member : bench) {
        if (std::ranges::count(reserves, member) == 0) addRow(model, squad, member, SquadRole::Substitute);
    }
    for (const uint16_t member : reserves) {
        // The list of those left out can hold empty places.
        if (member != kNoPlayerId) addRow(model, squad, member, SquadRole::Reserve);
    }
}

}  // namespace

PlayListModel* PLAYLIST_create(SquadSource source, const TMCUP* tournament, SquadOrder order) {
    auto* model = reservearray<PlayListModel>("PLAYLIST Static", 1, FERES_memtype(FePool::Permanent)).data();
    // Assigning a whole model also gives the reserved memory its defaults, such as a row count of
    // 0 and no callback.
    if (model) *model = {.source = source, .order = order, .tournament = tournament};
    return model;
}

void PLAYLIST_free(PlayListModel* model) {
    FERES_free(model);
}

void PLAYLIST_setcallback(PlayListModel& model, PlayListSheetCallback callback) {
    model.sheetCallback = callback;
}

std::span<const PlayListRow> PLAYLIST_fill(PlayListModel& model, int32_t team, int32_t formation) {
    model.team = team;
    model.formation = formation;
    PLAYLIST_build(model);
    return model.filledRows();
}

void PLAYLIST_build(PlayListModel& model) {
    // Reset before the team is looked up, so that an unknown team shows no rows instead of the
    // previous ones.
    model.rowCount = 0;
    std::optional<Squad> squad = model.source == SquadSource::Match
                                     ? matchSquad(model.team)
                                     : databaseSquad(static_cast<TeamId>(model.team), model.order);
    if (!squad) return;
    // Must run before addLineUp, which reads the starters and reserves from this sheet.
    if (model.sheetCallback) model.sheetCallback(squad->sheet);
    if (model.order == SquadOrder::LineUp) return addLineUp(model, *squad);
    // Every row is marked as a reserve here, starters included, because the sheet is not
    // consulted. Match entries keep their squad order, as only databaseSquad sorts.
    for (const uint16_t member : squad->members) addRow(model, *squad, member, SquadRole::Reserve);
}
