// Joysticks and pads. Readings come from a snapshot that the window thread keeps, so any thread may ask at any time;
// there are none until the window is open.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

constexpr int kJoystickSlots = 16;
constexpr int kJoystickAxes = 6;
constexpr uint16_t kAxisCentre = 0x8000;
constexpr uint16_t kHatCentred = 0xFFFF;

struct JoystickInfo {
    std::string name;
    int buttonCount = 0;
    int axisCount = 0;
    bool hasHat = false;
};

struct JoystickState {
    uint32_t buttons = 0;  // bit 0 is the first button
    std::array<uint16_t, kJoystickAxes> axes = {kAxisCentre, kAxisCentre, kAxisCentre,
                                                kAxisCentre, kAxisCentre, kAxisCentre};  // 0 is left or up
    uint16_t hat = kHatCentred;  // hundredths of a degree, clockwise from up
};

// Nothing for a slot without a device.
std::optional<JoystickInfo> joystickInfo(int slot);
std::optional<JoystickState> readJoystick(int slot);

}  // namespace platform
