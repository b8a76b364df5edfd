// close_window WINDOW: asks that window of the display named by DISPLAY to close, as the close button of a window
// manager does, so that a test can close the game's window where no window manager runs.
// close_window --maps: prints "ready" and then each window that is shown on that display, until it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int watchMaps(Display* display) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        std::printf("%lu\n", event.xmap.window);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: close_window WINDOW | close_window --maps\n", stderr);
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("close_window: no display\n", stderr);
        return 1;
    }
    if (std::strcmp(argv[1], "--maps") == 0) return watchMaps(display);
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
