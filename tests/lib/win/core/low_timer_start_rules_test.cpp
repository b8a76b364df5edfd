// The secondary timer's thread: started on its own or by its first handler, run on every wake-up through its packed
// list, stopped by its last handler's removal and at the end of the program. The clock is the virtual one; the main
// thread learns that handlers have run from an event that they signal.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/events.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

struct CallLog {
    std::mutex guard;
    std::string calls;
    size_t wanted = 0;
    SyncEvent* enough = nullptr;

    void note(char who) {
        const std::scoped_lock hold(guard);
        calls.push_back(who);
        if (calls.size() == wanted) {
            signalevent(enough);
        }
    }
    std::string taken() {
        const std::scoped_lock hold(guard);
        return calls;
    }
};

CallLog lowLog;
CallLog tickLog;

template <char Who>
void lowHandler() {
    lowLog.note(Who);
}
constexpr TimerHandler kEveryLowHandler[] = {lowHandler<'a'>, lowHandler<'b'>, lowHandler<'c'>, lowHandler<'d'>,
                                             lowHandler<'e'>, lowHandler<'f'>, lowHandler<'g'>, lowHandler<'h'>,
                                             lowHandler<'i'>, lowHandler<'j'>};
void tickHandler() {
    tickLog.note('t');
}

// True once the log holds `count` calls in all, within a minute of virtual time.
bool awaitCalls(CallLog& log, size_t count) {
    {
        const std::scoped_lock hold(log.guard);
        log.wanted = count;
        if (log.calls.size() >= count) {
            return true;
        }
    }
    SyncEvent* const events[] = {log.enough};
    return waitobjects(events, 60000) != nullptr;
}

class LowTimerStart : public testing::Test {
protected:
    void SetUp() override {
        // The logs are shared by every case of the program; each starts from none.
        for (CallLog* log : {&lowLog, &tickLog}) {
            log->calls.clear();
            log->wanted = 0;
        }
        lowLog.enough = createevent();
        tickLog.enough = createevent();
        cleartimers();
    }
    void TearDown() override {
        // The secondary list outlives a case: the next starts with it empty.
        for (const TimerHandler handler : kEveryLowHandler) {
            removelowtimer(handler);
        }
        cleartimers();
        stoplowtimer();
        stoptimer();
        closeevent(lowLog.enough);
        closeevent(tickLog.enough);
    }

    StartedMemory memory;
};

// Started on its own, the thread waits; a handler added later runs on each wake-up, without a tick.
TEST_F(LowTimerStart, StartedOnItsOwnItRunsWhatIsAddedLater) {
    wininittimer();
    addlowtimer(lowHandler<'a'>);
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 1));
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 2));
    EXPECT_EQ(lowLog.taken(), "aa");
}

// Without `wininittimer`, the first handler starts the thread; after the last one is removed, the next first
// handler starts it again.
TEST_F(LowTimerStart, TheFirstHandlerStartsTheThreadAgainAfterTheLastIsRemoved) {
    addlowtimer(lowHandler<'a'>);
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 1));
    removelowtimer(lowHandler<'a'>);
    addlowtimer(lowHandler<'b'>);
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 2));
    EXPECT_EQ(lowLog.taken(), "ab");
}

// The list stays packed: a removal closes the gap, so the handlers after it still run, in the order added; one that
// is listed already is not listed twice; a ninth is ignored without a report.
TEST_F(LowTimerStart, RunsThePackedListInOrderOncePerWakeUp) {
    RecordedReports reports;
    wininittimer();
    addlowtimer(lowHandler<'a'>);
    addlowtimer(lowHandler<'b'>);
    addlowtimer(lowHandler<'a'>);
    addlowtimer(lowHandler<'c'>);
    removelowtimer(lowHandler<'b'>);
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 2));
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 4));
    EXPECT_EQ(lowLog.taken(), "acac");

    for (auto* handler : {lowHandler<'d'>, lowHandler<'e'>, lowHandler<'f'>, lowHandler<'g'>, lowHandler<'h'>,
                          lowHandler<'i'>, lowHandler<'j'>}) {
        addlowtimer(handler);
    }
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 12));
    signallowtimer();
    ASSERT_TRUE(awaitCalls(lowLog, 20));
    EXPECT_EQ(lowLog.taken(),
              "acac"
              "acdefghi"
              "acdefghi");
    EXPECT_TRUE(reports.empty());
}

// Started on its own, the thread is on the exit list: once the list has run, ticks no longer reach its handlers.
TEST_F(LowTimerStart, TheEndOfTheProgramStopsTheThreadStartedOnItsOwn) {
    ASSERT_TRUE(inittimer(kDefaultTimerHz));
    wininittimer();
    addlowtimer(lowHandler<'a'>);
    ASSERT_TRUE(awaitCalls(lowLog, 1));  // the tick wakes it
    runexitfunctions();
    const size_t before = lowLog.taken().size();

    ASSERT_TRUE(inittimer(kDefaultTimerHz));
    addtimer(tickHandler);
    ASSERT_TRUE(awaitCalls(tickLog, 20));
    EXPECT_EQ(lowLog.taken().size(), before);
}

}  // namespace
