/*
 * Ends child processes through a failure, an orderly exit or a fork, and checks the exit code and
 * the text on stderr. Hooks and exit functions write one character each, so the order of the
 * characters is the order in which they ran. Two further cases catch reports in the test process
 * itself with RecordedReports.
 */
#include "lib/cmn/core/abort_message.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/win/core/threads.h"
#include "tests/support/recorded_reports.h"

namespace {

template <char kMark>
void mark() {
    std::fputc(kMark, stderr);
}

void installHooksAndExitFunctions() {
    abortsoundhook = mark<'S'>;
    abortgraphicshook = []() -> CriticalSection* {
        mark<'G'>();
        // A report that started another here would run the hooks again and put a second "SGT" into
        // the text.
        abortmessage("a report from inside a report is ignored\n");
        return nullptr;
    };
    aborttimerhook = mark<'T'>;
    addexitfunction(mark<'1'>);
    addexitfunction(mark<'2'>);
    // A function already on the list is not added again and keeps its place: 1, 2, 1 runs as "21".
    addexitfunction(mark<'1'>);
}

void failKickOff() {
    // The view ends in the middle of a longer text with no null after it, so %s has to obey its
    // length.
    abortmessage("kickoff - NO BALL FOR %s %d\n", std::string_view("TEAM and more").substr(0, 4), 2);
}

void failOnAnotherThread() {
    ThreadRecord thread;
    createthread(failKickOff, kDefaultStackSize, ThreadPriority::Normal, thread);
    jointhread(thread);
}

// As a system library ends the copy of the process that it has made for a message box when the display goes away.
void exitInACopy() {
    const pid_t copy = fork();
    // If the copy ran the list, its marks would reach the same stderr and "^21$" would not match.
    if (copy == 0) std::exit(0);
    // Waiting lets the copy finish before the parent writes its own marks.
    waitpid(copy, nullptr, 0);
}

const std::string kHooksAndReport =
    "^SGTAbort message:\nkickoff - NO BALL FOR TEAM 2\n"
    "FILE tests/lib/cmn/core/abort_message_test.cpp LINE [0-9]+ FUNCTION failKickOff\n+";

class AbortMessage : public testing::Test {
    // This style starts the test program afresh for a death test instead of going on in a forked
    // copy.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AbortMessage, RunsTheHooksAndThenTheExitListLastFirst) {
    EXPECT_EXIT((installHooksAndExitFunctions(), failKickOff()), testing::ExitedWithCode(1), kHooksAndReport + "21$");
}

TEST_F(AbortMessage, SkipsTheExitListOnAnotherThread) {
    EXPECT_EXIT((installHooksAndExitFunctions(), failOnAnotherThread()), testing::ExitedWithCode(1),
                kHooksAndReport + "$");
}

TEST_F(AbortMessage, AnOrderlyExitRunsTheListOnceWithCodeZero) {
    EXPECT_EXIT((installHooksAndExitFunctions(), exitprogram()), testing::ExitedWithCode(0), "^21$");
}

TEST_F(AbortMessage, ACopyMadeByForkLeavesTheListToItsParent) {
    EXPECT_EXIT((installHooksAndExitFunctions(), exitInACopy(), exitprogram()), testing::ExitedWithCode(0), "^21$");
}

TEST_F(AbortMessage, ASwallowedReportLeavesTheNextOneWorking) {
    RecordedReports reports;
    failKickOff();
    // Of the 2000 characters 511 arrive; the rest is cut off.
    abortmessage("%s", std::string(2000, 'x'));
    EXPECT_EQ(reports.texts(), (std::vector<std::string>{"kickoff - NO BALL FOR TEAM 2\n", std::string(511, 'x')}));
}

TEST_F(AbortMessage, ChecksFailSilentlyWithTheSwitchOff) {
    RecordedReports reports;
    errorreporting = false;
    EXPECT_EQ(reservememadr("NOWHERE", 8, kMemLow), nullptr);
    // The switch is global, so it has to go back on for later cases.
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
}

}  // namespace
