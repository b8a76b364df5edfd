// The sorted lists that every table of the database is kept in: where each kind of record keeps its id, how clearing,
// committing and reverting walk the saved copies, and in what steps a sort reports its progress. The lists are made
// here, small, without the shipped database.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/database/list_sorting.h"
#include "game/data/database/record_list.h"

namespace {

void putWord16(KddbList& list, int index, size_t at, uint16_t value) {
    auto record = list.record(index);
    record[at] = static_cast<uint8_t>(value);
    record[at + 1] = static_cast<uint8_t>(value >> 8);
}

void putWord32(Bytes& bytes, size_t at, uint32_t value) {
    for (int b = 0; b < 4; ++b) {
        bytes[at + b] = static_cast<uint8_t>(value >> (8 * b));
    }
}

KddbList idList(std::initializer_list<uint16_t> ids, int capacity = 8) {
    KddbList list = makeKddbList(KddbListType::CustomPlayers, capacity);
    for (uint16_t id : ids) {
        EXPECT_TRUE(KDDB_listinsert(list, id).has_value());
    }
    return list;
}

std::vector<std::pair<int, int>> sortSteps;
void recordSortStep(int first, int last) {
    sortSteps.emplace_back(first, last);
}

// A statistics list whose players have the given goals and cards, in the order given (ascending ids).
struct StatsLine {
    uint16_t player;
    int goals;
    int yellow;
    int red;
};
KddbList statisticsOf(std::initializer_list<StatsLine> lines) {
    KddbList list = makeKddbList(KddbListType::Statistics, static_cast<int>(lines.size()));
    int i = 0;
    for (const StatsLine& line : lines) {
        list.count = i + 1;
        putWord16(list, i, 0, static_cast<uint16_t>(1 | ((line.goals >> 8) << 13)));
        putWord16(list, i, 2, static_cast<uint16_t>((line.goals & 0xff) | (line.yellow << 8) | (line.red << 12)));
        putWord16(list, i, 4, static_cast<uint16_t>(line.player << 2));
        ++i;
    }
    return list;
}

}  // namespace

// Each kind of record keeps its id in some low bits of one word; the bits above it belong to other fields and must not
// change the order nor hide a record from the search.
TEST(RecordIdRules, EachKindOfRecordIsFoundByItsOwnIdBitsAlone) {
    constexpr struct {
        const char* name;
        KddbListType type;
        size_t recordSize;
        size_t idAt;      // the byte of the 32-bit word, or of the 16-bit word, that holds the id
        bool wideWord;    // the id is in a 32-bit word
        uint32_t others;  // every bit of that word that is not the id
        int idShift;
    } kCases[] = {
        {"a team's id is its low eleven bits", KddbListType::Teams, 80, 0, true, 0xfffff800, 0},
        {"a player's id is his low fourteen bits", KddbListType::Players, 20, 0, true, 0xffffc000, 0},
        {"a custom team's id is eleven bits at its seventeenth byte", KddbListType::CustomTeams, 44, 16, false, 0xf800,
         0},
        {"a custom player's id is his low fourteen bits", KddbListType::CustomPlayers, 32, 0, true, 0xffffc000, 0},
        {"a transfer word's player is its low fourteen bits", KddbListType::Transfers, 4, 0, true, 0xffffc000, 0},
        {"a team sheet's team is its low eleven bits", KddbListType::TeamSheets, 112, 0, true, 0xfffff800, 0},
        {"a statistics record's player sits above its two mark bits", KddbListType::Statistics, 6, 4, false, 0x0003, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes bytes(3 * c.recordSize, 0xff);  // every other field full
        const uint32_t ids[] = {5, 9, 700};
        for (int i = 0; i < 3; ++i) {
            const uint32_t word = (ids[i] << c.idShift) | c.others;
            if (c.wideWord) {
                putWord32(bytes, i * c.recordSize + c.idAt, word);
            } else {
                bytes[i * c.recordSize + c.idAt] = static_cast<uint8_t>(word);
                bytes[i * c.recordSize + c.idAt + 1] = static_cast<uint8_t>(word >> 8);
            }
        }
        KddbList list = makeImageBackedList(c.type, bytes);
        ASSERT_EQ(list.recordSize, c.recordSize);
        ASSERT_EQ(list.count, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(KDDB_listid(list, i), ids[i]);
            EXPECT_EQ(KDDB_listfind(list, static_cast<uint16_t>(ids[i])), i);
        }
        EXPECT_EQ(KDDB_listfind(list, 6), std::nullopt);
    }
}

TEST(RecordListRules, AFullListStillGivesARecordItHasButTakesNoNewOne) {
    KddbList list = idList({10, 20}, 2);
    EXPECT_EQ(KDDB_listspace(list), 0);
    EXPECT_EQ(KDDB_listgetoradd(list, 20), 1);
    EXPECT_EQ(KDDB_listgetoradd(list, 30), std::nullopt);
    EXPECT_EQ(KDDB_listids(list), (std::vector<uint16_t>{10, 20}));

    KddbList roomy = idList({4, 8}, 3);
    EXPECT_EQ(KDDB_listspace(roomy), 1);
    EXPECT_EQ(KDDB_listgetoradd(roomy, 6), 1) << "added in its place";
    EXPECT_EQ(KDDB_listids(roomy), (std::vector<uint16_t>{4, 6, 8}));
    EXPECT_EQ(KDDB_listspace(roomy), 0);
}

TEST(RecordListRules, DeletingFromAnEmptyListOrAnAbsentIdChangesNothing) {
    KddbList empty = idList({});
    EXPECT_FALSE(KDDB_listdelete(empty, 0));
    EXPECT_FALSE(KDDB_listremove(empty, 0));
    EXPECT_EQ(empty.count, 0);

    KddbList list = idList({2, 5, 9});
    EXPECT_FALSE(KDDB_listremove(list, 6));
    EXPECT_TRUE(KDDB_listremove(list, 2));
    EXPECT_EQ(KDDB_listids(list), (std::vector<uint16_t>{5, 9}));
    EXPECT_FALSE(KDDB_listremove(list, 2)) << "gone already";
}

// Clearing a working list empties its saved copy, and that one's, until a list without a copy or a table of the
// shipped database ends the walk.
TEST(RecordListRules, ClearingWalksTheSavedCopiesAndStopsAtAShippedTable) {
    KddbList last = idList({7});
    KddbList middle = idList({3, 7});
    KddbList first = idList({1, 3, 7});
    first.peer = &middle;
    middle.peer = &last;
    KDDB_listcommit(last);
    first.savedCount = 3;
    middle.savedCount = 2;
    KDDB_listclear(first);
    for (const KddbList* list : {&first, &middle, &last}) {
        EXPECT_EQ(list->count, 0);
        EXPECT_EQ(list->savedCount, 0);
    }

    Bytes shipped(2 * 80, 0);
    shipped[0] = 1;
    shipped[80] = 2;
    KddbList table = makeImageBackedList(KddbListType::Teams, shipped);
    KddbList working = idList({1, 2});
    working.peer = &table;
    KDDB_listclear(working);
    EXPECT_EQ(working.count, 0);
    EXPECT_EQ(table.count, 2) << "a shipped table is never emptied";

    KDDB_listclear(table);
    EXPECT_EQ(table.count, 2);
}

TEST(RecordListRules, CommittingCopiesTheRecordsAndCountIntoTheSavedCopy) {
    KddbList saved = idList({40, 50, 60, 70});
    KddbList list = idList({10, 20});
    list.peer = &saved;
    putWord16(list, 1, 2, 0xbeef);  // a field beside the id
    KDDB_listcommit(list);
    EXPECT_EQ(list.savedCount, 2);
    EXPECT_EQ(saved.count, 2);
    EXPECT_EQ(saved.savedCount, 2);
    EXPECT_EQ(KDDB_listids(saved), (std::vector<uint16_t>{10, 20}));
    EXPECT_EQ(saved.record(1)[2], 0xef);
    EXPECT_EQ(saved.record(1)[3], 0xbe);

    KddbList alone = idList({3, 4, 5});
    KDDB_listcommit(alone);
    EXPECT_EQ(alone.savedCount, 3) << "a list without a saved copy still notes its count";
}

TEST(RecordListRules, RevertingTakesTheSavedCopysRecordsAndCountButNotItsSavedCount) {
    KddbList saved = idList({});
    KddbList list = idList({10, 20});
    list.peer = &saved;
    KDDB_listcommit(list);
    ASSERT_TRUE(KDDB_listinsert(list, 15).has_value());
    ASSERT_TRUE(KDDB_listremove(list, 20));
    ASSERT_TRUE(KDDB_listinsert(saved, 30).has_value());  // the saved copy has three now
    EXPECT_EQ(KDDB_listrevert(list), 3);
    EXPECT_EQ(KDDB_listids(list), (std::vector<uint16_t>{10, 20, 30}));
    EXPECT_EQ(list.savedCount, 2) << "the count at the last commit";

    KddbList emptySaved = idList({});
    KddbList changed = idList({1, 2, 3});
    changed.peer = &emptySaved;
    EXPECT_EQ(KDDB_listrevert(changed), 0);
    EXPECT_EQ(changed.count, 0);
}

TEST(RecordListRules, ASnapshotPutsBackTheRecordsAndCountItWasTakenWith) {
    KddbList list = idList({2, 4, 6});
    putWord16(list, 2, 4, 0x1234);
    const Bytes snapshot = KDDB_listsave(list);
    ASSERT_TRUE(KDDB_listremove(list, 4));
    ASSERT_TRUE(KDDB_listinsert(list, 5).has_value());
    ASSERT_TRUE(KDDB_listinsert(list, 7).has_value());
    putWord16(list, 0, 4, 0);
    KDDB_listload(snapshot, list);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(KDDB_listids(list), (std::vector<uint16_t>{2, 4, 6}));
    EXPECT_EQ(list.record(2)[4], 0x34);
    EXPECT_EQ(list.record(2)[5], 0x12);
}

TEST(SortKeyRules, StatisticsSortByMostGoalsMostDisciplineOrId) {
    // Discipline is a yellow card a point and a red card two.
    KddbList stats = statisticsOf({{3, 5, 2, 0}, {7, 300, 0, 0}, {11, 0, 1, 2}});
    ASSERT_EQ(stats.recordSize, 6u);
    constexpr struct {
        const char* name;
        KddbSortKind kind;
        uint16_t player;
        int32_t key;
    } kCases[] = {
        {"goals beyond eight bits count whole", KddbSortKind::Goals, 7, -300},
        {"five goals", KddbSortKind::Goals, 3, -5},
        {"cards are not goals", KddbSortKind::Goals, 11, 0},
        {"two yellow cards", KddbSortKind::Discipline, 3, -2},
        {"a yellow and two red cards", KddbSortKind::Discipline, 11, -5},
        {"goals are not cards", KddbSortKind::Discipline, 7, 0},
        {"by id", KddbSortKind::ByPlayerId, 11, 11},
        {"money means nothing to statistics", KddbSortKind::Money, 7, 0},
        {"nor does a team's id", KddbSortKind::ByTeamId, 7, 0},
        {"nor a player's position", KddbSortKind::Position, 7, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KDDB_sortkey(stats, c.player, c.kind), c.key);
    }
}

TEST(SortKeyRules, AWorkListOfPlayersIsOrderedByItsStatistics) {
    KddbList stats = statisticsOf({{3, 5, 2, 0}, {7, 300, 0, 0}, {11, 0, 1, 2}});
    KddbList players = makeKddbList(KddbListType::Ids, 8);
    players.source = &stats;
    const struct {
        const char* name;
        KddbSortKind kind;
        std::vector<uint16_t> order;
    } kCases[] = {
        {"the best scorer first", KddbSortKind::Goals, {7, 3, 11}},
        {"the most booked first", KddbSortKind::Discipline, {11, 3, 7}},
        {"lowest id first", KddbSortKind::ByPlayerId, {3, 7, 11}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Equal keys would leave 7, 11, 3: no row expects that.
        const uint16_t start[] = {3, 11, 7};
        KDDB_listassign(players, start);
        KDDB_listsort(players, c.kind);
        EXPECT_EQ(KDDB_listids(players), c.order);
    }
}

// The progress hook is called once for each part of the list that is still to be partitioned, before partitioning
// it; a part of one entry is never reported.
TEST(SortProgressRules, EveryPartitionIsReportedInTheOrderItIsSorted) {
    KddbList stats = statisticsOf({{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
    KddbList players = makeKddbList(KddbListType::Ids, 8);
    players.source = &stats;
    const struct {
        const char* name;
        std::vector<uint16_t> ids;
        std::vector<std::pair<int, int>> steps;
    } kCases[] = {
        {"one entry needs no step", {1}, {}},
        {"two entries, one step", {2, 1}, {{0, 1}}},
        {"three entries: the whole, then the right two", {3, 1, 2}, {{0, 2}, {1, 2}}},
        {"four reversed: the whole, then the left and the right halves", {4, 3, 2, 1}, {{0, 3}, {0, 1}, {2, 3}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_listassign(players, c.ids);
        sortSteps.clear();
        KDDB_setsorthook(recordSortStep);
        KDDB_listsort(players, KddbSortKind::ByPlayerId);
        KDDB_setsorthook(nullptr);
        EXPECT_EQ(sortSteps, c.steps);
        EXPECT_TRUE(KDDB_listisordered(players));
    }
}
