// The effects bus's reverb from its rules: the primes that size its four lines at each output rate, the first samples
// of an impulse, the echoes that come back after each line's length less two, and filters that keep their state
// across a new set-up.
#include <gtest/gtest.h>

#include <vector>

#include "lib/mix/reverb.h"

namespace {

TEST(ReverbPrimes, SmallestPrimeAtOrAboveTheWholePart) {
    struct Row {
        const char* name;
        int32_t value;
        float factor;
        int32_t prime;
    } rows[] = {
        {"a tenth of 22050 Hz", 22050, 0.1f, 2207},
        {"a prime is kept", 7, 1.0f, 7},
        {"one above a prime moves on", 8, 1.0f, 11},
        {"the fraction is dropped before the search", 10, 0.79f, 7},
        {"two is the first prime", 2, 1.0f, 2},
        {"a square of a prime is no prime", 49, 1.0f, 53},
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
        {11025, {1103, 773, 541, 379}},  {16000, {1601, 1123, 787, 557}},   {22050, {2207, 1543, 1087, 757}},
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
        EXPECT_NEAR(samples[row.at], row.value, 1e-6f) << row.name;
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

}  // namespace
