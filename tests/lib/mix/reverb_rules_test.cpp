// The effects bus and its reverb from their rules: a voice feeds the bus only with a send above 0 and only once the
// bus is set up; the reverb comes back in both channels, runs on after the last feed, and a new mixer start leaves
// it idle until a voice feeds it again. Also, for the reverb alone: the primes that size its four lines at each output
// rate, the first samples of an impulse, the echoes that come back after each line's length less two, also once every
// ring has wrapped, and filters that keep their state across a new set-up.
#include <gtest/gtest.h>

#include <vector>

#include "lib/mix/mixer.h"
#include "lib/mix/reverb.h"
#include "lib/win/core/cpu_info.h"
#include "tests/support/fresh_program.h"

namespace {

TEST(ReverbPrimes, SmallestPrimeAtOrAboveTheWholePart) {
    struct Row {
        const char* name;
        int32_t value;
        float factor;
        int32_t prime;
    } rows[] = {
        {"a tenth of 22050 Hz", 22050, 0.1f, 2207},  {"a prime is kept", 7, 1.0f, 7},
        {"one above a prime moves on", 8, 1.0f, 11}, {"the fraction is dropped before the search", 10, 0.79f, 7},
        {"two is the first prime", 2, 1.0f, 2},      {"a square of a prime is no prime", 49, 1.0f, 53},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(iSNDnextprime(row.value, row.factor), row.prime) << row.name;
    }
}

TEST(ReverbLines, LengthsFollowTheOutputRate) {
    struct Row {
        int32_t rate;
        std::array<int32_t, 4> lengths;
    } rows[] = {
        {11025, {1103, 773, 541, 379}},    {16000, {1601, 1123, 787, 557}},   {22050, {2207, 1543, 1087, 757}},
        {32000, {3203, 2243, 1567, 1097}}, {44100, {4421, 3089, 2161, 1523}},
    };
    for (const Row& row : rows) {
        Reverb reverb;
        reverb.setUp(row.rate);
        EXPECT_EQ(reverb.lineLengths(), row.lengths) << row.rate << " Hz";
    }
}

std::vector<float> impulse(size_t length) {
    std::vector<float> samples(length, 0.0f);
    samples[0] = 1.0f;
    return samples;
}

TEST(ReverbImpulse, FirstSamplesAndEchoesAt22050Hz) {
    Reverb reverb;
    reverb.setUp(22050);
    std::vector<float> samples = impulse(2300);
    reverb.iSNDreverb(samples);
    // Stage outputs on the first sample: -0.5, 0.25, 0.0625 after the first filter, -0.0375, 0.0225.
    struct Row {
        const char* name;
        size_t at;
        float value;
    } rows[] = {
        {"first sample", 0, 0.005625f},
        {"second: the last filter rises", 1, 0.0084375f},
        {"third", 2, 0.0094921875f},
        {"fourth holds: both filters' input paused", 3, 0.0094921875f},
        {"before the shortest line returns", 754, 0.0f},
        {"the fourth line returns after 757 - 2", 755, -0.009375f},
        {"the fourth line's echo goes on", 756, -0.0106875f},
        {"the third line returns after 1087 - 2", 1085, -0.009375f},
        {"the first line returns after 2207 - 2", 2205, -0.0112559372f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(samples[row.at], row.value, 1e-8f) << row.name;
    }
}

// A reverb at rest is changed by nothing but its lines' positions, and every ring has wrapped (the longest holds 2206
// slots) before an impulse at sample 3000 arrives: its echoes are those of the first samples of a fresh reverb, as
// late after it. The run is fed in three calls, the second ending on the impulse.
TEST(ReverbImpulse, EchoesAtTheSameDelaysOnceEveryRingHasWrapped) {
    Reverb reverb;
    reverb.setUp(22050);
    constexpr size_t kImpulseAt = 3000;
    std::vector<float> samples(6000, 0.0f);
    samples[kImpulseAt] = 1.0f;
    reverb.iSNDreverb(std::span(samples).first(1000));
    reverb.iSNDreverb(std::span(samples).subspan(1000, kImpulseAt + 1 - 1000));
    reverb.iSNDreverb(std::span(samples).subspan(kImpulseAt + 1));
    struct Row {
        const char* name;
        size_t after;  // samples after the impulse
        float value;
    } rows[] = {
        {"on the impulse", 0, 0.005625f},
        {"the next sample", 1, 0.0084375f},
        {"the third", 2, 0.0094921875f},
        {"before the shortest line returns", 754, 0.0f},
        {"the fourth line returns after 757 - 2", 755, -0.009375f},
        {"the third line returns after 1087 - 2", 1085, -0.009375f},
        {"the first line returns after 2207 - 2", 2205, -0.0112559372f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(samples[kImpulseAt + row.after], row.value, 1e-6f) << row.name;
    }
    for (size_t at = 0; at < kImpulseAt; ++at) {
        ASSERT_EQ(samples[at], 0.0f) << "nothing before the impulse, at " << at;
    }
}

TEST(ReverbImpulse, NewSetUpClearsTheLinesButNotTheFilters) {
    Reverb reverb;
    reverb.setUp(22050);
    std::vector<float> samples = impulse(3);
    reverb.iSNDreverb(samples);
    reverb.setUp(22050);
    std::vector<float> silence(2, 0.0f);
    reverb.iSNDreverb(silence);
    // The filters carry on from where the impulse left them; the lines give nothing.
    EXPECT_NEAR(silence[0], 0.0094921875f, 1e-6f);
    EXPECT_NEAR(silence[1], 0.00889892578f, 1e-6f);

    Reverb fresh;
    fresh.setUp(22050);
    std::vector<float> quiet(2, 0.0f);
    fresh.iSNDreverb(quiet);
    EXPECT_EQ(quiet[0], 0.0f);
    EXPECT_EQ(quiet[1], 0.0f);
}

TEST(ReverbImpulse, InPiecesAsInOne) {
    // The lines carry their positions from one call to the next.
    Reverb whole;
    whole.setUp(22050);
    std::vector<float> once = impulse(1024);
    whole.iSNDreverb(once);
    Reverb pieces;
    pieces.setUp(22050);
    std::vector<float> split = impulse(1024);
    for (size_t at = 0; at < split.size(); at += 256) pieces.iSNDreverb(std::span(split).subspan(at, 256));
    EXPECT_NEAR(split[755], -0.009375f, 1e-6f);
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(split[i], once[i]) << i;
    }
}

constexpr int32_t kPiece = 256;

std::vector<uint8_t> loudPcm(int32_t frames) {
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < frames; ++i) {
        bytes.push_back(0x00);
        bytes.push_back(0x40);  // 16384
    }
    return bytes;
}

void voiceEnded(int32_t) {}

// Frames of 16-bit stereo from a voice that plays one piece of a loud tone, and then `pieces` - 1 pieces more.
struct BusRun {
    bool integerSet;
    bool busSetUp;
    int32_t send;
    StereoGains gains = {127, 127};
    bool restartAfterFirstPiece = false;
};

std::vector<int16_t> render(const BusRun& run, int pieces, const std::vector<uint8_t>& bytes) {
    cpuhasmmx = run.integerSet;
    iSNDmixinit(kSndStereo16, voiceEnded);
    if (run.busSetUp) iSNDmixreverb(22050);
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Pcm16};
    sample.playType = SndPlayType::Memory;
    sample.data = ByteSpan(bytes);
    sample.frames = kPiece;
    EXPECT_TRUE(iSNDmixstart(0, sample, {.gains = run.gains, .step = 0x10000, .quality = 0, .send = run.send}));
    std::vector<int16_t> out(static_cast<size_t>(2 * kPiece * pieces), 0);
    for (int piece = 0; piece < pieces; ++piece) {
        iSNDmixbuffer(out.data() + 2 * kPiece * piece, kPiece);
        if (piece == 0 && run.restartAfterFirstPiece) iSNDmixinit(kSndStereo16, voiceEnded);
    }
    return out;
}

int differences(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

bool anySound(const std::vector<int16_t>& frames, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (frames[i] != 0) return true;
    }
    return false;
}

// The reverb's two filters are the mixer's own and keep their state across set-ups, so an earlier run's tail, from
// this case or any case before it, is still in them. What a loud tail leaves there passes through the lines again and
// can outlast one short run of silence, so a set-up bus (with empty lines each time) is fed silence until a whole run
// comes back silent.
void settleTheFilters() {
    const std::vector<uint8_t> silence(2 * kPiece, 0);
    constexpr int kMostRuns = 10;
    for (int run = 0; run < kMostRuns; ++run) {
        const std::vector<int16_t> out = render({false, true, 127}, 3, silence);
        if (!anySound(out, 0, out.size())) return;
    }
    ADD_FAILURE() << "the reverb's filters never came to rest";
}

// Once a bus is set up it stays for the rest of the run, and nothing takes it down: the case runs in a program of its
// own, in which no earlier case has set one up.
TEST(EffectsBus, BeforeTheBusIsSetUpNoVoiceFeedsIt) {
    inAFreshProgram([] {
        const std::vector<uint8_t> bytes = loudPcm(kPiece);
        for (const bool integerSet : {false, true}) {
            SCOPED_TRACE(integerSet ? "integer set" : "plain set");
            const std::vector<int16_t> dry = render({integerSet, false, 0}, 4, bytes);
            EXPECT_EQ(differences(render({integerSet, false, 127}, 4, bytes), dry), 0) << "no bus yet: no reverb";
        }
    });
}

TEST(EffectsBus, OnlyASendAboveZeroOnASetUpBusAddsTheReverb) {
    const std::vector<uint8_t> bytes = loudPcm(kPiece);
    for (const bool integerSet : {false, true}) {
        SCOPED_TRACE(integerSet ? "integer set" : "plain set");
        const std::vector<int16_t> dry = render({integerSet, true, 0}, 4, bytes);
        EXPECT_FALSE(anySound(dry, 2 * kPiece, dry.size())) << "a send of 0 never feeds the bus";
        // The first samples below are those of a reverb whose filters are at rest.
        settleTheFilters();
        const std::vector<int16_t> wet = render({integerSet, true, 127}, 4, bytes);
        EXPECT_GT(differences(wet, dry), 0) << "a full send feeds it";
        // The first sample of the reverb is 0.005625 of the bus's mono sum, in both channels; under a steady tone the
        // next two add up the impulse's outputs: 0.0140625 and 0.0235546875, 2.5 and 4.1875 times the first.
        const double first = wet[0] - dry[0];
        EXPECT_GT(first, 0.0) << "wet " << wet[0] << ", dry " << dry[0];
        EXPECT_EQ(wet[1] - dry[1], wet[0] - dry[0]) << "both channels";
        if (first > 0) {
            EXPECT_NEAR((wet[2] - dry[2]) / first, 2.5, 0.03) << "second frame";
            EXPECT_NEAR((wet[4] - dry[4]) / first, 4.1875, 0.03) << "third frame";
        }
        // After the tone (piece 0) the dry mix is silent, but the fourth line's echo comes back 755 samples on.
        EXPECT_TRUE(anySound(wet, 2 * 755 - 16, 2 * 755 + 16)) << "the tail runs on after the last feed";
    }
}

TEST(EffectsBus, ReverbReturnsInBothChannels) {
    const std::vector<uint8_t> bytes = loudPcm(kPiece);
    for (const bool integerSet : {false, true}) {
        SCOPED_TRACE(integerSet ? "integer set" : "plain set");
        const std::vector<int16_t> dry = render({integerSet, true, 0, {127, 0}}, 4, bytes);
        const std::vector<int16_t> wet = render({integerSet, true, 127, {127, 0}}, 4, bytes);
        EXPECT_EQ(dry[1], 0) << "the tone is all on the left";
        EXPECT_NE(wet[1], 0) << "its reverb is on the right too";
        // Past the tone both channels carry the same mono reverb.
        for (size_t frame = kPiece; frame < 4 * kPiece; ++frame) {
            ASSERT_EQ(wet[2 * frame], wet[2 * frame + 1]) << "frame " << frame;
        }
    }
}

TEST(EffectsBus, NewMixerStartLeavesTheBusIdleUntilFed) {
    const std::vector<uint8_t> bytes = loudPcm(kPiece);
    for (const bool integerSet : {false, true}) {
        SCOPED_TRACE(integerSet ? "integer set" : "plain set");
        BusRun run{integerSet, true, 127};
        run.restartAfterFirstPiece = true;
        const std::vector<int16_t> restarted = render(run, 4, bytes);
        EXPECT_FALSE(anySound(restarted, 2 * kPiece, restarted.size())) << "no echo once the start reset the bus";
    }
}

}  // namespace
