// The size that the match data table gives with a row: the whole file's block for a row without a member, the
// member's own length for a row that names one inside an archive, and nothing, quietly, for a member that is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

std::string textOf(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class RowSize : public testing::Test {
protected:
    void SetUp() override {
        PATH_init();
        // The render parameters are a plain file of 16 bytes; the player models an archive of three members whose
        // lengths are no multiple of the archive's alignment.
        writeFileBytes("data/be/rparms.dat", bytesOf("render16bytes..."));
        const std::vector<BigMember> members = {
            {"hig.xxx", bytesOf("highmod")},
            {"med.xxx", bytesOf("m")},
            {"low.xxx", Bytes(300, 'l')},
        };
        writeFileBytes("data/player/models/hmlsh.big", writebigfile(members));
        ASSERT_TRUE(MDATA_load(MatchFile::RenderParameters));
        ASSERT_TRUE(MDATA_load(MatchFile::PlayerModels));
    }
    void TearDown() override {
        MDATA_freeall();
        PATH_exit();
    }
    StartedLibrary library;
};

TEST_F(RowSize, GivesTheFilesOrTheMembersOwnSize) {
    const struct {
        const char* name;
        MatchRow row;
        std::string contents;
    } cases[] = {
        {"the whole render parameters", MatchRow::RenderParameters, "render16bytes..."},
        {"the render parameters again", MatchRow::RenderParametersAgain, "render16bytes..."},
        {"a member of seven bytes", MatchRow::HighModel, "highmod"},
        {"a member of one byte", MatchRow::MediumModel, "m"},
        {"a member of 300 bytes", MatchRow::LowModel, std::string(300, 'l')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::span<uint8_t> data = MDATA_getsized(c.row);
        ASSERT_NE(data.data(), nullptr);
        EXPECT_EQ(data.size(), c.contents.size());
        EXPECT_EQ(textOf(data), c.contents);
    }
    // A whole file's size is its block's size.
    const std::span<uint8_t> whole = MDATA_getsized(MatchRow::RenderParameters);
    EXPECT_EQ(static_cast<int32_t>(whole.size()), MDATA_size(whole.data()));
}

// A member that the archive lacks, and a row of a file not loaded, give nothing, and nothing is reported.
TEST_F(RowSize, AMissingMemberGivesNothingWithoutAReport) {
    RecordedReports reports;
    MDATA_setmember(MatchRow::LowestModel, "gone.xxx");
    const std::span<uint8_t> missing = MDATA_getsized(MatchRow::LowestModel);
    EXPECT_EQ(missing.data(), nullptr);
    EXPECT_TRUE(missing.empty());
    const std::span<uint8_t> unloaded = MDATA_getsized(MatchRow::HighLightMap);
    EXPECT_EQ(unloaded.data(), nullptr);
    EXPECT_TRUE(unloaded.empty());
    EXPECT_TRUE(reports.empty());
    // The library's reports are switched on again after the quiet lookup.
    EXPECT_TRUE(errorreporting);
}

}  // namespace
