// The display device object that the 2D display makes, or that a 3D module shares, and the counter that tells its
// holders that it changed: raised on every creation, taking in and release.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/win/gfx/display.h"
#include "platform/surfaces/display_device.h"
#include "tests/support/started_library.h"

namespace {

class DisplayObject : public testing::Test {
protected:
    void SetUp() override { graphicssettings = {}; }
    void TearDown() override {
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
    StartedMemory memory;
};

constexpr std::array<platform::DisplayMode, 1> kModuleModes{{{800, 600, 16}}};

}  // namespace

TEST_F(DisplayObject, ThereIsNoneBeforeTheDisplayStarts) {
    EXPECT_EQ(getdirectdraw(), nullptr);
}

// With the emulation flag the emulated driver is made in place of the default one; either way one object is made.
TEST_F(DisplayObject, StartingTheDisplayMakesOneObjectAndRaisesTheCounterOnce) {
    constexpr struct {
        const char* name;
        uint8_t flags;
    } kCases[] = {
        {"the default driver", kGraphicsFullScreen | kGraphicsSystemBack | kGraphicsNoFlipChain},
        {"emulation only", kGraphicsFullScreen | kGraphicsSystemBack | kGraphicsNoFlipChain | kGraphicsEmulationOnly},
        {"windowed", kGraphicsSystemBack | kGraphicsNoFlipChain},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        graphicssettings.flags = c.flags;
        const int before = getddrawserial();
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
        EXPECT_NE(getdirectdraw(), nullptr);
        EXPECT_EQ(getddrawserial(), before + 1);
        restoregraphics();
        freerow();
        graphicssettings = {};
    }
}

TEST_F(DisplayObject, ChangingOnlyTheModeKeepsTheObject) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    const platform::DisplayDevice* const first = getdirectdraw();
    const int serial = getddrawserial();
    ASSERT_TRUE(selectdisplaymode(640, 480, 8));
    EXPECT_EQ(getdirectdraw(), first);
    EXPECT_EQ(getddrawserial(), serial);
}

TEST_F(DisplayObject, GivingTheDisplayBackReleasesTheObjectAndRaisesTheCounter) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    const int serial = getddrawserial();
    restoregraphics();
    EXPECT_EQ(getdirectdraw(), nullptr);
    EXPECT_EQ(getddrawserial(), serial + 1);
}

// Leaving full screen opens the window again and makes a new object: the old one's release and the new one's creation
// each raise the counter.
TEST_F(DisplayObject, SwitchingOutOfFullScreenReplacesTheObject) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    const int serial = getddrawserial();
    graphicssettings.flags &= static_cast<uint8_t>(~kGraphicsFullScreen);
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    EXPECT_NE(getdirectdraw(), nullptr);
    EXPECT_EQ(getddrawserial(), serial + 2);
}

TEST_F(DisplayObject, AModulesObjectIsTakenInAndDroppedEachRaisingTheCounter) {
    const platform::DisplayDevice module(kModuleModes);
    const int serial = getddrawserial();
    sharedirectdraw(&module);
    ASSERT_NE(getdirectdraw(), nullptr);
    EXPECT_EQ(getdirectdraw()->modes().size(), 1U);
    EXPECT_EQ(getdirectdraw()->modes()[0], kModuleModes[0]);
    EXPECT_EQ(getddrawserial(), serial + 1);
    sharedirectdraw(nullptr);
    EXPECT_EQ(getdirectdraw(), nullptr);
    EXPECT_EQ(getddrawserial(), serial + 2);
    // Dropping with nothing held still forgets and raises it: only the release waits on holding one.
    sharedirectdraw(nullptr);
    EXPECT_EQ(getdirectdraw(), nullptr);
    EXPECT_EQ(getddrawserial(), serial + 3);
}
