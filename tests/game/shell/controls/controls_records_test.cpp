// The controls record that this machine sends in each mode, and what the dispatcher gives back of the records that
// every machine sent.
#include <gtest/gtest.h>

#include <utility>

#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/mouse.h"
#include "platform/clock.h"
#include "platform/virtual/simulation.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

using platform::MessageId;
using platform::ScanCode;

// The keyboard's id in the device pool once INDEV_adddevices has run; the cases use it to bind the
// keyboard and to build the descriptor they expect for it.
constexpr int32_t kKeyboardId = 0;

// The frame that the network hands over: every machine's record, in the order of their ids.
void queueFrame(const std::array<ControlsRecord, kMaxMachines>& records) {
    // The bytes are appended machine by machine with no id of their own, so a record's place in
    // the array is the only thing that says whose it is.
    NetSyncPacket frame;
    frame.kind = NetPacketKind::Frame;
    for (const ControlsRecord& record : records) frame.append(record.bytes);
    netSyncStandIn.frames.push_back(frame);
}

void send(const platform::WindowMessage& message) {
    platform::postMessage(message);
    platform::sleep(1);
}

// Used for records put into a frame and for whole expected records, so whatever is not set here
// must stay as a default record has it.
ControlsRecord withFunctionKey(FunctionKey key, uint16_t keyCode = 0) {
    ControlsRecord record;
    record.setFunctionKey(key);
    record.setKeyCode(keyCode);
    return record;
}

// One key waits for the reader, then none.
KeyCode waitingKey = kNoKey;
// The exchange empties the slot as it reads it, so a second reading gets kNoKey unless the case
// fills waitingKey again.
KeyCode takeWaitingKey() {
    return std::exchange(waitingKey, kNoKey);
}

struct ControlsRecords : testing::Test {
    ControlsRecords() {
        netSyncStandIn = {};
        netSyncStandIn.controlsComeBack = false;  // the cases hand over every machine's records themselves
        netMatchStandIn = {};
        openmainwindow(640, 480, true);
        CTRL_op(ControlsOp::Init);
        INDEV_adddevices();
        setmouselimits(0, 0, 640, 480);
    }
    ~ControlsRecords() override {
        CTRL_op(ControlsOp::Exit);
        CTRL_setmatchhook(nullptr);  // the hook outlives an exit and the match run, so each case clears it
    }

    // The record this machine sends in a mode, read with the keys as they are now.
    static ControlsRecord sent(ControlsMode mode) {
        // Each call is a real reading and uses up what it reports: a waiting key code is gone
        // afterwards. A case that calls this twice therefore gets two different records, not two
        // views of one.
        CTRL_setmode(mode);
        EXPECT_TRUE(CTRL_sendlocal());
        ControlsRecord record;
        // The expectation above does not stop the helper, so a failed send may leave nothing here;
        // the test before the dereference then returns a blank record instead of reading an empty
        // value.
        if (netSyncStandIn.sentControls) record.bytes = *netSyncStandIn.sentControls;
        return record;
    }

    // One frame is queued and one is taken, so the records read afterwards are these as long as
    // the case left no older frame in the queue.
    static void receive(const std::array<ControlsRecord, kMaxMachines>& records) {
        queueFrame(records);
        // A failed assertion returns from this helper only; the calling case goes on with its own
        // checks.
        ASSERT_TRUE(CTRL_receiveall());
    }
};

void expectZeroFrom(const ControlsRecord& record, size_t first) {
    for (size_t i = first; i < record.bytes.size(); ++i) EXPECT_EQ(record.bytes[i], 0) << "byte " << i;
}

TEST_F(ControlsRecords, TheMenusSendTheKeyThePointerAndNoKeyboardControllerWord) {
    send(pointerMessage(MessageId::PointerMove, 600, 400, 0));
    setkeyreader(takeWaitingKey);
    waitingKey = 0x2b1;
    send(keyMessage(MessageId::KeyDown, ScanCode::Escape));
    // Escape is still down at this reading, so the record has no function key, yet the waiting key
    // code is sent at once: the two come by separate routes.
    const ControlsRecord held = sent(ControlsMode::Menu);
    EXPECT_EQ(held.functionKey(), FunctionKey::None);  // reported once let go
    EXPECT_EQ(held.keyCode(), 0x2b1);
    send(keyMessage(MessageId::KeyUp, ScanCode::Escape));
    // Up and A are held during the second reading so that the zero controller word below shows
    // that the menus leave them out, not that no key was down.
    send(keyMessage(MessageId::KeyDown, ScanCode::Up));
    send(keyMessage(MessageId::KeyDown, ScanCode::A));
    const ControlsRecord record = sent(ControlsMode::Menu);
    EXPECT_EQ(record.functionKey(), FunctionKey::Escape);
    EXPECT_EQ(record.keyCode(), kNoKey);  // one key a reading
    EXPECT_EQ(record.pointer().x, 600);
    EXPECT_EQ(record.pointer().y, 400);
    // Outside the pause menus only the orientation bits of the keyboard's word are kept, and they are 0.
    EXPECT_EQ(record.menuController(), 0);
    expectZeroFrom(record, 10);
}

TEST_F(ControlsRecords, TheControllerScreensSendTheKeyboardsDescriptorAndDirectionsWithoutButtons) {
    send(pointerMessage(MessageId::PointerMove, 100, 50, 0));
    send(keyMessage(MessageId::KeyDown, ScanCode::Up));
    // A is the key that a match sends as button 0. Here the expected descriptor holds
    // kControllerUp alone, so a button that slipped through would change the word and fail the
    // comparison.
    send(keyMessage(MessageId::KeyDown, ScanCode::A));
    const ControlsRecord record = sent(ControlsMode::Setup);
    // The keyboard is offered to the first free controller; the mouse to none.
    EXPECT_EQ(record.descriptor(0).word(), (DeviceDescriptor{DeviceType::Keyboard, kKeyboardId, kControllerUp}.word()));
    EXPECT_EQ(record.descriptor(1).word(), 0);
    EXPECT_EQ(record.descriptor(2).word(), 0);
    EXPECT_EQ(record.descriptor(3).word(), 0);
    // Unlike in the menus, the direction is sent in this word too, besides the one in the
    // descriptor.
    EXPECT_EQ(record.menuController(), kControllerUp);
    EXPECT_EQ(record.pointer().x, 100);
    EXPECT_EQ(record.pointer().y, 50);
}

// 6 is 110 in binary and its low two bits, 10, make 2. A hook value above 3 is used so that a
// third bit let through would show as 6.
int32_t quadrantSix() {
    return 6;
}

TEST_F(ControlsRecords, AMatchSendsEachBoundControllerInItsPlaceWithTheViewAndTheExtraKeys) {
    // Binding to controller 1 rather than 0 shows that the word goes to the bound place:
    // controllers 0, 2 and 3 must stay 0.
    ASSERT_TRUE(INDEV_take(kKeyboardId, 1));
    CTRL_setmatchhook(quadrantSix);
    send(keyMessage(MessageId::KeyDown, ScanCode::Up));
    send(keyMessage(MessageId::KeyDown, ScanCode::A));
    send(keyMessage(MessageId::KeyDown, ScanCode::Z));
    send(keyMessage(MessageId::KeyDown, ScanCode::F5));
    // As with Escape in the menus, a function key held down is not reported yet; the reading after
    // its release carries F5, while Up, A and Z, still down, are sent as held.
    EXPECT_EQ(sent(ControlsMode::Match).functionKey(), FunctionKey::None);
    send(keyMessage(MessageId::KeyUp, ScanCode::F5));
    const ControlsRecord record = sent(ControlsMode::Match);
    EXPECT_EQ(record.functionKey(), FunctionKey::F5);
    EXPECT_EQ(record.orientationByte(), 2) << "the hook's quadrant, two bits of it, and nothing above them";
    EXPECT_EQ(record.extraKeys(), kExtraKeyZ);
    EXPECT_EQ(record.controller(0), 0);
    EXPECT_EQ(record.controller(1), kControllerUp | controllerButton(0));
    EXPECT_EQ(record.controller(2), 0);
    EXPECT_EQ(record.controller(3), 0);
    expectZeroFrom(record, 12);
}

// Up and Z are down as in the bound case, but no INDEV_take comes first. Everything from byte 4 on
// must then be zero, where the bound case promises that only from byte 12.
TEST_F(ControlsRecords, AMatchSendsNoControllerOrExtraKeysOfAnUnboundKeyboard) {
    send(keyMessage(MessageId::KeyDown, ScanCode::Up));
    send(keyMessage(MessageId::KeyDown, ScanCode::Z));
    send(keyMessage(MessageId::KeyDown, ScanCode::Tab));
    EXPECT_EQ(sent(ControlsMode::Match).functionKey(), FunctionKey::None);
    send(keyMessage(MessageId::KeyUp, ScanCode::Tab));
    const ControlsRecord record = sent(ControlsMode::Match);
    EXPECT_EQ(record.functionKey(), FunctionKey::Tab);  // still read for the hot keys
    EXPECT_EQ(record.bytes[2], 0);                      // no hook
    EXPECT_EQ(record.extraKeys(), 0);
    expectZeroFrom(record, 4);
}

TEST_F(ControlsRecords, AModeThatIsNoneOfTheThreeSendsNothing) {
    // The number goes through the general operation because ControlsMode names no such mode. It is
    // stored and read back as 3; it is the send that turns it down, giving 0 and leaving the count
    // of sends alone.
    CTRL_op(ControlsOp::SetMode, 3);
    EXPECT_EQ(CTRL_op(ControlsOp::Mode), 3);
    EXPECT_EQ(CTRL_op(ControlsOp::SendLocal), 0);
    EXPECT_EQ(netSyncStandIn.sends, 0);
    CTRL_setmode(ControlsMode::Setup);
    EXPECT_EQ(CTRL_mode(), ControlsMode::Setup);
    EXPECT_EQ(CTRL_op(ControlsOp::SendLocal), 1);
    EXPECT_EQ(netSyncStandIn.sends, 1);
}

// A machine in the middle of the range, so that the cases can have presses from ids below it (0
// and 2) and above it (7).
constexpr int32_t kThisMachine = 5;
constexpr uint16_t kThisKeyCode = 0x1234;

std::array<ControlsRecord, kMaxMachines> framePressedBy(std::initializer_list<std::pair<int32_t, FunctionKey>> keys) {
    std::array<ControlsRecord, kMaxMachines> frame{};
    // Set even when this machine presses nothing, so every row can check that the key code is
    // taken from its own record whoever pressed first.
    frame[kThisMachine].setKeyCode(kThisKeyCode);
    for (const auto& [machine, key] : keys) frame[machine].setFunctionKey(key);
    return frame;
}

// With no press at all firstMachine is 0, the same as when the master pressed; only firstKey tells
// the two apart.
struct PressCase {
    const char* name;
    std::array<ControlsRecord, kMaxMachines> frame;
    int32_t firstMachine;
    FunctionKey firstKey;
    FunctionKey ownKey;
};

// The second row lists machine 5 before machine 2 and still expects 2, since the order of the ids
// decides and not the order of the list.
const PressCase kPressCases[] = {
    {"nobody pressed", framePressedBy({}), 0, FunctionKey::None, FunctionKey::None},
    {"the lower-numbered of two machines is first",
     framePressedBy({{kThisMachine, FunctionKey::F7}, {2, FunctionKey::F3}}), 2, FunctionKey::F3, FunctionKey::F7},
    {"the master is first", framePressedBy({{0, FunctionKey::Escape}, {kThisMachine, FunctionKey::F7}}), 0,
     FunctionKey::Escape, FunctionKey::F7},
    {"only the master pressed: not this machine's key", framePressedBy({{0, FunctionKey::F2}}), 0, FunctionKey::F2,
     FunctionKey::None},
    {"the last machine alone", framePressedBy({{7, FunctionKey::Digit0}}), 7, FunctionKey::Digit0, FunctionKey::None},
};

// The local key is this machine's own, not the master's: it only changes its own view; Esc is the first presser's.
TEST_F(ControlsRecords, TheReceivedRecordsGiveTheFirstPressingMachineAndThisMachinesOwnKey) {
    netSyncStandIn.ownId = kThisMachine;
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.name);
        // Nothing is reset between rows, so each frame must replace the last one whole: the fourth
        // row expects no own key although machine 5 pressed F7 in the third.
        receive(c.frame);
        EXPECT_EQ(CTRL_op(ControlsOp::FirstPressingMachine), c.firstMachine);
        EXPECT_EQ(CTRL_op(ControlsOp::FirstFunctionKey), static_cast<int32_t>(c.firstKey));
        EXPECT_EQ(CTRL_op(ControlsOp::LocalFunctionKey), static_cast<int32_t>(c.ownKey));
        EXPECT_EQ(CTRL_op(ControlsOp::LocalKeyCode), kThisKeyCode);
        for (int32_t machine = 0; machine < kMaxMachines; ++machine)
            EXPECT_EQ(CTRL_allrecords()[machine].bytes, c.frame[machine].bytes) << "machine " << machine;
    }
}

TEST_F(ControlsRecords, TheOwnRecordCarriesTheFirstPressingMachinesKey) {
    std::array<ControlsRecord, kMaxMachines> frame{};
    // Machine 3 has a key code and a late byte but no function key, so an F12 in its record can
    // only have come from machine 6, the first to press.
    frame[3] = withFunctionKey(FunctionKey::None, 0x0203);
    frame[3].bytes[17] = 0x44;
    frame[6] = withFunctionKey(FunctionKey::F12);
    receive(frame);
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 0);
    EXPECT_EQ(CTRL_ownrecord().bytes, withFunctionKey(FunctionKey::F12).bytes);  // machine 0's empty record

    // No frame is received after this change: the new choice applies to the records already held.
    // This index is set apart from the network's own id.
    CTRL_op(ControlsOp::SetOwnRecord, 3);
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 3);
    ControlsRecord expected = frame[3];
    expected.setFunctionKey(FunctionKey::F12);
    EXPECT_EQ(CTRL_ownrecord().bytes, expected.bytes);

    CTRL_op(ControlsOp::ResetOwnRecord);
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 0);
}

TEST_F(ControlsRecords, NoFrameReceivesNothingButStillPollsTheMatchNotices) {
    receive(framePressedBy({{2, FunctionKey::F3}}));
    // Read after the first receive, so that only the two attempts below count: one through the
    // function and one through the operation, each polling once without a frame.
    const int polls = netMatchStandIn.polls;
    EXPECT_FALSE(CTRL_receiveall());
    EXPECT_EQ(CTRL_op(ControlsOp::ReceiveAll), 0);
    EXPECT_EQ(netMatchStandIn.polls, polls + 2);
    EXPECT_EQ(CTRL_op(ControlsOp::FirstPressingMachine), 2);  // the last frame's records stay
}

TEST_F(ControlsRecords, OperationsWithoutAMeaningGiveZero) {
    // A frame with a press is received first, so that machine 1 and its F1 are there to be
    // returned by mistake; zero is then not just the idle state.
    receive(framePressedBy({{1, FunctionKey::F1}}));
    for (const int32_t op : {16, 17, 40}) {
        SCOPED_TRACE(op);
        EXPECT_EQ(CTRL_op(static_cast<ControlsOp>(op), 7), 0);
    }
}

TEST_F(ControlsRecords, EachFrameTakenAdvancesTheCountByThree) {
    INP_resetframes();
    EXPECT_EQ(INP_framecount(), 0);
    EXPECT_EQ(INP_ownrecord().bytes, ControlsRecord{}.bytes);
    // A take without a frame must leave the count alone, here at 0 and later at 6.
    EXPECT_FALSE(INP_takeframe());
    EXPECT_EQ(INP_framecount(), 0);
    // Both frames wait in the queue and are taken oldest first, one a call: the count goes 0, 3,
    // 6, and the T is seen after the first take.
    queueFrame(framePressedBy({{4, FunctionKey::T}}));
    queueFrame(framePressedBy({}));
    EXPECT_TRUE(INP_takeframe());
    EXPECT_EQ(INP_framecount(), 3);
    EXPECT_EQ(INP_ownrecord().bytes,
              withFunctionKey(FunctionKey::T).bytes);  // machine 0's record, with the pressed key
    EXPECT_TRUE(INP_takeframe());
    EXPECT_EQ(INP_framecount(), 6);
    EXPECT_FALSE(INP_takeframe());
    EXPECT_EQ(INP_framecount(), 6);
    INP_resetframes();
    EXPECT_EQ(INP_framecount(), 0);
    EXPECT_EQ(INP_ownrecord().bytes, ControlsRecord{}.bytes);
}

}  // namespace
