/*
 * Takes slots in netsync.machines through Pending, Connected and Closing back to Free. Losing a
 * machine only marks its slot; closeDepartedMachines later closes the connection without the lock
 * and flushes what the machine left behind. A start closes departed machines first, so that their
 * slots can be claimed again. A game is established when the barrier has been passed and the game
 * is still active; a failed barrier ends in stopNetworkGame.
 */
#include "game/net/sync_connections.h"

#include <algorithm>

#include "game/net/net_game.h"
#include "game/net/sync_blocks.h"
#include "game/net/sync_exchange.h"
#include "game/net/sync_waits.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/net/cable_driver.h"
#include "lib/win/net/tapi_driver.h"

namespace {

constexpr int32_t kConnectTicks = 30000;
constexpr int32_t kDrainTicks = 20;  // for what is under way to arrive before the next step
constexpr int32_t kFirstClient = 1;

void onConnectionLost(Connection& connection) {
    dismissMachine(*static_cast<Machine*>(connection.owner));
}

Machine* nextDepartedMachine() {
    const ScopedLock hold(networklock);
    auto departed = machinesIn(MachineState::Closing);
    return departed.empty() ? nullptr : &departed.front();
}

void resetGame() {
    netsync.game = {};
    flushSyncQueues();
}

Connection* prepareSerialPeer() {
    const ScopedLock hold(networklock);
    Machine* peer = claimMachine();
    if (!peer) return nullptr;
    // Set before the line is open, because dismissMachine ignores a machine in another state and
    // startAndActivate needs connectedMask() to be non-zero.
    peer->state = MachineState::Connected;
    netsync.game.connecting = true;
    netsync.game.connectDeadline = TickDeadline(kConnectTicks);
    peer->connection.callbacks.abortCheck = [](Connection&) { return syncWaitAborted(); };
    peer->connection.serial = {.port = netsync.serialPort,
                               .modem = netsync.modem,
                               .line = kGameSerialLine,
                               .number = netsync.caller ? netsync.number.c_str() : nullptr};
    return &peer->connection;
}

bool openSerialPeer(bool (*create)(Connection&, size_t packetSize, int32_t windowExponent)) {
    Connection* connection = prepareSerialPeer();
    return connection && create(*connection, kNetSyncPacketBytes, kSyncWindowExponent);
}

bool startAndActivate() {
    const bool started = startNetworkGame();
    {
        const ScopedLock hold(networklock);
        // A local network may run with nobody joined, but a cable or modem peer can be lost by
        // now, which leaves the game inactive. Until this is set, receiveSyncPacket refuses what
        // arrives.
        netsync.game.active = started && (netsync.isLocalNetwork() || connectedMask() != 0);
    }
    if (started) delayticks(kDrainTicks);
    return started;
}

// Nobody dials on a cable, so the machine that has run longer becomes the master, and the link is made again.
void settleCableMaster() {
    const int32_t ownStartTick = getticks();
    {
        const ScopedLock hold(networklock);
        queueSignal(NetSignal::StartTick, ownStartTick);
    }
    if (!waitForMachines([] { return netsync.peerStartTick != 0; })) return;
    // Having heard the peer does not mean that it has heard this machine, whose own signal may
    // still be in the queue that stopNetworkGame flushes.
    delayticks(kDrainTicks);
    stopNetworkGame();
    delayticks(kDrainTicks);
    {
        const ScopedLock hold(networklock);
        // With 9000 here and 5000 from the peer, this machine becomes the caller and keeps id 0;
        // the peer finds 9000 < 5000 false and takes id 1 in claimMachine. On equal ticks both
        // take id 1, which receiveSignal answers with kNetStatusAborted at the barrier.
        netsync.caller = netsync.peerStartTick < ownStartTick;
    }
    startAndActivate();
}

}  // namespace

void dismissMachine(Machine& machine) {
    if (machine.state != MachineState::Connected) return;
    machine.state = MachineState::Closing;
    refreshPresence();
    if (connectedMask() == 0) {
        // Zero permits waiting alone, but that counts only for the master of a local network; for
        // others the game ends here.
        const bool mayWaitAlone = askSession(NetSessionQuery::LastMachineLost) == 0;
        if (!(mayWaitAlone && netsync.isLocalNetwork() && netsync.isMaster())) {
            netsync.game.active = false;
            netsync.game.status = kNetStatusConnectionLost;
        }
    }
    askSession(NetSessionQuery::MachineLost, machine.id);
    netsync.namesChanged = true;
}

Machine* claimMachine() {
    if (!netsync.caller) netsync.ownId = kFirstClient;
    for (Machine& machine : machinesIn(MachineState::Free)) {
        // A caller with id 0 therefore gets machine 1 first, and a machine that has just taken id
        // 1 gets machine 0, its master.
        if (machine.id == netsync.ownId) continue;
        const size_t slice = netsync.connectionStates.size() / kMaxMachines;
        machine.state = MachineState::Pending;
        // flushMachine leaves this and the player alone, so a newcomer would otherwise inherit
        // them from the slot's last holder.
        machine.barrierSequence = 0;
        machine.refusing = false;
        machine.awaited = false;
        machine.player = {};
        machine.connection = {.callbacks = {.statusHandler = onConnectionLost, .receiveHandler = receiveSyncPacket},
                              .owner = &machine,
                              .stateBuffer = netsync.connectionStates.subspan(machine.id * slice, slice)};
        return &machine;
    }
    return nullptr;
}

void refreshPresence() {
    // The master has no connection to itself, so its own bit is added: with machines 1 and 3
    // connected, 10 becomes 11.
    if (netsync.isMaster()) netsync.game.presence = connectedMask() | 1 << kMasterMachine;
}

void closeDepartedMachines() {
    dosystemtasks();
    while (Machine* machine = nextDepartedMachine()) {
        CONN_close(machine->connection);
        const ScopedLock hold(networklock);
        flushMachine(*machine);
        // Comes last, since claimMachine may hand out a Free slot and its state buffer at once.
        machine->state = MachineState::Free;
    }
}

bool startNetworkGame() {
    {
        const ScopedLock hold(networklock);
        if (!netsync.initialised) return false;
        netsync.everStarted = true;
        if (netsync.game.active) return true;
        netsync.starting = true;
        resetGame();
    }
    const ReleasedWindow window;
    closeDepartedMachines();
    switch (netsync.kind) {
        case NetConnectionKind::SerialCable: return openSerialPeer(SERCONN_create);
        case NetConnectionKind::Modem: return openSerialPeer(TAPICONN_create);
        case NetConnectionKind::LocalNetwork: return NETGAME_startservice();
        case NetConnectionKind::None: break;
    }
    return false;
}

bool establishNetworkGame() {
    if (NETSYNC_isactive()) return true;
    const ReleasedWindow window;
    // Must precede the start: the peer's tick can arrive as soon as the game is active, and
    // clearing it later would leave settleCableMaster waiting.
    netsync.peerStartTick = 0;
    if (startAndActivate() && netsync.kind == NetConnectionKind::SerialCable) settleCableMaster();
    if (!meetAtBarrier()) {
        stopNetworkGame();
        return false;
    }
    const ScopedLock hold(networklock);
    netsync.game.connecting = false;
    return netsync.game.active;
}

void stopNetworkGame() {
    if (!netsync.initialised) return;
    const ReleasedWindow window;
    netsync.starting = false;
    for (const TickDeadline drained(kDrainTicks); !drained.passed();) dosystemtasks();
    // Sets the state directly, so that pending machines go too and the session is not asked about
    // losses when the game is ended on purpose.
    const auto dismissAll = [] {
        const ScopedLock hold(networklock);
        for (Machine& machine : netsync.machines) {
            if (machine.state != MachineState::Free) machine.state = MachineState::Closing;
        }
    };
    dismissAll();
    closeDepartedMachines();
    // Whatever kind has been chosen since, a service that runs must end. Until it has, players can still join.
    NETGAME_stopservice();
    dismissAll();
    closeDepartedMachines();

    const ScopedLock hold(networklock);
    resetGame();
    // The flush in resetGame drops only partial blocks; complete ones wait in netsync.blocks and
    // would reach the next game.
    dropReceivedBlocks(NetPacketKind::DataBlock);
    dropReceivedBlocks(NetPacketKind::BulkBlock);
    netsync.ownId = kMasterMachine;
}
