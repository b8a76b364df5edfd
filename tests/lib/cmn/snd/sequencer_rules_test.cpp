// Playing sequences: when each event is read, what a note's voice gets from its channel and its track, loops,
// percussion, fades, pauses, and the handles and answers of the calls.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/sequencer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Plays short sequences written out as bytes and compares the voices, handles and answers with
// exact values. A test adds its events to a slot through the fixture, starts a play on a track,
// moves time on with waitticks and then looks at copies of the sounding voices. The fixture must
// have opened the sequencer and added its two banks first, one with a looped and a short sound,
// the other for percussion. Ticks are counted exactly, so checks often sit on the last tick before
// a change and on the tick of the change.
mkdata::Timbre tone(std::map<SndTag, int32_t> tags = {}) {
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16},
            .samples = sineWave(441, 2205),
            .loops = true,
            .tags = std::move(tags)};
}
// It does not loop, so a note on this patch ends without a note off; the test that uses it allows
// ten ticks for that.
mkdata::Timbre blip() {
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16}, .samples = sineWave(441, 441)};
}

// Each event: the ticks to wait after it, the status and its data bytes.
Bytes sequence(std::vector<std::vector<uint8_t>> events, std::string_view id = "MIDx") {
    // The id is a parameter so that a test can put a wrong one in front of events that are
    // otherwise good.
    Bytes bytes(id.begin(), id.end());
    for (const auto& event : events) bytes.insert(bytes.end(), event.begin(), event.end());
    return bytes;
}
// Its wait of 0 comes after the end, so the pause before it has to be written as the wait of the
// event in front.
const std::vector<uint8_t> kEnd = {0, 0xFF, 0x2F};
// A track that stays playing for 400 ticks: an end of track is looked for whatever the wait, so the rest is two
// events long.
const std::vector<std::vector<uint8_t>> kLongRest = {{200, 0xB0, 99, 0}, {200, 0xB0, 99, 0}, kEnd};

class Sequencer : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        SNDmidiinit();
        // Program 0 picks the looped tone and program 1 the short one.
        std::vector<mkdata::Patch> patches = {{tone()}, {blip()}};
        ASSERT_GE(SNDbankadd(bank_, keepForSound(mkdata::writeSoundBank(patches))), 0);
        // Percussion picks its patch by key, so key 38 needs 39 entries. The other 38 hold no
        // sound, and a wrong choice of patch would not pass for the right one.
        std::vector<mkdata::Patch> drums(39);
        drums[38] = {tone()};
        ASSERT_GE(SNDbankadd(drums_, keepForSound(mkdata::writeSoundBank(drums))), 0);
    }
    int32_t add(const Bytes& data, int32_t percussion = -1) { return SNDseqadd(bank_, percussion, keepForSound(data)); }
    // The voices now sounding from a bank.
    static std::vector<SndVoice> voicesOf(int32_t bank) {
        // The lock is held only while the voices are copied, so the checks work on one moment.
        const AudioLock lock;
        std::vector<SndVoice> found;
        for (const SndVoice& voice : sndchannels) {
            if (voice.state == SndVoiceState::Playing && voice.bank == bank) found.push_back(voice);
        }
        return found;
    }

    int32_t bank_ = -1;
    int32_t drums_ = -1;
};

TEST_F(Sequencer, ReadsTheFirstEventOnTheNextTickAndWaitsTheTicksAfterEach) {
    // The note on is read on tick 1 and the note off five ticks later, on tick 6. The looks at
    // ticks 1, 5 and 6 pin down both edges.
    const int32_t play =
        SNDseqplayPVB(add(sequence({{0, 0xC0, 0}, {5, 0x90, 60, 100}, {0, 0x80, 60, 0}, kEnd})), 30, 100, 64);
    ASSERT_GE(play, 0);
    EXPECT_TRUE(voicesOf(bank_).empty()) << "nothing is read before the first tick";
    waitticks(1);
    std::vector<SndVoice> notes = voicesOf(bank_);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].patch, 0) << "the channel's program";
    // The ramp keeps its volume with 16 fraction bits, so a level of 100 is 100 << 16. Comparing
    // the whole value also shows that no fraction is left over.
    EXPECT_EQ(notes[0].ramp.value, 100 << 16) << "channel volume 127 at track volume 100";
    EXPECT_EQ(notes[0].timbreVolume, 100) << "velocity 100";
    EXPECT_EQ(notes[0].requestedPan, 30) << "channel pan 64 moved by the track's 30";
    waitticks(4);
    EXPECT_EQ(voicesOf(bank_).size(), 1u) << "the note off waits five ticks after the note on";
    EXPECT_EQ(SNDseqstatus(play), kSndSeqPlaying);
    waitticks(1);
    EXPECT_TRUE(voicesOf(bank_).empty());
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped) << "its end, with no note sounding";
}

TEST_F(Sequencer, KeepsATrackAtItsEndUntilItsLastNoteHasEnded) {
    // The note on and the end both have a wait of 0, so the end is reached on the tick that starts
    // the note, and the track then waits for the voice.
    const int32_t play = SNDseqplayPVB(add(sequence({{0, 0xC0, 1}, {0, 0x90, 60, 100}, kEnd})), 64, 127, 64);
    waitticks(1);
    EXPECT_EQ(voicesOf(bank_).size(), 1u);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqPlaying);
    waitticks(10);
    EXPECT_TRUE(voicesOf(bank_).empty());
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
}

TEST_F(Sequencer, PlaysALoopedSectionOneTimeMoreThanTheLoopEndSays) {
    SNDseqplayPVB(
        add(sequence({{0, 0xC0, 0}, {0, 0xB0, 20, 0}, {2, 0x90, 60, 100}, {2, 0x80, 60, 0}, {0, 0xB0, 30, 2}, kEnd})),
        64, 127, 64);
    // Each note started has a handle of its own. A set keeps one entry for a note however many
    // ticks it is seen, so its size is the number of notes. Three passes of four ticks fit well
    // within the 30 watched.
    std::set<int32_t> notes;
    for (int tick = 0; tick < 30; ++tick) {
        waitticks(1);
        for (const SndVoice& voice : voicesOf(bank_)) notes.insert(voice.handle);
    }
    EXPECT_EQ(notes.size(), 3u);
}

// A loop end with no loop start before it has nowhere to go back to: the track ends there rather than jump to no
// position, and nothing after it is played.
TEST_F(Sequencer, EndsATrackAtALoopEndWithNoLoopStart) {
    const int32_t play = SNDseqplayPVB(
        add(sequence({{0, 0xC0, 0}, {2, 0x90, 60, 100}, {2, 0x80, 60, 0}, {0, 0xB0, 30, 2}, {2, 0x90, 62, 100}, kEnd})),
        64, 127, 64);
    ASSERT_GE(play, 0);
    std::set<int32_t> notes;
    for (int tick = 0; tick < 30; ++tick) {
        waitticks(1);
        for (const SndVoice& voice : voicesOf(bank_)) notes.insert(voice.handle);
    }
    // The one handle is that of key 60. Key 62 after the loop end, or a repeat of key 60, would
    // add a second.
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
}

TEST_F(Sequencer, PlaysChannelNineFromThePercussionBankByKey) {
    // 0xC9 and 0x99 are a program change and a note on for channel 9. The controller behind them
    // serves as a rest of 100 ticks, so the end is not reached during the checks.
    const Bytes drumNote = sequence({{0, 0xC9, 0}, {0, 0x99, 38, 100}, {100, 0xB0, 99, 0}, kEnd});
    SNDseqplayPVB(add(drumNote, drums_), 64, 127, 64);
    waitticks(1);
    std::vector<SndVoice> drums = voicesOf(drums_);
    ASSERT_EQ(drums.size(), 1u);
    EXPECT_EQ(drums[0].patch, 38);
    EXPECT_EQ(drums[0].pitchOffset, 0) << "played at key 60";

    const Bytes plainNote = sequence({{0, 0xC9, 0}, {0, 0x99, 72, 100}, {100, 0xB0, 99, 0}, kEnd});
    // The drum note still sounds here. That does no harm, because voicesOf looks at one bank at a
    // time.
    SNDseqplayPVB(add(plainNote), 64, 127, 64);
    waitticks(1);
    std::vector<SndVoice> plain = voicesOf(bank_);
    ASSERT_EQ(plain.size(), 1u) << "without a percussion bank channel nine is like the others";
    EXPECT_EQ(plain[0].patch, 0);
    // Twelve keys above the root, at 100 for each semitone.
    EXPECT_EQ(plain[0].pitchOffset, 1200);
}

TEST_F(Sequencer, ScalesSoundingNotesByAVolumeController) {
    SNDseqplayPVB(add(sequence({{0, 0xC0, 0}, {3, 0x90, 60, 127}, {100, 0xB0, 7, 64}, kEnd})), 64, 127, 64);
    // The controller is read on tick 4, three after the note on, so this is the last tick at the
    // old volume. One tick later it is 127 x 64 / 127 = 64.
    waitticks(3);
    ASSERT_EQ(voicesOf(bank_).size(), 1u);
    EXPECT_EQ(voicesOf(bank_)[0].ramp.value, 127 << 16);
    waitticks(1);
    EXPECT_EQ(voicesOf(bank_)[0].ramp.value, 64 << 16);
}

TEST_F(Sequencer, FadesATrackOutAndStopsItWhenItsVolumeFallsBelowSilence) {
    const int32_t play = SNDseqplayPVB(add(sequence(kLongRest)), 64, 127, 64);
    ASSERT_EQ(SNDseqautovol(play, 50, -1), 0);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqFading);
    waitticks(25);
    // 128 x 25 / 50 = 64 levels have gone, and 127 - 64 = 63.
    EXPECT_EQ(SNDseqgetvol(play), 63) << "128 levels over 50 ticks, half way";
    // After 49 ticks about 125 of the 128 levels are gone, so the volume is still above 0. The
    // 50th tick brings it to -1, and the track stops.
    waitticks(24);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqFading);
    waitticks(1);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
}

TEST_F(Sequencer, PausesByStoppingItsNotesAndResumesWithoutThem) {
    const int32_t play =
        SNDseqplayPVB(add(sequence({{0, 0xC0, 0}, {0, 0x90, 60, 127}, {100, 0xB0, 99, 0}, kEnd})), 64, 127, 64);
    waitticks(1);
    ASSERT_EQ(voicesOf(bank_).size(), 1u);
    EXPECT_EQ(SNDseqpause(play), kSndSeqPaused);
    waitticks(1);
    EXPECT_TRUE(voicesOf(bank_).empty());
    EXPECT_EQ(SNDseqresume(play), kSndSeqPlaying);
    waitticks(2);
    // The note on was read before the pause and is not read again, so nothing sounds although the
    // track goes on.
    EXPECT_TRUE(voicesOf(bank_).empty());
}

// Asking a paused track for the volume it already has is no change and succeeds; any other volume is refused and
// leaves the track's volume as it was.
TEST_F(Sequencer, APausedTrackKeepsItsVolumeAndTakesOnlyTheSameOne) {
    const int32_t play = SNDseqplayPVB(add(sequence(kLongRest)), 64, 100, 64);
    ASSERT_EQ(SNDseqpause(play), kSndSeqPaused);
    EXPECT_EQ(SNDseqvol(play, 100), 0) << "the volume it has";
    EXPECT_EQ(SNDseqvol(play, 99), kSndFailed) << "one below";
    EXPECT_EQ(SNDseqvol(play, 101), kSndFailed) << "one above";
    EXPECT_EQ(SNDseqgetvol(play), 100);
}

TEST_F(Sequencer, NumbersSequencesAndPlaysAndRefusesWhatIsFullOrStale) {
    const int32_t first = add(sequence(kLongRest));
    EXPECT_EQ(first, 0x100);
    EXPECT_EQ(add(sequence(kLongRest)), 0x200);
    EXPECT_EQ(SNDseqplayPVB(first + 1, 64, 127, 64), kSndBadHandle) << "a low byte";
    // 0x2100 is 33 x 256, one slot past the last handle, 0x2000.
    EXPECT_EQ(SNDseqplayPVB(0x2100, 64, 127, 64), kSndBadHandle) << "beyond the 32 slots";
    EXPECT_EQ(SNDseqplayPVB(0x300, 64, 127, 64), kSndBadHandle) << "a free slot";
    const int32_t play = SNDseqplayPVB(first, 64, 127, 64);
    // A handle is the counter plus the track: 32 + 0 for this first play.
    EXPECT_EQ(play, 32) << "the counter grows by 32, on track 0";
    EXPECT_EQ(SNDseqremove(first), kSndFailed) << "still playing";
    EXPECT_EQ(SNDseqstatus(play + 64), kSndBadHandle) << "never issued";
    EXPECT_EQ(SNDseqstop(play), first);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
    EXPECT_EQ(SNDseqstop(play), kSndBadHandle);
    EXPECT_EQ(SNDseqvol(play, 10), kSndBadHandle);
    // The removal that was refused above succeeds once the play has stopped. It frees slot 0,
    // while 0x200 stays in slot 1 for the plays below.
    EXPECT_EQ(SNDseqremove(first), 0);
    EXPECT_EQ(SNDseqremove(first), kSndBadHandle);

    std::vector<int32_t> plays;
    // One sequence can be played on all 32 tracks at once, each play with its own handle.
    for (int i = 0; i < 32; ++i) plays.push_back(SNDseqplayPVB(0x200, 64, 127, 64));
    for (int32_t each : plays) EXPECT_GE(each, 0);
    EXPECT_EQ(SNDseqplayPVB(0x200, 64, 127, 64), kSndNoneFree);
    // One sequence is left, so these 31 fill the 32 slots, slot 0 among them.
    for (int i = 2; i <= 32; ++i) add(sequence(kLongRest));
    EXPECT_EQ(add(sequence(kLongRest)), kSndListFull) << "a 33rd sequence";
}

// A sequence that no track has played comes off from any of the 32 slots, and once its track stops, so does one that
// was played; the tracks that never played anything hold none of them.
TEST_F(Sequencer, RemovesFromEverySlotASequenceThatNoTrackPlays) {
    std::vector<int32_t> sequences;
    for (int i = 0; i < 32; ++i) sequences.push_back(add(sequence(kLongRest)));
    const int32_t play = SNDseqplayPVB(sequences[2], 64, 127, 64);
    ASSERT_GE(play, 0);
    EXPECT_EQ(SNDseqremove(sequences[2]), kSndFailed) << "still playing";
    SNDseqstop(play);
    // Slot 2 is removed like the rest: having been played before does not hold a sequence once its
    // track has stopped.
    for (size_t slot = 0; slot < sequences.size(); ++slot) {
        EXPECT_EQ(SNDseqremove(sequences[slot]), 0) << "slot " << slot;
    }
}

TEST_F(Sequencer, ReportsBadDataAndValuesAndGoesOn) {
    RecordedReports reports;
    // Eight header bytes with version 1 in byte 2, then a program change, a note on, a rest of 100
    // ticks and the end.
    Bytes oldLayout = {'M', 'D', 1, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0x90, 60, 100, 100, 0xB0, 99, 0, 0, 0xFF, 0x2F};
    const int32_t old = add(oldLayout);
    EXPECT_TRUE(reports.take("SNDseqadd - UNSUPPORTED MIDI FILE VERSION 1.\n"));
    // The check is stricter than SNDseqadd, which reports this version and still gives a handle
    // that plays.
    EXPECT_FALSE(isSndSequenceData(oldLayout)) << "a loader refuses what would be reported";
    Bytes firstVersion = oldLayout;
    firstVersion[2] = 0;
    EXPECT_TRUE(isSndSequenceData(firstVersion)) << "version 0 of the old layout is taken as it is";
    SNDseqplayPVB(old, 64, 127, 64);
    waitticks(1);
    EXPECT_EQ(voicesOf(bank_).size(), 1u) << "played from its eighth byte";

    add(sequence(kLongRest, "XXXX"));
    EXPECT_TRUE(reports.take("SNDseqadd - INCORRECT MIDI FILE ID.\n"));
    SNDseqadd(30, -1, sequence(kLongRest));
    EXPECT_TRUE(reports.take("SNDseqadd - INVALID BANK HANDLE.\n"));
    const int32_t play = SNDseqplayPVB(add(sequence(kLongRest)), 128, 127, 64);
    EXPECT_TRUE(reports.take("SNDseqplayPVB - PAN OF 128 INVALID.\n"));
    // 0x100 is the handle of the first sequence added, the one in the old layout.
    SNDseqplayPVB(0x100, 64, -1, 64);
    EXPECT_TRUE(reports.take("SNDseqplayPVB - VOL OF -1 INVALID.\n"));
    SNDseqplayPVB(0x100, 64, 127, 128);
    EXPECT_TRUE(reports.take("SNDseqplayPVB - BEND OF 128 INVALID.\n"));
    SNDseqvol(play, 128);
    EXPECT_TRUE(reports.take("SNDseqvol - VOLUME OF 128 OUT OF RANGE.\n"));
    // -1 is the lowest target a fade takes, so -2 is the first value below the range.
    SNDseqautovol(play, 10, -2);
    EXPECT_TRUE(reports.take("SNDseqautovol - TARGETVOL OF -2 OUT OF RANGE.\n"));

    SNDmidiinit();
    EXPECT_TRUE(reports.take("SNDmidiinit - MIDI MODULE ALREADY INITIALIZED.\n"));
    SNDmidiexit();
    SNDmidistopall();
    EXPECT_TRUE(reports.take("SNDmidistopall - MIDI MODULE NOT INITIALIZED.\n"));
    // The play's handle was given out before the exit; what is reported is the closed module, not
    // the handle.
    SNDseqstatus(play);
    EXPECT_TRUE(reports.take("SNDseqstatus - MIDI MODULE NOT INITIALIZED.\n"));
}

}  // namespace
