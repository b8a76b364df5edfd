/*
 * Fills the table of services that a driver module calls back through, mostly by forwarding to the
 * program's own tasks, messages and display. The module sees the main window through one shared
 * object, handed out only while that window is open. Lock notices hold the display lock and keep a
 * flag beside it, which other threads can read without waiting.
 */
#include "lib/glavn/driver_services.h"

#include <atomic>
#include <cstdio>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/main_window.h"
#include "lib/win/gfx/display.h"
#include "platform/clock.h"
#include "platform/gl/module_window.h"

namespace {

class MainModuleWindow final : public platform::ModuleWindow {
public:
    bool post(const platform::WindowMessage& message) override {
        return sendwinmessage(message.id, message.lparam, message.wparam);
    }
    void bringToFront() override { platform::raiseWindow(); }
    void show(const platform::Picture& picture) override { platform::showPicture(picture); }
    bool keyHeld(platform::ScanCode key) override { return keystate(key); }
    void signalRequestDone() override { requestDone_.signal(); }
    void waitUntilRequestDone() override { requestDone_.wait(); }
    void waitForRefresh() override { platform::waitForRefresh(); }

    // A frame that has missed its refresh is shown at once; waiting for the next would halve a slow machine's rate.
    void waitBeforeFlip() override {
        if (currentRefresh() == lastFlip_) platform::waitForRefresh();
        // Read again, because the wait has moved on to a later refresh; keeping the earlier number
        // would let the next flip through within the same one.
        lastFlip_ = currentRefresh();
    }

private:
    // The clock counts whole milliseconds, so the end of the current one decides: a wait that has just ended on a
    // refresh must count as being in it.
    static int64_t currentRefresh() {
        constexpr int64_t kRefreshesPerSecond = 60;
        // Refresh 1 is due at 16.67 ms, while the clock still reads 16: 17 * 60 / 1000 gives 1,
        // but 16 * 60 / 1000 would give 0.
        return (int64_t{platform::milliseconds()} + 1) * kRefreshesPerSecond / 1000;
    }

    platform::Event requestDone_;
    int64_t lastFlip_ = -1;
};

MainModuleWindow moduleWindow;
std::atomic<bool> surfaceHeld = false;

// The flag changes only while the lock is held. Cleared after the unlock, it could wipe out the
// mark of a thread that had just locked.
void notifyLock(bool locked) {
    if (locked) displaylock.lock();
    surfaceHeld = locked;
    if (!locked) displaylock.unlock();
}

void printMessage(DriverMessageKind kind, const char* text) {
    switch (kind) {
        case DriverMessageKind::Fatal: abortmessage("%s", text); break;
        case DriverMessageKind::TextConsole: monoprintf("%s", text); break;
        case DriverMessageKind::StandardOutput: std::fputs(text, stdout); break;
        case DriverMessageKind::Debugger: std::fputs(text, stderr); break;
    }
}

void passOnEvent(DriverEvent event) {
    void (*const callback)() = windowchangecallback;
    if (event == DriverEvent::DisplayChanged && callback) callback();
}

}  // namespace

const DriverServices driverservices = {
    .yield = [] { return dosystemtasks(); },
    .mainwindow = []() -> platform::ModuleWindow* { return mainwindowstate().open ? &moduleWindow : nullptr; },
    .sethandler = addwinmessagehandler,
    .gethandler = findwinmessagehandler,
    .sharedirectdraw = sharedirectdraw,
    .locknotify = notifyLock,
    .message = printMessage,
    .event = passOnEvent,
};

bool driverholdssurface() {
    return surfaceHeld;
}
