// Shape files and shape records, read from their stored layout: loading, the directory, new shapes, row and size
// arithmetic, and the walk over attached blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A file header and directory written byte by byte, records following at the offsets given.
struct Entry {
    // Written as exactly four bytes in the directory, so the tests use names of four characters.
    std::string name;
    // Counted from the first byte of the file, not from the end of the directory.
    uint32_t offset;
};

// Nothing here works out offsets. The caller must count 16 bytes for the file header and 8 for
// each entry, so records after three entries start at 16 + 3 * 8 = 40. A changed directory length
// means new offsets in the entries.
Bytes fileBytes(std::string_view signature, const std::vector<Entry>& entries, const Bytes& records) {
    ByteWriter file;
    file.text(signature);
    // This word stays 0 in the files built here, and the loading tests still expect success with
    // it.
    file.u32(0);
    file.u32(static_cast<uint32_t>(entries.size()));
    file.text("TAG!");
    for (const Entry& entry : entries) {
        file.fixedText(entry.name, 4);
        file.u32(entry.offset);
    }
    file.bytes(records);
    return file.take();
}

// A record header: type byte, 24-bit next offset, width, height, hot spot, positions.
void header(ByteWriter& out, uint8_t type, int32_t next, int16_t width, int16_t height) {
    // The link is made unsigned before the shift, so a negative one keeps its low 24 bits and
    // loses the rest. A link of 18 with type 0x7B is stored as 0x0000127B, whose first byte in the
    // file is the type.
    out.u32(static_cast<uint32_t>(next) << 8 | type);
    out.i16(width);
    out.i16(height);
    // Two 16-bit hot spot values, then two 16-bit position words, which brings the header to 16
    // bytes with the pixels straight after it.
    out.u32(0);
    out.u32(0);
}

// Three 8-bit 2x1 shapes after a directory of three entries (16 + 24 = 40): at 40, 58 and 76; pixel bytes tell them
// apart.
Bytes threeShapeFile(std::string_view signature, const std::vector<std::string>& names) {
    // A record is 16 header bytes and 2 pixels, 18 in all, which is the step between the offsets
    // 40, 58 and 76. Another width or height here would need other offsets below.
    ByteWriter records;
    // Marks start at 1 because markOf gives 0 for a null shape. A found shape can then never be
    // mistaken for a missing one.
    for (uint8_t mark = 1; mark <= 3; ++mark) {
        header(records, 0x7B, 0, 2, 1);
        records.u8(mark);
        records.u8(mark);
    }
    return fileBytes(signature, {{names[0], 40}, {names[1], 58}, {names[2], 76}}, records.take());
}

// Gives 0 for null, so a failed lookup shows up as a wrong number in the expectation and does not
// end the whole test run with a null access.
int markOf(const ShapeRecord* shape) {
    return shape == nullptr ? 0 : shape->pixels()[0];
}

struct PathCase {
    const char* name;
    std::string stored;  // the file written
    std::string asked;   // the path given
    bool loads;
};

class ShapeFileLoading : public testing::TestWithParam<PathCase> {};

// Each row writes one file and asks for one path. The two differ just where the loader has to add
// the extension itself.
TEST_P(ShapeFileLoading, FindsTheFileByItsPathAndExtension) {
    const PathCase& row = GetParam();
    StartedLibrary library;
    writeFileBytes(row.stored, threeShapeFile("SHPI", {"AAAA", "BBBB", "CCCC"}));
    RecordedReports reports;  // a missing file is the loader's report
    // Declared after the library, so it is destroyed before it and the shape file is released
    // while the library still runs.
    const OwnedShapeFile file(loadshapeadr(row.asked, kMemLow));
    EXPECT_EQ(file != nullptr, row.loads);
    // Rows that expect no file must not reach shapecount with a null pointer.
    if (file) {
        EXPECT_EQ(shapecount(file.get()), 3);
    }
}

// A point counts as an extension only after the last slash or colon: in "set.v2/pics" the point
// belongs to the folder, so ".fsh" is added. The last row stores "pics.dat.fsh" and asks for
// "pics.dat". A loader that added ".fsh" anyway would find that file, so the null result shows
// that nothing was added. The row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShapeFileLoading,
    testing::Values(PathCase{"a_name_without_a_point_gets_fsh", "pics.fsh", "pics", true},
                    PathCase{"a_point_before_the_last_slash_still_gets_fsh", "set.v2/pics.fsh", "set.v2/pics", true},
                    PathCase{"a_point_before_a_colon_still_gets_fsh", "set.v2:pics.fsh", "set.v2:pics", true},
                    PathCase{"a_point_after_the_last_separator_is_kept", "set.v2/pics.dat", "set.v2/pics.dat", true},
                    PathCase{"a_path_ending_in_fsh_gets_no_second_fsh", "set.v2/pics.fsh", "set.v2/pics.fsh", true},
                    PathCase{"a_kept_extension_gets_no_fsh_added", "pics.dat.fsh", "pics.dat", false}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(ShapeFileSignature, ShpfLoadsLikeShpi) {
    StartedLibrary library;
    writeFileBytes("pics.fsh", threeShapeFile("SHPF", {"AAAA", "BBBB", "CCCC"}));
    const OwnedShapeFile file(loadshapeadr("pics", kMemLow));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(shapecount(file.get()), 3);
    // "BBBB" is the second entry and leads to the record at 58, whose pixels are 2. This shows
    // that the directory is read in the same way under either signature.
    EXPECT_EQ(markOf(findshape(file.get(), "BBBB")), 2);
}

TEST(ShapeFileSignature, AnyOtherSignatureIsFreedAndReportedWithWhatWasFound) {
    StartedLibrary library;
    writeFileBytes("pics.fsh", threeShapeFile("SHPX", {"AAAA", "BBBB", "CCCC"}));
    // Taken after the library has started and the file is written, so the load is the one thing
    // between the two readings. Equal values mean that the memory for the refused file was given
    // back.
    const int32_t freeBefore = classavailmem(kMemLow);
    RecordedReports reports;
    EXPECT_EQ(loadshapeadr("pics", kMemLow), nullptr);
    EXPECT_TRUE(
        reports.contains("loadshape - 'pics.fsh' UNRECOGNIZED SHAPEFILE SIGNITURE.\nFOUND 'SHPX'. "
                         "REQUIRES 'SHPI'.  USE XQ TO CONVERT?  ie XQ pics.fsh -fsh\n"));
    EXPECT_EQ(classavailmem(kMemLow), freeBefore);
    EXPECT_TRUE(library.everyBlockWasPurged());
}

TEST(ShapeFileSignature, WithReportsOffABadSignatureIsRefusedSilently) {
    StartedLibrary library;
    writeFileBytes("pics.fsh", threeShapeFile("ABCD", {"AAAA", "BBBB", "CCCC"}));
    RecordedReports reports;
    // The switch is global. EXPECT checks carry on after a failure, so the line that turns reports
    // on again is still reached. An ASSERT in between could return early and leave them off for
    // later tests.
    errorreporting = false;
    EXPECT_EQ(loadshapeadr("pics", kMemLow), nullptr);
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(library.everyBlockWasPurged()) << "freed as well";
}

TEST(ShapeFileLoadingPacked, APackedFileIsUnpackedOnLoad) {
    StartedLibrary library;
    const Bytes plain = threeShapeFile("SHPI", {"AAAA", "BBBB", "CCCC"});
    // The whole file is packed, header and directory included, so the count and the offsets make
    // sense only after unpacking. Index 2 then has to reach the record at offset 76 of the
    // unpacked bytes, whose mark is 3.
    writeFileBytes("pics.fsh", lzpacked(plain));
    const OwnedShapeFile file(loadshapeadr("pics", kMemLow));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(shapecount(file.get()), 3);
    EXPECT_EQ(markOf(getshape(file.get(), 2)), 3);
}

TEST(ShapeFileLoadingPath, APathThatDoesNotFitTheBufferIsRefused) {
    StartedLibrary library;
    // 5 folders of 100 characters and "pics": 509 characters, 513 with ".fsh", more than 512 with its end.
    std::string folder;
    // Each turn adds 99 letters and a slash, so the folder part ends at 5 * 100 = 500 characters.
    // Splitting it up keeps each single name short enough for common file systems while the whole
    // path gets close to the limit.
    for (int level = 0; level < 5; ++level) folder += std::string(99, static_cast<char>('a' + level)) + "/";
    const std::string path = folder + "pics";
    ASSERT_EQ(path.size(), 504U);
    const std::string longer = folder + std::string(10, 'p');
    // The file with the longer path really exists, so a null result below comes from the length of
    // the path and not from a missing file.
    writeFileBytes(longer + ".fsh", threeShapeFile("SHPI", {"AAAA", "BBBB", "CCCC"}));
    writeFileBytes(path + ".fsh", threeShapeFile("SHPI", {"AAAA", "BBBB", "CCCC"}));
    RecordedReports reports;
    const OwnedShapeFile fits(loadshapeadr(path, kMemLow));  // 508 characters and the end
    EXPECT_NE(fits, nullptr);
    EXPECT_EQ(loadshapeadr(longer, kMemLow), nullptr);  // 514 characters
}

TEST(ShapeFileLoadingPath, TheLongestPathThatFitsWithItsEndLoads) {
    StartedLibrary library;
    std::string folder;
    for (int level = 0; level < 5; ++level) folder += std::string(99, static_cast<char>('a' + level)) + "/";
    const std::string fitting = folder + std::string(7, 'f');  // 511 characters with ".fsh", 512 with the end
    const std::string oneMore = folder + std::string(8, 'f');  // 512 with ".fsh": no room for the end
    writeFileBytes(fitting + ".fsh", threeShapeFile("SHPI", {"AAAA", "BBBB", "CCCC"}));
    writeFileBytes(oneMore + ".fsh", threeShapeFile("SHPI", {"AAAA", "BBBB", "CCCC"}));
    RecordedReports reports;
    {
        // The inner block ends the life of this file before the purge check at the end of the
        // test. Without it the loaded file would still hold its memory there.
        const OwnedShapeFile fits(loadshapeadr(fitting, kMemLow));
        EXPECT_NE(fits, nullptr);
    }
    // The path given has 508 characters and would fit as it stands. It becomes too long only when
    // ".fsh" is added, so the length has to be judged with the extension counted.
    EXPECT_EQ(loadshapeadr(oneMore, kMemLow), nullptr);
    // At 520 characters this path is too long even before an extension is added.
    EXPECT_EQ(loadshapeadr(folder + std::string(20, 'f'), kMemLow), nullptr);
    EXPECT_TRUE(library.everyBlockWasPurged()) << "a refused path holds no memory";
}

TEST(ShapeFileLoadingMissing, AMissingFileGivesNull) {
    StartedLibrary library;
    RecordedReports reports;
    EXPECT_EQ(loadshapeadr("nothing", kMemLow), nullptr);
    EXPECT_TRUE(library.everyBlockWasPurged());
}

// The directory, by index and by name.
class ShapeDirectory : public testing::Test {
protected:
    // Members are built in the order they are declared: the memory first, then the bytes, then the
    // file that points into them. Moving the file above the bytes would make it view a buffer that
    // does not exist yet.
    StartedMemory memory;
    // Marks 2 and 3 share the name "DUPL", so the mark found tells which of the two entries a
    // search chose.
    Bytes bytes = threeShapeFile("SHPI", {"AAAA", "DUPL", "DUPL"});
    // A view into the bytes, not a copy. The vector must not grow or be replaced while this
    // pointer is in use.
    ShapeFile* file = asShapeFile(bytes);
};

TEST_F(ShapeDirectory, IndicesBelowTheCountGiveTheirShapesOthersNull) {
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(shapecount(file), 3);
    EXPECT_EQ(markOf(getshape(file, 0)), 1);
    EXPECT_EQ(markOf(getshape(file, 2)), 3);
    // The count is 3, so 3 is the first index past the end. It and -1 give null and do not read
    // beyond the directory.
    EXPECT_EQ(getshape(file, 3), nullptr);
    EXPECT_EQ(getshape(file, -1), nullptr);
    // The shape lies inside the loaded bytes at its stored offset, so it lives just as long as
    // they do.
    EXPECT_EQ(getshape(file, 0)->bytes(), bytes.data() + 40);
}

TEST_F(ShapeDirectory, NamesByIndexAreEmptyOutOfRange) {
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(getshapename(file, 0), "AAAA");
    EXPECT_EQ(getshapename(file, 2), "DUPL");
    EXPECT_EQ(getshapename(file, 3), "");
    EXPECT_EQ(getshapename(file, -1), "");
}

TEST_F(ShapeDirectory, TheLastOfTwoEntriesWithOneNameIsFound) {
    ASSERT_NE(file, nullptr);
    // The two entries carry marks 2 and 3. A search that stopped at the first match would give 2.
    EXPECT_EQ(markOf(findshape(file, "DUPL")), 3);
    EXPECT_EQ(markOf(locateshape(file, "DUPL")), 3);
    EXPECT_EQ(markOf(findshape(file, "AAAA")), 1);
    // Two entries of one name with another between them: the later is found, and the one between by its own name.
    Bytes apart = threeShapeFile("SHPI", {"KIT1", "KIT2", "KIT1"});
    ShapeFile* kits = asShapeFile(apart);
    ASSERT_NE(kits, nullptr);
    // Here the entries of one name have marks 1 and 3 and are not neighbours, so a search that
    // looked only one entry past a match would still give 1.
    EXPECT_EQ(markOf(findshape(kits, "KIT1")), 3);
    EXPECT_EQ(markOf(locateshape(kits, "KIT1")), 3);
    EXPECT_EQ(markOf(findshape(kits, "KIT2")), 2);
}

TEST_F(ShapeDirectory, AMissingNameIsReportedByLocateOnly) {
    ASSERT_NE(file, nullptr);
    RecordedReports reports;
    EXPECT_EQ(findshape(file, "NONE"), nullptr);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(locateshape(file, "NONE"), nullptr);
    EXPECT_TRUE(reports.contains("locateshape - 'NONE' SHAPE NOT FOUND IN ''"));
    // Clears the report of the call above, so that the last check sees only what the call with
    // reports off may have added.
    reports.clear();
    errorreporting = false;
    EXPECT_EQ(locateshape(file, "NONE"), nullptr);
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShapeDirectory, NamesCompareAllFourCharacters) {
    ASSERT_NE(file, nullptr);
    // "AAAB" differs from the stored "AAAA" in the last character alone, and "BAAA" below in the
    // first alone. A comparison that left out either end would find a shape here.
    EXPECT_EQ(findshape(file, "AAAB"), nullptr);
    EXPECT_EQ(findshape(file, "BAAA"), nullptr);
}

TEST(ShapeDirectoryEmpty, AnEmptyDirectoryFindsNothing) {
    StartedMemory memory;
    // The file is nothing but its 16-byte header, with a count of 0. It must still be accepted as
    // a shape file, and index 0 is already out of range.
    Bytes bytes = fileBytes("SHPI", {}, {});
    ShapeFile* file = asShapeFile(bytes);
    ASSERT_NE(file, nullptr);
    RecordedReports reports;
    EXPECT_EQ(shapecount(file), 0);
    EXPECT_EQ(getshape(file, 0), nullptr);
    EXPECT_EQ(findshape(file, "AAAA"), nullptr);
    EXPECT_EQ(locateshape(file, "AAAA"), nullptr);
}

// New shapes.
struct CreateCase {
    const char* name;
    int width, height, depth;
    // When false, the type and row bytes of the row are not looked at. When true, the report is
    // not.
    bool made;
    uint8_t type;
    int rowBytes;
    // Looked for anywhere in the recorded text, so a row may give the full message or just the
    // part that matters to it.
    const char* report;  // a fragment, or empty
};

class NewShape : public testing::TestWithParam<CreateCase> {};

TEST_P(NewShape, IsMadeWithinTheLimitsForAKnownDepth) {
    const CreateCase& row = GetParam();
    StartedMemory memory;
    RecordedReports reports;
    const OwnedShape shape(createshapeadr(row.width, row.height, row.depth, kMemLow));
    // Stops the test when the outcome is not the expected one, since the checks below read row
    // fields that were filled in for the other outcome.
    ASSERT_EQ(shape != nullptr, row.made);
    if (shape) {
        EXPECT_EQ(static_cast<uint8_t>(shape->type()), row.type);
        EXPECT_EQ(shape->width(), row.width);
        EXPECT_EQ(shape->height(), row.height);
        EXPECT_EQ(shaperowbytes(*shape), row.rowBytes);
        // The block is named after the size and depth asked for: 5 by 3 at 4 bits gives
        // "SHP5x3x4".
        const std::string blockName =
            "SHP" + std::to_string(row.width) + "x" + std::to_string(row.height) + "x" + std::to_string(row.depth);
        // Making a std::string from a null pointer is undefined, so a block without a name has to
        // stop the test first.
        ASSERT_NE(memblockname(shape.get()), nullptr);
        EXPECT_EQ(std::string(memblockname(shape.get())), blockName);
        // A new shape is linked to nothing. A leftover value here would send the getters for
        // attached blocks off into unrelated memory.
        EXPECT_EQ(shape->nextOffset(), 0);
        EXPECT_EQ(shape->hotX(), 0);
        EXPECT_EQ(shape->hotY(), 0);
        EXPECT_EQ(shape->x(), 0);
        EXPECT_EQ(shape->y(), 0);
        EXPECT_EQ(shape->yFlags(), 0);
        EXPECT_TRUE(reports.empty());
    } else {
        EXPECT_TRUE(reports.contains(row.report));
        EXPECT_TRUE(memory.everyBlockWasPurged()) << "a refusal holds no block";
    }
}

// Both limits are inclusive, and 0 is a valid width while -1 is not. The widest and the tallest
// shapes are 1 in the other direction, so they stay small. Rows round up to whole bytes: 5 pixels
// of 4 bits are 20 bits and take 3 bytes, 9 pixels of 1 bit take 2. Fifteen bits use two full
// bytes a pixel, so 3 pixels take 6.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NewShape,
    testing::Values(CreateCase{"four_bits_round_rows_up_to_bytes", 5, 3, 4, true, 0x7A, 3, ""},
                    CreateCase{"no_width_is_allowed", 0, 10, 8, true, 0x7B, 0, ""},
                    CreateCase{"the_widest", 16384, 1, 8, true, 0x7B, 16384, ""},
                    CreateCase{"one_wider_is_refused", 16385, 1, 8, false, 0, 0,
                               "createshape - INVALID SHAPE DIMENSIONS\nrequested: 16385x1x8 maximum: 16384x8192\n"},
                    CreateCase{"the_tallest", 1, 8192, 8, true, 0x7B, 1, ""},
                    CreateCase{"one_taller_is_refused", 1, 8193, 8, false, 0, 0, "maximum: 16384x8192"},
                    CreateCase{"a_negative_width_is_refused", -1, 1, 8, false, 0, 0, "requested: -1x1x8"},
                    CreateCase{"a_negative_height_is_refused", 1, -1, 8, false, 0, 0, "INVALID SHAPE DIMENSIONS"},
                    CreateCase{"fifteen_bits_take_two_bytes", 3, 2, 15, true, 0x7E, 6, ""},
                    CreateCase{"sixteen_bits", 3, 2, 16, true, 0x78, 6, ""},
                    CreateCase{"twenty_four_bits", 3, 2, 24, true, 0x7F, 9, ""},
                    CreateCase{"thirty_two_bits", 3, 2, 32, true, 0x7D, 12, ""},
                    CreateCase{"one_bit_rows_round_up_to_bytes", 9, 2, 1, true, 0x79, 2, ""},
                    CreateCase{"an_unknown_depth_is_refused", 3, 2, 12, false, 0, 0,
                               "BPP MUST BE 1,4,8,15,16,24,OR 32"},
                    CreateCase{"two_bits_are_no_depth", 3, 2, 2, false, 0, 0, "requested: 3x2x2"},
                    CreateCase{"seven_bits_are_no_depth", 3, 4, 7, false, 0, 0,
                               "createshape - INVALID DEPTH\nrequested: 3x4x7 BPP MUST BE 1,4,8,15,16,24,OR 32\n"}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

TEST(NewShapeDepth, NoDepthAndNoDisplayModeMeansEightBits) {
    StartedMemory memory;
    const OwnedShape shape(createshapeadr(4, 2, 0, kMemLow));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(static_cast<uint8_t>(shape->type()), 0x7B);
    // 16 header bytes and 4 * 2 pixels of one byte each, 24 in all.
    EXPECT_EQ(shapesize(*shape), 16 + 8);
}

TEST(NewShapeQuiet, WithReportsOffARefusalSaysNothing) {
    StartedMemory memory;
    RecordedReports reports;
    errorreporting = false;
    // The first call fails on its width and the second on its depth, so both kinds of refusal are
    // shown to keep quiet.
    EXPECT_EQ(createshapeadr(16385, 1, 8, kMemLow), nullptr);
    EXPECT_EQ(createshapeadr(1, 1, 7, kMemLow), nullptr);
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
}

TEST(NewShapeMemory, NoRoomIsCountedAndReportedWithTheSize) {
    // The library gets 1 MiB, far less than the 8 MiB shape asked for below. The size is within
    // the limits for shapes, so the refusal can come only from the memory.
    StartedMemory memory(0x100000);
    RecordedReports reports;
    // The counter is global and may already have counted in earlier tests, so the check is on the
    // change and not on a fixed value.
    const int32_t before = outofmemorycount;
    const int32_t freeBefore = classavailmem(kMemLow);
    // 16 + 8192 rows of 1024 bytes: 8388624 bytes.
    EXPECT_EQ(createshapeadr(1024, 8192, 8, kMemLow), nullptr);
    EXPECT_EQ(outofmemorycount, before + 1);
    EXPECT_TRUE(reports.contains("createshapeadr - OUT OF MEMORY"));
    // The size reported includes the 16-byte header: 1024 * 8192 = 8388608 for the pixels, then 16
    // more. The amount available is left out of the check because it depends on the state of the
    // memory.
    EXPECT_TRUE(reports.contains("requested: 1024x8192x8 bytes: 8388624 available: "));
    EXPECT_EQ(classavailmem(kMemLow), freeBefore);
}

TEST(NewShapeMemory, NoRoomWithReportsOffIsNotCounted) {
    StartedMemory memory(0x100000);
    RecordedReports reports;
    const int32_t before = outofmemorycount;
    errorreporting = false;
    EXPECT_EQ(createshapeadr(1024, 8192, 8, kMemLow), nullptr);
    errorreporting = true;
    // The count goes up together with the report. Callers that turn reports off have just the null
    // result to tell them that memory ran out.
    EXPECT_EQ(outofmemorycount, before);
    EXPECT_TRUE(reports.empty());
}

// Row bytes and sizes of stored records.
struct RowCase {
    const char* name;
    uint8_t type;
    int16_t width, height;
    int rowBytes;
    // Header and rows together, 16 + rowBytes * height, but 0 when the width or the height is 0:
    // the header alone does not count as a size.
    int size;
};

class ShapeRows : public testing::TestWithParam<RowCase> {};

TEST_P(ShapeRows, RoundToBytesOrToSixteenBits) {
    const RowCase& row = GetParam();
    StartedMemory memory;
    ByteWriter out;
    header(out, row.type, 0, row.width, row.height);
    // Provides just the pixel bytes that the row expects, which is none at all when the width or
    // height is 0.
    out.zeros(static_cast<size_t>(row.rowBytes * row.height));
    Bytes bytes = out.take();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    EXPECT_EQ(shaperowbytes(shape), row.rowBytes);
    EXPECT_EQ(shapesize(shape), row.size);
}

// Padded types round each row up to an even number of bytes, the others to whole bytes. Five 4-bit
// pixels take 20 bits: 3 bytes as type 0x7A, 4 as type 0x40, so two rows make 16 + 2 * 4 = 24.
// Three 24-bit pixels take 9 bytes, or 10 when padded. Seventeen 1-bit pixels need 3 bytes and are
// padded to 4.
INSTANTIATE_TEST_SUITE_P(
    Types, ShapeRows,
    testing::Values(
        RowCase{"four_bit_five_pixels", 0x7A, 5, 2, 3, 22}, RowCase{"four_bit_padded_five_pixels", 0x40, 5, 2, 4, 24},
        RowCase{"four_bit_padded_four_pixels", 0x40, 4, 1, 2, 18},
        RowCase{"fifteen_bit_swapped_padded_three_pixels", 0x42, 3, 1, 6, 22},
        RowCase{"one_bit_nine_pixels", 0x79, 9, 1, 2, 18}, RowCase{"one_bit_eight_pixels", 0x79, 8, 1, 1, 17},
        RowCase{"one_bit_padded_seventeen_pixels", 0x44, 17, 1, 4, 20},
        RowCase{"one_bit_padded_sixteen_pixels", 0x44, 16, 1, 2, 18},
        RowCase{"eight_bit_is_its_width", 0x7B, 7, 3, 7, 37}, RowCase{"eight_bit_padded_odd_width", 0x41, 7, 1, 8, 24},
        RowCase{"eight_bit_padded_even_width", 0x41, 4, 1, 4, 20},
        RowCase{"one_bit_padded_nine_pixels", 0x44, 9, 1, 2, 18}, RowCase{"fifteen_bit", 0x7E, 3, 1, 6, 22},
        RowCase{"five_six_five", 0x78, 1, 1, 2, 18}, RowCase{"four_four_four_four", 0x6D, 3, 1, 6, 22},
        RowCase{"twenty_four_bit", 0x7F, 3, 1, 9, 25}, RowCase{"twenty_four_bit_padded", 0x43, 3, 1, 10, 26},
        RowCase{"thirty_two_bit", 0x7D, 3, 1, 12, 28}, RowCase{"no_height_has_no_size", 0x7B, 4, 0, 4, 0},
        RowCase{"no_width_has_no_size", 0x7B, 0, 4, 0, 0}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(PackedShapeRows, RowsOfAPackedShapeAreRefused) {
    StartedMemory memory;
    ByteWriter out;
    // 0xFB is 0x7B, the 8-bit type, with its top bit set as well. The width and height stay those
    // of the unpacked picture.
    header(out, 0xFB, 0, 4, 3);
    out.bytes(lzpacked(Bytes(12, 7)));
    Bytes bytes = out.take();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    RecordedReports reports;
    // The value returned is not checked: a packed shape has no rows of fixed length, so the report
    // is what counts.
    shaperowbytes(shape);
    EXPECT_TRUE(reports.contains("shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE fb"));
}

TEST(PackedShapeSize, IsTheUnpackedSizeAndTheHeader) {
    StartedMemory memory;
    ByteWriter out;
    header(out, 0xFB, 0, 4, 3);
    out.bytes(lzpacked(Bytes(12, 7)));
    Bytes bytes = out.take();
    RecordedReports reports;
    // The packed data says that it unpacks to 12 bytes, and with the 16 of the header that makes
    // 28. The length of the packed data itself plays no part.
    EXPECT_EQ(shapesize(*reinterpret_cast<ShapeRecord*>(bytes.data())), 28);
    EXPECT_TRUE(reports.empty());
}

TEST(PackedShapeSize, DataWithNoKnownSizeIsReportedWithItsFirstLongBigEndian) {
    StartedMemory memory;
    ByteWriter out;
    header(out, 0xFB, 0, 4, 3);
    // Stored low byte first, this gives the bytes 01 02 03 04. Read high byte first they are
    // 0x01020304, which the report prints without the leading zero as 1020304.
    out.u32(0x04030201);
    out.u32(0);
    Bytes bytes = out.take();
    RecordedReports reports;
    EXPECT_EQ(shapesize(*reinterpret_cast<ShapeRecord*>(bytes.data())), 0);
    EXPECT_TRUE(reports.contains("shapesize - UNABLE TO DETERMINE SIZE OF PACKED SHAPE DATA"));
    EXPECT_TRUE(reports.contains("FIRST LONG OF SHAPE DATA IS 1020304"));
}

// Depths of the type codes, shapes and tables alike.
TEST(ShapeTypeDepths, EachCodeHasItsBitsAndEachDepthItsCode) {
    // The packed bit does not change the depth, so 0xFB has 8 bits like 0x7B. A depth of 0 is the
    // answer for codes without one, such as the comment 0x6F, the hot spots 0x7C and unknown
    // codes.
    const std::vector<std::pair<int, int>> codes = {
        {0x79, 1},  {0x7A, 4},  {0x7B, 8},  {0x7E, 15}, {0x78, 16}, {0x6D, 16}, {0x7F, 24}, {0x7D, 32}, {0x44, 1},
        {0x40, 4},  {0x41, 8},  {0x42, 15}, {0x43, 24}, {0x22, 24}, {0x24, 24}, {0x29, 16}, {0x2A, 32}, {0x2C, 32},
        {0x2E, 32}, {0x2D, 15}, {0x23, 0},  {0x05, 0},  {0x7C, 0},  {0x6F, 0},  {0xFB, 8},  {0x00, 0},  {0x45, 0}};
    for (const auto& [code, bits] : codes) {
        EXPECT_EQ(shapetypebpp(static_cast<ShapeType>(code)), bits) << "type " << code;
        ByteWriter out;
        header(out, static_cast<uint8_t>(code), 0, 1, 1);
        Bytes record = out.take();
        EXPECT_EQ(shapebpp(*reinterpret_cast<ShapeRecord*>(record.data())), bits) << "a record of type " << code;
    }
    // The way back is not a full inverse. Several codes share a depth, and one of them is picked:
    // 16 bits gives 0x78 and never 0x6D, 24 bits gives 0x7F and not the padded 0x43. Depths
    // without a code give 0.
    const std::vector<std::pair<int, int>> depths = {{1, 0x79},  {4, 0x7A},  {8, 0x7B},  {15, 0x7E},
                                                     {16, 0x78}, {24, 0x7F}, {32, 0x7D}, {0, 0},
                                                     {2, 0},     {17, 0},    {12, 0}};
    for (const auto& [depth, code] : depths) {
        EXPECT_EQ(static_cast<int>(shapetypeofbpp(depth)), code) << "depth " << depth;
    }
}

// Header words: a signed 24-bit link, signed sizes and hot spot, 12-bit positions under four flags.
TEST(ShapeHeaderWords, SizesAreSignedAndPositionsKeepTheirFlags) {
    ByteWriter out;
    // The upper 24 bits are 0xFFFFF0, which is -16 once the sign is extended. The low byte 0x7B is
    // the type and must not leak into the link.
    out.u32(0xFFFFF07B);  // the next block 16 bytes back
    out.i16(-2);
    out.i16(3);
    out.i16(-5);
    out.i16(7);
    out.u16(0xA800);  // flags 0xA, position -2048
    out.u16(0x57FF);  // flags 0x5, position 2047
    Bytes bytes = out.take();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    EXPECT_EQ(shape.nextOffset(), -16);
    EXPECT_EQ(shape.width(), -2);
    EXPECT_EQ(shape.hotX(), -5);
    EXPECT_EQ(shape.hotY(), 7);
    EXPECT_EQ(shape.x(), -2048);
    EXPECT_EQ(shape.xFlags(), 0xA);
    EXPECT_EQ(shape.y(), 2047);
    EXPECT_EQ(shape.yFlags(), 5);
    // Both positions are replaced while the flags stay. -1 is 0xFFF in 12 bits and goes under
    // flags 0xA as 0xAFFF, and 1 goes under flags 0x5 as 0x5001. Without the cut to 12 bits, the
    // sign bits of -1 would overwrite the flags.
    shape.setPosition(-1, 1);
    EXPECT_EQ(bytes[12] | bytes[13] << 8, 0xAFFF);
    EXPECT_EQ(bytes[14] | bytes[15] << 8, 0x5001);
    // Changes the three link bytes in place, low byte first, and leaves the type byte before them
    // alone. With the top bit now clear, the link reads as the positive 0x1234.
    bytes[1] = 0x34;
    bytes[2] = 0x12;
    bytes[3] = 0x00;
    EXPECT_EQ(shape.nextOffset(), 0x1234);
}

// Attached blocks. Layout: a 2x1 8-bit shape at 0 (18 bytes, next +18), a comment at 18 ("hi", next +12), hot spots
// at 30 (next +12), a 565 table at 42 (2 entries, next +20), an ARGB table at 62 (1 entry, next 0).
class AttachedBlocks : public testing::Test {
protected:
    // Builds a new buffer on each call, so the caller has to keep it alive while using pointers
    // into it. Links count from the start of the block that holds them: the comment at 18 with
    // link 12 leads to 30. A block that changes length needs a new link, and the offsets in the
    // tests change with it.
    Bytes bytes() {
        ByteWriter out;
        header(out, 0x7B, 18, 2, 1);
        out.u8(1);
        out.u8(2);
        out.u32(12u << 8 | 0x6F);  // comment at 18
        // Comments and hot spots have a short header of 8 bytes, where shapes and tables have 16.
        // Their data therefore starts 8 bytes into the block.
        out.u32(0);
        out.text("hi");
        // The first zero ends the text, which is read as a C string. The second fills the data up
        // to 4 bytes, so that the block has the 12 bytes its link states.
        out.u8(0);
        out.u8(0);
        out.u32(12u << 8 | 0x7C);  // hot spots at 30
        out.u32(0);
        out.u16(0x1234);
        out.u16(0x5678);
        header(out, 0x29, 20, 2, 1);  // 565 table at 42
        out.u16(0xF800);
        out.u16(0x07E0);
        // A link of 0 ends the chain. This second table is there to show that a search from the
        // shape stops at the table before it.
        header(out, 0x2A, 0, 1, 1);  // ARGB table at 62
        out.u32(0xFF102030);
        return out.take();
    }
    StartedMemory memory;
};

TEST_F(AttachedBlocks, EachGetterFindsTheFirstBlockOfItsKindAlongTheChain) {
    Bytes chain = bytes();
    ShapeRecord* shape = asShape(std::span<uint8_t>(chain));
    ASSERT_NE(shape, nullptr);
    RecordedReports reports;
    const ShapeRecord* table = getshapeclut(shape);
    ASSERT_NE(table, nullptr);
    // The walk steps over the comment and the hot spots and stops at the table at 42, without
    // going on to the one at 62.
    EXPECT_EQ(table->bytes(), chain.data() + 42);
    // The getter gives the data and not the block: 30 + 8 = 38. The comment works in the same way,
    // 18 + 8 = 26. The table getter above gives the block itself, since a table is a record of its
    // own.
    EXPECT_EQ(getshapehotspots(*shape), chain.data() + 38);
    ASSERT_NE(getshapecomment(*shape), nullptr);
    EXPECT_EQ(getshapecomment(*shape), reinterpret_cast<const char*>(chain.data() + 26));
    EXPECT_STREQ(getshapecomment(*shape), "hi");
    EXPECT_TRUE(reports.empty());

    // Two comments: the walk stops at the first.
    ByteWriter out;
    header(out, 0x7B, 18, 2, 1);
    out.u16(0);
    out.u32(12u << 8 | 0x6F);  // "one" at 18
    out.u32(0);
    out.text("one");
    out.u8(0);
    out.u32(0x6F);  // "two" at 30, the last block
    out.u32(0);
    out.text("two");
    out.u8(0);
    Bytes twice = out.take();
    ShapeRecord* first = asShape(std::span<uint8_t>(twice));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(getshapecomment(*first), nullptr);
    EXPECT_STREQ(getshapecomment(*first), "one");
}

TEST_F(AttachedBlocks, AWalkFromAColourTableFindsThatTable) {
    Bytes chain = bytes();
    ShapeRecord* table = reinterpret_cast<ShapeRecord*>(chain.data() + 42);
    // The walk looks at the block it starts from before it follows the link. Otherwise this call
    // would give the table at 62.
    EXPECT_EQ(getshapeclut(table), table);
    ShapeRecord* last = reinterpret_cast<ShapeRecord*>(chain.data() + 62);
    EXPECT_EQ(getshapeclut(last), last);
    // Links here lead only forward, from 42 to 62. The comment at 18 and the hot spots at 30 lie
    // behind the start and cannot be reached.
    EXPECT_EQ(getshapecomment(*table), nullptr);
    EXPECT_EQ(getshapehotspots(*table), nullptr);
}

TEST_F(AttachedBlocks, AShapeWithoutBlocksHasNone) {
    ByteWriter out;
    header(out, 0x7B, 0, 2, 1);
    out.u16(0);
    Bytes single = out.take();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(single.data());
    RecordedReports reports;
    EXPECT_EQ(getshapeclut(&shape), nullptr);
    EXPECT_EQ(getshapehotspots(shape), nullptr);
    EXPECT_EQ(getshapecomment(shape), nullptr);
    // A null shape is allowed here and gives null without a report. The other two getters are
    // handed the shape itself and so have no such case.
    EXPECT_EQ(getshapeclut(static_cast<ShapeRecord*>(nullptr)), nullptr);
    EXPECT_TRUE(reports.empty());
}

struct TableKindCase {
    const char* name;
    uint8_t type;
    bool isTable;
};

class ColourTableKinds : public testing::TestWithParam<TableKindCase> {};

TEST_P(ColourTableKinds, OnlyTheEightTableTypesAreColourTables) {
    const TableKindCase& row = GetParam();
    StartedMemory memory;
    ByteWriter out;
    header(out, 0x7B, 18, 2, 1);
    out.u16(0);
    // The block under test is the last in the chain. When its type is not a table, the walk runs
    // into the end and has to give null.
    header(out, row.type, 0, 1, 1);
    out.u32(0);
    Bytes bytes = out.take();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    const ShapeRecord* found = getshapeclut(&shape);
    EXPECT_EQ(found == reinterpret_cast<ShapeRecord*>(bytes.data() + 18), row.isTable);
    // The check above would also pass for some other wrong pointer, so a type that is no table has
    // to give null as well.
    if (!row.isTable) {
        EXPECT_EQ(found, nullptr);
    }
}

// The table types are not one unbroken range: 0x2B lies between two of them and is refused. 0x21
// and 0x2F are the neighbours just outside. The type therefore has to be compared with the known
// codes, not with a lowest and a highest value.
INSTANTIATE_TEST_SUITE_P(
    Types, ColourTableKinds,
    testing::Values(TableKindCase{"vga_table", 0x22, true}, TableKindCase{"fifteen_bit_table", 0x23, true},
                    TableKindCase{"rgb_table", 0x24, true}, TableKindCase{"five_six_five_table", 0x29, true},
                    TableKindCase{"argb_table", 0x2A, true}, TableKindCase{"five_six_five_alpha_table", 0x2C, true},
                    TableKindCase{"one_five_five_five_table", 0x2D, true},
                    TableKindCase{"one_five_five_five_alpha_table", 0x2E, true},
                    TableKindCase{"type_below_the_tables", 0x21, false}, TableKindCase{"type_between", 0x2B, false},
                    TableKindCase{"type_above_the_tables", 0x2F, false}, TableKindCase{"hot_spots", 0x7C, false},
                    TableKindCase{"comment", 0x6F, false}),
    [](const testing::TestParamInfo<TableKindCase>& info) { return std::string(info.param.name); });

TEST(AttachedBlocksInvalid, AnInvalidShapeTypeIsReportedByEachGetter) {
    StartedMemory memory;
    ByteWriter out;
    header(out, 0x05, 0, 1, 1);
    out.u8(0);
    Bytes bytes = out.take();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    RecordedReports reports;
    // The result is not looked at, here or for the other two getters. What matters is that each
    // report starts with the name of the getter called and shows the type as two hex digits.
    getshapeclut(&shape);
    EXPECT_TRUE(reports.take("getshapeclut - INVALID SHAPE TYPE ($05)\n"));
    getshapehotspots(shape);
    EXPECT_TRUE(reports.take("getshapehotspots - INVALID SHAPE TYPE ($05)\n"));
    getshapecomment(shape);
    EXPECT_TRUE(reports.take("getshapecomment - INVALID SHAPE TYPE ($05)\n"));
}

// Only types with a depth may start a walk: the fifteen-bit table of 256 entries and the comment have none.
TEST(AttachedBlocksInvalid, AWalkFromABlockWithoutADepthIsReported) {
    StartedMemory memory;
    // Type 0x23 does count as a colour table when a walk reaches it through a link. It still
    // cannot be the start of one, because the start is judged by its depth and this type has a
    // depth of 0.
    for (const uint8_t type : {0x23, 0x6F, 0x7C}) {
        ByteWriter out;
        header(out, type, 0, 1, 1);
        out.u32(0);
        Bytes bytes = out.take();
        ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
        RecordedReports reports;
        getshapeclut(&shape);
        char expected[64];
        // The message is about 40 characters long and fits the 64 of the buffer. snprintf would
        // cut a longer one short, and the comparison would then be made with an incomplete text.
        std::snprintf(expected, sizeof expected, "getshapeclut - INVALID SHAPE TYPE ($%02x)", type);
        EXPECT_TRUE(reports.take(expected)) << type;
    }
}

}  // namespace
