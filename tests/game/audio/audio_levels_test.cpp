// The engine volumes that the audio manager gives each channel, how the master fade moves with the library's clock, and
// which output the processor's speed chooses.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/audio/audio.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/engine.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/timer.h"
#include "lib/win/snd/output.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

class AudioLevels : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
        PATH_init();
        matchsettings = {};
        SNDrestore();
        AUD_setsndsyssize(0x280000);
        ASSERT_TRUE(AUD_init(200'000'000));
    }
    void TearDown() override { AUD_exit(); }

    // `updates` audio updates, each `every` library ticks after the one before.
    static void updateEvery(int32_t every, int32_t updates) {
        for (int32_t update = 0; update < updates; ++update) {
            waitticks(every);
            AUD_update();
        }
    }
};

TEST_F(AudioLevels, ChannelVolumeIsItsPercentOfFullScale) {
    const struct {
        AudioChannel channel;
        int32_t percent;
        int32_t volume;
    } rows[] = {
        {AudioChannel::Effects, 100, 127}, {AudioChannel::Effects, 50, 63}, {AudioChannel::Chants, 50, 63},
        {AudioChannel::Crowd, 99, 125},    {AudioChannel::Speech, 33, 41},  {AudioChannel::Music, 1, 1},
        {AudioChannel::Movies, 0, 0},
    };
    for (const auto& [channel, percent, volume] : rows) {
        AUD_setlevel(channel, percent);
        EXPECT_EQ(AUD_getlevel(channel), volume) << static_cast<int>(channel) << " at " << percent;
    }
}

TEST_F(AudioLevels, SoundsOwnVolumeIsScaledByItsChannel) {
    AUD_setlevel(AudioChannel::Effects, 50);
    AUD_setlevel(AudioChannel::Speech, 33);
    EXPECT_EQ(AUD_scalevolume(AudioChannel::Effects, 80), 50);  // 80 x 50 x 100 x 127 / 1,000,000 = 50.8
    EXPECT_EQ(AUD_scalevolume(AudioChannel::Speech, 80), 33);   // 80 x 33 x 127 / 10,000 = 33.5
    EXPECT_EQ(AUD_scalevolume(AudioChannel::Crowd, 80), 101);   // 80 x 100 x 100 x 127 / 1,000,000 = 101.6
    EXPECT_EQ(AUD_scalevolume(AudioChannel::Music, 0), 0);
}

// The chants and the crowd follow the fade's target at once; the effects follow the fading master as it moves.
TEST_F(AudioLevels, FadeTargetAppliesAtOnceToChantsAndCrowd) {
    AUD_fademaster(40, 60);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Chants), 50);  // 100 x 40 x 127 / 10,000 = 50.8
    EXPECT_EQ(AUD_getlevel(AudioChannel::Crowd), 50);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Speech), 127);
    EXPECT_EQ(AUD_scalevolume(AudioChannel::Crowd, 80), 40);  // 80 x 100 x 40 x 127 / 1,000,000 = 40.6
}

// From 100 to 40 over 60 ticks the master falls 2 for every two ticks. An odd tick left over is carried to the next
// update: the match loop updates the sound on every pass, many times a tick, where a dropped tick would never let the
// fade move and speech would not turn the rest down.
TEST_F(AudioLevels, FadeStepsByWholePairsOfTicks) {
    const struct {
        const char* name;
        int32_t every;
        int32_t updates;
        int32_t effects;
    } rows[] = {
        {"every 2 ticks: 20 down to 80", 2, 10, 101},
        {"every tick: a pair every other update, 90", 1, 10, 114},
        {"every 3 ticks: the odd ticks carried, 70", 3, 10, 88},
        {"every 4 ticks: two pairs each, 60", 4, 10, 76},
        {"long enough: at the target 40", 4, 20, 50},
    };
    for (const auto& row : rows) {
        AUD_resetstate();
        AUD_update();
        ASSERT_EQ(AUD_getlevel(AudioChannel::Effects), 127) << row.name;
        AUD_fademaster(40, 60);
        updateEvery(row.every, row.updates);
        EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), row.effects) << row.name;
    }
}

// (41 - 100) x 131,072 / 60 truncates; the master stops at the target, never past it, and comes back to 100.
TEST_F(AudioLevels, FadeEndsExactlyOnItsTarget) {
    AUD_fademaster(41, 60);
    updateEvery(4, 40);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 52);  // 41 x 127 / 100
    AUD_fademaster(100, 150);
    updateEvery(4, 60);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Chants), 127);
}

TEST_F(AudioLevels, FadeToTheLevelItIsAtChangesNothing) {
    AUD_fademaster(100, 60);
    updateEvery(3, 30);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Crowd), 127);
}

TEST_F(AudioLevels, ProcessorSpeedChoosesTheOutput) {
    const struct {
        int64_t hz;
        int32_t rate;
        bool effectsBus;
    } rows[] = {
        {140'000'000, 11025, false},
        {140'000'001, 22050, true},
        {170'000'000, 22050, true},
        {205'000'001, 22050, true},
    };
    for (const auto& [hz, rate, effectsBus] : rows) {
        AUD_exit();
        cpuhasmmx = true;
        ASSERT_TRUE(AUD_init(hz)) << hz;
        EXPECT_EQ(soundOutputRate(), rate) << hz;
        EXPECT_EQ(sndengine.bus.enabled, effectsBus) << hz;
        EXPECT_EQ(sndengine.voiceCount, 16) << hz;
        EXPECT_TRUE(cpuhasmmx) << "the processor's flag is given back " << hz;
        EXPECT_TRUE(AUD_init(50'000'000)) << "a second start answers at once";
        EXPECT_EQ(soundOutputRate(), rate) << "and changes nothing " << hz;
    }
}

}  // namespace
