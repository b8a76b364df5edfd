// The ids that tie the voices of one play together: one counter, from 1 up to 255 and round again without 0, that
// every play moves on, passing over ids that voices still hold. The counter lives as long as the program, whatever
// stops and starts the engine, so the case runs in a program that has not played yet and sees it from its start.
#include <gtest/gtest.h>

#include "lib/cmn/snd/channels.h"
#include "tests/support/fresh_program.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kPair = 0;  // two timbres: two voices and a group
constexpr int32_t kLone = 1;  // one voice, in no group

class GroupIds : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        const auto tone = [] {
            return mkdata::Timbre{.format = {kTestSoundRate, 1, SampleCoding::Pcm16},
                                  .samples = sineWave(441, kTestSoundRate / 10),
                                  .loops = true};
        };
        ASSERT_GE(SNDbankadd(bank_, keepForSound(mkdata::writeSoundBank({{tone(), tone()}, {tone()}}))), 0);
    }
    int32_t play(int32_t patch) const {
        SndPlayOpts options;
        options.bank = bank_;
        options.patch = patch;
        return SNDplay(options);
    }
    static int32_t groupOf(int32_t handle) {
        const AudioLock lock;
        const SndVoice* voice = iSNDhandletochan(handle);
        return voice ? voice->group : -1;
    }
    // A lone voice, stopped again at once, so that the counter moves on and nothing more is left playing.
    void playAndStopLone() const {
        const int32_t handle = play(kLone);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(groupOf(handle), 0);
        SNDstop(handle);
        waitticks(1);
    }

    int32_t bank_ = -1;
};

TEST_F(GroupIds, CountFromOneForEveryPlayAndPassOverZeroAndThoseInUse) {
    inAFreshProgram([this] {
        const int32_t first = play(kPair);
        EXPECT_EQ(groupOf(first), 1) << "the first id of the run";
        playAndStopLone();  // takes 2
        const int32_t third = play(kPair);
        EXPECT_EQ(groupOf(third), 3) << "a lone voice's play took an id too";
        for (int32_t id = 4; id <= 255; ++id) playAndStopLone();
        SNDstop(third);
        waitticks(1);
        const int32_t wrapped = play(kPair);
        EXPECT_EQ(groupOf(wrapped), 2) << "after 255: not 0, nor 1 that the first pair still holds";
    });
}

}  // namespace
