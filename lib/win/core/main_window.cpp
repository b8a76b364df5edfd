/*
 * Runs the program's one window on a thread of its own. `openmainwindow` stores the wanted size,
 * starts `windowthread` and runs system tasks until `phase` leaves `Opening`. The window thread
 * then passes its messages to the handlers until a `StopWindowThread` message ends the loop, and
 * it destroys the window itself. `phase` is the handshake between the two threads, and
 * `placement`, under its lock, holds the rectangle last asked for. A quit message does not end the
 * loop; it calls the quit function or adds a system task that ends the program.
 */
#include "lib/win/core/main_window.h"

#include <array>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/mouse.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/win_messages.h"
#include "lib/win/core/window_trace.h"
#include "platform/process.h"

namespace {

constexpr int32_t kExitTaskDelay = 10;
constexpr intptr_t kDenyPowerChange = 0x424D5144;

// The main thread sets `Opening`, and the window thread answers with `Open`, or with `Closed` when
// it fails or ends. The main thread sets `Closed` itself only when no thread could be created.
enum class WindowPhase { Closed, Opening, Open };

// The main thread's own, but for the title, which the window thread reads while it opens.
struct WindowOwner {
    std::array<char, 64> title{};
    ThreadRecord thread;
    // The handlers outlast a window, so they are added on the first opening only.
    bool handlersAdded = false;
};

// The window thread's own.
struct MessageLoop {
    bool stopRequested = false;
    // The state `lib_activate` last saw, so that a second loss of focus in a row is not reported.
    bool activated = false;
};

WindowOwner owner;
MessageLoop loop;

std::atomic<WindowPhase> phase = WindowPhase::Closed;
std::atomic<bool> applicationActive = false;
std::atomic<void (*)(bool)> activateCallback = nullptr;
// Each new thread starts with false, and only `windowthread` sets its own copy.
constinit thread_local bool onWindowThread = false;

CriticalSection placementLock;
MainWindowState placement;

// The library's handlers

void notifyWindowChange() {
    // Loaded once, so the pointer tested is the pointer called even if another thread changes it
    // in between.
    const auto callback = windowchangecallback.load();
    if (callback && !mainwindowstate().fullscreen) callback();
}

bool lib_windestroyed(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    tracewindow(WindowTrace::Handlers, "lib_windestroyed");
    return false;
}

bool lib_winchange(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    tracewindow(WindowTrace::Handlers, "lib_winchange");
    notifyWindowChange();
    return false;
}

bool lib_paint(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    tracewindow(WindowTrace::Handlers, "lib_paint");
    notifyWindowChange();
    result = 1;
    return true;
}

bool lib_activateapp(WinMessageId, uintptr_t active, intptr_t, intptr_t&) {
    tracewindow(WindowTrace::Handlers, "lib_activateapp (%s)", active ? "active" : "inactive");
    applicationActive = active != 0;
    return false;
}

// The high half of the parameter is set while the window is minimised.
bool lib_activate(WinMessageId, uintptr_t wparam, intptr_t, intptr_t&) {
    // 0x00000001 is active; 0x00010001, activated while minimised, counts as inactive.
    const bool active = (wparam & 0xFFFF) != 0 && wparam >> 16 == 0;
    const bool wasActive = std::exchange(loop.activated, active);
    // The desktop tells of the focus alone, and for the program's one window that is the application's activity too.
    applicationActive = active;
    if (active || wasActive) {
        tracewindow(WindowTrace::Handlers, "lib_activate (%s)", active ? "active" : "inactive");
        if (const auto callback = activateCallback.load()) callback(active);
    }
    // Their releases will go to another window.
    if (!active) clearkeystates();
    return true;
}

bool lib_close(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    tracewindow(WindowTrace::Handlers, "lib_close");
    // The window stays open for now: the loop hands the quit message to `handleQuit`, which
    // decides what follows.
    sendwinmessage(WinMessageId::Quit, 0, 0);
    return true;
}

bool lib_power(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    tracewindow(WindowTrace::Handlers, "lib_power");
    result = kDenyPowerChange;
    return true;
}

bool lib_stopthread(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    tracewindow(WindowTrace::Handlers, "lib_stopthread");
    // The loop sees this only after the current message has been handled.
    loop.stopRequested = true;
    return true;
}

void addLibraryHandlers() {
    addwinmessagehandler(WinMessageId::ActivateApp, lib_activateapp);
    addwinmessagehandler(WinMessageId::Activate, lib_activate);
    addwinmessagehandler(WinMessageId::Size, lib_winchange);
    addwinmessagehandler(WinMessageId::Move, lib_winchange);
    addwinmessagehandler(WinMessageId::Close, lib_close);
    addwinmessagehandler(WinMessageId::Destroy, lib_windestroyed);
    addwinmessagehandler(WinMessageId::Paint, lib_paint);
    addwinmessagehandler(WinMessageId::StopWindowThread, lib_stopthread);
    addwinmessagehandler(WinMessageId::Power, lib_power);
    addkeyboardhandlers();
    addmousehandlers();
}

// The window thread

int32_t windowsexittask(intptr_t, int32_t) {
    tracewindow(WindowTrace::Lifecycle, "System task forcing exit.\n");
    if (const auto release = surfacehooks.releaseWindow.load()) release();
    // Taken off the list before the exit, so that system tasks run while the program ends do not
    // start it again.
    removesystemtask(windowsexittask);
    exitprogram();
}

void handleQuit() {
    if (const auto quit = applicationquitfunc.load()) {
        tracewindow(WindowTrace::Lifecycle, "quit message recieved - calling applicationquitfunc\n");
        quit();
    } else {
        tracewindow(WindowTrace::Lifecycle, "quit message recieved - installing windowsexittask\n");
        // This runs on the window thread, which cannot wait for its own end, so the exit is left
        // to whichever thread runs the system tasks.
        addsystemtask(windowsexittask, 1, kExitTaskDelay);
    }
}

bool createmainwindow() {
    const MainWindowState wanted = mainwindowstate();
    tracewindow(WindowTrace::Creation, "[WIND] creating new window @ %d,%d size=%dx%d\n", wanted.x, wanted.y,
                wanted.width, wanted.height);
    // Only the size reaches the platform; the position is just traced.
    if (!platform::openWindow(owner.title.data(), {wanted.width, wanted.height})) return false;
    tracewindow(WindowTrace::Creation, "[WIND] created new window\n");
    clearcapslock();
    return true;
}

void runMessageLoop() {
    tracewindow(WindowTrace::Lifecycle, "[WIND] starting message loop\n");
    while (!loop.stopRequested) {
        const platform::WindowMessage message = platform::nextMessage();
        tracewindow(WindowTrace::Loop, "GetMsg@%08x::\n", getticks());
        if (message.id == WinMessageId::Quit) {
            handleQuit();
        } else {
            windowproc(message.id, message.wparam, message.lparam);
            tracewindow(WindowTrace::Loop, "GMDone@%08x!!\n", getticks());
        }
    }
    tracewindow(WindowTrace::Lifecycle, "message loop terminated\n");
}

void destroyMainWindow() {
    // The surfaces go before the window they belong to.
    if (const auto dispose = surfacehooks.dispose.load()) {
        tracewindow(WindowTrace::Lifecycle, "Dispose library DirectDraw\n");
        dispose();
    }
    tracewindow(WindowTrace::Lifecycle, "Destroy window\n");
    // Called directly, because the loop has ended and would not fetch a posted message.
    windowproc(WinMessageId::Destroy, 0, 0);
    platform::closeWindow();
}

void windowthread() {
    onWindowThread = true;
    // The previous window thread left `stopRequested` set, which would end the new loop at once.
    loop = {};
    if (createmainwindow()) {
        // Set before `phase`, so that `isappactive` answers yes as soon as the window counts as
        // open.
        applicationActive = true;
        phase = WindowPhase::Open;
        runMessageLoop();
        destroyMainWindow();
    }
    // Comes last, after the window is gone: the main thread waits for this before it joins the
    // thread or opens another window.
    phase = WindowPhase::Closed;
}

// The main thread

void runTasksWhile(WindowPhase waitedOut) {
    while (phase == waitedOut) dosystemtasks();
}

void stopWindowThread() {
    if (phase == WindowPhase::Open) {
        tracewindow(WindowTrace::Loop, "[WIND] stopping main window thread\n");
        sendwinmessage(WinMessageId::StopWindowThread, 0, 0);
        // The window thread can neither wait for itself nor join itself. The next `openmainwindow`
        // joins it instead.
        if (onWindowThread) return;
        runTasksWhile(WindowPhase::Open);
        tracewindow(WindowTrace::Loop, "[WIND] main window has closed\n");
    }
    // Also reached with the window already closed, to join a thread that has ended by itself.
    jointhread(owner.thread);
}

void setFullscreen(bool fullscreen) {
    const ScopedLock hold(placementLock);
    placement.fullscreen = fullscreen;
}

bool warnOfMissingProbe(std::string_view name) {
    monoprintf("WARNING:  %s NOT IMPLEMENTED IN LIBRARY.\n", name);
    return true;
}

}  // namespace

bool singleinstance(std::string_view name) {
    // The first name stays the title. At most 63 characters are copied, so the zeroed array keeps
    // its terminator.
    if (owner.title.front() == '\0') name.copy(owner.title.data(), owner.title.size() - 1);
    if (platform::claimInstance(name.empty() ? owner.title.data() : name)) return false;
    if (exitwhenrunning) exitprogram();
    return true;
}

bool openmainwindow(int32_t width, int32_t height, bool fullscreen) {
    tracewindow(WindowTrace::Calls, "[WIND] openmainwindow(%d,%d,%d)\n", width, height, fullscreen);
    if (!std::exchange(owner.handlersAdded, true)) addLibraryHandlers();
    if (const MainWindowState current = mainwindowstate(); current.open && current.fullscreen != fullscreen) {
        centremainwindow(width, height);
        return true;
    }

    // There is only ever one window, so the old one closes before the new one opens rather than during the handshake.
    stopWindowThread();
    setFullscreen(fullscreen);
    setmainwindowrect(0, 0, width, height);
    // Must precede the thread's creation: set afterwards, it could overwrite the new thread's
    // `Open` or `Closed`, and the wait below would not end.
    phase = WindowPhase::Opening;
    if (!createthread(windowthread, kDefaultStackSize, ThreadPriority::AboveNormal, owner.thread)) {
        phase = WindowPhase::Closed;
    }
    runTasksWhile(WindowPhase::Opening);
    if (phase != WindowPhase::Open) {
        // Opening failed, but the thread's record still has to be joined.
        jointhread(owner.thread);
        return false;
    }
    if (!fullscreen) centremainwindow(width, height);
    return true;
}

void closemainwindow() {
    if (phase != WindowPhase::Open) return;
    tracewindow(WindowTrace::Calls, "[WIND] closemainwindow\n");
    // A callback that is still set is taken to mean that the sound library is running.
    if (activateCallback.load()) abortmessage("closemainwindow - YOU MUST SHUT DOWN AUDIO FIRST.  CALL SNDrestore()\n");
    stopWindowThread();
}

MainWindowState mainwindowstate() {
    const ScopedLock hold(placementLock);
    // Worked out at each call, because `setmainwindowrect` rebuilds the structure with `open`
    // false.
    placement.open = phase == WindowPhase::Open;
    return placement;
}

bool isappactive() {
    // `applicationActive` can stay true after the window has closed, so the phase is tested too.
    return applicationActive && phase == WindowPhase::Open;
}

bool iswindowthread() {
    return onWindowThread;
}

void setmainwindowrect(int32_t x, int32_t y, int32_t width, int32_t height) {
    const ScopedLock hold(placementLock);
    placement = {.fullscreen = placement.fullscreen, .x = x, .y = y, .width = width, .height = height};
}

void centremainwindow(int32_t width, int32_t height) {
    // A 640x480 window on a 1920x1080 desktop goes to 640,300. One larger than the desktop gets a
    // negative position.
    const platform::Size screen = getscreensize();
    setmainwindowrect((screen.width - width) / 2, (screen.height - height) / 2, width, height);
}

void fillscreenmainwindow() {
    const platform::Size screen = getscreensize();
    setmainwindowrect(0, 0, screen.width, screen.height);
}

platform::Size getscreensize() {
    return platform::desktopSize();
}

// Null takes the callback away, which `closemainwindow` requires before it will close the window.
void setactivatecallback(void (*callback)(bool active)) {
    activateCallback = callback;
}

bool detectdirectdraw() {
    return warnOfMissingProbe("detectdirectdraw");
}

bool detectdirect3d() {
    return warnOfMissingProbe("detectdirect3d");
}

bool detectdirectsound() {
    return warnOfMissingProbe("detectdirectsound");
}
