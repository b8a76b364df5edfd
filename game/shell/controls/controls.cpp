/*
 * Sends this machine's controls through the network layer and takes back packets that hold a
 * record for each machine, so local input also reaches the game by way of a packet. Each packet
 * replaces the received records and settles which function key counts. The INP functions sit on
 * top, keeping one record and a running count for each frame taken. Sending may run on another
 * thread, so the mode and hook it reads are atomic.
 */
#include "game/shell/controls/controls.h"

#include <atomic>

#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/byte_reader.h"

namespace {

// Ten input frames therefore advance the count by 30.
constexpr int32_t kCountsPerInputFrame = 3;

// ownRecord is used as an index without a check, so it must stay a valid machine number.
struct ControlsState {
    bool initialised = false;
    int32_t ownRecord = 0;
    int32_t firstPressingMachine = 0;
    FunctionKey firstFunctionKey = FunctionKey::None;
    std::array<ControlsRecord, kMaxMachines> received;
} controls;

// Read by the thread that sends.
struct Sending {
    std::atomic<ControlsMode> mode = ControlsMode::Menu;
    std::atomic<int32_t (*)()> matchHook = nullptr;
} sending;

struct InputFrames {
    int32_t count = 0;
    ControlsRecord ownRecord;
} frames;

// A second call does nothing. The first clears the received records and goes back to menu mode,
// but leaves the match hook as it was.
void startControls() {
    if (controls.initialised) return;
    controls = {.initialised = true};
    sending.mode = ControlsMode::Menu;
    INDEV_init();
    CTRL_initports();
    NETM_op(NetMatchOp::Init);
}

// Shuts down in the reverse order of starting.
void stopControls() {
    if (!controls.initialised) return;
    controls.initialised = false;
    NETM_op(NetMatchOp::Exit);
    CTRL_exitports();
    INDEV_exit();
}

// Falls back to the master's record while this machine has no valid number.
const ControlsRecord& localRecord() {
    const int32_t machine = NETSYNC_ownid();
    return controls.received[isMachineId(machine) ? machine : kMasterMachine];
}

// The lowest-numbered machine wins: if 1 and 2 both press, 1 is noted. With no key pressed the
// machine is also 0, so the key must be checked before the machine means anything.
void noteFirstFunctionKey() {
    const auto pressing = std::ranges::find_if(
        controls.received, [](const ControlsRecord& record) { return record.functionKey() != FunctionKey::None; });
    const bool any = pressing != controls.received.end();
    controls.firstPressingMachine = any ? static_cast<int32_t>(pressing - controls.received.begin()) : 0;
    controls.firstFunctionKey = any ? pressing->functionKey() : FunctionKey::None;
}

}  // namespace

// The value matters only when setting the mode or the own record. Commands without an answer
// return 0, which does not mean failure.
int32_t CTRL_op(ControlsOp op, int32_t value) {
    switch (op) {
        case ControlsOp::Init: startControls(); break;
        case ControlsOp::Exit: stopControls(); break;
        case ControlsOp::SendLocal: return CTRL_sendlocal();
        case ControlsOp::ReceiveAll: return CTRL_receiveall();
        case ControlsOp::SetMode: sending.mode = static_cast<ControlsMode>(value); break;
        case ControlsOp::Mode: return static_cast<int32_t>(sending.mode.load());
        case ControlsOp::ResetOwnRecord: controls.ownRecord = 0; break;
        case ControlsOp::SetOwnRecord: controls.ownRecord = isMachineId(value) ? value : 0; break;
        case ControlsOp::OwnRecord: return controls.ownRecord;
        case ControlsOp::LocalFunctionKey: return static_cast<int32_t>(localRecord().functionKey());
        case ControlsOp::FirstFunctionKey: return static_cast<int32_t>(controls.firstFunctionKey);
        case ControlsOp::FirstPressingMachine: return controls.firstPressingMachine;
        case ControlsOp::LocalKeyCode: return localRecord().keyCode();
    }
    return 0;
}

bool CTRL_sendlocal() {
    ControlsRecord record;
    switch (sending.mode.load()) {
        case ControlsMode::Menu: INDEV_readmenu(record); break;
        case ControlsMode::Setup: INDEV_readsetup(record); break;
        case ControlsMode::Match:
            INDEV_readmatch(record);
            // The hook is loaded once, so it cannot become null between the test and the call.
            if (const auto viewQuadrant = sending.matchHook.load()) record.setOrientation(viewQuadrant());
            break;
        default: return false;
    }
    NETSYNC_sendcontrols(record.bytes);
    return true;
}

bool CTRL_receiveall() {
    // Notices are polled even when no packet is ready.
    NETM_op(NetMatchOp::PollNotices);
    NetSyncPacket frame;
    if (!NETSYNC_takepacket(frame)) return false;
    ByteReader in(frame.payload);
    // The payload holds the records one after another in machine order.
    for (ControlsRecord& record : controls.received) in.copyTo(record.bytes);
    noteFirstFunctionKey();
    return true;
}

// The key is replaced by the one noted for all machines, so a key pressed on another machine shows
// up here too.
ControlsRecord CTRL_ownrecord() {
    ControlsRecord record = controls.received[controls.ownRecord];
    record.setFunctionKey(controls.firstFunctionKey);
    return record;
}

const std::array<ControlsRecord, kMaxMachines>& CTRL_allrecords() {
    return controls.received;
}

void CTRL_setmatchhook(int32_t (*viewQuadrant)()) {
    sending.matchHook = viewQuadrant;
}

void INP_resetframes() {
    frames = {};
}

// When no packet is ready, the count and the record stay as they were.
bool INP_takeframe() {
    if (!CTRL_receiveall()) return false;
    frames.ownRecord = CTRL_ownrecord();
    frames.count += kCountsPerInputFrame;
    return true;
}

int32_t INP_framecount() {
    return frames.count;
}

const ControlsRecord& INP_ownrecord() {
    return frames.ownRecord;
}
