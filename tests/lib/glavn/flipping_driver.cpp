/*
 * One static log joins the exports: the state call stores the host's services in it, the lock and
 * unlock calls use them from there, and a test reads or presets the same log through its pointer.
 */
#include "tests/lib/glavn/flipping_driver.h"

#include <array>
#include <cstdint>

#include "drivers/common/exports.h"

namespace {

FlipLog flips;
DriverAbout about = {.version = kGlavenVersion};
std::array<uint8_t, 64 * 64 * 2> pixels{};
// The pitch is in bytes: 64 pixels of 2 bytes each make 128.
DriverLock lock = {.pixels = pixels.data(), .pitch = 128, .format = PixelFormatCode::Rgb565, .width = 64, .height = 64};

}  // namespace

extern "C" FlipLog* GLAVEN_flipslog() {
    return &flips;
}

const DriverAbout* GLAVEN_about() {
    return &about;
}
int32_t GLAVEN_is() {
    return 1;
}
int32_t GLAVEN_init() {
    return 1;
}
bool GLAVEN_restore() {
    flips.calls.emplace_back("restore");
    return true;
}
bool GLAVEN_window(DriverSurface surface) {
    return surface == DriverSurface::None || surface == DriverSurface::Front;
}
bool GLAVEN_pageflip() {
    // A flip before the unlock gets its own text, so a test expecting a plain "flip" fails on it.
    flips.calls.emplace_back(flips.locked ? "flip while locked" : "flip");
    return flips.flipAnswer != 0;
}
DriverStateValue GLAVEN_setstate(DriverStateId id, DriverStateValue value) {
    if (id == DriverStateId::Services) {
        flips.services = *reinterpret_cast<const DriverServices*>(value);
        return 1;
    }
    if (id == DriverStateId::Idle) {
        // Logged whatever the answer, so a question answered with no counts too.
        flips.calls.emplace_back("idle");
        return flips.wantsIdle ? 1 : 0;
    }
    return 0;
}
const DriverLock* GLAVEN_lockwindow() {
    if (flips.services.locknotify) flips.services.locknotify(true);
    flips.locked = true;
    flips.calls.emplace_back("lock");
    return &lock;
}
bool GLAVEN_unlockwindow(const DriverLock*) {
    flips.locked = false;
    flips.calls.emplace_back("unlock");
    // Left last, mirroring the lock, so the flag is cleared while the notice still holds.
    if (flips.services.locknotify) flips.services.locknotify(false);
    return true;
}
