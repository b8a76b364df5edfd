// The random part of a played voice: which spreads and phases draw from the library's generator, in which order, how
// many draws one play makes, and what each draw gives. Every case replays the generator from the same seed by hand.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "lib/cmn/core/random.h"
#include "lib/cmn/snd/channels.h"
#include "tests/support/sound/started_sound.h"

namespace {

using Tags = std::map<SndTag, int32_t>;

constexpr uint32_t kSeed = 0x5eed1234;

mkdata::Timbre tone(Tags tags) {
    tags.emplace(SndTag::RootKey, 60);
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16},
            .samples = sineWave(441, kTestSoundRate / 10),
            .loops = true,
            .tags = std::move(tags)};
}

// A spread of a range as the engine defines it: a draw's low 15 bits, centred, scaled by the range over 2^14.
int32_t spread(uint32_t draw, int32_t range) {
    const int32_t r = static_cast<int32_t>(draw & 0x7FFF) - 16384;
    return (r * range) >> 14;
}

class RandomVoice : public testing::Test, protected StartedSound {
protected:
    int32_t load(const std::vector<mkdata::Patch>& patches) {
        int32_t bank = -1;
        EXPECT_GE(SNDbankadd(bank, keepForSound(mkdata::writeSoundBank(patches))), 0);
        return bank;
    }
    static int32_t play(int32_t bank, int32_t patch) {
        SndPlayOpts options;
        options.bank = bank;
        options.patch = patch;
        options.key = 60;
        options.velocity = 127;
        return SNDplay(options);
    }
    static SndVoice voiceOf(int32_t handle) {
        const AudioLock lock;
        const SndVoice* voice = iSNDhandletochan(handle);
        return voice ? *voice : SndVoice{};
    }
    // The draws that the seed gives, in order.
    static std::vector<uint32_t> draws(size_t count) {
        srnd(kSeed);
        std::vector<uint32_t> values(count);
        for (uint32_t& value : values) value = rnd();
        return values;
    }
    // Plays a patch from the seed; gives its last voice and the generator's next value after the play.
    std::pair<SndVoice, uint32_t> playSeeded(int32_t bank, int32_t patch) {
        srnd(kSeed);
        const int32_t handle = play(bank, patch);
        const uint32_t next = rnd();
        EXPECT_GE(handle, 0);
        const SndVoice voice = voiceOf(handle);
        SNDstop(handle);
        waitticks(1);
        return {voice, next};
    }
};

}  // namespace

// Pitch: the shared spread (36) is drawn when its tag is read, even for a range of 0, and added only when not 0; the
// timbre's own spread (17) is drawn when the timbre starts, after it. Ranges above 65536 count as 65536, negative
// ones as 0.
TEST_F(RandomVoice, PitchSpreadsDrawInTheirOrderAndAddUp) {
    struct Case {
        const char* name;
        Tags tags;
        size_t drawsMade;
        int32_t offset;  // in cents, from the draws d[0], d[1], ...
    };
    const std::vector<uint32_t> d = draws(4);
    const Case cases[] = {
        {"no spread: nothing drawn", {}, 0, 0},
        {"a shared spread of a semitone either way", {{SndTag::SharedPitchSpread, 100}}, 1, spread(d[0], 100)},
        {"a shared spread of 0 still draws", {{SndTag::SharedPitchSpread, 0}}, 1, 0},
        {"a negative shared spread draws and adds nothing", {{SndTag::SharedPitchSpread, -500}}, 1, 0},
        {"the timbre's own spread", {{SndTag::PitchSpread, 1200}}, 1, spread(d[0], 1200)},
        {"both: the shared one first",
         {{SndTag::SharedPitchSpread, 300}, {SndTag::PitchSpread, 50}},
         2,
         spread(d[0], 300) + spread(d[1], 50)},
        {"both, on top of the tuning",
         {{SndTag::Tuning, 25}, {SndTag::SharedPitchSpread, 300}, {SndTag::PitchSpread, 50}},
         2,
         25 + spread(d[0], 300) + spread(d[1], 50)},
    };
    std::vector<mkdata::Patch> patches;
    for (const Case& c : cases) patches.push_back({tone(c.tags)});
    const int32_t bank = load(patches);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto [voice, next] = playSeeded(bank, static_cast<int32_t>(i));
        EXPECT_EQ(voice.pitchOffset, c.offset);
        EXPECT_EQ(next, draws(c.drawsMade + 1).back()) << "draws made";
    }
}

// A range beyond 65536 spreads as 65536 does.
TEST_F(RandomVoice, AHugeSpreadCountsAsTheLargest) {
    const int32_t bank = load({{tone({{SndTag::PitchSpread, 65536}})}, {tone({{SndTag::PitchSpread, 70000}})}});
    const auto [largest, afterLargest] = playSeeded(bank, 0);
    const auto [huge, afterHuge] = playSeeded(bank, 1);
    EXPECT_EQ(huge.pitchOffset, largest.pitchOffset);
    EXPECT_EQ(afterHuge, afterLargest);
}

// Tremolo and vibrato start at a random phase below their length only when asked to; then the draws come in the
// timbre's order: the shared pitch spread as its tag is read, then pan, pitch and volume spreads, tremolo, vibrato.
TEST_F(RandomVoice, PhasesAreDrawnOnlyWhenAskedAndAfterTheSpreads) {
    struct Case {
        const char* name;
        Tags tags;
        size_t drawsMade;
        size_t tremoloPhase;
        size_t vibratoPhase;
    };
    const std::vector<uint32_t> d = draws(8);
    // Each table is the patch's own bytes from its tag's value on: any bytes make a table.
    const Tags lengths = {{SndTag::TremoloTable, 0},
                          {SndTag::TremoloLength, 10},
                          {SndTag::VibratoTable, 0},
                          {SndTag::VibratoLength, 7},
                          {SndTag::VibratoDepth, 20}};
    const auto with = [&](Tags more) {
        Tags tags = lengths;
        tags.insert(more.begin(), more.end());
        return tags;
    };
    const Case cases[] = {
        {"fixed phases", lengths, 0, 0, 0},
        {"a random tremolo phase", with({{SndTag::TremoloRandomPhase, 1}}), 1, d[0] % 10, 0},
        {"a random vibrato phase", with({{SndTag::VibratoRandomPhase, 1}}), 1, 0, d[0] % 7},
        {"both: tremolo first", with({{SndTag::TremoloRandomPhase, 1}, {SndTag::VibratoRandomPhase, 1}}), 2, d[0] % 10,
         d[1] % 7},
        {"after every spread",
         with({{SndTag::TremoloRandomPhase, 1},
               {SndTag::VibratoRandomPhase, 1},
               {SndTag::SharedPitchSpread, 100},
               {SndTag::PanSpread, 20},
               {SndTag::PitchSpread, 100},
               {SndTag::Volume, 100},
               {SndTag::VolumeSpread, 10}}),
         6, d[4] % 10, d[5] % 7},
    };
    std::vector<mkdata::Patch> patches;
    for (const Case& c : cases) patches.push_back({tone(c.tags)});
    const int32_t bank = load(patches);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto [voice, next] = playSeeded(bank, static_cast<int32_t>(i));
        EXPECT_EQ(voice.tremoloPhase, c.tremoloPhase);
        EXPECT_EQ(voice.vibratoPhase, c.vibratoPhase);
        EXPECT_EQ(next, draws(c.drawsMade + 1).back()) << "draws made";
    }
    // The order above, seen in the pitch as well: the shared spread is the first draw, the timbre's own the fourth.
    const auto [voice, next] = playSeeded(bank, 4);
    EXPECT_EQ(voice.pitchOffset, spread(d[0], 100) + spread(d[2], 100));
    (void)next;
}

// The shared spread is kept for the timbres after the one that drew it: a patch of two timbres, the first with the
// spread, makes one draw and its second voice carries the same offset.
TEST_F(RandomVoice, TheSharedSpreadCarriesToTheNextTimbre) {
    const std::vector<uint32_t> d = draws(2);
    const int32_t bank = load({{tone({{SndTag::SharedPitchSpread, 400}}), tone({})}});
    const auto [last, next] = playSeeded(bank, 0);
    EXPECT_EQ(last.pitchOffset, spread(d[0], 400));
    EXPECT_EQ(next, d[1]) << "one draw for the whole patch";
}

// The phase is drawn on the random-phase flag and the length alone, with no table asked for, so a voice whose patch
// gives no table still makes the draw, and later users of the generator see the same sequence either way.
TEST_F(RandomVoice, ARandomPhaseIsDrawnWithoutATable) {
    const std::vector<uint32_t> d = draws(2);
    const int32_t bank =
        load({{tone({{SndTag::TremoloLength, 10}, {SndTag::TremoloRandomPhase, 1}})},
              {tone({{SndTag::VibratoLength, 7}, {SndTag::VibratoDepth, 20}, {SndTag::VibratoRandomPhase, 1}})}});
    const auto [tremolo, afterTremolo] = playSeeded(bank, 0);
    EXPECT_EQ(tremolo.tremoloPhase, d[0] % 10);
    EXPECT_EQ(afterTremolo, d[1]);
    const auto [vibrato, afterVibrato] = playSeeded(bank, 1);
    EXPECT_EQ(vibrato.vibratoPhase, d[0] % 7);
    EXPECT_EQ(afterVibrato, d[1]);
}

// A random phase over a length of 0 would divide by zero: the voice starts at phase 0, and the flag's draw is still
// made.
TEST_F(RandomVoice, ARandomPhaseOverNoLengthStartsAtZero) {
    const std::vector<uint32_t> d = draws(3);
    const int32_t bank = load({{tone({{SndTag::TremoloTable, 0},
                                      {SndTag::TremoloRandomPhase, 1},
                                      {SndTag::VibratoTable, 0},
                                      {SndTag::VibratoRandomPhase, 1}})}});
    const auto [voice, next] = playSeeded(bank, 0);
    EXPECT_EQ(voice.tremoloPhase, 0u);
    EXPECT_EQ(voice.vibratoPhase, 0u);
    EXPECT_EQ(next, d[2]) << "one draw for each flag";
}
