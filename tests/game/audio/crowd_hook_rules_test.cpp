// The crowd's phrases of music as the commentary's hooks play them: a crowd event and a phrase sound only once the
// crowd has started and at a volume above nothing, ramp to the crowd channel's scale of their volume, and a training
// match has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/snd/sequencer.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;
constexpr int32_t kRampTicks = 16;

// Every play handle that is sounding or fading; handles are a track slot with a count of plays above it.
std::vector<int32_t> phrasesPlaying() {
    std::vector<int32_t> plays;
    for (int32_t play = 0; play < 32 * 64; ++play) {
        const int32_t status = SNDseqstatus(play);
        if (status == kSndSeqPlaying || status == kSndSeqFading) {
            plays.push_back(play);
        }
    }
    return plays;
}

class CrowdHooks : public testing::Test, protected StartedSound {
protected:
    void startAudio(GameType game) {
        folder_.linkGameData();
        PATH_init();
        matchsettings = {};
        matchsettings.gametype = game;
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        AUD_setlevel(AudioChannel::Crowd, 100);
        CRWD_load();
        ASSERT_TRUE(crowdIsLoaded());
    }
    void TearDown() override {
        CRWD_free();
        AUD_exit();
    }

private:
    ScratchFolder folder_;
};

TEST_F(CrowdHooks, APhraseSoundsOnlyOnceTheCrowdHasStarted) {
    startAudio(GameType::Friendly);
    CRWD_event(CrowdReaction::Goal, 100);
    CRWD_midiphrase(100);
    EXPECT_TRUE(phrasesPlaying().empty()) << "the crowd has not started";

    CRWD_start(55);
    CRWD_event(CrowdReaction::Goal, 0);
    EXPECT_TRUE(phrasesPlaying().empty()) << "an event at no volume";
    CRWD_event(CrowdReaction::Goal, 100);
    EXPECT_EQ(phrasesPlaying().size(), 1u);
}

// The crowd's volume scale: v x channel level x master x 127 / 1,000,000, reached over 16 ticks.
TEST_F(CrowdHooks, APhraseRampsToTheCrowdChannelsScale) {
    startAudio(GameType::Friendly);
    CRWD_start(55);
    const struct {
        const char* name;
        int32_t channel;
        int32_t volume;
        int32_t engineVolume;
    } cases[] = {
        {"the tuned phrase volume", 100, 48, 60},
        {"full", 100, 100, 127},
        {"the channel at half", 50, 48, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AUD_setlevel(AudioChannel::Crowd, c.channel);
        const std::vector<int32_t> before = phrasesPlaying();
        CRWD_midiphrase(c.volume);
        std::vector<int32_t> started;
        for (const int32_t play : phrasesPlaying()) {
            if (std::ranges::find(before, play) == before.end()) {
                started.push_back(play);
            }
        }
        ASSERT_EQ(started.size(), 1u);
        listen(kRampTicks + 4);
        ASSERT_EQ(SNDseqstatus(started[0]), kSndSeqPlaying);
        EXPECT_EQ(SNDseqgetvol(started[0]), c.engineVolume);
        SNDseqstop(started[0]);
    }
}

// The crowd has a place for a phrase of each of its 16 reactions; while all of them sound, another is not played.
TEST_F(CrowdHooks, PlaysSixteenPhrasesAtOnceAtTheMost) {
    startAudio(GameType::Friendly);
    CRWD_start(55);
    for (int32_t phrase = 0; phrase < 17; ++phrase) CRWD_midiphrase(100);
    EXPECT_EQ(phrasesPlaying().size(), 16u);
}

// A training match loads the crowd's loops but no music for it.
TEST_F(CrowdHooks, TrainingHasNoCrowdPhrases) {
    startAudio(GameType::Training);
    CRWD_start(55);
    CRWD_event(CrowdReaction::Goal, 100);
    CRWD_midiphrase(100);
    EXPECT_TRUE(phrasesPlaying().empty());
}

}  // namespace
