// Pads that SDL makes up, read as a player's pad is: through the window thread's snapshot, the joystick layer and the
// device pool, into the controls record. The window is SDL's dummy one, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/host.h"
#include "lib/win/core/joystick.h"
#include "lib/win/core/main_window.h"
#include "platform/clock.h"
#include "platform/process.h"

bool controlsHostInPauseMenus() {
    return false;
}

namespace {

constexpr int32_t kPadId = 2;  // after the keyboard and the mouse
constexpr uint32_t kPatienceMs = 10'000;

// False when the time ran out first.
template <typename Condition>
bool within(Condition done) {
    for (const uint32_t start = platform::milliseconds(); !done();) {
        if (platform::milliseconds() - start > kPatienceMs) return false;
        platform::sleep(2);
    }
    return true;
}

// One pad, attached for as long as this lives. The window thread opens it; this only moves its sticks and buttons.
class VirtualPad {
public:
    VirtualPad(const std::string& name, int buttons, int axes = 2, int hats = 0) : name_(name) {
        SDL_VirtualJoystickDesc pad = {};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = static_cast<Uint16>(axes);
        pad.nbuttons = static_cast<Uint16>(buttons);
        pad.nhats = static_cast<Uint16>(hats);
        pad.name = name_.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        instance_ = index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
    }

    ~VirtualPad() {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == instance_) SDL_JoystickDetachVirtual(index);
        }
        within([] { return !getjoystickinfo(0); });
    }

    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return instance_ >= 0; }

    // Once the window thread has opened it, in the first number.
    bool seen() const {
        initjoysticks();
        return within([&] {
            const auto info = getjoystickinfo(0);
            return info && info->name == name_;
        });
    }

    // Each waits until the reading shows the change.
    bool move(int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(instance_), axis, value);
        return within([&] { return readjoystick(0) && readjoystick(0)->axes[axis] == value + 0x8000; });
    }

    bool press(int button, bool down = true) {
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(instance_), button, down);
        return within([&] { return readjoystick(0) && (readjoystick(0)->buttons >> button & 1) == down; });
    }

    bool release(int button) { return press(button, false); }

private:
    std::string name_;
    SDL_JoystickID instance_ = -1;
};

#define SKIP_WITHOUT(pad) \
    if (!(pad).attached()) GTEST_SKIP() << "this SDL cannot make a virtual pad: " << SDL_GetError()

ControlsRecord read(void (*reader)(ControlsRecord&)) {
    ControlsRecord record;
    reader(record);
    return record;
}

// The devices of a game that starts now.
void startDevices() {
    INDEV_exit();
    INDEV_init();
    INDEV_forgetdevices();
    INDEV_adddevices();
}

struct RealGamepad : testing::Test {
    RealGamepad() {
        platform::setEnvironmentValue("SDL_VIDEODRIVER", "dummy");
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    }
    ~RealGamepad() override {
        closemainwindow();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
};

TEST_F(RealGamepad, PluggedBeforeTheStartIsFoundWithItsNameAndAxes) {
    VirtualPad pad("Virtual pad", 11, 6, 1);
    SKIP_WITHOUT(pad);
    ASSERT_TRUE(openmainwindow(640, 480, false));
    ASSERT_TRUE(pad.seen());
    const JoystickInfo info = getjoystickinfo(0).value();
    EXPECT_EQ(info.buttonCount, 11);
    EXPECT_EQ(info.flags, kJoystickHasX | kJoystickHasY | kJoystickHasZ | kJoystickHasR | kJoystickHasU |
                              kJoystickHasV | kJoystickHasHat);
    EXPECT_FALSE(readjoystick(initjoysticks())) << "one past the last number";

    startDevices();
    EXPECT_EQ(INDEV_count(), 3);
    ASSERT_TRUE(INDEV_take(kPadId, 0));
    EXPECT_EQ(read(INDEV_readsetup).descriptor(0).word(), (DeviceDescriptor{DeviceType::TenButtonPad, kPadId}.word()));
}

TEST_F(RealGamepad, WithTwoAxesAndNoHatHasOnlyTheFlagsOfXAndY) {
    ASSERT_TRUE(openmainwindow(640, 480, false));
    VirtualPad pad("Plain pad", 4);  // attached once the window is open, which the window thread sees at once
    SKIP_WITHOUT(pad);
    ASSERT_TRUE(pad.seen());
    EXPECT_EQ(getjoystickinfo(0).value().flags, kJoystickHasX | kJoystickHasY);
}

// The controllers are gathered once, as the front end starts: a pad plugged in later can be read, but is no
// controller until the game starts again.
TEST_F(RealGamepad, PluggedInWhileTheGameRunsIsAControllerOnlyAfterTheNextStart) {
    ASSERT_TRUE(openmainwindow(640, 480, false));
    startDevices();
    ASSERT_EQ(INDEV_count(), 2);
    VirtualPad pad("Late pad", 4);
    SKIP_WITHOUT(pad);
    ASSERT_TRUE(pad.seen());
    INDEV_adddevices();
    EXPECT_EQ(INDEV_count(), 2);
    startDevices();
    EXPECT_EQ(INDEV_count(), 3);
}

// A pad is typed by its model's name, whatever its case; any other by its buttons, each count on either side of an
// edge of the rule. A pad of one button is no controller, and more than ten buttons count as ten.
TEST_F(RealGamepad, IsTypedByItsModelOrItsButtons) {
    using enum DeviceType;
    const struct {
        const char* name;
        int buttons;
        DeviceType type;
    } cases[] = {
        {"Any pad", 1, None},
        {"Any pad", 2, TwoButtonPad},
        {"Any pad", 3, TwoButtonPad},
        {"Any pad", 4, FourButtonPad},
        {"Any pad", 5, FourButtonPad},
        {"Any pad", 6, SixButtonPad},
        {"Any pad", 7, SixButtonPad},
        {"Any pad", 8, EightButtonPad},
        {"Any pad", 9, EightButtonPad},
        {"Any pad", 10, TenButtonPad},
        {"Any pad", 11, TenButtonPad},
        {"psx", 4, FirstConsolePad},
        {"Gravis GrIP", 9, EightButtonPad},
        {"Gravis GrIP", 10, ProPad},
        {"Creative Labs Blaster Gamepad", 10, SixButtonPad},
    };
    ASSERT_TRUE(openmainwindow(640, 480, false));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.buttons << " buttons");
        VirtualPad pad(c.name, c.buttons);
        SKIP_WITHOUT(pad);
        ASSERT_TRUE(pad.seen());
        startDevices();
        EXPECT_EQ(INDEV_count(), c.type == None ? 2 : 3);
        if (c.type == None) continue;
        ASSERT_TRUE(INDEV_take(kPadId, 0));
        EXPECT_EQ(read(INDEV_readsetup).descriptor(0).type, c.type);
    }
}

struct PadInAMatch : RealGamepad {
    void SetUp() override {
        SKIP_WITHOUT(pad);
        ASSERT_TRUE(openmainwindow(640, 480, false));
        ASSERT_TRUE(pad.seen());
        startDevices();
        ASSERT_TRUE(INDEV_take(kPadId, 1));
    }

    uint16_t controller() const { return read(INDEV_readmatch).controller(1); }

    VirtualPad pad{"Virtual pad", 12, 2, 1};
};

// The stick gives a direction beyond a quarter of its travel from the centre, and none up to it. SDL's axis runs
// from -32768 to 32767, the reading's from 0 to 0xFFFF.
TEST_F(PadInAMatch, StickGivesADirectionPastAQuarterOfItsTravel) {
    const struct {
        Sint16 position;
        uint16_t x;
        uint16_t y;
    } cases[] = {
        {-32768, kControllerLeft, kControllerUp},
        {-16385, kControllerLeft, kControllerUp},
        {-16384, 0, 0},
        {0, 0, 0},
        {16384, 0, 0},
        {16385, kControllerRight, kControllerDown},
        {32767, kControllerRight, kControllerDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(pad.move(0, c.position));
        EXPECT_EQ(controller(), c.x);
        ASSERT_TRUE(pad.move(0, 0));
        ASSERT_TRUE(pad.move(1, c.position));
        EXPECT_EQ(controller(), c.y);
        ASSERT_TRUE(pad.move(1, 0));
    }
    ASSERT_TRUE(pad.move(0, -32768));
    ASSERT_TRUE(pad.move(1, 32767));
    EXPECT_EQ(controller(), kControllerLeft | kControllerDown);
}

// Buttons one to eight are the controller's buttons 0 to 7 while they are held. This ten-button pad has its pause
// button ninth and its tactic button tenth, each reported once, when it is let go; an eleventh button is nothing.
TEST_F(PadInAMatch, EachButtonReachesItsBitOfTheControllerWord) {
    for (int button = 0; button < 8; ++button) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(pad.press(button));
        EXPECT_EQ(controller(), controllerButton(button));
        EXPECT_EQ(controller(), controllerButton(button)) << "still held";
        ASSERT_TRUE(pad.release(button));
        EXPECT_EQ(controller(), 0);
    }

    ASSERT_TRUE(pad.press(9));
    EXPECT_EQ(controller(), 0) << "held";
    ASSERT_TRUE(pad.release(9));
    EXPECT_EQ(controller(), kTacticButton);
    EXPECT_EQ(controller(), 0);

    ASSERT_TRUE(pad.press(10));
    ASSERT_TRUE(pad.press(11));
    EXPECT_EQ(controller(), 0);
}

// The pause button stops the match from the pad, as Escape does from the keyboard.
TEST_F(PadInAMatch, PauseButtonAsksForThePauseMenus) {
    ASSERT_TRUE(pad.press(8));
    EXPECT_EQ(read(INDEV_readmatch).functionKey(), FunctionKey::None);
    ASSERT_TRUE(pad.release(8));
    const ControlsRecord record = read(INDEV_readmatch);
    EXPECT_EQ(record.controller(1), kPauseButton);
    EXPECT_EQ(record.functionKey(), FunctionKey::Escape);
}

// On the controller screens a push of the stick is seen once, when it is let go.
TEST_F(PadInAMatch, PushOnTheControllerScreenIsSeenOnceLetGo) {
    INDEV_releaseall();
    ASSERT_TRUE(pad.move(0, 32767));
    const auto padDescriptor = [] {
        const ControlsRecord record = read(INDEV_readsetup);
        for (int32_t local = 0; local < kLocalControllers; ++local) {
            if (record.descriptor(local).type == DeviceType::TenButtonPad) return record.descriptor(local);
        }
        return DeviceDescriptor{};
    };
    EXPECT_EQ(padDescriptor().word(), (DeviceDescriptor{DeviceType::TenButtonPad, kPadId}.word()));
    ASSERT_TRUE(pad.move(0, 0));
    EXPECT_EQ(padDescriptor().word(), (DeviceDescriptor{DeviceType::TenButtonPad, kPadId, kControllerRight}.word()));
}

}  // namespace
