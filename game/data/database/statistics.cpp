/*
 * Keeps the goals, cards, suspension and injury of players in one list ordered by player id, and
 * turns it into a section of a saved game and back. A player with nothing to report has no record:
 * storing such figures removes it, and reading him gives default ones. KDDB_createstats must come
 * first, since the list starts with no room. The saved section names players only by team and
 * squad entry, so the team-id work list and the squads must be the same at loading as they were at
 * saving.
 */
#include "game/data/database/statistics.h"

#include <bit>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_layouts.h"
#include "game/data/database/teams.h"

namespace {

// The largest number in eleven bits, which is what both the stored and the saved layout give to
// goals.
constexpr uint16_t kMostGoals = 2047;
// 11 + 3 + 2 + 4 + 4 bits make 24, so the five saved fields fill the three bytes.
constexpr size_t kSavedPlayerSize = 3;
constexpr uint16_t kSavedTeamCountMask = 0x1ff;
constexpr size_t kSectionAlignment = 4;

KddbList statistics = makeKddbList(KddbListType::Statistics, 0);

// The goals are split over two words, so they are mapped as two halves.
void mapStoredStats(const auto& field, KddbPlayerStats& stats) {
    // Split before the fields are mapped, for a writer, and joined after them, for a reader. 600
    // goals are stored as 2 and 88, and 2 * 256 + 88 gives 600 again.
    uint8_t goalsHigh = static_cast<uint8_t>(stats.goals >> 8);
    uint8_t goalsLow = static_cast<uint8_t>(stats.goals);
    field({0, 0, 10}, stats.team);
    field({0, 10, 3}, stats.suspension);
    field({0, 13, 3}, goalsHigh);
    field({2, 0, 8}, goalsLow);
    field({2, 8, 4}, stats.yellowCards);
    field({2, 12, 4}, stats.redCards);
    field({4, 0, 2}, stats.injury);
    stats.goals = static_cast<uint16_t>(goalsHigh << 8 | goalsLow);
}

void mapSavedStats(const auto& field, KddbPlayerStats& stats) {
    // Neither team nor player is saved here; KDDB_loadstats knows them from the place in the
    // section.
    field({0, 0, 11}, stats.goals);
    field({1, 3, 3}, stats.suspension);
    field({1, 6, 2}, stats.injury);
    field({2, 0, 4}, stats.yellowCards);
    field({2, 4, 4}, stats.redCards);
}

int eraseWhere(const auto& unwanted) {
    const int before = statistics.count;
    // Walks a copy of the ids, because deleting shifts the records of the list itself.
    for (const PlayerId player : KDDB_listids(statistics)) {
        if (unwanted(KDDB_getplayerstats(player))) KDDB_deleteplayerstats(player);
    }
    return before - statistics.count;
}

void saveTeam(TeamId id, ByteWriter& out) {
    const KddbTeamInfo team = KDDB_getteaminfo(id).value_or(KddbTeamInfo{});
    uint32_t entries = 0;
    // Collected apart because the entry bits go out before the players, and are complete only
    // after the loop.
    ByteWriter players;
    for (int entry = 0; entry < team.squadCount; ++entry) {
        if (!KDDB_hasplayerstats(team.squad[entry])) continue;
        // Bit n stands for squad entry n. With figures for entries 0 and 3 the word is 9, and the
        // team takes 2 + 4 + 6 = 12 bytes.
        entries |= 1u << entry;
        KddbPlayerStats stats = KDDB_getplayerstats(team.squad[entry]);
        std::array<uint8_t, kSavedPlayerSize> saved{};
        mapSavedStats(FieldWriter{saved}, stats);
        players.bytes(saved);
    }
    out.u16(id);
    out.u32(entries);
    out.bytes(players.written());
}

// Calls `take` with the team's place in the section, a squad entry and that player's bytes.
bool walkSection(ByteReader& in, const auto& take) {
    const int teams = in.u16() & kSavedTeamCountMask;
    for (int place = 0; place < teams && in.ok(); ++place) {
        in.skip(sizeof(TeamId));
        // Each turn clears the lowest bit that is set, so the entries come in the order in which
        // they were saved: 9 gives entry 0, becomes 8, gives entry 3 and ends.
        for (uint32_t entries = in.u32(); entries != 0; entries &= entries - 1) {
            const ByteSpan saved = in.bytes(kSavedPlayerSize);
            // After a failed read there are no bytes to unpack, so nothing is passed on.
            if (in.ok()) take(place, std::countr_zero(entries), saved);
        }
    }
    return in.ok();
}

}  // namespace

bool KDDB_createstats(int capacity) {
    // Room that exists is not replaced: to change the capacity, the statistics must be freed
    // first, which loses them.
    if (statistics.capacity != 0) return false;
    statistics = makeKddbList(KddbListType::Statistics, capacity == 0 ? kDefaultStatsCapacity : capacity);
    return true;
}

void KDDB_freestats() {
    statistics = makeKddbList(KddbListType::Statistics, 0);
}

void KDDB_clearstats() {
    KDDB_listclear(statistics);
}

int KDDB_statscount() {
    return statistics.count;
}

KddbList& KDDB_statslist() {
    // Creating and freeing replace the contents but not the object, so a work list may go on
    // pointing to it as its source.
    return statistics;
}

// The list is always kept in order, so a plain search finds every record that a probe-limited one would.
bool KDDB_hasplayerstats(PlayerId player) {
    return KDDB_listfind(statistics, player).has_value();
}

KddbPlayerStats KDDB_getplayerstats(PlayerId player) {
    return KDDB_getplayerstats(statistics, player);
}

KddbPlayerStats KDDB_getplayerstats(const KddbList& list, PlayerId player) {
    KddbPlayerStats stats{.player = player};
    if (const std::optional<int> index = KDDB_listfind(list, player)) {
        mapStoredStats(FieldReader{list.record(*index)}, stats);
        // Worked out on reading and not stored. Three yellow cards and one red give 5.
        stats.discipline = static_cast<uint8_t>(stats.yellowCards + 2 * stats.redCards);
        stats.blocked = stats.suspension == kBlockedSuspension;
    }
    return stats;
}

bool KDDB_putplayerstats(KddbPlayerStats& stats, PlayerId player) {
    if (stats.goals == 0 && stats.yellowCards == 0 && stats.redCards == 0 && stats.available()) {
        // False here means only that there was no record to remove.
        return KDDB_listremove(statistics, player);
    }
    const std::optional<int> index = KDDB_listinsert(statistics, player);
    if (!index) return false;
    // The limit comes before the split into halves, whose upper part has three bits. It changes
    // the caller's figures too.
    stats.goals = std::min(stats.goals, kMostGoals);
    // The record has no bit for `blocked`; it is kept as a special suspension, which reading turns
    // back into the flag.
    if (stats.blocked) stats.suspension = kBlockedSuspension;
    mapStoredStats(FieldWriter{statistics.record(*index)}, stats);
    return true;
}

bool KDDB_movestats(PlayerId player, TeamId team) {
    KddbPlayerStats stats = KDDB_getplayerstats(player);
    stats.team = team;
    // A player with nothing to report gets no record from this, so his new team is not remembered.
    return KDDB_putplayerstats(stats, player);
}

void KDDB_deleteplayerstats(PlayerId player) {
    KDDB_listremove(statistics, player);
}

int KDDB_keepliststats() {
    // KDDB_listfind halves the work list and needs it in order of ids. It is left in that order.
    KDDB_sortplayers(KddbSortKind::ByPlayerId);
    const KddbList& kept = KDDB_list(KddbListId::PlayerIds);
    return eraseWhere([&](const KddbPlayerStats& stats) { return !KDDB_listfind(kept, stats.player); });
}

void KDDB_keepredcards() {
    for (const PlayerId player : KDDB_listids(statistics)) {
        const KddbPlayerStats old = KDDB_getplayerstats(player);
        KddbPlayerStats kept{.player = player, .team = old.team, .redCards = old.redCards};
        // Storing also removes the record when nothing in it is left to report.
        KDDB_putplayerstats(kept, player);
    }
}

void KDDB_dropteamlessstats() {
    eraseWhere([](const KddbPlayerStats& stats) { return stats.team == kNoTeamId; });
}

void KDDB_liststatsplayers(KddbSortKind kind) {
    if (kind != KddbSortKind::Goals && kind != KddbSortKind::Discipline) return;
    // The ids are copied out first, and KDDB_sortplayers then reads the keys from the statistics.
    KDDB_listassign(KDDB_list(KddbListId::PlayerIds), KDDB_listids(statistics));
    KDDB_sortplayers(kind);
}

Bytes KDDB_savestats() {
    const std::vector<TeamId> teams = KDDB_listids(KDDB_list(KddbListId::TeamIds));
    ByteWriter out;
    out.u16(static_cast<uint16_t>(teams.size()));
    for (const TeamId team : teams) saveTeam(team, out);
    out.alignTo(kSectionAlignment);
    return out.take();
}

bool KDDB_loadstats(ByteReader& in) {
    KDDB_clearstats();
    std::vector<KddbTeamInfo> teams;
    for (const TeamId id : KDDB_listids(KDDB_list(KddbListId::TeamIds))) {
        teams.push_back(KDDB_getteaminfo(id).value_or(KddbTeamInfo{}));
    }
    const bool whole = walkSection(in, [&](int place, int entry, ByteSpan saved) {
        // An entry that no longer matches a team or squad place is passed over, while the walk
        // goes on to read the rest.
        if (place >= std::ssize(teams) || entry >= teams[place].squadCount) return;
        KddbPlayerStats stats{.team = teams[place].id};
        mapSavedStats(FieldReader{saved}, stats);
        // A player who turns up again under a later team has his record overwritten, team
        // included.
        KDDB_putplayerstats(stats, teams[place].squad[entry]);
    });
    // A section that breaks off leaves no statistics at all, rather than those of the first teams.
    if (!whole) KDDB_clearstats();
    return whole;
}

bool KDDB_skipstats(ByteReader& in) {
    // The length of the section depends on its entry bits, so skipping it takes the same walk as
    // loading.
    return walkSection(in, [](int, int, ByteSpan) {});
}

// The exact length: a sum of the teams' parts would miss the rounding of the section to four.
size_t KDDB_statssize() {
    return KDDB_savestats().size();
}
