// The sorted record lists of the database and the sorts of its work lists.
#include <tuple>

#include "game/data/database/list_sorting.h"
#include "tests/game/data/football_data_test.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

KddbList listOf(KddbListType type, int capacity, std::initializer_list<uint16_t> ids) {
    KddbList list = makeKddbList(type, capacity);
    for (const uint16_t id : ids) KDDB_listinsert(list, id);
    return list;
}

KddbSquadWord wordAt(const KddbList& list, int index) {
    KddbSquadWord word;
    mapSquadWord(FieldReader{list.record(index)}, word);
    return word;
}

std::vector<std::pair<int, int>> hookCalls;

}  // namespace

// An id goes where it keeps the list in order, and an id that is there already is not added twice.
TEST(RecordListInsert, PutsANewIdInItsPlaceAndFindsOneThatIsThere) {
    const struct {
        const char* name;
        std::initializer_list<uint16_t> ids;
        uint16_t id;
        int index;
        int count;
    } kCases[] = {
        {"into an empty list", {}, 16, 0, 1},       {"above the only record", {20}, 30, 1, 2},
        {"below the only record", {20}, 10, 0, 2},  {"between two", {10, 20, 30}, 25, 2, 4},
        {"after the last", {10, 20, 30}, 31, 3, 4}, {"before the first", {10, 20, 30}, 9, 0, 4},
        {"present", {10, 20, 30}, 20, 1, 3},        {"present and last", {10, 20, 30}, 30, 2, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbList list = listOf(KddbListType::CustomPlayers, 8, c.ids);
        EXPECT_EQ(KDDB_listfind(list, c.id).has_value(), std::ranges::find(c.ids, c.id) != c.ids.end());
        EXPECT_EQ(KDDB_listinsert(list, c.id), c.index);
        EXPECT_EQ(list.count, c.count);
        EXPECT_TRUE(KDDB_listisordered(list));
        EXPECT_EQ(KDDB_listfind(list, c.id), c.index);
    }
    KddbList list = listOf(KddbListType::CustomPlayers, 8, {10, 20, 30});
    EXPECT_EQ(KDDB_listfind(list, 11), std::nullopt);
    EXPECT_EQ(KDDB_listfind(makeKddbList(KddbListType::CustomPlayers, 8), 0), std::nullopt);
}

// A new record is zero but for its key, and the records after it keep their contents.
TEST(RecordListInsert, ANewRecordIsZeroAndTheOthersMoveWhole) {
    KddbList list = listOf(KddbListType::CustomTeams, 4, {10, 30});
    std::ranges::fill(list.record(0).first(16), 0xaa);
    std::ranges::fill(list.record(1).first(16), 0xbb);
    ASSERT_EQ(KDDB_listinsert(list, 20), 1);
    EXPECT_THAT(KDDB_listids(list), ElementsAre(10, 20, 30));
    EXPECT_EQ(std::ranges::count(list.record(0), 0xaa), 16);
    EXPECT_EQ(std::ranges::count(list.record(1), 0), kCustomTeamSize - 1);  // the id fits its first byte
    EXPECT_EQ(std::ranges::count(list.record(2), 0xbb), 16);
    ASSERT_TRUE(KDDB_listdelete(list, 20));
    EXPECT_EQ(std::ranges::count(list.record(1), 0xbb), 16);
    EXPECT_FALSE(KDDB_listdelete(list, 20));
}

// Shipped tables are never changed, and a full list adds nothing but still finds what it holds. Beyond the engine's
// full-list case: every change refused by a shipped table, and an insert into a full list of an id it holds.
TEST(RecordListInsert, AnImageTableOrAFullListIsLeftAsItWas) {
    const Bytes records = KDDB_listsave(listOf(KddbListType::CustomPlayers, 2, {5, 9}));
    KddbList image = makeImageBackedList(KddbListType::CustomPlayers, records);
    KddbList full = listOf(KddbListType::CustomPlayers, 2, {5, 9});
    for (KddbList* list : {&image, &full}) {
        SCOPED_TRACE(list == &image ? "image" : "full");
        EXPECT_EQ(KDDB_listinsert(*list, 7), std::nullopt);
        EXPECT_EQ(KDDB_listgetoradd(*list, 7), std::nullopt);
        EXPECT_EQ(KDDB_listspace(*list), 0);
    }
    EXPECT_EQ(KDDB_listinsert(full, 9), 1);
    EXPECT_EQ(KDDB_listgetoradd(full, 5), 0);
    EXPECT_EQ(KDDB_listgetoradd(image, 5), std::nullopt);
    EXPECT_FALSE(KDDB_listdelete(image, 5));
    EXPECT_FALSE(KDDB_listremove(image, 9));
    KDDB_listerase(image, 0);
    KDDB_listclear(image);
    KDDB_listcommit(image);
    KDDB_listload({}, image);
    EXPECT_THAT(KDDB_listids(image), ElementsAre(5, 9));
    EXPECT_EQ(image.savedCount, 0);
    EXPECT_TRUE(KDDB_listremove(full, 5));
    EXPECT_FALSE(KDDB_listremove(full, 5));
    EXPECT_THAT(KDDB_listids(full), ElementsAre(9));
}

// The transfer list may hold a player more than once; his words are told apart by the team that he left.
TEST(RecordListInsert, APlayersTransferWordsAreKeptApartByTheirSource) {
    KddbList words = makeKddbList(KddbListType::Transfers, 6);
    for (const auto& [player, source] : {std::pair{40, 3}, {20, 1}, {40, 7}, {20, 2}, {40, 5}}) {
        const std::optional<int> index = KDDB_listgetoradd(words, player, source);
        ASSERT_TRUE(index);
        KddbSquadWord word{static_cast<PlayerId>(player), static_cast<uint16_t>(source), KddbSquadWord::kNoTeam};
        mapSquadWord(FieldWriter{words.record(*index)}, word);
    }
    EXPECT_THAT(KDDB_listids(words), ElementsAre(20, 20, 40, 40, 40));
    EXPECT_EQ(KDDB_listfind(words, 40), 2);
    EXPECT_EQ(wordAt(words, *KDDB_listgetoradd(words, 40, 7)).source, 7);
    EXPECT_EQ(wordAt(words, *KDDB_listgetoradd(words, 20, 2)).source, 2);
    EXPECT_EQ(words.count, 5);
    EXPECT_FALSE(KDDB_listdelete(words, 40, 1));
    ASSERT_TRUE(KDDB_listdelete(words, 40, 7));
    std::vector<uint16_t> sources;
    for (int index = 0; index < words.count; ++index) sources.push_back(wordAt(words, index).source);
    EXPECT_EQ(words.count, 4);
    EXPECT_EQ(std::ranges::count(sources, 7), 0);
    EXPECT_THAT(sources, ElementsAre(2, 1, 5, 3));
    // The last word deleted leaves its bytes behind, past the count, where no search may find them.
    ASSERT_TRUE(KDDB_listdelete(words, 40, 3));
    EXPECT_FALSE(KDDB_listdelete(words, 40, 3));
    EXPECT_EQ(words.count, 3);
    EXPECT_EQ(KDDB_listinsert(words, 20), 0);
    EXPECT_EQ(words.count, 4);
}

// Clearing a list clears its saved copy and the copy's copy, up to a shipped table; commit and revert copy the
// records in use, each way. Beyond the engine's tables: a commit goes one copy deep, the whole records cross (not only
// the ids), and a list without a saved copy reverts to itself.
TEST(RecordListCommit, ClearsCommitsAndRevertsThroughTheSavedCopies) {
    KddbList shipped =
        makeImageBackedList(KddbListType::CustomTeams, KDDB_listsave(listOf(KddbListType::CustomTeams, 1, {3})));
    KddbList older = listOf(KddbListType::CustomTeams, 4, {1, 2});
    KddbList saved = listOf(KddbListType::CustomTeams, 4, {1});
    KddbList list = listOf(KddbListType::CustomTeams, 4, {4});
    list.peer = &saved;
    saved.peer = &older;
    older.peer = &shipped;
    older.savedCount = saved.savedCount = 1;
    KDDB_listclear(list);
    EXPECT_EQ(std::tie(list.count, saved.count, older.count, older.savedCount, saved.savedCount),
              std::tuple(0, 0, 0, 0, 0));
    EXPECT_EQ(shipped.count, 1);

    for (const uint16_t id : {8, 6, 7}) KDDB_listinsert(list, id);
    list.record(1)[0] = 0x5a;
    KDDB_listcommit(list);
    EXPECT_EQ(std::tie(list.savedCount, saved.count, saved.savedCount), std::tuple(3, 3, 3));
    EXPECT_EQ(KDDB_listsave(saved), KDDB_listsave(list));
    EXPECT_EQ(older.count, 0);

    KDDB_listremove(list, 7);
    KDDB_listinsert(list, 9);
    KDDB_listinsert(list, 5);
    EXPECT_EQ(KDDB_listrevert(list), 3);
    EXPECT_THAT(KDDB_listids(list), ElementsAre(6, 7, 8));
    EXPECT_EQ(list.record(1)[0], 0x5a);
    EXPECT_EQ(list.savedCount, 3);

    KddbList lone = listOf(KddbListType::CustomTeams, 4, {2, 3});
    KDDB_listcommit(lone);
    EXPECT_EQ(lone.savedCount, 2);
    EXPECT_EQ(KDDB_listrevert(lone), 2);
    saved.count = 0;
    EXPECT_EQ(KDDB_listrevert(list), 0);
    EXPECT_EQ(KDDB_listspace(list), 4);
}

// A work list holds ids in any order, up to its capacity; a snapshot puts it back as it was.
TEST(RecordListCommit, AWorkListTakesIdsInTheirOrderUpToItsCapacity) {
    KddbList ids = makeKddbList(KddbListType::Ids, 3);
    EXPECT_TRUE(KDDB_listpush(ids, 9));
    EXPECT_TRUE(KDDB_listpush(ids, 4));
    const Bytes snapshot = KDDB_listsave(ids);
    EXPECT_TRUE(KDDB_listpush(ids, 4));
    EXPECT_FALSE(KDDB_listpush(ids, 1));  // refused, or it would write past the list's records
    EXPECT_THAT(KDDB_listids(ids), ElementsAre(9, 4, 4));
    KDDB_listload(snapshot, ids);
    EXPECT_THAT(KDDB_listids(ids), ElementsAre(9, 4));
    KddbList teams = makeKddbList(KddbListType::CustomTeams, 3);
    EXPECT_FALSE(KDDB_listpush(teams, 1));
    // Only the transfers may repeat an id; every list keeps its ids ascending.
    EXPECT_FALSE(KDDB_listisordered(ids));
    KDDB_listassign(ids, std::array<uint16_t, 2>{4, 4});
    EXPECT_FALSE(KDDB_listisordered(ids));
    KDDB_listassign(ids, std::array<uint16_t, 3>{1, 4, 9});
    EXPECT_TRUE(KDDB_listisordered(ids));
    KddbList words = makeKddbList(KddbListType::Transfers, 3);
    KDDB_listinsert(words, 4);
    KDDB_listinsert(words, 4);
    EXPECT_TRUE(KDDB_listisordered(words));
}

// The sort is the partition exchange sort that every machine runs alike: equal keys end in the same order everywhere,
// and the progress hook sees each range before it is partitioned.
// Only here: where keys repeat, the order that they end in and the ranges that the hook sees, and too few keys.
TEST(ListSort, EqualKeysEndInTheOrderThatEveryMachineGives) {
    KddbList ids = makeKddbList(KddbListType::Ids, 9);
    KDDB_listassign(ids, std::array<uint16_t, 9>{10, 11, 12, 13, 14, 15, 16, 17, 18});
    std::array<int16_t, 9> values = {3, 1, 3, 2, 1, 3, 0, 2, 1};
    hookCalls.clear();
    KDDB_setsorthook([](int first, int last) { hookCalls.emplace_back(first, last); });
    KDDB_quicksortpaired(values, ids);
    KDDB_setsorthook(nullptr);
    EXPECT_THAT(values, ElementsAre(0, 1, 1, 1, 2, 2, 3, 3, 3));
    EXPECT_THAT(KDDB_listids(ids), ElementsAre(16, 14, 18, 11, 17, 13, 10, 12, 15));
    const std::vector<std::pair<int, int>> ranges = {{0, 8}, {0, 2}, {1, 2}, {3, 8}, {3, 6}, {3, 5}, {4, 5}, {7, 8}};
    EXPECT_EQ(hookCalls, ranges);

    std::array<int16_t, 2> tooFew = {2, 1};
    KDDB_quicksortpaired(tooFew, ids);
    EXPECT_THAT(KDDB_listids(ids), ElementsAre(16, 14, 18, 11, 17, 13, 10, 12, 15));
}

// Each kind reads its own field of its own table, negated where the order is most first; a kind that does not
// belong to the table gives 0. A statistics list has its keys in the engine's sort-key table and the game's own list
// in the statistics' table.
TEST_F(FootballData, EachSortKindTakesItsKeyFromItsOwnField) {
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const PlayerId player = kingsmere.squad[3];
    KddbPlayerInfo edited = *KDDB_getplayer(player);
    edited.clubPosition = edited.shippedClubPosition == 9 ? 4 : 9;
    ASSERT_TRUE(KDDB_putplayer(edited, player));
    KddbPlayerStats stats{.team = kKingsmere, .goals = 7, .yellowCards = 3, .redCards = 1};
    KDDB_putplayerstats(stats, player);
    KDDB_putplayerstats(stats, kingsmere.squad[5]);
    KddbTeamInfo rich = kingsmere;
    rich.money = 123456;
    KDDB_putteaminfo(rich, kKingsmere);
    const KddbPlayerInfo shipped = *KDDB_getimageplayer(player);

    const KddbList& players = KDDB_list(KddbListId::Players);
    const KddbList& teams = KDDB_list(KddbListId::Teams);
    using enum KddbSortKind;
    const struct {
        const KddbList* source;
        KddbSortKind kind;
        uint16_t id;
        int32_t key;
    } kCases[] = {
        {&players, Position, player, edited.clubPosition},
        {&players, Grade, player, -shipped.grade},
        {&players, Money, player, -shipped.value},
        {&players, ByPlayerId, player, player},
        {&players, Goals, player, 0},
        {&players, Discipline, player, 0},
        {&players, ByTeamId, player, 0},
        {&players, SquadGoals, player, 0},
        {&teams, Money, kKingsmere, 123456},
        {&teams, ByTeamId, kKingsmere, kKingsmere},
        {&teams, SquadGoals, kKingsmere, 14},
        {&teams, SquadDiscipline, kKingsmere, 10},
        {&teams, Grade, kKingsmere, 0},
        {&teams, ByPlayerId, kKingsmere, 0},
        {&KDDB_list(KddbListId::Groups), Money, kAlbria, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.source->type) << " kind " << static_cast<int>(c.kind));
        EXPECT_EQ(KDDB_sortkey(*c.source, c.id, c.kind), c.key);
    }
    EXPECT_EQ(KDDB_sortname(teams, kKingsmere), kingsmere.fullName.view());
    EXPECT_EQ(KDDB_sortname(players, kingsmere.squad[0]), KDDB_getimageplayer(kingsmere.squad[0])->name.view());
    edited.name.assign("Renamed");
    KDDB_putplayer(edited, player);
    EXPECT_EQ(KDDB_sortname(players, player), "Renamed");
    EXPECT_EQ(KDDB_sortname(KDDB_list(KddbListId::Groups), kAlbria), KDDB_getgroup(kAlbria)->name.view());
}

// A sort orders the whole work list by its kind's key, ascending, and kind 0 sorts by name.
TEST_F(FootballData, ASortOrdersTheWholeWorkListByItsKindsKey) {
    using enum KddbSortKind;
    KDDB_listteamplayers(kKingsmere);
    for (const KddbSortKind kind : {Grade, Money, Position, ByPlayerId}) {
        SCOPED_TRACE(static_cast<int>(kind));
        KDDB_sortplayers(kind);
        const std::vector<PlayerId> sorted = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
        ASSERT_EQ(sorted.size(), team(kKingsmere).squadCount);
        EXPECT_TRUE(std::ranges::is_sorted(
            sorted, {}, [&](PlayerId id) { return KDDB_sortkey(KDDB_list(KddbListId::Players), id, kind); }));
    }
    KDDB_sortplayers(Name);
    std::vector<std::string> names;
    for (const PlayerId id : KDDB_listids(KDDB_list(KddbListId::PlayerIds))) {
        names.push_back(collatedName(KDDB_getplayer(id)->name.view()));
    }
    EXPECT_TRUE(std::ranges::is_sorted(names));

    KDDB_listgroupteams(kAlbria);
    KDDB_listsort(KDDB_list(KddbListId::TeamIds), ByTeamId);
    EXPECT_TRUE(std::ranges::is_sorted(KDDB_listids(KDDB_list(KddbListId::TeamIds))));
    EXPECT_EQ(KDDB_list(KddbListId::TeamIds).count, std::ssize(KDDB_groupteams(kAlbria)));
}

// Later letters are compared as they stand, by their codes, and a name sorts after any name that begins it.
TEST_F(FootballData, OnlyTheFirstLetterOfANameIsFoldedForTheSort) {
    const std::vector<TeamId> teams = KDDB_groupteams(kAlbria);
    const char* names[] = {"Eb",    "EB", "eA", "E",
                           "\350a",  // the byte 0xE8, then "a"
                           "Ea"};
    for (int index = 0; index < 6; ++index) {
        KddbTeamInfo edited = team(teams[index]);
        edited.fullName.assign(names[index]);
        KDDB_putteaminfo(edited, teams[index]);
    }
    KDDB_listcustomteams();
    KDDB_listsort(KDDB_list(KddbListId::TeamIds), KddbSortKind::Name);
    std::vector<std::string> sorted;
    for (const TeamId id : KDDB_listids(KDDB_list(KddbListId::TeamIds))) {
        sorted.emplace_back(KDDB_sortname(KDDB_list(KddbListId::Teams), id));
    }
    ASSERT_EQ(sorted.size(), 6u);
    EXPECT_THAT(std::span(sorted).first(3), ElementsAre("E", "eA", "EB"));
    EXPECT_THAT(std::span(sorted).subspan(3, 2), testing::UnorderedElementsAre("Ea",
                                                                               "\xE8"
                                                                               "a"));
    EXPECT_EQ(sorted.back(), "Eb");
}

// The shipped names are found as they stand, teams in table order and players through the name index.
TEST_F(FootballData, AShippedNameFindsItsTeamOrPlayer) {
    const KddbList& teams = KDDB_list(KddbListId::Teams);
    const int position = *KDDB_listfind(teams, kHarrowgate);
    EXPECT_EQ(KDDB_findteambyname(team(kHarrowgate).fullName.view()), position);
    EXPECT_EQ(KDDB_findteambyname("No Such Club"), std::nullopt);
    EXPECT_EQ(KDDB_findteambyname(team(kHarrowgate).fullName.view().substr(1)), std::nullopt);

    KDDB_buildnameindex();
    const KddbList& players = KDDB_list(KddbListId::Players);
    const auto nameAt = [&](int position) {
        return std::string(KDDB_getimageplayer(KDDB_listid(players, position))->name.view());
    };
    for (const int at : {0, 1, 999, players.count - 1}) {
        const std::optional<int> found = KDDB_findplayerbyname(nameAt(at));
        ASSERT_TRUE(found) << nameAt(at);
        EXPECT_EQ(nameAt(*found), nameAt(at));
    }
    EXPECT_EQ(KDDB_findplayerbyname(nameAt(0) + "x"), std::nullopt);
    EXPECT_EQ(KDDB_findplayerbyname("Zzzzzz"), std::nullopt);
}
