// The sequencer as a player of tunes hears it: which patch each note plays at which volume, pan and bend, when notes
// end, how loops repeat, when a play stops, and what each call answers and reports.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/cmn/snd/sound.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Events as they are stored: a wait, a status with its channel, and one or two data bytes.
struct Events {
    // The events alone, with no file id; midx() puts the id in front of a copy.
    Bytes bytes;
    // The wait is stored first but runs after its event: on(10, 0, 60).off(200, 0, 60) puts the
    // note off ten ticks after the note on, and the 200 then holds the track before whatever
    // follows. Returning the object lets a test chain its events in playing order.
    Events& add(uint8_t wait, uint8_t status, uint8_t first, std::optional<uint8_t> second = {}) {
        bytes.push_back(wait);
        bytes.push_back(status);
        bytes.push_back(first);
        if (second) {
            bytes.push_back(*second);
        }
        return *this;
    }
    Events& on(uint8_t wait, uint8_t channel, uint8_t key, uint8_t velocity = 100) {
        // The channel fills the low four bits, so channel 9 gives 0x99. It must stay within 0..15:
        // a 0x20 would turn the note on into 0xB0, a controller.
        return add(wait, static_cast<uint8_t>(0x90 | channel), key, velocity);
    }
    Events& off(uint8_t wait, uint8_t channel, uint8_t key) {
        return add(wait, static_cast<uint8_t>(0x80 | channel), key, 0);
    }
    Events& control(uint8_t wait, uint8_t channel, uint8_t controller, uint8_t value) {
        return add(wait, static_cast<uint8_t>(0xB0 | channel), controller, value);
    }
    // A program change carries one data byte. A second one would be read as the wait of the next
    // event, and every later event would shift by a byte.
    Events& program(uint8_t wait, uint8_t channel, uint8_t patch) {
        return add(wait, static_cast<uint8_t>(0xC0 | channel), patch);
    }
    // The low byte goes first. The tests leave it 0 and compare the voice's bend with the high
    // byte.
    Events& bend(uint8_t wait, uint8_t channel, uint8_t low, uint8_t high) {
        return add(wait, static_cast<uint8_t>(0xE0 | channel), low, high);
    }
    // The end is FF 2F with nothing after it, where a standard MIDI file would add a length byte.
    Events& end() { return add(0, 0xFF, 0x2F); }
    Bytes midx() const {
        Bytes out{'M', 'I', 'D', 'x'};
        out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    }
};

// A looped tone sounds until something stops it, so its end shows a note off, a pause or a stop.
// One that does not loop ends by itself after its frames.
mkdata::Timbre tone(int32_t frames, bool loops) {
    mkdata::Timbre t;
    t.samples = sineWave(440, frames);
    t.loops = loops;
    return t;
}

// The StartedSound base is built before SetUp runs and destroyed after TearDown, so the engine is
// up whenever the sequencer is opened or closed.
class Sequences : public StartedSound, public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test plays from a bank that was
    // not added.
    void SetUp() override {
        SNDmidiinit();
        std::vector<mkdata::Patch> patches;
        // Forty patches make key 38 a valid patch number in the percussion bank, and leave program
        // 255 past the end.
        for (int i = 0; i < 40; ++i) {
            patches.push_back({tone(kTestSoundRate, true)});
        }
        patches[5] = {tone(kTestSoundRate / 5, false)};  // a fifth of a second, then it ends
        ASSERT_GE(SNDbankadd(bank_, keepForSound(mkdata::writeSoundBank(patches))), 0);
        // Both banks hold the same patches, so only a voice's bank number tells a drum from
        // another note.
        ASSERT_GE(SNDbankadd(drums_, keepForSound(mkdata::writeSoundBank(patches))), 0);
    }
    // The tests that close the sequencer themselves open it again before they return, so that this
    // call finds it open.
    void TearDown() override { SNDmidiexit(); }

    // The bytes are copied before keepForSound gets them, so a test can add the same data many
    // times. A percussion of -1 stands for no percussion bank.
    int32_t add(const Bytes& bytes, int32_t percussion = -1) {
        return SNDseqadd(bank_, percussion, keepForSound(Bytes(bytes)));
    }

    // The voices that the sequencer has started from either bank.
    std::vector<SndVoice> voices() const {
        // The voices are copied out while the lock is held. A test can then check several fields
        // of one moment after the lock is gone, without the voices changing under it.
        const AudioLock lock;
        std::vector<SndVoice> out;
        for (const SndVoice& v : sndchannels) {
            if (v.state == SndVoiceState::Playing && (v.bank == bank_ || v.bank == drums_)) {
                out.push_back(v);
            }
        }
        return out;
    }

    // How many notes begin to sound over the ticks, counted as each silence ends.
    int notesStartedOver(int ticks) const {
        int starts = 0;
        bool sounding = false;
        for (int t = 0; t < ticks; ++t) {
            waitticks(1);
            // Only a change from silence to sound counts, and it is sampled once a tick. Two notes
            // with no silent tick between them would count as one, so the sequences counted this
            // way leave five ticks of silence after each note.
            const bool now = !voices().empty();
            starts += now && !sounding ? 1 : 0;
            sounding = now;
        }
        return starts;
    }

    int32_t bank_ = kSndNoBank;
    int32_t drums_ = kSndNoBank;
};

TEST_F(Sequences, GivesEachSequenceTheHandleOfItsSlot) {
    const Bytes data = Events{}.end().midx();
    EXPECT_EQ(add(data), 0x100);
    EXPECT_EQ(add(data), 0x200);
    // Slots 2 to 31 give the handles 0x300 to 0x2000, which fills all 32.
    for (int i = 2; i < 32; ++i) {
        EXPECT_EQ(add(data), (i + 1) * 256);
    }
    EXPECT_EQ(add(data), kSndListFull) << "a 33rd";
    // 0x1000 is 16 x 256, the handle of slot 15 counted from 0. It is now the only free slot, so
    // the next sequence must get the same handle.
    EXPECT_EQ(SNDseqremove(0x1000), 0);
    EXPECT_EQ(add(data), 0x1000) << "the first free slot is taken again";
}

// A note on: the channel's program from the sequence's bank, at the channel's volume scaled by the play's, and the
// channel's pan and bend moved by the play's.
TEST_F(Sequences, PlaysANoteWithTheChannelAndPlaySettings) {
    // The settings have a wait of 0, so they are read in the same tick as the note and before it.
    // The 200 ticks after the note keep the track from reaching its end during the checks.
    const Bytes data = Events{}
                           .program(0, 3, 7)
                           .control(0, 3, 7, 64)
                           .control(0, 3, 10, 100)
                           .bend(0, 3, 0, 90)
                           .on(200, 3, 64, 90)
                           .end()
                           .midx();
    const int32_t seq = add(data);
    ASSERT_GT(seq, 0);
    // The three numbers are pan, volume and bend, in that order. Pan and bend have their centre at
    // 64, which is why 64 is taken off each sum below.
    const int32_t play = SNDseqplayPVB(seq, 80, 100, 70);
    ASSERT_GE(play, 0);
    EXPECT_TRUE(voices().empty()) << "the first event is read on the next tick";
    waitticks(3);
    const auto heard = voices();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].bank, bank_);
    EXPECT_EQ(heard[0].patch, 7);
    EXPECT_EQ(heard[0].ramp.whole(), 50);   // 64 x 100 / 127
    EXPECT_EQ(heard[0].requestedPan, 116);  // 100 + 80 - 64
    EXPECT_EQ(heard[0].bend, 96);           // 90 + 70 - 64
    // The offset counts hundredths of a semitone: four keys above the root make 4 x 100.
    EXPECT_EQ(heard[0].pitchOffset, 400);   // key 64 against the root key 60
    EXPECT_EQ(heard[0].timbreVolume, 127 * 90 / 127) << "the velocity byte";
}

TEST_F(Sequences, KeepsPanAndBendWithinTheirRange) {
    const Bytes data = Events{}.program(0, 0, 1).control(0, 0, 10, 120).bend(0, 0, 0, 10).on(200, 0, 60).end().midx();
    const int32_t play = SNDseqplayPVB(add(data), 100, 127, 20);
    ASSERT_GE(play, 0);
    waitticks(3);
    const auto heard = voices();
    ASSERT_EQ(heard.size(), 1u);
    // The sums are 156 for the pan and -34 for the bend, one past each end of 0..127, so both
    // limits are tried in one note.
    EXPECT_EQ(heard[0].requestedPan, 127);  // 120 + 100 - 64
    EXPECT_EQ(heard[0].bend, 0);            // 10 + 20 - 64
    EXPECT_EQ(heard[0].ramp.whole(), 127);
}

TEST_F(Sequences, PlaysPercussionByKeyFromItsOwnBank) {
    // Channels 9 and 2 get the same program and the same key, so every difference between the two
    // voices comes from the percussion rule. The program 3 set on channel 9 must have no effect.
    const Bytes data = Events{}.program(0, 9, 3).on(0, 9, 38).program(0, 2, 3).on(200, 2, 38).end().midx();
    const int32_t play = SNDseqplayPVB(add(data, drums_), 64, 127, 64);
    ASSERT_GE(play, 0);
    waitticks(3);
    const auto heard = voices();
    ASSERT_EQ(heard.size(), 2u);
    // The voices come in the order of the channel list, which the test does not rely on; it tells
    // them apart by bank.
    const SndVoice& drum = heard[0].bank == drums_ ? heard[0] : heard[1];
    const SndVoice& other = heard[0].bank == drums_ ? heard[1] : heard[0];
    EXPECT_EQ(drum.bank, drums_);
    EXPECT_EQ(drum.patch, 38);
    EXPECT_EQ(drum.pitchOffset, 0) << "played at key 60";
    EXPECT_EQ(other.bank, bank_);
    EXPECT_EQ(other.patch, 3);
    EXPECT_EQ(other.pitchOffset, -2200) << "key 38 against the root key 60";
}

TEST_F(Sequences, PlaysChannelNineFromTheBankWithoutAPercussionBank) {
    // The same channel as in the percussion test, but the sequence is added with -1, so program 3
    // picks the patch and the key no longer does.
    const Bytes data = Events{}.program(0, 9, 3).on(200, 9, 38).end().midx();
    ASSERT_GE(SNDseqplayPVB(add(data), 64, 127, 64), 0);
    waitticks(3);
    const auto heard = voices();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].bank, bank_);
    EXPECT_EQ(heard[0].patch, 3);
}

TEST_F(Sequences, SkipsANoteWithoutAProgram) {
    const Bytes data = Events{}.on(200, 0, 60).end().midx();
    ASSERT_GE(SNDseqplayPVB(add(data), 64, 127, 64), 0);
    waitticks(3);
    EXPECT_TRUE(voices().empty()) << "program 255 is past the bank's patches";
}

// Events wait their ticks: a note off releases the note, here after ten ticks.
TEST_F(Sequences, ReleasesANoteAtItsNoteOff) {
    const Bytes data = Events{}.program(0, 0, 1).on(10, 0, 60).off(200, 0, 60).end().midx();
    ASSERT_GE(SNDseqplayPVB(add(data), 64, 127, 64), 0);
    // The note on is read on tick 1 and the note off on tick 11. The looks at ticks 6 and 16 fall
    // well to either side of it.
    waitticks(6);
    EXPECT_EQ(voices().size(), 1u);
    waitticks(10);
    EXPECT_TRUE(voices().empty());
}

TEST_F(Sequences, ChangesTheVolumePanAndBendOfSoundingNotes) {
    const Bytes data = Events{}
                           .program(0, 0, 1)
                           .on(5, 0, 60)
                           .control(0, 0, 7, 64)
                           .control(0, 0, 10, 30)
                           .bend(200, 0, 0, 100)
                           .end()
                           .midx();
    // No volume controller has been read when the note starts, so the channel stands at 127 and
    // the first volume heard is the play's own 100.
    ASSERT_GE(SNDseqplayPVB(add(data), 70, 100, 64), 0);
    waitticks(3);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].ramp.whole(), 100);  // 127 x 100 / 127
    // The controllers are read on tick 6, five after the note on. This look comes on tick 11, and
    // the one before it came on tick 3.
    waitticks(8);
    const auto heard = voices();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].ramp.whole(), 50);  // 100 x 64 / 127
    EXPECT_EQ(heard[0].requestedPan, 36);  // 30 + 70 - 64
}

// A loop end of value 2 plays the section between the loop points three times in all.
TEST_F(Sequences, RepeatsALoopItsCountAndOnceMore) {
    // Controller 20 marks the start of the loop and controller 30 its end, with the count as its
    // value. One pass is five ticks of note and five of silence, so three passes take 30 of the 80
    // ticks watched, and a fourth would be seen.
    const Bytes data =
        Events{}.program(0, 0, 1).control(0, 0, 20, 0).on(5, 0, 60).off(5, 0, 60).control(0, 0, 30, 2).end().midx();
    const int32_t play = SNDseqplayPVB(add(data), 64, 127, 64);
    ASSERT_GE(play, 0);
    int starts = 0;
    bool sounding = false;
    for (int t = 0; t < 80; ++t) {
        waitticks(1);
        const bool now = !voices().empty();
        starts += now && !sounding ? 1 : 0;
        sounding = now;
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
}

TEST_F(Sequences, LoopsForEverFrom128AndOnlyAtTheFirstLoopEnd) {
    // A section of ten ticks, heard for 1500: a loop end of 127 plays it 128 times and stops; one of 128 is loaded
    // again at every pass, so it plays on past the 129 plays that any count would allow.
    const struct {
        uint8_t loopEnd;
        // The bounds on the notes heard. 1500 ticks hold at most about 150 passes of ten ticks,
        // enough to tell an endless loop from 129 plays. The counted loop needs 1280 ticks for its
        // 128 passes and has stopped by then.
        int fewest, most;
        int32_t status;
    } loops[] = {{127, 128, 128, kSndSeqStopped}, {128, 130, 1500, kSndSeqPlaying}};
    for (const auto& loop : loops) {
        SCOPED_TRACE(int{loop.loopEnd});
        const Bytes data = Events{}
                               .program(0, 0, 1)
                               .control(0, 0, 20, 0)
                               .on(5, 0, 60)
                               .off(5, 0, 60)
                               .control(0, 0, 30, loop.loopEnd)
                               .end()
                               .midx();
        const int32_t play = SNDseqplayPVB(add(data), 64, 127, 64);
        ASSERT_GE(play, 0);
        const int starts = notesStartedOver(1500);
        EXPECT_GE(starts, loop.fewest);
        EXPECT_LE(starts, loop.most);
        EXPECT_EQ(SNDseqstatus(play), loop.status);
        // The endless play must be stopped here, or its notes would be counted in the part that
        // follows.
        SNDseqstop(play);
    }

    // The first loop end plays its section twice; the second, reached with the count spent, does not loop.
    const Bytes twice = Events{}
                            .program(0, 0, 1)
                            .control(0, 0, 20, 0)
                            .on(5, 0, 60)
                            .off(5, 0, 60)
                            .control(0, 0, 30, 1)
                            .on(5, 0, 62)
                            .off(5, 0, 62)
                            .control(0, 0, 30, 1)
                            .end()
                            .midx();
    const int32_t second = SNDseqplayPVB(add(twice), 64, 127, 64);
    ASSERT_GE(second, 0);
    // Key 60 sounds twice and key 62 once. A second loop end that loaded its count again would go
    // back and add more notes.
    EXPECT_EQ(notesStartedOver(100), 3);
    EXPECT_EQ(SNDseqstatus(second), kSndSeqStopped);
}

TEST_F(Sequences, KeepsATrackRunningUntilItsLastNoteEnds) {
    // Patch 5 does not loop and no note off follows. The end of the track comes one tick after the
    // note on, so from then on only the sounding note keeps the track running.
    const Bytes data = Events{}.program(0, 0, 5).on(1, 0, 60).end().midx();
    const int32_t play = SNDseqplayPVB(add(data), 64, 127, 64);
    ASSERT_GE(play, 0);
    waitticks(8);
    EXPECT_EQ(voices().size(), 1u);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqPlaying);
    waitticks(40);
    EXPECT_TRUE(voices().empty());
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
}

TEST_F(Sequences, ReadsBothLayoutsAndReportsOthers) {
    RecordedReports reports;
    // The bare event bytes, used behind an old header first and then with no header at all.
    const Bytes events = Events{}.program(0, 0, 1).on(200, 0, 60).end().bytes;
    // An eight-byte header: two letters, the version in byte 2 and five more bytes. The events
    // start right after it.
    Bytes md{'M', 'D', 1, 0, 0, 0, 0, 0};
    md.insert(md.end(), events.begin(), events.end());
    const int32_t seq = add(md);
    // Taking a report also removes it, which is what lets the later check for an empty record
    // hold.
    EXPECT_TRUE(reports.take("SNDseqadd - UNSUPPORTED MIDI FILE VERSION 1."));
    ASSERT_GT(seq, 0);
    const int32_t play = SNDseqplayPVB(seq, 64, 127, 64);
    waitticks(3);
    EXPECT_EQ(voices().size(), 1u) << "still played from byte 8";
    // The looped note has no note off, so it must be stopped before the next play, or the next
    // count of voices would be 2.
    SNDseqstop(play);

    md[2] = 0;
    const int32_t good = add(md);
    EXPECT_TRUE(reports.empty());
    ASSERT_GE(SNDseqplayPVB(good, 64, 127, 64), 0);
    waitticks(3);
    EXPECT_EQ(voices().size(), 1u);
    SNDmidistopall();
    EXPECT_TRUE(voices().empty());

    // With no id in front, the data opens with the wait of its first event. Skipping four or eight
    // bytes here would lose the program change, and the note would not sound.
    const int32_t bare = add(events);
    EXPECT_TRUE(reports.take("SNDseqadd - INCORRECT MIDI FILE ID."));
    ASSERT_GE(SNDseqplayPVB(bare, 64, 127, 64), 0);
    waitticks(3);
    EXPECT_EQ(voices().size(), 1u) << "played from the start of the data";
}

TEST_F(Sequences, ReportsValuesOutOfRangeAndABadBank) {
    RecordedReports reports;
    // A program change with a wait of 200 keeps a track alive without starting a voice.
    const int32_t seq = add(Events{}.program(200, 0, 1).end().midx());
    // Whatever the call answers goes to SNDseqstop, so a play that starts in spite of its report
    // does not outlive its case.
    SNDseqstop(SNDseqplayPVB(seq, 128, 64, 64));
    EXPECT_TRUE(reports.take("SNDseqplayPVB - PAN OF 128 INVALID."));
    SNDseqstop(SNDseqplayPVB(seq, 64, -1, 64));
    EXPECT_TRUE(reports.take("SNDseqplayPVB - VOL OF -1 INVALID."));
    SNDseqstop(SNDseqplayPVB(seq, 64, 64, 128));
    EXPECT_TRUE(reports.take("SNDseqplayPVB - BEND OF 128 INVALID."));
    const int32_t play = SNDseqplayPVB(seq, 64, 64, 64);
    SNDseqvol(play, 128);
    EXPECT_TRUE(reports.take("SNDseqvol - VOLUME OF 128 OUT OF RANGE."));
    SNDseqautovol(play, 10, 128);
    EXPECT_TRUE(reports.take("SNDseqautovol - TARGETVOL OF 128 OUT OF RANGE."));
    // The fade takes one value more than SNDseqvol does: -1 lies below silence and makes the fade
    // end in a stop.
    SNDseqautovol(play, 10, -1);
    EXPECT_TRUE(reports.empty()) << "-1 is a target";
    SNDseqadd(bank_ == 20 ? 21 : 20, -1, keepForSound(Events{}.end().midx()));
    EXPECT_TRUE(reports.take("SNDseqadd - INVALID BANK HANDLE."));
}

TEST_F(Sequences, ReportsUseBeforeStartAndASecondStart) {
    RecordedReports reports;
    // SetUp has already opened the sequencer, so this is the second start.
    SNDmidiinit();
    EXPECT_TRUE(reports.take("SNDmidiinit - MIDI MODULE ALREADY INITIALIZED."));
    SNDmidiexit();
    add(Events{}.end().midx());
    EXPECT_TRUE(reports.take("SNDseqadd - MIDI MODULE NOT INITIALIZED."));
    SNDmidistopall();
    EXPECT_TRUE(reports.take("SNDmidistopall - MIDI MODULE NOT INITIALIZED."));
    SNDseqstatus(0x100);
    EXPECT_TRUE(reports.take("SNDseqstatus - MIDI MODULE NOT INITIALIZED."));
    // Opening it again without a report shows that the exit was complete, and gives TearDown
    // something to close.
    SNDmidiinit();
    EXPECT_TRUE(reports.empty());
}

TEST_F(Sequences, AnswersNotStartedBeforeTheEngineStarts) {
    // The sequencer is closed before the engine. With both down, the calls below must answer for
    // the engine, which comes before the sequencer's own state.
    SNDmidiexit();
    SNDrestore();
    EXPECT_EQ(SNDmidiinit(), kSndNotStarted);
    EXPECT_EQ(SNDseqstatus(0x100), kSndNotStarted);
    EXPECT_EQ(SNDseqplayPVB(0x100, 64, 64, 64), kSndNotStarted);
    // The engine goes first, because SNDmidiinit answers kSndNotStarted without it.
    SNDinit();
    SNDmidiinit();
}

TEST_F(Sequences, RemovesASequenceOnlyWhenNothingPlaysIt) {
    // Two silent waits of 250 ticks. The test lets no ticks pass, so the play cannot end by itself
    // before the removal is tried.
    const int32_t seq = add(Events{}.program(250, 0, 1).program(250, 0, 1).end().midx());
    const int32_t play = SNDseqplayPVB(seq, 64, 127, 64);
    ASSERT_GE(play, 0);
    EXPECT_EQ(SNDseqremove(seq), kSndFailed);
    // A stop answers the handle of the sequence that was playing, not that of the play.
    EXPECT_EQ(SNDseqstop(play), seq);
    EXPECT_EQ(SNDseqstop(play), kSndBadHandle) << "stale";
    EXPECT_EQ(SNDseqremove(seq), 0);
    EXPECT_EQ(SNDseqremove(seq), kSndBadHandle) << "a free slot";
    EXPECT_EQ(SNDseqremove(seq + 1), kSndBadHandle) << "a low byte that is not 0";
    EXPECT_EQ(SNDseqplayPVB(seq, 64, 64, 64), kSndBadHandle);
}

TEST_F(Sequences, PlaysThirtyTwoAtOnce) {
    const int32_t seq = add(Events{}.program(250, 0, 1).program(250, 0, 1).end().midx());
    std::vector<int32_t> plays;
    for (int i = 0; i < 32; ++i) {
        const int32_t p = SNDseqplayPVB(seq, 64, 127, 64);
        ASSERT_GE(p, 0);
        // The low five bits of a play's handle are its track, 0 to 31, and the bits above them
        // come from a counter. That is how a handle goes stale when its track is used again.
        EXPECT_EQ(p & 31, i) << "the first free track";
        plays.push_back(p);
    }
    EXPECT_EQ(SNDseqplayPVB(seq, 64, 127, 64), kSndNoneFree);
    EXPECT_EQ(SNDseqstop(plays[4]), seq);
    // Track 4 is the only free one. The new handle shares its low bits with plays[4] but not its
    // counter.
    const int32_t again = SNDseqplayPVB(seq, 64, 127, 64);
    EXPECT_EQ(again & 31, 4);
    // The counter grows by 32 with every play asked for, the refused one too.
    EXPECT_EQ((again & ~31) - (plays[31] & ~31), 64);
}

TEST_F(Sequences, ReportsTheStatusOfAPlay) {
    // An end of track right after the note would stop the track as soon as the pause silences the note.
    const int32_t seq = add(Events{}.program(0, 0, 1).on(250, 0, 60).program(250, 0, 1).end().midx());
    const int32_t play = SNDseqplayPVB(seq, 64, 127, 64);
    ASSERT_GE(play, 0);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqPlaying);
    // Adding 64 keeps the track and moves the counter two plays on, so the refusal has to come
    // from the counter.
    EXPECT_EQ(SNDseqstatus(play + 64), kSndBadHandle) << "a handle never given";
    waitticks(3);
    EXPECT_EQ(SNDseqpause(play), kSndSeqPaused);
    EXPECT_TRUE(voices().empty()) << "a pause stops the notes";
    EXPECT_EQ(SNDseqvol(play, 50), kSndFailed) << "a paused track is not playing";
    EXPECT_EQ(SNDseqresume(play), kSndSeqPlaying);
    // Three ticks would be enough to read a waiting event, but the note on was used up before the
    // pause, so the track resumes in its long wait.
    waitticks(3);
    EXPECT_TRUE(voices().empty()) << "and they do not sound again";
    EXPECT_EQ(SNDseqautovol(play, 100, 20), 0);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqFading);
    EXPECT_EQ(SNDseqvol(play, 90), 0);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqPlaying) << "a set volume ends the ramp";
    EXPECT_EQ(SNDseqgetvol(play), 90);
    SNDseqstop(play);
    // A stopped play can still be asked for its status while its track has not been taken again,
    // although a second stop is refused as stale.
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
}

TEST_F(Sequences, FadesAPlayOutAndStopsIt) {
    // The end of the track lies 250 ticks after the note, far beyond the 57 ticks of this test, so
    // only the fade can stop the play.
    const int32_t seq = add(Events{}.program(0, 0, 1).on(250, 0, 60).end().midx());
    const int32_t play = SNDseqplayPVB(seq, 64, 127, 64);
    ASSERT_GE(play, 0);
    waitticks(2);
    EXPECT_EQ(SNDseqautovol(play, 50, -1), 0);
    waitticks(25);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqFading);
    // The fade covers 128 levels, from 127 to -1, in 50 ticks. After 25 of them about 63 is left,
    // and the bounds leave room around it.
    const int32_t halfway = SNDseqgetvol(play);
    EXPECT_GT(halfway, 50);
    EXPECT_LT(halfway, 80);
    ASSERT_EQ(voices().size(), 1u);
    // The channel's volume is still 127, so the voice carries the play's volume unscaled.
    EXPECT_EQ(voices()[0].ramp.whole(), halfway) << "the note follows the play's volume";
    waitticks(30);
    EXPECT_EQ(SNDseqstatus(play), kSndSeqStopped);
    EXPECT_TRUE(voices().empty());
}

}  // namespace
