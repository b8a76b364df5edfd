// A pan controller in a sequence moves the notes of its own channel at once, by the channel's new pan and the
// track's, held within 0..127; the notes of the track's other channels keep theirs.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/sequencer.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Each event: the ticks to wait after it, the status and its data bytes.
Bytes sequence(std::vector<std::vector<uint8_t>> events) {
    Bytes bytes = {'M', 'I', 'D', 'x'};
    for (const auto& event : events) bytes.insert(bytes.end(), event.begin(), event.end());
    return bytes;
}

class SequencerPan : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        SNDmidiinit();
        std::vector<mkdata::Patch> patches = {{mkdata::Timbre{
            .format = {kTestSoundRate, 1, SampleCoding::Pcm16}, .samples = sineWave(441, 2205), .loops = true}}};
        ASSERT_GE(SNDbankadd(bank_, keepForSound(mkdata::writeSoundBank(patches))), 0);
    }
    // The pan asked of the sounding voice of each key: 60 on channel 0, 72 on channel 1.
    std::pair<int32_t, int32_t> pansByChannel() const {
        const AudioLock lock;
        std::pair<int32_t, int32_t> pans{-1, -1};
        for (const SndVoice& voice : sndchannels) {
            if (voice.state != SndVoiceState::Playing || voice.bank != bank_) continue;
            (voice.pitchOffset == 0 ? pans.first : pans.second) = voice.requestedPan;
        }
        return pans;
    }

    int32_t bank_ = -1;
};

TEST_F(SequencerPan, MovesTheNotesOfItsChannelByChannelAndTrackPan) {
    const struct {
        const char* name;
        int32_t trackPan;
        uint8_t controllerPan;
        int32_t before;  // both notes: 64 + track pan - 64, held within 0..127
        int32_t moved;
    } rows[] = {
        {"within the range", 40, 100, 40, 76},
        {"held at the right", 120, 127, 120, 127},
        {"held at the left", 0, 10, 0, 0},
        {"exactly at the right", 64, 127, 64, 127},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t data = SNDseqadd(bank_, -1,
                                       keepForSound(sequence({{0, 0xC0, 0},
                                                              {0, 0xC1, 0},
                                                              {0, 0x90, 60, 100},
                                                              {3, 0x91, 72, 100},
                                                              {200, 0xB0, 10, row.controllerPan},
                                                              {0, 0xFF, 0x2F}})));
        ASSERT_GE(SNDseqplayPVB(data, row.trackPan, 127, 64), 0);
        waitticks(1);
        EXPECT_EQ(pansByChannel(), std::pair(row.before, row.before));
        waitticks(2);
        EXPECT_EQ(pansByChannel(), std::pair(row.before, row.before)) << "the controller waits three ticks";
        waitticks(1);
        EXPECT_EQ(pansByChannel(), std::pair(row.moved, row.before)) << "channel 1 keeps its pan";
        SNDmidistopall();
    }
}

}  // namespace
