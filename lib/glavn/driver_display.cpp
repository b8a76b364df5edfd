#include "lib/glavn/driver_display.h"

#include <array>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_services.h"
#include "lib/win/core/main_window.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/display_surfaces.h"
#include "lib/win/gfx/video_window.h"

namespace {

constexpr int32_t kBuffers = 2;

// Two display heights are not sizes but ask for a fixed entry of the module's mode table.
constexpr std::array<std::pair<int, int32_t>, 2> kModesByHeight = {{{502, 17}, {822, 18}}};

struct DriverDisplay {
    bool started = false;
    const DriverLock* heldLock = nullptr;
};

DriverDisplay driver;

int32_t runDriverIdle(intptr_t, int32_t) {
    setdriverstate(DriverStateId::Idle);
    return 0;
}

void stopDriverAtExit() {
    stopdriver(true);
}

int32_t modeFor(const DisplaySize& size) {
    for (const auto& [height, mode] : kModesByHeight) {
        if (size.height == height) return mode;
    }
    const int32_t found = finddrivermode(size.width, size.height, size.depth, kBuffers, true);
    return found != 0 ? found : kDriverMode640x480;
}

uint8_t depthOf(PixelFormatCode lockFormat) {
    switch (lockFormat) {
        case PixelFormatCode::Indexed8: return 8;
        case PixelFormatCode::Argb1555:
        case PixelFormatCode::Rgb555: return 15;
        case PixelFormatCode::Rgb888:  // a surface has four bytes for each such pixel
        case PixelFormatCode::Argb8888: return 32;
        default: return 16;
    }
}

const DriverLock* lockDriverSurface(uint8_t surfacenum) {
    return glaven.window(static_cast<DriverSurface>(surfacenum)) ? glaven.lockwindow() : nullptr;
}

bool describeDriverSurface(uint8_t surfacenum, WIND& window) {
    const DriverLock* lock = lockDriverSurface(surfacenum);
    if (lock) {
        const uint8_t depth = depthOf(lock->format);
        window = {.id = kWindowTag,
                  .width = lock->width,
                  .height = lock->height,
                  .maxx = lock->width,
                  .maxy = lock->height,
                  .bpp = depth,
                  .type = shapetypeofbpp(depth),
                  .surfacenum = surfacenum,
                  .base = lock->pixels,
                  .pitch = lock->pitch};
        glaven.unlockwindow(lock);
    }
    glaven.window(DriverSurface::None);
    return lock && allocWindowRuns(window, 0);
}

void forgetPages() {
    for (WIND* page : {&getfrontwindow(), &getbackwindow()}) {
        removeWindowRuns(*page);
        *page = {};
    }
}

bool setUpPages() {
    forgetPages();
    graphicsstate = GraphicsState::OnDriver;
    WIND& front = getfrontwindow();
    if (!fxsetupwindow(kDriverFrontSurface, nullptr, front)) return false;
    if (graphicssettings.pages > 1 && !fxsetupwindow(kDriverBackSurface, nullptr, getbackwindow())) return false;
    displaysize = {front.width, front.height, front.bpp};
    return true;
}

}  // namespace

bool inithal() {
    // Hooks installed now would start the display on a module's empty entry points.
    if (!glaven.about) {
        abortmessage("inithal - MUST SET GLAVEN DRIVER BEFORE CALLING INITHAL.\n");
        return false;
    }
    hosthooks = {.restore = fxrestore,
                 .setMode = fxinitgraphics,
                 .lock = fxlockwindow,
                 .flip = [] { fxpageflip(); },
                 .setUpWindow = fxsetupwindow};
    return true;
}

bool restorehal() {
    if (graphicsstate != GraphicsState::NotStarted) {
        abortmessage("restorehal - DO NOT CALL WHILE GRAPHICS INITIALIZED.\n");
        return false;
    }
    hosthooks = {};
    return true;
}

bool startdriver(bool windowed) {
    const DisplaySize defaults = withDisplayDefaults(displaysize);
    displaysize.width = defaults.width;
    displaysize.height = defaults.height;
    if (driver.started) return true;
    if (!glaven.init) return false;
    if (!mainwindowstate().open && !openmainwindow(displaysize.width, displaysize.height, !windowed)) return false;

    setdriverstate(DriverStateId::Windowed, windowed);
    setdriverstate(DriverStateId::MainWindow, driverservices.mainwindow());
    setdriverstate(DriverStateId::Services, &driverservices);
    if (!glaven.init()) {
        closemainwindow();
        return false;
    }
    if (setdriverstate(DriverStateId::Idle)) addsystemtask(runDriverIdle, 1, 1);
    addexitfunction(stopDriverAtExit);
    installDisplayHooks();
    return driver.started = true;
}

void stopdriver(bool closeWindow) {
    // Cleared first: a fatal report from inside `restore` comes back here.
    if (!std::exchange(driver.started, false)) return;
    if (setdriverstate(DriverStateId::Idle)) removesystemtask(runDriverIdle);
    glaven.restore();
    driver.heldLock = nullptr;
    if (closeWindow) closemainwindow();
}

void setdisplaysize(int width, int height, int depth) {
    displaysize = {width ? width : 640, height ? height : 480, depth ? depth : 16};
    if (graphicsstate == GraphicsState::NotStarted) initrow();
}

bool fxinitgraphics(int width, int height, int depth) {
    if (!memorySystemReady()) return false;
    const DisplaySize wanted = withDisplayDefaults({width, height, depth});
    setdisplaysize(wanted.width, wanted.height, wanted.depth);
    if (graphicsstate == GraphicsState::NotStarted) {
        if (!startdriver(!(graphicssettings.flags & kGraphicsFullScreen))) return false;
        addexitfunction(fxrestore);
    } else {
        releasecurrentwindow();  // its surface is about to go
    }
    // A refused mode is reported as a failed start, so that the shell can fall back to another path; taken as a
    // success, it would leave pages described from surfaces that were never made.
    return glaven.setvideomode(modeFor(wanted), kBuffers, true) && setUpPages();
}

void fxrestore() {
    // The first mode set may have failed, and the game may since have started the library's own display.
    if (graphicsstate == GraphicsState::OnDriver) {
        releasecurrentwindow();
        graphicsstate = GraphicsState::NotStarted;
        stopdriver(true);
        forgetPages();
        abortgraphicshook = nullptr;
    } else {
        stopdriver(true);
    }
    // The row space was reserved for this display; the library's own display, when it runs now, keeps it until its own
    // restore. Left reserved, it would outlive the memory that holds it.
    if (graphicsstate == GraphicsState::NotStarted) freerow();
}

bool fxlockwindow(WIND* window) {
    if (const DriverLock* lock = std::exchange(driver.heldLock, nullptr)) {
        glaven.unlockwindow(lock);
        glaven.window(DriverSurface::None);
    }
    if (maindisplay.locked) unlocksurface(maindisplay);
    if (!window || window->surfacenum == kMemoryWindowSurface) return true;
    if (window->surfacenum == kVideoWindowSurface)
        return !window->surface || locksurface(maindisplay, window->surface, window);

    driver.heldLock = lockDriverSurface(window->surfacenum);
    if (!driver.heldLock) return false;
    window->base = driver.heldLock->pixels;
    window->pitch = driver.heldLock->pitch;
    return true;
}

bool fxpageflip() {
    fxlockwindow(nullptr);
    return glaven.pageflip();
}

bool fxsetupwindow(uint8_t surfacenum, platform::Surface* surface, WIND& window) {
    if (surfacenum == kMemoryWindowSurface) return false;
    if (surfacenum != kVideoWindowSurface) return describeDriverSurface(surfacenum, window);
    const SurfaceInfo info = getsurfaceinfo(surface);
    return initvideowindow(window, info.width, info.height, info.pitch, info.depth, info.pixels, surface);
}
