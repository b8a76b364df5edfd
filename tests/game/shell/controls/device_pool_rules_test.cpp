#include <gtest/gtest.h>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/device_readers.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/mouse.h"
#include "platform/clock.h"
#include "platform/virtual/simulation.h"
#include "tests/game/shell/controls/let_go.h"

extern bool pauseMenusUp;

namespace {

using platform::keyMessage;
using platform::MessageId;
using platform::pointerMessage;
using platform::ScanCode;

// Devices are numbered as they are added: the keyboard, the mouse, then the pads that are kept.
constexpr int32_t kKeyboard = 0;
constexpr int32_t kTenButtonPad = 2;  // reports twelve buttons
constexpr int32_t kTwoButtonPad = 3;

constexpr int kTenButtonSlot = 1;
constexpr int kTwoButtonSlot = 2;

ScanCode scan(int code) {
    return static_cast<ScanCode>(code);
}

void send(const platform::WindowMessage& message) {
    platform::postMessage(message);
    platform::sleep(1);
}

void press(int code) {
    send(keyMessage(MessageId::KeyDown, scan(code)));
}

void letGo(int code) {
    send(keyMessage(MessageId::KeyUp, scan(code)));
}

void padButtons(int slot, uint32_t buttons, uint16_t x = platform::kAxisCentre, uint16_t y = platform::kAxisCentre) {
    platform::JoystickState state;
    state.buttons = buttons;
    state.axes[0] = x;
    state.axes[1] = y;
    platform::simulation::moveJoystick(slot, state);
    platform::sleep(1);
}

ControlsRecord read(void (*reader)(ControlsRecord&)) {
    ControlsRecord record;
    reader(record);
    return record;
}

struct DevicePool : testing::Test {
    DevicePool() {
        pauseMenusUp = false;
        platform::simulation::plugJoystick(0, {{.name = "Single fire", .buttonCount = 1, .axisCount = 2}});
        platform::simulation::plugJoystick(kTenButtonSlot, {{.name = "Big pad", .buttonCount = 12, .axisCount = 2}});
        platform::simulation::plugJoystick(kTwoButtonSlot, {{.name = "Small pad", .buttonCount = 2, .axisCount = 2}});
        openmainwindow(640, 480, true);
        INDEV_init();
        INDEV_adddevices();
        setmouselimits(0, 0, 640, 480);
        letGoOfEverything();
    }
    // As the game stops its controls: the next start finds every device free again.
    ~DevicePool() override {
        INDEV_exit();
        closemainwindow();
    }
};

// A pad with one button is left out; one with twelve counts as ten and, having no known name, is of the ten-button
// kind. The set-up reading shows each pad's type on the controller it is offered to.
TEST_F(DevicePool, KeepsPadsWithTwoButtonsOrMoreAndTypesThemByButtons) {
    EXPECT_EQ(INDEV_count(), 4);
    const ControlsRecord record = read(INDEV_readsetup);
    EXPECT_EQ(record.descriptor(2).type, DeviceType::TenButtonPad);
    EXPECT_EQ(record.descriptor(2).id, kTenButtonPad);
    EXPECT_EQ(record.descriptor(3).type, DeviceType::TwoButtonPad);
    EXPECT_EQ(record.descriptor(3).id, kTwoButtonPad);
}

TEST_F(DevicePool, HoldsNoMoreThanEightDevices) {
    for (int i = 0; i < 5; ++i) INDEV_add(DeviceKind::Joystick, DeviceType::TwoButtonPad, 9, INDEV_joystickreader);
    EXPECT_EQ(INDEV_count(), 8);
}

TEST_F(DevicePool, ReadsNoDeviceWithoutATypeOrAReader) {
    InputDevice device{.kind = DeviceKind::Joystick,
                       .type = DeviceType::TwoButtonPad,
                       .value = kTwoButtonSlot,
                       .reader = INDEV_joystickreader};
    const struct {
        const char* name;
        DeviceType type;
        DeviceReader reader;
        bool read;
    } cases[] = {
        {"a two-button pad", DeviceType::TwoButtonPad, INDEV_joystickreader, true},
        {"the last pad model", DeviceType::SecondConsolePad, INDEV_joystickreader, true},
        {"a type past the models", static_cast<DeviceType>(11), INDEV_joystickreader, false},
        {"no reader", DeviceType::TwoButtonPad, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.type = c.type;
        device.reader = c.reader;
        DeviceState state;
        EXPECT_EQ(INDEV_read(&device, ControlsMode::Match, state), c.read);
        EXPECT_EQ(state.present, c.read);
    }
    DeviceState state;
    EXPECT_FALSE(INDEV_read(nullptr, ControlsMode::Match, state));
}

// Held in a match, on the keyboard bound to the first controller.
TEST_F(DevicePool, GivesEachKeyOfTheKeyboardItsBit) {
    ASSERT_TRUE(INDEV_take(kKeyboard, 0));
    const struct {
        const char* name;
        int key;
        uint16_t controller;
        uint8_t extra;
    } cases[] = {
        {"up arrow", 72, 0x1, 0},
        {"down arrow", 80, 0x2, 0},
        {"left arrow", 75, 0x8, 0},
        {"right arrow", 77, 0x4, 0},
        {"A", 30, 0x1 << 4, 0},
        {"S", 31, 0x2 << 4, 0},
        {"D", 32, 0x4 << 4, 0},
        {"W", 17, 0x10 << 4, 0},
        {"Q", 16, 0x8 << 4, 0},
        {"E", 18, 0x20 << 4, 0},
        {"Ctrl", 29, 0x40 << 4, 0},
        {"left Shift", 42, 0x40 << 4, 0},
        {"Alt", 56, 0x80 << 4, 0},
        {"Insert", 82, 0x80 << 4, 0},
        {"Z", 44, 0, 4},
        {"X", 45, 0, 8},
        {"C", 46, 0, 16},
        {"V", 47, 0, 32},
        {"F", 33, 0, 64},
        {"R", 19, 0, 128},
        {"right Shift is no button", 54, 0, 0},
        {"B is no key of a list", 48, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.key);
        const ControlsRecord held = read(INDEV_readmatch);
        EXPECT_EQ(held.controller(0), c.controller);
        EXPECT_EQ(held.extraKeys(), c.extra);
        letGo(c.key);
        read(INDEV_readmatch);
    }
}

// Space is button 8, which is reported once, when it is let go.
TEST_F(DevicePool, ReportsSpaceOnlyWhenItIsLetGo) {
    ASSERT_TRUE(INDEV_take(kKeyboard, 0));
    press(57);
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
    letGo(57);
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0x100 << 4);
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
}

// A function key is reported by its number in the reading after it is let go, whether or not the keyboard is bound.
TEST_F(DevicePool, NumbersEachFunctionKeyOnRelease) {
    const struct {
        const char* name;
        int key;
        uint16_t index;
    } cases[] = {
        {"Esc", 1, 1},        {"F1", 59, 2},           {"F10", 68, 11},     {"F11", 87, 12},
        {"F12", 88, 13},      {"digit 1", 2, 14},      {"digit 0", 11, 23}, {"T", 20, 24},
        {"Y", 21, 25},        {"keypad +", 78, 26},    {"minus", 12, 27},   {"equals", 13, 28},
        {"keypad -", 74, 29}, {"Scroll Lock", 70, 30}, {"Tab", 15, 31},     {"Pause is not listed", 69, 0},
    };
    for (bool bound : {false, true}) {
        if (bound) {
            ASSERT_TRUE(INDEV_take(kKeyboard, 0));
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (bound ? ", keyboard bound" : ", keyboard free"));
            press(c.key);
            EXPECT_EQ(static_cast<uint16_t>(read(INDEV_readmatch).functionKey()), 0) << "while held";
            EXPECT_EQ(static_cast<uint16_t>(read(INDEV_readmatch).functionKey()), 0) << "still held";
            letGo(c.key);
            EXPECT_EQ(static_cast<uint16_t>(read(INDEV_readmatch).functionKey()), c.index);
            EXPECT_EQ(static_cast<uint16_t>(read(INDEV_readmatch).functionKey()), 0) << "only once";
        }
    }
}

// Of two keys held together the later one in the list is the one reported.
TEST_F(DevicePool, ReportsTheLaterListedOfTwoFunctionKeys) {
    press(2);  // digit 1
    press(1);  // Esc
    EXPECT_EQ(read(INDEV_readmatch).functionKey(), FunctionKey::None);
    letGo(1);
    letGo(2);
    EXPECT_EQ(read(INDEV_readmatch).functionKey(), FunctionKey::Digit1);
}

// A key is latched only while no other is: a second function key pressed while the first is held changes nothing, so
// the first is the one reported when the keyboard is clear. Each step, then what the next reading (in a match, the
// keyboard free) reports.
enum class KeyStep { Press, LetGo };

constexpr struct {
    const char* name;
    KeyStep step;
    int key;
    FunctionKey reported;
} kLatchSteps[] = {
    {"Esc pressed is latched, not reported", KeyStep::Press, 1, FunctionKey::None},
    {"F1 pressed while Esc is held changes nothing", KeyStep::Press, 59, FunctionKey::None},
    {"Esc let go while F1 is held is not yet reported", KeyStep::LetGo, 1, FunctionKey::None},
    {"F1 let go: the latched Esc is reported", KeyStep::LetGo, 59, FunctionKey::Escape},
    {"nothing down: nothing more", KeyStep::LetGo, 59, FunctionKey::None},
    {"Tab pressed alone is latched", KeyStep::Press, 15, FunctionKey::None},
    {"Tab let go is reported", KeyStep::LetGo, 15, FunctionKey::Tab},
    {"F1 pressed alone is latched afresh", KeyStep::Press, 59, FunctionKey::None},
    {"F1 let go is reported", KeyStep::LetGo, 59, FunctionKey::F1},
};

TEST_F(DevicePool, NeverReportsASecondFunctionKeyPressedWhileTheFirstIsHeld) {
    for (const auto& c : kLatchSteps) {
        SCOPED_TRACE(c.name);
        if (c.step == KeyStep::Press) {
            press(c.key);
        } else {
            letGo(c.key);
        }
        EXPECT_EQ(read(INDEV_readmatch).functionKey(), c.reported);
    }
}

TEST_F(DevicePool, ReadsThePadsSticksPastAQuarterEachWay) {
    ASSERT_TRUE(INDEV_take(kTwoButtonPad, 1));
    const struct {
        const char* name;
        uint16_t x, y;
        uint16_t directions;
    } cases[] = {
        {"centred", 0x8000, 0x8000, 0},
        {"just under a quarter up", 0x8000, 0x3FFF, kControllerUp},
        {"at a quarter up", 0x8000, 0x4000, 0},
        {"at three quarters down", 0x8000, 0xC000, 0},
        {"just past three quarters down", 0x8000, 0xC001, kControllerDown},
        {"just under a quarter left", 0x3FFF, 0x8000, kControllerLeft},
        {"at a quarter left", 0x4000, 0x8000, 0},
        {"at three quarters right", 0xC000, 0x8000, 0},
        {"just past three quarters right", 0xC001, 0x8000, kControllerRight},
        {"full up and left", 0, 0, kControllerUp | kControllerLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        padButtons(kTwoButtonSlot, 0, c.x, c.y);
        EXPECT_EQ(read(INDEV_readmatch).controller(1), c.directions);
    }
}

TEST_F(DevicePool, GivesThePadsButtonsTheButtonBits) {
    ASSERT_TRUE(INDEV_take(kTenButtonPad, 0));
    padButtons(kTenButtonSlot, 0x1);  // first button
    EXPECT_EQ(read(INDEV_readmatch).controller(0), controllerButton(0));
    padButtons(kTenButtonSlot, 0x80);  // eighth button
    EXPECT_EQ(read(INDEV_readmatch).controller(0), controllerButton(7));
    padButtons(kTenButtonSlot, 0x400);  // eleventh button, past the ten that count
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
}

// On the ten-button kind buttons 8 and 9 change places unless both are down; either is reported once, on release, and
// button 9 pauses the match.
TEST_F(DevicePool, PausesWithTheTenButtonPadsNinthButton) {
    ASSERT_TRUE(INDEV_take(kTenButtonPad, 0));
    const struct {
        const char* name;
        uint32_t padButtons;
        uint16_t reported;
        FunctionKey key;
    } cases[] = {
        {"button 8 alone is button 9", 0x100, kPauseButton, FunctionKey::Escape},
        {"button 9 alone is button 8", 0x200, kTacticButton, FunctionKey::None},
        {"both are both", 0x300, kPauseButton | kTacticButton, FunctionKey::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        padButtons(kTenButtonSlot, c.padButtons);
        ControlsRecord held = read(INDEV_readmatch);
        EXPECT_EQ(held.controller(0), 0) << "while held";
        EXPECT_EQ(held.functionKey(), FunctionKey::None);
        padButtons(kTenButtonSlot, 0);
        ControlsRecord released = read(INDEV_readmatch);
        EXPECT_EQ(released.controller(0), c.reported);
        EXPECT_EQ(released.functionKey(), c.key);
        EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
    }
}

// A two-button pad is no ten-button pad: its second button is button 1 and nothing is exchanged.
TEST_F(DevicePool, ExchangesNoButtonsOnOtherPads) {
    ASSERT_TRUE(INDEV_take(kTwoButtonPad, 3));
    padButtons(kTwoButtonSlot, 0x2);
    EXPECT_EQ(read(INDEV_readmatch).controller(3), controllerButton(1));
}

TEST_F(DevicePool, BindsADeviceOnlyOnceAndAFreeControllerOnlyOnce) {
    EXPECT_TRUE(INDEV_take(kKeyboard, 0));
    EXPECT_FALSE(INDEV_take(kKeyboard, 1)) << "the keyboard is already bound";
    // The failed take still used up controller 1.
    EXPECT_FALSE(INDEV_take(kTwoButtonPad, 1));
    EXPECT_TRUE(INDEV_take(kTwoButtonPad, 2));
    EXPECT_EQ(INDEV_count(), 4) << "bound devices still count";
    padButtons(kTwoButtonSlot, 0x1);
    EXPECT_EQ(read(INDEV_readmatch).controller(2), controllerButton(0));
    EXPECT_EQ(read(INDEV_readmatch).controller(1), 0);
}

TEST_F(DevicePool, ReleasesOnlyABoundController) {
    EXPECT_FALSE(INDEV_release(kKeyboard, 0)) << "nothing is bound yet";
    ASSERT_TRUE(INDEV_take(kKeyboard, 0));
    press(72);
    EXPECT_EQ(read(INDEV_readmatch).controller(0), kControllerUp);
    EXPECT_TRUE(INDEV_release(kKeyboard, 0));
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
    letGo(72);
    // Both are free again.
    EXPECT_TRUE(INDEV_take(kKeyboard, 0));
}

// Once released the keyboard is read for its function keys outside the controllers, and both can be bound again.
TEST_F(DevicePool, ReleasesEveryDeviceAndControllerAtOnce) {
    ASSERT_TRUE(INDEV_take(kKeyboard, 0));
    ASSERT_TRUE(INDEV_take(kTenButtonPad, 1));
    INDEV_releaseall();
    press(72);
    EXPECT_EQ(read(INDEV_readmatch).controller(0), 0);
    letGo(72);
    EXPECT_TRUE(INDEV_take(kTenButtonPad, 0));
    EXPECT_TRUE(INDEV_take(kKeyboard, 1));
}

// On the controller screens each reading offers the next free devices, one to each free controller in order, and sends
// them to the back, so that the offers go round when there are more free devices than free controllers. The mouse takes
// its turn and is shown to nobody. Kept: the mouse's turn, and a controller past the free devices, show nothing; an
// earlier offer may since be another controller's device, and would be read twice in one reading.
constexpr int32_t kNoSuchDevice = 99;

struct Offer {
    DeviceType type;
    int32_t id;
};

enum class Taken {
    Nothing,
    TheKeyboardOnTheFirst,
    TheLastTwoByNoDevice,  // controllers 2 and 3 used up by takes of no device, leaving 0 and 1 free
};

constexpr struct {
    const char* name;
    Taken taken;
    int readings;
    Offer offers[4][4];  // for each reading, what the four controllers show
} kOfferCases[] = {
    {"nothing bound: each free device to a controller in turn, the mouse to none",
     Taken::Nothing,
     1,
     {{{DeviceType::Keyboard, kKeyboard},
       {DeviceType::None, 0},
       {DeviceType::TenButtonPad, kTenButtonPad},
       {DeviceType::TwoButtonPad, kTwoButtonPad}}}},
    {"the keyboard bound to the first controller, a free device for each free controller",
     Taken::TheKeyboardOnTheFirst,
     1,
     {{{DeviceType::Keyboard, kKeyboard},
       {DeviceType::None, 0},
       {DeviceType::TenButtonPad, kTenButtonPad},
       {DeviceType::TwoButtonPad, kTwoButtonPad}}}},
    {"two free controllers and four free devices",
     Taken::TheLastTwoByNoDevice,
     4,
     {
         {{DeviceType::Keyboard, kKeyboard}, {DeviceType::None, 0}, {DeviceType::None, 0}, {DeviceType::None, 0}},
         {{DeviceType::TenButtonPad, kTenButtonPad},
          {DeviceType::TwoButtonPad, kTwoButtonPad},
          {DeviceType::None, 0},
          {DeviceType::None, 0}},
         {{DeviceType::Keyboard, kKeyboard}, {DeviceType::None, 0}, {DeviceType::None, 0}, {DeviceType::None, 0}},
         {{DeviceType::TenButtonPad, kTenButtonPad},
          {DeviceType::TwoButtonPad, kTwoButtonPad},
          {DeviceType::None, 0},
          {DeviceType::None, 0}},
     }},
};

TEST_F(DevicePool, OffersFreeDevicesToTheFreeControllersInTurn) {
    for (const auto& c : kOfferCases) {
        SCOPED_TRACE(c.name);
        INDEV_exit();
        INDEV_init();
        INDEV_adddevices();
        ASSERT_EQ(INDEV_count(), 4);
        if (c.taken == Taken::TheKeyboardOnTheFirst) {
            ASSERT_TRUE(INDEV_take(kKeyboard, 0));
        } else if (c.taken == Taken::TheLastTwoByNoDevice) {
            EXPECT_FALSE(INDEV_take(kNoSuchDevice, 2));
            EXPECT_FALSE(INDEV_take(kNoSuchDevice, 3));
        }
        for (int reading = 0; reading < c.readings; ++reading) {
            SCOPED_TRACE(testing::Message() << "reading " << reading + 1);
            const ControlsRecord record = read(INDEV_readsetup);
            for (int32_t controller = 0; controller < 4; ++controller) {
                const Offer& offer = c.offers[reading][controller];
                SCOPED_TRACE(testing::Message() << "controller " << controller);
                if (offer.type == DeviceType::None) {
                    EXPECT_EQ(record.descriptor(controller).word(), 0);
                } else {
                    EXPECT_EQ(record.descriptor(controller).type, offer.type);
                    EXPECT_EQ(record.descriptor(controller).id, offer.id);
                }
            }
        }
    }
}

// On the controller screens the keyboard's buttons are dropped; the directions and buttons of the others make up the
// screens' controller word. The keyboard's S is button 1, which the small pad does not press.
TEST_F(DevicePool, DropsTheKeyboardsButtonsOnTheControllerScreens) {
    ASSERT_TRUE(INDEV_take(kKeyboard, 0));
    press(31);  // S
    padButtons(kTwoButtonSlot, 0x1);
    const ControlsRecord record = read(INDEV_readsetup);
    EXPECT_EQ(record.menuController() & kControllerButtons, controllerButton(0))
        << "the small pad's first button, not the keyboard's S";
    letGo(31);
    padButtons(kTwoButtonSlot, 0);
    EXPECT_EQ(read(INDEV_readsetup).menuController() & kControllerButtons, 0);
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

TEST_F(DevicePool, OnlyLeftAndRightWaitForTheirReleaseAndOnlyOnTheControllerScreens) {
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

// The ten-button kind's ninth button (bit 8 of the pad) is its pause button; on the controller screens the
// descriptor's pause bit is reported once, when it is let go. The two-button pad's first button shows at once.
TEST_F(DevicePool, ThePauseButtonReachesTheDescriptorOnceWhenLetGo) {
    ASSERT_TRUE(INDEV_take(kTenButtonPad, 1));
    padButtons(kTenButtonSlot, 0x100);
    EXPECT_FALSE(read(INDEV_readsetup).descriptor(1).pause) << "while held";
    EXPECT_FALSE(read(INDEV_readsetup).descriptor(1).pause) << "still held";
    padButtons(kTenButtonSlot, 0);
    const ControlsRecord released = read(INDEV_readsetup);
    EXPECT_TRUE(released.descriptor(1).pause);
    EXPECT_EQ(released.descriptor(1).type, DeviceType::TenButtonPad);
    EXPECT_EQ(released.menuController() & kPauseButton, kPauseButton) << "and the screens' word";
    EXPECT_FALSE(read(INDEV_readsetup).descriptor(1).pause) << "once";

    ASSERT_TRUE(INDEV_take(kTwoButtonPad, 2));
    padButtons(kTwoButtonSlot, 0x1);
    EXPECT_EQ(read(INDEV_readsetup).menuController() & kControllerButtons, controllerButton(0));
    padButtons(kTwoButtonSlot, 0);
    EXPECT_EQ(read(INDEV_readsetup).menuController() & kControllerButtons, 0);
}

TEST_F(DevicePool, PacksThePointerIntoTheMenuWord) {
    send(pointerMessage(MessageId::RightDown, 600, 400, platform::kRightButton));
    PointerReading pointer = read(INDEV_readmenu).pointer();
    EXPECT_EQ(pointer.x, 600);
    EXPECT_EQ(pointer.y, 400);
    EXPECT_EQ(pointer.buttons, platform::kRightButton);
    send(pointerMessage(MessageId::RightUp, 600, 400, 0));
    read(INDEV_readmenu);
    send(pointerMessage(MessageId::PointerMove, 639, 1, 0));
    pointer = read(INDEV_readmenu).pointer();
    EXPECT_EQ(pointer.x, 639);
    EXPECT_EQ(pointer.y, 1);
    EXPECT_EQ(pointer.buttons, 0u);
}

TEST_F(DevicePool, HoldsThePointerWhereItWasWithNoButtons) {
    send(pointerMessage(MessageId::PointerMove, 100, 50, 0));
    read(INDEV_readmenu);
    INDEV_holdpointer(true);
    send(pointerMessage(MessageId::LeftDown, 300, 200, platform::kLeftButton));
    PointerReading pointer = read(INDEV_readmenu).pointer();
    EXPECT_EQ(pointer.x, 100);
    EXPECT_EQ(pointer.y, 50);
    EXPECT_EQ(pointer.buttons, 0u);
    INDEV_holdpointer(false);
    pointer = read(INDEV_readmenu).pointer();
    EXPECT_EQ(pointer.x, 300);
    EXPECT_EQ(pointer.y, 200);
}

// Outside the pause menus the menus see only the keyboard; in them, button 9 of a bound pad too, and no other button.
TEST_F(DevicePool, ShowsOnlyThePauseButtonOfPadsInThePauseMenus) {
    ASSERT_TRUE(INDEV_take(kTwoButtonPad, 0));
    const struct {
        const char* name;
        bool pause;
        uint32_t padButtons;
        uint16_t reported;
    } cases[] = {
        {"a pad's first button in the menus", false, 0x1, 0},
        {"a pad's first button in the pause menus", true, 0x1, 0},
        {"a pad's tenth button in the menus", false, 0x200, 0},
        {"a pad's tenth button in the pause menus", true, 0x200, kPauseButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pauseMenusUp = c.pause;
        padButtons(kTwoButtonSlot, c.padButtons);
        read(INDEV_readmenu);
        padButtons(kTwoButtonSlot, 0);
        EXPECT_EQ(read(INDEV_readmenu).menuController(), c.reported);
    }
    // The keyboard is read there too while it is not bound.
    pauseMenusUp = true;
    press(1);
    read(INDEV_readmenu);
    letGo(1);
    EXPECT_EQ(read(INDEV_readmenu).functionKey(), FunctionKey::Escape);
}

TEST_F(DevicePool, TellsOfAWaitingKeyOrAPointerButtonOnly) {
    setkeyreader(readkeyhot);
    EXPECT_FALSE(INDEV_anypress());
    padButtons(kTwoButtonSlot, 0x1);
    EXPECT_FALSE(INDEV_anypress()) << "a pad button is not a press here";
    padButtons(kTwoButtonSlot, 0);
    send(pointerMessage(MessageId::LeftDown, 10, 10, platform::kLeftButton));
    EXPECT_TRUE(INDEV_anypress());
    send(pointerMessage(MessageId::LeftUp, 10, 10, 0));
    INDEV_anypress();
    EXPECT_FALSE(INDEV_anypress());
    putkeyevent('a', ScanCode::A, false);
    EXPECT_TRUE(INDEV_anypress()) << "a key waits to be read";
}

}  // namespace
