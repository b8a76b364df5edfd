// A voice's send to the effects bus changed while it plays: the new send is what feeds the reverb, in both of the
// mixer's instruction sets. A voice started dry and then given a full send mixes as one started with it, and the other
// way round.
#include <gtest/gtest.h>

#include <vector>

#include "lib/mix/mixer.h"
#include "lib/win/core/cpu_info.h"

namespace {

constexpr int32_t kPiece = 256;

void voiceEnded(int32_t) {}

// Four pieces of 16-bit stereo: one piece of a loud steady tone, then the reverb's tail.
std::vector<int16_t> render(bool integerSet, int32_t startSend, int32_t laterSend, bool silent = false) {
    static const std::vector<uint8_t> tone = [] {
        std::vector<uint8_t> bytes;
        for (int32_t i = 0; i < kPiece; ++i) bytes.insert(bytes.end(), {0x00, 0x40});
        return bytes;
    }();
    static const std::vector<uint8_t> silence(tone.size(), 0);
    cpuhasmmx = integerSet;
    iSNDmixinit(kSndStereo16, voiceEnded);
    iSNDmixreverb(22050);
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Pcm16};
    sample.playType = SndPlayType::Memory;
    sample.data = ByteSpan(silent ? silence : tone);
    sample.frames = kPiece;
    EXPECT_TRUE(iSNDmixstart(0, sample, {.gains = {127, 127}, .step = 0x10000, .quality = 0, .send = startSend}));
    if (laterSend >= 0) iSNDfxsend(0, laterSend);
    std::vector<int16_t> out(static_cast<size_t>(2 * kPiece * 4), 0);
    for (int piece = 0; piece < 4; ++piece) iSNDmixbuffer(out.data() + 2 * kPiece * piece, kPiece);
    return out;
}

// The reverb's filters keep their state across set-ups: silence fed through the bus lets them decay first.
void settle(bool integerSet) {
    for (int run = 0; run < 3; ++run) render(integerSet, 127, -1, true);
}

TEST(EffectsSend, AChangedSendIsWhatFeedsTheBus) {
    for (const bool integerSet : {false, true}) {
        SCOPED_TRACE(integerSet ? "integer set" : "plain set");
        settle(integerSet);
        const std::vector<int16_t> dry = render(integerSet, 0, -1);
        settle(integerSet);
        const std::vector<int16_t> wet = render(integerSet, 127, -1);
        ASSERT_NE(dry, wet) << "the reverb is heard with a full send";

        settle(integerSet);
        EXPECT_EQ(render(integerSet, 0, 127), wet) << "given a full send after its start";
        settle(integerSet);
        EXPECT_EQ(render(integerSet, 127, 0), dry) << "its send taken away after its start";
    }
}

}  // namespace
