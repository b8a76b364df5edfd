/*
 * Checks joystick numbers and passes the requests on to the platform. The count is zero until
 * `initjoysticks` sets it, so earlier reads return nothing.
 */
#include "lib/win/core/joystick.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int32_t> joystickCount = 0;

bool isJoystickNumber(int32_t joystick) {
    return joystick >= 0 && joystick < joystickCount;
}

}  // namespace

int32_t initjoysticks() {
    return joystickCount = platform::kJoystickSlots;
}

std::optional<JoystickReading> readjoystick(int32_t joystick) {
    return isJoystickNumber(joystick) ? platform::readJoystick(joystick) : std::nullopt;
}

std::optional<JoystickInfo> getjoystickinfo(int32_t joystick) {
    // The reading itself is dropped; it only proves that the number is valid and the device
    // answers.
    const auto device = readjoystick(joystick) ? platform::joystickInfo(joystick) : std::nullopt;
    if (!device) return std::nullopt;
    // The axes' flags are the low bits, in the order of the axes.
    const uint32_t axes = (1u << std::min(device->axisCount, platform::kJoystickAxes)) - 1;
    // Two axes give (1 << 2) - 1 = 3, the flags of x and y; a hat makes it 0x43.
    return JoystickInfo{device->name, device->buttonCount, axes | (device->hasHat ? kJoystickHasHat : 0)};
}
