// The values of a patch's tag fields, and the checks on a playing sound's send to the effects bus.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/snd/patch.h"
#include "lib/cmn/snd/sound.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Decodes big-endian tag bytes with iSNDreadbigendian and compares them with known numbers, then
// calls SNDfxlevel on a stopped and on a started engine. A StartedSound on the stack supplies the
// running engine, and a RecordedReports gathers the texts that the library reports meanwhile. Each
// refusal is looked at from two sides, the value answered and the report made, since some refusals
// are meant to stay silent.
TEST(TagValues, ReadBigEndianAndSignExtendShortFields) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t value;
    } kCases[] = {
        {"two bytes with the top bit set are negative", {0xFF, 0xFE}, -2},
        {"one byte, top bit set", {0x80}, -128},
        {"one byte, top bit clear", {0x7F}, 127},
        {"two bytes, high byte first", {0x12, 0x34}, 0x1234},
        {"three bytes, top bit set", {0x80, 0x00, 0x00}, -8388608},
        {"three bytes, top bit clear", {0x7F, 0xFF, 0xFF}, 8388607},
        {"four bytes as read", {0x01, 0x02, 0x03, 0x04}, 0x01020304},
        {"four bytes of ones", {0xFF, 0xFF, 0xFF, 0xFF}, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Short fields are widened by their sign: FF FE is 65534 unsigned, and 65534 - 65536 gives
        // -2.
        EXPECT_EQ(iSNDreadbigendian(c.bytes), c.value);
    }
}

TEST(SendLevel, IsRefusedQuietlyBeforeTheEngineStarts) {
    RecordedReports reports;
    EXPECT_EQ(SNDfxlevel(1, 0, 64), kSndNotStarted);
    EXPECT_EQ(SNDfxlevel(1, 1, 64), kSndNotStarted);   // the start is checked before the bus
    EXPECT_EQ(SNDfxlevel(1, 0, 200), kSndNotStarted);  // and before the level
    EXPECT_TRUE(reports.empty());
}

TEST(SendLevel, ReportsABadBusOrLevelAndAStaleHandle) {
    StartedSound sound;
    const struct {
        const char* name;
        int32_t bus, level;
        const char* report;
    } kCases[] = {
        {"bus 1", 1, 64, "SNDfxlevel - BUS OF 1 OUT OF RANGE."},
        {"bus -1", -1, 64, "SNDfxlevel - BUS OF -1 OUT OF RANGE."},
        {"level 128", 0, 128, "SNDfxlevel - LEVEL OF 128 OUT OF RANGE."},
        {"level -1", 0, -1, "SNDfxlevel - LEVEL OF -1 OUT OF RANGE."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A recorder for each row keeps one row's report from satisfying the next.
        RecordedReports reports;
        SNDfxlevel(1, c.bus, c.level);
        EXPECT_TRUE(reports.take(c.report));
    }
    RecordedReports reports;
    // Bus 0 with levels 127 and 0, the two ends of the range, gets past both range checks, so only
    // the handle is refused.
    EXPECT_EQ(SNDfxlevel(123456, 0, 127), kSndBadHandle);  // a handle that plays nothing
    EXPECT_EQ(SNDfxlevel(123456, 0, 0), kSndBadHandle);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
