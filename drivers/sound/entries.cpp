// The entries of an output module that leaves all mixing to the engine.

#include <algorithm>
#include <array>
#include <optional>

#include "drivers/sound/output_device.h"
#include "lib/win/snd/sound_module.h"

namespace {

constexpr int32_t kEveryFormatAndRate = 0x3E0F;
constexpr uint32_t kStereoFormats = 0xA;
constexpr uint32_t kWideFormats = 0xC;
constexpr int32_t kPieceFrames = 256;

// Must be filled by iSNDdirectsetfunctions before the first iSNDdirectserve, which calls through
// it unconditionally.
SndModuleCallbacks engine;
// Holds a format only while the device is open, so it also serves as the running flag.
std::optional<OutputFormat> started;

}  // namespace

extern "C" {

uint32_t iSNDdllversion() {
    return kSndModuleVersion;
}

void iSNDdirectsetfunctions(const SndModuleCallbacks& callbacks) {
    engine = callbacks;
}

int32_t iSNDdirectcaps() {
    // A running device answers without a probe, since deviceExists may have to open the device to
    // find out.
    return started || deviceExists() ? kEveryFormatAndRate : -1;
}

int32_t iSNDdirectstart(uint32_t mode) {
    // Any bit of a mask is enough. A mode with bit 3 set matches both masks and gives 4-byte
    // frames; one with only bit 0 gives 1-byte frames.
    const OutputFormat format{sndRateOfMode(mode), mode & kStereoFormats ? 2 : 1, mode & kWideFormats ? 2 : 1};
    // A second start keeps the device and its first format, and still reports success. A failed
    // one leaves nothing started, so it can be tried again.
    if (!started && openDevice(format)) started = format;
    return started ? 0 : -1;
}

void iSNDdirectstop() {
    if (started) closeDevice();
    started.reset();
}

void iSNDdirectserve() {
    // The engine is served even when no device is open.
    engine.serve();
    if (!started) return;
    // Four bytes a frame is the largest case, two channels of two bytes.
    std::array<uint8_t, kPieceFrames * 4> piece;
    // 600 frames due are played as 256, 256 and 88. Zero or a negative number plays nothing.
    for (int32_t due = framesDue(); due > 0; due -= kPieceFrames) {
        const int32_t frames = std::min(due, kPieceFrames);
        engine.mix(piece.data(), frames);
        // Passes on only the bytes just mixed: 88 stereo 16-bit frames are 352 bytes.
        playFrames(std::span(piece).first(frames * started->frameBytes()));
    }
}

// There are no voices or effects on the sound card, and nothing is recorded.
// clang-format off
intptr_t iSNDdirectcreate3dbuf(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t*) { return 0; }
int32_t iSNDdirectplay3d(intptr_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
void iSNDdirectremovebuf(intptr_t) {}
void iSNDdirectpos3d(int32_t, int32_t, int32_t) {}
void iSNDdirectvol(int32_t, int32_t) {}
void iSNDdirectfxlevel(int32_t, int32_t) {}
void iSNDdirectrate(int32_t, int32_t) {}
void iSNDdirectstopbuf(int32_t) {}
void iSNDdirectfxinit(int32_t, int32_t, int32_t) {}
int32_t iSNDdirectmixlatency() { return 0; }
int32_t iSNDdirectrecordstart() { return 0; }
int32_t iSNDdirectrecordpacket() { return 0; }
int32_t iSNDdirectrecordstop() { return 0; }
// clang-format on
}
