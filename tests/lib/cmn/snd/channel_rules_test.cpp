// Playing patches on the engine's channels: which channel a sound gets and which it takes from another, the voices of
// a patch with several timbres, and how ramps, envelopes, release and bends move a voice from tick to tick.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/snd/channels.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

using Tags = std::map<SndTag, int32_t>;

// A looped tone a tenth of a second long, that plays until it is stopped.
mkdata::Timbre tone(Tags tags = {}, std::vector<mkdata::EnvelopeSegment> envelope = {}) {
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16},
            .samples = sineWave(441, kTestSoundRate / 10),
            .loops = true,
            .tags = std::move(tags),
            .envelope = std::move(envelope)};
}

// A tone that ends by itself after two ticks.
mkdata::Timbre blip() {
    // A fiftieth of a second is two ticks of 10 ms, and without the loop flag the voice ends when
    // its samples run out.
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16}, .samples = sineWave(441, kTestSoundRate / 50)};
}

// Gives each case a running engine through its base, and the helpers to load a bank, play a patch
// from it and look at the voice behind a handle.
class Channels : public testing::Test, protected StartedSound {
protected:
    // Writes the patches as a sound bank and returns the handle that SNDbankadd stores in its
    // first argument. A failed load is reported but does not end the case. A patch's number is its
    // place in the list.
    int32_t load(const std::vector<mkdata::Patch>& patches) {
        int32_t bank = -1;
        EXPECT_GE(SNDbankadd(bank, keepForSound(mkdata::writeSoundBank(patches))), 0);
        return bank;
    }
    // Leaves every option not named here at its default, so a case that needs volume, pan or bend
    // fills in its own SndPlayOpts.
    static int32_t play(int32_t bank, int32_t patch, int32_t key = 60, int32_t velocity = 127) {
        SndPlayOpts options;
        options.bank = bank;
        options.patch = patch;
        options.key = key;
        options.velocity = velocity;
        return SNDplay(options);
    }
    // Copies the voice while the lock is held, so that the fields of one copy belong to the same
    // moment and can be checked after the lock is gone. A handle that no channel answers to gives
    // a default voice.
    static SndVoice voiceOf(int32_t handle) {
        const AudioLock lock;
        const SndVoice* voice = iSNDhandletochan(handle);
        return voice ? *voice : SndVoice{};
    }
};

// The handle counter and the channels' ages outlast every stop and start of the engine, so the case runs in a program
// that has not played yet: its counter stands at 0 and no channel has ever been used.
TEST_F(Channels, TakesTheFreeChannelFreedLongestAgoAndCountsHandlesInThirtyTwos) {
    inAFreshProgram([this] {
        const int32_t bank = load({{tone()}});
        waitticks(2);
        const int32_t first = play(bank, 0);
        EXPECT_EQ(first, 32) << "the counter grows by 32 before it is used, on channel 0";
        waitticks(1);
        const int32_t second = play(bank, 0);
        // The channel lies in the low five bits and the counter above them: 64 | 1 is 65, and 65 %
        // 32 gives channel 1 back. Other cases use the same remainder to find a handle's channel.
        EXPECT_EQ(second, 64 | 1);
        waitticks(1);
        ASSERT_EQ(SNDstop(first), 0);
        waitticks(1);
        // Channel 0 was freed just now; channels 2 and on were never used and so are older.
        EXPECT_EQ(play(bank, 0), 96 | 2);
    });
}

// Fills both allowed channels with an older and a newer sound, then plays a third that has to take
// one of them or be refused. The table counts on the older sound being on channel 0 and the newer
// on channel 1.
TEST_F(Channels, StealsTheLowestPriorityThenTheOldestAndNeverAboveOneHundredAndTwo) {
    // Two channels only; the new sound's own priority plays no part.
    const int32_t priorities[] = {200, 103, 102, 50, 10, 0};
    std::vector<mkdata::Patch> patches;
    for (int32_t priority : priorities)
        patches.push_back({tone({{SndTag::ChannelMask, 3}, {SndTag::Priority, priority}})});
    // The mask 3 has bits 0 and 1 set, which leaves each patch channels 0 and 1 alone.
    const int32_t bank = load(patches);
    // Patches were added in the order of the priorities, so the place of a priority in the array
    // is its patch number: 200 is patch 0 and 0 is patch 5.
    const auto patchOf = [&](int32_t priority) {
        return static_cast<int32_t>(std::ranges::find(priorities, priority) - std::begin(priorities));
    };
    constexpr struct {
        const char* name;
        int32_t older;
        int32_t newer;
        int32_t taken;  // the channel stolen, or -1 for none
    } kCases[] = {
        {"both above the limit", 200, 200, -1},
        {"both one above the limit", 103, 103, -1},
        {"both at the limit: the older goes", 102, 102, 0},
        {"the lower priority goes though younger", 50, 10, 1},
        {"equal priorities: the older goes", 10, 10, 0},
        {"a protected one and one at the limit", 200, 102, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t older = play(bank, patchOf(c.older));
        // Without a tick between the two starts neither sound would be clearly the older, and the
        // cases of equal priority rest on that.
        waitticks(1);
        const int32_t newer = play(bank, patchOf(c.newer));
        waitticks(1);
        ASSERT_GE(older, 0);
        ASSERT_GE(newer, 0);
        const int32_t stealer = play(bank, patchOf(0));
        if (c.taken < 0) {
            EXPECT_EQ(stealer, kSndNoneFree);
            // SNDdone answers 1 for a sound that has ended, so a sum of 0 shows that both still
            // play.
            EXPECT_EQ(SNDdone(older) + SNDdone(newer), 0) << "nothing changes";
        } else {
            ASSERT_GE(stealer, 0);
            EXPECT_EQ(stealer % 32, c.taken);
            // The robbed sound must count as done although its channel is busy again: the channel
            // now belongs to the stealer's handle.
            EXPECT_EQ(SNDdone(c.taken == older % 32 ? older : newer), 1);
            SNDstop(stealer);
        }
        // After a theft one of these two handles is already stale, which SNDstop merely answers
        // with an error, so the results are not checked. Both channels must be empty before the
        // next case fills them.
        SNDstop(older);
        SNDstop(newer);
        waitticks(1);
    }
}

// Tries each limit at its last accepted value and one beyond, as the limits are inclusive. In
// patch 0 the two ranges meet between 59 and 60, so each key finds exactly one timbre; in patch 1
// the note must pass both a velocity and a key limit.
TEST_F(Channels, PlaysEveryTimbreWhoseKeyAndVelocityRangesHoldTheNote) {
    const int32_t bank = load({{tone({{SndTag::HighestKey, 59}}), tone({{SndTag::LowestKey, 60}})},
                               {tone({{SndTag::LowestVelocity, 64}, {SndTag::HighestKey, 72}})}});
    constexpr struct {
        const char* name;
        int32_t patch;
        int32_t key;
        int32_t velocity;
        bool plays;
    } kCases[] = {
        {"key 59 is the first timbre's", 0, 59, 127, true}, {"key 60 is the second timbre's", 0, 60, 127, true},
        {"velocity at its lowest", 1, 60, 64, true},        {"velocity one below its lowest", 1, 60, 63, false},
        {"key at its highest", 1, 72, 127, true},           {"key one above its highest", 1, 73, 127, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t handle = play(bank, c.patch, c.key, c.velocity);
        if (!c.plays) {
            // A note that no timbre accepts gets the same answer as one for which no channel can
            // be had.
            EXPECT_EQ(handle, kSndNoneFree);
            continue;
        }
        ASSERT_GE(handle, 0);
        // A second timbre sounding by mistake would have put the voice in a group, so this also
        // shows that only one was started.
        EXPECT_EQ(voiceOf(handle).group, 0) << "a lone voice has no group";
        SNDstop(handle);
        waitticks(1);
    }
}

TEST_F(Channels, GivesAPatchOfTwoTimbresTheSecondsHandleAndStopsBothThroughIt) {
    const int32_t bank = load({{tone(), tone()}, {tone(), blip()}});
    const int32_t handle = play(bank, 0);
    ASSERT_GE(handle, 0);
    std::vector<int32_t> playing;
    {
        // Holding the lock over the whole scan and the checks keeps the two voices from changing
        // between reads. The scope ends before the stop and the wait below.
        const AudioLock lock;
        for (int32_t channel = 0; channel < kSndChannelCount; ++channel) {
            if (sndchannels[channel].state == SndVoiceState::Playing) playing.push_back(channel);
        }
        ASSERT_EQ(playing.size(), 2u);
        // The list is in channel order, so its second entry is the higher channel, where the voice
        // started last is expected.
        EXPECT_EQ(handle % 32, playing[1]) << "the last voice started is the master";
        EXPECT_GE(sndchannels[playing[0]].group, 1) << "group ids run 1..255";
        EXPECT_LE(sndchannels[playing[0]].group, 255);
        EXPECT_EQ(sndchannels[playing[0]].group, sndchannels[playing[1]].group);
        EXPECT_TRUE(sndchannels[playing[1]].groupMaster);
        EXPECT_FALSE(sndchannels[playing[0]].groupMaster);
    }
    EXPECT_EQ(SNDstop(handle), 0);
    waitticks(1);
    {
        const AudioLock lock;
        for (int32_t channel : playing) EXPECT_EQ(sndchannels[channel].state, SndVoiceState::Free);
    }

    // Here the master is the blip, which ends first: its handle lives on while the tone plays.
    const int32_t held = play(bank, 1);
    ASSERT_GE(held, 0);
    // Ten ticks are well past the blip's two, while the looped tone goes on. The master's channel
    // then stays reserved in HoldingHandle, because the caller has no other handle by which to
    // stop the tone.
    waitticks(10);
    EXPECT_EQ(SNDdone(held), 0);
    EXPECT_EQ(voiceOf(held).state, SndVoiceState::HoldingHandle);
    EXPECT_EQ(SNDstop(held), 0);
    waitticks(1);
    EXPECT_EQ(SNDdone(held), 1);
}

// The timbre's volume is clamped to -128..127 before the velocity scales it.
TEST_F(Channels, ClampsTheTimbreVolumeToASignedByte) {
    for (const auto& [volume, stored] : {std::pair{-129, -128}, {-128, -128}, {127, 127}, {128, 127}}) {
        SCOPED_TRACE(volume);
        const int32_t bank = load({{tone({{SndTag::Volume, volume}})}});
        SndPlayOpts options;
        options.bank = bank;
        options.patch = 0;
        // Full velocity leaves the volume unscaled, so the stored value shows the clamp by itself:
        // -129 becomes -128 and 128 becomes 127, while the values at the limits stay as they are.
        options.velocity = 127;
        const int32_t handle = SNDplay(options);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(voiceOf(handle).timbreVolume, stored);
        SNDstop(handle);
        waitticks(1);
    }
}

TEST_F(Channels, StartsAVoiceWithTheTimbresPitchVolumeAndPan) {
    const int32_t bank = load({{tone({{SndTag::Volume, 100}, {SndTag::Pan, 80}, {SndTag::Priority, 7}})},
                               {tone({{SndTag::RootKey, 48}, {SndTag::Tuning, 50}})}});
    SndPlayOpts options;
    options.bank = bank;
    options.patch = 0;
    options.velocity = 64;
    options.volume = 100;
    options.pan = 100;
    const int32_t handle = SNDplay(options);
    ASSERT_GE(handle, 0);
    const SndVoice voice = voiceOf(handle);
    EXPECT_EQ(voice.timbreVolume, 50) << "timbre volume 100 at velocity 64";
    // Ramp values carry the level in the upper 16 bits and a fraction below, so that a slow ramp
    // can move by less than one level a tick.
    EXPECT_EQ(voice.ramp.value, 100 * 65536);
    // A timbre's pan is an offset from the centre, 64: 100 + 80 - 64 is 116. The request is kept
    // apart from the result, as the next line checks.
    EXPECT_EQ(voice.pan(), 116) << "the request offset by the timbre's 80";
    EXPECT_EQ(voice.requestedPan, 100);
    EXPECT_EQ(voice.priority, 7);
    EXPECT_EQ(voice.bank, bank);
    EXPECT_EQ(voice.patch, 0);
    // 4096 is the pitch at which a sample plays unchanged, as it does when the key is the root key
    // and there is no bend or tuning.
    EXPECT_EQ(voice.pitch(), 4096) << "key 60 at root 60";

    const int32_t tuned = play(bank, 1, 60);
    ASSERT_GE(tuned, 0);
    // The offset is in cents: 12 semitones from 48 to 60 make 1200, and the tuning adds 50.
    EXPECT_EQ(voiceOf(tuned).pitchOffset, 1250) << "tuning 50 and a key an octave above the root";
}

TEST_F(Channels, FadesAVoiceOutAndStopsItWhenItsRampFallsBelowSilence) {
    const int32_t bank = load({{tone()}});
    const int32_t handle = play(bank, 0);
    ASSERT_EQ(SNDautovol(handle, 100, kSndFadeAndStop), 0);
    // 128 levels down over 100 ticks: 83886 a tick, below zero at the hundredth.
    waitticks(99);
    // From 127 * 65536 = 8323072, 99 steps of 83886 leave 18358, still above zero. The next step
    // gives -65528, and the voice stops. One tick more or less in the waits would miss this edge.
    EXPECT_EQ(SNDdone(handle), 0);
    waitticks(1);
    EXPECT_EQ(SNDdone(handle), 1);

    const int32_t rising = play(bank, 0);
    // A volume of 0 is silent but does not end the voice, which is why the ramp can start from it.
    // Only falling below zero stops a sound.
    ASSERT_EQ(SNDvol(rising, 0), 0);
    ASSERT_EQ(SNDautovol(rising, 10, 100), 0);
    waitticks(5);
    // From 0 to 100 in 10 ticks is 10 levels a tick, so 5 ticks give 50. The wait that follows
    // runs past the end of the ramp to show that it neither overshoots nor stops the voice.
    EXPECT_EQ(voiceOf(rising).ramp.value, 50 * 65536);
    waitticks(10);
    EXPECT_EQ(voiceOf(rising).ramp.value, 100 * 65536) << "held at its target";
    EXPECT_EQ(SNDdone(rising), 0);
}

// The level goes from 127 to 27 in ten ticks and the voice still counts as playing on the tenth.
// It is the eleventh that finds no further segment and stops it, although the tone loops and the
// level is not zero.
TEST_F(Channels, RunsTheEnvelopeSegmentByTickAndStopsAtItsEnd) {
    const int32_t bank = load({{tone({{SndTag::SegmentCount, 1}}, {{.ticks = 10, .level = 27}})}});
    const int32_t handle = play(bank, 0);
    waitticks(5);
    EXPECT_EQ(voiceOf(handle).envelopeLevel >> 16, 77) << "from 127 towards 27 by 10 a tick";
    waitticks(5);
    EXPECT_EQ(SNDdone(handle), 0) << "the segment's last tick";
    waitticks(1);
    EXPECT_EQ(SNDdone(handle), 1);
}

// Segment 0 has -1 ticks and so never runs out; only the release moves the voice on to segment 1.
// That one falls by 12.7 a tick: after 5 ticks the level is 63.5, whose whole part is 63. As with
// any last segment, the stop comes one tick after its end.
TEST_F(Channels, ReleasesIntoTheReleaseSegmentOrStopsASoundWithout) {
    const int32_t bank = load({{tone({{SndTag::SegmentCount, 2}, {SndTag::ReleaseSegment, 1}},
                                     {{.ticks = -1, .level = 127}, {.ticks = 10, .level = 0}})},
                               {tone()}});
    const int32_t held = play(bank, 0);
    waitticks(5);
    EXPECT_EQ(voiceOf(held).envelopeLevel, 127 * 65536) << "held for ever before the release";
    ASSERT_EQ(SNDrelease(held), 0);
    waitticks(5);
    EXPECT_EQ(voiceOf(held).segment, 1);
    EXPECT_EQ(voiceOf(held).envelopeLevel >> 16, 63) << "half way down 10 ticks";
    waitticks(5);
    EXPECT_EQ(SNDdone(held), 0);
    waitticks(1);
    EXPECT_EQ(SNDdone(held), 1);

    const int32_t plain = play(bank, 1);
    ASSERT_GE(plain, 0);
    EXPECT_GE(SNDrelease(plain), 0);
    // Checked without a wait in between, since here the release itself has to end the sound and
    // not a later tick.
    EXPECT_EQ(SNDdone(plain), 1) << "no release segment stops it at once";
}

TEST_F(Channels, BendsOnlyAVoiceWhoseTimbreHasABendRange) {
    const int32_t bank = load({{tone()}, {tone({{SndTag::BendRange, 2}})}});
    const int32_t fixed = play(bank, 0);
    const int32_t bendable = play(bank, 1);
    // A timbre without a bend range is no error: the call succeeds, but the bend stays at its
    // centre, 64.
    EXPECT_EQ(SNDpitchbend(fixed, 127), 0);
    EXPECT_EQ(SNDpitchbend(bendable, 127), 0);
    EXPECT_EQ(voiceOf(fixed).bend, 64);
    EXPECT_EQ(voiceOf(fixed).pitch(), 4096);
    EXPECT_EQ(voiceOf(bendable).bend, 127);
    // The bend is 63 of 64 steps above the centre, and 63 * 200 / 64 is 196 whole cents. The exact
    // ratio would give about 4587; the value expected is 4576, the multiple of 32 below it.
    EXPECT_EQ(voiceOf(bendable).pitch(), 4576) << "196 cents up";
}

TEST_F(Channels, SetsVolumeAndPanOfAPlayingVoice) {
    const int32_t bank = load({{tone({{SndTag::Pan, 80}})}});
    const int32_t handle = play(bank, 0);
    ASSERT_EQ(SNDvol(handle, 40), 0);
    ASSERT_EQ(SNDpan(handle, 30), 0);
    const SndVoice voice = voiceOf(handle);
    EXPECT_EQ(voice.ramp.value, 40 * 65536);
    // A step of 0 keeps the volume at 40 on the ticks to come. Both settings show at once, without
    // a wait.
    EXPECT_EQ(voice.ramp.step, 0);
    EXPECT_EQ(voice.requestedPan, 30);
    // The timbre's offset applies to a pan set later just as to one given at the start: 30 + 80 -
    // 64 is 46.
    EXPECT_EQ(voice.pan(), 46);
}

TEST_F(Channels, AnswersEveryControlOfAStaleHandleWithBadHandle) {
    const int32_t bank = load({{tone()}});
    const int32_t handle = play(bank, 0);
    SNDstop(handle);
    waitticks(1);
    // Asking whether a stale handle is done is a fair question and gets 1; the calls that would
    // change the sound get an error instead.
    EXPECT_EQ(SNDdone(handle), 1);
    EXPECT_EQ(SNDstop(handle), kSndBadHandle);
    EXPECT_EQ(SNDvol(handle, 10), kSndBadHandle);
    EXPECT_EQ(SNDautovol(handle, 10, 10), kSndBadHandle);
    EXPECT_EQ(SNDpitchbend(handle, 10), kSndBadHandle);
    EXPECT_EQ(SNDpan(handle, 10), kSndBadHandle);
    EXPECT_EQ(SNDrelease(handle), kSndBadHandle);
    EXPECT_EQ(SND3dpos(handle, 0, 0), kSndBadHandle);
}

TEST_F(Channels, RefusesABadBankOrPatchAndReportsOptionsOutOfRange) {
    const int32_t bank = load({{tone()}});
    SndPlayOpts defaults;
    EXPECT_EQ(SNDplay(defaults), kSndBadHandle) << "no patch";
    EXPECT_EQ(play(bank, 1), kSndBadHandle) << "one past the bank's patches";
    // Picks a handle inside the valid range 0..23 that is sure not to be the loaded bank's,
    // whichever handle that got.
    EXPECT_EQ(play(bank == 23 ? 22 : 23, 0), kSndBadHandle) << "a bank not registered";
    EXPECT_EQ(play(24, 0), kSndBadHandle) << "one past the 24 bank handles";
    EXPECT_EQ(SNDbankremove(24), kSndBadHandle) << "one past the 24 bank handles";

    // Each entry spoils a single option with 128, one past the highest value, and names the report
    // it must cause. The function named in the text varies with the option, so the texts are
    // written out whole.
    const struct {
        const char* name;
        void (*spoil)(SndPlayOpts&);
        const char* report;
    } cases[] = {
        {"velocity", [](SndPlayOpts& o) { o.velocity = 128; }, "iSNDplaytaggedpatch - VELOCITY OF 128 OUT OF RANGE.\n"},
        {"key", [](SndPlayOpts& o) { o.key = 128; }, "iSNDplaytaggedpatch - KEYNUM OF 128 OUT OF RANGE.\n"},
        {"volume", [](SndPlayOpts& o) { o.volume = 128; }, "iSNDplaytaggedtimbre - VOLUME OF 128 OUT OF RANGE.\n"},
        {"pan", [](SndPlayOpts& o) { o.pan = 128; }, "iSNDplaytaggedtimbre - PAN OF 128 OUT OF RANGE.\n"},
        {"send", [](SndPlayOpts& o) { o.send = 128; }, "iSNDplaytaggedpatch - FXLEVEL0 OF 128 OUT OF RANGE.\n"},
        {"bend", [](SndPlayOpts& o) { o.bend = 128; }, "iSNDplaytaggedpatch - PITCH BEND OF 128 OUT OF RANGE.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew on each pass, so that a report from an earlier entry cannot satisfy a later
        // one.
        RecordedReports reports;
        SndPlayOpts options;
        options.bank = bank;
        options.patch = 0;
        c.spoil(options);
        const int32_t handle = SNDplay(options);
        EXPECT_TRUE(reports.contains(c.report));
        SNDstop(handle);
    }

    const int32_t handle = play(bank, 0);
    // The controls share one playing voice. The ramp target is tried at -2 because -1 is a valid
    // target: it is the one a fade uses to end below silence and stop the sound.
    const struct {
        const char* name;
        int32_t (*call)(int32_t);
        const char* report;
    } controls[] = {
        {"volume", [](int32_t h) { return SNDvol(h, 128); }, "SNDvol - vol OF 128 IS OUT OR RANGE.\n"},
        {"ramp target", [](int32_t h) { return SNDautovol(h, 10, -2); },
         "SNDautovol - targetvol OF -2 OUT OF RANGE.\n"},
        {"bend", [](int32_t h) { return SNDpitchbend(h, 128); },
         "SNDpitchbend - BEND OF 128 OUT OR RANGE. VALID RANGE IS 0..127.\n"},
        {"pan", [](int32_t h) { return SNDpan(h, 128); }, "SNDpan - pan OF 128 OUT OF RANGE.\n"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        c.call(handle);
        EXPECT_TRUE(reports.contains(c.report));
    }
}

// Kept over using the value as given, which would read past the end of a 128-entry volume or bend curve.
TEST_F(Channels, PlaysAValueOutOfRangeAtTheNearestInsideAfterTheReport) {
    const int32_t bank = load({{tone({{SndTag::BendRange, 2}})}});
    RecordedReports reports;
    SndPlayOpts options;
    options.bank = bank;
    options.patch = 0;
    options.volume = 200;
    options.bend = -5;
    const int32_t handle = SNDplay(options);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(voiceOf(handle).ramp.value, 127 * 65536);
    EXPECT_EQ(voiceOf(handle).bend, 0);
    // Bend 0 is 64 steps below the centre, the whole 200 cents, whereas 127 is only 63 above it.
    // That is why the upward bend checked next falls slightly short of two semitones.
    EXPECT_EQ(voiceOf(handle).pitch(), 3648) << "the full bend down of two semitones";
    SNDpitchbend(handle, 300);
    EXPECT_EQ(voiceOf(handle).pitch(), 4576) << "the full bend up";
    SNDvol(handle, -1);
    EXPECT_EQ(voiceOf(handle).ramp.value, 0);
    SNDautovol(handle, 1, 500);
    // The ramp needs one tick; the second shows that it stays at 127, the nearest valid target to
    // 500.
    waitticks(2);
    EXPECT_EQ(voiceOf(handle).ramp.value, 127 * 65536);
}

TEST_F(Channels, RefusesToPlayBeforeTheEngineStarts) {
    const int32_t bank = load({{tone()}});
    SNDrestore();
    EXPECT_EQ(play(bank, 0), kSndNotStarted);
    // Before the start even SNDdone gives an error and not the 1 it has for a stale handle. The
    // handle 32 is well formed, counter 32 on channel 0, so its shape is not what is refused.
    EXPECT_EQ(SNDdone(32), kSndNotStarted);
    EXPECT_EQ(SNDvol(32, 10), kSndNotStarted);
    // Starts the engine again, so that the case hands the fixture back in the state in which it
    // got it.
    SNDinit();
}

}  // namespace
