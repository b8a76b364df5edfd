// Where a control slot's raw word comes from: the controller word of its machine's controller, in the last frame
// received, with that machine's byte 2 (the camera's quadrant in its low two bits) above bit 13, the tactics button
// moved from bit 12 to bit 17, and, for a keyboard only, the extra keys of byte 3 in bits 16 to 23.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/net/sync_packet.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

// Slot 0: machine 0's controller 0, a keyboard. Slot 1: machine 2's controller 1, a pad. Slot 2 has none.
constexpr int32_t kKeyboardMachine = 0;
constexpr int32_t kKeyboardController = 0;
constexpr int32_t kPadMachine = 2;
constexpr int32_t kPadController = 1;
constexpr int32_t kKeyboardSlot = 0;
constexpr int32_t kPadSlot = 1;
constexpr int32_t kEmptySlot = 2;

void putOnSide(int32_t port, int32_t number, int32_t side, DeviceType type) {
    ControllerPortEntry& entry = controllerports.ports[port].entries[number];
    ASSERT_TRUE(qremove(controllerports.ports[port].free, &entry));
    entry.port = port;
    entry.number = static_cast<uint8_t>(number);
    entry.side = static_cast<uint8_t>(side);
    entry.deviceType = type;
    qinsert(controllerports.ports[port].assigned, &entry);
    ++controllerports.sideCounts[side];
}

void ignoreBinding(int32_t, int32_t, DeviceType) {}

// Every other controller word of every machine is filled too, so that a word read from the wrong place shows.
std::array<ControlsRecord, kMaxMachines> noise() {
    std::array<ControlsRecord, kMaxMachines> records{};
    for (int32_t machine = 0; machine < kMaxMachines; ++machine) {
        for (int32_t local = 0; local < kLocalControllers; ++local) {
            records[machine].setController(local, static_cast<uint16_t>(0x0100 * (machine + 1) + local + 1));
        }
        records[machine].bytes[2] = 0x03;
        records[machine].bytes[3] = 0xFF;
    }
    return records;
}

void receive(const std::array<ControlsRecord, kMaxMachines>& records) {
    NetSyncPacket frame;
    frame.kind = NetPacketKind::Frame;
    for (const ControlsRecord& record : records) {
        frame.append(record.bytes);
    }
    netSyncStandIn.frames.push_back(frame);
    ASSERT_TRUE(CTRL_receiveall());
}

struct SlotWordSources : testing::Test {
    SlotWordSources() {
        netSyncStandIn = {};
        netSyncStandIn.controlsComeBack = false;
        netMatchStandIn = {};
        CTRL_op(ControlsOp::Init);
        putOnSide(kKeyboardMachine, kKeyboardController, 0, DeviceType::Keyboard);
        putOnSide(kPadMachine, kPadController, 1, DeviceType::TwoButtonPad);
        CTRL_bindslots(ignoreBinding);
        // Which slot takes which controller is the binding's own rule; here it only has to hold.
        EXPECT_EQ(CTRL_slotport(kKeyboardSlot), &controllerports.ports[kKeyboardMachine].entries[kKeyboardController]);
        EXPECT_EQ(CTRL_slotport(kPadSlot), &controllerports.ports[kPadMachine].entries[kPadController]);
    }
    ~SlotWordSources() override { CTRL_op(ControlsOp::Exit); }
};

// The controller word, byte 2 and byte 3 of the slot's machine, and the word the slot gets.
constexpr struct {
    const char* name;
    int32_t slot;
    uint16_t controller;
    uint8_t byte2;
    uint8_t byte3;
    uint32_t word;
} kWordCases[] = {
    {"a pad's directions and first button, no quadrant", kPadSlot, 0x0015, 0x00, 0x00, 0x0015},
    {"a pad's quadrant 1 lands in bit 14", kPadSlot, 0x0015, 0x01, 0x00, 0x4015},
    {"a pad's quadrant 3 fills bits 14 and 15", kPadSlot, 0x0001, 0x03, 0x00, 0xC001},
    {"a pad gets no extra keys", kPadSlot, 0x0020, 0x00, 0xFC, 0x0020},
    {"the tactics button moves to bit 17", kPadSlot, 0x1000, 0x00, 0x00, 0x20000},
    {"the pause button stays in bit 13", kPadSlot, 0x2000, 0x00, 0x00, 0x2000},
    {"the word's own bits 14 and 15 are not taken", kPadSlot, 0xC000, 0x00, 0x00, 0},
    {"every button and quadrant 3", kPadSlot, 0x3FFF, 0x03, 0x00, 0x2EFFF},
    {"byte 2 above the quadrant comes along above bit 15", kPadSlot, 0x0000, 0x04, 0x00, 0x10000},
    {"a keyboard's extra keys land from bit 16", kKeyboardSlot, 0x0010, 0x02, 0x24, 0x248010},
    {"a keyboard's R lands in bit 23", kKeyboardSlot, 0x0000, 0x00, 0x80, 0x800000},
    {"a keyboard's tactics button and the extra bit under Z share bit 17", kKeyboardSlot, 0x1000, 0x00, 0x02, 0x20000},
    {"no controls at all", kKeyboardSlot, 0x0000, 0x00, 0x00, 0},
};

TEST_F(SlotWordSources, TheWordIsTheControllersWithTheQuadrantTacticsAndExtraKeysMoved) {
    for (const auto& c : kWordCases) {
        SCOPED_TRACE(c.name);
        std::array<ControlsRecord, kMaxMachines> records = noise();
        const int32_t machine = c.slot == kPadSlot ? kPadMachine : kKeyboardMachine;
        const int32_t local = c.slot == kPadSlot ? kPadController : kKeyboardController;
        records[machine].setController(local, c.controller);
        records[machine].bytes[2] = c.byte2;
        records[machine].bytes[3] = c.byte3;
        receive(records);
        EXPECT_EQ(CTRL_slotword(c.slot), c.word);
        EXPECT_EQ(CTRL_slotword(kEmptySlot), 0u) << "a slot without a controller";
    }
}

}  // namespace
