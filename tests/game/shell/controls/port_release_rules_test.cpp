// Emptying a machine's controller port gives that machine's input devices back, and only on that machine: the other
// machines' ports hold entries whose devices are not this machine's to release.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"
#include "tests/support/started_library.h"

namespace {

std::vector<int> numbersIn(const Queue<ControllerPortEntry>& queue) {
    std::vector<int> numbers;
    for (const ControllerPortEntry* entry = queue.head; entry; entry = entry->link) {
        numbers.push_back(entry->number);
    }
    return numbers;
}

// Moves the entry to its port's assigned queue on that side, with that device bound to it on this machine.
void assign(int32_t machine, uint8_t number, uint8_t side, uint8_t deviceId, bool bindHere) {
    ControllerPort& port = controllerports.ports[machine];
    ControllerPortEntry& entry = port.entries[number];
    ASSERT_TRUE(qremove(port.free, &entry));
    entry.side = side;
    entry.deviceId = deviceId;
    ++controllerports.sideCounts[side];
    qinsert(port.assigned, &entry);
    if (bindHere) {
        ASSERT_TRUE(INDEV_take(deviceId, number));
    }
}

// Devices are numbered by how many there were when each was added: three pads are 0, 1 and 2.
TEST(PortRelease, FlushingThisMachinesPortFreesItsDevicesAndNoOneElses) {
    const struct {
        const char* name;
        int32_t ownId;
        int32_t flushed;
        bool released;
    } cases[] = {
        {"this machine's port, the first machine", 0, 0, true},
        {"this machine's port, a middle machine", 3, 3, true},
        {"this machine's port, the last machine", kMaxMachines - 1, kMaxMachines - 1, true},
        {"another machine's port", 3, 5, false},
        {"the port of the machine after this one", 3, 4, false},
    };
    StartedMemory memory;
    INDEV_init();
    CTRL_initports();
    for (int pad = 0; pad < 3; ++pad) {
        INDEV_add(DeviceKind::Joystick, DeviceType::TwoButtonPad, pad, INDEV_joystickreader);
    }
    ASSERT_EQ(INDEV_count(), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTRL_resetports();
        netSyncStandIn.ownId = c.ownId;
        assign(c.flushed, 0, 0, 0, true);
        assign(c.flushed, 2, 1, 2, true);
        // Another machine's player on side 0 keeps his count; this machine's pad 1 on entry 1 is bound and stays so.
        const int32_t bystander = c.flushed == 6 ? 7 : 6;
        assign(bystander, 1, 0, 1, false);
        ASSERT_TRUE(INDEV_take(1, 1));
        controllerports.changed = false;

        CTRL_flushport(c.flushed);

        const ControllerPort& port = controllerports.ports[c.flushed];
        EXPECT_TRUE(numbersIn(port.assigned).empty());
        EXPECT_EQ(numbersIn(port.free), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(port.entries[0].side, kNoControllerSide);
        EXPECT_EQ(port.entries[2].side, kNoControllerSide);
        EXPECT_EQ(controllerports.sideCounts[0], 1);
        EXPECT_EQ(controllerports.sideCounts[1], 0);
        EXPECT_TRUE(controllerports.changed);
        EXPECT_EQ(numbersIn(controllerports.ports[bystander].assigned), std::vector<int>{1});

        // A device let go is bound to nothing, so releasing it again finds no entry; one kept is still bound.
        EXPECT_EQ(INDEV_release(0, 0), !c.released);
        EXPECT_EQ(INDEV_release(2, 2), !c.released);
        EXPECT_TRUE(INDEV_release(1, 1));
        // Every device is free now, whichever way it got there, and none was lost.
        EXPECT_TRUE(INDEV_take(0, 0));
        EXPECT_TRUE(INDEV_take(2, 2));
        EXPECT_TRUE(INDEV_take(1, 1));
        EXPECT_EQ(INDEV_count(), 3);
    }
    CTRL_exitports();
    INDEV_exit();
}

// Freeing one entry by itself: its side is counted down and emptied, and this machine's device goes back; the entry
// stays where it was in the queues, which is the caller's business.
TEST(PortRelease, FreeingAnEntryLetsGoOfThisMachinesDeviceOnly) {
    const struct {
        const char* name;
        int32_t ownId;
        int32_t machine;
        bool released;
    } cases[] = {
        {"this machine's entry", 2, 2, true},
        {"another machine's entry", 2, 1, false},
    };
    StartedMemory memory;
    INDEV_init();
    CTRL_initports();
    INDEV_add(DeviceKind::Joystick, DeviceType::FourButtonPad, 0, INDEV_joystickreader);
    INDEV_add(DeviceKind::Joystick, DeviceType::FourButtonPad, 1, INDEV_joystickreader);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTRL_resetports();
        netSyncStandIn.ownId = c.ownId;
        assign(c.machine, 3, 1, 1, true);
        ControllerPortEntry& entry = controllerports.ports[c.machine].entries[3];
        controllerports.changed = false;

        CTRL_freeentry(entry);

        EXPECT_EQ(entry.side, kNoControllerSide);
        EXPECT_EQ(controllerports.sideCounts[1], 0);
        EXPECT_TRUE(controllerports.changed);
        EXPECT_EQ(numbersIn(controllerports.ports[c.machine].assigned), std::vector<int>{3});
        EXPECT_EQ(INDEV_release(1, 3), !c.released);
        EXPECT_TRUE(INDEV_take(1, 3));
    }
    CTRL_exitports();
    INDEV_exit();
}

}  // namespace
