#include <gtest/gtest.h>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/device_readers.h"
#include "game/shell/controls/host.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/mouse.h"
#include "platform/clock.h"
#include "platform/virtual/simulation.h"
#include "tests/game/shell/controls/let_go.h"

bool controlsHostInPauseMenus() {
    return false;
}

namespace {

using platform::MessageId;
using platform::ScanCode;

constexpr int32_t kKeyboardId = 0;
constexpr int32_t kPadId = 2;

void send(const platform::WindowMessage& message) {
    platform::postMessage(message);
    platform::sleep(1);
}

ControlsRecord read(void (*reader)(ControlsRecord&)) {
    ControlsRecord record;
    reader(record);
    return record;
}

struct Devices : testing::Test {
    Devices() {
        platform::simulation::plugJoystick(0, {{.name = "One button", .buttonCount = 1, .axisCount = 2}});
        platform::simulation::plugJoystick(1, {{.name = "Any pad", .buttonCount = 12, .axisCount = 2}});
        openmainwindow(640, 480, true);
        INDEV_init();
        INDEV_adddevices();
        setmouselimits(0, 0, 640, 480);
        letGoOfEverything();
    }
    // As the game stops its controls: the next start finds every device free again.
    ~Devices() override {
        INDEV_exit();
        closemainwindow();
    }
};

TEST_F(Devices, ShowAClickBetweenTwoReadings) {
    send(pointerMessage(MessageId::LeftDown, 600, 400, platform::kLeftButton));
    send(pointerMessage(MessageId::LeftUp, 600, 400, 0));
    EXPECT_EQ(read(INDEV_readmenu).pointer().word(), (PointerReading{600, 400, platform::kLeftButton}.word()));
    EXPECT_EQ(read(INDEV_readmenu).pointer().buttons, 0u);
}

// A tap that falls between two readings still moves the keyboard on the controller screen, and still passes in a match.
TEST_F(Devices, KeepATapOfAKeyBetweenTwoReadings) {
    send(keyMessage(MessageId::KeyDown, ScanCode::Left));
    send(keyMessage(MessageId::KeyUp, ScanCode::Left));
    EXPECT_EQ(read(INDEV_readsetup).descriptor(0).directions, 0);  // reported once let go, at the next reading
    EXPECT_EQ(read(INDEV_readsetup).descriptor(0).directions, kControllerLeft);
    EXPECT_EQ(read(INDEV_readsetup).descriptor(0).directions, 0);

    EXPECT_TRUE(INDEV_take(kKeyboardId, 0));
    send(keyMessage(MessageId::KeyDown, ScanCode::S));
    send(keyMessage(MessageId::KeyUp, ScanCode::S));
    EXPECT_EQ(read(INDEV_readmatch).controller(0), controllerButton(1));
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
}

TEST_F(Devices, FillTheWordOfTheirOwnControllerInAMatch) {
    EXPECT_TRUE(INDEV_take(kKeyboardId, 3));
    EXPECT_TRUE(INDEV_take(kPadId, 1));
    EXPECT_FALSE(INDEV_take(kPadId, 0));
    for (const ScanCode key : {ScanCode::Up, ScanCode::D, ScanCode::V}) send(keyMessage(MessageId::KeyDown, key));
    platform::simulation::moveJoystick(1, {.buttons = 0x102, .axes = {0xC001, 0x4000}});
    const ControlsRecord record = read(INDEV_readmatch);
    EXPECT_EQ(record.controller(3), kControllerUp | controllerButton(2));
    EXPECT_EQ(record.extraKeys(), kExtraKeyV);
    EXPECT_EQ(record.controller(1), kControllerRight | controllerButton(1));

    // The ninth button of this pad is its pause button, which counts as Escape when it is let go.
    platform::simulation::moveJoystick(1, {});
    EXPECT_EQ(read(INDEV_readmatch).functionKey(), FunctionKey::Escape);
}

TEST_F(Devices, GiveEachKeyOfTheKeyboardItsButton) {
    EXPECT_TRUE(INDEV_take(kKeyboardId, 3));
    // The button field starts above the four directions. The tactic button, like the pause button, is reported once,
    // as it is let go.
    const std::tuple<ScanCode, uint16_t, bool> cases[] = {
        {ScanCode::A, 1, false},        {ScanCode::S, 2, false},          {ScanCode::D, 4, false},
        {ScanCode::Q, 8, false},        {ScanCode::W, 16, false},         {ScanCode::E, 32, false},
        {ScanCode::Ctrl, 64, false},    {ScanCode::LeftShift, 64, false}, {ScanCode::Alt, 128, false},
        {ScanCode::Insert, 128, false}, {ScanCode::Space, 256, true},
    };
    for (const auto& [key, buttons, onRelease] : cases) {
        send(keyMessage(MessageId::KeyDown, key));
        const uint16_t held = read(INDEV_readmatch).controller(3);
        send(keyMessage(MessageId::KeyUp, key));
        const uint16_t released = read(INDEV_readmatch).controller(3);
        EXPECT_EQ(onRelease ? released : held, buttons << 4) << static_cast<int>(key);
        EXPECT_EQ(onRelease ? held : released, 0) << static_cast<int>(key);
    }
}

// A pad known by its name is that model, whatever its case; any other is known by its buttons.
TEST(Joysticks, AreTypedByTheirModelOrTheirButtons) {
    using enum DeviceType;
    const std::tuple<std::string_view, int32_t, DeviceType> cases[] = {
        {"PSX", 2, FirstConsolePad},
        {"n64", 4, SecondConsolePad},
        {"Gravis GrIP", 8, EightButtonPad},
        {"Gravis GrIP", 10, ProPad},
        {"Gravis Gamepad", 4, FourButtonPad},
        {"Gravis GamePad Pro", 10, ProPad},
        {"Microsoft Sidewinder Gamepad", 6, TenButtonPad},
        {"Creative Labs Blaster Gamepad", 6, SixButtonPad},
        {"Any pad", 2, TwoButtonPad},
        {"Any pad", 3, TwoButtonPad},
        {"Any pad", 4, FourButtonPad},
        {"Any pad", 5, FourButtonPad},
        {"Any pad", 6, SixButtonPad},
        {"Any pad", 7, SixButtonPad},
        {"Any pad", 8, EightButtonPad},
        {"Any pad", 9, EightButtonPad},
        {"Any pad", 10, TenButtonPad},
        {"Any pad", 12, TenButtonPad},
        {"psx", 6, FirstConsolePad},                          // a model name in small letters
        {"GRAVIS GAMEPAD PRO", 4, ProPad},                    // a model name in capitals
        {"gravis GAMEPAD", 10, FourButtonPad},                // the shorter Gravis name in other letters
        {"GRAVIS GRIP", 9, EightButtonPad},                   // the grip model with nine buttons
        {"microsoft sidewinder gamepad", 2, TenButtonPad},    // the sidewinder model in small letters
        {"CREATIVE LABS BLASTER GAMEPAD", 10, SixButtonPad},  // the blaster model in capitals
        {"PSX adapter", 2, TwoButtonPad},                     // a model name with more after it is no model
        {"Gravis", 2, TwoButtonPad},                          // part of a model name is no model
    };
    for (const auto& [name, buttons, type] : cases) {
        EXPECT_EQ(INDEV_joysticktype(name, buttons), type) << name << ", " << buttons << " buttons";
    }
}

}  // namespace
