// One input device and how it is read: which keys and buttons give which bits, and which are reported only on release.
// The device pool calls these under its lock.
#pragma once

#include <string_view>

#include "game/shell/controls/controls_record.h"

// Readers add to a state, so that several devices can fill one.
struct DeviceState {
    FunctionKey functionKey = FunctionKey::None;
    uint16_t keyCode = 0;
    uint8_t extraKeys = 0;
    PointerReading pointer;
    uint16_t controller = 0;
    bool present = false;
};

using DeviceReader = void (*)(int32_t value, ControlsMode mode, DeviceState& state);

enum class DeviceKind : uint8_t { Keyboard = 1, Mouse = 2, Joystick = 3 };

struct InputDevice {
    InputDevice* link = nullptr;
    uint8_t id = 0;
    DeviceKind kind = DeviceKind::Keyboard;
    DeviceType type = DeviceType::None;
    int32_t value = 0;  // for the reader: a joystick's number
    DeviceReader reader = nullptr;

    // What is down now and will be reported when it is let go.
    uint16_t heldBits = 0;
    FunctionKey heldFunctionKey = FunctionKey::None;
};

void INDEV_keyboardreader(int32_t value, ControlsMode mode, DeviceState& state);
void INDEV_mousereader(int32_t value, ControlsMode mode, DeviceState& state);
void INDEV_joystickreader(int32_t joystick, ControlsMode mode, DeviceState& state);

// Called on the window thread for every press, so that a click between two readings still shows in one.
void INDEV_notepointerpress(uint32_t buttons);

DeviceType INDEV_joysticktype(std::string_view name, int32_t buttonCount);

// False for no device, or one without a valid type or a reader.
bool INDEV_read(InputDevice* device, ControlsMode mode, DeviceState& state);
