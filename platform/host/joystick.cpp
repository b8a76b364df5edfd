/*
 * Keeps SDL's devices in a fixed set of slots. A refresh closes, opens and reads the devices under
 * the mutex; the query functions copy out the last reading under the same mutex and never touch a
 * device themselves.
 */
#include "platform/joystick.h"

#include <algorithm>
#include <mutex>

#include "platform/host/input.h"

namespace platform {
namespace {

constexpr int kMostButtons = 32;
constexpr int kHatStep = 4500;
// Clockwise from up in eighths of a turn, so the index times kHatStep is the angle in hundredths
// of a degree: SDL_HAT_LEFT, at index 6, gives 27000.
constexpr std::array<uint8_t, 8> kHatDirections = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                                   SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};

struct Slot {
    SDL_Joystick* device = nullptr;
    JoystickInfo info;
    JoystickState state;
};

struct Joysticks {
    std::mutex mutex;
    std::array<Slot, kJoystickSlots> slots;
};

// Never destroyed: the timer threads still read it while the process exits.
Joysticks& joysticks = *new Joysticks;

Slot openSlot(int index) {
    SDL_Joystick* const device = SDL_JoystickOpen(index);
    if (!device) return {};
    const char* const name = SDL_JoystickName(device);
    // The counts are clamped because readSlot shifts each button into a 32-bit value and indexes
    // the axes by them.
    return {device,
            {.name = name ? name : "",
             .buttonCount = std::clamp(SDL_JoystickNumButtons(device), 0, kMostButtons),
             .axisCount = std::clamp(SDL_JoystickNumAxes(device), 0, kJoystickAxes),
             .hasHat = SDL_JoystickNumHats(device) > 0}};
}

void closeSlot(Slot& slot) {
    if (slot.device) SDL_JoystickClose(slot.device);
    slot = {};
}

JoystickState readSlot(const Slot& slot) {
    JoystickState state;
    for (int i = 0; i < slot.info.buttonCount; ++i)
        state.buttons |= uint32_t{SDL_JoystickGetButton(slot.device, i)} << i;
    for (int i = 0; i < slot.info.axisCount; ++i) {
        state.axes[i] = static_cast<uint16_t>(SDL_JoystickGetAxis(slot.device, i) + kAxisCentre);
    }
    if (slot.info.hasHat) {
        const auto direction = std::ranges::find(kHatDirections, SDL_JoystickGetHat(slot.device, 0));
        // A centred hat matches no direction and leaves the state's initial value.
        if (direction != kHatDirections.end()) {
            state.hat = static_cast<uint16_t>((direction - kHatDirections.begin()) * kHatStep);
        }
    }
    return state;
}

// The caller holds the mutex for as long as it uses the result, since a refresh may close the
// slot.
const Slot* findSlot(int slot) {
    return slot >= 0 && slot < kJoystickSlots && joysticks.slots[slot].device ? &joysticks.slots[slot] : nullptr;
}

}  // namespace

void refreshJoysticks() {
    std::scoped_lock guard(joysticks.mutex);
    for (Slot& slot : joysticks.slots) {
        // Departed devices go first, so that their slots are free for new ones in the same pass.
        if (slot.device && !SDL_JoystickGetAttached(slot.device)) closeSlot(slot);
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // SDL finds an instance only if it is already open, so a device that has a slot is not
        // opened twice. With no slot free, a new device is passed over.
        if (SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index))) continue;
        const auto free = std::ranges::find(joysticks.slots, nullptr, &Slot::device);
        if (free != joysticks.slots.end()) *free = openSlot(index);
    }
    for (Slot& slot : joysticks.slots) slot.state = readSlot(slot);
}

void closeJoysticks() {
    std::scoped_lock guard(joysticks.mutex);
    for (Slot& slot : joysticks.slots) closeSlot(slot);
}

std::optional<JoystickInfo> joystickInfo(int slot) {
    std::scoped_lock guard(joysticks.mutex);
    const Slot* const found = findSlot(slot);
    return found ? std::optional(found->info) : std::nullopt;
}

std::optional<JoystickState> readJoystick(int slot) {
    std::scoped_lock guard(joysticks.mutex);
    const Slot* const found = findSlot(slot);
    return found ? std::optional(found->state) : std::nullopt;
}

}  // namespace platform
