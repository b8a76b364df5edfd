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

std::atomic<bool> rang = false;

void ring() {
    rang = true;
}

bool ringsWithinASecond() {
    rang = false;
    setAlarm(1, ring);
    for (int waited = 0; !rang && waited < 1000; ++waited) sleep(1);
    cancelAlarm();
    return rang;
}

// A process whose alarm has rung and been cancelled has no thread of it left, so a copy made by fork sets its own.
TEST(Fork, TheCopyOfAProcessWhoseAlarmIsCancelledHearsItsOwnAlarm) {
    ASSERT_TRUE(ringsWithinASecond());
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(10);
        _exit(ringsWithinASecond() ? 0 : 1);
    }
    int status = -1;
    waitpid(copy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace platform
