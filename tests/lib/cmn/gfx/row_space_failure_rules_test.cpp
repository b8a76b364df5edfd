// What window creation does when the row space is missing or full: the window's memory is given back, a row run that
// it did get is returned, and the report names the size. The quiet form says nothing.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

TEST(RowSpaceFailure, WithoutARowSpaceTheWindowIsRefusedAndItsMemoryGivenBack) {
    StartedMemory memory;
    ASSERT_FALSE(hasRowSpace());
    const int32_t free = classavailmem(kMemLow);
    {
        RecordedReports reports;
        EXPECT_EQ(createwindow(10, 12, 8, kMemLow), nullptr);
        EXPECT_TRUE(
            reports.contains("createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics "
                             "first.  requested: 10x12x8.\n"));
    }
    EXPECT_EQ(classavailmem(kMemLow), free);
    {
        RecordedReports reports;
        EXPECT_EQ(createwindownoerr(10, 12, 8, kMemLow), nullptr);
        EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(classavailmem(kMemLow), free);
}

// The smallest row space, 204 words, is one free run of 202 entries. A window 100 rows high takes a row run of 100
// and leaves a free run of 100; its 150 columns then do not fit.
TEST(RowSpaceFailure, AWindowWhoseColumnsDoNotFitGivesItsRowRunBack) {
    StartedMemory memory;
    std::array<int32_t, kSmallestRowSpaceWords> words{};
    setrowspace(words);
    const int32_t free = classavailmem(kMemLow);
    {
        RecordedReports reports;
        EXPECT_EQ(createwindow(150, 100, 8, kMemLow), nullptr);
        EXPECT_TRUE(reports.contains("createwindowblock - OUT OF ROW SPACE\nrequested: 150x100\n"));
    }
    EXPECT_EQ(classavailmem(kMemLow), free);
    // With the row run back, the whole free run of 202 entries is there again for one of 200.
    const int32_t* const run = allocrow(0, 1, 0, 200);
    EXPECT_NE(run, nullptr);
    if (run != nullptr) {
        removerow(run);
    }
    RecordedReports reports;
    EXPECT_EQ(createwindownoerr(150, 100, 8, kMemLow), nullptr);
    EXPECT_TRUE(reports.empty()) << "the quiet form does not report";
    freerow();  // the space is this case's array, which would not outlive it
}

TEST(RowSpaceFailure, ARunLongerThanTheFreeRunIsRefused) {
    StartedMemory memory;
    std::array<int32_t, kSmallestRowSpaceWords> words{};
    setrowspace(words);
    EXPECT_EQ(allocrow(0, 1, 0, 203), nullptr);
    const int32_t* const whole = allocrow(0, 1, 0, 202);
    EXPECT_NE(whole, nullptr);
    EXPECT_EQ(allocrow(5, 1, 0, 1), nullptr) << "nothing is left once the whole run is taken";
    freerow();
}

TEST(RowSpaceFailure, GivingBackSomethingThatIsNoRunIsReported) {
    StartedMemory memory;
    initrow();
    const int32_t* const run = allocrow(0, 1, 0, 50);
    ASSERT_NE(run, nullptr);
    RecordedReports reports;
    removerow(run + 10);
    EXPECT_TRUE(reports.contains("removewindow - ROW SPACE CORRUPTED\n"));
    freerow();
}
