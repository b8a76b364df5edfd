// What a test or a tool can do to the virtual platform: steer its clock, plug in pads and look at its display.
// Keys and the pointer need nothing here: post their messages to the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/joystick.h"
#include "platform/window.h"

namespace platform::simulation {

// Added to cycles(), which fixes the seeds that the game takes from it.
void setCycleOffset(uint64_t offset);

// The least time that an idle() takes when no other thread is ready. A long step draws fewer frames and runs faster.
void setIdleStep(uint32_t ms);

// An empty `info` unplugs it.
void plugJoystick(int slot, std::optional<JoystickInfo> info);
void moveJoystick(int slot, const JoystickState& state);

struct Screenshot {
    Size size;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row

    uint32_t at(int x, int y) const { return pixels.at(static_cast<size_t>(y * size.width + x)); }
    bool operator==(const Screenshot&) const = default;
};

Screenshot screenshot();
bool writePng(const Screenshot& picture, const std::string& path);

// How many of the display's sixtieths of a second brought a new picture.
uint64_t framesShown();

}  // namespace platform::simulation
