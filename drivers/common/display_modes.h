// What both 3D driver modules do with the display's modes: classify their pixels, list them, and set one.
#pragma once

#include <cstdint>
#include <span>

#include "lib/glavn/driver_records.h"
#include "platform/gl/flip_display.h"

// Entry 0 of a mode table is never used, and the two presets come before anything enumerated.
constexpr int32_t kFirstEnumeratedMode = 3;

struct BufferCounts {
    int32_t plain = 0;
    int32_t withDepth = 0;
};

constexpr DisplayMode presetMode(int32_t index, bool valid, BufferCounts buffers) {
    const bool small = index == kDriverMode640x480;
    return {small ? 640 : 800, small ? 480 : 600, 16, PixelFormatCode::Rgb565, valid, buffers.plain, buffers.withDepth};
}

// None for masks that the interface has no code for.
PixelFormatCode classifyPixels(const platform::PixelMasks& masks);

// Enters a usable mode in its preset's place, or else at `count`, which grows. The table's last entry stays zero,
// because the program scans up to `count` inclusive.
void recordMode(std::span<DisplayMode> table, int32_t& count, const platform::DisplayMode& mode, PixelFormatCode format,
                BufferCounts buffers);

// How many buffers of the mode fit in that many bytes.
int32_t buffersThatFit(int32_t videoMemory, const platform::DisplayMode& mode);

// False for an index outside the record's table and for an empty entry.
bool hasMode(const DriverAbout& about, int32_t index);
platform::DisplayMode toPlatformMode(const DisplayMode& mode);

// Makes the flipping chain, with fewer back buffers while there is no room for them.
bool makeFlippingChain(platform::FlipDisplay& display, const DisplayMode& mode, int32_t buffers);

// The format that a lock record gives for the display's pixels: a lock knows only 565, other 16-bit pixels and 32-bit
// pixels, and keeps `previous` for any other depth.
PixelFormatCode lockFormatOf(const platform::PixelMasks& masks, PixelFormatCode previous);
DriverLock lockRecordOf(platform::Surface& surface, PixelFormatCode format);
