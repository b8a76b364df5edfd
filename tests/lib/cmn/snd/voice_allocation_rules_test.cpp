// The engine's channels and voices as a player of sounds sees them: which channel a sound gets and which one it takes
// from another, which handles stay live, the volume, pan and pitch that a voice is given from its options and its
// timbre, how its ramps and envelope move it over the ticks, and what each call answers and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/cmn/core/random.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/sound.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

using Tags = std::map<SndTag, int32_t>;

// By default the tone is one second long and loops, so a voice plays until something stops it, and
// a case can wait for any number of ticks. Cases about a sound's natural end pass `loops` as
// false.
mkdata::Timbre tone(Tags tags = {}, int32_t frames = kTestSoundRate, bool loops = true) {
    mkdata::Timbre t;
    t.samples = sineWave(440, frames);
    t.loops = loops;
    t.tags = std::move(tags);
    return t;
}

// A case loads its patches, then plays them by their index in that list. The lookups below return
// copies or plain numbers, so no pointer into the channels is used after the lock is gone.
class Voices : public StartedSound, public testing::Test {
protected:
    // A failed ASSERT here leaves only this function, not the case that called it. The case then
    // goes on without a bank, and its own check on the handle stops it.
    void load(const std::vector<mkdata::Patch>& patches) {
        ASSERT_GE(SNDbankadd(bank_, keepForSound(mkdata::writeSoundBank(patches))), 0);
    }
    // The defaults name no patch and no bank, so both are filled in after them. Setting them first
    // would lose them.
    SndPlayOpts options(int32_t patch = 0) const {
        SndPlayOpts o;
        SNDplaysetdef(o);
        o.bank = bank_;
        o.patch = patch;
        return o;
    }
    int32_t play(int32_t patch = 0) const { return SNDplay(options(patch)); }

    // A copy of the voice that the handle names, or a free record when it names none.
    static SndVoice voiceOf(int32_t handle) {
        // One lock covers both the lookup and the copy, so the channel cannot pass to another
        // sound between the two.
        const AudioLock lock;
        const SndVoice* v = iSNDhandletochan(handle);
        return v ? *v : SndVoice{};
    }
    // This reads a channel by its index, whatever its state, so it also shows free channels and
    // group members other than the one a handle leads to.
    static SndVoice channel(int32_t c) {
        const AudioLock lock;
        return sndchannels[c];
    }
    static int32_t volumeOf(int32_t handle) {
        const AudioLock lock;
        const SndVoice* v = iSNDhandletochan(handle);
        // Volumes lie within 0 to 127, so -1 cannot be mistaken for the volume of a live voice.
        // The pan lookup below relies on the same thing.
        return v ? v->volume() : -1;
    }
    static int32_t panOf(int32_t handle) {
        const AudioLock lock;
        const SndVoice* v = iSNDhandletochan(handle);
        return v ? v->pan() : -1;
    }
    static int32_t pitchOf(int32_t handle) {
        const AudioLock lock;
        const SndVoice* v = iSNDhandletochan(handle);
        return v ? v->pitch() : -1;
    }

    // Until `load` has run this names no bank, and a play is then answered with a bad handle.
    int32_t bank_ = kSndNoBank;
};

TEST_F(Voices, FillsThePlayOptionsWithTheirDefaults) {
    // Every field is first given a value that is not its default, so a field the call forgot would
    // show up.
    SndPlayOpts o;
    o.patch = 3;
    o.bank = 2;
    o.key = 1;
    o.velocity = 2;
    o.pan = 3;
    o.volume = 4;
    o.bend = 5;
    o.send = 6;
    o.placedIn3d = true;
    o.rateFactor = 7;
    o.azimuth = 8;
    o.elevation = 9;
    SNDplaysetdef(o);
    EXPECT_EQ(o.patch, -1);
    EXPECT_EQ(o.bank, 255);
    EXPECT_EQ(o.key, 60);
    EXPECT_EQ(o.velocity, 127);
    EXPECT_EQ(o.pan, 64);
    EXPECT_EQ(o.volume, 127);
    EXPECT_EQ(o.bend, 64);
    EXPECT_EQ(o.send, 127);
    EXPECT_FALSE(o.placedIn3d);
    EXPECT_EQ(o.rateFactor, 4096);
    EXPECT_EQ(o.azimuth, 0);
    EXPECT_EQ(o.elevation, 0);
    EXPECT_EQ(SNDplay(o), kSndBadHandle) << "the defaults name no patch";
}

TEST_F(Voices, RefusesABankOrPatchThatIsNotThere) {
    load({{tone()}, {tone()}});
    // The bank has two patches, so index 2 is the first one past the end. The row for a missing
    // bank picks 20, or 21 if the loaded bank happens to be 20, so that it never hits the real
    // one.
    struct {
        const char* name;
        int32_t bank;
        int32_t patch;
        int32_t result;
    } cases[] = {
        {"no patch", bank_, -1, kSndBadHandle},
        {"one past the last patch", bank_, 2, kSndBadHandle},
        {"a bank that was never added", bank_ == 20 ? 21 : 20, 0, kSndBadHandle},
        {"no bank", kSndNoBank, 0, kSndBadHandle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndPlayOpts o = options(c.patch);
        o.bank = c.bank;
        EXPECT_EQ(SNDplay(o), c.result);
    }
    // Playing the last valid patch shows that the refusals came from the rows' values and not from
    // a bank that failed to load.
    EXPECT_GE(play(1), 0) << "the last patch plays";
}

TEST_F(Voices, AnswersNotStartedBeforeTheEngineStarts) {
    load({{tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    // The handle was live until now, so the answers below show that a stopped engine is reported
    // ahead of anything about the handle.
    SNDrestore();
    EXPECT_EQ(play(), kSndNotStarted);
    EXPECT_EQ(SNDstop(h), kSndNotStarted);
    EXPECT_EQ(SNDdone(h), kSndNotStarted);
    EXPECT_EQ(SNDvol(h, 10), kSndNotStarted);
    EXPECT_EQ(SNDautovol(h, 10, 10), kSndNotStarted);
    EXPECT_EQ(SNDpitchbend(h, 10), kSndNotStarted);
    EXPECT_EQ(SNDpan(h, 10), kSndNotStarted);
    EXPECT_EQ(SNDrelease(h), kSndNotStarted);
    EXPECT_EQ(SND3dpos(h, 10, 10), kSndNotStarted);
    // The engine is started again so that the fixture is left with a running one, as it was before
    // the case.
    SNDinit();
}

// A handle names its channel in its low five bits, and its counter grows by 32 with each new sound.
TEST_F(Voices, GivesEachSoundAHandleOfItsOwnChannel) {
    load({{tone()}});
    const int32_t first = play();
    const int32_t second = play();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first & 31, second & 31);
    // Clearing the low five bits leaves the counter part. Handle 69, for example, is 64 + 5:
    // channel 5, with a counter two steps up from nought. The next sound has 96 there, whatever
    // channel it gets.
    EXPECT_EQ((second & ~31) - (first & ~31), 32);
    const AudioLock lock;
    EXPECT_EQ(iSNDhandletochan(first), &sndchannels[first & 31]);
    EXPECT_EQ(sndchannels[first & 31].handle, first);
    EXPECT_EQ(sndchannels[first & 31].state, SndVoiceState::Playing);
}

TEST_F(Voices, AnswersBadHandleForAStoppedSound) {
    load({{tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    EXPECT_EQ(SNDdone(h), 0);
    EXPECT_EQ(SNDstop(h), 0);
    // A stopped sound counts as done, so SNDdone answers 1 for a dead handle where the other calls
    // answer with an error.
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_EQ(SNDstop(h), kSndBadHandle);
    EXPECT_EQ(SNDvol(h, 10), kSndBadHandle);
    EXPECT_EQ(SNDautovol(h, 10, 10), kSndBadHandle);
    EXPECT_EQ(SNDpitchbend(h, 10), kSndBadHandle);
    EXPECT_EQ(SNDpan(h, 10), kSndBadHandle);
    EXPECT_EQ(SNDrelease(h), kSndBadHandle);
    EXPECT_EQ(SND3dpos(h, 10, 10), kSndBadHandle);
    // A new sound on the same channel does not bring the old handle back.
    const int32_t next = play();
    ASSERT_GE(next, 0);
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_EQ(SNDdone(next), 0);
}

// Volume = ramp x timbre volume (scaled by velocity) x envelope level x master / 127 cubed.
struct VolumeCase {
    const char* name;
    int32_t optionVolume;
    int32_t timbreVolume;
    int32_t velocity;
    int32_t level;  // the envelope holds here
    int32_t volume;
};
// Divisions drop the fraction. Half volume gives 64 x 100 / 127 = 50.4, so 50. In the truncation
// row 90 x 110 / 127 = 77.95 becomes 77, and 100 x 77 / 127 = 60.6 gives 60; keeping the fraction
// until the end would give 61.
constexpr VolumeCase kVolumeCases[] = {
    {"everything full is full", 127, 127, 127, 127, 127},
    {"half the option volume", 64, 100, 127, 127, 50},
    {"velocity scales the timbre volume", 127, 127, 100, 127, 100},
    {"the timbre volume is truncated before the product", 100, 90, 110, 127, 60},
    {"the envelope's level scales it", 127, 127, 127, 64, 64},
    {"a silent option is silent", 0, 127, 127, 127, 0},
};

TEST_F(Voices, GivesAVoiceTheProductOfItsVolumes) {
    std::vector<mkdata::Patch> patches;
    // Each row becomes one patch, so a row's index is also its patch number in the loop that plays
    // them.
    for (const VolumeCase& c : kVolumeCases) {
        mkdata::Timbre t = tone({{SndTag::Volume, c.timbreVolume}, {SndTag::InitialLevel, c.level}});
        // The envelope holds at the same level it starts from, so the volume is right from the
        // first moment and can be read without waiting for a tick.
        t.envelope = {{-1, c.level}};
        patches.push_back({t});
    }
    load(patches);
    for (size_t i = 0; i < std::size(kVolumeCases); ++i) {
        const VolumeCase& c = kVolumeCases[i];
        SCOPED_TRACE(c.name);
        SndPlayOpts o = options(static_cast<int32_t>(i));
        o.volume = c.optionVolume;
        o.velocity = c.velocity;
        const int32_t h = SNDplay(o);
        ASSERT_GE(h, 0);
        EXPECT_EQ(volumeOf(h), c.volume);
        SNDstop(h);
    }
}

// Final pan = option pan scaled about the centre by the pan scale, moved by the timbre's pan, kept within 0..127.
struct PanCase {
    const char* name;
    int32_t optionPan;
    int32_t timbrePan;
    int32_t panScale;
    int32_t pan;
};
// With a pan of 80 and a scale of 2 the offset 16 becomes 32, giving 96, and a timbre pan of 70
// adds 6 more, giving 102. The edge rows would reach 136 and -14 without the limit.
constexpr PanCase kPanCases[] = {
    {"the option alone", 100, 64, 1, 100},
    {"the timbre moves it", 100, 90, 1, 126},
    {"past the right edge stops there", 100, 100, 1, 127},
    {"past the left edge stops there", 20, 30, 1, 0},
    {"a scale of two doubles its offset", 80, 64, 2, 96},
    {"a scale of nought centres it", 10, 64, 0, 64},
    {"a negative scale mirrors it", 80, 64, -1, 48},
    {"a scaled pan is moved by the timbre after", 80, 70, 2, 102},
};

TEST_F(Voices, PansAVoiceByItsOptionsAndTimbre) {
    std::vector<mkdata::Patch> patches;
    for (const PanCase& c : kPanCases) {
        patches.push_back({tone({{SndTag::Pan, c.timbrePan}, {SndTag::PanScale, c.panScale}})});
    }
    load(patches);
    for (size_t i = 0; i < std::size(kPanCases); ++i) {
        const PanCase& c = kPanCases[i];
        SCOPED_TRACE(c.name);
        SndPlayOpts o = options(static_cast<int32_t>(i));
        o.pan = c.optionPan;
        const int32_t h = SNDplay(o);
        ASSERT_GE(h, 0);
        EXPECT_EQ(panOf(h), c.pan);
        // The voice keeps the pan as it was asked for, before the scale and the timbre have
        // touched it.
        EXPECT_EQ(voiceOf(h).requestedPan, c.optionPan);
        SNDstop(h);
    }
}

TEST_F(Voices, PansAPlayingVoiceAgainWithItsTimbre) {
    load({{tone({{SndTag::Pan, 74}, {SndTag::PanScale, 2}})}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    EXPECT_EQ(panOf(h), 74);  // 2 x 0 + 64, then + 10
    EXPECT_EQ(SNDpan(h, 40), 0);
    // Each pan call works from the newly requested value and not from the last result, so the
    // timbre's offset of 10 is added once and does not pile up over repeated calls.
    EXPECT_EQ(voiceOf(h).requestedPan, 40);
    EXPECT_EQ(panOf(h), 26);  // 2 x -24 + 64 = 16, then + 10
    EXPECT_EQ(SNDpan(h, 127), 0);
    EXPECT_EQ(panOf(h), 127);  // 2 x 63 + 64 + 10, kept within 0..127
}

// Pitch from the key against the root key, the tuning, the bend within its range, and the rate factor, as a 4.12
// ratio of cents.
struct PitchCase {
    const char* name;
    int32_t key;
    int32_t rootKey;
    int32_t tuning;
    int32_t bendRange;  // semitones
    int32_t bend;
    int32_t rateFactor;
    int32_t pitch;
};
// 4096 is the sample's own pitch. A bend of 96 is 32 of 64 steps up, half of 200 cents, so 100
// cents. Octaves are exact doublings: 1300 cents is twice the 4336 of 100 cents, and one cent flat
// is half the 8176 of 1199. The values are slightly coarse; an exact semitone would be about 4340.
constexpr PitchCase kPitchCases[] = {
    {"the root key is the sample's own pitch", 60, 60, 0, 0, 64, 4096, 4096},
    {"an octave up doubles it", 72, 60, 0, 0, 64, 4096, 8192},
    {"an octave down halves it", 48, 60, 0, 0, 64, 4096, 2048},
    {"two octaves up", 84, 60, 0, 0, 64, 4096, 16384},
    {"two octaves down", 36, 60, 0, 0, 64, 4096, 1024},
    {"a semitone up", 61, 60, 0, 0, 64, 4096, 4336},
    {"a fifth up", 67, 60, 0, 0, 64, 4096, 6144},
    {"a semitone down", 59, 60, 0, 0, 64, 4096, 3864},
    {"a cent short of an octave", 60, 60, 1199, 0, 64, 4096, 8176},
    {"a cent flat", 60, 60, -1, 0, 64, 4096, 4088},
    {"an octave and a semitone", 60, 60, 1300, 0, 64, 4096, 8672},
    {"the root key counts from the key", 60, 48, 0, 0, 64, 4096, 8192},
    {"a bend half way up a range of two semitones", 60, 60, 0, 2, 96, 4096, 4336},
    {"a bend right down a range of two semitones", 60, 60, 0, 2, 0, 4096, 3648},
    {"a bend without a range does nothing", 60, 60, 0, 0, 0, 4096, 4096},
    {"the rate factor doubles it", 60, 60, 0, 0, 64, 8192, 8192},
    {"the rate factor scales the ratio", 61, 60, 0, 0, 64, 2048, 2168},
};

TEST_F(Voices, TunesAVoiceFromItsKeyTuningBendAndRate) {
    std::vector<mkdata::Patch> patches;
    for (const PitchCase& c : kPitchCases) {
        patches.push_back(
            {tone({{SndTag::RootKey, c.rootKey}, {SndTag::Tuning, c.tuning}, {SndTag::BendRange, c.bendRange}})});
    }
    load(patches);
    for (size_t i = 0; i < std::size(kPitchCases); ++i) {
        const PitchCase& c = kPitchCases[i];
        SCOPED_TRACE(c.name);
        // Key, bend and rate factor belong to the single play, while the root key, tuning and bend
        // range come from the row's timbre.
        SndPlayOpts o = options(static_cast<int32_t>(i));
        o.key = c.key;
        o.bend = c.bend;
        o.rateFactor = c.rateFactor;
        const int32_t h = SNDplay(o);
        ASSERT_GE(h, 0);
        EXPECT_EQ(pitchOf(h), c.pitch);
        SNDstop(h);
    }
}

TEST_F(Voices, BendsOnlyAVoiceThatHasABendRange) {
    load({{tone()}, {tone({{SndTag::BendRange, 2}})}});
    const int32_t fixed = play(0);
    const int32_t bending = play(1);
    ASSERT_GE(fixed, 0);
    ASSERT_GE(bending, 0);
    // The call still answers 0 when the voice has no bend range, so a caller cannot tell from the
    // result that nothing was changed.
    EXPECT_EQ(SNDpitchbend(fixed, 96), 0);
    EXPECT_EQ(voiceOf(fixed).bend, 64) << "keeps its old bend";
    EXPECT_EQ(pitchOf(fixed), 4096);
    EXPECT_EQ(SNDpitchbend(bending, 96), 0);
    EXPECT_EQ(voiceOf(bending).bend, 96);
    EXPECT_EQ(pitchOf(bending), 4336);
}

TEST_F(Voices, ReportsValuesOutOfRange) {
    load({{tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    RecordedReports reports;
    SNDvol(h, 128);
    EXPECT_TRUE(reports.take("SNDvol - vol OF 128 IS OUT OR RANGE."));
    SNDautovol(h, 10, 128);
    EXPECT_TRUE(reports.take("SNDautovol - targetvol OF 128 OUT OF RANGE."));
    // -1 is a valid target, since it means fade out and stop, so the lowest bad value is -2.
    SNDautovol(h, 10, -2);
    EXPECT_TRUE(reports.take("SNDautovol - targetvol OF -2 OUT OF RANGE."));
    SNDpitchbend(h, 128);
    EXPECT_TRUE(reports.take("SNDpitchbend - BEND OF 128 OUT OR RANGE. VALID RANGE IS 0..127."));
    SNDpan(h, 128);
    EXPECT_TRUE(reports.take("SNDpan - pan OF 128 OUT OF RANGE."));
    // This starts a ten-tick fade that would end the voice. The SNDvol after it cancels the ramp,
    // so the handle is still good for the two calls that follow.
    SNDautovol(h, 10, -1);
    SNDvol(h, 127);
    SNDpitchbend(h, 0);
    SNDpan(h, 0);
    EXPECT_TRUE(reports.empty()) << "the ends of each range are in it";

    // Here the bad values arrive with the play options. Key and velocity are reported under the
    // name of the patch call, volume and pan under that of the timbre call, so the expected
    // prefixes differ.
    SndPlayOpts o = options();
    o.velocity = 128;
    SNDstop(SNDplay(o));
    EXPECT_TRUE(reports.take("iSNDplaytaggedpatch - VELOCITY OF 128 OUT OF RANGE."));
    o = options();
    o.key = 128;
    SNDstop(SNDplay(o));
    EXPECT_TRUE(reports.take("iSNDplaytaggedpatch - KEYNUM OF 128 OUT OF RANGE."));
    o = options();
    o.volume = 128;
    SNDstop(SNDplay(o));
    EXPECT_TRUE(reports.take("iSNDplaytaggedtimbre - VOLUME OF 128 OUT OF RANGE."));
    o = options();
    o.pan = 128;
    SNDstop(SNDplay(o));
    EXPECT_TRUE(reports.take("iSNDplaytaggedtimbre - PAN OF 128 OUT OF RANGE."));
}

// A new sound takes the free channel that has been free longest, and only channels of its mask below the voice
// count.
TEST_F(Voices, TakesTheChannelFreeLongest) {
    // The channel numbers checked here hold only if no sound has played before, since every
    // earlier stop changes which channel has been free longest.
    inAFreshProgram([this] {
        load({{tone()}});
        const int32_t a = play();
        const int32_t b = play();
        ASSERT_EQ(a & 31, 0);
        ASSERT_EQ(b & 31, 1);
        // The wait puts the moment channel 0 is freed clearly after the start, so its free time
        // differs from that of channel 2.
        waitticks(3);
        SNDstop(a);
        const int32_t c = play();
        EXPECT_EQ(c & 31, 2) << "channel 0 was freed just now; channel 2 has been free since the start";
    });
}

TEST_F(Voices, KeepsASoundToTheChannelsOfItsMask) {
    // Bit n of the mask stands for channel n: 0x8 allows only channel 3, and 1 << 20 only channel
    // 20.
    load({{tone({{SndTag::ChannelMask, 0x8}})}, {tone({{SndTag::ChannelMask, 1 << 20}})}});
    const int32_t h = play(0);
    EXPECT_EQ(h & 31, 3);
    // Other channels are free at this point, but the mask rules them out, so the new sound ends
    // the earlier one instead.
    const int32_t again = play(0);
    EXPECT_EQ(again & 31, 3) << "its only channel, taken from the sound before";
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_EQ(play(1), kSndNoneFree) << "a channel above the voice count never plays";
}

// With every channel busy, the sound of the lowest priority is taken, the oldest of those on a tie; a priority above
// 102 is never taken.
class FullChannels : public Voices {
protected:
    // The cases name these by index: patch 0 has priority 50, 1 has 40, 2 has 102, 3 has 103 and 4
    // has 200. Patches 2 and 3 stand on either side of the limit.
    void SetUp() override {
        load({{tone({{SndTag::Priority, 50}})},
              {tone({{SndTag::Priority, 40}})},
              {tone({{SndTag::Priority, 102}})},
              {tone({{SndTag::Priority, 103}})},
              {tone({{SndTag::Priority, 200}})}});
    }
    // Every channel taken, one tick apart, by the given patch; the one in `odd` at position `oddAt`.
    void fill(int32_t patch, int32_t odd = -1, int32_t oddAt = -1) {
        // A case may fill the channels more than once, and handles left from an earlier round
        // would upset the live count.
        handles_.clear();
        for (int32_t i = 0; i < sndengine.voiceCount; ++i) {
            // With the default of -1 no position matches, so all the channels get the same patch.
            const int32_t h = play(i == oddAt ? odd : patch);
            ASSERT_GE(h, 0);
            handles_.push_back(h);
            // A tick between starts gives every sound a different age, so there is exactly one
            // oldest.
            waitticks(1);
        }
    }
    // Only the sounds started by `fill` are counted, not the newcomer, so one taken channel shows
    // as one fewer than the voice count.
    int32_t liveCount() const {
        return static_cast<int32_t>(std::ranges::count_if(handles_, [](int32_t h) { return SNDdone(h) == 0; }));
    }
    std::vector<int32_t> handles_;
};

TEST_F(FullChannels, TakesTheOldestOfTheLowestPriority) {
    fill(0);
    const int32_t h = play(4);
    ASSERT_GE(h, 0);
    EXPECT_EQ(h & 31, handles_[0] & 31);
    EXPECT_EQ(SNDdone(handles_[0]), 1);
    EXPECT_EQ(liveCount(), sndengine.voiceCount - 1);
}

TEST_F(FullChannels, TakesTheLowestPriorityBeforeTheOldest) {
    // The sound in position 7 has priority 40 among others of 50, and seven sounds are older than
    // it. Age alone would pick position 0.
    fill(0, 1, 7);
    const int32_t h = play(0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(h & 31, handles_[7] & 31);
    EXPECT_EQ(SNDdone(handles_[7]), 1);
    EXPECT_EQ(SNDdone(handles_[0]), 0);
}

TEST_F(FullChannels, TakesAPriorityOf102) {
    fill(2);
    // The newcomer has priority 50, lower than the 102 of the sound it replaces. What counts is
    // whether the playing sound may be taken, not which of the two ranks higher.
    EXPECT_GE(play(0), 0);
    EXPECT_EQ(liveCount(), sndengine.voiceCount - 1);
}

TEST_F(FullChannels, NeverTakesAPriorityAbove102) {
    for (const int32_t patch : {3, 4}) {
        SCOPED_TRACE(patch);
        fill(patch);
        EXPECT_EQ(play(0), kSndNoneFree);
        EXPECT_EQ(liveCount(), sndengine.voiceCount) << "nothing was stopped";
        for (const int32_t h : handles_) {
            // These sounds loop and cannot be taken, so they must be stopped by hand or the next
            // round would find no channel to fill.
            SNDstop(h);
        }
    }
}

// A sound of several timbres plays them as one group, steered by the last one's handle.
TEST_F(Voices, PlaysEveryMatchingTimbreAsOneGroup) {
    // Both timbres sit in one patch and neither limits its keys or velocities, so a single play
    // starts both.
    load({{tone(), tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    std::vector<SndVoice> group;
    for (int32_t c = 0; c < kSndChannelCount; ++c) {
        const SndVoice v = channel(c);
        // A group number of 0 means no group, so it is left out; otherwise unrelated single voices
        // could be counted as one group.
        if (v.state != SndVoiceState::Free && v.group != 0 && v.group == voiceOf(h).group) {
            group.push_back(v);
        }
    }
    // This has to be an ASSERT, as the lines below index both members directly.
    ASSERT_EQ(group.size(), 2u);
    EXPECT_NE(group[0].handle, group[1].handle);
    const SndVoice master = voiceOf(h);
    EXPECT_TRUE(master.groupMaster);
    EXPECT_EQ(std::ranges::count_if(group, [](const SndVoice& v) { return v.groupMaster; }), 1);
    // The last one started is the master: its handle's counter is the newer.
    const SndVoice& other = group[0].handle == h ? group[1] : group[0];
    // The channel bits are cleared before comparing, so only the counters decide. They grow with
    // each start, which makes the master's the larger.
    EXPECT_LT(other.handle & ~31, h & ~31);

    EXPECT_EQ(SNDvol(h, 64), 0);
    EXPECT_EQ(channel(other.handle & 31).ramp.whole(), 64) << "a call on the master's handle steers the group";
    EXPECT_EQ(SNDstop(h), 0);
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_EQ(channel(other.handle & 31).state, SndVoiceState::Free);
}

TEST_F(Voices, PlaysOnlyTheTimbresWhoseKeysAndVelocitiesMatch) {
    // Each timbre has its own pan, with the untagged first one at the default of 64, so the pan
    // read back tells which timbre was chosen. The rows test both sides of each split, at keys 59
    // and 60 and velocities 63 and 64.
    load({{tone({{SndTag::LowestKey, 0}, {SndTag::HighestKey, 59}}),
           tone({{SndTag::LowestKey, 60}, {SndTag::HighestKey, 127}, {SndTag::Pan, 10}})},
          {tone({{SndTag::LowestVelocity, 0}, {SndTag::HighestVelocity, 63}, {SndTag::Pan, 20}}),
           tone({{SndTag::LowestVelocity, 64}, {SndTag::HighestVelocity, 127}, {SndTag::Pan, 30}})}});
    struct {
        const char* name;
        int32_t patch;
        int32_t key;
        int32_t velocity;
        int32_t pan;
    } cases[] = {
        {"the top of the low keys", 0, 59, 127, 64},
        {"the bottom of the high keys", 0, 60, 127, 10},
        {"the top of the soft velocities", 1, 60, 63, 20},
        {"the bottom of the loud velocities", 1, 60, 64, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndPlayOpts o = options(c.patch);
        o.key = c.key;
        o.velocity = c.velocity;
        const int32_t h = SNDplay(o);
        ASSERT_GE(h, 0);
        EXPECT_EQ(voiceOf(h).group, 0) << "a single voice is in no group";
        EXPECT_FALSE(voiceOf(h).groupMaster);
        EXPECT_EQ(voiceOf(h).timbrePan, c.pan);
        SNDstop(h);
    }
}

TEST_F(Voices, AnswersNoneFreeWhenNoTimbreMatches) {
    // The default key of 60 lies below the range of 70 to 80. The patch exists, so the answer is
    // that no voice was free and not that the handle is bad.
    load({{tone({{SndTag::LowestKey, 70}, {SndTag::HighestKey, 80}})}});
    EXPECT_EQ(play(), kSndNoneFree);
}

// A group's handle stays live until its last voice has ended, even when the master ends first.
TEST_F(Voices, KeepsAGroupLiveUntilItsLastVoiceEnds) {
    // The second timbre starts last and so becomes the master, and it is the short one, a
    // twentieth of a second against a full one. Neither loops, so the master ends well before the
    // other voice.
    load({{tone({}, kTestSoundRate, false), tone({}, kTestSoundRate / 20, false)}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    listen(30);
    EXPECT_EQ(SNDdone(h), 0) << "the long voice still plays";
    // The master's own sound is over, but its record stays in this state so that the handle still
    // leads to the group.
    EXPECT_EQ(voiceOf(h).state, SndVoiceState::HoldingHandle);
    listen(100);
    EXPECT_EQ(SNDdone(h), 1);
}

TEST_F(Voices, FadesOutAndStopsOnARampBelowSilence) {
    load({{tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    // Going from 127 to -1 is 128 steps in 100 ticks, or 1.28 a tick. After 90 ticks about 11.8 is
    // left, and the bounds below leave room for a few ticks either way.
    EXPECT_EQ(SNDautovol(h, 100, -1), 0);
    waitticks(90);
    EXPECT_EQ(SNDdone(h), 0);
    EXPECT_LE(voiceOf(h).ramp.whole(), 15);
    EXPECT_GT(voiceOf(h).ramp.whole(), 5);
    waitticks(15);
    EXPECT_EQ(SNDdone(h), 1);
}

TEST_F(Voices, RampsTheVolumeToItsTargetAndHoldsIt) {
    load({{tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    EXPECT_EQ(SNDautovol(h, 10, 27), 0);
    // The ramp is kept in 65536ths: a fall of 100 over 10 ticks is -10 a tick, stored as -655360.
    // A step of 0 later on shows that the ramp has ended.
    EXPECT_EQ(voiceOf(h).ramp.step, (27 - 127) * 65536 / 10);
    waitticks(15);
    EXPECT_EQ(voiceOf(h).ramp.whole(), 27);
    EXPECT_EQ(voiceOf(h).ramp.step, 0);
    EXPECT_EQ(volumeOf(h), 27);
    // No ticks count as one.
    EXPECT_EQ(SNDautovol(h, 0, 0), 0);
    waitticks(3);
    EXPECT_EQ(voiceOf(h).ramp.whole(), 0);
    // A ramp to 0 leaves a silent voice that still holds its channel; only a target of -1 ends it.
    EXPECT_EQ(SNDdone(h), 0) << "silence is not below it";
}

TEST_F(Voices, SetsTheVolumeAtOnce) {
    load({{tone()}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    // A long ramp is put under way first, so that the set volume has something to cancel.
    SNDautovol(h, 100, 0);
    EXPECT_EQ(SNDvol(h, 90), 0);
    EXPECT_EQ(voiceOf(h).ramp.whole(), 90);
    EXPECT_EQ(voiceOf(h).ramp.step, 0) << "a set volume ends a ramp";
    EXPECT_EQ(volumeOf(h), 90);
}

TEST_F(Voices, EndsAVoiceWhenItsEnvelopeRunsOut) {
    mkdata::Timbre t = tone({{SndTag::InitialLevel, 127}});
    // A single segment falls from 127 to 0 in ten ticks, and with no segment after it the voice
    // ends. Halfway the level is near 63, and the bounds of 40 and 90 allow for about two ticks of
    // drift.
    t.envelope = {{10, 0}};
    load({{t}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    waitticks(5);
    EXPECT_EQ(SNDdone(h), 0);
    // The level is held in 65536ths, so the shift leaves its whole part.
    const int32_t level = voiceOf(h).envelopeLevel >> 16;
    EXPECT_GT(level, 40);
    EXPECT_LT(level, 90);
    waitticks(10);
    EXPECT_EQ(SNDdone(h), 1);
}

TEST_F(Voices, GoesOnToTheReleaseOrStops) {
    mkdata::Timbre held = tone({{SndTag::InitialLevel, 127}, {SndTag::ReleaseSegment, 1}});
    // The first segment holds for ever because its length is -1, so the ten-tick fall is reached
    // only through a release.
    held.envelope = {{-1, 127}, {10, 0}};
    mkdata::Timbre plain = tone();
    load({{held}, {plain}});
    const int32_t h = play(0);
    const int32_t p = play(1);
    ASSERT_GE(h, 0);
    ASSERT_GE(p, 0);
    waitticks(50);
    EXPECT_EQ(SNDdone(h), 0) << "a held segment holds";
    EXPECT_EQ(voiceOf(h).segment, 0);
    EXPECT_EQ(SNDrelease(h), 0);
    EXPECT_EQ(voiceOf(h).segment, 1);
    waitticks(15);
    EXPECT_EQ(SNDdone(h), 1) << "the release has run out";

    EXPECT_EQ(SNDrelease(p), 0);
    EXPECT_EQ(SNDdone(p), 1) << "without a release segment it stops at once";
}

// The timbre's pan and volume spreads draw one number each, pan first: r = (draw & 0x7FFF) - 16384, spread =
// r x range >> 14.
TEST_F(Voices, SpreadsPanAndVolumeWithOneDrawEach) {
    // The spreads keep clear of the limits: the volume can fall from 90 to 60 or rise to 119, so
    // no clamping hides a wrong draw. A draw giving r = 8192, for instance, moves the pan by 8192
    // x 20 / 16384 = 10, to 74.
    load({{tone({{SndTag::PanSpread, 20}, {SndTag::VolumeSpread, 30}, {SndTag::Volume, 90}})}});
    for (const uint32_t seed : {1u, 2u, 99u, 1234u}) {
        SCOPED_TRACE(seed);
        srnd(seed);
        const int32_t r1 = static_cast<int32_t>(rnd() & 0x7FFF) - 16384;
        const int32_t r2 = static_cast<int32_t>(rnd() & 0x7FFF) - 16384;
        // This third number is what the generator must give right after the play. If the play drew
        // more or fewer than two, the check below would see a different one.
        const uint32_t after = rnd();
        // The same seed is set again so that the play draws the very numbers just read.
        srnd(seed);
        const int32_t h = play();
        ASSERT_GE(h, 0);
        EXPECT_EQ(voiceOf(h).timbrePan, 64 + ((r1 * 20) >> 14));
        EXPECT_EQ(voiceOf(h).timbreVolume, 90 + ((r2 * 30) >> 14));
        EXPECT_EQ(rnd(), after) << "two draws, no more";
        SNDstop(h);
    }
}

TEST_F(Voices, DrawsNothingForASoundWithoutSpreads) {
    load({{tone()}});
    srnd(5);
    const uint32_t first = rnd();
    srnd(5);
    const int32_t h = play();
    ASSERT_GE(h, 0);
    // The first number after seeding is still unused after the play, so the play drew none. Extra
    // draws would shift the results of everything else that shares the generator.
    EXPECT_EQ(rnd(), first);
}

}  // namespace

namespace {

// The effects send: the timbre's effects level x the bus's master level x the option's send level / 127 squared.
TEST_F(Voices, SendsToTheEffectsBusByAllThreeLevels) {
    // The bus is set up before any sound plays, as the send level depends on its master level. For
    // the second row, 100 x 127 x 64 / 127 squared is 50.4, cut to 50.
    SNDfxinitbus(0, 127, true);
    SNDfxmasterlevel(0, 127);
    load({{tone({{SndTag::EffectsLevel, 100}})}, {tone({{SndTag::EffectsLevel, 127}})}});
    struct {
        const char* name;
        int32_t patch;
        int32_t master;
        int32_t send;
        int32_t expected;
    } cases[] = {
        {"all full", 1, 127, 127, 127},
        {"a timbre at 100 and half the send", 0, 127, 64, 50},
        {"the bus at half", 1, 64, 127, 64},
        {"no send", 1, 127, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The master level is set before the play, so the voice starts under the level of its own
        // row.
        SNDfxmasterlevel(0, c.master);
        ASSERT_EQ(sndengine.bus.masterLevel, c.master);
        SndPlayOpts o = options(c.patch);
        o.send = c.send;
        const int32_t h = SNDplay(o);
        ASSERT_GE(h, 0);
        const AudioLock lock;
        const SndVoice* v = iSNDhandletochan(h);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->send(), c.expected);
    }
}

// A release jumps to its segment only from before it; at or past it, nothing changes.
TEST_F(Voices, ReleasesOnlyFromBeforeTheReleaseSegment) {
    mkdata::Timbre t = tone({{SndTag::InitialLevel, 0}, {SndTag::ReleaseSegment, 1}});
    // The envelope rises for 5 ticks, holds, then falls for 10. The release segment is the hold
    // itself, so nothing in this case ever leads on to the fall.
    t.envelope = {{5, 127}, {-1, 127}, {10, 0}};
    load({{t}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    EXPECT_EQ(voiceOf(h).segment, 0);
    // This comes straight after the play, while the voice is still in its rise, so the release has
    // to skip what is left of it.
    EXPECT_EQ(SNDrelease(h), 0);
    EXPECT_EQ(voiceOf(h).segment, 1) << "from the rise straight to the hold";
    EXPECT_EQ(voiceOf(h).envelopeTicks, 0x7FFFFFFF) << "a hold for ever";
    // A second release must not move on to segment 2, or the voice would fade and end within ten
    // ticks.
    EXPECT_EQ(SNDrelease(h), 0);
    EXPECT_EQ(voiceOf(h).segment, 1) << "already at the release segment";
    // Thirty ticks is longer than the rise and the fall together, so a voice that had slipped into
    // the fall would be over by now.
    waitticks(30);
    EXPECT_EQ(SNDdone(h), 0);
}

TEST_F(Voices, ReportsAReleaseIntoASegmentOfNoLength) {
    mkdata::Timbre t = tone({{SndTag::InitialLevel, 127}, {SndTag::ReleaseSegment, 1}});
    // Segment 0 holds for ever, so the segment with no length is entered only by the release, and
    // that is the call expected to report it.
    t.envelope = {{-1, 127}, {0, 0}};
    load({{t}});
    const int32_t h = play();
    ASSERT_GE(h, 0);
    RecordedReports reports;
    SNDrelease(h);
    EXPECT_TRUE(reports.take("SNDrelease - ENVELOPE IS MALFORMED, ENCOUNTERED A DURATION OF 0."));
}

}  // namespace
