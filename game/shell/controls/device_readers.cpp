/*
 * Polls the keyboard, mouse and joysticks into a common state of directions, buttons, keys and
 * pointer. INDEV_read calls a device's reader, corrects the button layout where the type needs it,
 * and then holds back the keys and buttons that count only on release. What is held lives in the
 * device itself, so the result depends on the readings before. Mouse presses also come in from
 * another thread through an atomic mask, which the mouse reader empties.
 */
#include "game/shell/controls/device_readers.h"

#include <atomic>
#include <utility>

#include "lib/cmn/core/text_format.h"
#include "lib/win/core/joystick.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/mouse.h"

namespace {

template <typename Value>
struct KeyBinding {
    ScanCode key;
    Value value;
};

// Two keys may share a bit, as Ctrl and left Shift do, and either one sets it. No key gives the
// pause button.
constexpr KeyBinding<uint16_t> kControllerKeys[] = {
    {ScanCode::Up, kControllerUp},         {ScanCode::Down, kControllerDown},
    {ScanCode::Left, kControllerLeft},     {ScanCode::Right, kControllerRight},
    {ScanCode::A, controllerButton(0)},    {ScanCode::S, controllerButton(1)},
    {ScanCode::D, controllerButton(2)},    {ScanCode::Q, controllerButton(3)},
    {ScanCode::W, controllerButton(4)},    {ScanCode::E, controllerButton(5)},
    {ScanCode::Ctrl, controllerButton(6)}, {ScanCode::LeftShift, controllerButton(6)},
    {ScanCode::Alt, controllerButton(7)},  {ScanCode::Insert, controllerButton(7)},
    {ScanCode::Space, kTacticButton},
};

constexpr KeyBinding<uint8_t> kExtraKeys[] = {
    {ScanCode::Z, kExtraKeyZ}, {ScanCode::X, kExtraKeyX}, {ScanCode::C, kExtraKeyC},
    {ScanCode::V, kExtraKeyV}, {ScanCode::F, kExtraKeyF}, {ScanCode::R, kExtraKeyR},
};

// In the order of FunctionKey, from Escape.
// clang-format off
constexpr ScanCode kFunctionKeys[] = {
    ScanCode::Escape,
    ScanCode::F1, ScanCode::F2, ScanCode::F3, ScanCode::F4, ScanCode::F5, ScanCode::F6,
    ScanCode::F7, ScanCode::F8, ScanCode::F9, ScanCode::F10, ScanCode::F11, ScanCode::F12,
    ScanCode::Digit1, ScanCode::Digit2, ScanCode::Digit3, ScanCode::Digit4, ScanCode::Digit5,
    ScanCode::Digit6, ScanCode::Digit7, ScanCode::Digit8, ScanCode::Digit9, ScanCode::Digit0,
    ScanCode::T, ScanCode::Y, ScanCode::KeypadPlus, ScanCode::Minus, ScanCode::Equals, ScanCode::KeypadMinus,
    ScanCode::ScrollLock, ScanCode::Tab,
};
// clang-format on
static_assert(std::size(kFunctionKeys) == static_cast<size_t>(FunctionKey::Tab));

struct JoystickModel {
    std::string_view name;
    DeviceType type;
};

// A name that is not listed here gets its type from the button count.
constexpr JoystickModel kJoystickModels[] = {
    {"PSX", DeviceType::FirstConsolePad},
    {"N64", DeviceType::SecondConsolePad},
    {"Gravis GrIP", DeviceType::EightButtonPad},
    {"Gravis Gamepad", DeviceType::FourButtonPad},
    {"Gravis GamePad Pro", DeviceType::ProPad},
    {"Microsoft Sidewinder Gamepad", DeviceType::TenButtonPad},
    {"Creative Labs Blaster Gamepad", DeviceType::SixButtonPad},
};

// Positions run from 0 to 0xFFFF with the middle near 0x8000. Below 0x4000 counts as low and above
// 0xC000 as high; the two limits themselves, and all between them, give no direction.
constexpr uint16_t kAxisLow = 0x4000;
constexpr uint16_t kAxisHigh = 0xC000;

// The window thread adds bits while a timer thread takes them, without sharing the pool's lock.
std::atomic<uint32_t> pressesSinceReading = 0;

uint16_t axisDirection(uint16_t position, uint16_t low, uint16_t high) {
    if (position < kAxisLow) return low;
    return position > kAxisHigh ? high : 0;
}

// The ten-button pad has its start button where the others have the tactic button.
void exchangeLastButtons(DeviceState& state) {
    // The tactic bit is 0x1000 and the pause bit 0x2000. With one of them down, flipping both
    // turns 0x2000 into 0x1000 or the reverse. With both or neither down the exchange changes
    // nothing, and flipping would be wrong.
    constexpr uint16_t kBoth = kTacticButton | kPauseButton;
    const uint16_t down = state.controller & kBoth;
    if (down != 0 && down != kBoth) state.controller ^= kBoth;
}

// The first key seen down is remembered and reported once, in the first reading with no function
// key down. If F1 is pressed, then F2 joins it and both are let go, only F1 is reported.
void reportFunctionKeyOnRelease(InputDevice& device, DeviceState& state) {
    const FunctionKey down = std::exchange(state.functionKey, FunctionKey::None);
    if (down == FunctionKey::None) {
        state.functionKey = std::exchange(device.heldFunctionKey, FunctionKey::None);
    } else if (device.heldFunctionKey == FunctionKey::None) {
        device.heldFunctionKey = down;
    }
}

// Each bit in the mask is tracked by itself, and bits outside it pass through. A pause button down
// for three readings gives 0 in each of them, then 0x2000 in the fourth, then 0 again.
void reportBitsOnRelease(InputDevice& device, DeviceState& state, uint16_t bits) {
    const uint16_t down = state.controller & bits;
    const uint16_t released = device.heldBits & bits & ~down;
    device.heldBits = static_cast<uint16_t>((device.heldBits & ~bits) | down);
    state.controller = static_cast<uint16_t>((state.controller & ~bits) | released);
}

void INDEV_edges(InputDevice& device, ControlsMode mode, DeviceState& state) {
    // Only the keyboard's reader sets the function key. Another device sharing the state would
    // find the key just reported there, take it as pressed on itself and hold it back.
    if (device.kind == DeviceKind::Keyboard) reportFunctionKeyOnRelease(device, state);
    // On the controller screens a push to the left or right therefore counts once, however long it
    // lasts. In the other modes these directions last as long as they are down.
    if (mode == ControlsMode::Setup) reportBitsOnRelease(device, state, kControllerLeft | kControllerRight);
    reportBitsOnRelease(device, state, kPauseButton | kTacticButton);
}

}  // namespace

void INDEV_keyboardreader(int32_t, ControlsMode mode, DeviceState& state) {
    state.present = true;
    for (const auto& [key, bit] : kControllerKeys) {
        if (keystateorpressed(key)) state.controller |= bit;
    }
    state.functionKey = FunctionKey::None;
    for (size_t i = 0; i < std::size(kFunctionKeys); ++i) {
        // FunctionKey starts at 1 with Escape, so index 0 gives 1 and F1, at index 1, gives 2.
        // With several keys down, the last in the table wins.
        if (keystate(kFunctionKeys[i])) state.functionKey = static_cast<FunctionKey>(i + 1);
    }
    // During a match typed keys are left waiting for whoever next calls readkey.
    if (mode != ControlsMode::Match) state.keyCode = readkey();
    for (const auto& [key, bit] : kExtraKeys) {
        if (keystate(key)) state.extraKeys |= bit;
    }
}

void INDEV_mousereader(int32_t, ControlsMode, DeviceState& state) {
    // Taking and clearing in one step means that a press arriving at this moment is either in this
    // reading or kept for the next.
    const uint32_t pressed = pressesSinceReading.exchange(0);
    const MouseState mouse = getmouse();
    // Passing through the packed word cuts x to 11 bits, y to 10 and the buttons to 2, so the
    // state holds exactly what a record can carry.
    state.pointer = PointerReading::fromWord(PointerReading{mouse.x, mouse.y, mouse.buttons | pressed}.word());
    state.present = true;
}

void INDEV_notepointerpress(uint32_t buttons) {
    pressesSinceReading |= buttons;
}

void INDEV_joystickreader(int32_t joystick, ControlsMode, DeviceState& state) {
    const JoystickReading reading = readjoystick(joystick).value_or(JoystickReading{});
    state.controller |= axisDirection(reading.axes[0], kControllerLeft, kControllerRight);
    state.controller |= axisDirection(reading.axes[1], kControllerUp, kControllerDown);
    // Multiplying by 0x10 moves the first button to bit 4, past the four directions. Buttons 0 and
    // 2 down, 0x5, become 0x50; an eleventh button and beyond are masked off.
    state.controller |= reading.buttons * controllerButton(0) & kControllerButtons;
    state.present = true;
}

DeviceType INDEV_joysticktype(std::string_view name, int32_t buttonCount) {
    const bool tenButtons = buttonCount >= kControllerButtonCount;
    for (const JoystickModel& model : kJoystickModels) {
        if (!equalignoringcase(name, model.name)) continue;
        // One driver name serves the eight-button pad and its larger successor.
        return model.type == DeviceType::EightButtonPad && tenButtons ? DeviceType::ProPad : model.type;
    }
    // The limits are tested from the top down, so a count between two of them takes the lower
    // type: nine buttons count as eight and five as four.
    if (tenButtons) return DeviceType::TenButtonPad;
    if (buttonCount >= 8) return DeviceType::EightButtonPad;
    if (buttonCount >= 6) return DeviceType::SixButtonPad;
    return buttonCount >= 4 ? DeviceType::FourButtonPad : DeviceType::TwoButtonPad;
}

bool INDEV_read(InputDevice* device, ControlsMode mode, DeviceState& state) {
    if (!device || device->type > DeviceType::SecondConsolePad || !device->reader) return false;
    // Each device's edges are found in a reading of its own, or it would take another's buttons for its own.
    const uint16_t earlier = std::exchange(state.controller, 0);
    device->reader(device->value, mode, state);
    if (device->type == DeviceType::TenButtonPad) exchangeLastButtons(state);
    // Runs after the exchange, so the held bits are already in the common layout.
    INDEV_edges(*device, mode, state);
    state.controller |= earlier;
    return true;
}
