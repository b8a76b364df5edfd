// The effect banks as the engine hears them: the front end's click (its level, its guard against repeats of the same
// row) and the match's effects (the row's patch, the pan byte from the effect's pan, the volume through the effects
// channel, and the random player shouts of the second bank).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/players.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/engine.h"
#include "lib/win/core/timer.h"
#include "tests/game/audio/started_audio.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Each case plays clicks or effects and then reads the engine's own channel table to see which
// voices resulted, so nothing is judged by ear. SetUp needs audio that has started, loads the
// banks and silences whatever is already sounding. From then on voices() takes a snapshot of the
// playing voices, and stopAll() clears them between steps, so that a count of one can only mean
// the latest call. The table, the click level, the channel level and the timer are global, so the
// order of the calls within a case matters.
class EffectBanks : public StartedAudio {
protected:
    void SetUp() override {
        ASSERT_TRUE(audioStarted());
        SFX_loadbanks();
        ASSERT_TRUE(SFX_loaded());
        AUD_setlevel(AudioChannel::Effects, 100);
        stopAll();
    }

    // Returns copies made under the lock, so callers can examine them, and stopAll can call
    // SNDstop, after the lock has been released.
    static std::vector<SndVoice> voices() {
        const AudioLock lock;
        std::vector<SndVoice> out;
        for (const SndVoice& v : sndchannels) {
            if (v.state == SndVoiceState::Playing && v.handle >= 0) {
                out.push_back(v);
            }
        }
        return out;
    }
    static void stopAll() {
        for (const SndVoice& v : voices()) {
            SNDstop(v.handle);
        }
    }
};

TEST_F(EffectBanks, ClicksOnlyWithALevel) {
    SFX_fesound(4);
    EXPECT_TRUE(voices().empty()) << "the level is 0 after loading";
    struct {
        int32_t level;
        int32_t volume;
    } cases[] = {{100, 127}, {50, 63}, {1, 1}};
    int32_t row = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SFX_setfelevel(c.level);
        stopAll();
        // Going on to a new row each time keeps the repeat guard out of the way. The volumes are
        // level x 127 / 100 rounded down: 50 gives 63.5, heard as 63.
        SFX_fesound(++row);  // a row not clicked just now
        const auto heard = voices();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].patch, row);
        EXPECT_EQ(heard[0].ramp.whole(), c.volume);
        // A click asks for pan 64, while a centred effect works out at 63.
        EXPECT_EQ(heard[0].requestedPan, 64);
    }
    SFX_setfelevel(0);
    stopAll();
    // Row 20 has not been used before, so the silence comes from the level and not from the guard.
    SFX_fesound(20);
    EXPECT_TRUE(voices().empty());
}

TEST_F(EffectBanks, ClicksTheSameRowAgainOnlyAfterTwentyTicks) {
    SFX_setfelevel(100);
    SFX_fesound(7);
    ASSERT_EQ(voices().size(), 1u);
    const int32_t clicked = timerticks;
    stopAll();
    SFX_fesound(7);
    EXPECT_TRUE(voices().empty()) << "the same row at once";
    SFX_fesound(8);
    EXPECT_EQ(voices().size(), 1u) << "another row at once";
    stopAll();
    while (timerticks < clicked + 19) {
        waitticks(1);
    }
    SFX_fesound(8);
    EXPECT_TRUE(voices().empty()) << "row 8 19 ticks after row 7 was clicked, and just after its own click";
    // Row 8 has taken row 7's place in the guard, so row 7 sounds although only 19 ticks have
    // passed since its own click.
    SFX_fesound(7);
    EXPECT_EQ(voices().size(), 1u) << "the guard is for the last row clicked, 8 now";
    stopAll();
    while (timerticks < clicked + 40) {
        waitticks(1);
    }
    SFX_fesound(8);
    EXPECT_EQ(voices().size(), 1u) << "long after";
}

TEST_F(EffectBanks, GuardsTheClickFor20TicksToTheTick) {
    SFX_setfelevel(100);
    SFX_fesound(9);
    const int32_t clicked = timerticks;
    stopAll();
    while (timerticks < clicked + 19) {
        waitticks(1);
    }
    // Stops the case if the wait overshot, since the boundary would then go untested.
    ASSERT_EQ(timerticks, clicked + 19);
    SFX_fesound(9);
    EXPECT_TRUE(voices().empty()) << "19 ticks on";
    waitticks(1);
    ASSERT_EQ(timerticks, clicked + 20);
    // The refused click one tick earlier must not have restarted the guard, or this one would be
    // refused too.
    SFX_fesound(9);
    EXPECT_EQ(voices().size(), 1u) << "20 ticks on";
}

TEST_F(EffectBanks, ClicksNothingWithoutTheBanks) {
    // The level is raised first, so that only the missing banks can explain the silence.
    SFX_setfelevel(100);
    SFX_freebanks();
    EXPECT_FALSE(SFX_loaded());
    SFX_fesound(3);
    SFX_playfull(EffectSource::Row, 3, 0, 100);
    EXPECT_TRUE(voices().empty());
}

// An effect: the row's patch, pan byte (pan + 100) x 127 / 200, volume through the effects channel.
struct EffectCase {
    const char* name;
    int32_t channelLevel;
    int32_t pan;
    int32_t level;
    int32_t panByte;
    int32_t volume;  // -1: nothing plays
};
// Fractions are dropped: pan 50 gives 150 x 127 / 200 = 95.25, so 95, and level 50 through a
// channel at 50 gives 31.75, so 31.
constexpr EffectCase kEffects[] = {
    {"full left", 100, -100, 100, 0, 127},   {"centre", 100, 0, 100, 63, 127},
    {"full right", 100, 100, 100, 127, 127}, {"half right", 100, 50, 100, 95, 127},
    {"half left", 100, -50, 100, 31, 127},   {"half its level", 100, 0, 50, 63, 63},
    {"the least level", 100, 0, 1, 63, 1},   {"the channel at half", 50, 0, 50, 63, 31},
    {"a silent effect", 100, 0, 0, 63, -1},  {"a silent channel", 0, 0, 100, 63, -1},
};

TEST_F(EffectBanks, PlaysAnEffectRowAtItsPanAndLevel) {
    int32_t row = 0;
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        AUD_setlevel(AudioChannel::Effects, c.channelLevel);
        stopAll();
        // Rows run from 1 to 40 and then wrap, so neighbouring cases differ and a voice left over
        // from the last one would show the wrong patch.
        row = row % 40 + 1;
        SFX_playfull(EffectSource::Row, row, c.pan, c.level);
        const auto heard = voices();
        if (c.volume < 0) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].patch, row);
        EXPECT_EQ(heard[0].requestedPan, c.panByte);
        EXPECT_EQ(heard[0].ramp.whole(), c.volume);
    }
}

// A shout: a player's voice of the second bank, chosen by the first draw.
TEST_F(EffectBanks, ShoutsARandomPlayersVoiceFromTheSecondBank) {
    SFX_playfull(EffectSource::Row, 3, 0, 100);
    ASSERT_EQ(voices().size(), 1u);
    // An ordinary effect reveals its bank's number, so the case need not assume one.
    const int32_t effectsBank = voices()[0].bank;
    stopAll();
    std::set<int32_t> patches;
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(seed);
        srnd(seed);
        const int32_t patch = static_cast<int32_t>(rnd() % 17);
        // Seeding again rewinds the generator, so the shout's first draw is the value just
        // predicted, a patch from 0 to 16.
        srnd(seed);
        SFX_playfull(EffectSource::RandomShout, 0, 0, 100);
        const auto heard = voices();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_NE(heard[0].bank, effectsBank);
        EXPECT_EQ(heard[0].patch, patch);
        EXPECT_EQ(heard[0].ramp.whole(), 127);
        patches.insert(heard[0].patch);
        stopAll();
    }
    // At least four different voices must turn up over the twelve seeds, which shows that the
    // choice really varies.
    EXPECT_GT(patches.size(), 3u);
}

}  // namespace
