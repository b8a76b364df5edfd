// The waiting file calls and the whole-file loaders: what each returns, what each reports, and that every op and every
// block on a failed path is given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/file/file_handles.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Drives the waiting calls and the loaders against real files that the tests lay down first, then
// compares bytes, sizes, block names and recorded reports with what went in. Contents come from a
// byte pattern or from small archives built in memory, so a result can be checked without stored
// samples. The fixture starts the library and notes how many file ops are free; a test that ends
// with the op check proves that its calls, failed ones included, returned theirs. Loaded blocks
// belong to the caller, so a test purges them before it asks whether every block is gone. Tables
// of cases hold the edges of the piece size, the header block and the priorities.
constexpr int32_t kPiece = 8192;
constexpr int32_t kSmallHeader = 2704;

// The term i / 251 keeps one piece from looking like the next. With i * 7 alone the pattern would
// repeat every 256 bytes, and 8192 is a multiple of 256, so a piece read twice or put in the wrong
// place would go unnoticed. With it, byte 0 is 0 while byte 8192 is 0 + 32 = 32.
Bytes counting(int32_t count) {
    Bytes bytes(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

// The caller must make sure that at + 3 is inside the bytes, as nothing is checked here. The bytes
// are widened to uint32_t before the shift, because a plain byte would become a signed int and
// 0x80 << 24 does not fit in one.
uint32_t bigEndianWord(const Bytes& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// An archive of `count` entries whose names have `nameLength` characters, the last one `lastExtra` more.
Bytes archiveOf(int count, size_t nameLength, size_t lastExtra) {
    std::vector<BigMember> members;
    // The number gives each name six differing digits before the padding, so nameLength has to be
    // at least 6: a smaller one would cut digits off and could make names equal. With 3 entries
    // and length 12 the last name is 100002xxxxxx.
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(100000 + i);
        name.resize(nameLength + (i == count - 1 ? lastExtra : 0), 'x');
        members.push_back({name, {static_cast<uint8_t>(i), 2, 3}});
    }
    return writebigfile(members);
}

class WholeFileLoaders : public testing::Test {
protected:
    // Must stay above freeOpsAtStart. Members are initialised in the order they are declared, so
    // the library is running by the time the free ops are counted.
    StartedLibrary library;
    int32_t freeOpsAtStart = FILE_freeops();

    // Compares with the count at the start instead of a fixed number, so it holds whatever the
    // size of the pool. It has to come after the handles are closed.
    void expectEveryOpGivenBack() const { EXPECT_EQ(FILE_freeops(), freeOpsAtStart); }
};

// Reads are cut into pieces of 8192 bytes; a piece that comes back short is the end of the file.
struct PieceCase {
    const char* name;
    // The expected count is the smaller of count and what lies between offset and fileLength:
    // 20000 bytes asked for at offset 10000 of a 20000-byte file give 10000.
    int32_t fileLength;
    int32_t offset;
    int32_t count;
    int32_t expected;
};
// The rows sit on both sides of the piece edge. A count of 20000 is read as 8192 + 8192 + 3616; in
// a file of 10000 bytes the second piece brings only 1808 and ends the read. When the file is
// exactly 8192 long the first piece is full, so the end shows only when the next piece brings
// nothing, and the total must still be 8192.
constexpr PieceCase kPieceCases[] = {
    {"one byte short of a piece", 30000, 0, kPiece - 1, kPiece - 1},
    {"exactly one piece", 30000, 0, kPiece, kPiece},
    {"one byte into a second piece", 30000, 0, kPiece + 1, kPiece + 1},
    {"two whole pieces and a short third", 30000, 0, 20000, 20000},
    {"from an offset, across pieces", 30000, 100, 20000, 20000},
    {"a file that ends inside the second piece", 10000, 0, 20000, 10000},
    {"from an offset to an end inside the second piece", 20000, 10000, 20000, 10000},
    {"a file that ends on a piece's edge", kPiece, 0, 20000, kPiece},
    {"a file that ends one byte past a piece", kPiece + 1, 0, 20000, kPiece + 1},
    {"an offset at the end of the file", 10000, 10000, 100, 0},
    {"an empty file", 0, 0, 100, 0},
};

TEST_F(WholeFileLoaders, ReadsInPiecesGiveEveryByteUpToTheEnd) {
    for (const auto& c : kPieceCases) {
        SCOPED_TRACE(c.name);
        const Bytes file = counting(c.fileLength);
        writeFileBytes("pieces.bin", file);
        FileHandle handle = kNoFile;
        ASSERT_TRUE(FILE_syncopen("pieces.bin", FileOpenMode::Read, 50, handle));
        // Sixteen bytes more than the read may fill, all 0xEE, so that the byte just past the span
        // shows whether a last piece was read at full size instead of being cut to what is left of
        // the count.
        std::vector<uint8_t> buffer(static_cast<size_t>(c.count) + 16, 0xEE);
        const int32_t got = FILE_syncread(handle, c.offset, std::span(buffer).first(static_cast<size_t>(c.count)), 50);
        EXPECT_EQ(got, c.expected);
        for (int32_t i = 0; i < c.expected; ++i) {
            // Compared from c.offset on, so a piece that forgot to add the starting offset or the
            // pieces before it is caught. The loop stops at the first difference, since one wrong
            // piece would otherwise log thousands of failures.
            if (buffer[static_cast<size_t>(i)] != file[static_cast<size_t>(c.offset + i)]) {
                ADD_FAILURE() << "byte " << i << " differs";
                break;
            }
        }
        EXPECT_EQ(buffer[static_cast<size_t>(c.count)], 0xEE) << "written past the buffer";
        EXPECT_EQ(FILE_syncsize(handle, 50), c.fileLength);
        // Closed inside the loop, because the next case writes pieces.bin again and the op count
        // below is taken for each case.
        EXPECT_TRUE(FILE_syncclose(handle, 50));
        expectEveryOpGivenBack();
    }
}

// The offset must lie inside the file: a seek past the end lands on the end, so the file is laid down first.
TEST_F(WholeFileLoaders, WritesInPiecesWriteEveryByteAtTheirOffset) {
    // 16389 bytes: two full pieces and a third of 5, so the write has to carry both its file
    // offset and its place in the data across two edges.
    const Bytes data = counting(2 * kPiece + 5);
    FileHandle handle = kNoFile;
    ASSERT_TRUE(FILE_syncopen("fresh.bin", FileOpenMode::Replace, 50, handle));
    EXPECT_EQ(FILE_syncwrite(handle, 0, data, 50), 2 * kPiece + 5);
    EXPECT_EQ(FILE_syncsize(handle, 50), 2 * kPiece + 5);
    EXPECT_TRUE(FILE_syncclose(handle, 50));
    EXPECT_EQ(readFileBytes("fresh.bin"), data);

    // The file is 16404 bytes of 0xEE. Writing 16389 bytes at offset 3 ends at 16392, which leaves
    // 3 old bytes in front and 12 behind; the comparison with expected checks both margins along
    // with the data.
    writeFileBytes("written.bin", Bytes(2 * kPiece + 20, 0xEE));
    ASSERT_TRUE(FILE_syncopen("written.bin", FileOpenMode::Update, 50, handle));
    EXPECT_EQ(FILE_syncwrite(handle, 3, data, 50), 2 * kPiece + 5);
    EXPECT_EQ(FILE_syncsize(handle, 50), 2 * kPiece + 20) << "a write inside the file does not grow it";
    EXPECT_TRUE(FILE_syncclose(handle, 50));
    Bytes expected(2 * kPiece + 20, 0xEE);
    std::copy(data.begin(), data.end(), expected.begin() + 3);
    EXPECT_EQ(readFileBytes("written.bin"), expected);

    ASSERT_TRUE(FILE_syncopen("written.bin", FileOpenMode::Update, 50, handle));
    // Starts 2 bytes before the end at 16402 and writes 8193 bytes, so the file ends at 24595,
    // which is 3 * 8192 + 19. The start still lies inside the file, as the rule above demands.
    EXPECT_EQ(FILE_syncwrite(handle, 2 * kPiece + 18, Bytes(kPiece + 1, 0x5A), 50), kPiece + 1);
    EXPECT_EQ(FILE_syncsize(handle, 50), 3 * kPiece + 19) << "a write past the end grows the file";
    EXPECT_TRUE(FILE_syncsetend(handle, 10, 50));
    EXPECT_EQ(FILE_syncsize(handle, 50), 10);
    EXPECT_TRUE(FILE_syncclose(handle, 50));
    const Bytes back = readFileBytes("written.bin");
    ASSERT_EQ(back.size(), 10u);
    // After the cut to 10 bytes, the first 3 are the old filling and the other 7 are the start of
    // data from the earlier write at offset 3.
    EXPECT_EQ(Bytes(back.begin() + 3, back.end()), Bytes(data.begin(), data.begin() + 7));
    expectEveryOpGivenBack();
}

TEST_F(WholeFileLoaders, TheWaitingCallsAnswerForFilesThatAreAndAreNot) {
    writeFileBytes("here.bin", counting(5));
    // Any value other than kNoFile will do: it shows that a failed open overwrites the caller's
    // handle, so a stale one cannot be used by mistake.
    FileHandle handle = 77;
    EXPECT_FALSE(FILE_syncopen("missing.bin", FileOpenMode::Read, 50, handle));
    EXPECT_EQ(handle, kNoFile);
    EXPECT_TRUE(FILE_syncexists("here.bin", 50));
    EXPECT_FALSE(FILE_syncexists("missing.bin", 50));
    EXPECT_TRUE(fileexists("here.bin"));
    EXPECT_FALSE(fileexists("missing.bin"));
    EXPECT_TRUE(FILE_syncdelete("here.bin", 50));
    EXPECT_FALSE(fileexists("here.bin"));
    EXPECT_FALSE(std::filesystem::exists("here.bin"));
    EXPECT_FALSE(FILE_syncdelete("here.bin", 50));
    // Negative like the ids of registered archives, but never given out here, so the refusal comes
    // from the lookup and not from the sign.
    EXPECT_FALSE(FILE_syncremovebig(-12345, 50));
    expectEveryOpGivenBack();
}

TEST_F(WholeFileLoaders, AnArchiveIsRegisteredAndRemovedOnce) {
    writeFileBytes("kit.big", writebigfile(std::vector<BigMember>{{"home.bin", {1, 2, 3}}}));
    FileBigId archive = 0;
    ASSERT_TRUE(FILE_syncaddbig("kit.big", kMemLow, 50, archive));
    // Registered ids are below zero, which leaves 0 free to mean no archive; the failed call
    // further down must store that 0 over the 5 it was handed.
    EXPECT_LT(archive, 0);
    EXPECT_TRUE(FILE_syncexists("home.bin", 50)) << "an entry of a registered archive exists";
    EXPECT_TRUE(FILE_syncremovebig(archive, 50));
    EXPECT_FALSE(FILE_syncexists("home.bin", 50));
    EXPECT_FALSE(FILE_syncremovebig(archive, 50)) << "no longer registered";
    FileBigId none = 5;
    EXPECT_FALSE(FILE_syncaddbig("missing.big", kMemLow, 50, none));
    EXPECT_EQ(none, 0);
    expectEveryOpGivenBack();
}

// A file that does not open is the missing-file table's, in loading_rules_test.cpp.
TEST_F(WholeFileLoaders, FileSizeGivesTheLengthInBothForms) {
    writeFileBytes("sized.bin", counting(1234));
    RecordedReports reports;
    EXPECT_EQ(filesize("sized.bin"), 1234);
    EXPECT_EQ(filesizequiet("sized.bin"), 1234);
    EXPECT_TRUE(reports.empty());
    expectEveryOpGivenBack();
}

TEST_F(WholeFileLoaders, ALoadedFileIsABlockNamedByItsPath) {
    const Bytes file = counting(3 * kPiece + 11);
    writeFileBytes("teams/home.bin", file);
    const std::span<uint8_t> loaded = loadfileadr("teams/home.bin", kMemLow);
    ASSERT_NE(loaded.data(), nullptr);
    EXPECT_EQ(Bytes(loaded.begin(), loaded.end()), file);
    // The block is exactly as long as the file, 24587 bytes, with no rounding up to a whole piece.
    EXPECT_EQ(memblocksize(loaded.data()), 3 * kPiece + 11);
    ASSERT_NE(memblockname(loaded.data()), nullptr);
    EXPECT_STREQ(memblockname(loaded.data()), "teams/home.bin");
    EXPECT_TRUE(purgememadr(loaded.data()));
    // A name as the game writes it, with back slashes and in any case, finds the same file and names the block.
    EXPECT_EQ(filesize("TEAMS\\Home.BIN"), 3 * kPiece + 11);
    const std::span<uint8_t> named = loadfileadr("TEAMS\\Home.BIN", kMemLow);
    ASSERT_NE(named.data(), nullptr);
    EXPECT_EQ(Bytes(named.begin(), named.end()), file);
    // The name is the path just as the caller passed it, not the form used to find the file. Code
    // that looks for a block by name has to use the same spelling as the load.
    EXPECT_STREQ(memblockname(named.data()), "TEAMS\\Home.BIN");
    purgememadr(named.data());

    // An empty file still loads: only a failure gives null.
    writeFileBytes("empty.bin", Bytes{});
    const std::span<uint8_t> empty = loadfileadr("empty.bin", kMemLow);
    // Success has to be judged by data() and not by empty(): a file of no bytes gives a span that
    // is empty yet points to a real block, and that block must be purged like the others.
    EXPECT_NE(empty.data(), nullptr);
    EXPECT_TRUE(empty.empty());
    purgememadr(empty.data());
    EXPECT_TRUE(library.everyBlockWasPurged());
    expectEveryOpGivenBack();
}

// Bigger than the whole main class: the reservation fails, and the file is closed again. A file that does not open
// is the missing-file table's, in loading_rules_test.cpp.
TEST_F(WholeFileLoaders, AFileTooBigForMemoryGivesNullAndSaysWhy) {
    RecordedReports reports;
    writeFileBytes("huge.bin", Bytes(StartedMemory::kDefaultSize + 4096, 1));
    EXPECT_EQ(loadfileadr("huge.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports.take("loadfileadr - unable to reserve memory for file huge.bin"));
    EXPECT_TRUE(library.everyBlockWasPurged());
    expectEveryOpGivenBack();
    // The delete doubles as a probe for a handle that the failed load kept: it is expected to work
    // only once the file is closed.
    EXPECT_TRUE(FILE_syncdelete("huge.bin", 50)) << "left open";
}

TEST_F(WholeFileLoaders, AnEntryOfARegisteredArchiveLoadsByItsName) {
    // No loose away.bin is written by this test, so the four bytes can come only from the
    // archive's entry.
    writeFileBytes("kit.big", writebigfile(std::vector<BigMember>{{"away.bin", {9, 8, 7, 6}}}));
    FileBigId archive = 0;
    ASSERT_TRUE(FILE_syncaddbig("kit.big", kMemLow, 50, archive));
    const std::span<uint8_t> loaded = loadfileadr("away.bin", kMemLow);
    EXPECT_EQ(Bytes(loaded.begin(), loaded.end()), (Bytes{9, 8, 7, 6}));
    purgememadr(loaded.data());
    EXPECT_TRUE(FILE_syncremovebig(archive, 50));
}

// A missing file, in both forms, is the missing-file table's, in loading_rules_test.cpp.
TEST_F(WholeFileLoaders, LoadingIntoPlaceFillsOnlyTheFilesLength) {
    writeFileBytes("place.bin", counting(kPiece + 3));
    std::vector<uint8_t> destination(2 * kPiece, 0xAB);
    const std::span<uint8_t> loaded = loadfileatadr("place.bin", destination);
    EXPECT_EQ(loaded.data(), destination.data()) << "the destination comes back";
    const Bytes file = counting(kPiece + 3);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), destination.begin()));
    // The file is 8195 bytes, so index 8195 is the first byte after it. The unused rest of a
    // larger destination keeps what it held.
    EXPECT_EQ(destination[kPiece + 3], 0xAB);
    EXPECT_EQ(destination.back(), 0xAB);
    std::vector<uint8_t> exact(kPiece + 3, 0);
    EXPECT_EQ(loadfileatadr("place.bin", exact).size(), exact.size()) << "a file that just fits loads whole";
    EXPECT_TRUE(std::ranges::equal(exact, file));
    // Read whole, a file larger than the room would overrun it, so it fails instead.
    std::vector<uint8_t> room(kPiece + 3 + 8, 0xEE);
    // The span is 8194 bytes, one less than the file. The vector behind it has 8203, so the 9
    // bytes from 8194 on must all still be 0xEE; that catches a read that fails only after it has
    // run over the end.
    EXPECT_EQ(loadfileatadrquiet("place.bin", std::span(room).first(kPiece + 2)).data(), nullptr);
    EXPECT_EQ(std::count(room.begin() + kPiece + 2, room.end(), 0xEE), 9) << "written past the destination";
    expectEveryOpGivenBack();
}

// A save that cannot open its file, and what it reports, is in quiet_save_rules_test.cpp.
TEST_F(WholeFileLoaders, SavingCreatesOrReplacesTheWholeFile) {
    RecordedReports reports;
    writeFileBytes("save.bin", counting(5000));
    const Bytes shorter = counting(kPiece + 1);
    EXPECT_TRUE(savefileadr("save.bin", shorter));
    EXPECT_EQ(readFileBytes("save.bin"), shorter) << "nothing of the longer file is left";
    EXPECT_TRUE(savefileadrquiet("quiet.bin", shorter));
    EXPECT_EQ(readFileBytes("quiet.bin"), shorter) << "the quiet form saves too";
    // An empty span is a valid save: the file is created with length 0 and the call succeeds.
    EXPECT_TRUE(savefileadr("nothing.bin", {}));
    EXPECT_TRUE(std::filesystem::exists("nothing.bin"));
    EXPECT_EQ(std::filesystem::file_size("nothing.bin"), 0u);
    EXPECT_TRUE(reports.empty()) << "a save that works says nothing";
    expectEveryOpGivenBack();
}

// The header block is 2704 bytes, or the whole directory when that ends later. The first read takes the small
// block's worth, or the whole of a shorter file, then the rest of the directory: that is what the block holds.
struct HeaderCase {
    const char* name;
    int entries;
    size_t nameLength;
    size_t lastExtra;
    // What the archive's own header says at byte 12: 16 bytes of header, then for each entry 9
    // bytes and its name. Names of 12 make 21 an entry, so 128 entries end at 16 + 2688 = 2704.
    uint32_t directoryEnd;
    // The larger of 2704 and directoryEnd. It is the size of the memory block, which can exceed
    // the bytes read into it.
    int32_t blockSize;
    // The length of the span that comes back. In the first row it is 99, the whole file, although
    // the block has room for 2704.
    size_t held;
};
constexpr HeaderCase kHeaderCases[] = {
    // Three entries of 3 bytes, each at the next multiple of 8 after a directory ending at 79: the file is 99 long.
    {"a small directory still fills the small block", 3, 12, 0, 16 + 3 * 21, kSmallHeader, 99},
    {"a directory ending at the small block's end", 128, 12, 0, 2704, kSmallHeader, 2704},
    {"a directory ending one byte past it", 128, 12, 1, 2705, 2705, 2705},
    {"a long directory", 1950, 12, 0, 16 + 1950 * 21, 16 + 1950 * 21, 16 + 1950 * 21},
};

TEST_F(WholeFileLoaders, AnArchiveHeaderBlockHoldsTheWholeDirectory) {
    for (const auto& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        const Bytes archive = archiveOf(c.entries, c.nameLength, c.lastExtra);
        // Checks the input before the loader runs, so a change in how archives are written fails
        // here and is not taken for a loader fault.
        ASSERT_EQ(bigEndianWord(archive, 12), c.directoryEnd) << "the fixture's directory";
        writeFileBytes("stadium.big", archive);
        RecordedReports reports;
        const std::span<uint8_t> header = loadbigfileheader("stadium.big", kMemLow);
        ASSERT_NE(header.data(), nullptr);
        EXPECT_TRUE(reports.empty()) << "a header that loads says nothing";
        EXPECT_FALSE(filehandleinfo(-1).has_value()) << "the archive was left open";
        EXPECT_EQ(memblocksize(header.data()), c.blockSize);
        ASSERT_NE(memblockname(header.data()), nullptr);
        EXPECT_STREQ(memblockname(header.data()), "stadium.big");
        // The comparison covers the directory alone, 79 bytes in the first row; the span may go on
        // past it into the entries' data.
        const size_t held = std::min<size_t>(c.directoryEnd, archive.size());
        EXPECT_EQ(header.size(), c.held);
        ASSERT_GE(header.size(), held);
        EXPECT_TRUE(std::equal(archive.begin(), archive.begin() + static_cast<ptrdiff_t>(held), header.begin()));
        // Builds the name the same way as archiveOf. The last entry is the one looked for because
        // it is the first to be lost if the block stops short of the directory's end.
        std::string lastName = std::to_string(100000 + c.entries - 1);
        lastName.resize(c.nameLength + c.lastExtra, 'x');
        EXPECT_TRUE(searchbigdirectory(header, lastName).has_value()) << "the last entry is found in the block";
        purgememadr(header.data());
        // Past 2704 bytes the small block is not enough and a larger one is returned. Only that
        // one is purged here, so a small block left behind would show up.
        EXPECT_TRUE(library.everyBlockWasPurged()) << "the small block is given back";
        expectEveryOpGivenBack();
    }
}

TEST_F(WholeFileLoaders, AnArchiveDirectoryEndingOneByteShortStaysInTheSmallBlock) {
    // 127 names of 12 and one of 11 end the directory at 2703.
    std::vector<BigMember> members;
    for (int i = 0; i < 128; ++i) {
        std::string name = std::to_string(100000 + i);
        // 16 + 127 * 21 + 20 = 2703. Together with the rows for 2704 and 2705 this pins the size
        // at which a larger block is first needed.
        name.resize(i == 127 ? 11 : 12, 'x');
        members.push_back({name, {1}});
    }
    const Bytes shorter = writebigfile(members);
    ASSERT_EQ(bigEndianWord(shorter, 12), 2703u);
    writeFileBytes("short.big", shorter);
    const std::span<uint8_t> header = loadbigfileheader("short.big", kMemLow);
    ASSERT_NE(header.data(), nullptr);
    EXPECT_EQ(memblocksize(header.data()), kSmallHeader);
    purgememadr(header.data());
}

// A missing archive is the missing-file table's, in loading_rules_test.cpp.
TEST_F(WholeFileLoaders, AFileThatIsNoArchiveGivesNoHeaderAndKeepsNoBlock) {
    RecordedReports reports;
    writeFileBytes("plain.bin", counting(4000));
    EXPECT_EQ(loadbigfileheader("plain.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports.take("loadbigfileheader - invalid big file header in file plain.bin"));
    // The caller gets null and has nothing to purge, so the loader itself must give back whatever
    // it reserved to read the header.
    EXPECT_TRUE(library.everyBlockWasPurged());
    expectEveryOpGivenBack();
    EXPECT_TRUE(FILE_syncdelete("plain.bin", 50)) << "left open";
}

TEST_F(WholeFileLoaders, AScatterLoadGoesOnPastAMissingFileAndSaysWhichOne) {
    writeFileBytes("a.bin", Bytes{1});
    writeFileBytes("c.bin", Bytes{3, 3});
    const std::vector<std::string_view> paths{"a.bin", "b.bin", "c.bin"};
    // Matched to paths by index. A file that fails leaves null in its own slot and does not move
    // the later ones up.
    std::vector<std::span<uint8_t>> results(3);
    RecordedReports reports;
    // False means that at least one file failed, not that nothing was loaded. The caller still
    // owns the blocks in the other slots and has to purge them.
    EXPECT_FALSE(scatterloadfileadr(paths, results, kMemLow));
    EXPECT_TRUE(reports.contains("scatterloadfileadr - unable to load file b.bin"));
    EXPECT_FALSE(reports.contains("a.bin"));
    EXPECT_FALSE(reports.contains("c.bin"));
    // Emptied so that the check after the quiet call sees only what that call reports.
    reports.clear();
    EXPECT_EQ(Bytes(results[0].begin(), results[0].end()), Bytes{1});
    EXPECT_EQ(results[1].data(), nullptr);
    EXPECT_EQ(Bytes(results[2].begin(), results[2].end()), (Bytes{3, 3}));
    purgememadr(results[0].data());
    purgememadr(results[2].data());

    std::vector<std::span<uint8_t>> quiet(3);
    EXPECT_FALSE(scatterloadfileadrquiet(paths, quiet, kMemLow));
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(quiet[2].data(), nullptr) << "the quiet form goes on too";
    purgememadr(quiet[0].data());
    purgememadr(quiet[2].data());

    const std::vector<std::string_view> present{"a.bin", "c.bin"};
    std::vector<std::span<uint8_t>> both(2);
    EXPECT_TRUE(scatterloadfileadr(present, both, kMemLow));
    purgememadr(both[0].data());
    purgememadr(both[1].data());
    std::vector<std::span<uint8_t>> bothQuiet(2);
    EXPECT_TRUE(scatterloadfileadrquiet(present, bothQuiet, kMemLow))
        << "the quiet form succeeds when every file loads";
    EXPECT_TRUE(reports.empty());
    purgememadr(bothQuiet[0].data());
    purgememadr(bothQuiet[1].data());
    EXPECT_FALSE(scatterloadfileadr({}, {}, kMemLow)) << "no files is no success";
    std::vector<std::span<uint8_t>> tooFew(2);
    // Two slots for three paths. The call is refused before it loads anything: the first slot
    // stays null although a.bin exists, and no block is left over.
    EXPECT_FALSE(scatterloadfileadr(paths, tooFew, kMemLow)) << "no room for every result";
    EXPECT_EQ(tooFew[0].data(), nullptr);
    EXPECT_TRUE(library.everyBlockWasPurged());
}

TEST_F(WholeFileLoaders, TheCurrentArchiveGetsItsEndingAndIsReplacedWhole) {
    writeFileBytes("first.viv", writebigfile(std::vector<BigMember>{{"one.bin", {1}}}));
    writeFileBytes("odd.name/second", writebigfile(std::vector<BigMember>{{"two.bin", {2}}}));

    // A path without a dot gets .viv added, and the return value is the path really registered,
    // not the one passed in.
    EXPECT_EQ(setcurrentbig("first"), "first.viv");
    EXPECT_EQ(getcurrentbig(), "first.viv");
    ASSERT_TRUE(fileexists("one.bin"));
    const std::span<uint8_t> one = loadfileadr("one.bin", kMemLow);
    EXPECT_EQ(Bytes(one.begin(), one.end()), Bytes{1}) << "a bare name loads from the current archive";
    purgememadr(one.data());

    // A dot anywhere in the path, even in a folder's name, keeps the path as it is.
    EXPECT_EQ(setcurrentbig("odd.name/second"), "odd.name/second");
    EXPECT_TRUE(fileexists("two.bin"));
    EXPECT_FALSE(fileexists("one.bin")) << "the earlier archive is removed";

    // The earlier archive is given up even though the new one fails, so two.bin is gone too and no
    // archive is current afterwards.
    EXPECT_EQ(setcurrentbig("missing"), "") << "an archive that does not register is not current";
    EXPECT_FALSE(fileexists("two.bin"));
    EXPECT_EQ(getcurrentbig(), "");

    // Registers an archive again so that the empty path below has something to remove.
    EXPECT_EQ(setcurrentbig("first.viv"), "first.viv");
    EXPECT_EQ(setcurrentbig(""), "");
    EXPECT_FALSE(fileexists("one.bin"));
    expectEveryOpGivenBack();
}

// A loader runs its body at priority 100 on its path's device.
struct SectionCase {
    const char* name;
    FilePriority outer;
    bool loads;
};
// A smaller number is more urgent. The loader's 100 is let in under a section of 101 or 100 and
// refused under 99.
constexpr SectionCase kSectionCases[] = {
    {"inside a less urgent section", 101, true},
    {"inside an equally urgent section", 100, true},
    {"inside a more urgent section", 99, false},
};

TEST_F(WholeFileLoaders, ALoaderRunsOnlyWhereItsPriorityIsAdmitted) {
    writeFileBytes("inner.bin", Bytes{4, 5});
    for (const auto& c : kSectionCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        // Taken on the device of the same path the loader will use, so that the two priorities
        // meet. It is held until the end of the pass, which lets the next row start with the
        // device free.
        const FileAtomicSection section(FILE_devicefor("inner.bin"), c.outer);
        ASSERT_TRUE(section);
        const std::span<uint8_t> loaded = loadfileadrquiet("inner.bin", kMemLow);
        EXPECT_EQ(loaded.data() != nullptr, c.loads);
        if (c.loads) {
            EXPECT_TRUE(reports.empty());
        } else {
            // The refusal is reported even though the quiet loader was called: quiet covers the
            // loader's own messages, not those of the section.
            EXPECT_TRUE(reports.take("FILE_atomic - CALLED AT PRIORITY (100) LOWER THAN CURRENT DEVICE PRIORITY (" +
                                     std::to_string(c.outer) + ")"));
        }
        purgememadr(loaded.data());
    }
}

}  // namespace
