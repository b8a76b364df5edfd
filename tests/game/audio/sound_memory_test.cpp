// Where the sound keeps its data: in a class of its own over the "SNDSYS" block when the block can be had, and in the
// main memory when it cannot, with the sound started and playing either way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/audio/audio.h"
#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/memory.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;  // what the game asks for
constexpr int32_t kMoreThanTheMainMemory = StartedMemory::kDefaultSize + 1;

class SoundMemory : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
        PATH_init();
        matchsettings = {};
        SNDrestore();  // the game starts the engine in its own way
    }
    void TearDown() override { AUD_exit(); }

    int32_t loudestMusic(int32_t ticks) {
        int32_t most = 0;
        for (int32_t tick = 0; tick < ticks; tick += 5) {
            for (const int16_t sample : listen(5).left) most = std::max(most, std::abs(int32_t{sample}));
            AUD_update();
        }
        return most;
    }
};

TEST_F(SoundMemory, StartsAndPlaysWithOrWithoutItsOwnBlock) {
    const struct {
        const char* name;
        int32_t blockBytes;
        bool ownClass;
    } rows[] = {
        {"the block is had", kSoundMemory, true},
        {"the block is larger than the main memory", kMoreThanTheMainMemory, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RecordedReports reports;
        const int32_t mainFree = classavailmem(kMemLow);
        AUD_setsndsyssize(row.blockBytes);
        ASSERT_TRUE(AUD_init(200'000'000));
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());

        const MemType type = AUD_memtype();
        if (row.ownClass) {
            EXPECT_GT(type & kMemClassMask, 1u) << "neither the main class nor its alias";
            EXPECT_GT(classavailmem(type), 0);
            EXPECT_LT(classavailmem(type), kSoundMemory);
            EXPECT_LE(classavailmem(kMemLow), mainFree - kSoundMemory) << "the block comes from the main memory";
        } else {
            // The sound's data goes in the main memory, where its block would have come from.
            EXPECT_EQ(type, kMemLow);
        }

        MUSIC_fadeto(100, 100);
        EXPECT_GT(loudestMusic(100), 1000) << "the music plays";
        MUSIC_stop();
        loudestMusic(20);
        AUD_exit();
        EXPECT_EQ(classavailmem(kMemLow), mainFree) << "all the sound's memory is given back";
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    }
}

}  // namespace
