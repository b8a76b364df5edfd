/*
 * Turns player ids into unpacked players and fills the player-id work list. A lookup goes from the
 * id to a table position, then to the shipped record, and last to the user's custom record, which
 * is laid over the shipped one; storing writes into the custom list. The listing functions refill
 * the same work list, so ids that are still wanted must be copied before another listing. The name
 * index must be built before a search by name, while the id index only speeds up lookups, which
 * otherwise search the table.
 */
#include "game/data/database/players.h"

#include <numeric>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"

namespace {

constexpr int16_t kNotInTable = -1;
constexpr char kRenamedInitial = ' ';

// Both hold positions in the player table, and are empty until asked for.
struct PlayerIndexes {
    std::vector<int16_t> byId;
    std::vector<uint16_t> byName;
};

PlayerIndexes indexes;

std::optional<int> positionOf(PlayerId id) {
    if (indexes.byId.empty()) return KDDB_listfind(KDDB_list(KddbListId::Players), id);
    // The size test comes first: an id such as 20000 lies past the 16384 entries and must not
    // reach the array.
    if (id >= indexes.byId.size() || indexes.byId[id] == kNotInTable) return std::nullopt;
    return indexes.byId[id];
}

// A shipped name that is too long for a custom record does not count as changed by being cut.
bool isRenamed(const KddbPlayerInfo& player, const KddbPlayerInfo& shipped) {
    // Fourteen characters count. A shipped name of 16 letters that comes back cut to 14 is no
    // change, but neither is an edit that differs only from the fifteenth letter on.
    constexpr size_t kStoredLength = kCustomPlayerNameSize - 1;
    return player.name.view().substr(0, kStoredLength) != shipped.name.view().substr(0, kStoredLength);
}

}  // namespace

bool KDDB_playerexists(PlayerId id) {
    return positionOf(id).has_value();
}

std::optional<KddbPlayerInfo> KDDB_getimageplayer(PlayerId id) {
    const std::optional<int> position = positionOf(id);
    if (!position) return std::nullopt;
    KddbPlayerInfo player;
    mapImagePlayer(FieldReader{KDDB_image().playerTable.record(*position)}, player);
    // The names lie in a table of their own, in step with the player table, so one position serves
    // both.
    player.name.assign(KDDB_image().playerNames[*position]);
    player.nameId = id;
    player.rating = static_cast<uint16_t>(player.skills.rating());
    // Kept apart because the custom record replaces the two positions when KDDB_getplayer lays it
    // over this player.
    player.shippedClubPosition = player.clubPosition;
    player.shippedNationalPosition = player.nationalPosition;
    return player;
}

std::optional<KddbPlayerInfo> KDDB_getplayer(PlayerId id) {
    KDDB_reportprogress(id, 0);
    const std::optional<KddbPlayerInfo> shipped = KDDB_getimageplayer(id);
    const KddbList& custom = KDDB_list(KddbListId::CustomPlayers);
    const std::optional<int> index = KDDB_listfind(custom, id);
    if (!shipped || !index) return shipped;
    // Starts from the shipped player because the custom record holds only a part of him: country,
    // grade and value, for example, are not in it.
    KddbPlayerInfo player = *shipped;
    mapCustomPlayer(FieldReader{custom.record(*index)}, player);
    // The name no longer belongs to this id. KDDB_playeridbyname looks for another owner only when
    // the name id is cleared like this.
    if (isRenamed(player, *shipped)) player.nameId = kNoPlayerId;
    return player;
}

std::optional<KddbPlayerInfo> KDDB_getsquadplayer(PlayerId id, TeamId team) {
    const KddbTeamInfo summary = KDDB_getteaminfo(team).value_or(KddbTeamInfo{});
    const std::optional<int> entry = KDDB_findid(id, summary.players());
    std::optional<KddbPlayerInfo> player = KDDB_getplayer(id);
    if (!entry || !player) return std::nullopt;
    // Squad and shirt numbers run in step, so the place of the id in the one is the place of the
    // number in the other.
    player->shirtNumber = summary.shirtNumbers[*entry];
    return player;
}

bool KDDB_insquad(PlayerId id, TeamId team) {
    return KDDB_getsquadplayer(id, team).has_value();
}

std::optional<PlayerSkills> KDDB_getplayerskills(PlayerId id) {
    const std::optional<KddbPlayerInfo> player = KDDB_getimageplayer(id);
    return player ? std::optional(player->skills) : std::nullopt;
}

int KDDB_playervalue(PlayerId id) {
    const std::optional<int> position = positionOf(id);
    return position ? static_cast<int>(readBits(KDDB_image().playerTable.record(*position), kPlayerValueField)) : 0;
}

bool KDDB_putplayer(KddbPlayerInfo& player, PlayerId id) {
    const std::optional<KddbPlayerInfo> shipped = KDDB_getimageplayer(id);
    // Tested before the custom list is touched, so that an unknown id does not use up a place in
    // it.
    if (!shipped) return false;
    KddbList& custom = KDDB_list(KddbListId::CustomPlayers);
    const std::optional<int> index = KDDB_listgetoradd(custom, id);
    if (!index) return false;
    // mapSkills gives its four-bit fields no upper limit, so the limit is applied here.
    for (uint8_t& skill : player.skills.values) skill = std::min(skill, kMaxPlayerSkill);
    // Put aside because a renamed player is stored with a blank initial, while the caller's player
    // must come back with his own.
    const char initial = player.initial;
    if (isRenamed(player, *shipped)) player.initial = kRenamedInitial;
    mapCustomPlayer(FieldWriter{custom.record(*index)}, player);
    player.initial = initial;
    return true;
}

int KDDB_listteamplayers(TeamId team) {
    return KDDB_listsquads(std::span(&team, 1));
}

int KDDB_listsquads(std::span<const TeamId> teams) {
    KddbList& ids = KDDB_list(KddbListId::PlayerIds);
    KDDB_listclear(ids);
    for (const TeamId id : teams) {
        const KddbTeamInfo team = KDDB_getteaminfo(id).value_or(KddbTeamInfo{});
        // A player in two of the squads is listed twice, and ids beyond the list's capacity are
        // dropped.
        for (const PlayerId player : team.players()) KDDB_listpush(ids, player);
    }
    return ids.count;
}

int KDDB_listgroupplayers(GroupId group) {
    return KDDB_listsquads(KDDB_groupteams(group));
}

int KDDB_listcustomplayers() {
    return KDDB_listassign(KDDB_list(KddbListId::PlayerIds), KDDB_listids(KDDB_list(KddbListId::CustomPlayers)));
}

int KDDB_listnationalcandidates(TeamId team) {
    KddbList& ids = KDDB_list(KddbListId::PlayerIds);
    KDDB_listclear(ids);
    const std::optional<KddbTeamInfo> nation = KDDB_getteaminfo(team);
    if (!nation || nation->isClub) return 0;
    for (const PlayerId id : KDDB_listids(KDDB_list(KddbListId::Players))) {
        // The id comes from the table itself, so the result is used without a test. The shipped
        // record is enough, since the custom one holds no country.
        const bool countryman = KDDB_getimageplayer(id)->country == nation->country;
        if (countryman && !KDDB_findid(id, nation->players())) KDDB_listpush(ids, id);
    }
    return ids.count;
}

void KDDB_sortplayers(KddbSortKind kind) {
    using enum KddbSortKind;
    KddbList& ids = KDDB_list(KddbListId::PlayerIds);
    // The keys of these kinds are read from the statistics, so the list names them as its source
    // while it is sorted. Afterwards it points to the player table again, whatever the kind.
    if (kind == Goals || kind == Discipline || kind == ByTeamId) ids.source = &KDDB_statslist();
    KDDB_listsort(ids, kind);
    ids.source = &KDDB_list(KddbListId::Players);
}

void KDDB_buildnameindex() {
    indexes.byName.resize(KDDB_image().playerNames.size());
    std::iota(indexes.byName.begin(), indexes.byName.end(), uint16_t{0});
    KDDB_quicksortplayernames(indexes.byName);
}

// Both names are folded, as the index is sorted: compared as they stand, a search would lose its way among the names
// that begin with an accent or a small letter.
std::optional<int> KDDB_findplayerbyname(std::string_view name) {
    const auto nameAt = [](uint16_t position) { return collatedName(KDDB_image().playerNames[position]); };
    // Of several players whose folded names are equal, the first in the index is taken. An index
    // that has not been built is empty and gives nothing.
    const auto matches = std::ranges::equal_range(indexes.byName, collatedName(name), {}, nameAt);
    if (matches.empty()) return std::nullopt;
    return matches.front();
}

bool KDDB_playeridbyname(KddbPlayerInfo& player) {
    // False here means that no search was needed, not that one failed.
    if (player.nameId != kNoPlayerId) return false;
    const std::optional<int> position = KDDB_findplayerbyname(player.name.view());
    if (position) player.nameId = KDDB_listid(KDDB_list(KddbListId::Players), *position);
    return position.has_value();
}

void KDDB_buildplayerindex() {
    // An existing index is kept as it is, so after a change of the table it must be freed before
    // it is built again.
    if (!indexes.byId.empty()) return;
    const KddbList& table = KDDB_list(KddbListId::Players);
    // One entry for every id that the field can hold, so that the highest id is found like any other.
    indexes.byId.assign(kPlayerIdField.mask() + 1, kNotInTable);
    for (int position = 0; position < table.count; ++position) {
        indexes.byId[KDDB_listid(table, position)] = static_cast<int16_t>(position);
    }
}

void KDDB_freeplayerindex() {
    // The name index goes too: until KDDB_buildnameindex runs again, a search by name finds
    // nothing.
    indexes = {};
}
