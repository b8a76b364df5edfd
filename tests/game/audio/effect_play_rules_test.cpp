// An effect played through the match's effect hook from banks of plain tones, heard at the output: nothing without
// the banks or at no volume, its place in the stereo field by the pan, and the player shout that draws its sample and
// its direction at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/audio/audio.h"
#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/snd/channels.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"
#include "tools/mkdata/sound/sound_files.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;
constexpr int32_t kKickRow = 19;
constexpr int32_t kListenTicks = 30;  // of the library's timer
constexpr int32_t kEffectRows = 55;
constexpr int32_t kShouts = 17;

constexpr int32_t kToneFrames = 2000;

// Banks of our own: the patches that the cases play are a short plain tone with no tags, so that nothing in a patch
// draws at random; the others are gaps.
Bytes plainBank(int32_t patches, std::initializer_list<int32_t> sounding) {
    std::vector<mkdata::Patch> bank(patches);
    for (const int32_t i : sounding) {
        mkdata::Timbre tone;
        tone.samples = sineWave(440, kToneFrames);
        bank[i] = {tone};
    }
    return mkdata::writeSoundBank(bank);
}

struct Energy {
    double left = 0;
    double right = 0;
    double total() const { return left + right; }
};

class EffectPlay : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        writeFileBytes("data/audio/sfxs/game00.bnk", plainBank(kEffectRows, {0, kKickRow}));
        writeFileBytes("data/audio/sfxs/plrs00.bnk",
                       plainBank(kShouts, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
        PATH_init();
        matchsettings = {};
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        AUD_setlevel(AudioChannel::Effects, 100);
    }
    void TearDown() override {
        SFX_freebanks();
        AUD_exit();
    }

    Energy play(EffectSource source, int32_t row, int32_t pan, int32_t level) {
        SFX_playfull(source, row, pan, level);
        const Heard heard = listen(kListenTicks);
        Energy e;
        for (const int16_t s : heard.left) {
            e.left += static_cast<double>(s) * s;
        }
        for (const int16_t s : heard.right) {
            e.right += static_cast<double>(s) * s;
        }
        return e;
    }

private:
    ScratchFolder folder_;
};

TEST_F(EffectPlay, NothingSoundsWithoutTheBanksOrAtNoVolume) {
    SFX_freebanks();
    ASSERT_FALSE(SFX_loaded());
    EXPECT_EQ(play(EffectSource::Row, kKickRow, 0, 100).total(), 0) << "banks not loaded";

    SFX_loadbanks();
    ASSERT_TRUE(SFX_loaded());
    EXPECT_EQ(play(EffectSource::Row, kKickRow, 0, 0).total(), 0) << "volume 0";
    AUD_setlevel(AudioChannel::Effects, 0);
    EXPECT_EQ(play(EffectSource::Row, kKickRow, 0, 100).total(), 0) << "the effects channel off";
    AUD_setlevel(AudioChannel::Effects, 100);
    EXPECT_GT(play(EffectSource::Row, kKickRow, 0, 100).total(), 0) << "full volume";
}

// The call's pan of -100..100 is the engine's 0..127: full left, the centre and full right.
TEST_F(EffectPlay, ThePanPlacesTheEffect) {
    SFX_loadbanks();
    const Energy left = play(EffectSource::Row, kKickRow, -100, 100);
    const Energy centre = play(EffectSource::Row, kKickRow, 0, 100);
    const Energy right = play(EffectSource::Row, kKickRow, 100, 100);
    ASSERT_GT(centre.total(), 0);
    EXPECT_GT(left.left, 4 * left.right);
    EXPECT_GT(right.right, 4 * right.left);
    EXPECT_NEAR(centre.left / centre.total(), 0.5, 0.1);
}

// What the engine is asked for: the pan byte (pan + 100) x 127 / 200 and the volume byte of the effects channel,
// v x level x master x 127 / 1,000,000, here with the channel and the master at 100.
TEST_F(EffectPlay, TheCallsPanAndVolumeBecomeTheVoicesBytes) {
    SFX_loadbanks();
    const struct {
        const char* name;
        int32_t pan;
        int32_t level;
        int32_t panByte;
        int32_t volumeByte;
    } cases[] = {
        {"full left", -100, 100, 0, 127},          {"one left of the centre", -1, 100, 62, 127},
        {"the centre", 0, 100, 63, 127},           {"half right", 50, 100, 95, 127},
        {"full right", 100, 100, 127, 127},        {"half the volume", 0, 50, 63, 63},
        {"the faintest that sounds", 0, 1, 63, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SFX_playfull(EffectSource::Row, kKickRow, c.pan, c.level);
        {
            const AudioLock lock;
            const auto playing = std::ranges::find(sndchannels, SndVoiceState::Playing, &SndVoice::state);
            ASSERT_NE(playing, sndchannels.end());
            EXPECT_EQ(playing->requestedPan, c.panByte);
            EXPECT_EQ(playing->ramp.value >> 16, c.volumeByte);
            EXPECT_EQ(std::ranges::count(sndchannels, SndVoiceState::Playing, &SndVoice::state), 1);
        }
        listen(kListenTicks);
    }
}

// A louder call sounds louder: the volume is scaled through the effects channel.
TEST_F(EffectPlay, HalfTheVolumeSoundsQuieter) {
    SFX_loadbanks();
    const Energy full = play(EffectSource::Row, kKickRow, 0, 100);
    const Energy half = play(EffectSource::Row, kKickRow, 0, 50);
    ASSERT_GT(half.total(), 0);
    EXPECT_LT(half.total(), full.total() / 2);
}

// A shout draws twice from the library's generator (its sample of seventeen, then its direction); an effect row and a
// call that plays nothing draw nothing.
TEST_F(EffectPlay, AShoutDrawsItsSampleAndDirection) {
    SFX_loadbanks();
    const struct {
        const char* name;
        EffectSource source;
        int32_t level;
        int32_t draws;
    } cases[] = {
        {"a shout", EffectSource::RandomShout, 100, 2},
        {"a shout at no volume", EffectSource::RandomShout, 0, 0},
        {"an effect row", EffectSource::Row, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        srnd(12345);
        for (int32_t i = 0; i < c.draws; ++i) {
            rnd();
        }
        const uint32_t expected = rnd();
        srnd(12345);
        SFX_playfull(c.source, 0, 0, c.level);
        EXPECT_EQ(rnd(), expected);
        listen(kListenTicks);
    }
    SFX_freebanks();
    srnd(12345);
    const uint32_t first = rnd();
    srnd(12345);
    SFX_playfull(EffectSource::RandomShout, 0, 0, 100);
    EXPECT_EQ(rnd(), first) << "no banks, no draws";
}

}  // namespace
