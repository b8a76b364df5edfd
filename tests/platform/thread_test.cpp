/*
 * Runs the lock, the events and the alarm against real threads and short sleeps. Counters and
 * return values show what happened.
 */
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/clock.h"

namespace platform {
namespace {

TEST(Lock, KeepsOtherThreadsOutAtEveryDepth) {
    Lock lock;
    int total = 0;
    const auto add = [&] {
        for (int i = 0; i < 200; ++i) {
            std::scoped_lock outer(lock);
            const int before = total;
            lock.lock();  // one depth more, and back
            lock.unlock();
            // Gives the other thread a chance to run between the read and the write of total. If
            // the inner unlock had let go of the lock, additions would be lost and the sum would
            // fall below 400.
            sleep(0);
            total = before + 1;
        }
    };
    const ThreadId other = startThread(add);
    add();
    joinThread(other);
    EXPECT_EQ(total, 400);
    EXPECT_FALSE(lock.heldByCaller());
}

TEST(Event, MergesSignalsAndResetsByItsKind) {
    Event automatic;
    Event manual(Event::Reset::Manual);
    const std::array both = {&automatic, &manual};
    const ThreadId other = startThread([&] {
        sleep(5);
        manual.signal();
    });
    EXPECT_EQ(Event::waitAny(both), 1u);
    joinThread(other);
    automatic.signal();
    automatic.signal();
    // The two signals of the automatic event count as one: this wait uses it up, and the next
    // finds only the manual one, still set.
    EXPECT_EQ(Event::waitAny(both), 0u);
    EXPECT_EQ(Event::waitAny(both), 1u);
    manual.reset();
    EXPECT_EQ(Event::waitAny(both, 5), std::nullopt);
}

std::atomic<int> rings;

void ringAgain() {
    ++rings;
    setAlarm(1, ringAgain);
}

// Each ring sets the next, so cancelling must hold even against a callback that is just running.
TEST(Alarm, StaysCancelledAlthoughItsCallbackSetsIt) {
    setAlarm(1, ringAgain);
    while (rings < 3) idle();
    cancelAlarm();
    const int heard = rings;
    sleep(20);
    EXPECT_EQ(rings, heard);
}

}  // namespace
}  // namespace platform
