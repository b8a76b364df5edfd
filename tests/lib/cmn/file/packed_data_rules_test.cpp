// Packed data as the game stores it: the pack header, the five stored formats, the packer, packed shapes and the
// loaders that unpack a file on the way in. Every stream here is laid out by hand, byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/load_packed.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/file/unpack.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A header: code, second byte, then the size in three big-endian bytes, then the stream.
Bytes packed(uint8_t code, uint8_t second, uint32_t size, const Bytes& stream) {
    // Lays the size out highest byte first: 0x012345 becomes 01 23 45. Only its low 24 bits are
    // kept.
    Bytes out{code, second, static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
              static_cast<uint8_t>(size)};
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

Bytes text(std::string_view letters) {
    return Bytes(letters.begin(), letters.end());
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Bits written most significant first, from a string of '0' and '1' (spaces ignored), padded with zeros.
Bytes bits(std::string_view ones) {
    Bytes out;
    int count = 0;
    for (char c : ones) {
        if (c == ' ') continue;
        // A new byte starts at every eighth bit, and spaces are skipped before they count. The
        // string 110 gives C0, followed by the two zero bytes added at the end.
        if (count % 8 == 0) out.push_back(0);
        if (c == '1') out.back() |= static_cast<uint8_t>(0x80 >> count % 8);
        ++count;
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Unpacks into a buffer of the expected size plus four guard bytes of 0xEE; the guard must stay.
struct Unpacked {
    int32_t result;
    Bytes output;
    bool guardKept;
};

// Hands dounpack the guard bytes as part of the room, so a stream that writes up to four bytes too
// many is not refused for lack of room but shows up in guardKept. The output is cut to the
// expected size whatever the result was.
Unpacked unpackInto(const Bytes& data, size_t size) {
    Bytes buffer(size + 4, 0xEE);
    const int32_t result = dounpack(data, std::span(buffer).first(size + 4));
    Unpacked out{result, Bytes(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(size)), true};
    for (size_t i = size; i < buffer.size(); ++i) out.guardKept = out.guardKept && buffer[i] == 0xEE;
    return out;
}

struct StreamRow {
    const char* name;
    Bytes data;
    Bytes expected;
};

void expectUnpacks(const StreamRow& row) {
    const Unpacked got = unpackInto(row.data, row.expected.size());
    EXPECT_EQ(got.result, static_cast<int32_t>(row.expected.size())) << row.name;
    EXPECT_EQ(got.output, row.expected) << row.name;
    EXPECT_TRUE(got.guardKept) << row.name << ": wrote past the unpacked size";
}

Bytes repeat(uint8_t value, size_t count) {
    return Bytes(count, value);
}

// Values wrap after 255, so counting(336, 1) passes through 0 and starts again at 1.
Bytes counting(size_t count, uint8_t first = 0) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(first + i);
    return out;
}

}  // namespace

// The LZ command stream: each command's literals, distance and length.
TEST(LzStream, EachCommandRestoresItsBytes) {
    const Bytes abcd = text("abcd");
    // Three runs of 112 literals, the most a single command can hold, make up these 336 bytes,
    // enough to look 257 back.
    const Bytes run336 = counting(336, 1);
    Bytes far = run336;
    // 257 back from position 336 is index 79, so the match adds 80, 81 and 82. A reader that lost
    // the top distance bits would go one back and add 80 three times.
    far.push_back(run336[336 - 257]);
    far.push_back(run336[336 - 256]);
    far.push_back(run336[336 - 255]);
    Bytes longCopy = abcd;
    // The length is 256 from the command's first byte, 7 from its last byte and a base of 5, so
    // 268. The distance is four, so the copy runs round abcd.
    for (int i = 0; i < 256 + 7 + 5; ++i) longCopy.push_back(abcd[i % 4]);
    // In a two-byte command the low two bits of the first byte count literals, the next three hold
    // the length less 3, and the distance less 1 is in the second byte, with two top bits in the
    // first. So 1D 02 takes one literal, then copies ten from three back: after abcde that reads
    // cdecdecdec, most of it bytes the copy itself has just written. The three-byte form 81 40 01
    // takes one literal and copies five from two back.
    const StreamRow rows[] = {
        {"the end code alone after a size of one ends with its literal", packed(0x10, 0xFB, 1, {0xFD, 'a'}), text("a")},
        {"the end code carries up to three literals", packed(0x10, 0xFB, 3, {0xFF, 'a', 'b', 'c'}), text("abc")},
        {"a two-byte command with one literal and distance one repeats it",
         packed(0x10, 0xFB, 4, {0x01, 0x00, 'x', 0xFC}), text("xxxx")},
        {"the two-byte command 0C 00 repeats the last byte six times",
         packed(0x10, 0xFB, 10, {0xE0, 'a', 'b', 'c', 'z', 0x0C, 0x00, 0xFC}), text("abczzzzzzz")},
        {"a two-byte command copies its longest match of ten, overlapping",
         packed(0x10, 0xFB, 15, concat({{0xE0}, abcd, {0x1D, 0x02, 'e', 0xFC}})), text("abcdecdecdecdec")},
        {"a two-byte command's top bits reach 257 back",
         packed(0x10, 0xFB, 339,
                concat({{0xFB},
                        counting(112, 1),
                        {0xFB},
                        counting(112, 113),
                        {0xFB},
                        counting(112, 225),
                        {0x20, 0x00, 0xFC}})),
         far},
        {"a three-byte command takes its literals from the second byte",
         packed(0x10, 0xFB, 10, concat({{0xE0}, abcd, {0x81, 0x40, 0x01, 'e', 0xFC}})), text("abcdededed")},
        {"a four-byte command copies five from four back",
         packed(0x10, 0xFB, 9, concat({{0xE0}, abcd, {0xC0, 0x00, 0x03, 0x00, 0xFC}})), text("abcdabcda")},
        {"a four-byte command's length bits add 256",
         packed(0x10, 0xFB, 4 + 268, concat({{0xE0}, abcd, {0xC4, 0x00, 0x03, 0x07, 0xFC}})), longCopy},
        {"the longest literal run is 112 bytes", packed(0x10, 0xFB, 112, concat({{0xFB}, counting(112, 7), {0xFC}})),
         counting(112, 7)},
        {"the second byte 32 is taken for FB", packed(0x10, 0x32, 1, {0xFD, 'a'}), text("a")},
        {"with bit 0 of the code set the size follows three further bytes",
         concat({{0x11, 0xFB, 0x00, 0x00, 0x02, 0x00, 0x00, 0x02}, {0xFE, 'a', 'b'}}), text("ab")},
        {"a literal repeated three times and then six more fills ten",
         packed(0x10, 0xFB, 10, {0x01, 0x00, 'A', 0x0C, 0x00, 0xFC}), repeat('A', 10)},
        {"a run of four literals alone", packed(0x10, 0xFB, 4, {0xE0, 'A', 'B', 'C', 'D', 0xFC}), text("ABCD")},
        {"a run of eight literals", packed(0x10, 0xFB, 8, {0xE1, '1', '2', '3', '4', '5', '6', '7', '8', 0xFC}),
         text("12345678")},
        {"a three-byte command with no literals copies four from four back",
         packed(0x10, 0xFB, 8, {0xE0, 'A', 'B', 'C', 'D', 0x80, 0x00, 0x03, 0xFC}), text("ABCDABCD")},
        {"a three-byte command's literal is repeated from one back",
         packed(0x10, 0xFB, 10, {0x01, 0x00, 'A', 0x81, 0x40, 0x00, 'B', 0xFC}), text("AAAABBBBBB")},
    };
    for (const StreamRow& row : rows) expectUnpacks(row);
}

TEST(LzStream, AnEmptyStreamUnpacksToNothing) {
    Bytes buffer(4, 0xEE);
    // Zero is also the result for data that is refused, so the result alone does not tell an empty
    // stream from a bad one.
    EXPECT_EQ(dounpack(packed(0x10, 0xFB, 0, {0xFC}), buffer), 0);
    EXPECT_EQ(buffer, repeat(0xEE, 4));
}

// A data is packed when byte 1 is FB or 32 and the code without bit 0 is one of the seven.
TEST(PackHeader, RecognisedOnlyForTheSevenCodesAndTwoSecondBytes) {
    struct Row {
        const char* name;
        uint8_t code;
        uint8_t second;
        bool recognised;
    } rows[] = {
        {"LZ", 0x10, 0xFB, true},
        {"LZ with the flag bit", 0x11, 0xFB, true},
        {"DXT", 0x18, 0xFB, true},
        {"Huffman", 0x30, 0xFB, true},
        {"Huffman with one sum", 0x32, 0xFB, true},
        {"Huffman with two sums", 0x34, 0xFB, true},
        {"byte pairs", 0x46, 0xFB, true},
        {"runs", 0x4A, 0xFB, true},
        {"runs with the flag bit", 0x4B, 0xFB, true},
        {"the second byte 32 is accepted", 0x4A, 0x32, true},
        {"just below LZ", 0x0E, 0xFB, false},
        {"a code between the formats", 0x20, 0xFB, false},
        {"just above LZ", 0x12, 0xFB, false},
        {"between DXT and Huffman", 0x1A, 0xFB, false},
        {"just below Huffman", 0x2E, 0xFB, false},
        {"just above two sums", 0x36, 0xFB, false},
        {"just below byte pairs", 0x44, 0xFB, false},
        {"between byte pairs and runs", 0x48, 0xFB, false},
        {"just above runs", 0x4C, 0xFB, false},
        {"second byte FA", 0x10, 0xFA, false},
        {"second byte FC", 0x10, 0xFC, false},
        {"second byte 31", 0x10, 0x31, false},
        {"second byte 33", 0x10, 0x33, false},
    };
    for (const Row& row : rows) {
        // The three size bytes differ from each other, so a wrong byte order would show. The
        // stream is a filler here, as the test asks for sizes alone.
        const Bytes data = packed(row.code, row.second, 0x010203, {0xFC, 0, 0, 0});
        EXPECT_EQ(unpacksizequiet(data), row.recognised ? 0x010203 : 0) << row.name;
        EXPECT_EQ(packheadersize(data), 0x010203) << row.name << ": the size reader does not check the header";
    }
}

TEST(PackHeader, SizeReaderTakesOffsetTwoUnchecked) {
    // Neither of the first two bytes is valid for packed data, yet the size is read, so a caller
    // must check the header before it relies on the result.
    EXPECT_EQ(packheadersize(Bytes{0x00, 0x00, 0x01, 0x02, 0x03}), 0x010203);
    EXPECT_EQ(packheadersize(Bytes{0x20, 0xFB, 0xFF, 0xFF, 0xFF}), 0xFFFFFF);
    // With bit 0 set the size proper is further on, yet the reader still takes offset 2.
    EXPECT_EQ(unpacksizequiet(Bytes{0x11, 0xFB, 0x00, 0x00, 0x09, 0x00, 0x00, 0x02, 0xFE, 'a', 'b'}), 9);
}

TEST(PackHeader, UnpackOfDataThatIsNotPackedLeavesTheDestination) {
    Bytes buffer(8, 0xEE);
    // The first call has a wrong code and the second a wrong second byte. Either is enough for a
    // refusal, and neither call may write.
    EXPECT_EQ(dounpack(packed(0x12, 0xFB, 1, {0xFD, 'a'}), buffer), 0);
    EXPECT_EQ(dounpack(packed(0x10, 0xFA, 1, {0xFD, 'a'}), buffer), 0);
    EXPECT_EQ(buffer, repeat(0xEE, 8));
}

// Reports come only with the switch on, and only for a header that looks packed: code 10 to 7F, second byte FB.
TEST(PackHeader, InvalidCodeIsReportedOnlyForHeadersThatLookPacked) {
    struct Row {
        const char* name;
        uint8_t code;
        uint8_t second;
        bool switchOn;
        const char* value;  // null: no report
    } rows[] = {
        {"code 20 with FB is reported", 0x20, 0xFB, true, "20fb"},
        {"code 12 with FB is reported", 0x12, 0xFB, true, "12fb"},
        {"code 7F with FB is reported", 0x7F, 0xFB, true, "7ffb"},
        {"code 0F is below the packed range", 0x0F, 0xFB, true, nullptr},
        {"code 80 is above the packed range", 0x80, 0xFB, true, nullptr},
        {"second byte 32 does not look packed", 0x20, 0x32, true, nullptr},
        {"second byte FA does not look packed", 0x20, 0xFA, true, nullptr},
        {"switch off reports nothing", 0x20, 0xFB, false, nullptr},
        {"a good header reports nothing", 0x10, 0xFB, true, nullptr},
    };
    for (const Row& row : rows) {
        const Bytes data = packed(row.code, row.second, 1, {0xFD, 'a'});
        // The switch is global, so it is turned on again below, before the next row and the tests
        // that follow.
        errorreporting = row.switchOn;
        Bytes buffer(4, 0xEE);
        int32_t unpacked = 0;
        int32_t size = 0;
        std::vector<std::string> unpackReports;
        std::vector<std::string> sizeReports;
        {
            // A recorder for each call keeps the two apart, and the texts are copied out before it
            // ends.
            RecordedReports reports;
            unpacked = unpack(data, buffer);
            unpackReports = reports.texts();
        }
        {
            RecordedReports reports;
            size = unpacksize(data);
            sizeReports = reports.texts();
        }
        errorreporting = true;
        // 10 is the one code in the table that can be unpacked. The others are refused whether or
        // not a report goes with it, so code 20 with the switch off still gives 0 and writes
        // nothing.
        const bool good = row.code == 0x10;
        EXPECT_EQ(unpacked, good ? 1 : 0) << row.name;
        EXPECT_EQ(size, good ? 1 : 0) << row.name;
        if (!good) {
            EXPECT_EQ(buffer, repeat(0xEE, 4)) << row.name << ": a refused header wrote";
        }
        if (row.value == nullptr) {
            EXPECT_TRUE(unpackReports.empty()) << row.name << ": " << testing::PrintToString(unpackReports);
            EXPECT_TRUE(sizeReports.empty()) << row.name << ": " << testing::PrintToString(sizeReports);
        } else {
            // The value is the code and then the second byte, as four hexadecimal digits, and the
            // prefix names the call that was made.
            const std::string unpackText = std::string("unpack - INVALID PACK CODE (") + row.value + ")\n";
            const std::string sizeText = std::string("unpacksize - INVALID PACK CODE (") + row.value + ")\n";
            EXPECT_EQ(unpackReports, std::vector<std::string>{unpackText}) << row.name;
            EXPECT_EQ(sizeReports, std::vector<std::string>{sizeText}) << row.name;
        }
    }
}

namespace {

// A DXT image of one block row; blocks of c0, c1 (little-endian) and four index rows.
Bytes dxtImage(uint8_t code, uint16_t width, const std::vector<Bytes>& blocks) {
    // Two bytes a pixel and four lines: width 4 gives 32 bytes, width 8 gives 64.
    const uint32_t size = width * 2 * 4;
    // After the header come a zero byte and the width, high byte first, although the colours in
    // the blocks are stored low byte first. Codes 18 and 19 are laid out alike: here the flag bit
    // adds no second size.
    Bytes out = packed(code, 0xFB, size, {0, static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width & 0xFF)});
    for (const Bytes& block : blocks) out.insert(out.end(), block.begin(), block.end());
    return out;
}

// A row byte holds four indices of two bits, the lowest bits for the leftmost pixel, so E4, which
// is 11 10 01 00, reads as 0, 1, 2, 3.
Bytes dxtBlock(uint16_t c0, uint16_t c1, std::array<uint8_t, 4> rows) {
    return {static_cast<uint8_t>(c0),
            static_cast<uint8_t>(c0 >> 8),
            static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8),
            rows[0],
            rows[1],
            rows[2],
            rows[3]};
}

std::vector<uint16_t> pixels16(const Bytes& bytes) {
    std::vector<uint16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return out;
}

}  // namespace

// Index rows E4 (0,1,2,3), 1B (3,2,1,0), 00 and FF, so every colour shows in known places.
TEST(DxtBlocks, FourColoursByTheOrderOfTheEndColours) {
    // When c0 is the larger number, c2 and c3 lie a third of the way in from either end colour,
    // worked out field by field; otherwise c2 is the average and c3 is black. For F800 and 001F,
    // c2 has red 2 * 31 / 3 = 20 and blue 31 / 3 = 10, which is A00A. For 001F and F800 it has 15
    // in both fields, which is 780F. Rounding counts: in the second row the green field is 41 in
    // c2 and 21 in c3.
    struct Row {
        const char* name;
        uint16_t c0, c1, c2, c3;
    } rows[] = {
        {"red over blue blends two thirds each way", 0xF800, 0x001F, 0xA00A, 0x5014},
        {"green over black keeps the field in place", 0x07E0, 0x0000, 0x0520, 0x02A0},
        {"equal end colours take the three-colour rule", 0x1234, 0x1234, 0x1234, 0x0000},
        {"blue below red averages and the fourth is black", 0x001F, 0xF800, 0x780F, 0x0000},
    };
    for (const Row& row : rows) {
        for (uint8_t code : {uint8_t{0x18}, uint8_t{0x19}}) {
            const Bytes data = dxtImage(code, 4, {dxtBlock(row.c0, row.c1, {0xE4, 0x1B, 0x00, 0xFF})});
            const Unpacked got = unpackInto(data, 32);
            EXPECT_EQ(got.result, 32) << row.name;
            const std::vector<uint16_t> c = {row.c0, row.c1, row.c2, row.c3};
            const std::vector<uint16_t> expected = {c[0], c[1], c[2], c[3], c[3], c[2], c[1], c[0],
                                                    c[0], c[0], c[0], c[0], c[3], c[3], c[3], c[3]};
            EXPECT_EQ(pixels16(got.output), expected) << row.name << " code " << int{code};
            EXPECT_TRUE(got.guardKept) << row.name;
        }
    }
}

TEST(DxtBlocks, BlocksOfARowSitSideBySide) {
    // The second block uses index 1 throughout, so its pixels are its second end colour, 0000, and
    // not 2222.
    const Bytes data = dxtImage(
        0x18, 8,
        {dxtBlock(0x1111, 0x0000, {0x00, 0x00, 0x00, 0x00}), dxtBlock(0x2222, 0x0000, {0x55, 0x55, 0x55, 0x55})});
    const Unpacked got = unpackInto(data, 64);
    EXPECT_EQ(got.result, 64);
    std::vector<uint16_t> expected;
    for (int y = 0; y < 4; ++y) {
        // Written out line by line: the left half of a line comes from the first block and the
        // right half from the second. Output placed block after block would begin with 16 equal
        // pixels and fail.
        for (int x = 0; x < 8; ++x) expected.push_back(x < 4 ? 0x1111 : 0x0000);
    }
    EXPECT_EQ(pixels16(got.output), expected);
}

// The Huffman streams. N is k zeros, a one and k + 2 bits: 0 is 100, 1 is 101, 2 is 110, 3 is 111, 65 is 00001 000101,
// 189 is 000001 1000001 (k = 5: 1 then 7 bits).
TEST(HuffmanStream, CodesSymbolsAndEscapes) {
    // Escape 00; one length of two codes; symbols 00 (one step from 255) and 01 (one step on): 00 is code 0, 01 is 1.
    const std::string ones = "00000000 110 100 100";
    // After the table, 1 1 1 are three symbols 01. The 0 is the escape, 100 a count of zero, and
    // the 1 after it the end.
    const Bytes onesStream = bits(ones + " 1 1 1  0 100 1");
    // Escape 00; lengths 1: one code, 2: two codes; symbols 'A' (66 steps from 255), 'B' (1 on), 00 (190 on).
    // 'A' is 0, 'B' is 10, the escape is 11.
    const std::string abc = "00000000 101 110 00001000101 100 000001 1000001";
    // Escape FF; one length of two codes: 01 (code 0) and the escape (code 1). Then 0 0 0, escape, 0, end.
    const Bytes threeOnes = {0xFF, 0xD4, 0x08, 0x08, 0xC8};
    // The same symbols; then 0, escape, a run of two more, escape, 0, end.
    const Bytes aRun = {0xFF, 0xD4, 0x08, 0x0B, 0xB2};
    // The same symbols; then 1, escape, a run of 16777212 more (k = 22: the first count that takes 24 bits), end. The
    // header's 24-bit size reaches it, so nothing in the format refuses it.
    const std::string threeOnesTable = "11111111 11010100 00001000 00001";
    // The value of a number is 2^(k + 2) - 4 plus its bits, so 22 zeros, a one and 24 zero bits
    // give 16,777,212. With the byte written before the run that makes 16,777,213, two below the
    // largest size that 24 bits can hold.
    const Bytes aLongestRun =
        bits(threeOnesTable + " 0 1 " + std::string(22, '0') + "1" + std::string(24, '0') + " 1 100 1");
    // The sums run over the decoded bytes: 1, 1, 1 become 1, 2, 3 with one sum, and summing those
    // again gives 1, 3, 6. Codes 32 and 34 ask for them, but a second byte of 32 turns the sum of
    // code 32 off. After an escape, a count above zero repeats the last byte, so a B and a count
    // of 3 give four. A count of zero is followed by one more bit: 0 for a literal byte, 1 for the
    // end.
    const StreamRow rows[] = {
        {"plain codes with the escape FF", packed(0x30, 0xFB, 3, threeOnes), Bytes{1, 1, 1}},
        {"a run after the escape FF", packed(0x30, 0xFB, 3, aRun), Bytes{1, 1, 1}},
        {"a run whose count takes 24 bits", packed(0x30, 0xFB, 16777213, aLongestRun), Bytes(16777213, 1)},
        {"one running sum with the escape FF", packed(0x32, 0xFB, 3, threeOnes), Bytes{1, 2, 3}},
        {"two running sums with the escape FF", packed(0x34, 0xFB, 3, threeOnes), Bytes{1, 3, 6}},
        {"no sums with the second byte 32 and the escape FF", packed(0x32, 0x32, 3, threeOnes), Bytes{1, 1, 1}},
        {"plain codes are output", packed(0x30, 0xFB, 3, onesStream), Bytes{1, 1, 1}},
        {"one running sum", packed(0x32, 0xFB, 3, onesStream), Bytes{1, 2, 3}},
        {"two running sums", packed(0x34, 0xFB, 3, onesStream), Bytes{1, 3, 6}},
        {"no sums with the second byte 32", packed(0x32, 0x32, 3, onesStream), Bytes{1, 1, 1}},
        {"the sums with the flag bit set", concat({{0x33, 0xFB, 0, 0, 3, 0, 0, 3}, onesStream}), Bytes{1, 2, 3}},
        {"canonical codes of two lengths", packed(0x30, 0xFB, 4, bits(abc + " 0 10 10 0  11 100 1")), text("ABBA")},
        {"an escape with a count repeats the last byte", packed(0x30, 0xFB, 4, bits(abc + " 10  11 111  11 100 1")),
         text("BBBB")},
        {"an escape with a zero bit writes a byte literally",
         packed(0x30, 0xFB, 3, bits(abc + " 0  11 100 0 00000000  11 100 0 11111111  11 100 1")),
         Bytes{'A', 0x00, 0xFF}},
    };
    for (const StreamRow& row : rows) expectUnpacks(row);
}

TEST(BytePairStream, PairsExpandAndTheEscapeEnds) {
    // The stream begins with the escape and the number of pairs, then three bytes a pair: its code
    // and the two bytes it stands for. In the first row 81 stands for 80 and c, and 80 for a and
    // b, so one byte gives abc. An escape is followed by a byte to write as it is, which is how 80
    // itself gets out, or by 00 for the end.
    const StreamRow rows[] = {
        {"pair codes expand, nested, and the escape writes a byte",
         packed(0x46, 0xFB, 7, {0xFF, 2, 0x80, 'a', 'b', 0x81, 0x80, 'c', 0x81, 'x', 0x80, 0xFF, 0x80, 0xFF, 0x00}),
         Bytes{'a', 'b', 'c', 'x', 'a', 'b', 0x80}},
        {"a code defined twice takes the later pair",
         packed(0x46, 0xFB, 2, {0xFF, 2, 0x80, 'a', 'b', 0x80, 'z', 'y', 0x80, 0xFF, 0x00}), text("zy")},
        {"with the flag bit the size follows three further bytes",
         concat({{0x47, 0xFB, 0, 0, 2, 0, 0, 2}, {0xFF, 1, 0x80, 'a', 'b', 0x80, 0xFF, 0x00}}), text("ab")},
        {"a pair after a plain byte, then an escaped pair code",
         packed(0x46, 0xFB, 4, {0xFF, 1, 0x80, 'A', 'B', 'X', 0x80, 0xFF, 0x80, 0xFF, 0x00}),
         Bytes{'X', 'A', 'B', 0x80}},
        {"a pair inside a pair", packed(0x46, 0xFB, 3, {0xFF, 2, 0x80, 'A', 'B', 0x81, 0x80, 'C', 0x81, 0xFF, 0x00}),
         text("ABC")},
        {"the later of two definitions",
         packed(0x46, 0xFB, 2, {0xFF, 2, 0x80, 'A', 'B', 0x80, 'C', 'D', 0x80, 0xFF, 0x00}), text("CD")},
    };
    for (const StreamRow& row : rows) expectUnpacks(row);
}

TEST(RunLengthStream, EachKindOfCommand) {
    // The top two bits choose the command and the low six the count: 00 copies, 01 fills with the
    // next byte, 10 fills with the last fill byte and 11 builds bytes from nibbles. C4 50 12 34
    // writes 50 whole, then 51, 52 and 53 from the high half of 50 and the nibbles 1, 2 and 3. The
    // fourth nibble is left over, since the first byte counts too. None of the rows has an end
    // command: the size ends the output.
    const StreamRow rows[] = {
        {"fill before any fill byte writes zeros, then copies, fills and nibbles",
         packed(0x4A, 0xFB, 14, {0x82, 0x03, 'a', 'b', 'c', 0x42, 'z', 0x83, 0xC4, 0x50, 0x12, 0x34}),
         Bytes{0, 0, 'a', 'b', 'c', 'z', 'z', 'z', 'z', 'z', 0x50, 0x51, 0x52, 0x53}},
        {"nibble pairs take the high bits of the first byte", packed(0x4A, 0xFB, 3, {0xC3, 0xA7, 0x9C}),
         Bytes{0xA7, 0xA9, 0xAC}},
        {"the flag bit adds no bytes to runs", packed(0x4B, 0xFB, 2, {0x02, 'o', 'k'}), text("ok")},
        {"the stream stops at the size", packed(0x4A, 0xFB, 3, {0x43, 'q', 0x01, 'x'}), text("qqq")},
        {"copy, fill, fill the same byte again, nibbles",
         packed(0x4A, 0xFB, 11, {0x02, 'a', 'b', 0x43, 'z', 0x82, 0xC4, 0x50, 0x12, 0x34}),
         Bytes{'a', 'b', 'z', 'z', 'z', 'z', 'z', 0x50, 0x51, 0x52, 0x53}},
        {"a fill alone before any fill byte is zeros", packed(0x4A, 0xFB, 2, {0x82}), Bytes{0, 0}},
    };
    for (const StreamRow& row : rows) expectUnpacks(row);
}

// The packer's output, command by command.
TEST(LzPacker, WritesTheCommandsOfItsRules) {
    StartedMemory memory;
    Bytes sameTwelve = packed(0x10, 0xFB, 12, {0x87, 0x40, 0x00, 'q', 0xFC});
    // The rows mark where one command form gives way to the next. A two-byte command holds a match
    // of 3 to 10, a three-byte one up to 3F + 4, which is 67, and a four-byte one up to 300 + FF +
    // 5 in hexadecimal, which is 1028. Three equal bytes stay literals, because the first must be
    // a literal and the two left are too few for a match.
    const StreamRow rows[] = {
        {"nothing packs to a header and the end code", {}, packed(0x10, 0xFB, 0, {0xFC})},
        {"three bytes cannot gain and end as literals", text("qqq"), packed(0x10, 0xFB, 3, {0xFF, 'q', 'q', 'q'})},
        {"four equal bytes are a literal and a match of three", text("qqqq"),
         packed(0x10, 0xFB, 4, {0x01, 0x00, 'q', 0xFC})},
        {"a repeat three back takes its literals in the command", text("abcabc"),
         packed(0x10, 0xFB, 6, {0x03, 0x02, 'a', 'b', 'c', 0xFC})},
        {"five literals are a run of four and one at the end", text("abcde"),
         packed(0x10, 0xFB, 5, {0xE0, 'a', 'b', 'c', 'd', 0xFD, 'e'})},
        {"a match of ten still takes two bytes", repeat('q', 11), packed(0x10, 0xFB, 11, {0x1D, 0x00, 'q', 0xFC})},
        {"a match of eleven takes three bytes", repeat('q', 12), sameTwelve},
        {"a match of 67 takes three bytes", repeat('q', 68), packed(0x10, 0xFB, 68, {0xBF, 0x40, 0x00, 'q', 0xFC})},
        {"a match of 68 takes four bytes", repeat('q', 69),
         packed(0x10, 0xFB, 69, {0xC1, 0x00, 0x00, 0x3F, 'q', 0xFC})},
        {"a match of 1028 is the longest", repeat('q', 1029),
         packed(0x10, 0xFB, 1029, {0xCD, 0x00, 0x00, 0xFF, 'q', 0xFC})},
        {"past 1028 the rest starts again", repeat('q', 1030),
         packed(0x10, 0xFB, 1030, {0xCD, 0x00, 0x00, 0xFF, 'q', 0xFD, 'q'})},
        {"literal runs are at most 112", counting(120),
         concat({packed(0x10, 0xFB, 120, {0xFB}), counting(112), {0xE1}, counting(8, 112), {0xFC}})},
    };
    for (const StreamRow& row : rows) {
        // The spare bytes start as 0xEE, and the first of them is checked below to catch a write
        // past the end.
        Bytes out(row.expected.size() + 64, 0xEE);
        // Without a destination lzpack only measures. The number must match what it then writes,
        // since a caller may size its buffer by it.
        const int32_t measured = lzpack(row.data);
        const int32_t written = lzpack(row.data, out);
        EXPECT_EQ(measured, static_cast<int32_t>(row.expected.size())) << row.name;
        ASSERT_EQ(written, static_cast<int32_t>(row.expected.size())) << row.name;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + written), row.expected) << row.name;
        EXPECT_EQ(out[static_cast<size_t>(written)], 0xEE) << row.name << ": wrote past its output";
        Bytes back(row.data.size() + 1, 0xEE);
        EXPECT_EQ(dounpack(Bytes(out.begin(), out.begin() + written), back), static_cast<int32_t>(row.data.size()))
            << row.name;
        EXPECT_EQ(Bytes(back.begin(), back.begin() + static_cast<ptrdiff_t>(row.data.size())), row.data) << row.name;
    }
}

namespace {

// A shape record header: the type byte, the 24-bit next offset, width, height and four zero words.
Bytes shapeHeader(uint8_t type, uint32_t next, uint16_t width, uint16_t height) {
    // Sixteen bytes in all: 1 for the type, 3 for the offset, 2 each for width and height, and 8
    // of zeros. The tests below rely on that length when they look for the pixels.
    ByteWriter out;
    out.u8(type);
    out.u24(next);
    out.u16(width);
    out.u16(height);
    out.zeros(8);
    return out.take();
}

}  // namespace

TEST(PackedShape, AnUnpackedRecordIsItself) {
    StartedMemory memory;
    // Type 7B is FB without its top bit, the bit that marks a packed record.
    const Bytes record = concat({shapeHeader(0x7B, 0, 2, 2), {1, 2, 3, 4}});
    const std::span<const uint8_t> got = unpackf(record);
    EXPECT_EQ(got.data(), record.data());
}

TEST(PackedShape, APackedRecordIsCopiedUnpackedWithItsTypeCleared) {
    StartedMemory memory;
    // 11 00 is one literal and a match of 4 + 3 = 7 from one back, which fills the 4 by 2 pixels
    // with 7.
    const Bytes record = concat({shapeHeader(0xFB, 0, 4, 2), packed(0x10, 0xFB, 8, {0x11, 0x00, 7, 0xFC})});
    const Bytes before = record;
    const std::span<const uint8_t> got = unpackf(record);
    ASSERT_EQ(got.size() >= 24, true);
    EXPECT_NE(got.data(), record.data());
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 24), concat({shapeHeader(0x7B, 0, 4, 2), repeat(7, 8)}));
    EXPECT_EQ(record, before) << "the packed record is left as it was";
    // The result here is a new block, which belongs to the caller.
    purgememadr(got.data());
}

// The next offset reaches the same following record from the new block. A 24-bit offset cannot reach the packed
// record's own block from an address-wide distance, and the caller may free that block, so the new block carries a
// copy of the following records, behind the pixels on a 4-byte boundary, and the offset leads to the copy.
TEST(PackedShape, TheNextOffsetStillReachesTheFollowingRecord) {
    StartedMemory memory;
    // The packed pixels take 9 bytes, 5 of header and 4 of stream, so the following record starts
    // at 25.
    const uint32_t next = 16 + 9;
    const Bytes following = concat({shapeHeader(0x6F, 0, 0, 0), text("note"), {0}});
    Bytes record = concat({shapeHeader(0xFB, next, 3, 1), packed(0x10, 0xFB, 3, {0xFF, 7, 7, 7}), following});
    const std::span<const uint8_t> got = unpackf(record);
    ASSERT_FALSE(got.empty());
    std::ranges::fill(record, 0xEE);  // the packed block is gone
    const uint32_t newNext = static_cast<uint32_t>(got[1] | got[2] << 8 | got[3] << 16);
    EXPECT_EQ(newNext, 20u) << "16 header bytes and 3 of pixels, to a 4-byte boundary";
    ASSERT_EQ(got.size(), newNext + following.size());
    EXPECT_EQ(Bytes(got.begin() + newNext, got.end()), following);
    EXPECT_EQ(unpackf(got).data(), got.data()) << "the unpacked copy, its records behind it, is itself";
    purgememadr(got.data());
}

// The loaders.
TEST(PackedFileLoaders, PackedFilesUnpackAndOthersStayAsTheyAre) {
    StartedLibrary library;
    const Bytes packedFile = packed(0x10, 0xFB, 5, {0xE0, 'h', 'e', 'l', 'l', 0xFD, 'o'});
    writeFileBytes("packed.dat", packedFile);
    writeFileBytes("plain.dat", text("plain text"));
    // E0 promises four literals and the file ends after two.
    writeFileBytes("broken.dat", packed(0x10, 0xFB, 5, {0xE0, 'h', 'e'}));

    const std::span<uint8_t> unpacked = loadpackadrz("packed.dat", kMemLow);
    EXPECT_EQ(Bytes(unpacked.begin(), unpacked.end()), text("hello"));
    if (!unpacked.empty()) purgememadr(unpacked.data());

    const std::span<uint8_t> plain = loadpackadrz("plain.dat", kMemLow);
    EXPECT_EQ(Bytes(plain.begin(), plain.end()), text("plain text"));
    if (!plain.empty()) purgememadr(plain.data());

    {
        RecordedReports reports;
        EXPECT_TRUE(loadpackadrz("broken.dat", kMemLow).empty()) << "a stream that ends short gives nothing";
    }
    EXPECT_TRUE(library.everyBlockWasPurged());
}

TEST(PackedFileLoaders, LoadingFailureIsReportedWhateverTheSwitch) {
    StartedLibrary library;
    // The switch silences the invalid pack code reports of unpack, but not the loading failures
    // reported here. For those, the quiet form is what does without a report.
    errorreporting = false;
    RecordedReports reports;
    EXPECT_TRUE(loadpackadr("missing.dat", kMemLow).empty());
    EXPECT_TRUE(reports.contains("loadpackadr - ERROR LOADING missing.dat.\n"));
    reports.clear();
    Bytes destination(8, 0xEE);
    EXPECT_TRUE(loadpackatadr("missing.dat", destination).empty());
    EXPECT_TRUE(reports.contains("loadpackatadr - ERROR LOADING missing.dat\n"));
    EXPECT_EQ(destination, repeat(0xEE, 8));
    reports.clear();
    EXPECT_TRUE(loadpackatadrquiet("missing.dat", destination).empty());
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    errorreporting = true;
}

TEST(PackedFileLoaders, LoadingIntoADestinationUnpacksOrCopies) {
    StartedLibrary library;
    writeFileBytes("packed.dat", packed(0x10, 0xFB, 5, {0xE0, 'h', 'e', 'l', 'l', 0xFD, 'o'}));
    writeFileBytes("plain.dat", text("plain"));
    Bytes destination(8, 0xEE);
    // The packed file has 12 bytes and the destination 8, so the file cannot be read straight into
    // it. It goes through a block that is unpacked from and then released, and the three bytes
    // behind the text stay as they were.
    std::span<uint8_t> got = loadpackatadr("packed.dat", destination);
    EXPECT_EQ(got.data(), destination.data());
    EXPECT_EQ(destination, concat({text("hello"), repeat(0xEE, 3)}));
    destination.assign(8, 0xEE);
    got = loadpackatadrquiet("plain.dat", destination);
    EXPECT_EQ(got.data(), destination.data());
    EXPECT_EQ(destination, concat({text("plain"), repeat(0xEE, 3)}));
    writeFileBytes("filling.dat", text("8 bytes!"));
    got = loadpackatadrquiet("filling.dat", destination);
    EXPECT_EQ(got.data(), destination.data()) << "a plain file that just fills the destination is copied whole";
    EXPECT_EQ(got.size(), 8u);
    EXPECT_EQ(destination, text("8 bytes!"));
    EXPECT_TRUE(library.everyBlockWasPurged()) << "the loaded block is released";
}

TEST(PackedFileLoaders, PackedFileSizeReadsTheHeader) {
    StartedLibrary library;
    // The header claims 74,565 bytes and the stream holds none, which does not matter here, as the
    // size comes from the header.
    writeFileBytes("packed.dat", packed(0x10, 0xFB, 0x012345, {0xFC}));
    writeFileBytes("plain.dat", text("plain text"));
    // The file is 307 bytes long, 5 of header, 2 of stream and 300 zeros, yet the answer is the
    // 300 of the header.
    writeFileBytes("large.dat", concat({packed(0x4A, 0xFB, 300, {0x40 | 0x3F, 1}), repeat(0, 300)}));
    EXPECT_EQ(packfilesize("packed.dat"), 0x012345);
    EXPECT_EQ(packfilesize("large.dat"), 300);
    // Zero stands both for a plain file and for one that is missing.
    EXPECT_EQ(packfilesize("plain.dat"), 0);
    EXPECT_EQ(packfilesize("missing.dat"), 0);
}

// Whatever the packer writes unpacks to its source, byte for byte, past the 32 KB window too; measuring gives the same
// size as writing.
TEST(LzPacker, EverythingPackedUnpacksExactly) {
    StartedMemory memory;
    // The sizes just below, at and above 32,768 cross the packer's window, beyond which a match
    // can no longer reach the oldest bytes. Sources of 1, 2 and 3 bytes are too short to gain from
    // a match.
    for (size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{200}, size_t{1028}, size_t{32767}, size_t{32768},
                        size_t{40000}, size_t{70000}}) {
        // Packable data exercises the matches, random data the long literal runs.
        for (const Bytes& source : {packableBytes(size), randomBytes(size)}) {
            const int32_t measured = lzpack(source);
            // The header alone takes 5 bytes, and a source that is not empty needs more. The check
            // is fatal because the buffer is sized by this count and its first 5 bytes are read
            // below.
            ASSERT_GT(measured, 5) << size;
            Bytes out(static_cast<size_t>(measured));
            ASSERT_EQ(lzpack(source, out), measured) << size;
            // The parentheses round the second argument keep the commas inside its braces from
            // splitting the macro's arguments.
            EXPECT_EQ(Bytes(out.begin(), out.begin() + 5),
                      (Bytes{0x10, 0xFB, static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size)}))
                << size;
            EXPECT_EQ(unpacksize(out), static_cast<int32_t>(size)) << size;
            EXPECT_EQ(packheadersize(out), static_cast<int32_t>(size)) << size;
            Bytes back(size);
            EXPECT_EQ(dounpack(out, back), static_cast<int32_t>(size)) << size;
            EXPECT_EQ(back, source) << size;
        }
    }
}

// Every loader unpacks a packed file and keeps a plain one as it is; a loaded block carries the file's name.
TEST(PackedFileLoaders, EveryLoaderUnpacksPackedFilesAndKeepsOthers) {
    StartedLibrary library;
    RecordedReports reports;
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
    // One byte is the smallest result above zero, and it must not be taken for a failure.
    writeFileBytes("one.bin", lzpacked(Bytes{0x42}));
    const std::span<uint8_t> one = loadpackatadrquiet("one.bin", room);
    EXPECT_EQ(one.data(), room.data()) << "a file that unpacks to a single byte";
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(room[0], 0x42);
    EXPECT_EQ(packfilesize("packed.bin"), 3000);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(library.everyBlockWasPurged());
}

TEST(PackedFileLoaders, AMissingOrCutFileGivesNothingAndIsReportedByName) {
    StartedLibrary library;
    RecordedReports reports;
    EXPECT_EQ(loadpackadr("none.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports.take("loadpackadr - ERROR LOADING none.bin."));
    Bytes room(16, 0xEE);
    EXPECT_EQ(loadpackatadr("none.bin", room).data(), nullptr);
    EXPECT_TRUE(reports.take("loadpackatadr - ERROR LOADING none.bin"));
    EXPECT_EQ(loadpackatadrquiet("none.bin", room).data(), nullptr);
    EXPECT_EQ(loadpackadrquiet("none.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports.empty());

    // A packed file cut short: its stream runs out before its end command.
    Bytes cut = lzpacked(packableBytes(3000));
    // The header stays whole and still promises 3000 bytes, so the failure comes from the stream.
    cut.resize(cut.size() / 2);
    writeFileBytes("cut.bin", cut);
    EXPECT_EQ(loadpackadr("cut.bin", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports.take("loadpackadr - ERROR LOADING cut.bin."));
    // The room has 16 bytes and then 8, both less than the 3000 in the header, so these two loads
    // would fail with a whole file too.
    EXPECT_EQ(loadpackatadrquiet("cut.bin", room).data(), nullptr);
    EXPECT_EQ(loadpackatadrquiet("cut.bin", std::span(room).first(8)).data(), nullptr) << "no room";
    reports.clear();
    EXPECT_TRUE(library.everyBlockWasPurged());
}
