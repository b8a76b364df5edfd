// Selecting, locking and showing the Direct3D module's surfaces.
#include <utility>

#include "drivers/common/display_modes.h"
#include "drivers/common/host_link.h"
#include "drivers/common/rectangles.h"
#include "drivers/d3d/module.h"

namespace {

// The result is null until the display exists, and for the depth buffer until there is a device
// too, so callers test the pointer instead of the module's state.
platform::Surface* surfaceOf(DriverSurface surface) {
    if (!d3d.display.ddraw) return nullptr;
    switch (surface) {
        case DriverSurface::Front: return d3d.display.ddraw->front();
        case DriverSurface::Back: return d3d.display.ddraw->back();
        case DriverSurface::Depth: return d3d.device ? &d3d.device->depthBuffer() : nullptr;
        default: return nullptr;
    }
}

}  // namespace

// A failed choice also drops the surface selected before, and until another is chosen the
// rectangle calls return false.
bool GLAVEN_window(DriverSurface surface) {
    d3d.display.selected = surfaceOf(surface);
    return d3d.display.selected != nullptr;
}

const DriverLock* GLAVEN_lockwindow() {
    D3DDisplay& display = d3d.display;
    // With nothing selected the record comes back as the last lock left it. `locked` stays null,
    // so the unlock that follows has nothing to release.
    if (!display.selected) return &display.lock;
    if (display.locked) {
        D3D_fatal("D3D lock called while locked\n");
        return nullptr;
    }
    D3D_endrender();
    notifyLock(true);
    const bool isDepth = display.selected == surfaceOf(DriverSurface::Depth);
    // The depth buffer is fetched before its lock record is built, and its format code comes from
    // the device's depth bits instead of the display's pixels.
    if (isDepth) d3d.device->fetchDepth();
    display.lock =
        lockRecordOf(*display.selected, isDepth ? static_cast<PixelFormatCode>(d3d.caps.depthBits)
                                                : lockFormatOf(platform::FlipDisplay::kPixels, display.lock.format));
    display.locked = display.selected;
    return &display.lock;
}

bool GLAVEN_unlockwindow(const DriverLock*) {
    // The exchange clears `locked` before anything else, so a second unlock reports no change,
    // sends no second notice and still returns true.
    if (const platform::Surface* surface = std::exchange(d3d.display.locked, nullptr)) {
        d3d.display.ddraw->surfaceChanged(*surface);
        notifyLock(false);
    }
    return true;
}

bool GLAVEN_readrect(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) {
    return d3d.display.selected && readLockedRectangle({x, y, width, height}, destination);
}

bool GLAVEN_writerect(int32_t x, int32_t y, int32_t width, int32_t height, const void* source) {
    return d3d.display.selected && writeLockedRectangle({x, y, width, height}, source);
}

int32_t GLAVEN_sync(DriverSync) {
    // Locking ends the open scene, and unlocking at once reports the surface as changed.
    if (d3d.display.selected) GLAVEN_unlockwindow(GLAVEN_lockwindow());
    return 0;
}

bool GLAVEN_pageflip() {
    // The scene is ended even when the flip is then refused.
    D3D_endrender();
    if (d3d.display.locked) {
        D3D_fatal("D3D pageflip called in while locked\n");
        return false;
    }
    if (!surfaceOf(DriverSurface::Back)) return false;
    d3d.display.ddraw->flip();
    return true;
}

void GLAVEN_idle() {}
