// The effects bus's reverb: four all-pass delay lines, with a low-pass filter after each pair, over mono samples.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The smallest prime at or above the whole part of the product.
int32_t iSNDnextprime(int32_t value, float factor);

class Reverb {
public:
    // For rates up to 44100 Hz.
    void setUp(int32_t rate);
    void iSNDreverb(std::span<float> samples);
    // Each line's prime; its ring holds one slot fewer.
    std::array<int32_t, 4> lineLengths() const;

private:
    struct DelayLine {
        std::span<float> ring;
        size_t write = 0;
        float feedback = 0;

        float pass(float input, float gain);
    };

    std::array<float, 11200> storage_{};
    std::array<DelayLine, 4> lines_{};
    std::array<float, 2> lowPass_{};
};
