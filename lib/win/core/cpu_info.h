// What the processor is and how fast it runs. Both are found once at start-up, on the main thread, and choose the
// speed-dependent settings of the game.
#pragma once

#include <array>
#include <cstdint>

struct CpuInfo {
    std::array<char, 13> vendor{};
    bool intel = false;
    bool amd = false;
    bool cyrix = false;
    int32_t family = 0;
    int32_t model = 0;
    int32_t stepping = 0;
    bool pentiumClass = false;
    bool pentiumProClass = false;
    bool mmx = false;
    bool timeStampCounter = false;
    bool conditionalMoves = false;
    bool extendedFeature = false;
    int64_t clockHz = 0;  // set by `getcpuspeed`
};

inline CpuInfo cpuinfo;
inline bool& cpuhasmmx = cpuinfo.mmx;

// Whether the processor can be asked what it is.
bool hascpuid();

// The environment variable "ISMMX" replaces the MMX flag.
void getcpuinfo();

// The clock in Hz, limited to 900 MHz (which selects the best of every setting) and snapped. Needs the timer.
int64_t getcpuspeed();

// The standard clock nearest to a measured one, both in MHz.
int32_t snapcpuspeed(int32_t megahertz);

// Cycles a second. The platform's counter runs at a known rate, so nothing has to be timed.
int64_t timerdts();
