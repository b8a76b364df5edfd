// Starts the core library for a test. Each test case is its own process, so each may start it once.
//
//     StartedLibrary library;  // memory, the file system and an empty current folder (link lib_cmn_file)
//     writeFileBytes("data/teams.bin", bytes);
//     library.startTimer();    // only when the test counts ticks
#pragma once

#include <cstdint>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/win/core/timer.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/folders.h"

// The main memory class alone, for tests that need neither files nor time.
class StartedMemory {
public:
    static constexpr int32_t kDefaultSize = 0xF80000;

    explicit StartedMemory(int32_t size = kDefaultSize) : freeAtStart_(initmemory(size)) {}
    ~StartedMemory() { freememory(); }
    StartedMemory(const StartedMemory&) = delete;
    StartedMemory& operator=(const StartedMemory&) = delete;

    bool everyBlockWasPurged() const { return classavailmem(kMemLow) == freeAtStart_; }

private:
    int32_t freeAtStart_;
};

// The test's folder is the current one while this lives.
class StartedLibrary : public StartedMemory, public ScratchFolder {
public:
    explicit StartedLibrary(int32_t memorySize = kDefaultSize) : StartedMemory(memorySize) { FILE_init(); }
    ~StartedLibrary() { runexitfunctions(); }

    void startTimer() { inittimer(kDefaultTimerHz); }
};
