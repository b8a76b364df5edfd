/*
 * Sorts the ids of work lists by number or by name. The public functions differ in the key they
 * supply; sortIds works out the keys, runs the quicksort on key and id pairs and puts the ids
 * back. The sort is always ascending, so keys that should run from high to low are negated. One
 * progress hook, shared by all sorts, is told of each range as it is partitioned.
 */
#include "game/data/database/list_sorting.h"

#include "game/data/database/groups.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"

namespace {

KddbProgressHook progressHook = nullptr;

struct LetterFold {
    uint8_t first;
    uint8_t last;
    char letter;
};

// The ranges are inclusive: code 233 lies in 232 to 235 and becomes 'E'.
constexpr LetterFold kAccentFolds[] = {
    {192, 198, 'A'}, {224, 230, 'A'}, {199, 199, 'C'}, {231, 231, 'C'}, {200, 203, 'E'}, {232, 235, 'E'},
    {204, 207, 'I'}, {236, 239, 'I'}, {209, 209, 'N'}, {241, 241, 'N'}, {208, 208, 'O'}, {210, 214, 'O'},
    {240, 240, 'O'}, {242, 246, 'O'}, {140, 140, 'O'}, {148, 148, 'O'}, {153, 153, 'O'}, {156, 156, 'O'},
    {223, 223, 'S'}, {138, 138, 'S'}, {152, 152, 'S'}, {217, 220, 'U'}, {249, 252, 'U'}, {221, 221, 'Y'},
    {253, 253, 'Y'}, {143, 143, 'Y'}, {159, 159, 'Y'},
};

char foldLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
    // Plain char may be signed; without the cast, codes above 127 could be negative and match no
    // range.
    const auto code = static_cast<uint8_t>(letter);
    for (const LetterFold& fold : kAccentFolds) {
        if (code >= fold.first && code <= fold.last) return fold.letter;
    }
    // Capitals, digits and all codes outside the table stay as they are.
    return letter;
}

template <typename Key>
struct Keyed {
    Key key;
    uint16_t id;
};

// Not std::sort, whose order of equal keys differs between libraries: machines in a network game must agree.
template <typename Key>
void quicksort(std::vector<Keyed<Key>>& entries, int first, int last) {
    while (first < last) {
        KDDB_reportprogress(first, last);
        // A copy, because the swaps may move the entry it came from.
        const Key pivot = entries[(first + last) / 2].key;
        int low = first;
        int high = last;
        // Entries equal to the pivot are swapped too, so the sort is not stable: two entries with
        // the same key change places. Altering this loop changes the order of equals.
        while (low <= high) {
            while (low < last && entries[low].key < pivot) ++low;
            while (high > first && pivot < entries[high].key) --high;
            if (low <= high) std::swap(entries[low++], entries[high--]);
        }
        // Only the left part recurses; the loop carries on with the right part.
        quicksort(entries, first, high);
        first = low;
    }
}

// `keyOf` is asked once for each id, in order.
void sortIds(std::span<uint16_t> ids, const auto& keyOf) {
    std::vector<Keyed<decltype(keyOf(uint16_t{}))>> entries;
    entries.reserve(ids.size());
    for (const uint16_t id : ids) entries.push_back({keyOf(id), id});
    // An empty list gives a last index of -1, and the sort ends at once.
    quicksort(entries, 0, static_cast<int>(entries.size()) - 1);
    for (size_t index = 0; index < ids.size(); ++index) ids[index] = entries[index].id;
}

void sortWorkList(KddbList& workList, const auto& keyOf) {
    // Lists other than work lists are left untouched, without any notice to the caller.
    if (workList.type != KddbListType::Ids) return;
    std::vector<uint16_t> ids = KDDB_listids(workList);
    sortIds(ids, keyOf);
    KDDB_listassign(workList, ids);
}

int32_t playerKey(PlayerId id, KddbSortKind kind) {
    if (kind == KddbSortKind::ByPlayerId) return id;
    // An id without a player gets the keys of a default record instead of stopping the sort.
    const KddbPlayerInfo player = KDDB_getplayer(id).value_or(KddbPlayerInfo{});
    switch (kind) {
        case KddbSortKind::Position: return player.clubPosition;
        // Negated for descending order: grades 9 and 7 become -9 and -7, so 9 comes first.
        case KddbSortKind::Grade: return -player.grade;
        case KddbSortKind::Money: return -player.value;
        default: return 0;
    }
}

int32_t teamKey(TeamId id, KddbSortKind kind) {
    if (kind == KddbSortKind::ByTeamId) return id;
    const KddbTeamInfo team = KDDB_getteaminfo(id).value_or(KddbTeamInfo{});
    switch (kind) {
        // Not negated, unlike a player's value, so the smallest amount comes first.
        case KddbSortKind::Money: return team.money;
        case KddbSortKind::SquadGoals: return team.squadGoals;
        case KddbSortKind::SquadDiscipline: return team.squadDiscipline;
        default: return 0;
    }
}

int32_t statisticsKey(const KddbList& source, PlayerId id, KddbSortKind kind) {
    switch (kind) {
        case KddbSortKind::Goals: return -KDDB_getplayerstats(source, id).goals;
        case KddbSortKind::Discipline: return -KDDB_getplayerstats(source, id).discipline;
        case KddbSortKind::ByPlayerId: return id;
        default: return 0;
    }
}

}  // namespace

void KDDB_listsort(KddbList& workList, KddbSortKind kind) {
    // Names need string keys, so they cannot go through KDDB_sortkey.
    if (kind == KddbSortKind::Name) {
        KDDB_quicksortname(workList);
    } else {
        KDDB_quicksortkey(workList, kind);
    }
}

void KDDB_quicksortkey(KddbList& workList, KddbSortKind kind) {
    // A work list of ids must have its source set, since that decides what the ids refer to.
    sortWorkList(workList, [&](uint16_t id) { return KDDB_sortkey(*workList.source, id, kind); });
}

void KDDB_quicksortname(KddbList& workList) {
    sortWorkList(workList, [&](uint16_t id) { return collatedName(KDDB_sortname(*workList.source, id)); });
}

// Sorts positions in the player table, not ids; each must be a valid index of `playerNames`.
void KDDB_quicksortplayernames(std::span<uint16_t> positions) {
    sortIds(positions, [](uint16_t position) { return collatedName(KDDB_image().playerNames[position]); });
}

void KDDB_quicksortpaired(std::span<int16_t> values, KddbList& workList) {
    if (std::ssize(values) != workList.count) return;
    size_t next = 0;
    // Relies on sortIds asking for keys once per id and in list order, which pairs the nth value
    // with the nth id.
    sortWorkList(workList, [&](uint16_t) { return values[next++]; });
    // Brings the values into the order of the ids: values 5, 2 with ids 10, 11 become 2, 5 with
    // 11, 10.
    std::ranges::sort(values);
}

int32_t KDDB_sortkey(const KddbList& source, uint16_t id, KddbSortKind kind) {
    switch (source.type) {
        case KddbListType::Players: return playerKey(id, kind);
        case KddbListType::Teams: return teamKey(id, kind);
        case KddbListType::Statistics: return statisticsKey(source, id, kind);
        default: return 0;
    }
}

std::string KDDB_sortname(const KddbList& source, uint16_t id) {
    switch (source.type) {
        case KddbListType::Groups: return KDDB_getgroup(id).value_or(KddbGroup{}).name.c_str();
        case KddbListType::Teams: return KDDB_getteaminfo(id).value_or(KddbTeamInfo{}).fullName.c_str();
        // For all other sources, statistics among them, the ids are taken as player ids.
        default: return KDDB_getplayer(id).value_or(KddbPlayerInfo{}).name.c_str();
    }
}

std::string collatedName(std::string_view name) {
    std::string collated(name);
    // Only the first letter is folded. The rest compares by character code, so "ab" becomes "Ab"
    // and sorts after "AB".
    if (!collated.empty()) collated[0] = foldLetter(collated[0]);
    return collated;
}

void KDDB_setsorthook(KddbProgressHook hook) {
    progressHook = hook;
}

// Called from within the sort for every range of two or more entries, so a slow hook slows the
// whole sort.
void KDDB_reportprogress(int first, int last) {
    if (progressHook) progressHook(first, last);
}
