// The packed formats decoded byte for byte from streams worked out by hand, the one packer's exact output, which
// headers count as packed, and what the packed-file loaders give.
#include <gtest/gtest.h>

#include <string>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/load_packed.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/file/unpack.h"
#include "platform/pages.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr uint8_t kUntouched = 0xEE;

// Unpacks into a destination of `room` bytes and returns what it holds then, or nothing when it refused.
std::optional<Bytes> unpacked(const Bytes& packed, size_t room) {
    Bytes destination(room, kUntouched);
    const int32_t size = dounpack(packed, destination);
    if (size == 0) {
        EXPECT_EQ(destination, Bytes(room, kUntouched)) << "a refusal wrote";
        return std::nullopt;
    }
    destination.resize(size);
    return destination;
}

Bytes packed(uint8_t code, uint32_t size, const Bytes& stream) {
    ByteWriter out;
    out.u8(code);
    out.u8(kPackMagic);
    out.u24Be(size);
    out.bytes(stream);
    return out.take();
}

TEST(PackRules, DecodesEachLzCommand) {
    const struct {
        const char* name;
        Bytes data;
        std::optional<Bytes> result;
    } kCases[] = {
        {"the end alone", packed(0x10, 0, {0xFC}), std::nullopt},  // nothing to unpack: 0, the same as a refusal
        {"the end with one literal", packed(0x10, 1, {0xFD, 'A'}), Bytes{'A'}},
        {"the end with three literals", packed(0x10, 3, {0xFF, 'A', 'B', 'C'}), Bytes{'A', 'B', 'C'}},
        {"a short match repeats the last byte", packed(0x10, 10, {0x01, 0x00, 'A', 0x0C, 0x00, 0xFC}), Bytes(10, 'A')},
        {"a run of four literals", packed(0x10, 4, {0xE0, 'A', 'B', 'C', 'D', 0xFC}), Bytes{'A', 'B', 'C', 'D'}},
        {"a run of eight literals", packed(0x10, 8, {0xE1, '1', '2', '3', '4', '5', '6', '7', '8', 0xFC}),
         Bytes{'1', '2', '3', '4', '5', '6', '7', '8'}},
        {"a medium match", packed(0x10, 8, {0xE0, 'A', 'B', 'C', 'D', 0x80, 0x00, 0x03, 0xFC}),
         Bytes{'A', 'B', 'C', 'D', 'A', 'B', 'C', 'D'}},
        {"a medium match's literals", packed(0x10, 10, {0x01, 0x00, 'A', 0x81, 0x40, 0x00, 'B', 0xFC}),
         Bytes{'A', 'A', 'A', 'A', 'B', 'B', 'B', 'B', 'B', 'B'}},
        {"a long match", packed(0x10, 9, {0xE0, 'A', 'B', 'C', 'D', 0xC0, 0x00, 0x03, 0x00, 0xFC}),
         Bytes{'A', 'B', 'C', 'D', 'A', 'B', 'C', 'D', 'A'}},
        {"a far match's distance bits", packed(0x10, 3, {0x20, 0x00, 0xFC}), std::nullopt},  // reaches before the start
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpacked(c.data, 64), c.result);
    }
}

// Literals are copied in whole chunks only where the stream holds a chunk beyond them. Here the stream ends at the
// edge of readable memory, a chunk after a literal taken 17 bytes in, with room for a chunk in the destination.
TEST(PackRules, ReadsNothingBeyondTheStreamsEnd) {
    const Bytes data = packed(0x10, 36, {0xE3, 'a', 'b', 'c', 'd', 'e',  'f',  'g', 'h',  'i',  'j',  'k',
                                         'l',  'm', 'n', 'o', 'p', 0x01, 0x00, 'q', 0x8C, 0x00, 0x00, 0xFC});
    const size_t page = platform::pageSize();
    const std::span<uint8_t> pages = platform::reservePages(2 * page);
    ASSERT_TRUE(platform::commitPages(pages.first(page)));
    const std::span<uint8_t> atTheEdge = pages.subspan(page - data.size(), data.size());
    std::ranges::copy(data, atTheEdge.begin());
    Bytes destination(36, kUntouched);
    EXPECT_EQ(dounpack(atTheEdge, destination), 36);
    Bytes expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
    expected.resize(36, 'q');  // the literal and the two matches that repeat it
    EXPECT_EQ(destination, expected);
    platform::releasePages(pages);
}

TEST(PackRules, PacksFourEqualBytesExactly) {
    const Bytes source(4, 'Z');
    const Bytes expected = {0x10, 0xFB, 0x00, 0x00, 0x04, 0x01, 0x00, 'Z', 0xFC};
    EXPECT_EQ(lzpack(source), 9) << "measuring";
    Bytes destination(32, kUntouched);
    ASSERT_EQ(lzpack(source, destination), 9);
    EXPECT_EQ(Bytes(destination.begin(), destination.begin() + 9), expected);
    EXPECT_EQ(destination[9], kUntouched);
}

TEST(PackRules, PackedDataComesBackWhole) {
    for (const size_t size : {size_t{1}, size_t{3}, size_t{200}, size_t{40000}}) {
        SCOPED_TRACE(size);
        const Bytes source = packableBytes(size);
        const std::vector<uint8_t> packedSource = lzpacked(source);
        EXPECT_EQ(packheadersize(packedSource), int32_t(size));
        EXPECT_EQ(unpacked(packedSource, size), source);
    }
}

Bytes dxtBlock(uint16_t c0, uint16_t c1) {
    ByteWriter out;
    out.u8(0x18);
    out.u8(kPackMagic);
    out.u24Be(32);  // 4 x 4 pixels of 2 bytes
    out.u8(0);
    out.u16Be(4);  // the width
    out.u16(c0);
    out.u16(c1);
    for (int row = 0; row < 4; ++row) out.u8(0xE4);  // colours 0, 1, 2, 3 from left to right
    return out.take();
}

TEST(PackRules, DecodesDxtBlocksInBothColourRules) {
    const struct {
        const char* name;
        uint16_t c0, c1;
        std::array<uint16_t, 4> colours;
    } kCases[] = {
        {"four colours: thirds of the way", 0xF800, 0x001F, {0xF800, 0x001F, 0xA00A, 0x5014}},
        {"equal ends: three colours and black", 0x1234, 0x1234, {0x1234, 0x1234, 0x1234, 0x0000}},
        {"a smaller first end: the halfway colour", 0x001F, 0xF800, {0x001F, 0xF800, 0x780F, 0x0000}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<Bytes> image = unpacked(dxtBlock(c.c0, c.c1), 32);
        ASSERT_TRUE(image);
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 4; ++x) {
                const size_t at = row * 8 + x * 2;
                EXPECT_EQ((*image)[at] | (*image)[at + 1] << 8, c.colours[x]) << "row " << row << " pixel " << x;
            }
        }
    }
}

TEST(PackRules, DecodesHuffmanStreamsAndTheirRunningSums) {
    // Escape 0xFF; one code length, two symbols: 0x01 (code 0) and the escape (code 1). Then 0 0 0, escape, 0, end.
    const Bytes threeOnes = {0xFF, 0xD4, 0x08, 0x08, 0xC8};
    // The same symbols; then 0, escape, a run of two more, escape, 0, end.
    const Bytes aRun = {0xFF, 0xD4, 0x08, 0x0B, 0xB2};
    const struct {
        const char* name;
        Bytes data;
        Bytes result;
    } kCases[] = {
        {"plain codes", packed(0x30, 3, threeOnes), {1, 1, 1}},
        {"a run after the escape", packed(0x30, 3, aRun), {1, 1, 1}},
        {"one running sum", packed(0x32, 3, threeOnes), {1, 2, 3}},
        {"two running sums", packed(0x34, 3, threeOnes), {1, 3, 6}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpacked(c.data, 16), c.result);
    }
    // With 0x32 as the second byte no sums are taken.
    Bytes noSums = packed(0x32, 3, threeOnes);
    noSums[1] = 0x32;
    EXPECT_EQ(unpacked(noSums, 16), (Bytes{1, 1, 1}));
}

TEST(PackRules, DecodesBytePairsAndRunLengths) {
    const struct {
        const char* name;
        Bytes data;
        Bytes result;
    } kCases[] = {
        {"a pair, an escaped pair code, the end",
         packed(0x46, 4, {0xFF, 1, 0x80, 'A', 'B', 'X', 0x80, 0xFF, 0x80, 0xFF, 0x00}),
         {'X', 'A', 'B', 0x80}},
        {"a pair inside a pair",
         packed(0x46, 3, {0xFF, 2, 0x80, 'A', 'B', 0x81, 0x80, 'C', 0x81, 0xFF, 0x00}),
         {'A', 'B', 'C'}},
        {"the later of two definitions",
         packed(0x46, 2, {0xFF, 2, 0x80, 'A', 'B', 0x80, 'C', 'D', 0x80, 0xFF, 0x00}),
         {'C', 'D'}},
        {"copy, fill, fill again, nibbles",
         packed(0x4A, 11, {0x02, 'a', 'b', 0x43, 'z', 0x82, 0xC4, 0x50, 0x12, 0x34}),
         {'a', 'b', 'z', 'z', 'z', 'z', 'z', 0x50, 0x51, 0x52, 0x53}},
        {"a fill before any fill byte is zeros", packed(0x4A, 2, {0x82}), {0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpacked(c.data, 16), c.result);
    }
}

TEST(PackRules, RecognisesOnlyTheTablesHeaders) {
    const struct {
        const char* name;
        Bytes data;
        int32_t size;  // from unpacksizequiet; 0 = not packed
    } kCases[] = {
        {"the usual second byte", {0x10, 0xFB, 0x01, 0x02, 0x03}, 0x010203},
        {"0x32 in its place", {0x10, 0x32, 0x00, 0x00, 0x07}, 7},
        {"another second byte", {0x10, 0xFA, 0x00, 0x00, 0x07}, 0},
        {"bit 0 is a flag", {0x11, 0xFB, 0x00, 0x00, 0x07, 0, 0, 7}, 7},
        {"an unknown code", {0x20, 0xFB, 0x00, 0x00, 0x07}, 0},
        {"a code just below the table", {0x0E, 0xFB, 0x00, 0x00, 0x07}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpacksizequiet(c.data), c.size);
        EXPECT_EQ(packheadersize(c.data), int32_t(c.data[2] << 16 | c.data[3] << 8 | c.data[4])) << "unchecked";
    }
    // With bit 0 set, three bytes come before the size and the stream starts at offset 8.
    EXPECT_EQ(unpacked({0x11, 0xFB, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0xFD, 'A'}, 4), Bytes{'A'});
}

TEST(PackRules, ReportsOnlyHeadersThatLookPacked) {
    RecordedReports reports;
    Bytes destination(8, kUntouched);
    EXPECT_EQ(unpack(Bytes{0x20, 0xFB, 0, 0, 1, 0}, destination), 0);
    EXPECT_TRUE(reports.take("unpack - INVALID PACK CODE (20fb)"));
    EXPECT_EQ(unpacksize(Bytes{0x20, 0xFB, 0, 0, 1, 0}), 0);
    EXPECT_TRUE(reports.take("unpacksize - INVALID PACK CODE (20fb)"));
    EXPECT_EQ(unpack(Bytes{0x80, 0xFB, 0, 0, 1, 0}, destination), 0);
    EXPECT_EQ(unpack(Bytes{0x20, 0xFA, 0, 0, 1, 0}, destination), 0);
    EXPECT_TRUE(reports.empty()) << "these do not look packed";
    errorreporting = false;
    EXPECT_EQ(unpack(Bytes{0x20, 0xFB, 0, 0, 1, 0}, destination), 0);
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(destination, Bytes(8, kUntouched));
}

TEST(PackRules, AStreamLongerThanItsDestinationIsRefused) {
    EXPECT_EQ(unpacked(packed(0x10, 10, {0x01, 0x00, 'A', 0x0C, 0x00, 0xFC}), 9), std::nullopt);
    EXPECT_EQ(unpacked(packed(0x4A, 4, {0x44, 'z'}), 3), std::nullopt);
}

TEST(PackRules, AnUnpackedShapeIsItsOwnResult) {
    Bytes shape(16 + 4, 0);
    shape[0] = 0x7B;
    const std::span<const uint8_t> result = unpackf(shape);
    EXPECT_EQ(result.data(), shape.data());
}

class PackedLoaders : public testing::Test {
protected:
    StartedLibrary library_;
    RecordedReports reports_;
};

TEST_F(PackedLoaders, UnpackPackedFilesAndKeepOthersAsTheyAre) {
    const Bytes plain = {1, 2, 3, 4, 5};
    const Bytes source = packableBytes(3000);
    writeFileBytes("plain.bin", plain);
    writeFileBytes("packed.bin", lzpacked(source));
    for (const auto load : {loadpackadr, loadpackadrz, loadpackadrquiet}) {
        const std::span<uint8_t> kept = load("plain.bin", kMemLow);
        EXPECT_EQ(Bytes(kept.begin(), kept.end()), plain);
        const std::span<uint8_t> restored = load("packed.bin", kMemLow);
        EXPECT_EQ(Bytes(restored.begin(), restored.end()), source);
        EXPECT_STREQ(memblockname(restored.data()), "packed.bin");
        purgememadr(kept.data());
        purgememadr(restored.data());
    }
    Bytes room(3000, 0);
    EXPECT_EQ(loadpackatadr("packed.bin", room).data(), room.data());
    EXPECT_EQ(room, source);
    EXPECT_EQ(loadpackatadr("plain.bin", room).data(), room.data());
    EXPECT_EQ(Bytes(room.begin(), room.begin() + 5), plain);
    writeFileBytes("one.bin", lzpacked(Bytes{0x42}));
    const std::span<uint8_t> one = loadpackatadrquiet("one.bin", room);
    EXPECT_EQ(one.data(), room.data()) << "a file that unpacks to a single byte";
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(room[0], 0x42);
    EXPECT_EQ(packfilesize("packed.bin"), 3000);
    EXPECT_EQ(packfilesize("plain.bin"), 0);
    EXPECT_EQ(packfilesize("none.bin"), 0);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(library_.everyBlockWasPurged());
}

TEST_F(PackedLoaders, AMissingOrDamagedFileGivesNothingAndIsReportedByName) {
    EXPECT_EQ(loadpackadr("none.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports_.take("loadpackadr - ERROR LOADING none.bin."));
    Bytes room(16, kUntouched);
    EXPECT_EQ(loadpackatadr("none.bin", room).data(), nullptr);
    EXPECT_TRUE(reports_.take("loadpackatadr - ERROR LOADING none.bin"));
    EXPECT_EQ(loadpackatadrquiet("none.bin", room).data(), nullptr);
    EXPECT_EQ(loadpackadrquiet("none.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports_.empty());

    // A packed file cut short: its stream runs out before its end command.
    Bytes cut = lzpacked(packableBytes(3000));
    cut.resize(cut.size() / 2);
    writeFileBytes("cut.bin", cut);
    EXPECT_EQ(loadpackadr("cut.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports_.take("loadpackadr - ERROR LOADING cut.bin."));
    EXPECT_EQ(loadpackatadrquiet("cut.bin", room).data(), nullptr);
    EXPECT_EQ(loadpackatadrquiet("cut.bin", std::span(room).first(8)).data(), nullptr) << "no room";
    reports_.clear();
    EXPECT_TRUE(library_.everyBlockWasPurged());
}

}  // namespace
