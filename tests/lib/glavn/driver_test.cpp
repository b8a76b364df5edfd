// The 2D display started through a 3D driver module: the starts that fail, the row space each restore gives back, and
// drawing into the module's surface under its lock.
#include "lib/glavn/driver.h"

#include <gtest/gtest.h>

#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/core/main_window.h"
#include "lib/win/gfx/display.h"
#include "tests/lib/glavn/recorded_driver.h"
#include "tests/support/started_library.h"

namespace {

class DriverDisplayTest : public RecordedDriver {
protected:
    StartedMemory memory;

    void SetUp() override {
        RecordedDriver::SetUp();
        ASSERT_TRUE(inithal());
    }
    // A display size alone reserves the row space, which no restore then gives back; it goes with the memory.
    void TearDown() override {
        runexitfunctions();
        freerow();
        RecordedDriver::TearDown();
    }
};

TEST_F(DriverDisplayTest, ReportsAFailedModeSet) {
    record.acceptsModes = false;
    EXPECT_FALSE(selectdisplaymode(0, 0, 0));
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    // The game then falls back to the library's own display, which must find no row space of the driver's left.
    fxrestore();
    EXPECT_FALSE(hasRowSpace());
}

TEST_F(DriverDisplayTest, ReportsAModuleThatCannotStart) {
    const auto init = std::exchange(glaven.init, nullptr);
    EXPECT_FALSE(selectdisplaymode(0, 0, 0));
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    glaven.init = init;
}

// Kept as a failed start rather than a success: the front window would be described from a surface never locked.
TEST_F(DriverDisplayTest, ReportsAFrontSurfaceThatCannotBeLocked) {
    const auto window =
        std::exchange(glaven.window, [](DriverSurface surface) { return surface == DriverSurface::Back; });
    EXPECT_FALSE(selectdisplaymode(0, 0, 0));
    glaven.window = window;
}

// The row space lives in the program's memory: each restore gives it back and the next start takes it again.
TEST_F(DriverDisplayTest, GivesTheRowSpaceBackOnEachRestore) {
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(selectdisplaymode(0, 0, 0));
        ASSERT_TRUE(selectbackwindow());
        writepixel(1, 1, 0x1234);
        EXPECT_EQ(readpixel(1, 1), 0x1234);
        restoregraphics();
        EXPECT_FALSE(hasRowSpace());
    }
    runexitfunctions();
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST_F(DriverDisplayTest, DrawsIntoTheDriversSurfaceUnderItsLockAndRestoresOnce) {
    record.lockFormat = PixelFormatCode::Rgb555;
    ASSERT_TRUE(selectdisplaymode(0, 0, 0));
    EXPECT_EQ(displaysize.depth, 15);
    EXPECT_TRUE(mainwindowstate().open);

    ASSERT_TRUE(selectbackwindow());
    EXPECT_TRUE(record.locked);
    writepixel(3, 2, 0x1234);
    EXPECT_EQ(record.pixels[2 * 640 * 4 + 3 * 2], 0x34);

    restoregraphics();
    EXPECT_FALSE(record.locked);
    EXPECT_FALSE(mainwindowstate().open);
    runexitfunctions();
    EXPECT_EQ(record.restores, 1);
}

}  // namespace
