// Who plays for which side. Every machine keeps the same eight ports, one for each machine, with that machine's four
// controllers. The controller screens fill them, and at the start of a match the controllers that have a side are
// bound to the control slots. Main thread only.
#pragma once

#include "game/shell/controls/controls_record.h"
#include "lib/cmn/core/queue.h"

constexpr int32_t kNoControllerSide = 2;  // beside the team indices 0 and 1

struct ControllerPortEntry {
    ControllerPortEntry* link = nullptr;
    int32_t port = 0;
    uint8_t number = 0;  // which of that machine's controllers
    uint8_t side = kNoControllerSide;
    uint8_t deviceId = 0;
    DeviceType deviceType = DeviceType::None;
};

// Both queues stay in the order of the entries' numbers.
struct ControllerPort {
    Queue<ControllerPortEntry> assigned;
    Queue<ControllerPortEntry> free;
    std::array<ControllerPortEntry, kLocalControllers> entries;
};

struct ControllerPorts {
    bool initialised = false;
    bool changed = false;  // for the screen that shows them
    std::array<ControllerPort, kMaxMachines> ports;
    std::array<uint8_t, 3> sideCounts{};
};

inline ControllerPorts controllerports;

void CTRL_initports();
void CTRL_exitports();
void CTRL_resetports();

// Takes the entry off its side and lets its device go; moving it between the queues is the caller's.
void CTRL_freeentry(ControllerPortEntry& entry);
void CTRL_flushport(int32_t port);

// How many controllers play for a team.
int32_t CTRL_sideport(int32_t side);

// The side that all of a machine's controllers share, else kNoControllerSide.
int32_t CTRL_portside(int32_t port);

// The binder hears of every slot, first with no side and then of those that have one.
using SlotBinder = void (*)(int32_t slot, int32_t side, DeviceType device);
void CTRL_bindslots(SlotBinder binder);
void CTRL_unbindslot(int32_t slot);

// Null for a slot without a controller.
const ControllerPortEntry* CTRL_slotport(int32_t slot);

// The slot's controller word in the last frame received, widened: its machine's orientation byte from bit 14 (the
// camera's quadrant in bits 14 and 15), the tactic button moved to bit 17, and a keyboard's extra keys in bits 18
// to 23.
uint32_t CTRL_slotword(int32_t slot);
