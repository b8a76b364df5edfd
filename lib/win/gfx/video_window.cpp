/*
 * Builds the window records that describe surfaces, keeps them in step with the surface's pixels,
 * and turns window operations into surface blits and fills. A record is found or reserved, filled
 * in and given its row tables; after a lock, updatevideowindow points it at the current pixels.
 * Moves, reads and fills are cut to the visible area first, then the current window is released
 * and the work goes to bltsurface or fillsurface. A record and its surface are freed separately.
 */
#include "lib/win/gfx/video_window.h"

#include <new>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/visible_area.h"
#include "lib/win/gfx/display_surfaces.h"
#include "platform/pages.h"

namespace {

// A page home yields one of the two lasting records, whose old contents are still there; a memory
// type yields a new block, or null when none can be had.
WIND* findRecord(const VideoWindowHome& home) {
    if (const auto* page = std::get_if<DisplayPage>(&home)) {
        return *page == DisplayPage::Front ? &getfrontwindow() : &getbackwindow();
    }
    void* block = reservememadrquiet("VIDWIND", sizeof(WIND), std::get<MemType>(home));
    return block ? new (block) WIND : nullptr;
}

bool haveSurfaces(const char* caller, const WIND& source, const WIND& destination) {
    if (source.surface && destination.surface) return true;
    abortmessage("%s - MUST BE CALLED WITH TWO VIDEO WINDOWS\n", caller);
    return false;
}

// The surfaces are taken first: either window may be the current copy, which the release clears.
void blitWindows(const WIND& source, const platform::SurfaceRect& from, const WIND& destination,
                 const platform::SurfaceRect& to, ColourKey key) {
    platform::Surface& sourceSurface = *source.surface;
    platform::Surface& destinationSurface = *destination.surface;
    releasecurrentwindow();
    // Nothing visible means no blit, but the current window has been released by then all the
    // same.
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
    bltsurface(sourceSurface, from, destinationSurface, to, {.useColourKey = key == ColourKey::Use});
}

std::span<const uint8_t> surfaceBytes(const WIND& window) {
    const SurfaceInfo info = getsurfaceinfo(window.surface);
    if (!info.pixels || info.pitch <= 0 || info.height <= 0) return {};
    // Covers full rows by pitch, padding included. Widening before the product keeps it from
    // overflowing an int.
    return {info.pixels, static_cast<size_t>(info.pitch) * static_cast<size_t>(info.height)};
}

}  // namespace

WIND* makevideowindow(int width, int height, int pitch, int depth, VideoWindowHome home, uint8_t* pixels,
                      platform::Surface* surface) {
    if (width < 0 || width > kMaxVideoWindowWidth || height < 0 || height > kMaxVideoWindowHeight) {
        abortmessage("makevideowindow - INVALID WINDOW DIMENSIONS\nrequested: %dx%d maximum: %dx%d\n", width, height,
                     kMaxVideoWindowWidth, kMaxVideoWindowHeight);
        return nullptr;
    }
    WIND* window = findRecord(home);
    if (!window) {
        abortmessage("makevideowindow - OUT OF MEMORY\nrequested: %dx%d available: %d\n", width, height, availmem());
        return nullptr;
    }
    if (initvideowindow(*window, width, height, pitch, depth, pixels, surface)) return window;
    // The failed initialisation left the record empty, so this gives back a reserved block and
    // leaves a page record in place.
    freevideowindow(window);
    return nullptr;
}

bool initvideowindow(WIND& window, int width, int height, int pitch, int depth, uint8_t* pixels,
                     platform::Surface* surface) {
    depth = depthOrDisplays(depth);
    // The maximum edges are exclusive, so the clip area starts out as the whole window.
    window = {.id = kWindowTag,
              .width = width,
              .height = height,
              .maxx = width,
              .maxy = height,
              .bpp = static_cast<uint8_t>(depth),
              .type = shapetypeofbpp(depth),
              .surfacenum = kVideoWindowSurface,
              .base = pixels,
              .pitch = pitch,
              .surface = surface};
    if (allocWindowRuns(window, 0)) return true;
    // Clears the record so that it does not go on pointing at the surface and its pixels.
    window = {};
    abortmessage("makevideowindow - OUT OF ROW SPACE\nrequested: %dx%d\n", width, height);
    return false;
}

void updatevideowindow(WIND* window, int pitch, uint8_t* pixels) {
    if (!window) window = &currentwindow;
    window->base = pixels;
    // The row table is built from the pitch, so a new base address alone does not call for another
    // one.
    if (pitch != window->pitch) {
        removerow(window->rowtable);
        window->pitch = pitch;
        window->rowtable = allocrow(0, pitch, 0, window->height);
        if (!window->rowtable) {
            abortmessage("updatevideowindow - OUT OF ROW SPACE\nrequested: %dx%d\n", window->width, window->height);
            // Without a row table the clip area is made empty, so that it has no row to draw on.
            window->maxy = window->miny;
        }
    }
    setwindowclip(*window, window->minx, window->miny, std::max(window->minx, window->maxx),
                  std::max(window->miny, window->maxy));
}

void freevideowindow(WIND* window) {
    if (!window) return;
    // The current window may be a copy of this record, so the surfaces are compared, not the
    // addresses. It is released while the row tables still exist.
    if (window->surface && currentwindow.surface == window->surface) releasecurrentwindow();
    removeWindowRuns(*window);
    // The two page records are not memory blocks and must not be purged.
    if (window != &getfrontwindow() && window != &getbackwindow()) purgememadr(window);
}

WIND* videowindowdefadr(int width, int height, int depth, MemType memory) {
    // A depth of 0 stands for the display's own. The surface is made in the display's format in
    // either case, as makesurface is given no depth.
    if (depth != 0 && depth != displaysize.depth) {
        abortmessage("videowindowdefadr - DEPTHS DIFFERENT THAN THAT OF THE DISPLAY NOT YET SUPPORTED.\n");
    }
    platform::Surface* surface = makesurface(maindisplay, width, height);
    if (!surface) return nullptr;
    const SurfaceInfo info = getsurfaceinfo(surface);
    WIND* window = makevideowindow(info.width, info.height, info.pitch, info.depth, memory, info.pixels, surface);
    // No window has taken the surface over, so it has to be freed here.
    if (!window) freesurface(maindisplay, surface);
    return window;
}

void movevideowindow(const WIND& source, const WIND& destination, int x, int y, ColourKey key) {
    if (!haveSurfaces("movevideowindow", source, destination)) return;
    // The destination's clip area decides what is visible, and what it cuts off on the left or top
    // is skipped in the source. At x = -10 with the clip starting at 0, a source 100 wide is read
    // from column 10 and 90 columns land at 0.
    const VisibleArea area = visibleArea(destination, x, y, source.width, source.height);
    blitWindows(source, {area.skippedColumns, area.skippedRows, area.width, area.height}, destination,
                {area.x, area.y, area.width, area.height}, key);
}

void readvideowindow(const WIND& source, const WIND& destination, int x, int y) {
    if (!haveSurfaces("readvideowindow", source, destination)) return;
    // Stands in for the source with its full size as the clip area, so the source's own clip does
    // not limit what can be read.
    const WIND wholeSource{.maxx = source.width, .maxy = source.height};
    // The roles are turned round: x and y place the destination within the source, and the skipped
    // part is left out at the destination's edge.
    const VisibleArea area = visibleArea(wholeSource, x, y, destination.width, destination.height);
    blitWindows(source, {area.x, area.y, area.width, area.height}, destination,
                {area.skippedColumns, area.skippedRows, area.width, area.height}, ColourKey::Ignore);
}

void fillvideowindow(const WIND& window, int x, int y, int width, int height, uint32_t colour) {
    platform::Surface* surface = window.surface;
    if (!surface) return abortmessage("fillvideowindow - MUST BE CALLED WITH VIDEO WINDOW\n");
    // Worked out before the release, because the window may be the current one, which the release
    // clears.
    const VisibleArea area = visibleArea(window, x, y, width, height);
    releasecurrentwindow();
    fillsurface(*surface, {area.x, area.y, area.width, area.height}, colour);
}

void copyvideowindow(const WIND& source, int sourceX, int sourceY, int width, int height, const WIND& destination,
                     int x, int y, int32_t scale, ColourKey key) {
    if (!haveSurfaces("copyvideowindow", source, destination)) return;
    // Neither rectangle is cut to a clip area here. The scale changes only the destination's size:
    // 0x18000 is 1.5, so 100x40 becomes 150x60.
    blitWindows(source, {sourceX, sourceY, width, height}, destination,
                {x, y, fixmul(width, scale), fixmul(height, scale)}, key);
}

bool pagelockvideowindow(const WIND& window) {
    // The span comes from the surface and not from the record, so a changed clip area or base does
    // not alter which bytes are kept and later let go.
    return platform::keepPagesResident(surfaceBytes(window));
}

void pageunlockvideowindow(const WIND& window) {
    platform::letPagesGo(surfaceBytes(window));
}
