/*
 * Keeps, for each machine, four controller entries that are free or assigned to a side, and
 * numbers the assigned ones as control slots. CTRL_bindslots sets that numbering, and
 * CTRL_slotword then uses it to build a slot's input from the record of the machine that owns the
 * entry. Only this machine's entries have devices in the local pool, so only freeing those
 * releases one. The side counts must change together with the entries' sides.
 */
#include "game/shell/controls/ports.h"

#include "game/match/control/control_slot.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"

namespace {

std::array<ControllerPortEntry*, kControlSlotCount> slotEntries;

QueuePriority byNumber(const ControllerPortEntry& entry, void*) {
    return entry.number;
}

void initPort(ControllerPort& port, int32_t machine) {
    qinit(port.assigned, byNumber);
    qinit(port.free, byNumber);
    for (uint8_t number = 0; number < kLocalControllers; ++number) {
        port.entries[number] = {.port = machine, .number = number};
        qinsert(port.free, &port.entries[number]);
    }
}

ControllerPortEntry* entryOfSlot(int32_t slot) {
    return slot >= 0 && slot < kControlSlotCount ? slotEntries[slot] : nullptr;
}

}  // namespace

void CTRL_initports() {
    if (controllerports.initialised) return;
    controllerports = {.initialised = true};
    slotEntries = {};
    for (int32_t machine = 0; machine < kMaxMachines; ++machine) initPort(controllerports.ports[machine], machine);
    // Gives the new entries their state of no side, which the functions below rely on.
    CTRL_resetports();
}

void CTRL_exitports() {
    if (!controllerports.initialised) return;
    for (ControllerPort& port : controllerports.ports) {
        qfree(port.assigned);
        qfree(port.free);
    }
    controllerports = {};
}

void CTRL_resetports() {
    for (ControllerPort& port : controllerports.ports) {
        while (ControllerPortEntry* const entry = qpop(port.assigned)) qinsert(port.free, entry);
        for (ControllerPortEntry& entry : port.entries) entry.side = kNoControllerSide;
    }
    INDEV_releaseall();
    controllerports.sideCounts = {};
    controllerports.changed = true;
}

void CTRL_freeentry(ControllerPortEntry& entry) {
    // The side is an index here, so the entry must still have one, and the count must drop before
    // the side is cleared. Moving the entry between queues is left to the caller.
    --controllerports.sideCounts[entry.side];
    entry.side = kNoControllerSide;
    if (entry.port == NETSYNC_ownid()) INDEV_release(entry.deviceId, entry.number);
    controllerports.changed = true;
}

void CTRL_flushport(int32_t machine) {
    if (!isMachineId(machine)) return;
    ControllerPort& port = controllerports.ports[machine];
    while (ControllerPortEntry* const entry = qpop(port.assigned)) {
        CTRL_freeentry(*entry);
        qinsert(port.free, entry);
    }
}

int32_t CTRL_sideport(int32_t side) {
    return side == 0 || side == 1 ? controllerports.sideCounts[side] : 0;
}

// Gives a side only when all the machine's assigned entries share it: sides 1 and 1 give 1, while
// 0 and 1, or no entries, give kNoControllerSide.
int32_t CTRL_portside(int32_t machine) {
    if (!isMachineId(machine)) return kNoControllerSide;
    const ControllerPortEntry* const first = controllerports.ports[machine].assigned.head;
    for (const ControllerPortEntry* entry = first; entry; entry = entry->link) {
        if (entry->side != first->side) return kNoControllerSide;
    }
    return first ? first->side : kNoControllerSide;
}

void CTRL_bindslots(SlotBinder binder) {
    if (!binder) return;
    // Every slot is unbound first, so those beyond the last assigned entry do not keep an earlier
    // binding.
    for (int32_t slot = 0; slot < kControlSlotCount; ++slot) binder(slot, kNoControllerSide, DeviceType::None);
    slotEntries = {};
    int32_t slot = 0;
    for (ControllerPort& port : controllerports.ports) {
        // Slots are filled without gaps by machine, then by controller number. If machine 0 has
        // controllers 0 and 2 assigned and machine 1 has controller 1, they become slots 0, 1 and
        // 2. Entries past the last slot get none.
        for (ControllerPortEntry& entry : port.entries) {
            if (entry.side == kNoControllerSide || slot == kControlSlotCount) continue;
            binder(slot, entry.side, entry.deviceType);
            slotEntries[slot++] = &entry;
        }
    }
}

void CTRL_unbindslot(int32_t slot) {
    ControllerPortEntry* const entry = entryOfSlot(slot);
    if (!entry) return;
    ControllerPort& port = controllerports.ports[entry->port];
    // A slot still points to its entry after being unbound. A second call stops here, before the
    // side count could drop twice.
    if (!qremove(port.assigned, entry)) return;
    CTRL_freeentry(*entry);
    qinsert(port.free, entry);
}

const ControllerPortEntry* CTRL_slotport(int32_t slot) {
    return entryOfSlot(slot);
}

uint32_t CTRL_slotword(int32_t slot) {
    const ControllerPortEntry* const entry = entryOfSlot(slot);
    if (!entry) return 0;
    const ControlsRecord& record = CTRL_allrecords()[entry->port];
    uint32_t word = record.controller(entry->number) & (kControllerDirections | kControllerButtons);
    word |= uint32_t{record.orientationByte()} << kControlOrientationShift;
    // The extra keys belong to the whole machine, so only the slot played on its keyboard may
    // receive them.
    if (entry->deviceType == DeviceType::Keyboard) word |= uint32_t{record.extraKeys()} << kControlExtraKeysShift;
    // The tactic bit is replaced by kControlNextTactics: a controller word of 0x1011 leaves 0x0011
    // plus that flag.
    return word & kTacticButton ? (word & ~uint32_t{kTacticButton}) | kControlNextTactics : word;
}
