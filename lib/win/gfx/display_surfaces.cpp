/*
 * Makes surfaces, guards access to them with the display lock, and shows changes of the primary
 * surface. Unlocks, blits and fills report the area they touched to noteChange, which gathers one
 * rectangle and shows it at once, or at the end of the outermost merge. A display has at most one
 * locked surface, and the thread that locked it holds the display lock until unlocksurface. Blits
 * and fills take positions within the picture; the offset of a centred picture is added here.
 */
#include "lib/win/gfx/display_surfaces.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/win/core/main_window.h"
#include "lib/win/gfx/display_setup.h"
#include "lib/win/gfx/video_window.h"

using platform::Surface;
using platform::SurfaceRect;

namespace {

constexpr uint32_t kInactiveLockCode = 0x00EACBAD;

// Guarded by the display lock.
struct SurfaceState {
    // Counts nested MergedDisplayUpdates; nothing is shown until it is back to 0.
    int openMerges = 0;
    std::optional<SurfaceRect> unshown;  // of the primary surface
    bool lastLockFailed = false;  // kept when the display is released: a run of refusals ends at a lock that works
} state;

// The result may cover pixels that neither area has: 10x10 at (0, 0) and 10x10 at (20, 5) give
// 30x15 at (0, 0).
SurfaceRect boundsOfBoth(const SurfaceRect& first, const SurfaceRect& second) {
    const int left = std::min(first.x, second.x);
    const int top = std::min(first.y, second.y);
    return {left, top, std::max(first.x + first.width, second.x + second.width) - left,
            std::max(first.y + first.height, second.y + second.height) - top};
}

void showUnlessMerging(const WinDisplay& display) {
    if (state.openMerges > 0 || !state.unshown) return;
    if (display.primary) display.ddraw->show(*display.primary, *state.unshown);
    // Dropped even without a primary surface, so that an old area is not carried over to the next
    // one.
    state.unshown.reset();
}

void noteChange(const WinDisplay& display, const Surface& surface, const SurfaceRect& area) {
    if (&surface != display.primary.get()) return;
    state.unshown = state.unshown ? boundsOfBoth(*state.unshown, area) : area;
    showUnlessMerging(display);
}

// What is drawn sits in the middle of a primary surface that is larger.
SurfaceRect placedOn(const WinDisplay& display, const Surface& surface, SurfaceRect area) {
    if (&surface == display.primary.get()) {
        area.x += display.offsetx;
        area.y += display.offsety;
    }
    return area;
}

// With offsets 80 and 60, a pitch of 1600 and 16 bits per pixel, the primary surface's origin lies
// 60 * 1600 + 80 * 2 = 96160 bytes in.
uint8_t* originOf(const WinDisplay& display, Surface& surface) {
    const SurfaceRect origin = placedOn(display, surface, {});
    return surface.pixels() + origin.y * surface.pitch() + origin.x * surface.bitsPerPixel() / 8;
}

}  // namespace

Surface* makesurface(WinDisplay& display, int width, int height) {
    if (!display.ddraw || width <= 0 || height <= 0) return nullptr;
    const int depth = graphicsstate == GraphicsState::OnDriver ? displaysize.depth : display.depth;
    traceDisplay("[DDRAW] CreateSurface(%dx%dx%d %d pages)\n", width, height, depth, 1);
    auto* surface = new Surface(width, height, depth);
    surface->setColourKey(depth == 8 ? kTransparentIndex : 0);
    return surface;
}

void freesurface(WinDisplay& display, Surface* surface) {
    // Deleting a locked surface would leave display.locked dangling and the display lock held.
    if (surface && surface == display.locked) unlocksurface(display);
    delete surface;
}

SurfaceInfo getsurfaceinfo(Surface* surface) {
    if (!surface) return {};
    return {surface->width(), surface->height(), surface->bitsPerPixel(), surface->pitch(), surface->pixels()};
}

bool locksurface(WinDisplay& display, Surface* surface, WIND* window) {
    // Asking again for the surface that is already locked takes no further lock, so one unlock
    // ends several such calls. Another surface, or null, first ends the old lock.
    if (surface != display.locked) {
        unlocksurface(display);
        if (!surface) return true;

        const bool refused = display.fullscreen && !isappactive();
        enterlock(&displaylock);
        // Traces only when the outcome changes: refusals in a row give one line, and the next
        // success one more.
        if (std::exchange(state.lastLockFailed, refused) != refused) {
            if (refused) traceDisplay("[DDRAW] locksurface - FAILED TO LOCK SURFACE (%08x)\n", kInactiveLockCode);
            if (!refused) traceDisplay("[DDRAW] locksurface - RESTORED\n");
        }
        if (refused) {
            leavelock(&displaylock);
            return false;
        }
        display.locked = surface;
        display.lockptr = surface->pixels();
    }
    // Done even when the surface was locked already, since the call may bring another window.
    if (surface && window) updatevideowindow(window, surface->pitch(), originOf(display, *surface));
    return true;
}

void unlocksurface(WinDisplay& display) {
    const Surface* surface = display.locked;
    if (!surface) return;
    display.locked = nullptr;
    display.lockptr = nullptr;
    // What was drawn is not known, so the whole surface counts as changed. This comes before
    // leavelock, because that lock guards the pending area.
    noteChange(display, *surface, surface->bounds());
    leavelock(&displaylock);
}

bool relocksurface(WinDisplay& display) {
    Surface* surface = display.locked;
    if (!surface) return true;
    // The picture is half drawn, so this is no unlock that shows it.
    leavelock(&displaylock);
    enterlock(&displaylock);
    if (surface->pixels() == display.lockptr) return true;

    unlocksurface(display);
    selectScratchWindow();
    traceDisplay("relocksurface failed\n");
    return false;
}

bool bltsurface(Surface& source, SurfaceRect from, Surface& destination, SurfaceRect to,
                const platform::BlitEffects& effects) {
    const ScopedLock hold(displaylock);
    to = placedOn(maindisplay, destination, to);
    if (!destination.blit(to, source, placedOn(maindisplay, source, from), effects)) return false;
    // By now the rectangle includes the offset, as the pending area needs it.
    noteChange(maindisplay, destination, to);
    return true;
}

bool fillsurface(Surface& surface, SurfaceRect area, uint32_t colour) {
    const ScopedLock hold(displaylock);
    area = placedOn(maindisplay, surface, area);
    if (!surface.fill(area, colour)) return false;
    noteChange(maindisplay, surface, area);
    return true;
}

void setwinpalette(WinDisplay& display) {
    if (display.locked) abortmessage("setwinpalette - SURFACE MAY NOT BE LOCKED DURING SETPALETTE.\n");
    const ScopedLock hold(displaylock);
    if (!display.primary || display.depth > 8 || display.palmax < display.palmin) return;
    // Both ends are inclusive: 10 to 19 gives 10 entries.
    const int count = display.palmax - display.palmin + 1;
    traceDisplay("[DDRAW] set entries (%d, %d); err=%d\n", display.palmin, count, 0);
    display.ddraw->setPalette(display.palmin, std::span(display.entries).subspan(display.palmin, count));
    // Marks the range as empty, with palmax below palmin, so a further call returns early until
    // entries change.
    display.palmin = kPaletteSize;
    display.palmax = -1;
    // Even an empty area counts as a pending change, which is enough to have the surface shown
    // with the new colours.
    noteChange(display, *display.primary, {});
}

void showPrimarySurface(WinDisplay& display) {
    noteChange(display, *display.primary, display.primary->bounds());
}

MergedDisplayUpdates::MergedDisplayUpdates() {
    enterlock(&displaylock);
    ++state.openMerges;
}

MergedDisplayUpdates::~MergedDisplayUpdates() {
    // The count drops first, or the outermost merge would hold back its own update.
    --state.openMerges;
    showUnlessMerging(maindisplay);
    leavelock(&displaylock);
}
