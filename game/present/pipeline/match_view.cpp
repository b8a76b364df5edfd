/*
 * Keeps the match's rectangle, projection and page handling in step for two ways of drawing: onto
 * the driver's back surface, or by the software renderer, which may shrink the view inside a black
 * border. MATCH_viewsize settles the size before a frame, the scene and overlays draw on the
 * selected target, and R3DVIEW_flip shows the result. A shrunken view is flipped by zones, so code
 * that draws outside the view rectangle has to add zones of its own.
 */
#include "game/present/pipeline/match_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/data/options.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/replay/replay.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/fixed_projection.h"
#include "lib/glavn/view.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"

namespace {

constexpr int32_t kMatchDepth = 8;
constexpr float kNearDistance = 1;
constexpr float kFarDistance = 60000;
constexpr int32_t kFullSize = 100;
constexpr int32_t kPercentPerStep = 10;
constexpr int32_t kSmallestViewWidth = 240;
constexpr int32_t kViewWidthPerStep = 40;
constexpr uint32_t kBlack = 0;

struct OverlayRect {
    bool inUse = false;
    bool redraw = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What the next frame has to catch up on. ForcedFull stays set through a pause, and so makes the
// first frame after it apply the size option again.
struct ViewChanges {
    ViewResize resize = ViewResize::None;
    std::array<OverlayRect, 16> overlays{};
};

ViewChanges changes;

void openView(bool driverTarget) {
    matchview.screenWidth = displaysize.width;
    matchview.screenHeight = displaysize.height;
    // Set before R3DVIEW_centre, which builds the projection from the stored angle.
    matchview.fov = kDefaultFieldOfView;
    matchview.driverTarget = driverTarget;
    R3DVIEW_forgetpause();
    R3DVIEW_centre(matchview.screenWidth, matchview.screenHeight);
}

bool isShrunken() {
    // A full view starts at 0 and a narrower one is centred, so x alone tells them apart.
    return matchview.x != 0;
}

void markView() {
    zoneaddrect(matchview.x, matchview.y, matchview.width, matchview.height);
}

// Letting go of a page also deselects it in the driver, so the order matters.
void selectDriverPage() {
    releasecurrentwindow();
    glaven.window(DriverSurface::Back);
}

void applySizeOption() {
    zonereset();
    // A replay from a file is shown at full size, whatever the option says.
    const bool watchingFile = RPL_getmode() == ReplayMode::FromFile;
    R3DVIEW_setsize(watchingFile ? kFullSize : OPTIONS_inforce().viewSize * kPercentPerStep);
    changes.resize = ViewResize::None;
    R3DVIEW_clearborders();
}

void forceFullSize() {
    zonereset();
    R3DVIEW_setsize(kFullSize);
    changes.resize = ViewResize::ForcedFull;
}

}  // namespace

void R3DVIEW_init() {
    openView(R3DPIPE_is3d());
    matchview.depth = kMatchDepth;
    changes.overlays = {};
}

void R3DVIEW_initviewer() {
    openView(false);
}

void R3DVIEW_reopen() {
    const bool fits = displaysize.width == matchview.screenWidth && displaysize.height == matchview.screenHeight &&
                      displaysize.depth == matchview.depth;
    if (!R3DPIPE_is3d() && !fits) {
        R3DVIEW_clearall();
        selectdisplaymode(matchview.screenWidth, matchview.screenHeight, matchview.depth);
    }
    R3DVIEW_clearall();
}

void R3DVIEW_centre(int32_t width, int32_t height) {
    matchview.x = matchview.screenWidth / 2 - width / 2;
    matchview.y = matchview.screenHeight / 2 - height / 2;
    matchview.width = width;
    matchview.height = height;
    // The projection depends on the rectangle, so it is rebuilt here with the angle unchanged.
    R3DVIEW_setfov(matchview.fov);
}

// The angle is remembered but the rectangle is not: the next R3DVIEW_setfov goes back to
// matchview's own. The fixed-point and the float projection are set together from one angle, so
// that they agree; 3200 is 3200 / 65536 of a turn, about 17.6 degrees.
void R3DVIEW_setprojection(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fov) {
    matchview.fov = fov != 0 ? fov : kDefaultFieldOfView;
    setvieworigin(x, y);
    setfixedprojection(matchview.fov, 0, width, height);
    setviewaspect(x, y, width, height, kNearDistance, kFarDistance, static_cast<float>(matchview.fov) / kFixedOne);
    matchview.xScale = fixedprojection.xscale << 16;
}

void R3DVIEW_setfov(int32_t fov) {
    R3DVIEW_setprojection(matchview.x, matchview.y, matchview.width, matchview.height, fov);
}

void R3DVIEW_setsize(int32_t percent) {
    if (R3DPIPE_is3d()) return;
    // 50 percent is 5 steps and a width of 240 + 5 * 40 = 440; on a 640 by 480 screen the height
    // is then 480 * 440 / 640 = 330. A narrow screen caps the width.
    const int32_t steps = std::clamp(percent, 0, kFullSize) / kPercentPerStep;
    const int32_t width = std::min(kSmallestViewWidth + steps * kViewWidthPerStep, matchview.screenWidth);
    // The order counts: this selects the page that R3DVIEW_clearrects fills, and the centring
    // comes between them so that the new rectangle is the one marked.
    R3DVIEW_clear();
    R3DVIEW_centre(width, matchview.screenHeight * width / matchview.screenWidth);
    R3DVIEW_clearrects();
}

void R3DVIEW_setresize(ViewResize state) {
    changes.resize = state;
}

ViewResize R3DVIEW_getresize() {
    return changes.resize;
}

void MATCH_viewsize() {
    if (PAUSE_ispaused() != PauseState::None) {
        // Done once in a pause, unless an option change replaces the ForcedFull state; then it is
        // forced again and the option waits for play.
        if (changes.resize != ViewResize::ForcedFull) forceFullSize();
    } else if (changes.resize != ViewResize::None) {
        applySizeOption();
    } else {
        R3DVIEW_clearrects();
    }
    // What spilled over the edge would show beside the overlays. They select the target anew, which lifts this.
    if (isShrunken()) setcliprect(matchview.left(), matchview.top(), matchview.right(), matchview.bottom());
}

void R3DVIEW_selecttarget() {
    if (matchview.driverTarget) {
        selectDriverPage();
    } else {
        selectbackwindow();
    }
}

void R3DVIEW_clear() {
    R3DVIEW_selecttarget();
    if (matchview.driverTarget) {
        glaven.clearwindow();
    } else {
        fillrect(0, 0, matchview.screenWidth, matchview.screenHeight, kBlack);
    }
}

void R3DVIEW_clearall() {
    const int pages = matchview.driverTarget ? 3 : 2;
    for (int page = 0; page < pages; ++page) {
        R3DVIEW_clear();
        if (matchview.driverTarget) glaven.flushwindow();
        // Flips the whole page, where R3DVIEW_flip would go by zones in a shrunken view.
        pageflip();
    }
}

void R3DVIEW_clearborders() {
    if (!isShrunken()) return;
    const MatchView& view = matchview;
    R3DVIEW_selecttarget();
    fillrect(0, 0, view.screenWidth, view.top(), kBlack);
    fillrect(0, 0, view.left(), view.screenHeight, kBlack);
    fillrect(0, view.bottom(), view.screenWidth, view.screenHeight - view.bottom(), kBlack);
    fillrect(view.right(), 0, view.screenWidth - view.right(), view.screenHeight, kBlack);
    // The borders lie outside the rectangle that R3DVIEW_flip marks, so the whole screen is added
    // here.
    zoneaddrect(0, 0, view.screenWidth, view.screenHeight);
}

void R3DVIEW_flush() {
    if (!matchview.driverTarget) return;
    zonereset();
    selectDriverPage();
    glaven.flushwindow();
}

void R3DVIEW_flip() {
    if (matchview.driverTarget) {
        glaven.pageflip();
        return R3DVIEW_clear();
    }
    R3DVIEW_selecttarget();
    if (!isShrunken()) return pageflip();
    markView();
    zoneflip();
    releasecurrentwindow();
}

void R3DVIEW_showfescreen(WIND& window) {
    if (matchview.driverTarget) {
        // The driver has to finish its drawing before the page is read back.
        glaven.sync(DriverSync::WaitUntilIdle);
        R3DVIEW_flush();
    }
    selectbackwindow();
    grabshape(window.shape(), 0, 0);
    releasecurrentwindow();
}

void R3DVIEW_addrect(int32_t x, int32_t y, int32_t width, int32_t height) {
    const auto free = std::ranges::find(changes.overlays, false, &OverlayRect::inUse);
    // A seventeenth rectangle is dropped, neither marked nor erased later. A reused slot keeps its
    // redraw flag, which then applies to the new rectangle.
    if (free == changes.overlays.end()) return;
    *free = {true, free->redraw, x, y, width, height};
    zoneaddrect(x, y, width, height);
}

// Fills whatever window is selected at the time, so the caller selects the page first.
void R3DVIEW_clearrects() {
    bool erased = false;
    for (OverlayRect& overlay : changes.overlays) {
        if (!std::exchange(overlay.inUse, false)) continue;
        zoneaddrect(overlay.x, overlay.y, overlay.width, overlay.height);
        fillrect(overlay.x, overlay.y, overlay.width, overlay.height, kBlack);
        // Lets R3DVIEW_flushrects add the same area to the zones once more after the erasing.
        overlay.redraw = erased = true;
    }
    if (erased) markView();
}

void R3DVIEW_flushrects() {
    for (OverlayRect& overlay : changes.overlays) {
        if (std::exchange(overlay.redraw, false)) zoneaddrect(overlay.x, overlay.y, overlay.width, overlay.height);
    }
}

void R3DVIEW_timinginit() {
    // Reset first, so that no input tick comes before it.
    MATCH_resetscheduler();
    addtimer(MATCH_inputtimer);
}

void R3DVIEW_timingfree() {
    removetimer(MATCH_inputtimer);
}
