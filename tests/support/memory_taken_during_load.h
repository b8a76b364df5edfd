// Memory that something else takes while a whole-file load tries to read a file, and gives back just before the check
// of why the load failed: the file is there and intact, and still did not load. For tests that link the quiet file
// host, whose music update, the first thing of every try, counts the tries.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/memory.h"
#include "tests/support/quiet_file_host/quiet_file_host.h"

class MemoryTakenDuringTheLoad {
public:
    MemoryTakenDuringTheLoad() {
        errorreporting = false;  // as in a build that runs on without out-of-memory reports
        musicUpdateWatch = [this] {
            if (++tries == 1) take();
            if (tries == kTriesOfTheLoad + 1) giveBack();
        };
    }
    ~MemoryTakenDuringTheLoad() {
        musicUpdateWatch = nullptr;
        giveBack();
        errorreporting = true;
    }
    MemoryTakenDuringTheLoad(const MemoryTakenDuringTheLoad&) = delete;
    MemoryTakenDuringTheLoad& operator=(const MemoryTakenDuringTheLoad&) = delete;

    static constexpr int kTriesOfTheLoad = 3;
    int tries = 0;

private:
    static constexpr int32_t kLeftFree = 64;  // bytes, far less than any of the user's files

    // The largest free size leaves out the block's own header, so each block asks a little less until one fits.
    void take() {
        for (int32_t size = classavailmem(kMemHigh); size > kLeftFree;) {
            if (void* block = reservememadrquiet("taken", size, kMemHigh)) {
                taken.push_back(block);
                size = classavailmem(kMemHigh);
            } else {
                size -= kLeftFree;
            }
        }
    }

    void giveBack() {
        for (const void* block : taken) purgememadr(block);
        taken.clear();
    }

    std::vector<void*> taken;
};
