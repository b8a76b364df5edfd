#include "tools/mkdata/core/build.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace mkdata {

// Runs the work for each index on several threads and returns once they have all ended; after a
// failure no new index is started.
void parallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<size_t> next = 0;
    const auto takeWork = [&] {
        for (size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                errors[index] = std::current_exception();
                // Work already running still finishes.
                next = count;
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        while (workers.size() < std::min(cores, count)) workers.emplace_back(takeWork);
    }
    // The threads were joined at the end of the block above, so the errors can be read; the lowest
    // failed index wins.
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace mkdata
