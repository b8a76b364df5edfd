// The controller screens: which free device each free controller is offered, turn by turn, when there are more free
// devices than free controllers; and which presses wait for their release there (left, right and the pause button)
// while up and down show as they are held, as everything but the pause button does in a match.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/device_readers.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/mouse.h"
#include "platform/clock.h"
#include "platform/virtual/simulation.h"
#include "platform/window.h"
#include "tests/game/shell/controls/let_go.h"

extern bool pauseMenusUp;

namespace {

using platform::keyMessage;
using platform::MessageId;
using platform::ScanCode;

// Numbered as added: the keyboard, the mouse, then the pads.
constexpr int32_t kKeyboard = 0;
constexpr int32_t kBigPad = 2;    // twelve buttons and no known name: the ten-button kind
constexpr int32_t kSmallPad = 3;  // two buttons
constexpr int kBigPadSlot = 0;
constexpr int kSmallPadSlot = 1;
constexpr int32_t kNoSuchDevice = 99;

void press(int code) {
    platform::postMessage(keyMessage(MessageId::KeyDown, static_cast<ScanCode>(code)));
    platform::sleep(1);
}

void letGo(int code) {
    platform::postMessage(keyMessage(MessageId::KeyUp, static_cast<ScanCode>(code)));
    platform::sleep(1);
}

void padButtons(int slot, uint32_t buttons) {
    platform::JoystickState state;
    state.buttons = buttons;
    state.axes[0] = platform::kAxisCentre;
    state.axes[1] = platform::kAxisCentre;
    platform::simulation::moveJoystick(slot, state);
    platform::sleep(1);
}

ControlsRecord read(void (*reader)(ControlsRecord&)) {
    ControlsRecord record;
    reader(record);
    return record;
}

struct DeviceOffers : testing::Test {
    DeviceOffers() {
        pauseMenusUp = false;
        platform::simulation::plugJoystick(kBigPadSlot, {{.name = "Big pad", .buttonCount = 12, .axisCount = 2}});
        platform::simulation::plugJoystick(kSmallPadSlot, {{.name = "Small pad", .buttonCount = 2, .axisCount = 2}});
        openmainwindow(640, 480, true);
        INDEV_init();
        INDEV_adddevices();
        letGoOfEverything();
    }
    ~DeviceOffers() override {
        INDEV_exit();
        closemainwindow();
    }
};

// Two free controllers (0 and 1) and four free devices: each reading offers the next two free devices and sends them
// to the back, so the offers go round. The mouse is passed over and offered to nobody.
TEST_F(DeviceOffers, MoreFreeDevicesThanFreeControllersAreOfferedInTurn) {
    ASSERT_EQ(INDEV_count(), 4);
    EXPECT_FALSE(INDEV_take(kNoSuchDevice, 2));
    EXPECT_FALSE(INDEV_take(kNoSuchDevice, 3));
    constexpr struct {
        const char* name;
        DeviceType firstType;
        int32_t firstId;
        bool checkSecond;  // the mouse's turn leaves the second controller's offer unsaid
        DeviceType secondType;
        int32_t secondId;
    } kReadings[] = {
        {"the keyboard, then the mouse passed over", DeviceType::Keyboard, kKeyboard, true, DeviceType::None, 0},
        {"the two pads", DeviceType::TenButtonPad, kBigPad, true, DeviceType::TwoButtonPad, kSmallPad},
        {"the keyboard again", DeviceType::Keyboard, kKeyboard, false, DeviceType::None, 0},
        {"the two pads again", DeviceType::TenButtonPad, kBigPad, true, DeviceType::TwoButtonPad, kSmallPad},
    };
    for (const auto& c : kReadings) {
        SCOPED_TRACE(c.name);
        const ControlsRecord record = read(INDEV_readsetup);
        EXPECT_EQ(record.descriptor(0).type, c.firstType);
        EXPECT_EQ(record.descriptor(0).id, c.firstId);
        if (c.checkSecond) {
            EXPECT_EQ(record.descriptor(1).type, c.secondType);
            EXPECT_EQ(record.descriptor(1).id, c.secondId);
        }
        EXPECT_EQ(record.descriptor(2).word(), 0) << "bound, with no device";
        EXPECT_EQ(record.descriptor(3).word(), 0) << "bound, with no device";
    }
}

// The keyboard is bound to controller 0. What each arrow shows while held, in the first reading after it is let go,
// and in the reading after that.
constexpr struct {
    const char* name;
    int key;
    ControlsMode mode;
    uint16_t held;
    uint16_t letGo;
} kArrowCases[] = {
    {"up shows while held on the controller screens", 72, ControlsMode::Setup, kControllerUp, 0},
    {"down shows while held on the controller screens", 80, ControlsMode::Setup, kControllerDown, 0},
    {"left waits for its release on the controller screens", 75, ControlsMode::Setup, 0, kControllerLeft},
    {"right waits for its release on the controller screens", 77, ControlsMode::Setup, 0, kControllerRight},
    {"left shows while held in a match", 75, ControlsMode::Match, kControllerLeft, 0},
    {"right shows while held in a match", 77, ControlsMode::Match, kControllerRight, 0},
    {"up shows while held in a match", 72, ControlsMode::Match, kControllerUp, 0},
};

uint16_t directionsIn(ControlsMode mode) {
    if (mode == ControlsMode::Setup) {
        const ControlsRecord record = read(INDEV_readsetup);
        EXPECT_EQ(record.descriptor(0).directions, record.menuController() & kControllerDirections)
            << "the descriptor and the screens' word agree";
        return record.descriptor(0).directions;
    }
    return read(INDEV_readmatch).controller(0) & kControllerDirections;
}

TEST_F(DeviceOffers, OnlyLeftAndRightWaitForTheirReleaseAndOnlyOnTheControllerScreens) {
    ASSERT_TRUE(INDEV_take(kKeyboard, 0));
    for (const auto& c : kArrowCases) {
        SCOPED_TRACE(c.name);
        press(c.key);
        EXPECT_EQ(directionsIn(c.mode), c.held);
        EXPECT_EQ(directionsIn(c.mode), c.held) << "still held";
        letGo(c.key);
        EXPECT_EQ(directionsIn(c.mode), c.letGo);
        EXPECT_EQ(directionsIn(c.mode), 0) << "reported once";
    }
}

// The big pad is of the ten-button kind, so its ninth button (bit 8 of the pad) is its pause button; on the controller
// screens the descriptor's pause bit is reported once, when it is let go. The small pad's first button shows at once.
TEST_F(DeviceOffers, ThePauseButtonReachesTheDescriptorOnceWhenLetGo) {
    ASSERT_TRUE(INDEV_take(kBigPad, 1));
    padButtons(kBigPadSlot, 0x100);
    EXPECT_FALSE(read(INDEV_readsetup).descriptor(1).pause) << "while held";
    EXPECT_FALSE(read(INDEV_readsetup).descriptor(1).pause) << "still held";
    padButtons(kBigPadSlot, 0);
    const ControlsRecord letGo = read(INDEV_readsetup);
    EXPECT_TRUE(letGo.descriptor(1).pause);
    EXPECT_EQ(letGo.descriptor(1).type, DeviceType::TenButtonPad);
    EXPECT_EQ(letGo.menuController() & kPauseButton, kPauseButton) << "and the screens' word";
    EXPECT_FALSE(read(INDEV_readsetup).descriptor(1).pause) << "once";

    ASSERT_TRUE(INDEV_take(kSmallPad, 2));
    padButtons(kSmallPadSlot, 0x1);
    EXPECT_EQ(read(INDEV_readsetup).menuController() & kControllerButtons, controllerButton(0));
    padButtons(kSmallPadSlot, 0);
    EXPECT_EQ(read(INDEV_readsetup).menuController() & kControllerButtons, 0);
}

}  // namespace
