// The trace channel that the window thread and the input handlers share. It is silent until its level is raised.
#pragma once

#include "lib/cmn/core/debug_output.h"

enum class WindowTrace : int32_t { Lifecycle = 1, Handlers, Messages, Calls, Loop, Creation };

inline DebugChannel windowchannel;

template <typename... Args>
void tracewindow(WindowTrace level, TextFormat<Args...> format, const Args&... args) {
    debuglog(&windowchannel, static_cast<int32_t>(level), format, args...);
}
