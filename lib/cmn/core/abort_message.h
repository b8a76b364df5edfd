// Fatal reports: a broken precondition or an exhausted resource is shown with its source position, and the program
// ends with exit code 1. Any thread may report. A report returns to its caller only when `abortfilter` swallows it or
// another report is under way, so every caller goes on to return its failure value.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "lib/cmn/core/text_format.h"

struct CriticalSection;

struct SourcePosition {
    const char* path = nullptr;
    const char* function = nullptr;
    int32_t line = 0;
};

struct ErrorLocation {
    SourcePosition reporter;    // written by every report
    SourcePosition calledFrom;  // set only by code that wants its caller named
};

inline constinit thread_local ErrorLocation errorlocation;

// While this is off, the library's checks return their failure value silently. It is shared by all threads: to expect
// a miss, call a quiet form instead of switching it.
inline std::atomic<bool> errorreporting = true;
inline std::atomic<bool> abortlocation = true;  // append the source position to a report
inline std::atomic<bool> abortbreak = false;    // stop in the debugger

// Sees the text of every report first; returning false swallows it.
inline std::atomic<bool (*)(const char* text)> abortfilter = nullptr;

// Run in this order before the message box. The lock that the graphics hook returns, if any, is left after the box.
inline std::atomic<void (*)()> abortsoundhook = nullptr;
inline std::atomic<CriticalSection* (*)()> abortgraphicshook = nullptr;
inline std::atomic<void (*)()> aborttimerhook = nullptr;

// The post-mortem hook runs only after an allocator has counted an out-of-memory report.
inline std::atomic<void (*)()> abortdumphook = nullptr;
inline std::atomic<int32_t> outofmemorycount = 0;

// A checked format that also notes where it was written.
template <typename... Args>
struct LocatedFormat {
    consteval LocatedFormat(const char* format, const char* path = __builtin_FILE(),
                            const char* function = __builtin_FUNCTION(), int32_t line = __builtin_LINE())
        : text(format), position{path, function, line} {}
    TextFormat<Args...> text;
    SourcePosition position;
};

template <typename... Args>
using ReportFormat = LocatedFormat<std::type_identity_t<Args>...>;

// Reports a finished text.
void abortmessageat(const SourcePosition& position, std::string text);

// By convention a text reads "function - COMPLAINT IN CAPITALS\n". The caller's position is taken automatically.
template <typename... Args>
void abortmessage(ReportFormat<Args...> format, const Args&... args) {
    abortmessageat(format.position, formattext(format.text, args...));
}

// `abortmessage` for the checks that obey `errorreporting`.
template <typename... Args>
void reporterror(ReportFormat<Args...> format, const Args&... args) {
    if (errorreporting) abortmessage(format, args...);
}
