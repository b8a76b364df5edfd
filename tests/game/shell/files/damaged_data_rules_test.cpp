// Opening a data file by name: the start folder first, where anything of that name counts, folders too, and then the
// folder of the CD that the settings name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/file/sync_file.h"
#include "platform/settings.h"
#include "tests/support/started_library.h"

namespace {

namespace fs = std::filesystem;

const Bytes kStartCopy = {'s', 't', 'a', 'r', 't'};
const Bytes kCdCopy = {'c', 'd'};

class DataFileLookup : public testing::Test {
protected:
    DataFileLookup() {
        fs::create_directories(cd);
        std::ofstream(std::string(platform::kSettingsFileName))
            << "Language = english\nCD Drive = " << cd.string() << "/\n";
        platform::loadSettings();
        PATH_init();
    }
    ~DataFileLookup() override { PATH_exit(); }

    StartedLibrary library;
    const fs::path cd = fs::current_path() / "cd";
};

// The bytes of the file that the name opens, or nothing when it does not open.
std::optional<Bytes> opened(std::string_view name) {
    FileHandle handle{};
    if (!PATH_openfile(name, FileOpenMode::Read, kLoaderPriority, handle)) {
        return std::nullopt;
    }
    Bytes bytes(static_cast<size_t>(std::max(FILE_syncsize(handle, kLoaderPriority), 0)));
    const int32_t read = FILE_syncread(handle, 0, bytes, kLoaderPriority);
    FILE_syncclose(handle, kLoaderPriority);
    if (read < 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(read));
    return bytes;
}

TEST_F(DataFileLookup, OpensTheStartFolderCopyFirstThenTheCd) {
    enum class There { Nothing, File, Folder };
    const struct {
        const char* name;
        There start;
        There onCd;
        std::optional<Bytes> opens;
    } kCases[] = {
        {"only in the start folder", There::File, There::Nothing, kStartCopy},
        {"only on the CD", There::Nothing, There::File, kCdCopy},
        {"in both: the start folder's", There::File, There::File, kStartCopy},
        {"a folder of that name in the start folder hides the CD's file", There::Folder, There::File, std::nullopt},
        {"nowhere", There::Nothing, There::Nothing, std::nullopt},
    };
    int row = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string name = "file" + std::to_string(row++) + ".dat";
        if (c.start == There::File) {
            writeFileBytes(name, kStartCopy);
        } else if (c.start == There::Folder) {
            fs::create_directories(name);
        }
        if (c.onCd == There::File) {
            writeFileBytes(cd / name, kCdCopy);
        }
        EXPECT_EQ(opened(name), c.opens) << PATH_find(name);
    }
}

// A loader that finds a match data file damaged ends the program, naming the file and the part of it, as
// "file|member".
TEST(DamagedMatchData, EndsTheProgramNamingTheFileAndItsMember) {
    const struct {
        const char* name;
        MatchRow row;
        const char* member;
        const char* message;
    } kCases[] = {
        // The models file loads packed, under its name with the extension "PAK": that is the file on the disk.
        {"a member of an archive", MatchRow::Net, "", "models2\\.PAK\\|net\\.pc"},
        {"the row's own member wins", MatchRow::CornerFlag, "other.pc", "models2\\.PAK\\|cflag\\.pc"},
        {"a whole file with the member given", MatchRow::PitchShapes, "grass", "pitch\\.fsh\\|grass"},
        {"the last model of the archive", MatchRow::LowestModel, "", "hmlsh\\.big\\|slo\\.xxx"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                StartedLibrary library;
                MDATA_reportdamaged(c.row, c.member);
                std::_Exit(0);
            },
            testing::ExitedWithCode(1), c.message);
    }
}

TEST(DamagedMatchData, NamesAFileByTheNameWrittenForThisMatch) {
    EXPECT_EXIT(
        {
            StartedLibrary library;
            MDATA_setname(MatchFile::PitchShapes, "pitch9.fsh");
            MDATA_reportdamaged(MatchRow::PitchShapes, "lines");
            std::_Exit(0);
        },
        testing::ExitedWithCode(1), "pitch9\\.fsh\\|lines");
}

}  // namespace
