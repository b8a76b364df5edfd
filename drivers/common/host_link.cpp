/*
 * Keeps the program's services and window for the module, and carries the work of creating,
 * setting and releasing the display to the thread that is to do it. `openDisplayRequests` stores
 * the handlers and must come before `runDisplayRequest`, which either calls a handler directly or
 * posts a message and sleeps. In the second case `onDisplayMessage` runs the handler on the window
 * thread, leaves the outcome in `requests` and wakes the sleeper.
 */
#include "drivers/common/host_link.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "drivers/common/exports.h"
#include "platform/process.h"

HostLink host;

namespace {

constexpr std::array kDisplayMessages = {WinMessageId::CreateDisplay, WinMessageId::SetDisplayMode,
                                         WinMessageId::ReleaseDisplay};

struct Requests {
    DisplayRequestHandlers handlers;
    bool viaWindowThread = false;
    bool serving = false;
    bool succeeded = false;
};

Requests requests;
bool reportingFatalError = false;

bool serve(WinMessageId id, int32_t mode, int32_t buffers) {
    switch (id) {
        case WinMessageId::CreateDisplay: return requests.handlers.create();
        case WinMessageId::SetDisplayMode: return requests.handlers.setMode(mode, buffers);
        default: return requests.handlers.release();
    }
}

// The outcome is stored and `serving` is cleared before the signal, because the waiting thread
// reads `succeeded` as soon as it wakes.
bool onDisplayMessage(WinMessageId id, uintptr_t wparam, intptr_t lparam, intptr_t& result) {
    requests.serving = true;
    requests.succeeded = serve(id, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
    requests.serving = false;
    // Here 0 stands for success, the reverse of the handler's bool.
    result = requests.succeeded ? 0 : 1;
    host.window->signalRequestDone();
    return true;
}

void registerDisplayHandlers(WinMessageHandler handler) {
    for (const WinMessageId id : kDisplayMessages) host.services.sethandler(id, handler);
}

}  // namespace

// A zero value for the services keeps the earlier copy, while a zero window clears the pointer;
// both still count as handled.
bool setHostState(DriverStateId id, DriverStateValue value) {
    if (id == DriverStateId::Services && value) host.services = *reinterpret_cast<const DriverServices*>(value);
    if (id == DriverStateId::MainWindow) host.window = reinterpret_cast<platform::ModuleWindow*>(value);
    return id == DriverStateId::Services || id == DriverStateId::MainWindow;
}

platform::ModuleWindow* findMainWindow() {
    if (host.services.mainwindow) host.window = host.services.mainwindow();
    return host.window;
}

// The services must have arrived by now: whether `sethandler` exists is looked at only here, and
// without it requests run on the caller's thread.
void openDisplayRequests(const DisplayRequestHandlers& handlers, bool viaWindowThread) {
    requests = {.handlers = handlers, .viaWindowThread = viaWindowThread && host.services.sethandler};
    if (requests.viaWindowThread) registerDisplayHandlers(onDisplayMessage);
}

bool runDisplayRequest(WinMessageId id, int32_t mode, int32_t buffers) {
    // A fatal error inside a handler releases the display from there. Posting would wait for this very thread.
    if (!requests.viaWindowThread || requests.serving) return serve(id, mode, buffers);

    host.window->bringToFront();
    if (!host.window->post({id, static_cast<uintptr_t>(mode), buffers})) {
        // The window has gone, and its thread with it; what was made must still be released.
        return id == WinMessageId::ReleaseDisplay && serve(id, mode, buffers);
    }
    host.window->waitUntilRequestDone();
    return requests.succeeded;
}

void unregisterDisplayHandlers() {
    if (requests.viaWindowThread) registerDisplayHandlers(nullptr);
    requests.viaWindowThread = false;
}

bool isServingRequest() {
    return requests.serving;
}

void notifyLock(bool locked) {
    if (host.services.locknotify) host.services.locknotify(locked);
}

void shareDisplay(const platform::DisplayDevice* device) {
    if (host.services.sharedirectdraw) host.services.sharedirectdraw(device);
}

bool keepWaiting() {
    return !host.services.yield || host.services.yield() >= 0;
}

// The restore may fail and report in its turn. The flag is never cleared, so that inner call
// returns at once instead of recursing.
void reportFatalError(const std::string& text) {
    if (reportingFatalError) return;
    reportingFatalError = true;
    std::fputs(text.c_str(), stderr);
    if (GLAVEN_restore() && host.services.message) host.services.message(DriverMessageKind::Fatal, text.c_str());
    // A fatal error that ended with success would look like a normal exit to whoever started the game.
    platform::exitImmediately(EXIT_FAILURE);
}

// Text that does not start with a number gives 0, and `12abc` gives 12, so a result does not prove
// that the variable held a number.
std::optional<int32_t> environmentNumber(std::string_view name) {
    const std::optional<std::string> text = platform::environmentValue(name);
    if (!text) return std::nullopt;
    return static_cast<int32_t>(std::strtol(text->c_str(), nullptr, 10));
}
