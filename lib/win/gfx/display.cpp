/*
 * Starts, changes and ends the display, and shows its back page. `selectdisplaymode` fills in
 * defaults and runs `startDisplay`, which takes over the options, opens window and device when
 * needed, and sends mode requests to the window thread until one is accepted. The outcome is kept
 * in `maindisplay`, `displaysize` and `graphicssettings`. The current window is released before
 * the display is changed, flipped or closed. Where `hosthooks` are installed, they replace setting
 * a mode, restoring and flipping.
 */
#include "lib/win/gfx/display.h"

#include <algorithm>
#include <optional>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/threads.h"
#include "lib/win/gfx/display_setup.h"
#include "lib/win/gfx/display_surfaces.h"
#include "platform/clock.h"
#include "platform/window.h"

GraphicsSettings graphicssettings;
GraphicsState graphicsstate;
DisplaySize displaysize;
HostHooks hosthooks;
WinDisplay maindisplay;

namespace {

// The mode search shrinks both sides by this step for as long as the width is above the limit.
constexpr int kShrinkStep = 200;
constexpr int kNarrowestToShrink = 320;

// Whatever window was current before the action is current again after it.
void withWindowReleased(void (*action)()) {
    const WindowState state = getwindowstate();
    releasecurrentwindow();
    action();
    setwindowstate(state);
}

// Another thread cannot wait for the window thread to stop, so it only keeps the main thread from drawing.
CriticalSection* giveUpDisplayForReport() {
    if (isthread(kMainThread)) {
        restoregraphics();
        return nullptr;
    }
    enterlock(&displaylock);
    return &displaylock;
}

// The default settings give 2 pages but 1 buffer, because their flags rule out a flip chain, so
// frames are copied. With the special 3D flag the back page flags are ignored, which makes 2 pages
// and 2 buffers whatever the settings ask for.
void takeOptions(WinDisplay& display) {
    const uint8_t flags = graphicssettings.flags;
    const uint8_t backFlags = flags & kGraphicsSpecial3d ? 0 : flags;
    display.fullscreen = flags & kGraphicsFullScreen;
    display.special3d = flags & kGraphicsSpecial3d;
    display.libback = backFlags & kGraphicsLibraryBack;
    display.dramback = backFlags & kGraphicsDramBack;
    display.sysback = backFlags & kGraphicsSystemBack;
    display.pages = display.special3d ? 2 : graphicssettings.pages;
    display.buffers = backFlags & (kGraphicsNoFlipChain | kGraphicsLibraryBack) ? 1 : display.pages;
    display.memtype = defaultmemtype;
}

// A device that a 3D driver has shared comes without a mode list.
bool hasOwnDevice() {
    return !maindisplay.modes.empty();
}

// Null on success, otherwise what went wrong.
const char* openDisplay(const DisplaySize& wanted) {
    // Asked before the request below, which can change the answer. Only a first start loads the
    // default palette, so a switch between window and full screen keeps the program's colours.
    const bool firstStart = !hasOwnDevice();
    traceDisplay("[INIT] opening window\n");
    if (!openmainwindow(wanted.width, wanted.height, maindisplay.fullscreen)) return "OPEN";
    if (const char* failure = sendddrawrequest(WinMessageId::CreateDisplay, 0)) return failure;
    platform::raiseWindow();
    if (firstStart) setrgbpalette(0, kPaletteSize, defaultRgbPalette());
    return nullptr;
}

// The narrowest usable mode that holds the size.
std::optional<int> findMode(const DisplaySize& size) {
    traceDisplay("[INIT] searching for display mode [%dx%dx%d]\n", size.width, size.height, size.depth);
    const std::vector<DdrawMode>& modes = maindisplay.modes;
    std::optional<int> best;
    for (int index = 0; index < std::ssize(modes); ++index) {
        const auto& [mode, failed] = modes[index];
        if (failed || mode.bitsPerPixel != size.depth || mode.width < size.width || mode.height < size.height) continue;
        // On equal widths the earlier mode stays. For 640x480x16, with 1024x768 and 800x600 listed
        // at 16 bits, the result is the index of 800x600.
        if (!best || mode.width < modes[*best].mode.width) best = index;
    }
    traceDisplay("[INIT] search result = %d\n", best.value_or(-1));
    return best;
}

// Every try starts from the size asked for, so that a mode refused on the way leaves no size of its own behind.
bool requestMode(int index, const DisplaySize& wanted) {
    maindisplay.width = wanted.width;
    maindisplay.height = wanted.height;
    return !sendddrawrequest(WinMessageId::SetDisplayMode, index);
}

bool setListedMode(const DisplaySize& wanted, int depth) {
    // Only the size searched for shrinks; `requestMode` still gets the size wanted. When nothing
    // fits 640x480, the search goes on with 440x280 and 240x80, and then gives up because 240 is
    // not above 320.
    for (DisplaySize size{wanted.width, wanted.height, depth};;) {
        if (const std::optional<int> index = findMode(size)) {
            if (requestMode(*index, wanted)) return true;
            // Without this mark the next search would find the refused mode again and the loop
            // would not end.
            maindisplay.modes[*index].failed = true;
        } else if (size.width > kNarrowestToShrink) {
            traceDisplay("[INIT] try smaller\n");
            size.width -= kShrinkStep;
            size.height -= kShrinkStep;
        } else {
            return false;
        }
    }
}

bool setBestMode(const DisplaySize& wanted) {
    // A window skips the lists and goes straight to the default mode. Full screen gets there only
    // after the wanted depth and 8 bits have both failed.
    if (maindisplay.fullscreen) {
        if (setListedMode(wanted, wanted.depth)) return true;
        traceDisplay("[INIT] try 8bit\n");
        if (setListedMode(wanted, 8)) return true;
        traceDisplay("[INIT] attempting default resolution\n");
    }
    return requestMode(kDefaultModeIndex, wanted);
}

enum class StartResult { Started, NoWindow, NoMode };

StartResult startDisplay(const DisplaySize& wanted) {
    const bool styleChanged = preinitgraphics();
    traceDisplay("[INIT] requested mode is %dx%dx%d\n", wanted.width, wanted.height, wanted.depth);
    maindisplay.depth = wanted.depth;
    addDisplayRequestHandlers();
    // An existing device is kept unless the full-screen option changed, so a mere change of size
    // goes straight to choosing a mode.
    if (const char* failure = !hasOwnDevice() || styleChanged ? openDisplay(wanted) : nullptr) {
        traceDisplay("[INIT] initddrawgraphics failed = %s\n", failure);
        return StartResult::NoWindow;
    }
    if (!setBestMode(wanted)) {
        traceDisplay("[INIT] all video modes failed\n");
        return StartResult::NoMode;
    }
    // Read back from `maindisplay`, since the accepted mode may differ from the one wanted. The
    // page count is also written to the settings, where the next start reads it as its request.
    displaysize = {maindisplay.width, maindisplay.height, maindisplay.pixeldepth};
    graphicssettings.pages = maindisplay.backwin ? 2 : 1;
    releasecurrentwindow();
    return StartResult::Started;
}

// With a flip chain the two surfaces trade pixels, so the back page does not keep the frame just
// shown; the other two ways copy it and leave it there. The last one is for a back page without a
// surface, which is drawn into the display window as a shape.
void presentBackPage(WinDisplay& display) {
    const MergedDisplayUpdates merged;
    if (display.buffers > 1) {
        display.primary->swapPixels(*display.backsurface);
        showPrimarySurface(display);
    } else if (display.backsurface) {
        const platform::SurfaceRect page{0, 0, display.width, display.height};
        bltsurface(*display.backsurface, page, *display.primary, page);
    } else {
        displaywindow();
        drawshape(display.backwin->shape(), 0, 0);
        releasecurrentwindow();
    }
}

}  // namespace

int depthOrDisplays(int depth) {
    if (depth != 0) return depth;
    return displaysize.depth != 0 ? displaysize.depth : 8;
}

DisplaySize withDisplayDefaults(DisplaySize wanted) {
    // Each value is settled by itself: 0 x -1 at depth 15 becomes 640 x 768 at 16. Other values
    // pass through unchanged.
    const auto pick = [](int value, int usual, int large) {
        return value == 0 ? usual : (value == -1 ? large : value);
    };
    return {pick(wanted.width, 640, 1024), pick(wanted.height, 480, 768),
            wanted.depth == 15 ? 16 : pick(wanted.depth, 16, 16)};
}

bool memorySystemReady() {
    const bool ready = availmem() > 0;
    if (!ready) abortmessage("initgraphics - INITMEM REQUIRED BEFORE INITGRAPHICS\n");
    return ready;
}

void installDisplayHooks() {
    abortgraphicshook = giveUpDisplayForReport;
    surfacehooks.surfaceLocked = [] { return maindisplay.locked != nullptr; };
    surfacehooks.dispose = [] { disposewindisplay(maindisplay); };
    surfacehooks.releaseWindow = [] { releasecurrentwindow(); };
    surfacehooks.withWindowReleased = withWindowReleased;
}

bool preinitgraphics() {
    if (!memorySystemReady()) return false;
    // Read before `takeOptions` overwrites it. It is false until the first start, so a first start
    // in full screen counts as a change.
    const bool wasFullScreen = maindisplay.fullscreen;
    takeOptions(maindisplay);
    // Skipped while the display is up, so that a change of mode does not set up the row space and
    // the exit function again.
    if (graphicsstate != GraphicsState::OnDisplay) {
        initrow();
        addexitfunction(restoregraphics);
        installDisplayHooks();
        graphicsstate = GraphicsState::OnDisplay;
    }
    releasecurrentwindow();
    return maindisplay.fullscreen != wasFullScreen;
}

bool selectdisplaymode(int width, int height, int depth) {
    if (hosthooks.setMode) return hosthooks.setMode(width, height, depth);
    if (!memorySystemReady()) return false;
    const DisplaySize wanted = withDisplayDefaults({width, height, depth});
    StartResult result = startDisplay(wanted);
    // Only a failure to set a mode is tried again, not one to open the window. The flag stays set,
    // so later starts begin with it and make a single attempt.
    if (result == StartResult::NoMode && !(graphicssettings.flags & kGraphicsEmulationOnly)) {
        graphicssettings.flags |= kGraphicsEmulationOnly;
        result = startDisplay(wanted);
    }
    if (result != StartResult::Started) graphicsstate = GraphicsState::NotStarted;
    return result == StartResult::Started;
}

void restoregraphics() {
    releasecurrentwindow();
    if (hosthooks.restore) return hosthooks.restore();
    traceDisplay("[INIT] restoring graphics\n");
    // Tested apart from the state, because a start that found no mode leaves the state at
    // NotStarted while its window may be open.
    if (mainwindowstate().open) closemainwindow();
    if (graphicsstate == GraphicsState::OnDisplay) {
        freerow();
        graphicsstate = GraphicsState::NotStarted;
        // With the display gone, a later report has nothing left to give up.
        abortgraphicshook = nullptr;
    }
    traceDisplay("[INIT] restore completed\n");
}

void pageflip() {
    releasecurrentwindow();
    if (hosthooks.flip) return hosthooks.flip();
    // With a single page there is nothing to present.
    if (!maindisplay.backwin) return;
    // Only a flip chain waits for the refresh; a copied page is shown at once.
    if (maindisplay.buffers > 1) platform::waitForRefresh();
    presentBackPage(maindisplay);
}

void applypalette(WinDisplay* display, int first, int count) {
    if (!display) display = &maindisplay;
    if (graphicsstate != GraphicsState::OnDisplay || display->depth > 8 || count <= 0) return;
    std::copy_n(libpalette.begin() + first, count, display->entries.begin() + first);
    // The range grows to span every change not yet shown: entries 10 to 14 and then 200 give 10 to
    // 200, with the untouched ones between. `palmin` starts past the last entry and `palmax` at
    // -1, so the first change sets both.
    display->palmin = std::min(display->palmin, first);
    display->palmax = std::max(display->palmax, first + count - 1);

    // No desktop shares this palette, so the device holds what was set and there is nothing to read back.
    if (!display->locked) return setwinpalette(*display);
    // The surface is locked, so the current window is released while the palette is set, and then
    // made current again.
    const WindowState state = getwindowstate();
    releasecurrentwindow();
    setwinpalette(*display);
    setwindowstate(state);
}

// The device stays owned by `maindisplay`; the result is null while there is none.
platform::DisplayDevice* getdirectdraw() {
    return maindisplay.ddraw.get();
}
