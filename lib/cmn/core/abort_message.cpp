#include "lib/cmn/core/abort_message.h"

#include <algorithm>

#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/threads.h"
#include "platform/process.h"

namespace {

constexpr size_t kLongestMessage = 511;
constexpr size_t kLongestLocationLine = 255;
// Not 0: a report ends the program because something failed, and whoever started it should be told so.
constexpr int32_t kFatalExitCode = 1;

std::atomic<bool> reportInProgress = false;

// The compiler names every file with the same prefix as this one; a reader wants the path within the project.
std::string_view projectPath(std::string_view path) {
    constexpr std::string_view kThisFile = __FILE__;
    constexpr std::string_view kPrefix = kThisFile.substr(0, kThisFile.rfind("lib/cmn/core/"));
    return path.starts_with(kPrefix) ? path.substr(kPrefix.size()) : path;
}

std::string locationLine(std::string_view lead, const SourcePosition& position) {
    if (!position.path) return {};
    const char* function = position.function ? position.function : "";
    return formattext("%sFILE %s LINE %d FUNCTION %s\n", lead, projectPath(position.path), position.line, function)
        .substr(0, kLongestLocationLine);
}

// Returns the lock that must be left after the message box.
CriticalSection* runShutdownHooks() {
    CriticalSection* graphicsLock = nullptr;
    if (const auto hook = abortsoundhook.load()) hook();
    if (const auto hook = abortgraphicshook.load()) graphicsLock = hook();
    if (const auto hook = aborttimerhook.load()) hook();
    return graphicsLock;
}

void dumpIfOutOfMemory(std::string_view text) {
    const auto dump = abortdumphook.load();
    if (!dump || outofmemorycount == 0) return;
    debugputs(text);
    dump();
}

}  // namespace

void abortmessageat(const SourcePosition& position, std::string text) {
    if (reportInProgress.exchange(true)) return;
    errorlocation.reporter = position;
    text.resize(std::min(text.size(), kLongestMessage));
    if (const auto filter = abortfilter.load(); filter && !filter(text.c_str())) {
        reportInProgress = false;
        return;
    }

    if (abortlocation) text += locationLine("", position) + locationLine("CALLED FROM ", errorlocation.calledFrom);
    if (abortbreak) platform::breakIntoDebugger(text);
    CriticalSection* graphicsLock = runShutdownHooks();
    platform::messageBox("Abort message:", text);
    dumpIfOutOfMemory(text);
    leavelock(graphicsLock);

    // The exit list stops the other threads and waits for them, which only the main thread can do.
    if (isthread(kMainThread)) exitprogram(kFatalExitCode);
    platform::exitImmediately(kFatalExitCode);
}
