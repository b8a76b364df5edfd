/*
 * Runs the sound library end to end and judges it by the samples that come out, the handles and
 * states it returns, and the reports it makes. Cases built on the Playing fixture find the engine
 * running and a small bank added; they start a patch, stream, sequence or crowd, let ticks pass
 * with listen or waitticks, then measure. Bank bytes are read in place, so they must outlive the
 * voices that use them. The last part puts whole and damaged file bytes through both a quiet check
 * and the real loader and compares the answers, with the engine started per case instead of by the
 * fixture.
 */
#include <gmock/gmock.h>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/crowd.h"
#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/packet_player.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/surface_hooks.h"
#include "tests/support/damaged_file.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

using mkdata::Timbre;

// The values are patch numbers, so they must keep the order in which testBank writes its patches:
// Tone is 0 and ToneAndBlip is 3. useBank also counts from the first to the last.
enum TestPatch { Tone, ProtectedTone, Blip, ToneAndBlip };

// Builds four patches from two timbres. The last patch holds both timbres, so playing it starts
// two voices under one handle.
Bytes testBank() {
    // 2205 frames are a tenth of a second at 22050 Hz and hold 44 whole waves of 440 Hz, so the
    // loop joins without a jump and hertzOf can count through it.
    const Timbre tone{.samples = sineWave(440, 2205), .loops = true, .tags = {{SndTag::BendRange, 2}}};
    const Timbre blip{
        .format = {.coding = SampleCoding::Adpcm}, .samples = sineWave(440, 400), .envelope = {{1, 127}, {-1, 127}}};
    Timbre kept = tone;
    // One above the highest priority that may be stolen, so a voice of this patch keeps its
    // channel until it is stopped. Tests use it to fill channels for good.
    kept.tags[SndTag::Priority] = kSndHighestStealablePriority + 1;
    return mkdata::writeSoundBank({{tone}, {kept}, {blip}, {tone, blip}});
}

// A note of 10 ticks inside a loop of 20. The end mark's 2 means two repeats after the first pass,
// so the note is heard three times and the whole lasts about 60 ticks.
Bytes testSequence() {
    mkdata::SequenceWriter sequence;
    sequence.add(0, MidiStatus::Program, 0, Tone);
    sequence.add(0, MidiStatus::Controller, 0, static_cast<int>(MidiController::LoopStart), 0);
    sequence.note(0, 10, 0, kSndMiddleKey, 127);
    sequence.add(20, MidiStatus::Controller, 0, static_cast<int>(MidiController::LoopEnd), 2);
    return sequence.bytes();
}

// Both bands and the start event's peak sit at 300, so the level has nowhere to swing to once it
// is up. That steadiness lets a test compare loudness before and after a pause.
Bytes testCrowd() {
    return mkdata::writeCrowd(
        {.low = {300}, .high = {300}, .loops = {{.patch = Tone}}, .events = {{0, {.step = 300, .peak = 300}}}});
}

// Takes the highest positive sample, not the greatest distance from 0, which is enough for the
// balanced waves used here; silence gives 0. The list must not be empty, since std::ranges::max
// needs at least one element.
int peakOf(const std::vector<int16_t>& samples) {
    return std::ranges::max(samples);
}

// Counts the steps from below 0 to 0 or above, one for each wave, and scales them to a second: 220
// rises in 11025 samples at 22050 Hz give 440. One rise more or less at the edges shifts the
// result by 1 Hz over a full second and by 2 Hz over half of one, hence the tolerances of the
// callers.
double hertzOf(const std::vector<int16_t>& samples) {
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
    return static_cast<double>(rises) * kTestSoundRate / static_cast<double>(samples.size());
}

// Owns the bytes that the engine reads, and so has to control when the engine lets go of them. The
// engine is a base class and is up before any member here is made, but members are also destroyed
// before that base is.
class Playing : public testing::Test, protected StartedSound {
protected:
    // By now the members are set, so bankBytes is filled and bank holds kSndNoBank until the call
    // puts the new bank's number into it.
    Playing() { SNDbankadd(bank, bankBytes); }
    // Stops the engine while bankBytes, ring and addedBank still exist. Left to the base class,
    // the stop would come after those members were gone and voices could still be reading them.
    ~Playing() override { SNDrestore(); }

    int32_t play(TestPatch patch) { return SNDplay({.patch = patch, .bank = bank}); }

    // Drops the result of the call, so it suits handles known to be good. A test that expects a
    // refusal calls SNDSTRM_requeststatus itself and looks at what it returns.
    SndRequestState stateOf(int32_t request) {
        SndRequestStatus status;
        SNDSTRM_requeststatus(request, status);
        return status.state;
    }

    Bytes bankBytes = testBank();
    int32_t bank = kSndNoBank;
    // A member instead of a local, so that a stream which a test leaves open still has its buffer
    // until the destructor has stopped the engine.
    Bytes ring = Bytes(kSmallestStreamRing);
    // A bank that a test adds is read in place, so it lives until the fixture has stopped every voice.
    Bytes addedBank;
};

TEST_F(Playing, GivesAPatchItsPitchAndItsSide) {
    const int32_t handle = play(Tone);
    // Without a pan the tone sits in the middle and is heard on both sides, so measuring the right
    // side alone will do.
    EXPECT_NEAR(hertzOf(listen(100).right), 440, 3);
    SNDstop(handle);
    // Gives the stopped tone two ticks to die away. What was left of it on the right would break
    // the check for exact silence there further down.
    listen(2);

    // Key 72 is an octave of 12 keys above the middle key, so the pitch doubles from 440 to 880
    // Hz. A pan of 0 is fully left.
    const int32_t left = SNDplay({.patch = Tone, .bank = bank, .key = 72, .pan = 0});
    const Heard heard = listen(100);
    EXPECT_NEAR(hertzOf(heard.left), 880, 5);
    EXPECT_NEAR(peakOf(heard.left), 16383, 50);
    EXPECT_EQ(peakOf(heard.right), 0);
    SNDstop(left);
    listen(2);

    // Half way to the left, the right side has half the volume, rounded down.
    SNDplay({.patch = Tone, .bank = bank, .pan = kSndCentre / 2});
    const Heard halfLeft = listen(20);
    EXPECT_NEAR(peakOf(halfLeft.left), 16383, 50);
    // Worked through: 127 * 32 >> 6 is 63, and 16383 * 63 / 127 is 8127. The shift comes before
    // the division, so the volume is rounded to a whole step first, as in the mixer's own result.
    EXPECT_NEAR(peakOf(halfLeft.right), 16383 * (kSndFullVolume * 32 >> 6) / kSndFullVolume, 30);
}

TEST_F(Playing, StealsTheOldestVoiceThatIsNotProtected) {
    // Fourteen protected voices and the two plain ones below take all 16 places, so every later
    // play has to steal or fail.
    for (int i = 0; i < 14; ++i) play(ProtectedTone);
    const int32_t older = play(Tone);
    // A tick between the two plain voices gives them different ages; started together, neither
    // would clearly be the oldest.
    listen(1);
    const int32_t newer = play(Tone);
    // The first extra voice takes the place of the older plain one and leaves the newer alone. The
    // next takes the newer one's place, after which all 16 are protected and a plain tone finds
    // nothing to steal.
    EXPECT_GE(play(ProtectedTone), 0);
    EXPECT_EQ(SNDdone(older), 1);
    EXPECT_EQ(SNDdone(newer), 0);
    EXPECT_GE(play(ProtectedTone), 0);
    EXPECT_EQ(play(Tone), kSndNoneFree);
}

// Each spread that is not 0 takes one draw of the library's generator, in the order pan, pitch, volume.
TEST_F(Playing, SpreadsATimbresPanPitchAndVolumeByOneDrawEach) {
    // The volume spread is present but 0, which must cost no draw. If it did, the generator would
    // be one step further on than the test expects at the end.
    const Timbre spread{.samples = sineWave(440, 2205),
                        .loops = true,
                        .tags = {{SndTag::PanSpread, 40}, {SndTag::PitchSpread, 300}, {SndTag::VolumeSpread, 0}}};
    addedBank = mkdata::writeSoundBank({{spread}});
    int32_t spreads = kSndNoBank;
    SNDbankadd(spreads, addedBank);
    // The low 15 bits of the draw, 0 to 32767, are centred to -16384 to 16383 and scaled by the
    // range, giving -range to range - 1. With a range of 40, low bits of 0 give -40, 0x4000 gives
    // 0 and 0x7FFF gives 39. The shift rounds towards minus infinity, so small negative draws give
    // -1 and not 0.
    const auto spreadOf = [](uint32_t drawn, int32_t range) {
        return (static_cast<int32_t>(drawn & 0x7FFF) - 0x4000) * range >> 14;
    };
    for (const uint32_t seed : {7u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        // Draws the numbers in advance, then seeds again so that SNDplay meets the same ones. The
        // third is what must come next if playing takes exactly two.
        srnd(seed);
        const uint32_t forPan = rnd();
        const uint32_t forPitch = rnd();
        const uint32_t after = rnd();
        srnd(seed);
        const int32_t handle = SNDplay({.patch = 0, .bank = spreads});
        // Stops the case here on a refusal, because a negative handle would give a negative index
        // into sndchannels on the next line.
        ASSERT_GE(handle, 0);
        // A handle's remainder by the channel count is the index of its voice, so the test can
        // read what the engine worked out and not just what is heard.
        const SndVoice& voice = sndchannels[handle % kSndChannelCount];
        EXPECT_EQ(voice.timbrePan, kSndCentre + spreadOf(forPan, 40));
        EXPECT_EQ(voice.pitchOffset, spreadOf(forPitch, 300));
        EXPECT_EQ(voice.timbreVolume, kSndFullVolume);
        EXPECT_EQ(rnd(), after);
        SNDstop(handle);
    }
}

// In every tick a voice's vibrato and tremolo tables move on a step, and start again after their last entry.
TEST_F(Playing, StepsEachVoicesTablesOnceATick) {
    // The tables have different lengths, 3 and 2, so a shared position or a wrong length would
    // show. The entries within each are equal, which leaves the position as the only thing that
    // changes.
    const std::array<uint8_t, 3> vibrato = {64, 64, 64};
    const std::array<uint8_t, 2> tremolo = {127, 127};
    const int32_t handle = play(Tone);
    SndVoice& voice = sndchannels[handle % kSndChannelCount];
    {
        // Held while the tables and the position are set, so that no tick runs with some of them
        // changed and others not. The block ends the hold before listen needs ticks to pass.
        const AudioLock lock;
        voice.shaping.vibrato = vibrato;
        voice.shaping.tremolo = tremolo;
        // Starting at 1 brings the wrap of the longer table within two ticks: vibrato goes 1, 2, 0
        // while tremolo goes 0, 1, 0.
        voice.vibratoPhase = 1;
    }
    listen(1);
    EXPECT_EQ(voice.vibratoPhase, 2u);
    EXPECT_EQ(voice.tremoloPhase, 1u);
    listen(1);
    EXPECT_EQ(voice.vibratoPhase, 0u);
    EXPECT_EQ(voice.tremoloPhase, 0u);
}

// Full level falling to silence over 40 ticks, which ends the sound.
TEST_F(Playing, IsHeardFollowingItsEnvelopeDownToItsEnd) {
    const Timbre fading{.samples = sineWave(440, 2205), .loops = true, .envelope = {{40, 0}}};
    addedBank = mkdata::writeSoundBank({{fading}});
    int32_t fades = kSndNoBank;
    SNDbankadd(fades, addedBank);
    const int32_t handle = SNDplay({.patch = 0, .bank = fades});
    // The twentieth tick, heard on its own, is half way down the fade, so its peak should be near
    // 8191, give or take 1638. Another 19 make 39 ticks, one short of the end, and two more pass
    // it.
    listen(19);
    EXPECT_NEAR(peakOf(listen(1).left), 16383 / 2, 16383 / 10);
    listen(19);
    EXPECT_EQ(SNDdone(handle), 0);
    listen(2);
    EXPECT_EQ(SNDdone(handle), 1);
}

// While a display surface is locked the game may not call the engine; the engine's own server still may.
TEST_F(Playing, RefusesTheGameButNotItsServerWhileASurfaceIsLocked) {
    const int32_t handle = play(Tone);
    // A fade of one tick makes the engine's own server stop the voice while the surface counts as
    // locked. That is work on the library from inside, and it must pass without a report.
    SNDautovol(handle, 1, kSndFadeAndStop);
    RecordedReports reports;
    surfacehooks.surfaceLocked = [] { return true; };
    listen(3);
    EXPECT_TRUE(reports.empty());
    SNDplay({.patch = Tone, .bank = bank});
    // The hook goes before SNDdone is called, since that is a call from the game too and would be
    // reported while the hook says locked. Cleared here, it also cannot reach into later tests.
    surfacehooks.surfaceLocked = nullptr;
    EXPECT_TRUE(
        reports.take("SND... - DO NOT MAKE CALLS TO THE AUDIO LIBRARY WHILE DIRECTDRAW SURFACES ARE LOCKED.\n"));
    EXPECT_EQ(SNDdone(handle), 1);
    EXPECT_TRUE(reports.empty());
}

// The handle stands for two voices. The blip does not loop and its 400 frames are soon over, so
// during the fade the handle rests on the tone alone.
TEST_F(Playing, KeepsAGroupsHandleUntilAFadeEndsItsLastVoice) {
    const int32_t handle = play(ToneAndBlip);
    listen(10);
    SNDautovol(handle, 100, kSndFadeAndStop);
    // 95 ticks stop just short of the fade's 100, and 7 more make 102, just past it. The two
    // checks pin the end to that gap.
    listen(95);
    EXPECT_EQ(SNDdone(handle), 0);
    listen(7);
    EXPECT_EQ(SNDdone(handle), 1);
    EXPECT_EQ(peakOf(listen(5).left), 0);
}

// Removal stops the voices within the call: the checks follow with no tick between. A voice of
// another patch in the same bank goes on until the bank itself is removed, and a second removal of
// either is refused.
TEST_F(Playing, StopsOnlyTheVoicesOfThePatchOrBankThatIsRemoved) {
    const int32_t tone = play(Tone);
    const int32_t kept = play(ProtectedTone);
    listen(1);
    EXPECT_EQ(SNDbankremovepat(bank, ProtectedTone), 0);
    EXPECT_EQ(SNDdone(kept), 1);
    EXPECT_EQ(SNDdone(tone), 0);
    EXPECT_EQ(SNDbankremovepat(bank, ProtectedTone), kSndBadHandle);
    EXPECT_EQ(play(ProtectedTone), kSndBadHandle);

    EXPECT_EQ(SNDbankremove(bank), 0);
    EXPECT_EQ(SNDdone(tone), 1);
    EXPECT_EQ(SNDbankremove(bank), kSndBadHandle);
}

// Both limits belong to the range, so each row pair sits on a limit and one step outside it: 60
// plays and 59 does not, 100 plays and 101 does not.
TEST_F(Playing, StartsATimbreOnlyForItsKeysAndVelocities) {
    const Timbre ranged{.samples = sineWave(440, 2205),
                        .loops = true,
                        .tags = {{SndTag::LowestKey, 60},
                                 {SndTag::HighestKey, 72},
                                 {SndTag::LowestVelocity, 10},
                                 {SndTag::HighestVelocity, 100}}};
    const Bytes bytes = mkdata::writeSoundBank({{ranged}});
    int32_t ranges = kSndNoBank;
    SNDbankadd(ranges, bytes);
    const struct {
        int32_t key;
        int32_t velocity;
        bool plays;
    } cases[] = {{60, 50, true}, {59, 50, false}, {72, 50, true},  {73, 50, false},
                 {66, 10, true}, {66, 9, false},  {66, 100, true}, {66, 101, false}};
    for (const auto& [key, velocity, plays] : cases) {
        const int32_t handle = SNDplay({.patch = 0, .bank = ranges, .key = key, .velocity = velocity});
        EXPECT_EQ(handle >= 0, plays) << key << " " << velocity;
        // One check covers both outcomes. A note that plays must stop with 0; a note out of range
        // must have come back as kSndNoneFree, the same answer as when no channel is free.
        EXPECT_EQ(handle < 0 ? handle : SNDstop(handle), plays ? 0 : kSndNoneFree);
        listen(1);
    }
}

// Full level for 200 ticks, then a fade of 10 ticks to the end.
TEST_F(Playing, ReleasesIntoTheReleaseSegmentOnlyAheadOfWhereItIs) {
    // The ticks count from the release, 50 ticks into the 200. Jumping to segment 1 leaves its
    // fade of 10, and 2 to spare make 12. Staying in segment 0 leaves 150 and the fade of 10, so
    // 160, and 2 to spare make 162.
    const struct {
        const char* name;
        int32_t release;
        int32_t ticksToEnd;
    } cases[] = {
        {"no release segment stops at once", -1, 0},
        {"a later segment is jumped to", 1, 12},
        {"the segment it is in is kept", 0, 162},
    };
    for (const auto& [name, release, ticksToEnd] : cases) {
        SCOPED_TRACE(name);
        const Timbre shaped{.samples = sineWave(440, 2205),
                            .loops = true,
                            .tags = {{SndTag::ReleaseSegment, release}},
                            .envelope = {{200, 127}, {10, 0}}};
        const Bytes bytes = mkdata::writeSoundBank({{shaped}});
        int32_t shapes = kSndNoBank;
        SNDbankadd(shapes, bytes);
        const int32_t handle = SNDplay({.patch = 0, .bank = shapes});
        listen(50);
        EXPECT_EQ(SNDrelease(handle), 0);
        if (ticksToEnd > 0) {
            // Two ticks before the limit the sound must still be going, so the test catches an end
            // that comes too early as well as one that comes too late.
            listen(ticksToEnd - 2);
            EXPECT_EQ(SNDdone(handle), 0);
            listen(2);
        }
        EXPECT_EQ(SNDdone(handle), 1);
        // The bank reads from bytes, which ends with this pass of the loop, so it has to be
        // removed first.
        SNDbankremove(shapes);
    }

    // A release segment of no duration has no fade to run: the envelope is damaged.
    const Timbre malformed{.samples = sineWave(440, 2205),
                           .loops = true,
                           .tags = {{SndTag::ReleaseSegment, 1}},
                           .envelope = {{200, 127}, {0, 0}}};
    const Bytes bytes = mkdata::writeSoundBank({{malformed}});
    int32_t shapes = kSndNoBank;
    SNDbankadd(shapes, bytes);
    const int32_t handle = SNDplay({.patch = 0, .bank = shapes});
    listen(50);
    RecordedReports reports;
    SNDrelease(handle);
    EXPECT_TRUE(reports.take("SNDrelease - ENVELOPE IS MALFORMED, ENCOUNTERED A DURATION OF 0."));
    SNDbankremove(shapes);
}

// Packets of 100 frames, told apart by their data.
struct TestPackets {
    // The player's callbacks are given no object of the test's, so what they work on is static. A
    // packet is known by the address of its data; assigning 200 bytes again to a buffer that
    // already holds 200 leaves that address as it was.
    static inline std::array<Bytes, 8> data;
    // Lists packet numbers in the order they are handed back. It outlives a test, so the test that
    // uses it clears it first.
    static inline std::vector<int> released;

    // 100 frames in 200 bytes are 16-bit samples in one channel. The player's answer is passed on:
    // the packet's number in its queue, or an error.
    static int32_t submit(int32_t player, int packet) {
        data[packet].assign(200, static_cast<uint8_t>(packet));
        return SNDPKTPLAY_submit(player, {.frames = 100, .data = data[packet]});
    }
    static void release(int32_t, ByteSpan bytes) {
        for (size_t i = 0; i < data.size(); ++i) {
            if (bytes.data() == data[i].data()) released.push_back(static_cast<int>(i));
        }
    }
};

// One place stays unused, so a capacity of 8 takes 7 packets. The callback list at the end must
// name 0 to 6 once each and not 7, because a packet that was refused still belongs to its sender.
TEST_F(Playing, QueuesOneFewerPacketsThanItsCapacityAndHandsEachBackOnce) {
    TestPackets::released.clear();
    const int32_t player = SNDPKTPLAY_create(8, {.release = TestPackets::release, .consumed = [](int32_t, int32_t) {}});
    {
        RecordedReports reports;
        // Both calls come before the player is started, and each must be reported by its own name.
        SNDPKTPLAY_submitspace(player);
        EXPECT_TRUE(reports.take("SNDPKTPLAY_submitspace - DO NOT CALL BEFORE SNDPKTPLAY_start.\n"));
        TestPackets::submit(player, 7);
        EXPECT_TRUE(reports.take("SNDPKTPLAY_submit - DO NOT SUBMIT PACKETS BEFORE STARTING.\n"));
        EXPECT_EQ(SNDPKTPLAY_submitspace(32), kSndBadHandle);
        EXPECT_EQ(SNDPKTPLAY_submitspace(-1), kSndBadHandle);
    }
    const int32_t handle = SNDPKTPLAY_start(player, {}, {}, {});
    ASSERT_GE(handle, 0);
    EXPECT_EQ(SNDPKTPLAY_submitspace(player), 7);
    for (int packet = 0; packet < 7; ++packet) EXPECT_EQ(TestPackets::submit(player, packet), packet);
    EXPECT_EQ(TestPackets::submit(player, 7), kSndListFull);

    // Both ends of the purge count, so 2, 3 and 4 go. Four packets stay: the space is 7 - 4 = 3
    // and the frames outstanding are 4 * 100 = 400, since no tick has passed to play any.
    EXPECT_EQ(SNDPKTPLAY_purge(player, 2, 4), 0);
    EXPECT_THAT(TestPackets::released, testing::ElementsAre(2, 3, 4));
    EXPECT_EQ(SNDPKTPLAY_submitspace(player), 3);
    EXPECT_EQ(iSNDpktframesoutstanding(player), 400);

    // A stream has no release of its own: it plays on until it is stopped.
    EXPECT_EQ(SNDrelease(handle), 0);
    listen(2);
    EXPECT_EQ(SNDdone(handle), 0);
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    EXPECT_EQ(SNDdone(handle), 1);
    // The rest come back when the player stops, in an order that is not checked here, so a sorted
    // copy is compared. A packet handed back twice would appear twice.
    std::vector<int> each = TestPackets::released;
    std::ranges::sort(each);
    EXPECT_THAT(each, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(SNDPKTPLAY_destroy(player), 0);
    EXPECT_EQ(SNDPKTPLAY_submitspace(player), kSndBadHandle);
}

TEST_F(Playing, StartsAPacketPlayerAfreshOrNotAtAll) {
    const int32_t player =
        SNDPKTPLAY_create(4, {.release = [](int32_t, ByteSpan) {}, .consumed = [](int32_t, int32_t) {}});
    const int32_t first = SNDPKTPLAY_start(player, {}, {}, {});
    // Starting a player that already runs ends its first voice and gives a new handle, so the
    // player has one voice at a time.
    const int32_t second = SNDPKTPLAY_start(player, {}, {}, {});
    ASSERT_GE(second, 0);
    EXPECT_EQ(SNDdone(first), 1);
    EXPECT_EQ(SNDdone(second), 0);
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    listen(1);

    RecordedReports reports;
    // The two ends of the allowed range are both accepted without a report; one above the upper
    // end, just below, is reported.
    for (const int32_t elevation : {-16384, 16383}) {
        EXPECT_GE(SNDPKTPLAY_start(player, {}, {}, {.placedIn3d = true, .elevation = elevation}), 0);
        EXPECT_TRUE(reports.empty()) << elevation;
    }
    SNDPKTPLAY_start(player, {}, {}, {.placedIn3d = true, .elevation = 16384});
    EXPECT_TRUE(reports.take("iSNDcheckplayopts - ELEVATION OF 16384 OUT OF RANGE -16384..16383.\n"));
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    EXPECT_EQ(SNDPKTPLAY_start(player, {.coding = SampleCoding::Unplayable}, {}, {}), kSndUnplayable);
    EXPECT_TRUE(reports.take("iSNDplatformpacketplay - UNSUPPORTED SAMPLE REPRESENTATION.\n"));
    // Protected voices fill every channel, so the start has nothing to steal. A failed start must
    // leave the player unstarted, which the report from SNDPKTPLAY_submitspace then shows.
    for (int i = 0; i < 16; ++i) play(ProtectedTone);
    EXPECT_EQ(SNDPKTPLAY_start(player, {}, {}, {}), kSndNoneFree);
    SNDPKTPLAY_submitspace(player);
    EXPECT_TRUE(reports.take("SNDPKTPLAY_submitspace - DO NOT CALL BEFORE SNDPKTPLAY_start.\n"));
    SNDPKTPLAY_destroy(player);
}

// The older layout has its patch table right after the patch count and the size.
TEST_F(Playing, TakesBothBankLayoutsAndRefusesAnyOther) {
    // Works on a copy, so the fixture's own bank stays whole. Byte 4 is the version. The newer
    // layout has its table at byte 20; dropping bytes 12 to 19 moves it to byte 12, where the
    // older layout has it.
    const auto withVersion = [&](uint8_t version) {
        Bytes bytes = bankBytes;
        bytes[4] = version;
        if (version == kSndOldBankVersion) bytes.erase(bytes.begin() + 12, bytes.begin() + 20);
        return bytes;
    };
    addedBank = withVersion(kSndOldBankVersion);
    int32_t oldBank = kSndNoBank;
    EXPECT_EQ(SNDbankadd(oldBank, addedBank), kSndBankHasPatches);
    const int32_t handle = SNDplay({.patch = Tone, .bank = oldBank});
    EXPECT_NEAR(hertzOf(listen(100).right), 440, 3);
    EXPECT_EQ(SNDdone(handle), 0);

    const Bytes unknown = withVersion(3);
    RecordedReports reports;
    int32_t refused = kSndNoBank;
    EXPECT_LT(SNDbankadd(refused, unknown), 0);
    EXPECT_TRUE(reports.take("iSNDdownloadbank - BANK VERSION 3 UNSUPPORTED.\n"));

    // A bank's size is 20 bytes and 4 for each patch: 24 for one, 32 for three and 262160 for
    // 65535. A count of 0 and one above 65535 are both refused.
    for (const auto& [count, size] : {std::pair(0, kSndBadHandle), std::pair(1, 24), std::pair(3, 32),
                                      std::pair(65535, 20 + 4 * 65535), std::pair(65536, kSndBadHandle)})
        EXPECT_EQ(SNDbanksize(count), size) << count;
}

// A sample format that nothing can play is named by the reader that meets it: a bank's or a stream's. A rate of 0
// would never move the sample on.
TEST_F(Playing, RefusesASampleFormatOfNoKnownKindInTheReadersName) {
    const struct {
        SndTag tag;
        int32_t value;
        const char* inBank;
        const char* inStream;
    } cases[] = {
        {SndTag::Bits, 12, "iSNDplatformresolve - bitspersample 12 UNKNOWN.\n",
         "iSNDpatchtohdr - UNKNOWN BITS PER SAMPLE.\n"},
        {SndTag::Compression, 3, "iSNDplatformresolve - compression 3 UNKNOWN.\n",
         "iSNDpatchtohdr - UNKNOWN COMPRESSION TYPE.\n"},
        {SndTag::Rate, 0, "iSNDresolvetaggedpatch - PATCH IS DAMAGED.\n",
         "iSNDresolvetaggedpatch - PATCH IS DAMAGED.\n"},
    };
    RecordedReports reports;
    // The same odd sample goes through two readers: in a bank by SNDbankadd, then in a stream's
    // header by iSNDpatchtohdr. A report that is taken is gone from the record, so each reader has
    // to make its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inBank);
        const Timbre odd{.samples = sineWave(440, 100), .tags = {{c.tag, c.value}}};
        const Bytes bytes = mkdata::writeSoundBank({{odd}});
        int32_t refused = kSndNoBank;
        EXPECT_LT(SNDbankadd(refused, bytes), 0);
        EXPECT_TRUE(reports.take(c.inBank));

        const Bytes stream = mkdata::writeSoundStream(odd);
        // A chunk starts with its tag and then its size, and the size counts those leading bytes
        // too. Taking them off leaves just the patch inside the header chunk.
        const uint32_t headerSize = ByteReader(stream).at(4).u32();
        EXPECT_FALSE(iSNDpatchtohdr(ByteSpan(stream).subspan(kChunkHeaderBytes, headerSize - kChunkHeaderBytes)));
        EXPECT_TRUE(reports.take(c.inStream));
    }
}

// A patch on its own, whose sample lies after it and is counted from the patch's start.
Bytes loosePatch() {
    constexpr uint32_t kFrames = 100;
    // Made up of 2 bytes of magic, 2 for the number after it, 1 for the sample header's mark,
    // twice 6 for the tags and 1 for the end mark, which is 18. Adding a tag moves the samples, so
    // this must change with it; the check before the samples guards that.
    constexpr uint32_t kSampleAt = 18;  // the header, two tags and the marks
    ByteWriter out;
    out.text(kSndPatchMagic);
    out.u16(0);
    out.u8(static_cast<uint8_t>(SndTag::SampleHeader));
    for (const auto& [tag, value] : {std::pair(SndTag::Frames, kFrames), std::pair(SndTag::DataOffset, kSampleAt)}) {
        out.u8(static_cast<uint8_t>(tag));
        out.u8(4);
        out.u32Be(value);
    }
    out.u8(static_cast<uint8_t>(SndTag::End));
    EXPECT_EQ(out.size(), kSampleAt);
    // Each frame has the same value, so any tick of the playing patch peaks at exactly 8000 and a
    // sample read from the wrong place would show.
    for (uint32_t frame = 0; frame < kFrames; ++frame) out.i16(8000);
    return out.take();
}

// A sample meant for a buffer on the sound card plays in the mixer when the card has none; one without room for the
// buffer's handle is reported.
TEST_F(Playing, PlaysASampleMeantForTheSoundCardInTheMixer) {
    const Timbre forCard{
        .samples = sineWave(440, 2205), .loops = true, .tags = {{SndTag::Method, 2}, {SndTag::BufferSlot, 0}}};
    // The two patches differ in the slot tag alone, so the single report must come from the
    // second. Playing the first then adds none, as the last check shows.
    Timbre withoutSlot = forCard;
    withoutSlot.tags.erase(SndTag::BufferSlot);
    addedBank = mkdata::writeSoundBank({{forCard}, {withoutSlot}});
    RecordedReports reports;
    int32_t cardBank = kSndNoBank;
    EXPECT_EQ(SNDbankadd(cardBank, addedBank), kSndBankHasPatches);
    EXPECT_TRUE(
        reports.take("iSNDplatformresolve - 3D METHOD SET TO DIRECTSOUND, BUT NO 3D HARDWARE POINTER PRESENT.\n"));
    const int32_t handle = SNDplay({.patch = 0, .bank = cardBank});
    EXPECT_NEAR(hertzOf(listen(50).left), 440, 5);
    EXPECT_EQ(SNDdone(handle), 0);
    EXPECT_TRUE(reports.empty());
}

// The mixer plays one or two channels; a sample or a stream of any other count is refused before it is asked.
TEST_F(Playing, RefusesToPlayMoreThanTwoChannels) {
    const Timbre wide{.samples = sineWave(440, 300), .tags = {{SndTag::Channels, 3}}};
    addedBank = mkdata::writeSoundBank({{wide}});
    int32_t wideBank = kSndNoBank;
    SNDbankadd(wideBank, addedBank);
    const int32_t player =
        SNDPKTPLAY_create(4, {.release = [](int32_t, ByteSpan) {}, .consumed = [](int32_t, int32_t) {}});
    RecordedReports reports;
    // Sample and stream are refused with the same code but under different names in the report.
    // Taking both and finding none left shows that each was reported once.
    EXPECT_EQ(SNDplay({.patch = 0, .bank = wideBank}), kSndUnsupported);
    EXPECT_TRUE(reports.take("iSNDplatformplay - UNSUPPORTED SAMPLE FORMAT.\n"));
    EXPECT_EQ(SNDPKTPLAY_start(player, {.channels = 3}, {}, {}), kSndUnsupported);
    EXPECT_TRUE(reports.take("iSNDplatformpacketplay - UNSUPPORTED SAMPLE FORMAT.\n"));
    EXPECT_EQ(reports.count(), 0u);
    for (int i = 0; i < kSndChannelCount / 2; ++i) EXPECT_GE(play(ProtectedTone), 0) << "no channel was kept";
    SNDPKTPLAY_destroy(player);
}

TEST_F(Playing, CreatesEmptyBanksInTheFirstFreeSlotsAndFillsTheirFreeEntries) {
    // The fixture's bank holds the first slot. With it gone the new banks can be expected at
    // exactly 0 and 1.
    ASSERT_EQ(SNDbankremove(bank), 0);
    const int32_t first = SNDbankcreate(2);
    const int32_t second = SNDbankcreate(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    const Bytes patch = loosePatch();
    // The entries fill from the front, and a third patch finds none free in a bank of two. After
    // entry 0 is removed the next patch takes that entry, so numbers are used again.
    for (const int32_t expected : {0, 1}) {
        int32_t index = -1;
        EXPECT_EQ(SNDbankaddpat(second, index, patch), kSndBankHasPatches);
        EXPECT_EQ(index, expected);
    }
    int32_t index = -1;
    EXPECT_EQ(SNDbankaddpat(second, index, patch), kSndNoneFree);
    EXPECT_EQ(SNDbankremovepat(second, 0), 0);
    EXPECT_EQ(SNDbankaddpat(second, index, patch), kSndBankHasPatches);
    EXPECT_EQ(index, 0);
    EXPECT_GE(SNDplay({.patch = 1, .bank = second}), 0);
    // The middle position passes a sample unchanged on either side, so the 8000 written by
    // loosePatch comes out as 8000.
    EXPECT_EQ(peakOf(listen(1).left), 8000);
    EXPECT_EQ(SNDbankaddpat(2, index, patch), kSndBadHandle);

    RecordedReports reports;
    for (const auto& [count, refused] :
         {std::pair(0, true), std::pair(1, false), std::pair(65535, false), std::pair(65536, true)}) {
        // Removing at once whatever was created keeps the accepted counts from using up slots. The
        // range runs from 1 to 65535, with the values just outside it reported.
        SNDbankremove(SNDbankcreate(count));
        EXPECT_EQ(reports.take("SNDbankcreate - numpatches OF " + std::to_string(count) + " OUT OF RANGE.\n"), refused)
            << count;
    }
    EXPECT_EQ(SNDbankremove(first), 0);
    EXPECT_EQ(SNDbankremove(first), kSndBadHandle);
    EXPECT_EQ(SNDbankremove(second), 0);
}

// Without its output module the engine does not start, and the game runs silent.
TEST_F(Playing, DoesNotStartWithoutItsOutputModule) {
    // The engine has to be stopped first, for the module's name matters when the engine loads it.
    ASSERT_EQ(SNDrestore(), 0);
    const std::string kept = std::exchange(soundmodulename, "missing.dll");
    {
        RecordedReports reports;
        EXPECT_EQ(SNDcaps(), kSndFailed);
        EXPECT_TRUE(reports.take(
            "iSNDloaddll - COULDN'T LOAD/FIND OQKSND.DLL. THIS SHOULD BE IN THE SAME DIRECTORY AS THE GAME.\n"));
        EXPECT_EQ(SNDinit(), kSndFailed);
        // A call that needs the engine is refused with kSndNotStarted and does no harm to the
        // silent game; stopping an engine that is not running gives the same answer.
        EXPECT_EQ(SNDplay({.patch = Tone, .bank = bank}), kSndNotStarted);
        EXPECT_EQ(SNDrestore(), kSndNotStarted);
    }
    // The name is shared by the whole program, so it is put back before anything else can start
    // the engine. Starting again leaves the fixture a running engine to stop.
    soundmodulename = kept;
    ASSERT_EQ(SNDinit(), 0);
}

// The output offers every format at every rate but no 3D buffers; one format and one rate are taken, the best first.
TEST_F(Playing, StartsInTheBestFormatAndRateOfThoseAskedFor) {
    constexpr uint32_t kFormatMissing = 0;
    // The rows set neighbours in the ranking against each other. Together they fix the formats as
    // 16-bit stereo, 8-bit stereo, 16-bit mono, 8-bit mono, and the rates as 22050, 32000, 16000,
    // 44100, 11025. Quality alone does not decide the rate: 44100 comes next to last.
    const struct {
        const char* name;
        uint32_t asked;
        uint32_t mode;
        const char* complaint;
    } cases[] = {
        {"the best of all", kSndBestMode, kSndStereo16 | kSndRate22050, ""},
        {"16-bit stereo before 8-bit, 22050 before 32000", kSndStereo16 | kSndStereo8 | kSndRate32000 | kSndRate22050,
         kSndStereo16 | kSndRate22050, ""},
        {"8-bit stereo before 16-bit mono, 32000 before 16000",
         kSndMono16 | kSndStereo8 | kSndRate16000 | kSndRate32000, kSndStereo8 | kSndRate32000, ""},
        {"16-bit mono before 8-bit, 16000 before 44100", kSndMono8 | kSndMono16 | kSndRate44100 | kSndRate16000,
         kSndMono16 | kSndRate16000, ""},
        {"44100 before 11025", kSndMono8 | kSndRate11025 | kSndRate44100, kSndMono8 | kSndRate44100, ""},
        {"11025 alone", kSndStereo16 | kSndRate11025, kSndStereo16 | kSndRate11025, ""},
        {"3D buffers that the output lacks", kSndStereo16 | kSndRate22050 | kSndHardware3d,
         kSndStereo16 | kSndRate22050, ""},
        {"no format", kSndRate22050, kFormatMissing,
         "SNDinit - NO FORMAT FLAG WAS SET, OR FORMAT IS NOT SUPPORTED BY HARDWARE.\n"},
        {"no rate", kSndStereo16, kFormatMissing,
         "SNDinit - NO RATE FLAG WAS SET, OR RATE IS NOT SUPPORTED BY HARDWARE.\n"},
    };
    RecordedReports reports;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iSNDverifymode(c.asked), c.mode);
        EXPECT_EQ(reports.take(c.complaint), *c.complaint != 0);
    }

    // Without a rate, the output cannot start, and the engine stays stopped.
    ASSERT_EQ(SNDrestore(), 0);
    // Passing a format but no rate to SNDinit gives a report of its own, different from the one
    // that iSNDverifymode makes for the same flags.
    EXPECT_EQ(SNDinit(kSndStereo16), kSndBadHandle);
    EXPECT_TRUE(reports.take("SNDinit - NO VALID RATE PASSED IN.\n"));
    EXPECT_EQ(SNDplay({.patch = Tone, .bank = bank}), kSndNotStarted);
    ASSERT_EQ(SNDinit(), 0);
}

// The crowd, the streams and the music end while their voices still play; then the voices stop and the banks go.
TEST_F(Playing, ShutsDownTheCrowdStreamsAndMusicBeforeTheVoices) {
    // Kept outside the case for the plain callbacks below, and so set afresh each time it runs.
    static std::vector<std::string> steps;
    static int32_t handle;
    steps.clear();
    handle = play(Tone);
    int32_t other = kSndNoBank;
    // A second bank from the same bytes takes another slot, so the test can tell the removal of
    // every bank from the removal of one.
    ASSERT_EQ(SNDbankadd(other, bankBytes), kSndBankHasPatches);
    ASSERT_NE(other, bank);
    // Static so that the lambdas below can use it without capturing anything; a lambda that
    // captures cannot become a plain function pointer. It asks about the tone at the moment the
    // callback runs, which records the order of the shutdown.
    static const auto note = [](const char* step) {
        steps.push_back(std::string(step) + (SNDdone(handle) == 0 ? " while playing" : ""));
        return 0;
    };
    sndengine.crowdExit = [] { return note("crowd"); };
    sndengine.streamExit = [] { return note("streams"); };
    sndengine.midiExit = [] { return note("music"); };
    EXPECT_EQ(SNDrestore(), 0);
    // The fixture stops the engine once more when it ends, and these callbacks must not run then.
    sndengine.crowdExit = sndengine.streamExit = sndengine.midiExit = nullptr;
    EXPECT_THAT(steps, testing::ElementsAre("crowd while playing", "streams while playing", "music while playing"));
    ASSERT_EQ(SNDinit(), 0);
    EXPECT_EQ(SNDbankremove(bank), kSndBadHandle);
    EXPECT_EQ(SNDbankremove(other), kSndBadHandle) << "every bank goes";
}

// A stream holds from 1 to 127 requests; any other number is reported.
TEST_F(Playing, RefusesAStreamOfNoRequestsOrOfMoreThan127) {
    RecordedReports reports;
    // The values on and just outside both limits. Accepted streams are destroyed straight away,
    // since all of them would use the same ring.
    for (const auto& [count, refused] :
         {std::pair(0, true), std::pair(1, false), std::pair(127, false), std::pair(128, true)}) {
        const int32_t stream = SNDSTRM_create({}, count, 8, ring);
        if (stream >= 0) SNDSTRM_destroy(stream);
        EXPECT_EQ(reports.take("SNDSTRM_create... - maxrequests OF " + std::to_string(count) +
                               " IS OUT OF RANGE. VALID RANGE IS 1..127.\n"),
                  refused)
            << count;
    }
}

TEST_F(Playing, StreamsEveryFrameOnceAndThenTheNextRequestAtItsOwnRate) {
    // Frame i holds the value i % 30000 + 1, so a frame that is lost, repeated or moved shows at
    // once. The count starts again at 30000 to stay within 16 bits, and no frame is 0, which keeps
    // them apart from silence.
    mkdata::Samples ramp(60000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 30000 + 1) / 32767;
    writeFileBytes("long.snd", mkdata::writeSoundStream({.samples = ramp}));
    const Bytes slow =
        mkdata::writeSoundStream({.format = {11025, 1, SampleCoding::Speech}, .samples = sineWave(440, 22050, 11025)});

    const int32_t stream = SNDSTRM_create({}, 4, 8, ring);
    const int32_t first = SNDSTRM_queuefile(stream, 100, "long.snd", 0);
    const int32_t second = SNDSTRM_queue(stream, 0, slow);
    const std::vector<int16_t> heard = listen(300).left;
    // The ramp's first value is 1, so the first 1 heard marks the start, after the silence of
    // opening the file and filling the preload.
    const auto start = std::ranges::find(heard, 1);
    ASSERT_GE(heard.end() - start, std::ssize(ramp));
    for (size_t i = 0; i < ramp.size(); ++i) ASSERT_EQ(start[i], i % 30000 + 1) << i;

    EXPECT_EQ(stateOf(first), SndRequestState::Finished);
    SndRequestStatus status;
    EXPECT_EQ(SNDSTRM_requeststatus(second, status), 0);
    EXPECT_EQ(status.state, SndRequestState::Playing);
    EXPECT_GT(status.playedMs, 0);
    // Played and remaining time add up to the whole request at its own rate, 22050 / 11025 = 2
    // seconds, not at the rate of the request before it.
    EXPECT_NEAR(status.playedMs + status.remainingMs, 2000, 1) << "22050 frames at 11025 Hz";
    EXPECT_NEAR(hertzOf(listen(100).left), 440, 5);
    listen(100);
    EXPECT_EQ(stateOf(second), SndRequestState::Finished);
}

// A request whose packets wait behind another's has played nothing yet: all of its 22050 frames, a second, remain.
TEST_F(Playing, AQueuedRequestHasPlayedNothingUntilItsTurn) {
    const Bytes first = mkdata::writeSoundStream({.samples = sineWave(440, 4410)});
    const Bytes second = mkdata::writeSoundStream({.samples = sineWave(440, 22050)});
    const int32_t stream = SNDSTRM_create({}, 4, 8, ring);
    const int32_t playing = SNDSTRM_queue(stream, 0, first);
    const int32_t queued = SNDSTRM_queue(stream, 0, second);
    // The first request lasts 4410 / 22050, a fifth of a second, and is still playing after 11
    // ticks. The second already has packets with the player by then, which is what sets Queued
    // apart from NotStarted.
    listen(11);
    EXPECT_EQ(stateOf(playing), SndRequestState::Playing);
    SndRequestStatus status;
    EXPECT_EQ(SNDSTRM_requeststatus(queued, status), 0);
    EXPECT_EQ(status.state, SndRequestState::Queued);
    EXPECT_EQ(status.playedMs, 0);
    EXPECT_EQ(status.remainingMs, 1000);
    EXPECT_GT(status.submittedMs, 0);
    EXPECT_EQ(SNDSTRM_destroy(stream), 0);
}

TEST_F(Playing, FinishesRequestsThatAreMissingShortOrCutOff) {
    const Bytes brief = mkdata::writeSoundStream({.samples = sineWave(440, 1100)});
    Bytes cut = mkdata::writeSoundStream({.samples = sineWave(440, 9000)});
    // Half the bytes are gone, so the stream breaks off without its end chunk.
    cut.resize(cut.size() / 2);

    const int32_t stream = SNDSTRM_create({}, 4, 8, ring);
    const int32_t requests[] = {SNDSTRM_queuefile(stream, 0, "missing.snd", 0), SNDSTRM_queue(stream, 0, cut)};
    listen(60);
    for (const int32_t request : requests) EXPECT_EQ(stateOf(request), SndRequestState::Finished);
    // The request is shorter than its preload: 1100 frames last about 50 ms and 100 are asked for.
    // It has to start when its data is complete, or it would wait for ever. That it plays at all
    // also shows that the two bad requests did not block the stream.
    const int32_t request = SNDSTRM_queue(stream, 100, brief);
    EXPECT_GT(peakOf(listen(20).left), 0);
    EXPECT_EQ(stateOf(request), SndRequestState::Finished);

    EXPECT_EQ(SNDSTRM_destroy(stream), 0);
}

// A data chunk that claims no frames is given back to the buffer unplayed, and the rest of the request plays on.
TEST_F(Playing, PlaysPastADataChunkWithoutFrames) {
    Bytes sound = mkdata::writeSoundStream({.samples = sineWave(440, 60000)});
    int dataChunks = 0;
    // Walks the chunks by their sizes and clears the four bytes of the frame count in the second
    // data chunk. The bytes change in place and their number does not, so the reader stays valid.
    for (ByteReader in(sound); !in.atEnd();) {
        const size_t at = in.position();
        const uint32_t tag = in.u32();
        const uint32_t size = in.u32();
        if (tag == kSndDataChunk && ++dataChunks == 2) std::fill_n(sound.begin() + at + kChunkHeaderBytes, 4, 0);
        in.seek(at + size);
    }
    // At least one data chunk has to follow the cleared one, or the test could not show that the
    // rest plays on.
    ASSERT_GT(dataChunks, 2);
    const int32_t stream = SNDSTRM_create({}, 4, 8, ring);
    const int32_t request = SNDSTRM_queue(stream, 0, sound);
    // After 200 ticks the sound is still heard, which is far beyond a stop at the second chunk;
    // 100 more carry it past its end.
    listen(200);
    EXPECT_GT(peakOf(listen(20).left), 0);
    listen(100);
    EXPECT_EQ(stateOf(request), SndRequestState::Finished);
    EXPECT_EQ(SNDSTRM_destroy(stream), 0);
}

// A stream may play from a buffer that its caller owns and fills, as a movie's sound track does.
TEST_F(Playing, PlaysFromABufferThatTheCallerOwns) {
    const Bytes sound = mkdata::writeSoundStream({.samples = sineWave(440, 4410)});
    StreamReader* const reader = STRM_create(4, 1, 1, ring);
    ASSERT_NE(reader, nullptr);
    const int32_t stream = iSNDstreamcreate({}, 4, 8, *reader);
    ASSERT_GE(stream, 0);
    // The caller makes the request on its own reader and then hands that request to the stream,
    // which plays it without having queued the read itself.
    const int32_t request = SNDSTRM_queuerequest(stream, 0, STRM_requestmem(*reader, sound, kSndEndChunk));
    ASSERT_GT(request, 0);
    EXPECT_GT(peakOf(listen(10).left), 0);
    listen(20);
    EXPECT_EQ(stateOf(request), SndRequestState::Finished);
    // The stream goes first because it plays from the reader. The reader must still answer
    // afterwards, and the caller destroys it.
    SNDSTRM_destroy(stream);
    EXPECT_EQ(STRM_ringsize(*reader), std::ssize(ring)) << "the caller's buffer outlives the stream";
    STRM_destroy(reader);
}

// A request waits for its preload only while its file is still being read. The file's device is held so that its
// first read is done and the next waits: the order of the device's work is fixed by priority, and a null op between
// the first read and the second moves the later reads behind the held section. At 1,000 bytes a second a preload in
// milliseconds is a count of bytes, so the rows sit on either side of what that first read holds.
TEST_F(Playing, WaitsForItsPreloadWhileItsFileIsReadAndNotAByteLonger) {
    // Lower numbers are served first. The open and the first read come ahead of the held section
    // at 100, and the later reads at 200 wait behind it, so the numbers may change but their order
    // may not.
    constexpr FilePriority kOpen = 10, kMoveReads = 15, kFirstRead = 20, kHeld = 100, kLaterReads = 200;
    const SampleFormat slowBytes{1000, 1, SampleCoding::Pcm8};
    ASSERT_EQ(iSNDplatformcalcdatarate(slowBytes), 1000);
    writeFileBytes("preload.snd",
                   mkdata::writeSoundStream({.format = slowBytes, .samples = sineWave(50, 30000, 1000)}));
    const int32_t device = FILE_devicefor("preload.snd");

    // Whether the stream started, and how much of the file was buffered once the first read was in.
    const auto playsWith = [&](int32_t preloadMs) {
        // A new ring and reader for each run, so that the amount buffered comes from this run's
        // first read alone.
        Bytes ownRing(0x10000);
        StreamReader* const reader = STRM_create(4, 1, 1, ownRing);
        STRM_setlowwater(*reader, 0);
        STRM_setpriority(*reader, kOpen, kFirstRead);
        // An optional, so that the hold can be let go before the end of the function. It is taken
        // before the file is requested; otherwise reads could slip through first.
        std::optional<FileAtomicSection> held(std::in_place, device, kHeld);
        const int32_t stream = iSNDstreamcreate({}, 4, 8, *reader);
        const int32_t request = STRM_request(*reader, "preload.snd", 0, kSndEndChunk);
        const FileOpId mover = FILE_queuenull(device, kMoveReads, reader);
        FILE_callbackop(mover, [](FileOpId op, FileOpStatus, void* owner) {
            // The null op does nothing by itself, so its callback has to complete it. It then
            // changes the priorities, with the reader passed as the owner because the callback
            // captures nothing.
            FILE_completeop(op);
            STRM_setpriority(*static_cast<StreamReader*>(owner), kLaterReads, kLaterReads);
        });
        const int32_t handle = SNDSTRM_queuerequest(stream, preloadMs, request);
        int32_t ticks = 0;  // until it plays
        // Gives the stream up to ten ticks to start. The count is returned so that the run with a
        // preload that is met can be compared with the run without one.
        for (; ticks < 10 && stateOf(handle) != SndRequestState::Playing; ++ticks) waitticks(1);
        const bool started = stateOf(handle) == SndRequestState::Playing;
        const int32_t buffered = STRM_buffered(*reader);
        const StreamRequestState reading = STRM_requeststate(*reader, request);
        // The state is read before anything is torn down. The stream goes before the reader it
        // plays from, and the hold goes before the reader is destroyed, since a read is still
        // waiting behind it.
        SNDSTRM_destroy(stream);
        held.reset();
        STRM_destroy(reader);
        EXPECT_EQ(reading, StreamRequestState::Reading) << "the rest of the file is held back";
        return std::tuple(started, buffered, ticks);
    };
    // The first run, with no preload, measures how much the first read brings in. The next two
    // runs take that number as the limit: one more than it must not start, and exactly it must.
    const auto [startedAtOnce, firstRead, unwaited] = playsWith(0);
    EXPECT_TRUE(startedAtOnce);
    ASSERT_GT(firstRead, 1000);
    const auto [startedShort, heldBack, unused] = playsWith(firstRead + 1);
    EXPECT_FALSE(startedShort) << "a byte short of the preload";
    EXPECT_EQ(heldBack, firstRead) << "nothing is taken while it waits";
    const auto [startedAtPreload, alsoRead, waited] = playsWith(firstRead);
    EXPECT_TRUE(startedAtPreload) << "exactly the preload";
    EXPECT_EQ(waited, unwaited) << "a preload that is met holds nothing back";
}

// A request with a negative preload is held back for good, and each stream knows its own requests by their handles.
TEST_F(Playing, HoldsARequestThatWaitsForEverAndTellsStreamsApart) {
    const Bytes sound = mkdata::writeSoundStream({.samples = sineWave(440, 4410)});
    Bytes otherRing(kSmallestStreamRing);
    const int32_t first = SNDSTRM_create({}, 4, 8, ring);
    const int32_t second = SNDSTRM_create({}, 4, 8, otherRing);
    ASSERT_EQ(second, first + 1);
    // This request and the three after it fill all four places of the second stream, and none of
    // them may start.
    const int32_t held = SNDSTRM_queue(second, -1, sound);
    for (int more = 1; more < 4; ++more) EXPECT_GT(SNDSTRM_queue(second, -1, sound), 0) << more;
    EXPECT_EQ(SNDSTRM_queue(second, -1, sound), kSndListFull) << "four requests are all it holds";
    // The settings are accepted though no request has begun, and neither the volume nor its fade
    // may set a waiting request going.
    EXPECT_EQ(SNDSTRM_vol(second, 100), 0);
    EXPECT_EQ(SNDSTRM_setpriority(second, 140, 40), 0);
    EXPECT_EQ(SNDSTRM_setlowwater(second, 1000), 0);
    EXPECT_EQ(SNDSTRM_autovol(second, 100, 90), 0);
    EXPECT_EQ(peakOf(listen(20).left), 0);
    SndRequestStatus status;
    EXPECT_EQ(SNDSTRM_requeststatus(held, status), 0);
    EXPECT_EQ(status.state, SndRequestState::NotStarted);

    const int32_t played = SNDSTRM_queue(first, 0, sound);
    EXPECT_GT(peakOf(listen(5).left), 0);
    EXPECT_EQ(stateOf(played), SndRequestState::Playing);
    EXPECT_EQ(stateOf(held), SndRequestState::NotStarted);
    // The handle turned negative belongs to no stream and must be refused, not matched to the
    // request by its size.
    EXPECT_EQ(SNDSTRM_requeststatus(-held, status), kSndBadHandle);
    // A reset ends even requests that would wait for ever, and their handles then read as
    // finished.
    EXPECT_EQ(SNDSTRM_reset(second), 0);
    EXPECT_EQ(stateOf(held), SndRequestState::Finished);
    // Destroyed here because otherRing is a local of the test and goes before the fixture stops
    // the engine.
    SNDSTRM_destroy(second);
    SNDSTRM_destroy(first);
}

TEST_F(Playing, RepeatsASequencesLoopAsOftenAsItSays) {
    const Bytes notes = testSequence();
    SNDmidiinit();
    const int32_t sequence = SNDseqadd(bank, -1, notes);
    const int32_t track = SNDseqplayPVB(sequence, kSndCentre, kSndFullVolume, kSndCentre);
    // A sequence cannot be removed while a track plays it; the same call succeeds at the end, once
    // the track has stopped.
    EXPECT_EQ(SNDseqremove(sequence), kSndFailed);

    int bursts = 0;
    for (int tick = 0, was = 0; tick < 100; ++tick) {
        const int now = peakOf(listen(1).left) > 0;
        // Adds one when a tick is heard and the tick before it was silent, so a note that lasts
        // ten ticks still counts once. The exchange returns the old state and stores the new one
        // for the next tick.
        bursts += now > std::exchange(was, now);
    }
    EXPECT_EQ(bursts, 3);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqStopped);
    EXPECT_EQ(SNDseqremove(sequence), 0);
}

TEST_F(Playing, EndsASequenceThatFadesOutAndNotBefore) {
    mkdata::SequenceWriter writer;
    writer.add(0, MidiStatus::Program, 0, Tone);
    // The note is far longer than the test, so the silence at the end can come only from the fade.
    writer.note(0, 1000, 0, kSndMiddleKey, 127);
    const Bytes notes = writer.bytes();
    SNDmidiinit();
    const int32_t track = SNDseqplayPVB(SNDseqadd(bank, -1, notes), kSndCentre, kSndFullVolume, kSndCentre);
    listen(5);
    EXPECT_EQ(SNDseqautovol(track, 20, kSndFadeAndStop), 0);
    // 18 of the fade's 20 ticks: the track still counts as fading, and the next tick is still
    // heard. Three more make 22, and both the track and its voice have ended.
    listen(18);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqFading);
    EXPECT_GT(peakOf(listen(1).left), 0);
    listen(3);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqStopped);
    EXPECT_EQ(peakOf(listen(2).left), 0);
    SNDmidiexit();
}

// A track that has reached its end runs on while its last note sounds, and a fade to silence does not end it.
TEST_F(Playing, KeepsATrackWhileItsLastNoteSounds) {
    const Bytes notes = {'M', 'I', 'D', 'x', 0, 0xC0, Tone, 0, 0x90, kSndMiddleKey, 127, 0, 0xFF, 0x2F};
    SNDmidiinit();
    const int32_t sequence = SNDseqadd(bank, -1, notes);
    const int32_t track = SNDseqplayPVB(sequence, kSndCentre, kSndFullVolume, kSndCentre);
    EXPECT_GT(peakOf(listen(20).left), 0);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqPlaying);
    // The target here is the plain level 0, not kSndFadeAndStop, so the track falls silent but
    // keeps playing and can be brought up again.
    EXPECT_EQ(SNDseqautovol(track, 5, 0), 0);
    listen(10);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqPlaying);
    EXPECT_EQ(SNDseqgetvol(track), 0);

    // A volume set during a fade ends the fade.
    EXPECT_EQ(SNDseqautovol(track, 50, kSndFullVolume), 0);
    listen(2);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqFading);
    EXPECT_EQ(SNDseqvol(track, 64), 0);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqPlaying);
    listen(5);
    EXPECT_EQ(SNDseqgetvol(track), 64);
    // Setting the volume it already has must change nothing, and in particular must not turn the
    // track's state into a fade.
    EXPECT_EQ(SNDseqvol(track, 64), 0);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqPlaying);
    // Stopping returns the number of the sequence that the track was playing. The track's own
    // handle is no good from then on.
    EXPECT_EQ(SNDseqstop(track), sequence);
    EXPECT_EQ(SNDseqstatus(track), kSndSeqStopped);
    EXPECT_EQ(SNDseqstop(track), kSndBadHandle);
    SNDmidiexit();
}

// Each event takes its own number of bytes; one read wrongly would put every later event out of step.
TEST_F(Playing, ReadsEveryKindOfSequenceEventAtItsOwnLength) {
    struct Layout {
        const char* name;
        Bytes header;
        Bytes before;  // events ahead of the note, at no wait
        const char* report;
    };
    const Bytes plain = {'M', 'I', 'D', 'x'};
    const Layout layouts[] = {
        {"plain", plain, {}, nullptr},
        {"short header", {'M', 'D', 0, 9, 9, 9, 9, 9}, {}, nullptr},
        {"newer short header", {'M', 'D', 1, 9, 9, 9, 9, 9}, {}, "UNSUPPORTED MIDI FILE VERSION 1"},
        {"key pressure", plain, {0, 0xA0, 60}, nullptr},
        {"channel pressure", plain, {0, 0xD0, 60}, nullptr},
        {"other meta", plain, {0, 0xF0, 0x01}, nullptr},
        {"data byte as status", plain, {0, 0x40, 0x01}, nullptr},
        {"bend", plain, {0, 0xE0, 0x7F, 64}, nullptr},
        {"other controller", plain, {0, 0xB0, 91, 5}, nullptr},
    };
    SNDmidiinit();
    for (const Layout& layout : layouts) {
        // A new record for each layout, so that one layout's report cannot be counted for the
        // next.
        const RecordedReports reports;
        Bytes notes = layout.header;
        notes.insert(notes.end(), layout.before.begin(), layout.before.end());
        const Bytes note = {0, 0xC0, Tone, 10, 0x90, kSndMiddleKey, 127, 0, 0x80, kSndMiddleKey, 0, 0, 0xFF, 0x2F};
        notes.insert(notes.end(), note.begin(), note.end());
        const int32_t sequence = SNDseqadd(bank, -1, notes);
        const int32_t track = SNDseqplayPVB(sequence, kSndCentre, kSndFullVolume, kSndCentre);
        int sounding = 0;
        for (int tick = 0; tick < 20; ++tick) sounding += peakOf(listen(1).left) > 0;
        // The note sounds for about ten ticks in each layout. A wrong length for an event ahead of
        // it would have the note's bytes read as something else, and this count would change.
        EXPECT_NEAR(sounding, 10, 1) << layout.name;
        EXPECT_EQ(SNDseqstatus(track), kSndSeqStopped) << layout.name;
        EXPECT_EQ(SNDseqremove(sequence), 0);
        if (layout.report) {
            EXPECT_TRUE(reports.contains(layout.report)) << layout.name;
        } else {
            EXPECT_TRUE(reports.empty()) << layout.name;
        }
    }
    SNDmidiexit();
}

TEST_F(Playing, BringsACrowdBackFromAPauseAsLoudAsItWas) {
    const Bytes crowd = testCrowd();
    SNDcrowdinit(bank, crowd);
    SNDcrowdstart(100);
    // The first ten ticks let the crowd rise to its level, so that loudness is taken when it is
    // steady.
    listen(10);
    const int loudness = peakOf(listen(10).left);
    EXPECT_GT(loudness, 1000);

    EXPECT_EQ(SNDcrowdpause(50), 0);
    // Three ticks past the fade of 50, so the silence measured next is that of a finished pause.
    listen(53);
    EXPECT_EQ(peakOf(listen(10).left), 0);
    SNDcrowdresume(25);
    listen(30);
    EXPECT_NEAR(peakOf(listen(10).left), loudness, 2);

    // The volume is halved from 100 to 50 half way through the fade out. That must neither make
    // the crowd audible again nor be forgotten, so it returns at half the loudness, within a
    // twentieth.
    SNDcrowdpause(10);
    listen(5);
    SNDcrowdvol(50);  // while it fades out: for when it comes back
    listen(10);
    EXPECT_EQ(peakOf(listen(10).left), 0);
    SNDcrowdresume(1);
    listen(5);
    EXPECT_NEAR(peakOf(listen(10).left), loudness / 2, loudness / 20);
    SNDcrowdexit();
}

// The volume of the crowd's one loop, tick by tick: its curve is the level itself, 0..511 onto 0..127.
std::vector<int32_t> crowdVolumes(int32_t bank, int32_t ticks) {
    std::vector<int32_t> volumes;
    for (int32_t tick = 0; tick < ticks; ++tick) {
        waitticks(1);
        // Held while the voices are searched, so that the state and the volume belong to the same
        // tick. It ends with each pass of the loop, before waitticks needs the next tick to run.
        const AudioLock lock;
        const auto loop = std::ranges::find_if(sndchannels, [bank](const SndVoice& voice) {
            return voice.state == SndVoiceState::Playing && voice.bank == bank && voice.patch == Tone;
        });
        // A tick in which no such voice plays is written as -1, which keeps the list one entry per
        // tick and cannot be mistaken for a volume of 0.
        volumes.push_back(loop == sndchannels.end() ? -1 : loop->ramp.whole());
    }
    return volumes;
}

// Scales 0..511 to 0..127, rounding down: a level of 300 gives 300 * 127 / 511 = 74, and 100 gives
// 24.
int32_t crowdCurve(int32_t level) {
    return level * kSndFullVolume / (kSndCrowdLevels - 1);
}

// An event plays its own patch, the bank's first as well as any other, besides lifting the crowd.
TEST_F(Playing, PlaysTheSoundOfACrowdEventWhicheverPatchItIs) {
    // Tone is patch 0, which must not be taken to mean that the event has no sound.
    for (const TestPatch patch : {Tone, Blip}) {
        SCOPED_TRACE(patch);
        // The crowd's loop uses ProtectedTone, so a voice playing Tone or Blip can only be the one
        // that the event started.
        const Bytes crowd =
            mkdata::writeCrowd({.low = {100},
                                .high = {100},
                                .loops = {{.patch = ProtectedTone}},
                                .events = {{1, {.patch = static_cast<int8_t>(patch), .step = 300, .peak = 300}}}});
        SNDcrowdinit(bank, crowd);
        EXPECT_EQ(SNDcrowdstart(kSndFullVolume), 0);
        EXPECT_EQ(SNDcrowdevent(1), 0);
        {
            // Counted straight after the event, under the lock, because the blip is short and
            // might be over a few ticks later.
            const AudioLock lock;
            EXPECT_EQ(std::ranges::count_if(sndchannels,
                                            [&](const SndVoice& voice) {
                                                return voice.state == SndVoiceState::Playing && voice.bank == bank &&
                                                       voice.patch == patch;
                                            }),
                      1);
        }
        EXPECT_EQ(SNDcrowdexit(), 0);
    }
}

// The start event lifts the crowd to its peak, it decays to the quiet band and then swings between the bands, each
// stretch at its own pace.
TEST_F(Playing, SwingsTheCrowdBetweenItsBandsAfterAnEvent) {
    // With the third number of each band as the ticks it takes to reach it, the course is: up to
    // 300 in 10, down to 100 in 20 more, up to 400 in 30, down to 100 in 40. That puts the turns
    // at ticks 10, 30, 60 and 100.
    const Bytes crowd =
        mkdata::writeCrowd({.low = {100, 0, 40},
                            .high = {400, 0, 30},
                            .loops = {{.patch = Tone}},
                            .events = {{0, {.step = 300, .peak = 300, .riseTicks = 10, .decayTicks = 20}}}});
    SNDcrowdinit(bank, crowd);
    EXPECT_EQ(SNDcrowdstart(kSndFullVolume), 0);
    const std::vector<int32_t> volumes = crowdVolumes(bank, 141);
    EXPECT_EQ(SNDcrowdexit(), 0);

    struct Turn {
        int32_t tick;
        int32_t level;
    };
    std::vector<Turn> turns;
    for (int32_t tick = 1; tick + 1 < std::ssize(volumes); ++tick) {
        const int32_t before = volumes[tick - 1], now = volumes[tick], after = volumes[tick + 1];
        // A turn is where the volume has just changed and does not go on the same way. The change
        // before it must be real, so a flat top counts once. Even the slowest stretch, 300 levels
        // in 40 ticks, moves the volume by about 1.9 a tick, so rounding does not make false
        // turns.
        if ((now > before && now >= after) || (now < before && now <= after)) turns.push_back({tick, now});
    }
    ASSERT_GE(turns.size(), 4u) << testing::PrintToString(volumes);
    const Turn expected[] = {{10, 300}, {30, 100}, {60, 400}, {100, 100}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Ticks are compared from the first turn on, since the first reading need not fall exactly
        // on the crowd's start.
        EXPECT_NEAR(turns[i].tick - turns[0].tick, expected[i].tick - expected[0].tick, 1) << i;
        EXPECT_NEAR(turns[i].level, crowdCurve(expected[i].level), 1) << i;
    }
    // Five ticks before the peak is half of the rise of 10, so 150 of 300. Ten after it is half of
    // the decay of 20 from 300 to 100, so 200.
    EXPECT_NEAR(volumes[turns[0].tick - 5], crowdCurve(150), 1) << "half way up to the peak";
    EXPECT_NEAR(volumes[turns[0].tick + 10], crowdCurve(200), 1) << "half way down to the quiet band";
}

// The game's own level counts for its share, and is reached 4 levels a tick.
TEST_F(Playing, MixesTheGamesLevelIntoTheCrowdByItsShare) {
    struct Row {
        uint8_t percent;
        int32_t halfWay;  // after 50 ticks
        int32_t reached;
    };
    // After 50 ticks at 4 levels a tick the game's level is 200, of which a share of 50 percent
    // gives 100; at its full 400 the same share gives 200. The 120 ticks leave 20 to spare beyond
    // the 100 that the climb takes.
    for (const Row row : {Row{0, 0, 0}, Row{50, 100, 200}, Row{100, 200, 400}}) {
        const Bytes crowd = mkdata::writeCrowd({.controlPercent = row.percent, .loops = {{.patch = Tone}}});
        SNDcrowdinit(bank, crowd);
        SNDcrowdstart(kSndFullVolume);
        EXPECT_EQ(SNDcrowdcontrol(400), 0);
        const std::vector<int32_t> volumes = crowdVolumes(bank, 120);
        SNDcrowdexit();
        EXPECT_NEAR(volumes[49], crowdCurve(row.halfWay), 2) << +row.percent;
        EXPECT_NEAR(volumes.back(), crowdCurve(row.reached), 1) << +row.percent;
    }
}

// The engine runs for one damaged-file case only, so that the cases after it find it stopped as they expect.
std::shared_ptr<void> startSound() {
    // The pointer hides the type but still destroys a StartedSound, so the engine stops when the
    // case lets go of it.
    return std::make_shared<StartedSound>();
}

// Each loader uses the bytes with the engine that its case has started.
template <bool (*Use)(int32_t bank, ByteSpan bytes)>
bool whilePlaying(ByteSpan bytes) {
    // Records whatever is reported around the loader. Each loader makes a record of its own for
    // the comparison, so this one takes no part in the result.
    const RecordedReports reports;
    const Bytes bankBytes = testBank();
    int32_t bank = kSndNoBank;
    SNDbankadd(bank, bankBytes);
    const bool accepted = Use(bank, bytes);
    // Comes after Use has finished with the banks and before bankBytes goes, from which the voices
    // would otherwise still read.
    SNDbankremove(-1);
    return accepted;
}

// A loader that names a damaged file asks first whether the library would report the bytes; both must agree.
testing::AssertionResult agrees(bool taken, const RecordedReports& reports) {
    // Taken and silent agree, and so do refused and reported. The other two pairings fail, each
    // with its own words and the reports that were made.
    if (taken == reports.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << (taken ? "taken, yet reported: " : "refused without a report: ")
                                       << testing::PrintToString(reports.texts());
}

bool useBank(int32_t bank, ByteSpan bytes) {
    // The quiet check is asked before the recorder is made, so the record holds what the library
    // reports while loading and nothing from the check. The other loaders keep the same order.
    const bool taken = isSndBankData(bytes);
    const RecordedReports reports;
    const bool added = SNDbankadd(bank, bytes) >= 0;
    EXPECT_TRUE(agrees(taken, reports));
    if (!added) return false;
    // Plays by number without looking at the results: a damaged bank that was accepted may lack
    // some of these patches. The point is that the ticks after it run through.
    for (int32_t patch = Tone; patch <= ToneAndBlip; ++patch) SNDplay({.patch = patch, .bank = bank});
    waitticks(4);
    return true;
}

// Whatever the library would report as it plays is already refused by the quiet check, which loaders use.
bool useStream(int32_t, ByteSpan bytes) {
    // The comparison runs one way only: bytes that the check takes must play without a report. The
    // reverse is not asked, because the check is stricter than playing: it refuses a data chunk of
    // no frames, which a playing stream just passes over.
    const bool taken = isSndStreamData(bytes);
    const RecordedReports reports;
    Bytes ring(kSmallestStreamRing);
    const int32_t stream = SNDSTRM_create({}, 1, 8, ring);
    const int32_t request = SNDSTRM_queue(stream, 0, bytes);
    waitticks(6);
    EXPECT_TRUE(!taken || reports.empty()) << "taken, yet reported: " << testing::PrintToString(reports.texts());
    SndRequestStatus status;
    // Read before the stream is destroyed, and after few enough ticks that a whole test stream is
    // still playing.
    SNDSTRM_requeststatus(request, status);
    SNDSTRM_destroy(stream);
    return status.state == SndRequestState::Playing;
}

bool useSequence(int32_t bank, ByteSpan bytes) {
    SNDmidiinit();
    const bool taken = isSndSequenceData(bytes);
    const RecordedReports reports;
    const int32_t sequence = SNDseqadd(bank, -1, bytes);
    EXPECT_TRUE(agrees(taken, reports));
    const int32_t track = SNDseqplayPVB(sequence, kSndCentre, kSndFullVolume, kSndCentre);
    // 25 ticks go beyond the first loop end at 20, so the jump back is tried as well, and a whole
    // test sequence of about 60 ticks is still playing.
    waitticks(25);
    const bool plays = SNDseqstatus(track) == kSndSeqPlaying;
    SNDmidiexit();
    return plays;
}

bool useCrowd(int32_t bank, ByteSpan bytes) {
    const bool taken = isSndCrowdData(bytes);
    const RecordedReports reports;
    // A crowd that was refused is not started. One that was set must run five ticks and then shut
    // down with 0 to count as accepted.
    const bool set = SNDcrowdinit(bank, bytes) >= 0;
    EXPECT_TRUE(agrees(taken, reports));
    if (!set) return false;
    SNDcrowdstart(kSndFullVolume);
    waitticks(5);
    return SNDcrowdexit() == 0;
}

Bytes testStream() {
    return mkdata::writeSoundStream({.format = {.coding = SampleCoding::Speech}, .samples = sineWave(440, 4000)});
}

// The chunks of a stream, each with its header, in order.
std::vector<Bytes> chunksOf(ByteSpan stream) {
    // Meant for whole streams: each size is trusted to cover the chunk with its header and to end
    // within the bytes. The chunks are copies, so they outlive the stream they came from.
    std::vector<Bytes> chunks;
    for (ByteReader in(stream); !in.atEnd();) {
        const size_t at = in.position();
        in.u32();
        const uint32_t size = in.u32();
        chunks.emplace_back(stream.begin() + at, stream.begin() + at + size);
        in.seek(at + size);
    }
    return chunks;
}

Bytes joined(const std::vector<Bytes>& chunks) {
    Bytes stream;
    for (const Bytes& chunk : chunks) stream.insert(stream.end(), chunk.begin(), chunk.end());
    return stream;
}

// What would end the game as the stream plays, or silence part of it, is found before it is queued.
TEST(StreamData, IsTakenOnlyWhenItWouldPlayToItsEnd) {
    const std::vector<Bytes> chunks = chunksOf(testStream());
    // A header, at least two more chunks and an end. The edits below rely on chunk 1 being there
    // to change and on the last chunk being the end.
    ASSERT_GE(chunks.size(), 4u);
    ASSERT_EQ(chunkTag(std::string_view(reinterpret_cast<const char*>(chunks[0].data()), 4)), kSndHeaderChunk);
    // Each case changes a copy of its own, so the edits do not add up from one row to the next.
    const auto edited = [&](auto edit) {
        std::vector<Bytes> copy = chunks;
        edit(copy);
        return joined(copy);
    };
    // Writes the count into the four bytes after the chunk's header, lowest byte first. A count of
    // 1u << 31 sets just the top bit, which reads as a number below 0.
    const auto frames = [](Bytes& chunk, uint32_t count) {
        for (int i = 0; i < 4; ++i) chunk[kChunkHeaderBytes + i] = static_cast<uint8_t>(count >> 8 * i);
    };
    const Bytes threeChannels =
        mkdata::writeSoundStream({.format = {kTestSoundRate, 3, SampleCoding::Pcm16}, .samples = sineWave(440, 300)});
    // Apart from the three-channel stream and the lone end chunk, the rows differ from the whole
    // stream in one place. The row that runs past the end sets the second byte of a chunk's size
    // to 0x7F, which makes the size at least 32512 bytes, more than the short test stream holds.
    const struct {
        const char* name;
        Bytes stream;
        bool taken;
    } kCases[] = {
        {"whole", joined(chunks), true},
        {"a header that is no patch", edited([](auto& c) { c[0][kChunkHeaderBytes] = 'Q'; }), false},
        {"three channels", threeChannels, false},
        {"data before any header", edited([](auto& c) { c.erase(c.begin()); }), false},
        {"a data chunk of no frames", edited([&](auto& c) { frames(c[1], 0); }), false},
        {"a data chunk of a count below 0", edited([&](auto& c) { frames(c[1], 1u << 31); }), false},
        {"a data chunk of the most frames", edited([&](auto& c) { frames(c[1], kSndMostChunkFrames); }), true},
        {"a data chunk of one frame more", edited([&](auto& c) { frames(c[1], kSndMostChunkFrames + 1); }), false},
        {"a chunk that runs past the end", edited([](auto& c) { c[1][5] = 0x7F; }), false},
        {"no end chunk", edited([](auto& c) { c.pop_back(); }), false},
        {"an end chunk alone", chunks.back(), false},
    };
    for (const auto& c : kCases) EXPECT_EQ(isSndStreamData(c.stream), c.taken) << c.name;
}

// Each row joins a maker of whole bytes, the loader that tries them and the starter of the engine.
// A new format needs all three, and its loader should answer true for the whole bytes.
INSTANTIATE_TEST_SUITE_P(Sound, DamagedFile,
                         testing::Values(StoredFormat{"Bank", testBank, whilePlaying<useBank>, startSound},
                                         StoredFormat{"Stream", testStream, whilePlaying<useStream>, startSound},
                                         StoredFormat{"Sequence", testSequence, whilePlaying<useSequence>, startSound},
                                         StoredFormat{"Crowd", testCrowd, whilePlaying<useCrowd>, startSound}),
                         storedFormatName);

}  // namespace
