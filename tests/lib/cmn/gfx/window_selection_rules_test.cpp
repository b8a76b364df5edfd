// Selecting the current window through a driver's lock hook: a refused lock, the display's pages, and giving the
// lock up in the middle of a long drawing pass.
#include <gtest/gtest.h>

#include <vector>

#include "lib/win/gfx/display.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// What the driver's lock hook was asked: the width of each window it was to lock, 0 for a release.
std::vector<int> lockCalls;
bool lockSucceeds = true;

bool recordingLock(WIND* window) {
    lockCalls.push_back(window ? window->width : 0);
    return lockSucceeds;
}

// Installs the recording hook for one case and takes it out again.
class DriverLock {
public:
    explicit DriverLock(bool succeeds) {
        lockCalls.clear();
        lockSucceeds = succeeds;
        hosthooks.lock = recordingLock;
    }
    ~DriverLock() { hosthooks.lock = nullptr; }
    DriverLock(const DriverLock&) = delete;
    DriverLock& operator=(const DriverLock&) = delete;
};

TEST(WindowSelection, TheLockHookDecidesAndIsAskedToReleaseWithNoWindow) {
    StartedMemory memory;
    TestWindow window(6, 5, 8);
    DriverLock lock(true);
    EXPECT_TRUE(setcurrentwindow(&window.record()));
    EXPECT_EQ(currentwindow.width, 6);
    lockSucceeds = false;
    EXPECT_FALSE(releasecurrentwindow());  // the release gives the hook's own result
    EXPECT_EQ(lockCalls, (std::vector<int>{6, 0}));
}

// A refused lock sends the drawing into an 8 x 8 memory window at the display depth (0 meaning eight bits).
constexpr struct {
    const char* name;
    int displayDepth;
    int scratchDepth;
} kRefusedLockCases[] = {
    {"at the display's sixteen bits", 16, 16},
    {"before there is a display, at eight bits", 0, 8},
};

TEST(WindowSelection, ARefusedLockDrawsHarmlesslyIntoTheScratchWindow) {
    for (const auto& c : kRefusedLockCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(6, 5, 8, 3);
        displaysize.depth = c.displayDepth;
        {
            DriverLock lock(false);
            EXPECT_FALSE(setcurrentwindow(&window.record()));
            EXPECT_EQ(lockCalls, (std::vector<int>{6}));
            EXPECT_TRUE(isScratchWindow(currentwindow));
            EXPECT_EQ(currentwindow.width, 8);
            EXPECT_EQ(currentwindow.height, 8);
            EXPECT_EQ(currentwindow.bpp, c.scratchDepth);
            EXPECT_EQ(currentwindow.maxx, 8);
            EXPECT_EQ(currentwindow.maxy, 8);
            fillrect(0, 0, 8, 8, 9);
            writepixel(7, 7, 5);
            EXPECT_EQ(readpixel(7, 7), 5U);
        }
        displaysize.depth = 0;
        EXPECT_EQ(window.pixels(), PixelValues(30, 3));  // the refused window kept its pixels
    }
}

TEST(WindowSelection, TheFrontAndBackPagesAreSelectedFromTheirRecords) {
    StartedMemory memory;
    TestWindow front(4, 3, 8);
    TestWindow back(7, 2, 8);
    getfrontwindow() = front.record();
    getbackwindow() = back.record();
    DriverLock lock(true);
    EXPECT_TRUE(displaywindow());
    EXPECT_EQ(currentwindow.width, 4);
    EXPECT_TRUE(selectbackwindow());
    EXPECT_EQ(currentwindow.width, 7);
    EXPECT_EQ(lockCalls, (std::vector<int>{4, 7}));
    lockSucceeds = false;
    EXPECT_FALSE(selectbackwindow());
    EXPECT_TRUE(isScratchWindow(currentwindow));
    getfrontwindow() = {};
    getbackwindow() = {};
}

TEST(WindowSelection, YieldingAWindowWithoutASurfaceKeepsItsLock) {
    StartedMemory memory;
    TestWindow window(6, 5, 8);
    DriverLock lock(true);
    EXPECT_TRUE(yieldsurface());
    EXPECT_TRUE(lockCalls.empty());
    EXPECT_EQ(currentwindow.width, 6);
}

TEST(WindowSelection, YieldingThroughTheDriverReleasesAndLocksTheSameWindowAgain) {
    StartedMemory memory;
    TestWindow window(6, 5, 8);
    int surface = 0;  // the hook locks it; the display never sees it
    window.record().surface = reinterpret_cast<platform::Surface*>(&surface);
    DriverLock lock(true);
    ASSERT_TRUE(setcurrentwindow(&window.record()));
    lockCalls.clear();
    EXPECT_TRUE(yieldsurface());
    EXPECT_EQ(lockCalls, (std::vector<int>{0, 6}));
    EXPECT_EQ(currentwindow.width, 6);
    EXPECT_FALSE(isScratchWindow(currentwindow));
    currentwindow.surface = nullptr;
    window.record().surface = nullptr;
}

}  // namespace
