/*
 * Sets up and tears down the netsync state that the whole synchronisation module shares, and
 * routes each operation by whether it may block. NETSYNC_op hands starting, stopping, barriers and
 * resynchronising to their functions without taking the network lock, while questions and small
 * settings go through runWithoutWaiting under it. Init comes first: it reserves the memory, fills
 * the queue of free packet elements and hooks pumpSyncPackets to the low timer. Exit stops the
 * game and unhooks the pump before it gives the memory back.
 */
#include "game/net/net_sync.h"

#include <algorithm>
#include <bit>

#include "game/net/net_game.h"
#include "game/net/sync_connections.h"
#include "game/net/sync_exchange.h"
#include "game/net/sync_waits.h"
#include "lib/win/core/timer.h"
#include "lib/win/net/cable_driver.h"
#include "lib/win/net/hayes_driver.h"
#include "lib/win/net/tapi_driver.h"

namespace {

constexpr int32_t kInactivityTicks = 1500;
constexpr int32_t kPacketElements = 1024;
constexpr size_t kStateSliceUnit = 1024;
constexpr int32_t kMostFramesBehind = 4;
constexpr int32_t kMostFramesAhead = 3;
constexpr MachineMask kLoneMachine = 0b01;
constexpr MachineMask kTwoMachines = 0b11;

auto packetQueues() {
    return std::array{&netsync.freeElements, &netsync.ownControls, &netsync.toSend, &netsync.received,
                      &netsync.messages};
}

// The spans are emptied after the purge because reserveBlocks and its callers tell by them whether
// memory is held.
void purgeBlocks() {
    purgememadr(netsync.machines.data());
    purgememadr(netsync.elements.data());
    purgememadr(netsync.connectionStates.data());
    netsync.machines = {};
    netsync.elements = {};
    netsync.connectionStates = {};
}

// Takes three blocks or none. A machine's connection state gets a slice big enough for either a
// serial or a modem connection, rounded to the next unit above: 2500 bytes become 3072, and
// exactly 2048 become 3072 too.
bool reserveBlocks() {
    const size_t stateSize = std::max(SERCONN_statesize(kSyncWindowExponent), MDMCONN_statesize(kSyncWindowExponent));
    const auto slice = static_cast<int64_t>((stateSize / kStateSliceUnit + 1) * kStateSliceUnit);
    netsync.machines = reservearray<Machine>("MACHINE", kMaxMachines, kNetMemoryType);
    netsync.elements = reservearray<PacketElement>("PCKTELEM", kPacketElements, kNetMemoryType);
    netsync.connectionStates = reservebytes("LIBPKT", kMaxMachines * slice, kNetMemoryType);
    if (!netsync.machines.empty() && !netsync.elements.empty() && !netsync.connectionStates.empty()) return true;
    purgeBlocks();
    return false;
}

// The queues must be initialised before the elements go into the free one. All packet elements
// start there, and the initialised flag is set last, still under the lock, when the rest is ready.
bool buildState() {
    const ScopedLock hold(networklock);
    if (!reserveBlocks()) return false;
    for (auto* queue : packetQueues()) qinit(*queue);
    qinit(netsync.blocks);
    for (PacketElement& element : netsync.elements) qbottom(netsync.freeElements, &element);
    for (int32_t id = 0; id < kMaxMachines; ++id) {
        netsync.machines[id].id = id;
        qinit(netsync.machines[id].controls);
    }
    netsync.initialised = true;
    return true;
}

// A second call does nothing and succeeds. The timer is added last, so the pump first runs with
// the queues and the local network services in place.
bool initSync() {
    if (netsync.initialised) return true;
    CONN_init();
    networksettings.inactivityTicks = kInactivityTicks;
    networksettings.memoryType = kNetMemoryType;
    if (!buildState()) return false;
    NETGAME_initservices();
    addlowtimer(pumpSyncPackets);
    return true;
}

// The pump is removed before the lock is taken and the memory purged, since it works on these
// queues. They are freed before the blocks that hold their elements.
void exitSync() {
    if (!netsync.initialised) return;
    stopNetworkGame();
    removelowtimer(pumpSyncPackets);
    CONN_restore();
    NETGAME_freeservices();

    const ScopedLock hold(networklock);
    for (auto* queue : packetQueues()) qfree(*queue);
    qfree(netsync.blocks);
    for (Machine& machine : netsync.machines) qfree(machine.controls);
    purgeBlocks();
    // Everything but everStarted returns to its default, so the session callback, connection kind
    // and modem must be set again after the next Init.
    netsync = {.everStarted = netsync.everStarted};
}

// One bit per machine id. Outside an active game only bit 0 is set, so a machine playing alone
// counts as one. A mask of 0b101 means that ids 0 and 2 are present and gives a MachineCount of 2.
MachineMask presentMachines() {
    if (!netsync.game.active) return kLoneMachine;
    return netsync.isTwoMachineGame() ? kTwoMachines : netsync.game.receivedPresence;
}

// Gives 0 until a network game has been started for the first time. The limit itself is still
// allowed: 4 frames pass, 5 hold input back.
bool holdsBackInput() {
    return netsync.everStarted &&
           (netsync.game.active ? netsync.frames.outstanding : netsync.received.count) > kMostFramesBehind;
}

int32_t aheadTest() {
    if (!netsync.game.active) return netsync.received.count > kMostFramesBehind;
    if (netsync.isTwoMachineGame()) return netsync.ownControls.count > kMostFramesAhead;
    return netsync.isMaster() ? netsync.ownControls.count : netsync.frames.outstanding > kMostFramesAhead;
}

// In an active game this is the count itself, such as 5; otherwise it is only 0 or 1, as the
// comparison belongs to the second branch alone.
int32_t ownBacklog() {
    return netsync.game.active ? netsync.ownControls.count : netsync.frames.outstanding > kMostFramesAhead;
}

// The lock is held for the whole switch, so nothing that waits for another machine may be added
// here: it would shut out the other threads that need the lock. Settings and unknown operations
// return 1.
int32_t runWithoutWaiting(NetSyncOp op, int32_t value) {
    const ScopedLock hold(networklock);
    switch (op) {
        case NetSyncOp::IsStarting: return netsync.starting;
        case NetSyncOp::MasterId: return kMasterMachine;
        case NetSyncOp::OwnId: return netsync.ownId;
        case NetSyncOp::IsMaster: return netsync.isMaster();
        case NetSyncOp::Status: return netsync.game.status;
        case NetSyncOp::IsActive: return netsync.game.active;
        // The id is checked first because a shift by a negative or too large value is undefined.
        case NetSyncOp::MachinePresent: return isMachineId(value) && (presentMachines() >> value & 1);
        case NetSyncOp::ConnectedCount: return std::popcount(connectedMask());
        case NetSyncOp::MachineCount: return std::popcount(presentMachines());
        case NetSyncOp::HoldBackInput: return holdsBackInput();
        case NetSyncOp::AheadTest: return aheadTest();
        case NetSyncOp::OwnBacklog: return ownBacklog();
        case NetSyncOp::OthersAtNextBarrier: return othersAreAtNextBarrier();
        case NetSyncOp::SendMessage: return sendSyncMessage(value);
        case NetSyncOp::TakeMessage: return takeSyncMessage(value);
        case NetSyncOp::PeekMessage: return peekSyncMessage();
        case NetSyncOp::ResetBarrierSequence: netsync.game.barrierSequence = 1; break;
        case NetSyncOp::FrameTick: tickSyncFrame(value); break;
        case NetSyncOp::SetSerialPort: netsync.serialPort = value; break;
        default: break;
    }
    return 1;
}

}  // namespace

// The cases named here do their own locking. An operation that can wait must get a case of its
// own, or it would fall to the default and run with the lock held.
int32_t NETSYNC_op(NetSyncOp op, int32_t value) {
    switch (op) {
        case NetSyncOp::Init: return initSync();
        case NetSyncOp::Start: return startNetworkGame();
        case NetSyncOp::Establish: return establishNetworkGame();
        case NetSyncOp::Barrier: return meetAtBarrier();
        case NetSyncOp::Exit: exitSync(); break;
        case NetSyncOp::Stop: stopNetworkGame(); break;
        case NetSyncOp::Resynchronise: resynchroniseMachines(); break;
        default: return runWithoutWaiting(op, value);
    }
    return 1;
}

void NETSYNC_setconnectionkind(NetConnectionKind kind) {
    const ScopedLock hold(networklock);
    netsync.kind = kind;
}

NetConnectionKind NETSYNC_connectionkind() {
    const ScopedLock hold(networklock);
    return netsync.kind;
}

std::optional<std::string> NETSYNC_modemname(int32_t modem) {
    return TapiModemName(modem);
}

// Whether a number is given, not what it says, makes this machine the caller. The text is copied,
// so the caller's string need not outlive the call.
void NETSYNC_setmodem(int32_t modem, std::optional<std::string_view> number) {
    const ScopedLock hold(networklock);
    netsync.modem = modem;
    netsync.caller = number.has_value();
    netsync.number.assign(number.value_or(""));
}

// A null callback is ignored and the earlier one stays in place.
void NETSYNC_setsessioncallback(NetSessionCallback callback) {
    const ScopedLock hold(networklock);
    if (callback) netsync.sessionCallback = callback;
}
