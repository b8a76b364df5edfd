/*
 * Routes window messages through a table sorted by id, with one handler for each id.
 * sendwinmessage queues a message or, on the window thread with notify, passes it straight to
 * windowproc, which looks up the handler and calls it. Lookup takes windowlock again inside
 * windowproc, so the lock must be re-entrant.
 */
#include "lib/win/core/win_messages.h"

#include <algorithm>
#include <array>
#include <span>

#include "lib/win/core/main_window.h"
#include "lib/win/core/window_trace.h"

namespace {

struct HandlerEntry {
    WinMessageId id{};
    WinMessageHandler handler = nullptr;
};

struct HandlerTable {
    std::span<HandlerEntry> used() { return std::span(entries).first(count); }

    std::array<HandlerEntry, 128> entries;  // sorted by id
    size_t count = 0;
};

HandlerTable handlers;

// Where the id is, or where it would go.
size_t placeOf(WinMessageId id) {
    // Callers must hold windowlock. With ids 3 and 7 in the table, 5 gets place 1.
    const std::span<HandlerEntry> used = handlers.used();
    return std::ranges::lower_bound(used, id, {}, &HandlerEntry::id) - used.begin();
}

bool holds(size_t place, WinMessageId id) {
    // The place may equal the count, so the range is tested before the entry is read.
    return place < handlers.count && handlers.entries[place].id == id;
}

}  // namespace

bool addwinmessagehandler(WinMessageId id, WinMessageHandler handler) {
    const ScopedLock hold(windowlock);
    const size_t place = placeOf(id);
    const bool present = holds(place, id);
    if (!handler) {
        if (!present) return false;
        std::shift_left(handlers.used().begin() + place, handlers.used().end(), 1);
        --handlers.count;
        return true;
    }
    if (!present) {
        if (handlers.count == handlers.entries.size()) return false;
        // The count grows first so that used() covers the free slot that the shift moves into.
        // Inserting 5 between 3 and 7 moves 7 from entry 1 to entry 2.
        ++handlers.count;
        std::shift_right(handlers.used().begin() + place, handlers.used().end(), 1);
    }
    handlers.entries[place] = {id, handler};
    return true;
}

WinMessageHandler findwinmessagehandler(WinMessageId id) {
    const ScopedLock hold(windowlock);
    const size_t place = placeOf(id);
    return holds(place, id) ? handlers.entries[place].handler : nullptr;
}

bool sendwinmessage(WinMessageId id, intptr_t lparam, uintptr_t wparam, bool notify) {
    tracewindow(WindowTrace::Messages, "sendwinmessage(%08x, %08lx, %08lx, %d)\n", id, lparam, wparam, notify);
    if (!notify || !iswindowthread()) return platform::postMessage({id, wparam, lparam});
    windowproc(id, wparam, lparam);
    return true;
}

intptr_t windowproc(WinMessageId id, uintptr_t wparam, intptr_t lparam) {
    // Held through the handler's call, so another thread that removes the handler waits until it
    // has returned.
    const ScopedLock hold(windowlock);
    const WinMessageHandler handler = findwinmessagehandler(id);
    tracewindow(handler ? WindowTrace::Messages : WindowTrace::Calls, "MSG=%08x [%08lx %08lx] %c", id, wparam, lparam,
                handler ? '=' : ';');
    intptr_t result = 0;
    const bool handled = handler && handler(id, wparam, lparam, result);
    tracewindow(handler ? WindowTrace::Handlers : WindowTrace::Calls, "\n");
    return handled ? result : 0;
}

void lockwindowthread() {
    enterlock(&windowlock);
}

void unlockwindowthread() {
    leavelock(&windowlock);
}
