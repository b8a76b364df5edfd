// What the user keeps when a save cannot be written, and what a load says about a file that will not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/byte_reader.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/quiet_file_host/quiet_file_host.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEarlierSave = "the season as it was on Saturday";
constexpr std::string_view kNewSave = "the season after the cup final, a longer text than before";

std::set<std::string> scratchFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string fileText(const fs::path& path) {
    return std::string(asText(readFileBytes(path)));
}

struct FullDisk : testing::Test {
    FullDisk() {
        PATH_init();
        musicUpdateWatch = [this] { ++musicUpdates; };
    }
    ~FullDisk() override { musicUpdateWatch = nullptr; }
    void TearDown() override { EXPECT_TRUE(library.everyBlockWasPurged()); }

    StartedLibrary library;
    RecordedReports reports;
    int musicUpdates = 0;
};

// A save writes the file under its name in lower case in the start folder, updating the music once on the way; a
// writable folder that holds the program's icon is an ordinary installation and saves too.
TEST_F(FullDisk, ASaveWritesTheWholeFileAndKeepsTheMusicGoing) {
    writeFileBytes("vant31.ico", asBytes("icon"));
    PATH_init();
    ASSERT_TRUE(PATH_forwriting("Game.sav").has_value());

    EXPECT_TRUE(savewholefile("Game.sav", asBytes(kEarlierSave)));
    EXPECT_EQ(musicUpdates, 1);
    EXPECT_EQ(fileText("game.sav"), kEarlierSave);

    musicUpdates = 0;
    EXPECT_EQ(writewholefile("Game.sav", asBytes(kNewSave)), FileFault::None);
    EXPECT_EQ(musicUpdates, 1);
    EXPECT_EQ(fileText("game.sav"), kNewSave);
    EXPECT_EQ(scratchFiles(), (std::set<std::string>{"game.sav", "vant31.ico"}));
    EXPECT_EQ(loadfault("Game.sav"), FileFault::None);
    EXPECT_TRUE(reports.empty());
}

// A disk that takes nothing: the file that a save writes first leads to a device that is always full. A short write
// reports the failure; where an earlier save of that name exists it stays as it was (the save is written beside it
// and only then put in its place), and the half-written file is deleted.
TEST_F(FullDisk, AShortWriteReportsFailureAndLosesNoEarlierSave) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "this machine has no device that is always full";
    }
    const struct {
        const char* name;
        bool earlierSave;
        bool told;  // through the form that says why
    } cases[] = {
        {"over an earlier save", true, false},
        {"over an earlier save, asking why", true, true},
        {"a first save", false, false},
        {"a first save, asking why", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("game.sav");
        fs::remove("game.sav.new");
        if (c.earlierSave) {
            writeFileBytes("game.sav", asBytes(kEarlierSave));
        }
        fs::create_symlink("/dev/full", "game.sav.new");
        musicUpdates = 0;
        if (c.told) {
            EXPECT_EQ(writewholefile("Game.sav", asBytes(kNewSave)), FileFault::DiskFull);
        } else {
            EXPECT_FALSE(savewholefile("Game.sav", asBytes(kNewSave)));
        }
        EXPECT_EQ(musicUpdates, 1);
        if (c.earlierSave) {
            EXPECT_EQ(fileText("game.sav"), kEarlierSave);
            EXPECT_EQ(scratchFiles(), std::set<std::string>{"game.sav"});
        } else {
            EXPECT_TRUE(scratchFiles().empty());
        }
    }
    EXPECT_TRUE(reports.empty());
}

// A save that the system refuses is told as refused, not as a full disk, even where the disk has no room to spare:
// the room left is the reason only when the system gives none. The folder with no room is one of the system's own,
// where no file may be made; the other is an ordinary folder that the user may not write.
TEST_F(FullDisk, ARefusedSaveIsNotBlamedOnTheRoomLeft) {
    std::error_code noSystemFolder;
    const fs::space_info systemRoom = fs::space("/sys", noSystemFolder);
    fs::create_directory("closed");
    fs::permissions("closed", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string notTriedHere;
    if (!noSystemFolder && systemRoom.available == 0) {
        fs::create_directory_symlink("/sys", "full");
        EXPECT_EQ(writewholefile("full\\Game.sav", asBytes(kNewSave)), FileFault::Unwritable) << "no room, refused";
        fs::remove("full");
    } else {
        notTriedHere = "this machine has no folder without room that refuses new files";
    }
    FileFault why = FileFault::None;
    const std::string cannot = asOrdinaryUser([&] { why = writewholefile("closed\\Game.sav", asBytes(kNewSave)); });
    fs::permissions("closed", fs::perms::owner_all);
    if (cannot.empty()) {
        EXPECT_EQ(why, FileFault::Unwritable) << "room, refused";
        EXPECT_TRUE(fs::is_empty("closed"));
    } else {
        notTriedHere += (notTriedHere.empty() ? "" : "; ") + cannot;
    }
    if (!notTriedHere.empty()) {
        GTEST_SKIP() << notTriedHere;
    }
}

// A folder in the save's place is the user's and stays; the save says so and fails.
TEST_F(FullDisk, AFolderInTheSavesPlaceIsKept) {
    fs::create_directories("game.sav/notes");
    writeFileBytes("game.sav/notes/keep.txt", asBytes("mine"));
    EXPECT_FALSE(savewholefile("Game.sav", asBytes(kNewSave)));
    EXPECT_EQ(writewholefile("Game.sav", asBytes(kNewSave)), FileFault::Folder);
    EXPECT_TRUE(fs::is_directory("game.sav"));
    EXPECT_EQ(fileText("game.sav/notes/keep.txt"), "mine");
}

// A copy of the game started from a read-only folder holding its icon, without an installation, has no path for
// writing: a save fails before anything else is done (not even the music is updated) and nothing is written, while its
// data is read from the folder it was started in.
TEST_F(FullDisk, AReadOnlyCopyCannotSave) {
    fs::create_directory("disc");
    writeFileBytes("disc/vant31.ico", asBytes("icon"));
    writeFileBytes("disc/data/teams.bin", asBytes("teams"));
    fs::permissions("disc/vant31.ico", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions("disc", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path scratch = fs::current_path();
    bool hadPath = true;
    bool saved = true;
    FileFault why = FileFault::None;
    int updates = -1;
    FileFault dataFault = FileFault::Missing;
    const std::string cannot = asOrdinaryUser(
        [&] {
            std::error_code ignored;
            fs::current_path(scratch / "disc", ignored);
            PATH_init();
            musicUpdates = 0;
            hadPath = PATH_forwriting("Game.sav").has_value();
            saved = savewholefile("Game.sav", asBytes(kNewSave));
            why = writewholefile("Game.sav", asBytes(kNewSave));
            updates = musicUpdates;
            dataFault = loadfault("DATA\\Teams.bin");  // data comes from the folder it was started in
            fs::current_path(scratch, ignored);
        },
        {}, {scratch / "disc"});
    fs::permissions("disc", fs::perms::owner_all);
    if (!cannot.empty()) {
        GTEST_SKIP() << cannot;
    }
    EXPECT_FALSE(hadPath);
    EXPECT_FALSE(saved);
    EXPECT_EQ(why, FileFault::Unwritable);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(dataFault, FileFault::None);
    EXPECT_FALSE(fs::exists("disc/game.sav"));
    EXPECT_FALSE(fs::exists("game.sav"));
}

// Why a file will not load, as a load would find it; a load that is not fatal reports nothing itself.
TEST_F(FullDisk, NamesWhyAFileWillNotLoad) {
    ASSERT_EQ(writewholefile("checked.sav", asBytes(kEarlierSave), true), FileFault::None);
    Bytes flipped = readFileBytes("checked.sav");
    ASSERT_EQ(flipped.size(), kEarlierSave.size() + 8);  // the check trailer follows the data
    EXPECT_EQ(std::string(asText(ByteSpan(flipped).subspan(kEarlierSave.size(), 4))), std::string("\0cRC", 4));
    flipped[3] ^= 0x20;
    writeFileBytes("flipped.sav", flipped);

    // A trailer mark in a file of 8 bytes or fewer is not a trailer; one byte more and it is checked.
    writeFileBytes("eight.sav", asBytes(std::string("\0cRC\x01\x02\x03\x04", 8)));
    writeFileBytes("nine.sav", asBytes(std::string("x\0cRC\x01\x02\x03\x04", 9)));
    writeFileBytes("empty.sav", {});
    fs::create_directory("folder.sav");
    writeFileBytes("plain.sav", asBytes(kEarlierSave));

    const struct {
        const char* name;
        const char* file;
        FileFault fault;
    } cases[] = {
        {"a plain file", "Plain.sav", FileFault::None},
        {"a checked file that holds", "Checked.sav", FileFault::None},
        {"a checked file with a byte flipped", "Flipped.sav", FileFault::Damaged},
        {"a trailer mark in 8 bytes", "Eight.sav", FileFault::None},
        {"a wrong trailer in 9 bytes", "Nine.sav", FileFault::Damaged},
        {"no file", "Missing.sav", FileFault::Missing},
        {"an empty file", "Empty.sav", FileFault::Empty},
        {"a folder", "Folder.sav", FileFault::Folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadfault(c.file), c.fault);
        const std::span<uint8_t> block = loadwholefile(c.file, kMemLow);
        const ScopedMemBlock owner(block.data());
        EXPECT_EQ(block.empty(), c.fault != FileFault::None);
    }
    EXPECT_TRUE(reports.empty());

    const std::span<uint8_t> checked = loadwholefile("Checked.sav", kMemLow);
    const ScopedMemBlock owner(checked.data());
    EXPECT_EQ(asText(checked), kEarlierSave);
}

// Every read attempt keeps the music going: a file that reads once updates it once; one that is missing or whose
// check never holds is read three times before the load gives up, and not a fourth time.
TEST_F(FullDisk, EveryReadAttemptUpdatesTheMusic) {
    writeFileBytes("plain.sav", asBytes(kEarlierSave));
    writeFileBytes("nine.sav", asBytes(std::string("x\0cRC\x01\x02\x03\x04", 9)));
    const struct {
        const char* name;
        const char* file;
        int reads;
    } cases[] = {
        {"a file that reads", "plain.sav", 1},
        {"a check that never holds", "nine.sav", 3},
        {"no file", "missing.sav", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        musicUpdates = 0;
        const std::span<uint8_t> block = loadwholefile(c.file, kMemLow);
        const ScopedMemBlock owner(block.data());
        EXPECT_EQ(musicUpdates, c.reads);
    }
}

// A file that the user may not read is not a missing one, and not an empty one either: what keeps the user from it
// is that it cannot be read, whatever it holds.
TEST_F(FullDisk, AFileTheUserMayNotReadIsUnreadableNotMissing) {
    writeFileBytes("game.sav", asBytes(kEarlierSave));
    writeFileBytes("empty.sav", {});
    const struct {
        const char* name;
        const char* file;
        const char* onDisk;
        std::string_view contents;
    } cases[] = {
        {"a file with a save in it", "Game.sav", "game.sav", kEarlierSave},
        {"an empty file", "Empty.sav", "empty.sav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeUnreadable(c.onDisk);
        FileFault why = FileFault::None;
        bool loaded = true;
        const std::string cannot = asOrdinaryUser([&] {
            why = loadfault(c.file);
            const std::span<uint8_t> block = loadwholefile(c.file, kMemLow);
            const ScopedMemBlock owner(block.data());
            loaded = !block.empty();
        });
        if (!cannot.empty()) {
            GTEST_SKIP() << cannot;
        }
        EXPECT_EQ(why, FileFault::Unreadable);
        EXPECT_FALSE(loaded);
        fs::permissions(c.onDisk, fs::perms::owner_all);
        EXPECT_EQ(fileText(c.onDisk), c.contents);
    }
}

}  // namespace
