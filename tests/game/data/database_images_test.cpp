// The database's own tables: the lists and their links, the sections in which the user's lists are saved, the
// language switch, and the money and rating scales.
#include <filesystem>

#include "game/data/database/image_tables.h"
#include "game/data/database/list_sections.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/recorded_reports.h"

using testing::ElementsAre;

namespace {

// Three clubs in order of id.
constexpr std::array<TeamId, 3> kClubs = {kValdoro, kHarrowgate, kKingsmere};

// The same form as a section's body without its leading word, so a restored list and its saved
// copy can be compared byte for byte with what was stored.
Bytes recordsOf(const KddbList& list) {
    return KDDB_listsave(list);
}

// Inserts an entry keyed by the player, then writes the whole word over it. Both ends are
// positions in the team table, as positionOf gives them, not team ids; KddbSquadWord::kNoTeam
// stands for an end without a team. A refused insert makes value() throw, which fails the test.
void addTransfer(PlayerId player, uint16_t source, uint16_t destination) {
    KddbList& words = KDDB_list(KddbListId::Transfers);
    const int index = KDDB_listinsert(words, player).value();
    KddbSquadWord word{player, source, destination};
    mapSquadWord(FieldWriter{words.record(index)}, word);
}

// The index of the team's record in the table, which is what a squad word stores. An id that the
// table lacks makes value() throw.
uint16_t positionOf(TeamId team) {
    return static_cast<uint16_t>(KDDB_listfind(KDDB_list(KddbListId::Teams), team).value());
}

// One flag for each record, in the list's own order. The answer depends on what the test has put
// in the work list beforehand, so assign that first.
std::vector<bool> listed(KddbListId id) {
    return KDDB_selectrecords(KDDB_list(id), KddbSelection::Listed);
}

// A section as a machine might send it: the word, then the records as they are.
Bytes section(uint32_t count, uint8_t tag, ByteSpan records) {
    // The word takes four bytes, the count in three of them with the lowest first, then the tag:
    // three custom teams begin 3, 0, 0, 3. Count and records are written independently, so a test
    // can make them disagree.
    ByteWriter out;
    out.u24(count);
    out.u8(tag);
    out.bytes(records);
    return out.take();
}

// Only parses and checks. An empty result means that the section was refused; the list changes
// when the test hands the result to KDDB_restorelist.
std::optional<KddbListSection> readSection(KddbListId id, ByteSpan bytes) {
    ByteReader in(bytes);
    return KDDB_readlistsection(id, in);
}

// The three images of a database of `groups` empty groups, `teams` teams with no squad and `players` players, each
// numbered from 1.
struct Images {
    // Holds the group, team and player tables, in that order; the language image holds the names
    // of groups and teams.
    Bytes main;
    Bytes language;
    Bytes playerNames;
};

// The three offsets are those of the group, team and player sections, counted from the image's
// start. An image without one of the sections passes 0 for it.
void header(ByteWriter& out, uint32_t a, uint32_t b, uint32_t c) {
    out.bytes(asBytes(kKddbTag));
    out.u32(kKddbImageVersion);
    for (const uint32_t offset : {a, b, c}) out.u32(offset);
}

// An offset table of `count` entries, each written by `entry`.
Bytes offsetTable(int count, const auto& entry) {
    ByteWriter entries;
    std::vector<uint32_t> offsets;
    // Offsets count from the table's own start, so the first entry lies behind the section header
    // and the four-byte offsets: with three entries, 12 bytes past the header.
    const size_t start = kKddbSectionHeaderSize + 4 * count;
    for (int index = 0; index < count; ++index) {
        // Taken before the entry is written, when the bytes written so far are exactly those of
        // the earlier entries. Entries may therefore differ in length.
        offsets.push_back(static_cast<uint32_t>(start + entries.written().size()));
        entry(entries, index);
    }
    ByteWriter out;
    out.u32(count);
    out.u32(0);
    for (const uint32_t offset : offsets) out.u32(offset);
    out.bytes(entries.written());
    return out.take();
}

// Records of one fixed size need no offsets: the count, a zero word, then the records one after
// another. All but the id stays zero, which is why the teams have no squad.
Bytes recordArray(int count, size_t size) {
    ByteWriter out;
    out.u32(count);
    out.u32(0);
    for (int index = 0; index < count; ++index) {
        Bytes record(size);
        writeBits(record, kPlayerIdField, index + 1);  // the id is the first bits of a team's record and a player's
        out.bytes(record);
    }
    return out.take();
}

Images images(int groups, int teams, int players) {
    const Bytes groupTable = offsetTable(groups, [](ByteWriter& out, int index) { out.u32(index + 1); });
    const Bytes teamTable = recordArray(teams, kImageTeamSize);
    const Bytes playerTable = recordArray(players, kImagePlayerSize);
    Images made;
    ByteWriter main;
    const auto at = [](size_t offset) { return static_cast<uint32_t>(offset); };
    // Each section starts where the one before it ends, so these sums must follow the order in
    // which the loop below writes the tables.
    header(main, at(kKddbImageHeaderSize), at(kKddbImageHeaderSize + groupTable.size()),
           at(kKddbImageHeaderSize + groupTable.size() + teamTable.size()));
    for (const Bytes* part : {&groupTable, &teamTable, &playerTable}) main.bytes(*part);
    made.main = main.take();

    // The length is given because a view made from the bare literal would stop before the zero
    // byte, and the name would lose its terminator.
    const auto name = [](ByteWriter& out, int) { out.bytes(asBytes(std::string_view("N\0", 2))); };
    const Bytes groupNames = offsetTable(groups, name);
    const Bytes teamNames = offsetTable(teams, [](ByteWriter& out, int) { out.bytes(Bytes(18)); });
    ByteWriter language;
    header(language, at(kKddbImageHeaderSize), at(kKddbImageHeaderSize + groupNames.size()), 0);
    language.bytes(groupNames);
    language.bytes(teamNames);
    made.language = language.take();

    ByteWriter playerNames;
    // Player names use the third slot, the one for players, though they are the only section in
    // this image.
    header(playerNames, 0, 0, at(kKddbImageHeaderSize));
    playerNames.bytes(offsetTable(players, name));
    made.playerNames = playerNames.take();
    return made;
}

}  // namespace

// The first row fills all three tables to the capacities of the group, team and player work lists.
// Each other row goes one over in a single table and keeps the rest at 1, so only that table can
// cause the fault.
TEST(DatabaseImages, TheTablesMayFillTheirWorkListsAndNoMore) {
    constexpr struct {
        int groups;
        int teams;
        int players;
        KddbImageFault fault;
    } kSizes[] = {{106, 362, 7000, KddbImageFault::None},
                  {107, 1, 1, KddbImageFault::Main},
                  {1, 363, 1, KddbImageFault::Main},
                  {1, 1, 7001, KddbImageFault::Main}};
    for (const auto& c : kSizes) {
        const Images made = images(c.groups, c.teams, c.players);
        EXPECT_EQ(KDDB_imagefault(made.main, made.language, made.playerNames), c.fault)
            << c.groups << " " << c.teams << " " << c.players;
    }
}

TEST(DatabaseImages, ASectionThatLiesPastTheImagesEndIsRefused) {
    for (const KddbSection section : {KddbSection::Groups, KddbSection::Teams, KddbSection::Players}) {
        Images made = images(2, 2, 2);
        // The header keeps one four-byte offset for each section, and the section's enum value is
        // its index among them.
        const size_t at = kKddbSectionOffsetsAt + 4 * static_cast<size_t>(section);
        // With the lowest byte first, this makes the offset at least 65535, beyond an image of two
        // groups, two teams and two players. The images are otherwise intact, so the offset alone
        // is at fault.
        made.main[at] = made.main[at + 1] = 0xff;
        EXPECT_EQ(KDDB_imagefault(made.main, made.language, made.playerNames), KddbImageFault::Main)
            << static_cast<int>(section);
    }
}

TEST_F(FootballData, TheListsHaveTheirCapacitiesPeersAndSources) {
    using enum KddbListId;
    constexpr struct {
        KddbListId list;
        int capacity;
        size_t recordSize;
        KddbListId linked;  // the saved copy of an override list, the table a work list names
    } kLists[] = {{CustomTeams, 200, 44, SavedCustomTeams},
                  {CustomPlayers, 3000, 32, SavedCustomPlayers},
                  {Transfers, 3000, 4, SavedTransfers},
                  {TeamSheets, 200, 112, SavedTeamSheets},
                  {SavedCustomTeams, 200, 44, SavedCustomTeams},
                  {SavedTransfers, 3000, 4, SavedTransfers},
                  {GroupIds, 106, 2, Groups},
                  {TeamIds, 362, 2, Teams},
                  {PlayerIds, 7000, 2, Players}};
    for (const auto& c : kLists) {
        SCOPED_TRACE(static_cast<int>(c.list));
        const KddbList& list = KDDB_list(c.list);
        EXPECT_EQ(list.capacity, c.capacity);
        EXPECT_EQ(list.recordSize, c.recordSize);
        EXPECT_FALSE(list.imageBacked);
        // The linked column is read in two ways: for a work list it is the table whose ids the
        // list holds, for an override list its saved copy. A row that links a list to itself
        // expects no peer.
        if (list.type == KddbListType::Ids) {
            EXPECT_EQ(list.source, &KDDB_list(c.linked));
        } else if (c.linked != c.list) {
            EXPECT_EQ(list.peer, &KDDB_list(c.linked));
        } else {
            EXPECT_EQ(list.peer, nullptr);  // a saved copy has none of its own
        }
    }
    EXPECT_EQ(KDDB_list(Teams).overrides, &KDDB_list(CustomTeams));
    EXPECT_EQ(KDDB_list(Players).overrides, &KDDB_list(CustomPlayers));
    for (const KddbListId table : {Groups, Teams, Players}) EXPECT_TRUE(KDDB_list(table).imageBacked);

    // A second set-up changes nothing, not even what the user has changed.
    KDDB_listinsert(KDDB_list(CustomTeams), kKingsmere);
    // The call asks for a different capacity on purpose: lists built anew would show 5 in place of
    // 200, and would have lost the team just inserted.
    EXPECT_FALSE(KDDB_initlists({.customTeams = 5}));
    EXPECT_EQ(KDDB_list(CustomTeams).capacity, 200);
    EXPECT_EQ(KDDB_list(CustomTeams).count, 1);
}

TEST(DatabaseLists, ThePlayerIdListNeverHoldsFewerThanTheGameNeeds) {
    for (const auto& [asked, given] : {std::pair{6049, 6050}, {6051, 6051}, {7000, 7000}}) {
        // Lists that already exist make KDDB_initlists return false, so each row has to free the
        // previous ones first.
        KDDB_freelists();
        ASSERT_TRUE(KDDB_initlists({.playerIds = asked}));
        EXPECT_EQ(KDDB_list(KddbListId::PlayerIds).capacity, given) << asked;
    }
    // The last row's lists must go too, or the next set-up in this process would be refused.
    KDDB_freelists();
}

TEST_F(FootballData, ResettingForgetsTheUsersListsAndTheirSavedCopiesButNotTheWorkLists) {
    using enum KddbListId;
    KDDB_listinsert(KDDB_list(CustomTeams), kKingsmere);
    KDDB_listinsert(KDDB_list(CustomPlayers), reserveOf(kKingsmere));
    addTransfer(reserveOf(kValdoro), positionOf(kValdoro), positionOf(kKingsmere));
    KDDB_listinsert(KDDB_list(TeamSheets), kKingsmere);
    // Committing fills the saved copies. Without it they would be empty before the reset, and the
    // zero counts below would prove nothing about them.
    for (const KddbListId list : kKddbOverrideLists) KDDB_listcommit(KDDB_list(list));
    KDDB_listassign(KDDB_list(TeamIds), kClubs);
    KDDB_resetlists();
    for (const KddbListId list : {CustomTeams, CustomPlayers, Transfers, TeamSheets, SavedCustomTeams,
                                  SavedCustomPlayers, SavedTransfers, SavedTeamSheets}) {
        EXPECT_EQ(KDDB_list(list).count, 0) << static_cast<int>(list);
        EXPECT_EQ(KDDB_list(list).savedCount, 0) << static_cast<int>(list);
    }
    // The work list keeps its ids, and the team table its records; a caller that wants an empty
    // work list has to assign one.
    EXPECT_THAT(KDDB_listids(KDDB_list(TeamIds)), ElementsAre(kValdoro, kHarrowgate, kKingsmere));
    EXPECT_GT(KDDB_list(Teams).count, 0);
}

TEST_F(FootballData, ASelectionTakesTheRecordsOfTheListedTeamsOrPlayers) {
    using enum KddbListId;
    for (const TeamId club : kClubs) {
        KDDB_listinsert(KDDB_list(CustomTeams), club);
        KDDB_listinsert(KDDB_list(TeamSheets), club);
    }
    // Listed out of order: the selection sorts the work list first.
    KDDB_listassign(KDDB_list(TeamIds), std::array<uint16_t, 2>{kKingsmere, kValdoro});
    // The flags follow the positions in CustomTeams, which are in id order: Valdoro and Kingsmere
    // are listed, Harrowgate between them is not.
    EXPECT_THAT(listed(CustomTeams), ElementsAre(true, false, true));
    EXPECT_THAT(KDDB_listids(KDDB_list(TeamIds)), ElementsAre(kValdoro, kKingsmere));
    KDDB_listassign(KDDB_list(TeamIds), std::array<uint16_t, 2>{kKingsmere, kHarrowgate});
    EXPECT_THAT(listed(TeamSheets), ElementsAre(false, true, true));

    const KddbTeamInfo club = team(kKingsmere);
    const std::span<const PlayerId> squad = club.players();
    for (int entry = 0; entry < 3; ++entry) KDDB_listinsert(KDDB_list(CustomPlayers), squad[entry]);
    // Read back from the list because the expected flags go by its positions, which need not
    // follow the squad's order. The third and first are then listed in reverse, to need the sort
    // again.
    std::vector<PlayerId> chosen = KDDB_listids(KDDB_list(CustomPlayers));
    KDDB_listassign(KDDB_list(PlayerIds), std::array<uint16_t, 2>{chosen[2], chosen[0]});
    EXPECT_THAT(listed(CustomPlayers), ElementsAre(true, false, true));

    // A move is selected by either of its ends; a word with no team at one end still has the other.
    constexpr uint16_t kNone = KddbSquadWord::kNoTeam;
    // Players 1, 2 and 3 only serve as keys here, one word each in that order. The selection looks
    // at the ends of a word and not at the club where the player is.
    addTransfer(1, positionOf(kValdoro), kNone);
    addTransfer(2, positionOf(kHarrowgate), positionOf(kKingsmere));
    addTransfer(3, kNone, positionOf(kHarrowgate));
    // Harrowgate is the source of the second word and the destination of the third, so listing it
    // takes both; Kingsmere is only the second's destination. An empty work list takes nothing,
    // and a missing end does not match it.
    const struct {
        std::vector<uint16_t> teams;
        std::vector<bool> selected;
    } kMoves[] = {{{kKingsmere}, {false, true, false}},
                  {{kValdoro}, {true, false, false}},
                  {{kHarrowgate}, {false, true, true}},
                  {{}, {false, false, false}}};
    for (const auto& c : kMoves) {
        KDDB_listassign(KDDB_list(TeamIds), c.teams);
        EXPECT_EQ(listed(Transfers), c.selected);
    }

    // Every record of a list that has no selection of its own; and only the lists that select sort the work list.
    EXPECT_THAT(KDDB_selectrecords(KDDB_list(CustomTeams), KddbSelection::All), ElementsAre(true, true, true));
    KDDB_listassign(KDDB_list(GroupIds), std::array<uint16_t, 2>{kAlbria, 1});
    KDDB_listassign(KDDB_list(TeamIds), std::array<uint16_t, 2>{kKingsmere, kValdoro});
    // Asking for the listed records of GroupIds takes neither of its two, and the team work list
    // stays as assigned, Kingsmere before Valdoro, which shows that it was not sorted.
    EXPECT_THAT(listed(GroupIds), ElementsAre(false, false));
    EXPECT_THAT(KDDB_listids(KDDB_list(TeamIds)), ElementsAre(kKingsmere, kValdoro));

    // A list of one record is walked like a longer one: its team must be listed for it to be taken.
    KDDB_resetlists();
    // The reset has emptied CustomTeams but not the work list, so the work list is assigned anew
    // before each check.
    KDDB_listinsert(KDDB_list(CustomTeams), kHarrowgate);
    KDDB_listassign(KDDB_list(TeamIds), std::array<uint16_t, 1>{kKingsmere});
    EXPECT_THAT(listed(CustomTeams), ElementsAre(false));
    KDDB_listassign(KDDB_list(TeamIds), std::array<uint16_t, 1>{kHarrowgate});
    EXPECT_THAT(listed(CustomTeams), ElementsAre(true));
}

TEST_F(FootballData, AListSectionIsItsWordAndItsRecords) {
    using enum KddbListId;
    // An empty list still has a section: a word with count 0 and the list's own tag, here 4. A
    // table of the image has none at all, so its size is 0 and not 4.
    EXPECT_THAT(KDDB_dumplist(CustomPlayers), ElementsAre(0, 0, 0, 4));
    EXPECT_EQ(KDDB_dumpsize(CustomPlayers), 4u);
    EXPECT_EQ(KDDB_dumpsize(Teams), 0u);
    EXPECT_TRUE(KDDB_dumplist(Teams).empty());

    for (const TeamId club : kClubs) KDDB_listinsert(KDDB_list(CustomTeams), club);
    KDDB_listassign(KDDB_list(TeamIds), std::array<uint16_t, 1>{kHarrowgate});
    EXPECT_EQ(KDDB_dumpsize(CustomTeams), 4u + 3 * kCustomTeamSize);
    EXPECT_EQ(KDDB_dumpsize(CustomTeams, KddbSelection::Listed), 4u + kCustomTeamSize);
    // Without a selection the dump takes every record, although the work list names only
    // Harrowgate.
    const Bytes dump = KDDB_dumplist(CustomTeams);
    ASSERT_EQ(dump.size(), 4u + 3 * kCustomTeamSize);
    EXPECT_THAT(ByteSpan(dump).first(4), ElementsAre(3, 0, 0, 3));
    // Dumping commits: what was dumped is what a revert goes back to.
    KDDB_listremove(KDDB_list(CustomTeams), kValdoro);
    // No other call here has committed the three teams, so getting all three back shows that the
    // dump did it. The revert also puts Harrowgate back at position 1, where it is read below.
    EXPECT_EQ(KDDB_listrevert(KDDB_list(CustomTeams)), 3);
    const Bytes listedDump = KDDB_dumplist(CustomTeams, KddbSelection::Listed);
    EXPECT_THAT(ByteSpan(listedDump).first(4), ElementsAre(1, 0, 0, 3));
    const ByteSpan harrowgate = KDDB_list(CustomTeams).record(1);
    EXPECT_EQ(Bytes(listedDump.begin() + 4, listedDump.end()), Bytes(harrowgate.begin(), harrowgate.end()));
}

TEST_F(FootballData, ARestoredSectionReplacesTheListAndItsSavedCopyInEitherForm) {
    using enum KddbListId;
    KddbList& teams = KDDB_list(CustomTeams);
    for (const TeamId club : kClubs) KDDB_listinsert(teams, club);
    // Gives each record a last byte of its own, 0x5a, 0x5b and 0x5c, so that records whose ids
    // came through but whose contents were lost or swapped do not compare equal.
    for (int index = 0; index < teams.count; ++index) teams.record(index)[kCustomTeamSize - 1] = 0x5a + index;
    const Bytes records = recordsOf(teams);
    KDDB_listclear(teams);

    // A flag added to the list's number in the tag: custom teams have 3, so 0x43 announces the
    // same records stored as bit planes.
    constexpr uint8_t kBitPlanes = 0x40;
    const Bytes planes = KDDB_bitplanes(records, kCustomTeamSize, BitPlaneDirection::Encode);
    for (const auto& [tag, stored] : {std::pair{uint8_t{3}, records}, {uint8_t{3 | kBitPlanes}, planes}}) {
        SCOPED_TRACE(tag);
        // A team that is not in the section. If restoring merged the records into the list, this
        // one would remain and the comparison would fail.
        KDDB_listinsert(teams, 7);
        std::optional<KddbListSection> read = readSection(CustomTeams, section(3, tag, stored));
        ASSERT_TRUE(read);
        KDDB_restorelist(*read);
        EXPECT_EQ(recordsOf(teams), records);
        // The saved copy has to be replaced along with the list, or a later revert would bring
        // back what was there before the restore.
        EXPECT_EQ(teams.savedCount, 3);
        EXPECT_EQ(recordsOf(KDDB_list(SavedCustomTeams)), records);
        KDDB_listclear(teams);
    }

    // What a section may not do: name another list, overfill its list, change a table of the image, or name a team
    // that the database lacks, even as its first record and by the number of one of its players.
    const Bytes overfull(201 * kCustomTeamSize);
    const std::vector<uint16_t> players = KDDB_listids(KDDB_list(Players));
    // Picks a number that the player table has and the team table lacks, so a check that looked in
    // the wrong table would accept it. The search result is tested for having a value, so a team
    // at position 0 counts as found.
    const auto notATeam =
        std::ranges::find_if(players, [](uint16_t id) { return id < 2048 && !KDDB_listfind(KDDB_list(Teams), id); });
    ASSERT_NE(notATeam, players.end());
    Bytes stranger(kCustomTeamSize);
    writeBits(stranger, kCustomTeamIdField, *notATeam);
    // Each row has one thing wrong. Tag 4 belongs to the custom players; 201 is one more than the
    // capacity; the cut section promises three records and carries two; the image table's section
    // has no records, so only its list can be the reason.
    const struct {
        const char* name;
        KddbListId list;
        Bytes bytes;
    } kRefused[] = {{"another list's number", CustomTeams, section(3, 4, records)},
                    {"more than the list holds", CustomTeams, section(201, 3, overfull)},
                    {"cut short", CustomTeams, section(3, 3, ByteSpan(records).first(2 * kCustomTeamSize))},
                    {"an image table", Teams, section(0, 1, {})},
                    {"a player's number for a team", CustomTeams, section(1, 3, stranger)},
                    {"a player's number for a team's sheet", TeamSheets, section(1, 6, [&] {
                         // Everything but the team's number stays zero.
                         Bytes sheet(kStoredSheetSize);
                         writeBits(sheet, kTeamIdField, *notATeam);
                         return sheet;
                     }())}};
    for (const auto& c : kRefused) EXPECT_FALSE(readSection(c.list, c.bytes)) << c.name;
    // A section without records is valid for an override list, so a count of 0 is not what refuses
    // the image table's section above.
    EXPECT_TRUE(readSection(CustomTeams, section(0, 3, {})));
}

// A move read from a section names, at each end, a team of the table or no team (0x1ff); a position past the table at
// either end, with a good one at the other, refuses the section.
TEST_F(FootballData, ARestoredMoveNamesATeamOrNoTeamAtBothEnds) {
    using enum KddbListId;
    const uint16_t teams = static_cast<uint16_t>(KDDB_list(Teams).count);
    // The count doubles as the first position past the table. If it were equal to kNoTeam, the
    // rows that expect a refusal would be naming no team instead.
    ASSERT_LT(teams, KddbSquadWord::kNoTeam);
    constexpr uint16_t kNone = KddbSquadWord::kNoTeam;
    // The highest position that a word may name, so the first row tests the upper edge from
    // inside.
    const uint16_t last = teams - 1;
    const uint16_t home = positionOf(kKingsmere);
    const struct {
        const char* name;
        uint16_t source, destination;
        bool read;
    } kMoves[] = {
        {"between two teams", home, last, true},   {"from no team", kNone, home, true},
        {"to no team", home, kNone, true},         {"from past the table", teams, home, false},
        {"to past the table", home, teams, false}, {"from past the table to no team", teams, kNone, false},
    };
    const PlayerId mover = reserveOf(kKingsmere);
    for (const auto& c : kMoves) {
        SCOPED_TRACE(c.name);
        // Sized by the list's own record, since the section reader expects whole records of that
        // size.
        Bytes word(KDDB_list(Transfers).recordSize);
        KddbSquadWord move{mover, c.source, c.destination};
        mapSquadWord(FieldWriter{word}, move);
        EXPECT_EQ(readSection(Transfers, section(1, 5, word)).has_value(), c.read);
    }
}

TEST_F(FootballData, SwitchingToTheCurrentLanguageLoadsNothing) {
    // Resolved before `data` is removed, because the files are copied from here. Removing takes
    // away a link and not the folder behind it; on a folder with contents it would throw.
    const std::filesystem::path built = std::filesystem::canonical("data/cmn/fe");
    std::filesystem::remove("data");
    std::filesystem::create_directories("data/cmn/fe");
    for (const auto& file : std::filesystem::directory_iterator(built)) {
        // Leaves out the English image alone. Any attempt to load it then fails with a report,
        // while the other languages can still be loaded.
        if (file.path().filename() != "kdeng.bin") std::filesystem::copy(file, "data/cmn/fe" / file.path().filename());
    }
    RecordedReports reports;
    // Copied into a string because the team info is a temporary, and a view into it would dangle
    // after this statement.
    const std::string name(KDDB_getteaminfo(kKingsmere)->fullName.view());
    KDDB_setlanguage(Language::English);
    // The first number past the last language is ignored like the current one: no report, and the
    // language stays English.
    KDDB_setlanguage(static_cast<Language>(kLanguageCount));
    EXPECT_TRUE(reports.texts().empty());
    EXPECT_EQ(KDDB_language(), Language::English);
    EXPECT_EQ(KDDB_getteaminfo(kKingsmere)->fullName.view(), name);
    KDDB_setlanguage(Language::German);
    EXPECT_EQ(KDDB_language(), Language::German);
    // The counterpart of the checks above: a real switch to English does look for the file and
    // reports it, so the earlier silence means that nothing was loaded.
    KDDB_setlanguage(Language::English);
    EXPECT_TRUE(reports.take("kdeng.bin"));
}

TEST(DatabaseImages, OnlyTheTagAndVersionOfOurMainImageAreTaken) {
    const auto image = [](std::string_view tag, uint32_t version) {
        ByteWriter out;
        out.bytes(asBytes(tag));
        out.u32(version);
        return out.take();
    };
    // Eight bytes are enough: only the tag and the version are looked at here, and the offsets are
    // left to KDDB_imagefault.
    EXPECT_TRUE(KDDB_checkimage(image("KDDB", 501)));
    EXPECT_FALSE(KDDB_checkimage(image("KDDB", 502)));
    EXPECT_FALSE(KDDB_checkimage(image("KDDC", 501)));
    // One byte short of a whole version number, so the header must be refused although the tag is
    // right.
    Bytes cut = image("KDDB", 501);
    cut.pop_back();
    EXPECT_FALSE(KDDB_checkimage(cut));
}

TEST(DatabaseScales, MoneyIsConvertedAtEachLanguagesRateRoundingHalvesUp) {
    // The rates are in 65536ths of a unit per pound. For 32768 pounds, Dutch gives 32768 x 206569
    // / 65536 = 103284.5, which rounds up to 103285. A number that is no language leaves the
    // amount as it is, like English.
    constexpr struct {
        Language language;
        int32_t pounds;
        // Needs 64 bits: the largest amount of pounds becomes 510886346514 in Spanish, far beyond
        // a 32-bit integer.
        int64_t converted;
    } kRates[] = {{Language::Dutch, 1000, 3152},
                  {Language::English, 1000, 1000},
                  {Language::French, 1000, 9378},
                  {Language::German, 1000, 2799},
                  {Language::Italian, 1000, 2760000},
                  {Language::Portuguese, 1000, 2016},
                  {Language::Spanish, 1000, 237900},
                  {Language::Swedish, 1000, 13590},
                  {Language::Dutch, 32768, 103285},  // 103284.5
                  // A whole unit of pounds gives each rate itself.
                  {Language::Dutch, 65536, 206569},
                  {Language::French, 65536, 614596},
                  {Language::German, 65536, 183435},
                  {Language::Portuguese, 65536, 132146},
                  {Language::Spanish, 65536, 15591014},
                  {Language::Swedish, 65536, 890634},
                  {Language::English, 32767, 32767},
                  {Language::Italian, 32768, 90439680},
                  {Language::Spanish, 2147483647, 510886346514},
                  {static_cast<Language>(kLanguageCount), 1000, 1000}};
    for (const auto& c : kRates) {
        EXPECT_EQ(KDDB_convertmoney(c.pounds, c.language), c.converted) << static_cast<int>(c.language);
    }
}

TEST(DatabaseScales, SkillsAndRatingsMeetAtTheEdgesOfTheirSteps) {
    // The rows fit sixteen skills spread evenly from 35 to 99 and rounded: skill 7 gives 35 + 7 x
    // 64 / 15 = 64.87, so 65. Skill 16 is past the scale and gets the highest rating.
    constexpr std::pair<int, int> kRatings[] = {{0, 35}, {1, 39}, {7, 65}, {8, 69}, {14, 95}, {15, 99}, {16, 99}};
    for (const auto& [skill, rating] : kRatings) EXPECT_EQ(KDDB_skilltorating(skill), rating) << skill;
    // Below the scale the lowest skill, above it the highest.
    constexpr std::pair<int, int> kSkills[] = {{10, 0}, {34, 0}, {35, 0},  {37, 0},   {38, 1},
                                               {66, 7}, {67, 8}, {99, 15}, {101, 15}, {200, 15}};
    // The way back picks the nearest skill: 37 is (37 - 35) x 15 / 64 = 0.47, so 0, while 38 gives
    // 0.70, so 1. Rating 67 is exactly 7.5 and goes up to 8.
    for (const auto& [rating, skill] : kSkills) EXPECT_EQ(KDDB_ratingtoskill(rating), skill) << rating;
}
