/*
 * Holds the simulated pads: simulation calls fill the slots, and the readers report an empty or
 * invalid slot as nothing.
 */
#include "platform/joystick.h"

#include "platform/virtual/simulation.h"

namespace platform {
namespace {

struct Slot {
    std::optional<JoystickInfo> info;
    JoystickState state;
};

auto& slots = *new std::array<Slot, kJoystickSlots>;

}  // namespace

std::optional<JoystickInfo> joystickInfo(int slot) {
    if (slot < 0 || slot >= kJoystickSlots) return std::nullopt;
    return slots[slot].info;
}

std::optional<JoystickState> readJoystick(int slot) {
    if (!joystickInfo(slot)) return std::nullopt;
    return slots[slot].state;
}

void simulation::plugJoystick(int slot, std::optional<JoystickInfo> info) {
    // Replacing the whole slot also resets the state left by an earlier pad; at throws for a slot
    // out of range.
    slots.at(slot) = {.info = std::move(info)};
}

void simulation::moveJoystick(int slot, const JoystickState& state) {
    slots.at(slot).state = state;
}

}  // namespace platform
