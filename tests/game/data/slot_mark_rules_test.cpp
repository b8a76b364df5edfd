// A user's file that is there but cannot be used is neither an empty slot nor silent: its slot stays taken and shows
// a word of its own, its bytes are kept, and every kind of fault is named with the file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/data/data_files.h"
#include "game/data/saves/save_system.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

// Spoils a saved game on disk in several ways and checks how its slot is then reported. The class
// adds two views of the current folder to the shared fixture: a listing, compared before and after
// a save to find the new file, and a search for given bytes under whatever name. The last test
// saves once, then damages that file afresh for each case and rebuilds the slot list. The other
// two check the words for slot states and file faults.
class DamagedSlots : public FootballData {
protected:
    // Every file under the current folder with exactly these bytes.
    static int copiesOf(const Bytes& bytes) {
        int copies = 0;
        for (const auto& entry : fs::recursive_directory_iterator(".")) {
            if (entry.is_regular_file() && readFileBytes(entry.path()) == bytes) {
                ++copies;
            }
        }
        return copies;
    }

    static std::set<fs::path> filesHere() {
        std::set<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(".")) {
            if (entry.is_regular_file()) {
                files.insert(entry.path());
            }
        }
        return files;
    }
};

TEST_F(DamagedSlots, MarkAnUnusableSlotWithAWordOtherThanEmpty) {
    const std::string empty(KDLG_text(SAVE_slotmark(SlotContents::Empty)));
    EXPECT_FALSE(empty.empty());
    for (SlotContents contents : {SlotContents::Damaged, SlotContents::Unreadable}) {
        SCOPED_TRACE(static_cast<int>(contents));
        const std::string mark(KDLG_text(SAVE_slotmark(contents)));
        EXPECT_FALSE(mark.empty());
        EXPECT_NE(mark, empty);
    }
}

TEST_F(DamagedSlots, NameTheFileAndWhatIsWrongForEachFault) {
    const std::string path = "user\\game0003.sav";
    EXPECT_EQ(fileFaultLine(path, FileFault::None), "");
    // Equal reasons collapse into one entry, so the final size matches the number of faults only
    // if every text differs.
    std::set<std::string> reasons;
    constexpr FileFault kFaults[] = {FileFault::Missing, FileFault::Folder,   FileFault::Unreadable, FileFault::Empty,
                                     FileFault::Damaged, FileFault::DiskFull, FileFault::Unwritable};
    for (FileFault fault : kFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        const std::string line = fileFaultLine(path, fault);
        // Stops the test on a mismatch, because substr below throws when the line is shorter than
        // the path and its separator.
        ASSERT_TRUE(line.starts_with(path + ": ")) << line;
        const std::string reason = line.substr(path.size() + 2);
        EXPECT_FALSE(reason.empty());
        reasons.insert(reason);
    }
    // Each fault says what is wrong in words of its own.
    EXPECT_EQ(reasons.size(), std::size(kFaults));
}

TEST_F(DamagedSlots, KeepTheSlotTakenAndTheBytesOfAFileThatCannotBeUsed) {
    const auto before = filesHere();
    ASSERT_EQ(SAVE_savegameslot(3), SaveResult::Done);
    fs::path saved;
    for (const fs::path& file : filesHere()) {
        if (!before.contains(file) && file.string().find("3") != std::string::npos) {
            saved = file;
        }
    }
    ASSERT_FALSE(saved.empty());
    const Bytes good = readFileBytes(saved);
    ASSERT_FALSE(good.empty());

    enum class Damage { CutShort, Empty, Scrambled, Folder, Unreadable };
    // A file that the system refuses to open is marked apart from one that opens but holds no saved game.
    const struct {
        const char* name;
        Damage damage;
        SlotContents shown;
    } kCases[] = {
        {"cut short", Damage::CutShort, SlotContents::Damaged},
        {"emptied", Damage::Empty, SlotContents::Damaged},
        {"scrambled", Damage::Scrambled, SlotContents::Damaged},
        {"a folder in its place", Damage::Folder, SlotContents::Damaged},
        {"unreadable to the user", Damage::Unreadable, SlotContents::Unreadable},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Also clears the folder left by an earlier case, which would block writing a file of that
        // name.
        fs::remove_all(saved);
        Bytes damaged = good;
        switch (c.damage) {
            case Damage::CutShort:
                damaged.resize(10);  // the header itself is cut
                break;
            case Damage::Empty: damaged.clear(); break;
            case Damage::Scrambled:
                for (size_t i = 0; i < damaged.size(); i += 7) {
                    // XOR with a nonzero value changes each byte it touches, so 0x00 becomes 0x5A,
                    // while the length stays as it was.
                    damaged[i] = static_cast<uint8_t>(damaged[i] ^ 0x5A);
                }
                break;
            case Damage::Folder:
            case Damage::Unreadable: break;
        }
        if (c.damage == Damage::Folder) {
            // Makes the folder under the save's name and another inside it, so the one in the
            // slot's place is not empty.
            fs::create_directories(saved / "inside");
        } else {
            writeFileBytes(saved, damaged);
        }
        // Starts from a state that no case expects, so a build that never sets it fails the check.
        SlotContents contents = SlotContents::Used;
        // The slot is read after the list is built and before it is freed; the reference carries
        // the answer out.
        const auto build = [&contents] {
            SAVE_buildgamelist();
            contents = SAVE_gameslot(3);
            SAVE_freegamelist();
        };
        if (c.damage == Damage::Unreadable) {
            makeUnreadable(saved);
            // A privileged account can often read a file whatever its permissions, so the list is
            // built as an ordinary user. A returned reason means this was not possible, and the
            // case is passed over, not failed.
            const std::string why = asOrdinaryUser(build);
            if (!why.empty()) {
                std::printf("not tried here: %s\n", why.c_str());
                continue;
            }
        } else {
            build();
        }
        EXPECT_EQ(contents, c.shown);
        // An emptied file has no bytes to keep, and its empty contents would match any other empty
        // file.
        if (c.damage != Damage::Folder && c.damage != Damage::Unreadable && !damaged.empty()) {
            fs::permissions(saved, fs::perms::owner_all, fs::perm_options::add);
            EXPECT_GE(copiesOf(damaged), 1) << "the damaged bytes are gone";
        }
        // This form throws if the path is gone, so the slot's file or folder must still be in
        // place.
        fs::permissions(saved, fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
