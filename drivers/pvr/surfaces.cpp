// Selecting and locking the PowerVR module's surfaces, for the program and for the library.
#include <utility>

#include "drivers/common/display_modes.h"
#include "drivers/common/host_link.h"
#include "drivers/common/rectangles.h"
#include "drivers/pvr/module.h"

namespace {

constexpr int32_t kNoRenderTarget = -1003;

// Needs a selected surface, which it dereferences. It leaves display.locked alone, and whoever
// calls it must see that notifyLock(false) follows: GLAVEN_unlockwindow does so for the program's
// lock, POWERVR_addresscb for its own.
void POWERVR_locksurface() {
    notifyLock(true);
    pvr.display.lock =
        lockRecordOf(*pvr.display.selected, lockFormatOf(platform::FlipDisplay::kPixels, pvr.display.lock.format));
}

}  // namespace

bool GLAVEN_window(DriverSurface surface) {
    PvrDisplay& display = pvr.display;
    if (display.locked) {
        reportFatalError("POWERVR_window - CALLED WHILE WINDOW LOCKED.\n");
        return false;
    }
    // Cleared first, so a missing display or an unknown surface leaves nothing selected, and
    // GLAVEN_lockwindow then refuses.
    display.selected = nullptr;
    if (display.ddraw && surface == DriverSurface::Front) display.selected = display.ddraw->front();
    if (display.ddraw && surface == DriverSurface::Back) display.selected = display.ddraw->back();
    return display.selected != nullptr;
}

const DriverLock* GLAVEN_lockwindow() {
    PvrDisplay& display = pvr.display;
    if (!display.selected) {
        reportFatalError("POWERVR_lockwindow - NOT HARDWARE WINDOW SELECTED.\n");
        return nullptr;
    }
    // Locking again returns the same record without a second notification, so a single unlock ends
    // the lock however often it was asked for.
    if (display.locked) return &display.lock;
    while (pvr.frame.renderPending) {
        GLAVEN_idle();
        keepWaiting();  // the surface cannot be handed out any sooner, whatever the answer
    }
    POWERVR_locksurface();
    // Set only after the wait and the lock have succeeded; the unlock reports this surface as
    // changed.
    display.locked = display.selected;
    return &display.lock;
}

bool GLAVEN_unlockwindow(const DriverLock*) {
    // The lock passed in is ignored, since only one can be held at a time.
    if (!pvr.display.locked) return false;
    if (pvr.frame.renderPending) {
        reportFatalError("POWERVR_unlockwindow - HARDWARE IS RENDERING?!\n");
        return false;
    }
    // Forgets the lock and hands over its surface in one step, and the notification comes last.
    pvr.display.ddraw->surfaceChanged(*std::exchange(pvr.display.locked, nullptr));
    notifyLock(false);
    return true;
}

bool GLAVEN_readrect(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) {
    return readLockedRectangle({x, y, width, height}, destination);
}

bool GLAVEN_writerect(int32_t x, int32_t y, int32_t width, int32_t height, const void* source) {
    return writeLockedRectangle({x, y, width, height}, source);
}

int32_t POWERVR_addresscb(platform::PvrAddressRecord& record) {
    // The surface's address is taken only after this wait.
    GLAVEN_sync(DriverSync::WaitUntilIdle);
    if (!pvr.display.selected) return kNoRenderTarget;
    POWERVR_locksurface();
    record = {.pixels = pvr.display.lock.pixels,
              .pitch = static_cast<uint16_t>(pvr.display.lock.pitch),
              .depth = static_cast<uint8_t>(pvr.display.selected->bitsPerPixel())};
    notifyLock(false);
    // Loads the texture updates that were put off during a render. With no surface selected, the
    // early return leaves them queued.
    POWERVR_applyupdates();
    return 0;
}
