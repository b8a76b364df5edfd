// A playing sound's send to the effects bus: the level is kept, and the send is the patch's effects level times the
// level times the bus's master level over 127 times 127, truncated; a sound of several voices takes it on each.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/sound.h"
#include "tests/support/sound/started_sound.h"

namespace {

// The timbre loops, so its voice is still sounding when a test changes its level and reads it
// back, however short the sample is.
mkdata::Timbre tone(int32_t effectsLevel) {
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16},
            .samples = sineWave(441, 2205),
            .loops = true,
            .tags = {{SndTag::EffectsLevel, effectsLevel}}};
}

class SendLevel : public testing::Test, protected StartedSound {
protected:
    int32_t playPatch(const mkdata::Patch& patch) {
        int32_t bank = -1;
        // A failed load is only recorded here and the play still goes ahead, so callers assert on
        // the handle before using it.
        EXPECT_GE(SNDbankadd(bank, keepForSound(mkdata::writeSoundBank({patch}))), 0);
        SndPlayOpts options;
        options.bank = bank;
        options.patch = 0;
        return SNDplay(options);
    }
    // Each sounding voice's kept level and send.
    static std::vector<std::pair<int32_t, int32_t>> sends() {
        // The lock is held for the whole walk over the shared channel table, and the result holds
        // plain copies, so callers can compare it after the lock is gone.
        const AudioLock lock;
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const SndVoice& voice : sndchannels)
            if (voice.state == SndVoiceState::Playing) found.emplace_back(voice.sendLevel, voice.send());
        return found;
    }
};

TEST_F(SendLevel, IsThePatchsLevelTimesTheLevelTimesTheMasterOver16129) {
    const struct {
        const char* name;
        int32_t effectsLevel;
        int32_t master;
        int32_t level;
        int32_t send;
    } rows[] = {
        {"truncated", 100, 90, 64, 35},  // 576000 / 16129 = 35.7
        {"all at full", 127, 127, 127, 127},
        {"a level of nothing", 127, 127, 0, 0},
        {"just short of one", 1, 127, 126, 0},  // 16002 / 16129
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SNDfxmasterlevel(0, row.master);
        const int32_t handle = playPatch({tone(row.effectsLevel)});
        ASSERT_GE(handle, 0);
        EXPECT_EQ(SNDfxlevel(handle, 0, row.level), 0);
        EXPECT_EQ(sends(), (std::vector<std::pair<int32_t, int32_t>>{{row.level, row.send}}));
        // The comparison above expects exactly one pair, so this row's voice has to leave the
        // Playing state before the next row starts its own.
        SNDstop(handle);
        waitticks(1);
    }
}

TEST_F(SendLevel, ReachesEveryVoiceOfASoundAndRefusesOneThatHasEnded) {
    SNDfxmasterlevel(0, 127);
    const int32_t handle = playPatch({tone(127), tone(64)});
    ASSERT_GE(handle, 0);
    EXPECT_EQ(SNDfxlevel(handle, 0, 100), 0);
    std::vector<std::pair<int32_t, int32_t>> found = sends();
    // Sorting keeps the check independent of which channel each timbre got; the levels are equal,
    // so the sends decide the order.
    std::ranges::sort(found);
    EXPECT_EQ(found, (std::vector<std::pair<int32_t, int32_t>>{{100, 50}, {100, 100}}));  // 819200 / 16129 = 50.8
    SNDstop(handle);
    waitticks(1);
    // The same call returned 0 while the sound was playing, so the refusal comes from the sound's
    // end.
    EXPECT_EQ(SNDfxlevel(handle, 0, 100), kSndBadHandle);
}

}  // namespace
