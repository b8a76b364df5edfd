/*
 * Asks the display code, through a hook that may be null, whether a surface is locked, and reports
 * offending main-thread callers.
 */
#include "lib/win/core/surface_hooks.h"

#include "lib/cmn/core/abort_message.h"
#include "lib/win/core/threads.h"

bool issurfacelocked() {
    const auto locked = surfacehooks.surfaceLocked.load();
    return locked && locked();
}

bool checksurfacelock(std::string_view caller) {
    if (!isthread(kMainThread) || !surfacehooks.lockCheck || !issurfacelocked()) return true;
    abortmessage("%s - DO NOT CALL WITH SURFACE LOCKED\n", caller);
    return false;
}
