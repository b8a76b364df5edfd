// Runs a case's body in a fresh copy of the test program that runs that case alone, for rules about a program's first
// state: a state that lives as long as the program (a table that is never emptied, a value set once) would otherwise
// be what earlier cases left behind when every case runs in one process.
//
//     TEST_F(HotKeys, AFullTableMapsNothing) {
//         inAFreshProgram([] { EXPECT_EQ(addhotkey('z', handler), 1); });
//     }
//
// The body's failures are written where the parent shows them and fail the case there. The copy removes the scratch
// folders that its fixture made, which it leaves before they would be destroyed.
//
// The copy passes only by coming back from the body, so a body that ends the program fails the case whatever the
// program's status. That is what `expectStillRunning` is for: in the case's own process, a step that wrongly ended the
// program with a status of success (a quit question answered no that quits all the same) would pass for a finished
// run of the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <utility>

#include "tests/support/folders.h"

namespace fresh_program_detail {

// The status of a copy that came back from its body without a failure. The program itself never ends with it: it
// ends with 0 when the player quits, and with 1 or 255 when something fails.
constexpr int kCameBack = 3;

[[noreturn]] inline void exitWithTheCasesFailures() {
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
        }
    }
    std::fflush(stderr);
    // The copy ends here, before the case's fixture is destroyed, so the folders that it made are removed now.
    removeLiveScratchFolders();
    std::_Exit(testing::Test::HasFailure() ? 1 : kCameBack);
}

}  // namespace fresh_program_detail

// Ends the copy at once with the case's failures, for a body that never returns by itself (a whole game's loop).
[[noreturn]] inline void leaveTheFreshProgram() {
    fresh_program_detail::exitWithTheCasesFailures();
}

// The "threadsafe" style starts the copy by running the program again, not by forking this process.
template <typename Body>
void inAFreshProgram(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            fresh_program_detail::exitWithTheCasesFailures();
        },
        testing::ExitedWithCode(fresh_program_detail::kCameBack), "");
}

// Takes steps that must leave the program running, and checks what they did, in a copy of the program that first runs
// the case again up to this point. Whatever the steps end the program with fails the case.
//
//     openCredits();
//     expectStillRunning([&] {
//         answer(FeAnswer::No);
//         EXPECT_EQ(FE_currentscreenname(), "credits");
//     });
template <typename Steps>
void expectStillRunning(Steps steps, std::source_location where = std::source_location::current()) {
    const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "steps that keep it running");
    inAFreshProgram(std::move(steps));
}
