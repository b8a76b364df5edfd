#include <gtest/gtest.h>

#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/file/unpack.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/damaged_file.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr uint8_t kUntouched = 0xA5;

// Unpacks between two fences, and gives nothing on failure.
std::optional<Bytes> unpackFenced(ByteSpan packed, size_t capacity) {
    constexpr size_t kFence = 64;
    Bytes buffer(kFence + capacity + kFence, kUntouched);
    const std::span<uint8_t> destination = std::span(buffer).subspan(kFence, capacity);
    const int32_t size = dounpack(packed, destination);
    EXPECT_EQ(std::ranges::count(std::span(buffer).first(kFence), kUntouched), kFence);
    EXPECT_EQ(std::ranges::count(std::span(buffer).last(kFence), kUntouched), kFence);
    return size > 0 ? std::optional(Bytes(destination.begin(), destination.begin() + size)) : std::nullopt;
}

// The header followed by bits written as text, in which blanks are ignored.
Bytes withBits(Bytes bytes, std::string_view bits) {
    size_t count = 0;
    for (const char bit : bits) {
        if (bit == ' ') continue;
        if (count % 8 == 0) bytes.push_back(0);
        bytes.back() |= (bit - '0') << (7 - count++ % 8);
    }
    return bytes;
}

// Escape 2; two codes of one bit, for the symbols 1 and 2; then a 1, a run of two more, and the end.
constexpr std::string_view kThreeOnes = "00000010 110 101 100   0  1 110  1 100 1";

// Escape 0; one code of each length to 9 and two of 10, for the symbols 0 to 10; then 10, 9, 1, a literal 0 and the
// end.
constexpr std::string_view kLongCodes =
    "00000000 101 101 101 101 101 101 101 101 101 110  100 100 100 100 100 100 100 100 100 100 100 "
    "1111111111 1111111110 10  0 100 0 00000000  0 100 1";

struct HandMadeStream {
    std::string name;
    Bytes packed;
    Bytes unpacked;
};

// clang-format off
const HandMadeStream kStreams[] = {
    {"Lz", {0x10, 0xFB, 0, 0, 8, 0x01, 0x00, 7, 0x00, 0x00, 0xFD, 9}, {7, 7, 7, 7, 7, 7, 7, 9}},
    {"LzWithSecondSize", {0x11, 0x32, 0, 0, 9, 0, 0, 1, 0xFD, 5}, {5}},
    {"DxtFourColours", {0x18, 0xFB, 0, 0, 8, 0, 0, 4, 0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0},
     {0x00, 0xF8, 0x1F, 0x00, 0x0A, 0xA0, 0x14, 0x50}},
    {"DxtThreeColours", {0x19, 0xFB, 0, 0, 16, 0, 0, 4, 0x34, 0x12, 0x34, 0x12, 0xEE, 0xFF, 0, 0},
     {0x34, 0x12, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Huffman", withBits({0x30, 0xFB, 0, 0, 4}, kLongCodes), {10, 9, 1, 0}},
    {"HuffmanDelta", withBits({0x32, 0xFB, 0, 0, 3}, kThreeOnes), {1, 2, 3}},
    {"HuffmanAfterEightNoughts", withBits({0x30, 0xFB, 0, 0, 9}, "00000010 110 101 100 000000000 1 100 1"),
     {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"HuffmanSecondDelta", withBits({0x35, 0xFB, 0, 0, 3, 0, 0, 3}, kThreeOnes), {1, 3, 6}},
    {"HuffmanWithoutSums", withBits({0x34, 0x32, 0, 0, 3}, kThreeOnes), {1, 1, 1}},
    {"BytePairs", {0x46, 0xFB, 0, 0, 6, 99, 2, 50, 1, 2, 51, 50, 50, 51, 3, 99, 51, 99, 0}, {1, 2, 1, 2, 3, 51}},
    {"RunLengths", {0x4A, 0xFB, 0, 0, 10, 0x81, 0x02, 1, 2, 0x42, 7, 0x81, 0xC4, 0x35, 0x12, 0x3F},
     {0, 1, 2, 7, 7, 7, 0x35, 0x31, 0x32, 0x33}},
};
// clang-format on

TEST(Unpack, RestoresEachFormatButNotCutShortOrIntoTooLittleRoom) {
    for (const HandMadeStream& stream : kStreams) {
        SCOPED_TRACE(stream.name);
        EXPECT_EQ(unpackFenced(stream.packed, stream.unpacked.size()), stream.unpacked);
        EXPECT_FALSE(unpackFenced(stream.packed, stream.unpacked.size() - 1));
        for (size_t length = 0; length < stream.packed.size(); ++length) {
            EXPECT_FALSE(unpackFenced(ByteSpan(stream.packed).first(length), 100)) << length;
        }
    }
}

// Two blocks side by side: four colours where the first is the larger, three and a clear one where it is not.
TEST(Unpack, DecodesBlocksOfFourByFourPixelsRowByRow) {
    const Bytes packed = {0x18, 0xFB, 0,    0,    64,   0, 0, 8,  // 64 bytes of output, 8 pixels wide
                          0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0,  // red and blue; the top row takes 0, 1, 2, 3
                          0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    // Thirds and halves are taken channel by channel.
    const uint16_t top[] = {0xF800, 0x001F, 0xA00A, 0x5014, 0x001F, 0xF800, 0x780F, 0x0000};
    const uint16_t below[] = {0xF800, 0xF800, 0xF800, 0xF800, 0x001F, 0x001F, 0x001F, 0x001F};
    Bytes expected;
    for (int row = 0; row < 4; ++row) {
        for (const uint16_t pixel : row == 0 ? top : below) {
            expected.push_back(pixel & 0xFF);
            expected.push_back(pixel >> 8);
        }
    }
    EXPECT_EQ(unpackFenced(packed, 64), expected);
}

TEST(Unpack, RefusesStreamsThatCannotBeFollowed) {
    const HandMadeStream streams[] = {
        {"match from before the start", {0x10, 0xFB, 0, 0, 4, 0x01, 0x01, 7, 0xFC}},
        {"more than the header says", {0x10, 0xFB, 0, 0, 1, 0xFE, 1, 2}},
        {"less than the header says", {0x10, 0xFB, 0, 0, 2, 0xFD, 1}},
        {"image without a width", {0x18, 0xFB, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"run of nothing", withBits({0x30, 0xFB, 0, 0, 2}, "00000010 110 101 100  1 110  1 100 1")},
        {"three codes of one bit", withBits({0x30, 0xFB, 0, 0, 1}, "00000010 111 100 100 100 0 0 0")},
        {"end code before the size is reached", withBits({0x30, 0xFB, 0, 0, 4}, kThreeOnes)},
        // After the third 1 an escape and a run of 2^25 - 4 more: 23 zeros, a one and 25 bits.
        {"run far past the size", withBits({0x30, 0xFB, 0, 0, 3},
                                           "00000010 110 101 100   0 0 0  1 00000000000000000000000 1 "
                                           "0000000000000000000000000 1 100 1")},
        // One code of each length 1 to 16 and two of 17 (symbols 0 to 17, the escape 0 of one bit): the codes would
        // fill their space only at a length longer than 16.
        {"codes longer than 16 bits",
         withBits({0x30, 0xFB, 0, 0, 1},
                  "00000000 101 101 101 101 101 101 101 101 101 101 101 101 101 101 101 101 110 "
                  "100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 "
                  "10  0 100 1")},
        {"pair that contains itself", {0x46, 0xFB, 0, 0, 2, 99, 1, 50, 50, 1, 50, 99, 0}},
    };
    for (const HandMadeStream& stream : streams) EXPECT_FALSE(unpackFenced(stream.packed, 100)) << stream.name;
}

TEST(Unpack, ReportsOnlyWhatLooksPacked) {
    RecordedReports reports;
    Bytes destination(8);
    EXPECT_EQ(unpack(asBytes("plain text"), destination), 0);
    EXPECT_EQ(unpack(lzpacked({}), destination), 0);
    EXPECT_TRUE(reports.empty());
    const Bytes unknown = {0x20, 0xFB, 0, 0, 1, 0};
    EXPECT_EQ(unpack(unknown, destination), 0);
    EXPECT_TRUE(reports.take("unpack - INVALID PACK CODE (20fb)"));
    EXPECT_EQ(unpacksize(unknown), 0);
    EXPECT_TRUE(reports.take("unpacksize - INVALID PACK CODE (20fb)"));
}

TEST(LzPack, WritesTheShortestStreams) {
    EXPECT_EQ(lzpacked({}), (Bytes{0x10, 0xFB, 0, 0, 0, 0xFC}));
    EXPECT_EQ(lzpacked(Bytes(4, 7)), (Bytes{0x10, 0xFB, 0, 0, 4, 0x01, 0x00, 7, 0xFC}));
    EXPECT_LT(lzpack(packableBytes(30'000)), 15'000);
    EXPECT_EQ(lzpack(Bytes(kLargestPackedInput + 1)), 0);
}

TEST(LzPack, ChoosesEachMatchCommandByLengthAndDistance) {
    const struct {
        int32_t length, gap, cost;
    } cases[] = {
        {3, 0, 2},      {10, 1023, 2},  {11, 1023, 3}, {10, 1024, 3}, {67, 16383, 3},
        {68, 16383, 4}, {67, 16384, 4}, {4, 16384, 4}, {1028, 0, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(lzmatchcost(c.length, c.gap), c.cost) << c.length << " " << c.gap;
}

// The last eleven bytes match ten bytes of the nearer copy and all eleven of the farther one. The longer match costs
// a byte more and so gains no more, and the nearer one is kept.
TEST(LzPack, OfEqualGainsKeepsTheNearerMatch) {
    const std::string_view text = "ABCDEFGHIJK0123456789ABCDEFGHIJQabcdefghijABCDEFGHIJK";
    const Bytes source(text.begin(), text.end());
    const Bytes packed = lzpacked(source);
    // Eight literals in a run, then ten bytes from 21 back with the three literals before them, then the last literal.
    const Bytes tail = {0xE1, 'Q', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x1F, 20, 'h', 'i', 'j', 0xFD, 'K'};
    ASSERT_GE(packed.size(), tail.size());
    EXPECT_EQ(Bytes(packed.end() - std::ssize(tail), packed.end()), tail);
    EXPECT_EQ(unpackFenced(packed, source.size()), source);
}

TEST(LzPack, RoundTripsIntoTheRoomThatItMeasured) {
    for (const size_t size : {1, 2, 5, 113, 5000, 32'768, 155'360}) {
        for (const Bytes& input : {randomBytes(size), packableBytes(size), Bytes(size)}) {
            SCOPED_TRACE(size);
            Bytes packed(lzpack(input));
            EXPECT_EQ(lzpack(input, std::span(packed).first(packed.size() - 1)), 0);
            ASSERT_EQ(lzpack(input, packed), std::ssize(packed));
            EXPECT_EQ(unpackFenced(packed, size), input);
        }
    }
}

Bytes packedShape() {
    const Bytes pixels = lzpacked(Bytes(99, 3));
    ByteWriter out;
    out.u32(shapeLinkWord(ShapeType::Indexed8, kShapeHeaderSize + pixels.size()) | kShapePackedBit);
    out.text("its geometry");
    out.bytes(pixels);
    out.text("its colour table");
    return out.take();
}

// A link reaches no further than 0x7FFFFF bytes, so pixels that would push the attached records to 8 MB are refused.
TEST(UnpackShape, RefusesPixelsThatPushTheAttachedRecordsOutOfTheLinksReach) {
    const StartedMemory memory;
    const RecordedReports reports;
    for (const auto& [end, fits] :
         {std::pair{0x7FFFFC, true}, std::pair{0x7FFFFD, false}, std::pair{0x800000, false}}) {
        const Bytes pixels = lzpacked(Bytes(end - kShapeHeaderSize, 3));
        ByteWriter out;
        out.u32(shapeLinkWord(ShapeType::Indexed8, kShapeHeaderSize + pixels.size()) | kShapePackedBit);
        out.text("its geometry");
        out.bytes(pixels);
        out.text("its colour table");
        const Bytes record = out.take();
        const ByteSpan shape = unpackf(record);
        EXPECT_EQ(!shape.empty(), fits) << end;
        if (!shape.empty()) purgememadr(shape.data());
    }
}

// A link names records attached behind the pixels; a link that reaches the record's end or beyond finds none there,
// and the record is damaged rather than one without attached records.
TEST(UnpackShape, RefusesALinkToAttachedRecordsThatAreMissing) {
    const StartedMemory memory;
    const RecordedReports reports;
    const Bytes pixels = lzpacked(Bytes(99, 3));
    for (const size_t beyond : {size_t{0}, size_t{4}}) {
        ByteWriter out;
        out.u32(shapeLinkWord(ShapeType::Indexed8, kShapeHeaderSize + pixels.size() + beyond) | kShapePackedBit);
        out.text("its geometry");
        out.bytes(pixels);
        const Bytes record = out.take();
        const ByteSpan shape = unpackf(record);
        EXPECT_TRUE(shape.empty()) << beyond << " bytes beyond the end";
        if (!shape.empty()) purgememadr(shape.data());
    }
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

bool loadPacked(ByteSpan packed) {
    return unpackFenced(packed, 5000).has_value();
}

bool loadShape(ByteSpan record) {
    const StartedMemory memory(0x10000);
    const RecordedReports reports;
    const ByteSpan shape = unpackf(record);
    if (shape.data() != record.data()) purgememadr(shape.data());
    EXPECT_TRUE(memory.everyBlockWasPurged());
    return !shape.empty();
}

std::vector<StoredFormat> packedFormats() {
    std::vector<StoredFormat> formats = {{"LongLz", [] { return lzpacked(packableBytes(5000)); }, loadPacked},
                                         {"Shape", packedShape, loadShape}};
    for (const HandMadeStream& stream : kStreams) {
        formats.push_back({stream.name, [&] { return stream.packed; }, loadPacked});
    }
    return formats;
}

INSTANTIATE_TEST_SUITE_P(PackedData, DamagedFile, testing::ValuesIn(packedFormats()), storedFormatName);

}  // namespace
