#include "lib/cmn/core/exit_list.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <span>
#include <utility>

#include "lib/win/core/locks.h"
#include "platform/process.h"

namespace {

using ExitFunction = void (*)();

struct ExitList {
    std::array<ExitFunction, 32> functions{};
    size_t count = 0;
    bool runsAfterMain = false;
    std::atomic<uint32_t> owner = 0;  // the process that last added a function
};

CriticalSection exitListLock;
ExitList exitList;

ExitFunction takeLast() {
    const ScopedLock hold(exitListLock);
    return exitList.count > 0 ? exitList.functions[--exitList.count] : nullptr;
}

// A copy of the process made by fork inherits the list and its place among std::exit's functions, but not the other
// threads, and the windows, devices and files that the list closes belong to the parent. The window library shows
// its message box from such a copy, and the X library ends it through std::exit when the display goes away: stopping
// the timers there would wait for threads that the copy does not have.
// The owner is read without the lock, which another thread may have held as the copy was made.
void runAfterMain() {
    if (exitList.owner == platform::processId()) runexitfunctions();
}

}  // namespace

bool addexitfunction(ExitFunction function) {
    const ScopedLock hold(exitListLock);
    if (!std::exchange(exitList.runsAfterMain, true)) std::atexit(runAfterMain);
    exitList.owner = platform::processId();
    if (std::ranges::count(std::span(exitList.functions).first(exitList.count), function) > 0) return true;
    if (exitList.count == exitList.functions.size()) return false;
    exitList.functions[exitList.count++] = function;
    return true;
}

// Each function leaves the list before it runs, so one that ends the program itself is not run again.
void runexitfunctions() {
    while (const ExitFunction function = takeLast()) function();
}

void exitprogram(int32_t exitCode) {
    runexitfunctions();
    platform::exitProcess(exitCode);
}
