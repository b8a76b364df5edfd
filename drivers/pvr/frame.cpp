// The PowerVR module's frames: started by the first drawing call, handed over by `flushwindow`, and flipped once they
// have been rendered. Nothing here waits for the renderer except `sync`.
#include <cmath>

#include "drivers/common/host_link.h"
#include "drivers/pvr/module.h"

namespace {

void POWERVR_startframe() {
    // This settles a finished render and its waiting flip even when a frame is already started and
    // nothing else is left to do here.
    GLAVEN_idle();
    PvrFrame& frame = pvr.frame;
    if (frame.started) return;
    pvr.sgl.sgltri_startofframe(pvr.context);
    // The library sets the region when the frame starts, so it is saved as the full one before a
    // clip chosen between frames is put back.
    frame.fullRegion = pvr.context.region;
    frame.started = true;
    if (frame.regionChanged) pvr.context.region = frame.clipRegion;
    frame.clipRegion = pvr.context.region;
}

int32_t countBusyItems() {
    return pvr.frame.flipPending + (pvr.frame.renderPending && isRenderRunning());
}

int32_t tileSide(float reciprocal) {
    // Rounding absorbs the error of the reciprocal: a side of 31.99999 becomes 32, where
    // truncating would give 31.
    return static_cast<int32_t>(std::lround(1 / reciprocal));
}

}  // namespace

bool isRenderRunning() {
    // A timeout of 0 asks without waiting, and any answer but `Complete` counts as running.
    return pvr.sgl.module && pvr.sgl.sgltri_isrendercomplete(pvr.context, 0) != platform::PvrRenderStatus::Complete;
}

bool prepareFrame() {
    if (!pvr.sgl.module) return false;
    // A started frame passes through here again once the previous render is done, so that its flip
    // need not wait for the next `GLAVEN_idle` from the program.
    if (!pvr.frame.started || (pvr.frame.renderPending && !isRenderRunning())) POWERVR_startframe();
    return true;
}

bool GLAVEN_clearwindow() {
    return prepareFrame();
}

bool GLAVEN_flushwindow() {
    if (!pvr.display.selected || pvr.display.locked) {
        reportFatalError(pvr.display.selected
                             ? "POWERVR_flushwindow - SURFACE MUST BE UNLOCKED TO START HARDWARE RENDER.\n"
                             : "POWERVR_flushwindow - VALID HARDWARE WINDOW NOT SET.\n");
        return false;
    }
    PvrFrame& frame = pvr.frame;
    if (!frame.started) return true;
    // The clip ends with the frame: the render gets the full region, and the next frame starts
    // unclipped unless a new clip is set.
    pvr.context.region = frame.clipRegion = frame.fullRegion;
    pvr.sgl.sgltri_render(pvr.context);
    // Only a render that says it is running is waited for; one that failed to start would never complete.
    frame.renderPending = pvr.sgl.sgltri_isrendercomplete(pvr.context, 0) == platform::PvrRenderStatus::Running;
    frame.regionChanged = frame.started = false;
    // With no render left to wait for, the surface is reported as changed at once.
    if (!frame.renderPending && pvr.display.selected) pvr.display.ddraw->surfaceChanged(*pvr.display.selected);
    return true;
}

bool GLAVEN_pageflip() {
    // The flip is only noted here and may happen in a later call. Asking twice before then gives
    // one flip.
    pvr.frame.flipPending = true;
    GLAVEN_idle();
    return true;
}

void GLAVEN_idle() {
    PvrFrame& frame = pvr.frame;
    // Completion is checked before the flip, so one call can do both.
    if (frame.renderPending && !isRenderRunning()) {
        frame.renderPending = false;
        if (pvr.settings.renderDone) pvr.settings.renderDone();
    }
    if (frame.flipPending && !frame.renderPending && !pvr.display.locked) {
        frame.flipPending = false;
        if (pvr.display.ddraw) pvr.display.ddraw->flip();
    }
}

int32_t GLAVEN_sync(DriverSync mode) {
    platform::FlipDisplay* ddraw = pvr.display.ddraw.get();
    if (mode == DriverSync::WaitForVerticalBlank) {
        if (ddraw) ddraw->waitForVerticalBlank();
        return 0;
    }
    if (pvr.display.locked) {
        reportFatalError("POWERVR_sync - CALLED WHILE USER HAS SURFACE LOCKED.\n");
        return 0;
    }
    if (!ddraw || !ddraw->front()) return 0;
    int32_t busy = countBusyItems();
    while (busy > 0 && mode == DriverSync::WaitUntilIdle && keepWaiting()) busy = countBusyItems();
    // The result is 0 to 2: one for a waiting flip and one for a running render.
    return busy;
}

bool GLAVEN_clip(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The library tells its tile size only when a frame starts.
    if (pvr.context.invTileWidth == 0 && !prepareFrame()) return false;
    const int32_t tileWidth = tileSide(pvr.context.invTileWidth);
    const int32_t tileHeight = tileSide(pvr.context.invTileHeight);
    PvrFrame& frame = pvr.frame;
    // The region counts whole tiles, the last one included. With tiles of 32 pixels, 0 to 640
    // gives tiles 0 to 19. A left edge at 40 moves out to 32, and a right edge at 650 moves in to
    // 640.
    pvr.context.region = frame.clipRegion = {x0 / tileWidth, x1 / tileWidth - 1, y0 / tileHeight, y1 / tileHeight - 1};
    frame.regionChanged = frame.clipRegion != frame.fullRegion;
    return true;
}
