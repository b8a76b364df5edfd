// How the master fade moves with the library's clock, at every rate of updates, and where it ends.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/audio/audio.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/win/core/timer.h"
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

}  // namespace
