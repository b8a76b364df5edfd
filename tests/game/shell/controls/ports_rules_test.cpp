// Which side each machine's controllers play for, and how the sided controllers are dealt to the control slots.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"

namespace {

// Takes whichever entry heads the port's free queue, so the port must still have one free. On a
// fresh port the first call gets controller 0 and the second controller 1, which the slot test
// relies on.
ControllerPortEntry& putOnSide(int32_t port, int32_t side, DeviceType type) {
    ControllerPortEntry* entry = qpop(controllerports.ports[port].free);
    entry->side = static_cast<uint8_t>(side);
    entry->deviceType = type;
    qinsert(controllerports.ports[port].assigned, entry);
    ++controllerports.sideCounts[side];
    return *entry;
}

// The defaulted comparison lets one expectation check slot, side and device together.
struct Binding {
    int32_t slot;
    int32_t side;
    DeviceType device;
    bool operator==(const Binding&) const = default;
};
// Kept outside the tests because recordBinding captures nothing; a test clears it before the calls
// that it counts.
std::vector<Binding> bindings;

void recordBinding(int32_t slot, int32_t side, DeviceType device) {
    bindings.push_back({slot, side, device});
}

// Starts and stops the controls around each test, so no port keeps a controller from the one
// before.
struct Ports : testing::Test {
    Ports() { CTRL_op(ControlsOp::Init); }
    ~Ports() override { CTRL_op(ControlsOp::Exit); }
};

TEST_F(Ports, AMachineHasASideOnlyWhenAllItsControllersShareIt) {
    putOnSide(1, 0, DeviceType::Keyboard);
    putOnSide(1, 1, DeviceType::TwoButtonPad);
    putOnSide(2, 1, DeviceType::Keyboard);
    putOnSide(2, 1, DeviceType::TwoButtonPad);
    EXPECT_EQ(CTRL_portside(0), kNoControllerSide) << "no controllers";
    EXPECT_EQ(CTRL_portside(1), kNoControllerSide) << "both sides";
    EXPECT_EQ(CTRL_portside(2), 1);
    // This is a count of controllers, not a port number: side 1 has one from port 1 and two from
    // port 2, which makes 3.
    EXPECT_EQ(CTRL_sideport(0), 1);
    EXPECT_EQ(CTRL_sideport(1), 3);
    // No side, and numbers outside the sides, count as zero.
    EXPECT_EQ(CTRL_sideport(kNoControllerSide), 0);
    EXPECT_EQ(CTRL_sideport(-1), 0);
    EXPECT_EQ(CTRL_sideport(3), 0);
    CTRL_resetports();
    EXPECT_EQ(CTRL_sideport(1), 0);
    EXPECT_EQ(CTRL_portside(2), kNoControllerSide);
    EXPECT_TRUE(controllerports.changed);
}

TEST_F(Ports, SidedControllersTakeTheSlotsInPortOrderWithoutGaps) {
    putOnSide(0, 1, DeviceType::Keyboard);
    putOnSide(2, 0, DeviceType::TwoButtonPad);
    putOnSide(2, 1, DeviceType::FourButtonPad);
    bindings.clear();
    CTRL_bindslots(recordBinding);
    ASSERT_EQ(bindings.size(), 23u);  // every slot freed first, then the three
    for (int32_t slot = 0; slot < 20; ++slot) EXPECT_EQ(bindings[slot].side, kNoControllerSide) << slot;
    // Port 1 has no controller and uses up no slot, so port 2's two follow port 0's directly.
    EXPECT_EQ(bindings[20], (Binding{0, 1, DeviceType::Keyboard}));
    EXPECT_EQ(bindings[21], (Binding{1, 0, DeviceType::TwoButtonPad}));
    EXPECT_EQ(bindings[22], (Binding{2, 1, DeviceType::FourButtonPad}));
    ASSERT_NE(CTRL_slotport(2), nullptr);
    EXPECT_EQ(CTRL_slotport(2)->port, 2);
    EXPECT_EQ(CTRL_slotport(2)->number, 1);
    EXPECT_EQ(CTRL_slotport(3), nullptr);
    // Slot 1 held port 2's controller on side 0; with it gone the port is no longer split between
    // sides.
    CTRL_unbindslot(1);
    EXPECT_EQ(CTRL_portside(2), 1);  // only the controller on side 1 is left there

    bindings.clear();
    CTRL_bindslots(nullptr);
    EXPECT_NE(CTRL_slotport(2), nullptr) << "without a binder nothing changes";
    // Twenty slots are freed and two controllers dealt, so index 20 is port 0's keyboard and index
    // 21 the pad that had slot 2.
    CTRL_bindslots(recordBinding);
    ASSERT_EQ(bindings.size(), 22u) << "the freed controller takes no slot";
    EXPECT_EQ(bindings[21], (Binding{1, 1, DeviceType::FourButtonPad})) << "the later ones move up, leaving no gap";
    ASSERT_NE(CTRL_slotport(1), nullptr);
    EXPECT_EQ(CTRL_slotport(1)->number, 1);
    EXPECT_EQ(CTRL_slotport(2), nullptr) << "the slot left over is cleared";
}

}  // namespace
