// The window thread's half of the display: it makes the device, sets modes and builds the pages, each at the request
// of the main thread, which waits meanwhile. Internal to the graphics library.
#pragma once

#include "lib/cmn/core/debug_output.h"
#include "lib/win/core/win_messages.h"
#include "lib/win/gfx/display.h"

inline DebugChannel displaylog;
inline constexpr int kDisplayTraceLevel = 1;

template <typename... Args>
void traceDisplay(TextFormat<Args...> format, const Args&... args) {
    debuglog(&displaylog, kDisplayTraceLevel, format, args...);
}

void addDisplayRequestHandlers();

// Posts `CreateDisplay`, or `SetDisplayMode` with a mode index, and waits for it; an inactive application waits until
// it is active again. Null on success, otherwise what went wrong.
const char* sendddrawrequest(WinMessageId request, intptr_t argument);

// Window thread, also as it stops.
void disposewindisplay(WinDisplay& display);
