// Where an output module's frames go. The entries are the same for every module; each has its own device.
#pragma once

#include <cstdint>
#include <span>

struct OutputFormat {
    int32_t rate = 0;
    int32_t channels = 0;
    int32_t sampleBytes = 0;  // 8-bit samples are unsigned

    int32_t frameBytes() const { return channels * sampleBytes; }
};

bool deviceExists();
bool openDevice(const OutputFormat& format);
void closeDevice();
// Asked once in each tick.
int32_t framesDue();
void playFrames(std::span<const uint8_t> bytes);
