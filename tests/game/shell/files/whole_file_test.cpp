/*
 * Checks loading, saving and setting aside of whole files, against real files that each test
 * writes by relative name. The fixture starts the library, records reports and runs PATH_init
 * once; a test that then writes vant31.ini must run PATH_init again before the new settings count.
 * Most loads go through loadText, which turns a failed load into an empty string, so an expected
 * "" means refused. A report appears only where a load asks for fatal or the settings are wrong,
 * and the tests take each one by its text. At the end every memory block must have been given
 * back.
 */
#include "game/shell/files/whole_file.h"

#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/crc16.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/quiet_file_host/quiet_file_host.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The string is copied out of the block before owner goes out of scope, so the caller gets text
// that does not depend on the block, and no test has to free anything itself.
std::string loadText(std::string_view name, WholeFileOptions options = {}) {
    const std::span<uint8_t> block = loadwholefile(name, kMemLow, options);
    const ScopedMemBlock owner(block.data());
    return std::string(asText(block));
}

// The layout is the text, its zero byte, the letters cRC and the sum, so "abc" makes 3 + 1 + 3 + 4
// = 11 bytes. Callers take the sum over the text alone, without the zero byte.
Bytes withTrailer(std::string_view contents, uint32_t crc) {
    ByteWriter out;
    out.terminatedText(contents);
    out.text("cRC");
    out.u32(crc);
    return out.take();
}

struct WholeFile : testing::Test {
    // The members are built before this body runs, so PATH_init already has a started library and
    // a place for its reports.
    WholeFile() { PATH_init(); }
    // TearDown runs while the members still exist; a test that keeps a block to its end fails
    // here.
    void TearDown() override { EXPECT_TRUE(library.everyBlockWasPurged()); }

    StartedLibrary library;
    RecordedReports reports;
};

TEST_F(WholeFile, PrefersTheStartFolderToTheCd) {
    // With no settings file the language is English, so the German found below can only come from
    // the file.
    EXPECT_EQ(PATH_language(), Language::English);
    writeFileBytes("vant31.ini", asBytes("Language = GERMAN\nCD Drive = disc/\n"));
    writeFileBytes("disc/data/both", asBytes("disc"));
    writeFileBytes("disc/data/only", asBytes("disc"));
    writeFileBytes("data/both", asBytes("local"));
    PATH_init();
    EXPECT_EQ(PATH_language(), Language::German);
    // The name is asked for with capitals and a backslash, yet finds data/both; the copy under the
    // CD Drive folder loses to the local one.
    EXPECT_EQ(loadText("DATA\\Both"), "local");
    EXPECT_EQ(loadText("DATA\\Only"), "disc");
}

// The installation message names the settings file and what in it is wrong: the file itself, or the setting and its
// line.
TEST_F(WholeFile, RefusesAnIncompleteInstallationNamingTheFileAndTheSetting) {
    const struct {
        const char* name;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"no CD Drive", [] { writeFileBytes("vant31.ini", asBytes("Language = english\n")); },
         "vant31.ini has no CD Drive setting."},
        {"no Language", [] { writeFileBytes("vant31.ini", asBytes("CD Drive = d/\n")); },
         "vant31.ini has no Language setting."},
        {"empty", [] { writeFileBytes("vant31.ini", {}); }, "vant31.ini has no Language setting."},
        {"unknown Language", [] { writeFileBytes("vant31.ini", asBytes("CD Drive = d/\n\nlanguage = latin\n")); },
         "vant31.ini, line 3: Language = latin is not a language of the game."},
        {"a folder", [] { std::filesystem::create_directory("vant31.ini"); }, "vant31.ini is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all copes with a file, a folder or nothing at all, whatever the case before left
        // under this name.
        std::filesystem::remove_all("vant31.ini");
        c.make();
        PATH_init();
        EXPECT_TRUE(reports.take(std::string("VANT31 not installed correctly.\n") + c.said));
    }

    // The last case left a folder here, and a file cannot be written over it.
    std::filesystem::remove_all("vant31.ini");
    writeFileBytes("vant31.ini", asBytes("Language = english\nCD Drive = d/\n"));
    makeUnreadable("vant31.ini");
    // The file's permissions would not stop a privileged user, so the read is tried as an ordinary
    // one. A text that comes back tells why that could not be done, and the test is then skipped.
    const std::string cannot = asOrdinaryUser([] { PATH_init(); });
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    EXPECT_TRUE(reports.take("VANT31 not installed correctly.\nvant31.ini cannot be read."));
}

// An essential file that is not found is named, and so is the setting that sent the game to look in the wrong place.
TEST_F(WholeFile, AMissingFileNamesTheSettingThatMayBeToBlame) {
    loadText("absent", {.fatal = true});
    EXPECT_TRUE(reports.take("absent\nThere is no vant31.ini, so the game's files are looked for in its own folder"));
    writeFileBytes("vant31.ini", asBytes("Language = english\nCD Drive = nowhere/\n"));
    PATH_init();
    loadText("absent", {.fatal = true});
    EXPECT_TRUE(reports.take("absent\nvant31.ini, line 2: CD Drive = nowhere/ names no folder."));
    std::filesystem::create_directory("nowhere");
    // PATH_init is not run again: the folder is looked for when the load fails, so creating it is
    // enough to clear the setting of blame.
    loadText("absent", {.fatal = true});
    EXPECT_TRUE(reports.take("absent"));
    EXPECT_FALSE(reports.contains("vant31.ini"));
}

TEST_F(WholeFile, CutsASoundTrailerAndNamesADamagedFile) {
    writeFileBytes("sound", withTrailer("abc", crc16(asBytes("abc"))));
    EXPECT_EQ(loadText("sound", {.unpack = true}), "abc");

    // The sum 1 is not the one that crc16 gives for "abc", so the trailer is well formed but does
    // not match.
    writeFileBytes("wrongsum", withTrailer("abc", 1));
    writeFileBytes("empty", {});
    writeFileBytes("cutshort", Bytes{0x10, 0xFB, 0, 0, 9, 0xE0});
    writeFileBytes("huge", Bytes{0x10, 0xFB, 0xFF, 0xFF, 0xFF, 0xE0});
    // Each kind of failure must give an empty text and a report with the file's own name, the
    // missing file included.
    for (const char* name : {"wrongsum", "empty", "cutshort", "huge", "absent"}) {
        EXPECT_EQ(loadText(name, {.fatal = true, .unpack = true}), "");
        EXPECT_TRUE(reports.take(name));
    }
}

// A file whose check fails is read again, three times in all; one that comes right by the third read is taken.
TEST_F(WholeFile, ReadsAFileThatFailsItsCheckThreeTimes) {
    // With 3 the file is mended just in time for the last read; with 4 the mending would come one
    // read too late, so the load gives up with "".
    for (const int goodFrom : {3, 4}) {
        SCOPED_TRACE(goodFrom);
        writeFileBytes("scratched", withTrailer("abc", 1));
        int reads = 0;
        // The hook runs once for each read and before its data is taken, which lets the test swap
        // the file between reads.
        musicUpdateWatch = [&] {
            if (++reads == goodFrom) writeFileBytes("scratched", withTrailer("abc", crc16(asBytes("abc"))));
        };
        EXPECT_EQ(loadText("scratched"), goodFrom <= 3 ? "abc" : "");
        EXPECT_EQ(reads, 3);
        // The hook refers to locals of this loop, so it must be gone before they are.
        musicUpdateWatch = nullptr;
    }
}

TEST_F(WholeFile, NeverOverrunsADestination) {
    writeFileBytes("five", asBytes("12345"));
    Bytes room(5);
    // Five bytes do not fit in four. The load is refused as a whole, and the next check shows that
    // not even the first four bytes were written.
    EXPECT_TRUE(loadwholefile("five", std::span(room).first(4), kMemLow).empty());
    EXPECT_EQ(room, Bytes(5));
    EXPECT_EQ(asText(loadwholefile("five", room, kMemLow)), "12345");
    EXPECT_TRUE(loadwholefile("five", std::span(room).first(4), kMemLow, {.fatal = true}).empty());
    EXPECT_TRUE(reports.take("five"));
    writeFileBytes("one", asBytes("1"));
    // The result covers only the file's one byte, though the destination has room for five.
    EXPECT_EQ(asText(loadwholefile("one", room, kMemLow, {.fatal = true})), "1");
    EXPECT_EQ(reports.count(), 0u);
}

TEST_F(WholeFile, KeepsTheEarlierSaveWhenSavingFails) {
    EXPECT_TRUE(savewholefile("Game.sav", asBytes("first")));
    // A folder under the name of the temporary file stops the save before the earlier file is
    // touched.
    std::filesystem::create_directory("game.sav.new");
    EXPECT_FALSE(savewholefile("Game.sav", asBytes("second")));
    EXPECT_EQ(loadText("game.sav"), "first");
}

TEST_F(WholeFile, ASaveThatCannotTakeItsPlaceLeavesNoHalfFileBehind) {
    // Here the temporary file can be written, but a folder holds the final name, so the failure
    // comes at the last step and the temporary file has to be removed.
    std::filesystem::create_directory("game.sav");
    EXPECT_EQ(writewholefile("Game.sav", asBytes("second")), FileFault::Folder);
    EXPECT_FALSE(std::filesystem::exists("game.sav.new"));
    EXPECT_TRUE(std::filesystem::is_directory("game.sav")) << "what stood there stays";
}

// A file set aside is renamed, never over an earlier copy, and the name it now has is given only when the rename
// worked.
TEST_F(WholeFile, SetsADamagedFileAsideWithoutReplacingAnEarlierCopy) {
    writeFileBytes("options.sav", asBytes("damaged"));
    EXPECT_EQ(setfileaside("options.sav"), "options.sav.bad");
    EXPECT_EQ(loadText("options.sav.bad"), "damaged");
    EXPECT_EQ(loadText("options.sav"), "");
    writeFileBytes("options.sav", asBytes("again"));
    EXPECT_EQ(setfileaside("options.sav"), "options.sav.bad2");
    writeFileBytes("options.sav", asBytes("third"));
    EXPECT_EQ(setfileaside("options.sav"), "options.sav.bad3");
    EXPECT_EQ(loadText("options.sav.bad"), "damaged");
    EXPECT_EQ(loadText("options.sav.bad2"), "again");
    EXPECT_EQ(loadText("options.sav.bad3"), "third");

    // A folder in the way of the first name is passed over like a file.
    writeFileBytes("custom.db", asBytes("damaged"));
    std::filesystem::create_directory("custom.db.bad");
    EXPECT_EQ(setfileaside("custom.db"), "custom.db.bad2");
    EXPECT_EQ(setfileaside("custom.db"), std::nullopt);  // nothing left to move
    // Together with .bad and .bad2 this takes all 99 names up to .bad99. The search then ends
    // without a name, and the damaged file stays where it was.
    for (int copy = 3; copy <= 99; ++copy) writeFileBytes("cusplyr.db.bad" + std::to_string(copy), {});
    writeFileBytes("cusplyr.db.bad", {});
    writeFileBytes("cusplyr.db.bad2", {});
    writeFileBytes("cusplyr.db", asBytes("damaged"));
    EXPECT_EQ(setfileaside("cusplyr.db"), std::nullopt);
    EXPECT_EQ(loadText("cusplyr.db"), "damaged");
}

// The check trailer that a user's file may carry is the one that loading verifies: the data comes back without it,
// and a changed byte fails the load.
TEST_F(WholeFile, AFileSavedWithItsCheckLoadsAndAChangedByteFailsIt) {
    ASSERT_EQ(writewholefile("checked", asBytes("abc"), true), FileFault::None);
    EXPECT_EQ(readFileBytes("checked"), withTrailer("abc", crc16(asBytes("abc"))));
    EXPECT_EQ(loadText("checked"), "abc");
    Bytes changed = readFileBytes("checked");
    // This turns the b of "abc" into a c, while the trailer still holds the sum for "abc".
    changed[1] ^= 1;
    writeFileBytes("checked", changed);
    EXPECT_EQ(loadText("checked"), "");
    EXPECT_EQ(loadfault("checked"), FileFault::Damaged);
    // A failed check leaves the file on disk as it was.
    EXPECT_EQ(readFileBytes("checked"), changed);
}

TEST_F(WholeFile, FindsMatchDataInThePackedArchiveAndMissesQuietly) {
    ByteWriter archive;
    archive.text("BIGF");
    // The header is 4 + 5 * 4 = 24 bytes and the name with its zero byte 7, so the data starts at
    // 31; with its 3 bytes the archive is 34 long.
    for (const uint32_t word : {34, 1, 31, 31, 3}) archive.u32Be(word);
    archive.terminatedText("net.pc");
    archive.text("net");
    writeFileBytes("data/be/models2.pak", archive.written());

    writeFileBytes("data/be/rparms.dat", asBytes("render"));

    EXPECT_TRUE(MDATA_load(MatchFile::Turf));
    EXPECT_TRUE(MDATA_load(MatchFile::PropModels));
    EXPECT_TRUE(MDATA_load(MatchFile::RenderParameters));
    EXPECT_EQ(asText(MDATA_get(MatchRow::Net)), "net");
    // The archive holds no entry for this row. The load still succeeded, and the row is just
    // empty.
    EXPECT_TRUE(MDATA_get(MatchRow::InnerNet).empty());
    // One file serves two rows, and both are empty again after MDATA_freeall.
    EXPECT_EQ(asText(MDATA_get(MatchRow::RenderParametersAgain)), "render");
    MDATA_freeall();
    EXPECT_TRUE(MDATA_get(MatchRow::Net).empty());
    EXPECT_TRUE(MDATA_get(MatchRow::RenderParameters).empty());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
