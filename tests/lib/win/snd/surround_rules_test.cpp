// The surround encoding of a mono voice: which side is phase-inverted for a sound from behind, and that the side
// changes only where the change cannot be heard.
#include <gtest/gtest.h>

#include "lib/win/snd/platform_voice.h"

namespace {

TEST(SurroundGains, InvertsOneSideBehindAndFlipsOnlyTheQuieterSide) {
    constexpr struct {
        const char* name;
        int32_t azimuth;
        int32_t volume;
        StereoGains previous;
        StereoGains gains;
    } kCases[] = {
        {"ahead, from equal gains: nothing flips", 0, 50, {50, 50}, {50, 50}},
        {"behind, from in front: the right side inverts", 0x8000, 50, {50, 50}, {50, -50}},
        {"hard right is behind the front half: right inverted and doubled", 0x4000, 50, {0, 0}, {0, -100}},
        {"right doubled is capped at 127", 0x4000, 100, {0, 0}, {0, -127}},
        {"behind and louder on the right after a louder right: the left inverts", 0x6000, 64, {10, 50}, {-18, 109}},
        {"back in front: the inverted right is put right again", 0, 50, {50, -50}, {50, 50}},
        {"in front after a louder inverted left: the left is put right", 0x1000, 50, {-50, 50}, {30, 69}},
        {"in front after both inverted: they stay so", 0, 50, {-50, -50}, {-50, -50}},
        {"behind while already inverted: nothing more flips", 0x8000, 50, {50, -50}, {50, -50}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const StereoGains gains = iSNDsurroundgains(c.azimuth, c.volume, c.previous);
        EXPECT_EQ(gains.left, c.gains.left);
        EXPECT_EQ(gains.right, c.gains.right);
    }
}

}  // namespace
