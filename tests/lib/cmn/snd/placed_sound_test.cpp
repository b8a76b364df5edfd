// A playing sound placed by direction: straight to the right it is heard only on the right, straight to the left only
// on the left; the angle is taken within one turn, and a stale handle is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/sound.h"
#include "tests/support/sound/started_sound.h"

namespace {

class PlacedSound : public testing::Test, protected StartedSound {
protected:
    int32_t playTone() {
        int32_t bank = -1;
        const mkdata::Timbre tone = {
            .format = {kTestSoundRate, 1, SampleCoding::Pcm16}, .samples = sineWave(441, 2205), .loops = true};
        EXPECT_GE(SNDbankadd(bank, keepForSound(mkdata::writeSoundBank({{tone}}))), 0);
        SndPlayOpts options;
        options.bank = bank;
        options.patch = 0;
        options.volume = 64;
        return SNDplay(options);
    }
    static int32_t loudest(const std::vector<int16_t>& side) {
        int32_t peak = 0;
        for (const int16_t sample : side) peak = std::max(peak, std::abs(static_cast<int32_t>(sample)));
        return peak;
    }
};

TEST_F(PlacedSound, IsHeardOnlyOnTheSideItIsPlacedAt) {
    const struct {
        const char* name;
        int32_t azimuth;
        int32_t elevation;
        bool left;
        bool right;
    } rows[] = {
        {"a quarter turn to the right", 0x4000, 0, false, true},
        {"a quarter turn to the left", 0xC000, 0, true, false},
        {"a turn and a quarter to the right, high above", 0x14000, 100000, false, true},
        {"a quarter turn to the left given as negative", -0x4000, -100000, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t handle = playTone();
        ASSERT_GE(handle, 0);
        EXPECT_EQ(SND3dpos(handle, row.azimuth, row.elevation), 0);
        listen(2);  // the gains move to their new values
        const Heard heard = listen(2);
        EXPECT_EQ(loudest(heard.left) > 0, row.left);
        EXPECT_EQ(loudest(heard.right) > 0, row.right);
        SNDstop(handle);
        waitticks(2);
        EXPECT_EQ(SND3dpos(handle, row.azimuth, 0), kSndBadHandle);
    }
}

}  // namespace
