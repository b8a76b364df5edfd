// Joysticks and game pads, numbered from 0. Any thread may read them once `initjoysticks` has counted them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/joystick.h"

// Its axes are x, y, z, r, u and v, in this order.
using JoystickReading = platform::JoystickState;

constexpr uint32_t kJoystickHasX = 0x01;
constexpr uint32_t kJoystickHasY = 0x02;
constexpr uint32_t kJoystickHasZ = 0x04;
constexpr uint32_t kJoystickHasR = 0x08;
constexpr uint32_t kJoystickHasU = 0x10;
constexpr uint32_t kJoystickHasV = 0x20;
constexpr uint32_t kJoystickHasHat = 0x40;

struct JoystickInfo {
    std::string name;
    int32_t buttonCount = 0;
    uint32_t flags = 0;
};

// Returns how many numbers there are; not each has a device.
int32_t initjoysticks();

// Nothing for a number out of range or a device that does not answer.
std::optional<JoystickReading> readjoystick(int32_t joystick);
std::optional<JoystickInfo> getjoystickinfo(int32_t joystick);
