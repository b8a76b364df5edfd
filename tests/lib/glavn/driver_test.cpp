#include "lib/glavn/driver.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/glavn/driver_display.h"
#include "lib/glavn/driver_services.h"
#include "lib/win/core/main_window.h"
#include "lib/win/gfx/display.h"
#include "platform/process.h"
#include "tests/lib/glavn/recorded_driver.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

using testing::ElementsAre;

namespace {

using DriverLoading = RecordedDriver;

TEST_F(DriverLoading, RefusesAnotherInterfaceVersionButLeavesItBound) {
    record.about.version = 103;
    EXPECT_FALSE(selectdriver(kModule));
    EXPECT_NE(glaven.about, nullptr);
}

TEST_F(DriverLoading, HonoursTheEnvironmentUnlessTheNameInsists) {
    platform::setEnvironmentValue("GLAVEN_DRIVERNAME", "absent");
    EXPECT_FALSE(selectdriver(kModule));
    EXPECT_EQ(glaven.about, nullptr);
    EXPECT_TRUE(selectdriver("!recording"));
    unsetenv("GLAVEN_DRIVERNAME");
}

TEST_F(DriverLoading, KnowsTheOneFamilyByItsIdentity) {
    const std::pair<uint32_t, bool> cases[] = {
        {driverIdentity("3DFX"), true}, {driverIdentity("3DF2"), true}, {driverIdentity("D3D5"), false}};
    for (const auto& [identity, isOfTheFamily] : cases) {
        record.about.identity = identity;
        EXPECT_TRUE(selectdriver(kModule));
        EXPECT_EQ(is3dfxdriver(), isOfTheFamily) << std::hex << identity;
    }
}

TEST_F(DriverLoading, KeepsModulesInSlotsAndEmptiesTheOneClosed) {
    EXPECT_EQ(getdriverslot(), 1) << "the first module selected goes to slot 1";
    storedriverslot(2);
    closedriver();
    EXPECT_EQ((std::pair{getdriverslot(), glaven.about}), (std::pair{0, decltype(glaven.about){}}));
    selectdriverslot(2);
    EXPECT_NE(glaven.about, nullptr);
    EXPECT_TRUE(inithal());
    EXPECT_TRUE(restorehal()) << "graphics are not started";
    EXPECT_EQ(hosthooks.lock, nullptr);
    selectdriverslot(1);
    EXPECT_EQ(glaven.about, nullptr) << "the slot that was current when the module was closed";
    selectdriverslot(countdriverslots());
    EXPECT_EQ(getdriverslot(), 0);
}

// Eight slots, 0 to 7; any other number means slot 0.
// Reading: the slots' rules keep slot 0 empty, yet send a store of any other number to slot 0. Slot 0 is kept empty, so
// such a store keeps nothing, and a selection of slot 0 binds no module.
TEST_F(DriverLoading, HasEightSlotsAndTakesAnyOtherNumberAsSlotZero) {
    EXPECT_EQ(countdriverslots(), 8);
    storedriverslot(7);
    storedriverslot(8);
    selectdriverslot(0);
    EXPECT_EQ(glaven.about, nullptr) << "slot 8 is slot 0, and slot 0 keeps nothing";
    selectdriverslot(7);
    EXPECT_EQ(getdriverslot(), 7);
    EXPECT_NE(glaven.about, nullptr) << "slot 7 kept the module";
    for (const int32_t outside : {8, -1}) {
        SCOPED_TRACE(outside);
        selectdriverslot(outside);
        EXPECT_EQ(getdriverslot(), 0);
        EXPECT_EQ(glaven.about, nullptr);
    }
    selectdriverslot(1);  // so that the module is closed after the case
}

// The cache's values live as long as the program, so its first state is seen in a fresh copy of it.
TEST_F(DriverLoading, CachePassesOnOnlyChanges) {
    inAFreshProgram([this] {
        EXPECT_EQ(getcachedstate(DriverStateId::Cull), -1) << "nothing passed on yet";
        cachestates();
        for (const DriverCull cull : {DriverCull::None, DriverCull::None, DriverCull::Clockwise})
            setdriverstate(DriverStateId::Cull, cull);
        EXPECT_EQ(getcachedstate(DriverStateId::Cull), 2);
        uncachestates();
        setdriverstate(DriverStateId::Cull, DriverCull::Clockwise);
        EXPECT_THAT(record.states[DriverStateId::Cull], ElementsAre(0, 2, 2));
    });
}

TEST_F(DriverLoading, TakesAModulesFatalTextLiterally) {
    RecordedReports reports;
    driverservices.message(DriverMessageKind::Fatal, "100%s %n lost");
    EXPECT_TRUE(reports.take("100%s %n lost"));
}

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

TEST_F(DriverDisplayTest, ADisplaySizeOfNoughtsIsTheUsualOne) {
    setdisplaysize(0, 0, 0);
    EXPECT_EQ((std::array{displaysize.width, displaysize.height, displaysize.depth}), (std::array{640, 480, 16}));
    EXPECT_TRUE(hasRowSpace());
}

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

TEST_F(DriverDisplayTest, PicksTheFirstModeWithRoomAndFallsBackToModeOne) {
    const DisplayMode modes[] = {{},
                                 {640, 480, 16, PixelFormatCode::Rgb565, true, 3, 2},
                                 {640, 480, 16, PixelFormatCode::Rgb565, false, 3, 3},
                                 {640, 480, 15, PixelFormatCode::Rgb555, true, 3, 3}};
    record.about.modes = modes;
    record.about.modeCount = 3;
    for (const int height : {0, 400, 502}) EXPECT_TRUE(selectdisplaymode(0, height, 0));
    EXPECT_THAT(record.modesSet, ElementsAre(3, 1, 17));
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
