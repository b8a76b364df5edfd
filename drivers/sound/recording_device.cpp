// Takes a tick's worth of frames in every tick, so that it follows whichever clock drives the timer, and hands them to
// the test or tool that has asked for them.

#include "drivers/sound/output_device.h"

namespace {

constexpr int32_t kTicksPerSecond = 100;

struct Device {
    int32_t rate = 0;
    int32_t owed = 0;  // in hundredths of a frame
    void (*listener)(const uint8_t* bytes, size_t count) = nullptr;
};

Device device;

}  // namespace

extern "C" void iSNDdirectlisten(void (*listener)(const uint8_t* bytes, size_t count)) {
    device.listener = listener;
}

bool deviceExists() {
    return true;
}

bool openDevice(const OutputFormat& format) {
    device.rate = format.rate;
    device.owed = 0;
    return true;
}

void closeDevice() {}

int32_t framesDue() {
    const int32_t due = device.owed + device.rate;
    device.owed = due % kTicksPerSecond;
    return due / kTicksPerSecond;
}

void playFrames(std::span<const uint8_t> bytes) {
    if (device.listener) device.listener(bytes.data(), bytes.size());
}
