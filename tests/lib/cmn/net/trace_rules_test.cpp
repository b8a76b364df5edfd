// The network trace ring: nothing is kept until it exists, a full ring loses its oldest record, and the dump's lines.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lib/cmn/net/network.h"
#include "lib/cmn/net/trace_ring.h"
#include "tests/support/started_library.h"

namespace {

std::vector<std::string> dumpLines(const char* path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What follows the record's time, which the dump prints first as eight hex digits.
std::string afterTime(const std::string& line) {
    EXPECT_TRUE(std::regex_match(line.substr(0, 8), std::regex("[0-9a-f]{8}"))) << line;
    return line.substr(8);
}

TEST(TraceRing, NothingIsRecordedBeforeTheRingExistsOrAfterItsDump) {
    StartedLibrary library;
    EXPECT_FALSE(recordcapture({.name = "lost"}));
    ASSERT_TRUE(initcapture(4, kMemLow));
    EXPECT_TRUE(recordcapture({.name = "kept"}));
    EXPECT_TRUE(dumpcapture("trace.txt"));
    EXPECT_FALSE(recordcapture({.name = "gone"})) << "the dump frees the ring";
    std::vector<std::string> lines = dumpLines("trace.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept"), std::string::npos);
}

// The ring is made once: starting it again while it exists keeps what it holds.
TEST(TraceRing, StartingTheRingAgainKeepsItsRecords) {
    StartedLibrary library;
    EXPECT_FALSE(initcapture(0, kMemLow)) << "a ring of no records does not exist";
    ASSERT_TRUE(initcapture(4, kMemLow));
    ASSERT_TRUE(recordcapture({.name = "first"}));
    EXPECT_TRUE(initcapture(4, kMemLow));
    ASSERT_TRUE(recordcapture({.name = "second"}));
    ASSERT_TRUE(dumpcapture("trace.txt"));
    std::vector<std::string> lines = dumpLines("trace.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first"), std::string::npos);
    EXPECT_NE(lines[1].find("second"), std::string::npos);
}

TEST(TraceRing, FullRingLosesItsOldestRecord) {
    StartedLibrary library;
    ASSERT_TRUE(initcapture(3, kMemLow));
    for (const char* name : {"one", "two", "three", "four"}) ASSERT_TRUE(recordcapture({.name = name}));
    ASSERT_TRUE(dumpcapture("trace.txt"));
    std::vector<std::string> lines = dumpLines("trace.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("two"), std::string::npos) << "oldest first";
    EXPECT_NE(lines[1].find("three"), std::string::npos);
    EXPECT_NE(lines[2].find("four"), std::string::npos);
}

TEST(TraceRing, DumpLineShowsAttentionSerialValueNameAndData) {
    StartedLibrary library;
    ASSERT_TRUE(initcapture(8, kMemLow));
    std::vector<uint8_t> data = {1, 0xAB};
    ASSERT_TRUE(recordcapture({.name = "rsnd", .value = 0x41424344, .data = data, .attention = true, .connection = 7}));
    ASSERT_TRUE(recordcapture({.name = "quiet"}));
    ASSERT_TRUE(recordcapture({.name = "low", .value = 0x00000041, .connection = 0x1f}));
    ASSERT_TRUE(recordcapture({.name = "edges", .value = 0x807F201F}));
    ASSERT_TRUE(dumpcapture("trace.txt"));
    std::vector<std::string> lines = dumpLines("trace.txt");
    ASSERT_EQ(lines.size(), 4u);
    // The value's four bytes as characters, in the order they lie in memory.
    EXPECT_EQ(afterTime(lines[0]), " ATTN 07: 41424344 DCBA rsnd  01 ab");
    // No serial: three blanks; no value: fifteen blanks.
    EXPECT_EQ(afterTime(lines[1]), "        :" + std::string(15, ' ') + "quiet ");
    // Bytes below 32 show as '_'.
    EXPECT_EQ(afterTime(lines[2]), "      1f: 00000041 A___ low ");
    // 31 and 128 are shown as '_', 32 and 127 as themselves.
    EXPECT_EQ(afterTime(lines[3]), "        : 807f201f _ \x7f_ edges ");
}

TEST(TraceRing, NameIsCutWhereTheDataLeavesNoRoom) {
    StartedLibrary library;
    ASSERT_TRUE(initcapture(2, kMemLow));
    std::vector<uint8_t> data(50, 0x11);
    ASSERT_TRUE(recordcapture({.name = "abcdef", .data = data}));
    ASSERT_TRUE(dumpcapture("trace.txt"));
    std::vector<std::string> lines = dumpLines("trace.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" abc "), std::string::npos) << "53 bytes hold 50 of data and 3 of the name";
    EXPECT_EQ(lines[0].find("abcd"), std::string::npos);
}

}  // namespace

// Each layer records a name only when its trace level is above the one that the name is listed under: a name listed
// above 2 (traffic) is left out at level 2 and kept at 3 and beyond.
TEST(TraceRing, EachLayerRecordsOnlyAboveTheNamesLevel) {
    const struct {
        const char* name;
        bool session;
        int32_t level;
        bool recorded;
    } kCases[] = {
        {"session at the name's level", true, 2, false},
        {"session one above", true, 3, true},
        {"session two above", true, 4, true},
        {"packets at the name's level", false, 2, false},
        {"packets one above", false, 3, true},
    };
    StartedLibrary library;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(initcapture(4, kMemLow));
        (c.session ? networksettings.sessionTraceLevel : networksettings.packetTraceLevel) = c.level;
        if (c.session) {
            traceSession(NetTraceLevel::Traffic, "BROADCAST");
        } else {
            tracePacketLayer(NetTraceLevel::Traffic, {.name = "sent"});
        }
        networksettings.sessionTraceLevel = networksettings.packetTraceLevel = 0;
        ASSERT_TRUE(dumpcapture("trace.txt"));
        EXPECT_EQ(dumpLines("trace.txt").size(), c.recorded ? 1u : 0u);
    }
}
