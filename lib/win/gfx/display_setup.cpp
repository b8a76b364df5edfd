/*
 * Carries display requests from a waiting caller to the window thread and does the work there.
 * sendddrawrequest posts a message and polls a shared state until a handler reports the outcome.
 * The create handler replaces the device and reads its modes; the mode handler takes down the old
 * pages, sets the mode and builds new pages, so a device has to exist first. Pages are built and
 * removed under the display lock, and a serial number changes whenever the device is made,
 * released or replaced.
 */
#include "lib/win/gfx/display_setup.h"

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/gfx/display_surfaces.h"
#include "lib/win/gfx/video_window.h"
#include "platform/window.h"

namespace {

constexpr platform::DisplayMode kDefaultMode{640, 480, 16};
constexpr int kMostPages = 2;
constexpr int kPostponedWaitMs = 100;

// Postponed means that the window thread turned the request down because the application was
// inactive. That message is used up, so the requester has to post it again.
enum class RequestState { Postponed, Done, Outstanding };

// The window thread writes the result before the state; the requester polls the state.
std::atomic<RequestState> grfop_pending = RequestState::Done;
// Points at a string literal, or is null for success, so the text stays valid after the handler
// has returned.
std::atomic<const char*> requestResult = nullptr;
// Goes up by one at a creation and by one at a release, so replacing a held device moves it by
// two.
std::atomic<int> deviceSerial = 0;

void finishRequest(const char* failure) {
    requestResult = failure;
    grfop_pending = RequestState::Done;
}

bool postRequest(WinMessageId request, intptr_t argument) {
    // Set before the message goes out: the window thread may finish first, and a later write would
    // cover its Done and leave the requester polling for ever.
    grfop_pending = RequestState::Outstanding;
    if (sendwinmessage(request, argument, 0)) return true;
    abortmessage("initgraphics - FAILED TO SEND MESSAGE TO WINDOW THREAD.\n");
    return false;
}

void createwindirectdraw(WinDisplay& display) {
    traceDisplay("[DDRAW] create %s\n", graphicssettings.flags & kGraphicsEmulationOnly ? "HEL" : "default HAL");
    display.ddraw = std::make_unique<platform::DisplayDevice>(graphicssettings.offeredModes);
    ++deviceSerial;
}

// The list lives beside the device that it describes and goes with it, so it takes nothing from the memory classes.
void accesswindisplay(WinDisplay& display) {
    for (const platform::DisplayMode& mode : display.ddraw->modes()) {
        traceDisplay("[DDRAW]   %4dx%4dx%2d\n", mode.width, mode.height, mode.bitsPerPixel);
        display.modes.push_back({mode});
    }
}

// The display's size is what was asked for; it shrinks to a smaller mode, and sits in the middle of a larger one.
bool setwindisplaymode(WinDisplay& display, int index) {
    platform::DisplayDevice& device = *display.ddraw;
    if (display.fullscreen) {
        // A negative index or an empty list selects kDefaultMode, and an index past the end falls
        // back to entry 0. With 5 modes, index 3 takes entry 3, index 7 takes entry 0 and index -1
        // takes 640x480x16.
        const bool listed = index >= 0 && !display.modes.empty();
        const platform::DisplayMode wanted =
            listed ? display.modes[index < std::ssize(display.modes) ? index : 0].mode : kDefaultMode;
        const bool set = device.setMode(wanted);
        traceDisplay("[DDRAW] setdisplaymode requested %dx%dx%d, and got %dx%dx%d\n", wanted.width, wanted.height,
                     wanted.bitsPerPixel, device.mode().width, device.mode().height, device.mode().bitsPerPixel);
        if (!set) return false;
    } else {
        // The window's picture is the primary surface itself, so a windowed display has no offset on the desktop.
        centremainwindow(display.width, display.height);
        device.useDesktop(display.width, display.height);
    }
    const platform::DisplayMode& mode = device.mode();
    // Shrinking comes before the offsets, which therefore cannot be negative. A 640x480 display in
    // an 800x600 mode gets offsets 80 and 60; a 1024x768 one is cut to 800x600 with offsets 0.
    display.width = std::min(display.width, mode.width);
    display.height = std::min(display.height, mode.height);
    display.offsetx = (mode.width - display.width) / 2;
    display.offsety = (mode.height - display.height) / 2;
    display.depth = display.pixeldepth = mode.bitsPerPixel;
    display.modeindex = index;
    return true;
}

// Only records that this display filled: a 3D driver uses the same two.
void removewindisplay(WinDisplay& display) {
    const ScopedLock hold(displaylock);
    if (display.backwin) {
        // With a back surface the page record is the window itself. Without one the page came from
        // createwindow and getbackwindow() holds a copy, so the library window has to be purged.
        if (display.backsurface) {
            freevideowindow(display.backwin);
        } else {
            purgewindow(display.backwin);
        }
        getbackwindow() = {};
    }
    if (display.frontwin) {
        freevideowindow(display.frontwin);
        getfrontwindow() = {};
    }
    display.frontwin = display.backwin = nullptr;
    // Surfaces go after their windows: freevideowindow may first have to release a current window
    // that still draws on one of them.
    display.backsurface.reset();
    display.primary.reset();
}

WIND* makePageWindow(const WinDisplay& display, DisplayPage page, platform::Surface& surface) {
    return makevideowindow(display.width, display.height, surface.pitch(), display.pixeldepth, page, surface.pixels(),
                           &surface);
}

void makeBackPage(WinDisplay& display) {
    if (display.libback) {
        traceDisplay("[DDRAW] attempting to use library window\n");
        display.backwin = createwindow(display.width, display.height, display.pixeldepth, display.memtype);
        if (display.backwin) getbackwindow() = *display.backwin;
        return;
    }
    // The buffers of a flip chain trade places, so they are alike.
    const bool chained = display.buffers > 1;
    // With two buffers in an 800x600 mode, a 640x480 display gets an 800x600 back surface, while
    // its window stays 640x480.
    display.backsurface.reset(makesurface(display, chained ? display.primary->width() : display.width,
                                          chained ? display.primary->height() : display.height));
    display.backwin = makePageWindow(display, DisplayPage::Back, *display.backsurface);
}

const char* configwindisplay(WinDisplay& display) {
    if (display.locked) abortmessage("initgraphics - CONFIG DISPLAY WHILE SURFACE LOCKED, PLEASE REPORT.\n");
    const ScopedLock hold(displaylock);
    // A count of 0 or less becomes 1, and more than two is refused before any surface is made. A
    // 3D display then gets two pages and a single buffer, whatever was asked for.
    display.pages = std::max(display.pages, 1);
    if (display.pages > kMostPages) return "ONLY 1 OR 2 VIDEO PAGES SUPPORTED.";
    if (display.special3d) {
        display.dramback = true;
        display.pages = kMostPages;
        display.buffers = 1;
    } else if (display.libback) {
        display.sysback = display.dramback = true;
    }

    display.ddraw->setPalette(0, display.entries);
    // The primary surface has the size of the mode, the front window that of the display, which
    // may be smaller.
    display.primary.reset(makesurface(display, display.ddraw->mode().width, display.ddraw->mode().height));
    display.frontwin = makePageWindow(display, DisplayPage::Front, *display.primary);
    if (!display.frontwin) return "FAILED TO CREATE PRIMARY SURFACE";
    if (display.pages > 1) makeBackPage(display);
    showPrimarySurface(display);
    traceDisplay("[DDRAW] New video mode: %3dx%3dx%2d(%2d) [%4d] %1dpg %c%c%c%c\n", display.width, display.height,
                 display.depth, display.pixeldepth, display.frontwin->pitch, display.pages, ' ',
                 display.libback ? 'L' : (display.dramback ? 'D' : 'V'), display.sysback ? 'B' : ' ',
                 display.buffers > 1 ? 'F' : ' ');
    return nullptr;
}

const char* changeMode(WinDisplay& display, int index) {
    removewindisplay(display);
    // Taking the pages down is all that kNoModeIndex asks for, and it succeeds even without a
    // device.
    if (index == kNoModeIndex) return nullptr;
    if (!display.ddraw) return "DIRECTDRAW IS NOT INITIALIZED";
    if (!setwindisplaymode(display, index)) return "MODE";
    if (const char* failure = configwindisplay(display)) return failure;
    // Loaded once, so that the pointer tested is the pointer called. It runs only when the new
    // pages are in place.
    if (const auto changed = windowchangecallback.load()) changed();
    return nullptr;
}

bool lib_initgraphics(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    // While the application is inactive the old device is left untouched and the request goes back
    // to the requester, which posts it again later.
    if (!isappactive()) {
        platform::raiseWindow();
        grfop_pending = RequestState::Postponed;
        return true;
    }
    disposewindisplay(maindisplay);
    createwindirectdraw(maindisplay);
    accesswindisplay(maindisplay);
    finishRequest(nullptr);
    return true;
}

bool lib_setdisplaymode(WinMessageId, uintptr_t, intptr_t index, intptr_t&) {
    if (isappactive()) {
        finishRequest(changeMode(maindisplay, static_cast<int>(index)));
    } else {
        grfop_pending = RequestState::Postponed;
    }
    return true;
}

}  // namespace

void addDisplayRequestHandlers() {
    addwinmessagehandler(WinMessageId::CreateDisplay, lib_initgraphics);
    addwinmessagehandler(WinMessageId::SetDisplayMode, lib_setdisplaymode);
}

const char* sendddrawrequest(WinMessageId request, intptr_t argument) {
    // Stays in place until a handler finishes the request, so it is also the answer when a
    // repeated post fails.
    requestResult = "SEND";
    releasecurrentwindow();  // a held lock would block the window thread
    // A request that could not be posted ends at once with "SEND", rather than waiting for an answer that never comes.
    bool posted = postRequest(request, argument);
    while (posted && grfop_pending != RequestState::Done) {
        sleepms(1);
        if (isthread(kMainThread)) dosystemtasks();
        // While the application stays inactive the state remains Postponed and each round waits
        // again; the request is posted anew only once the application is active.
        if (grfop_pending != RequestState::Postponed) continue;
        sleepms(kPostponedWaitMs);
        if (isappactive()) {
            platform::raiseWindow();
            posted = postRequest(request, argument);
        }
    }
    const char* failure = requestResult;
    traceDisplay("[INIT] message processed (%s)\n", failure ? failure : "okay");
    return failure;
}

void disposewindisplay(WinDisplay& display) {
    // removewindisplay takes the same lock again on this thread, so the lock has to allow nesting.
    const ScopedLock hold(displaylock);
    if (!display.ddraw) return;
    traceDisplay("[DDRAW] disposewindisplay\n");
    removewindisplay(display);
    display.modes.clear();
    display.ddraw.reset();
    ++deviceSerial;
}

// Gives the main display its own copy of the device, or with null just drops the one it has. The
// old device's pages are released before either.
void sharedirectdraw(const platform::DisplayDevice* device) {
    const ScopedLock hold(displaylock);
    const bool held = maindisplay.ddraw != nullptr;
    disposewindisplay(maindisplay);
    if (!device) {
        // A drop tells the holders even when there was nothing to release.
        if (!held) ++deviceSerial;
        return;
    }
    maindisplay.ddraw = std::make_unique<platform::DisplayDevice>(*device);
    ++deviceSerial;
}

int getddrawserial() {
    return deviceSerial;
}
