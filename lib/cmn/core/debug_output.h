// The quiet channels for tracing: the levelled log and `debugprintf`. The text console is in text_console.h. Any thread
// may trace.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "lib/cmn/core/text_format.h"

// One for each module that traces. Messages above its level are dropped.
struct DebugChannel {
    int32_t level = 0;
};

enum class DebugDestination { Nowhere, Debugger, StandardOutput, TextConsole };

// Writes to standard output and flushes it. Returns 1.
int32_t debugputs(std::string_view text);

inline std::atomic<DebugDestination> debugdestination = DebugDestination::StandardOutput;
inline std::atomic<int32_t (*)(std::string_view text)> debugoutput = debugputs;

// The text console is silent below 2; the frame-rate meter prints on it from 3.
inline std::atomic<int32_t> debuglevel = 2;

// Sends a finished text to `debugdestination`.
void debugwrite(std::string_view text);

// Without a channel the message always prints.
template <typename... Args>
void debuglog(const DebugChannel* channel, int32_t level, TextFormat<Args...> format, const Args&... args) {
    if (!channel || level <= channel->level) debugwrite(formattext(format, args...));
}

template <typename... Args>
int32_t debugprintf(TextFormat<Args...> format, const Args&... args) {
    return debugoutput.load()(formattext(format, args...));
}
