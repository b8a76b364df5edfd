#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>

#include "platform/clock.h"
#include "platform/thread.h"

namespace platform {
namespace {

// A copy made by fork has only the thread that forked. The C library gives back the stacks of the others as the copy
// joins them, so waking one of their waits afterwards reads memory that is gone; enough threads that their stacks
// overflow the library's cache of them show it.
TEST(Fork, TheCopyNeitherWakesNorJoinsItsParentsThreads) {
    Event never(Event::Reset::Manual);
    std::atomic<int> started = 0;
    std::array<ThreadId, 24> waiting{};
    for (ThreadId& thread : waiting) {
        thread = startThread([&] {
            ++started;
            never.wait();
        });
    }
    while (started < std::ssize(waiting)) sleep(1);
    sleep(20);
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(10);
        for (const ThreadId thread : waiting) joinThread(thread);
        never.signal();
        _exit(0);
    }
    int status = -1;
    waitpid(copy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    never.signal();
    for (const ThreadId thread : waiting) joinThread(thread);
}

}  // namespace
}  // namespace platform
