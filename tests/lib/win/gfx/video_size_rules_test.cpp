// The largest video window there may be, 2400 x 1600: a size outside 0 up to that is refused with a report that names
// the size asked for and the limits.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "lib/cmn/gfx/row_space.h"
#include "lib/win/gfx/video_window.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

// Each limit is tried together with its first neighbour outside, such as 2400 and 2401, so that a
// limit moved by one pixel fails here.
TEST(VideoWindowSize, IsRefusedOutsideZeroToTheLimitsAndNamedInTheReport) {
    constexpr struct {
        const char* name;
        int width;
        int height;
        bool refused;
    } kCases[] = {
        {"no width", 0, 100, false},
        {"a negative width", -1, 100, true},
        {"the widest", 2400, 100, false},
        {"one column too wide", 2401, 100, true},
        {"no height", 100, 0, false},
        {"a negative height", 100, -1, true},
        {"the tallest", 100, 1600, false},
        {"one row too tall", 100, 1601, true},
        {"both at the limits", 2400, 1600, false},
    };
    StartedMemory memory;
    initrow();
    std::array<uint8_t, 64> pixels{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        // The pitch allows two bytes a pixel, and a width of 0 or less counts as one column so
        // that the pitch stays positive. The 64 bytes of pixels are far fewer than the larger
        // sizes describe, which works because the test makes the records and draws nothing.
        WIND* const window = makevideowindow(c.width, c.height, 2 * (c.width > 0 ? c.width : 1), 16, MemType{kMemLow},
                                             pixels.data(), nullptr);
        const std::string expected =
            "makevideowindow - INVALID WINDOW DIMENSIONS\nrequested: " + std::to_string(c.width) + "x" +
            std::to_string(c.height) + " maximum: 2400x1600\n";
        EXPECT_EQ(reports.contains(expected), c.refused);
        // The short text is looked for as well, because an accepted size reported with other
        // numbers would slip past the check on the full text.
        EXPECT_EQ(reports.contains("INVALID WINDOW DIMENSIONS"), c.refused);
        EXPECT_EQ(window == nullptr, c.refused) << "a size within the limits is made";
        if (window != nullptr) {
            freevideowindow(window);
        }
    }
    freerow();
}
