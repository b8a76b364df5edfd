// The match's data table: which file each row loads from which folder, archive members by name, packed files, and the
// names that a match's set-up writes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Sixteen bytes that say where they came from, so that a block rounded to whole words holds them exactly.
Bytes marked(const std::string& text) {
    // Short texts are filled up with dots and longer ones are cut at 16, so "file 7" becomes those
    // six characters and ten dots. Texts that differ only after the sixteenth character would look
    // alike.
    Bytes bytes(16, '.');
    std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
    return bytes;
}

std::string textOf(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The files of the table as a match starts, each at its folder.
constexpr struct {
    // The number is the file's place in the match table. Numbers 11 to 14 are missing here because
    // they are the archives listed further down, while 8, 26 and 28 are in neither list.
    int file;
    const char* path;
} kPlainFiles[] = {
    {0, "data/be/rparms.dat"},
    {1, "data/stadium/bord/stad___d.pc"},
    {2, "data/stadium/bord/stad___f.fsh"},
    {3, "data/stadium/adbd___d.pc"},
    {4, "data/stadium/adboard.fsh"},
    {5, "data/stadium/adboard2.fsh"},
    {6, "data/stadium/pitch__d.pc"},
    {7, "data/stadium/pitch.fsh"},
    {9, "data/be/netshado.fsh"},
    {10, "data/be/misc.fsh"},
    {15, "data/player/textures/skin.fsh"},
    {16, "data/player/textures/pk001.fsh"},
    {17, "data/player/textures/pk002.fsh"},
    {18, "data/player/textures/gk01.fsh"},
    {19, "data/player/textures/gk02.fsh"},
    {20, "data/player/textures/rk02.fsh"},
    {21, "data/stadium/palstad.fsh"},
    {22, "data/cmn/ai/gen4tbls.t"},
    {23, "data/cmn/ai/moai.viv"},
    {24, "data/cmn/ai/aiseqs.tbi"},
    {25, "data/cmn/ai/aiscript.viv"},
    {27, "data/be/palera.fsh"},
    {29, "data/be/popup.fsh"},
    {30, "data/beart/global/igsmflgs.fsh"},
    {31, "data/be/weather.fsh"},
    {32, "data/beart/global/pmglaven.fsh"},
};

// Rows that are a whole file, and the file.
constexpr struct {
    // The row is cast to MatchRow by the test, so these numbers must follow that enumeration. Two
    // rows may share a file: rows 0 and 64 both stand for file 0.
    int row;
    int file;
} kWholeRows[] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {13, 10},
    {16, 9},  {21, 21}, {23, 29}, {24, 30}, {25, 31}, {26, 32}, {44, 15}, {45, 16}, {46, 17},
    {47, 18}, {48, 19}, {49, 20}, {50, 22}, {51, 23}, {52, 24}, {53, 25}, {62, 27}, {64, 0},
};

// Rows that are a member of an archive, the member and the archive's file.
constexpr struct {
    // This list is used twice, to fill the archives on disk and to check the rows afterwards. A
    // member added here is therefore both written and expected.
    int row;
    const char* member;
    int file;
} kMemberRows[] = {
    {8, "net.pc", 11},       {9, "innet.pc", 11},     {10, "cflag.pc", 11},   {11, "3darrow.pc", 11},
    {12, "arroshad.pc", 11}, {15, "netshado.pc", 11}, {17, "hjnum.fsh", 14},  {18, "mjnum.fsh", 14},
    {19, "ljnum.fsh", 14},   {20, "skins.fsh", 14},   {27, "hig.xxx", 12},    {28, "med.xxx", 12},
    {29, "low.xxx", 12},     {30, "slo.xxx", 12},     {31, "shhig.xxx", 12},  {32, "shmed.xxx", 12},
    {33, "hig.lm", 13},      {34, "med.lm", 13},      {35, "low.lm", 13},     {36, "slo.lm", 13},
    {37, "shorts.fsh", 14},  {38, "socks.fsh", 14},   {39, "cleat.fsh", 14},  {40, "hfaces.fsh", 14},
    {41, "mfaces.fsh", 14},  {42, "lfaces.fsh", 14},  {43, "paljer.fsh", 14}, {56, "net_b.pc", 11},
    {57, "net_l.pc", 11},    {58, "net_r.pc", 11},    {59, "innet_b.pc", 11}, {60, "innet_l.pc", 11},
    {61, "innet_r.pc", 11},
};

// The archives, each at its folder; the props are stored packed, under the extension "PAK".
constexpr struct {
    int file;
    const char* path;
} kArchives[] = {
    {11, "data/be/models2.PAK"},
    {12, "data/player/models/hmlsh.big"},
    {13, "data/player/models/cmap.big"},
    {14, "data/player/textures/common.big"},
};

// Gives each plain file its own number as contents and each archive member its own name. A row
// that is wired to the wrong file or member then shows in the failure message what it got instead.
void writeTheMatchFiles() {
    for (const auto& f : kPlainFiles) {
        writeFileBytes(f.path, marked("file " + std::to_string(f.file)));
    }
    for (const auto& archive : kArchives) {
        std::vector<BigMember> members;
        for (const auto& r : kMemberRows) {
            // Picks out the members that belong to the archive being built. For file 12 these are
            // the six rows 27 to 32, from "hig.xxx" to "shmed.xxx".
            if (r.file == archive.file) {
                // The length comes from strlen, so the closing zero is left out and the contents
                // equal the member's name exactly.
                members.push_back({r.member, Bytes(r.member, r.member + std::strlen(r.member))});
            }
        }
        writeFileBytes(archive.path, writebigfile(members));
    }
}

// The names in the table last as long as the program, so a case that changes them runs in a fresh copy of it.
class MatchData : public testing::Test {
protected:
    // No settings are written, so the data is looked up from the start folder, where the cases
    // place their files.
    void SetUp() override { PATH_init(); }
    void TearDown() override {
        // The table's blocks belong to the library's memory, so they are released while the paths
        // and the library are still up. Cases that loaded nothing or freed everything themselves
        // come through here too.
        MDATA_freeall();
        PATH_exit();
    }
    StartedLibrary library;
};

TEST_F(MatchData, EveryRowGivesItsFileFromItsFolder) {
    writeTheMatchFiles();
    MDATA_loadall();
    for (const auto& r : kWholeRows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(textOf(MDATA_get(static_cast<MatchRow>(r.row))), textOf(marked("file " + std::to_string(r.file))));
    }
    // The pointers are compared, not the contents: the two rows must share one loaded block.
    EXPECT_EQ(MDATA_get(MatchRow::RenderParametersAgain).data(), MDATA_get(MatchRow::RenderParameters).data());
}

TEST_F(MatchData, EveryMemberRowGivesItsMemberOfItsArchive) {
    writeTheMatchFiles();
    MDATA_loadall();
    for (const auto& r : kMemberRows) {
        SCOPED_TRACE(r.member);
        // Comparing whole texts also checks the length, so a member that came with its archive's
        // padding would fail.
        EXPECT_EQ(textOf(MDATA_get(static_cast<MatchRow>(r.row))), r.member);
    }
}

// A shape file of two 8-bit shapes, 3 and 5 pixels wide, each one pixel high.
Bytes twoShapeFile() {
    // Writes the file's header, then a directory of two entries, each with a four-byte name and an
    // offset, and then the shapes in the same order.
    ByteWriter out;
    out.text(kShapeFileSignature);
    out.u32(0);
    out.u32(2);
    out.text("TEST");
    // Offsets count from the start of the file, so the first shape comes right after the header
    // and both directory entries.
    const size_t first = kShapeFileHeaderSize + 2 * kShapeFileEntrySize;
    out.fixedText("one", 4);
    out.u32(static_cast<uint32_t>(first));
    out.fixedText("two", 4);
    // The second shape follows the first one's header and its four pixel bytes. This sum must
    // agree with what the loop below writes, or the entry would point into the wrong place.
    out.u32(static_cast<uint32_t>(first + kShapeHeaderSize + 4));
    for (const int width : {3, 5}) {
        std::array<uint8_t, kShapeHeaderSize> header{};
        ShapeRecord::placeAt(header.data(), ShapeType::Indexed8, width, 1);
        out.bytes(header);
        // Rows are filled up to a multiple of four bytes: 3 pixels take 4 bytes and 5 pixels take
        // 8.
        out.bytes(Bytes(width == 3 ? 4 : 8, 1));
    }
    return out.take();
}

TEST_F(MatchData, APartsRowGivesItsFirstShapesAndNoneBeyondTheCount) {
    writeTheMatchFiles();
    // Replaces the marked text of that name, which is no shape file, before the table loads it.
    writeFileBytes("data/be/misc.fsh", twoShapeFile());
    MDATA_loadall();
    std::array<ShapeRecord*, 3> shapes{};
    shapes.fill(reinterpret_cast<ShapeRecord*>(&shapes));  // anything but null, to see each one written
    ASSERT_NE(MDATA_getparts(MatchRow::MiscShapes, shapes), nullptr);
    // These stop the test at a null shape, because the widths below are read through the pointers.
    ASSERT_NE(shapes[0], nullptr);
    ASSERT_NE(shapes[1], nullptr);
    EXPECT_EQ(shapes[0]->width(), 3);
    EXPECT_EQ(shapes[1]->width(), 5);
    EXPECT_EQ(shapes[2], nullptr) << "the file has two shapes";
}

TEST_F(MatchData, FilesWithoutANameLoadNothingAndTheirRowsAreEmpty) {
    for (const MatchFile file : {MatchFile::Turf, MatchFile::Trophy, MatchFile::BallShapes, MatchFile::Watermark}) {
        // No file has been written at all, and a named file that is missing makes the load fail.
        // Success here means that a file without a name is passed over and counts as done.
        EXPECT_TRUE(MDATA_load(file));
    }
    for (const MatchRow row :
         {MatchRow::Turf, MatchRow::TrophyModel, MatchRow::TrophyShapes, MatchRow::BallShapes, MatchRow::Watermark}) {
        EXPECT_TRUE(MDATA_get(row).empty()) << static_cast<int>(row);
    }
}

TEST_F(MatchData, TheSetUpsNamesAreLoadedAndStay) {
    inAFreshProgram([] {
        writeFileBytes("data/stadium/turf9.fsh", marked("turf"));
        writeFileBytes("data/be/ball3.fsh", marked("ball"));
        writeFileBytes("data/be/demo_8.fsh", marked("watermark"));
        writeFileBytes("data/stadium/arena/stad___d.pc", marked("arena"));
        // Names and folders are set before the load, because the load builds the path from what
        // the table holds at that moment.
        MDATA_setname(MatchFile::Turf, "turf9.fsh");
        MDATA_setname(MatchFile::BallShapes, "ball3.fsh");
        MDATA_setname(MatchFile::Watermark, "demo_8.fsh");
        // Only the folder changes: the stadium model keeps the name "stad___d.pc" and is now found
        // in the arena folder written above.
        MDATA_setfolder(MatchFolder::Stadium, "data\\stadium\\arena");
        for (const MatchFile file :
             {MatchFile::Turf, MatchFile::BallShapes, MatchFile::Watermark, MatchFile::StadiumModel}) {
            EXPECT_TRUE(MDATA_load(file)) << static_cast<int>(file);
        }
        EXPECT_EQ(textOf(MDATA_get(MatchRow::Turf)), textOf(marked("turf")));
        EXPECT_EQ(textOf(MDATA_get(MatchRow::BallShapes)), textOf(marked("ball")));
        EXPECT_EQ(textOf(MDATA_get(MatchRow::Watermark)), textOf(marked("watermark")));
        EXPECT_EQ(textOf(MDATA_get(MatchRow::StadiumModel)), textOf(marked("arena")));
        // Freed and loaded again, as the next match does: the names are still there.
        MDATA_freeall();
        // Freeing takes away the block and keeps the name, so the load on the next line needs no
        // new setup.
        EXPECT_TRUE(MDATA_get(MatchRow::Turf).empty());
        EXPECT_TRUE(MDATA_load(MatchFile::Turf));
        EXPECT_EQ(textOf(MDATA_get(MatchRow::Turf)), textOf(marked("turf")));
    });
}

TEST_F(MatchData, ANameWithAFolderMovesTheFile) {
    inAFreshProgram([] {
        // The same name is placed in the usual folder and in the new one, so the contents tell
        // which folder was used.
        writeFileBytes("data/be/misc16.fsh", marked("scene folder"));
        writeFileBytes("data/player/models/misc16.fsh", marked("models folder"));
        MDATA_setname(MatchFile::MiscShapes, "misc16.fsh", MatchFolder::PlayerModels);
        EXPECT_TRUE(MDATA_load(MatchFile::MiscShapes));
        EXPECT_EQ(textOf(MDATA_get(MatchRow::MiscShapes)), textOf(marked("models folder")));
    });
}

TEST_F(MatchData, ThePropsLoadFromThePackedNameOnly) {
    std::vector<BigMember> members{{"net.pc", Bytes{'p', 'a', 'k'}}};
    writeFileBytes("data/be/models2.PAK", writebigfile(members));
    std::vector<BigMember> plain{{"net.pc", Bytes{'p', 'c'}}};
    // A decoy under the unpacked extension with the same member. If the table's own ".pc" name
    // were tried, the row would give "pc" instead of "pak".
    writeFileBytes("data/be/models2.pc", writebigfile(plain));
    EXPECT_TRUE(MDATA_load(MatchFile::PropModels));
    EXPECT_EQ(textOf(MDATA_get(MatchRow::Net)), "pak");
}

TEST_F(MatchData, AMemberThatIsNotThereIsEmptyWithoutAReport) {
    inAFreshProgram([] {
        writeTheMatchFiles();
        EXPECT_TRUE(MDATA_load(MatchFile::CommonTextures));
        MDATA_setmember(MatchRow::Shorts, "nothere.fsh");
        // Created after the load and the renaming, so what it holds can only come from the lookup.
        RecordedReports reports;
        EXPECT_TRUE(MDATA_get(MatchRow::Shorts).empty());
        EXPECT_TRUE(reports.empty());
        // The archive stays loaded across the change, so the member is looked up at each request
        // and not fixed when the file is loaded.
        MDATA_setmember(MatchRow::Shorts, "socks.fsh");  // a member renamed is looked up by its new name
        EXPECT_EQ(textOf(MDATA_get(MatchRow::Shorts)), "socks.fsh");
    });
}

TEST_F(MatchData, AFileThatIsNotLoadedGivesNothing) {
    writeTheMatchFiles();
    // The files are on disk, but asking for a row does not load them. That holds for a whole-file
    // row and for an archive member alike.
    EXPECT_TRUE(MDATA_get(MatchRow::RenderParameters).empty());
    EXPECT_TRUE(MDATA_get(MatchRow::Net).empty());
    EXPECT_TRUE(MDATA_load(MatchFile::RenderParameters));
    EXPECT_FALSE(MDATA_get(MatchRow::RenderParameters).empty());
    MDATA_free(MatchFile::RenderParameters);
    EXPECT_TRUE(MDATA_get(MatchRow::RenderParameters).empty());
    MDATA_free(MatchFile::RenderParameters);  // freeing twice does nothing
    // Checked before TearDown, so it is MDATA_free that must have released the block, not the
    // later MDATA_freeall.
    EXPECT_TRUE(library.everyBlockWasPurged());
}

TEST_F(MatchData, AMissingFileIsFatalAndNamesTheFile) {
    RecordedReports reports;
    // Nothing was written to disk. The load reports the file and then returns false, so the caller
    // goes on with an empty row.
    EXPECT_FALSE(MDATA_load(MatchFile::RenderParameters));
    EXPECT_TRUE(reports.contains("rparms.dat"));
    EXPECT_TRUE(MDATA_get(MatchRow::RenderParameters).empty());
}

TEST_F(MatchData, TheLoadTakesTheGivenMemoryType) {
    writeTheMatchFiles();
    EXPECT_TRUE(MDATA_load(MatchFile::RenderParameters, kMemLow));
    // The block's size is exactly the 16 bytes of the marked file, because that length needs no
    // rounding.
    EXPECT_EQ(MDATA_size(MDATA_get(MatchRow::RenderParameters).data()), 16);
}

constexpr struct {
    const char* name;
    // In the second case the dot in the folder "a.b" and the first dot of "x.y.pc" must both
    // survive, which a search for the first dot would get wrong.
    const char* path;
    const char* packed;
} kPackedNameCases[] = {
    {"the extension is replaced", "data\\be\\models2.pc", "data\\be\\models2.PAK"},
    {"only after the last dot", "data\\a.b\\x.y.pc", "data\\a.b\\x.y.PAK"},
    {"a longer extension", "models.big", "models.PAK"},
};

// Works on text alone, so it needs neither the fixture nor a started library.
TEST(PackedName, ReplacesTheTextAfterTheLastDot) {
    for (const auto& c : kPackedNameCases) {
        // The new extension is passed without a dot, since the path's own last dot is kept.
        EXPECT_EQ(MDATA_packedname(c.path, "PAK"), c.packed) << c.name;
    }
}

}  // namespace
