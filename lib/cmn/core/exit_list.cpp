#include "lib/cmn/core/exit_list.h"

#include <algorithm>
#include <array>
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
};

CriticalSection exitListLock;
ExitList exitList;

ExitFunction takeLast() {
    const ScopedLock hold(exitListLock);
    return exitList.count > 0 ? exitList.functions[--exitList.count] : nullptr;
}

}  // namespace

bool addexitfunction(ExitFunction function) {
    const ScopedLock hold(exitListLock);
    if (!std::exchange(exitList.runsAfterMain, true)) std::atexit(runexitfunctions);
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
