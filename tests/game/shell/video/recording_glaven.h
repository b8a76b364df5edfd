// A 3D driver module that draws nothing and writes down every call it gets. The same source is built under each of the
// game's module names, so that a test decides which of them finds its hardware. The test reaches a module's record
// through the extra export "GLAVEN_testrecord".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Read by every copy when it is asked whether its hardware is there, and when a row is read back.
constexpr const char* kPresentModulesVariable = "RECORDING_GLAVEN_PRESENT";  // names separated by commas
constexpr const char* kOlderModulesVariable = "RECORDING_GLAVEN_OLDER";      // those of the interface before this
constexpr const char* kPalettisedVariable = "RECORDING_GLAVEN_PALETTISED";   // "1": 8-bit textures accepted
// Names whose setvideomode fails when asked for three buffers, as a card without the memory for them would.
constexpr const char* kNoTripleBufferVariable = "RECORDING_GLAVEN_NO_TRIPLE_BUFFER";
// The number of pixels of a row read back whose low byte has a zero low nibble; the rest have a low nibble of 1.
constexpr const char* kZeroNibblesVariable = "RECORDING_GLAVEN_ZERO_NIBBLES";

constexpr uint16_t kCountedPixel = 0x0FE0;    // low byte 0xE0: its low nibble is 0
constexpr uint16_t kUncountedPixel = 0x0001;  // low byte 0x01

struct GlavenRecord {
    std::vector<std::string> calls;         // "setstate 6 1", "setvideomode 1 3 1", "window 2", ...
    std::vector<std::vector<float>> quads;  // x, y, z, rhw, u, v of each corner, then the colours
    std::vector<uint32_t> quadColours;
    std::vector<uint32_t> quadSpeculars;
    std::vector<std::vector<uint16_t>> uploads;  // the first row of each texture upload
};
