// Messages to the window thread, and the table of handlers through which other modules work on that thread. Any thread
// may post a message or change the table; handlers run on the window thread, under the window lock.
#pragma once

#include <cstdint>

#include "lib/win/core/locks.h"
#include "platform/window.h"

using WinMessageId = platform::MessageId;

// Returns true when it has dealt with the message; `result` starts at 0.
using WinMessageHandler = bool (*)(WinMessageId id, uintptr_t wparam, intptr_t lparam, intptr_t& result);

// Installs or replaces the handler of an id, or with null removes it. False for a 129th id and for removing an absent
// one.
bool addwinmessagehandler(WinMessageId id, WinMessageHandler handler);
WinMessageHandler findwinmessagehandler(WinMessageId id);

// Queues the message; false when there is no window. Mind the order: `lparam` comes first. With `notify`, a message
// sent by the window thread itself is handled at once.
bool sendwinmessage(WinMessageId id, intptr_t lparam, uintptr_t wparam, bool notify = false);

// Hands a message to its handler and returns the handler's result, 0 when nobody dealt with it.
intptr_t windowproc(WinMessageId id, uintptr_t wparam, intptr_t lparam);

inline CriticalSection windowlock;
void lockwindowthread();
void unlockwindowthread();
