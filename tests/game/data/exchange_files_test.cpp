/*
 * Checks how transfers and team sheets pass through blocks and the two files under user/. A shared
 * helper makes real changes in the database and copies the resulting records; the tests that read
 * files then restart or reset and compare the lists with those copies, so the helper must run
 * first. To inspect or alter a header, a block is unpacked, and it is packed again before being
 * written as a file.
 */
#include <algorithm>
#include <filesystem>

#include "game/data/data_files.h"
#include "game/data/database/team_sheets.h"
#include "game/data/saves/exchange_block.h"
#include "lib/cmn/file/lz_pack.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/folders.h"

namespace {

constexpr size_t kMostUnpacked = 1 << 22;

// Least significant byte first: 00 00 01 00 reads as 0x10000. The top byte is cast before its
// shift because a byte promotes to int, where 0x80 or more shifted by 24 would reach the sign bit.
// The caller must have four bytes from at.
uint32_t longAt(ByteSpan bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Mirrors longAt, overwriting four bytes in place: 0x10001 is stored as 01 00 01 00.
void putLong(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> 8 * i);
}

bool inSquad(TeamId club, PlayerId player) {
    const KddbTeamInfo info = KDDB_getteaminfo(club).value();
    for (PlayerId id : info.players()) {
        if (id == player) return true;
    }
    return false;
}

class ExchangeFiles : public FootballData {
protected:
    // A reserve of one club moves to another, and a third club's sheet is kept with its third formation chosen.
    void changeTransfersAndSheets() {
        // ASSERT macros return from the function they stand in, so this helper must be void, and a
        // failure here ends the helper, not the calling test.
        ASSERT_TRUE(KDDB_transferplayer(moved, kKingsmere, kHarrowgate));
        KddbTeamSheet sheet = KDDB_getteamsheet(kValdoro).value();
        sheet.currentSet = 2;
        ASSERT_TRUE(KDDB_putteamsheet(sheet, kValdoro));
        ASSERT_GT(KDDB_list(KddbListId::TeamSheets).count, 0);
        // Copied, because a restart or reset changes the list itself and a view of it would be
        // compared with itself.
        storedSheets = Bytes(KDDB_list(KddbListId::TeamSheets).recordsInUse().begin(),
                             KDDB_list(KddbListId::TeamSheets).recordsInUse().end());
        storedTransfers = Bytes(KDDB_list(KddbListId::Transfers).recordsInUse().begin(),
                                KDDB_list(KddbListId::Transfers).recordsInUse().end());
        ASSERT_FALSE(storedTransfers.empty());
    }

    // Checks both the effect and the record: the player has changed squads, and the list's bytes
    // equal the copy.
    bool transferKept() const {
        return inSquad(kHarrowgate, moved) && !inSquad(kKingsmere, moved) &&
               std::ranges::equal(KDDB_list(KddbListId::Transfers).recordsInUse(), storedTransfers);
    }
    bool sheetKept() const {
        return std::ranges::equal(KDDB_list(KddbListId::TeamSheets).recordsInUse(), storedSheets);
    }

    Bytes storedSheets;
    Bytes storedTransfers;

    // Chosen once, as the fixture is built and before any transfer, so it still names the same
    // player after he has changed clubs.
    const PlayerId moved = reserveOf(kKingsmere);
};

// Before packing: the tag, the version, the whole size, the header's size, then each part's size in flag order.
TEST_F(ExchangeFiles, BlockHoldsOnlyTheSectionsOfItsParts) {
    changeTransfersAndSheets();
    const struct {
        const char* name;
        KddbParts parts;
        bool present[4];
    } cases[] = {
        {"transfers alone", kKddbTransfersPart, {true, false, false, false}},
        {"team sheets alone", kKddbTeamSheetsPart, {false, true, false, false}},
        {"custom teams alone", kKddbCustomTeamsPart, {false, false, true, false}},
        {"transfers and sheets", kKddbTransfersPart | kKddbTeamSheetsPart, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes block = unpackedBytes(KDDB_writeblock(c.parts), kMostUnpacked);
        ASSERT_GE(block.size(), 32u);
        EXPECT_EQ(asText(ByteSpan(block).first(4)), "KDDB");
        EXPECT_EQ(longAt(block, 4), 0x10000u);
        EXPECT_EQ(longAt(block, 8), block.size());
        EXPECT_EQ(longAt(block, 12), 32u);
        uint32_t sections = 0;
        for (int part = 0; part < 4; ++part) {
            // The sizes stand at 16, 20, 24 and 28, which fills the header up to 32; a part left
            // out has size 0.
            const uint32_t size = longAt(block, 16 + 4 * part);
            EXPECT_EQ(size != 0, c.present[part]) << "part " << part;
            sections += size;
        }
        EXPECT_EQ(32 + sections, block.size());
    }
}

TEST_F(ExchangeFiles, KeepTransfersAndTeamSheetsAcrossARestart) {
    changeTransfersAndSheets();
    EXPECT_EQ(SAVE_saveparts(kKddbTransfersPart | kKddbTeamSheetsPart), SaveResult::Done);
    EXPECT_TRUE(std::filesystem::exists("user/xfer.db"));
    EXPECT_TRUE(std::filesystem::exists("user/tmmng.db"));
    data.restart();
    EXPECT_TRUE(transferKept());
    EXPECT_TRUE(sheetKept());
    EXPECT_TRUE(recordedFrontEnd.damagedFiles.empty());
}

// Each file carries its own part alone, so a missing one empties only that part.
TEST_F(ExchangeFiles, EmptyOnlyThePartWhoseFileIsMissing) {
    for (const char* missing : {"user/xfer.db", "user/tmmng.db"}) {
        SCOPED_TRACE(missing);
        changeTransfersAndSheets();
        ASSERT_EQ(SAVE_saveparts(kKddbTransfersPart | kKddbTeamSheetsPart), SaveResult::Done);
        std::filesystem::remove(missing);
        data.restart();
        // Compared as text; two char pointers would be compared by address.
        const bool transfersGone = std::string_view(missing) == "user/xfer.db";
        EXPECT_EQ(transferKept(), !transfersGone);
        EXPECT_EQ(KDDB_list(KddbListId::Transfers).count == 0, transfersGone);
        EXPECT_EQ(sheetKept(), transfersGone);
        EXPECT_EQ(KDDB_list(KddbListId::TeamSheets).count == 0, !transfersGone);
        EXPECT_TRUE(recordedFrontEnd.damagedFiles.empty()) << "a missing file is no damage";
        // Back to the shipped squads before the next row.
        KDDB_resetlists();
        // Writes the reset lists to disk too, so the file that survived this row no longer holds
        // its changes.
        SAVE_saveparts(kKddbTransfersPart | kKddbTeamSheetsPart);
    }
}

// Loading some parts reads only their files: an unselected part keeps what it holds now, even with its file on disk.
TEST_F(ExchangeFiles, LoadOnlyTheSelectedPartsFiles) {
    changeTransfersAndSheets();
    ASSERT_EQ(SAVE_saveparts(kKddbTransfersPart | kKddbTeamSheetsPart), SaveResult::Done);
    KDDB_resetlists();
    ASSERT_EQ(KDDB_list(KddbListId::Transfers).count, 0);
    // The result is false even though the sheets are loaded, so it is no sign of failure; the
    // lists themselves are checked instead.
    EXPECT_FALSE(SAVE_loadparts(kKddbTeamSheetsPart)) << "nothing is exchanged outside a network game";
    EXPECT_TRUE(sheetKept());
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);
    EXPECT_TRUE(inSquad(kKingsmere, moved));
    EXPECT_TRUE(recordedFrontEnd.damagedFiles.empty());
}

// A block of another kind or version is not read: its part is empty afterwards, and the file is kept aside and told of.
TEST_F(ExchangeFiles, RefuseABlockWithAWrongTagOrVersion) {
    // The offset at counts in the unpacked header, 0 for the tag and 4 for the version. 0x4244444C
    // is stored as 4C 44 44 42, so the text KDDB becomes LDDB; 0xFFFF and 0x10001 lie one either
    // side of the accepted 0x10000.
    const struct {
        const char* name;
        const char* file;
        const char* keptAs;
        KddbParts part;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"transfers tagged otherwise", "user/xfer.db", "user\\xfer.db.bad", kKddbTransfersPart, 0, 0x4244444Cu},
        {"transfers of version 0xFFFF", "user/xfer.db", "user\\xfer.db.bad", kKddbTransfersPart, 4, 0xFFFFu},
        {"transfers of version 0x10001", "user/xfer.db", "user\\xfer.db.bad", kKddbTransfersPart, 4, 0x10001u},
        {"sheets tagged otherwise", "user/tmmng.db", "user\\tmmng.db.bad", kKddbTeamSheetsPart, 0, 0x4244444Cu},
        {"sheets of version 0x20000", "user/tmmng.db", "user\\tmmng.db.bad", kKddbTeamSheetsPart, 4, 0x20000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changeTransfersAndSheets();
        Bytes block = unpackedBytes(KDDB_writeblock(c.part), kMostUnpacked);
        ASSERT_FALSE(block.empty());
        // Altered while unpacked and then packed again, so that the header field alone is wrong
        // and not the packing.
        putLong(block, c.at, c.value);
        const Bytes packed = lzpacked(block);
        ASSERT_FALSE(packed.empty());
        writeFileBytes(c.file, packed);
        // The first three rows expect the same kept name, so an entry from an earlier row would
        // satisfy the check below.
        recordedFrontEnd.damagedFiles.clear();
        data.restart();
        if (c.part == kKddbTransfersPart) {
            EXPECT_FALSE(inSquad(kHarrowgate, moved));
            EXPECT_TRUE(inSquad(kKingsmere, moved));
            EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);
        } else {
            EXPECT_EQ(KDDB_list(KddbListId::TeamSheets).count, 0);
        }
        EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::Contains(std::string(c.keptAs)));
        EXPECT_TRUE(std::filesystem::exists(std::string(c.file) + ".bad")) << "nothing of the user's is lost";
        // A leftover .bad file would let the next row's existence check pass by itself. Removing a
        // file that is already gone is no error.
        std::filesystem::remove(std::string(c.file) + ".bad");
        std::filesystem::remove(c.file);
        KDDB_resetlists();
    }
}

// The same block, tag and version intact, is read.
TEST_F(ExchangeFiles, ReadABlockRepackedUnchanged) {
    // Takes the same unpacking and packing as the rows above but changes nothing, which shows that
    // their refusal comes from the altered field.
    changeTransfersAndSheets();
    const Bytes block = unpackedBytes(KDDB_writeblock(kKddbTransfersPart), kMostUnpacked);
    writeFileBytes("user/xfer.db", lzpacked(block));
    data.restart();
    EXPECT_TRUE(transferKept());
    EXPECT_TRUE(recordedFrontEnd.damagedFiles.empty());
}

}  // namespace
