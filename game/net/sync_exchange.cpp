#include "game/net/sync_exchange.h"

#include <algorithm>
#include <utility>

#include "game/net/sync_blocks.h"
#include "game/net/sync_connections.h"
#include "lib/cmn/core/byte_reader.h"

namespace {

constexpr uint8_t kFramesPerStamp = 10;
constexpr size_t kCableMachines = 2;

uint8_t sessionChannel() {
    return askSession(NetSessionQuery::Channel) & 3;
}

bool queueCopy(Queue<PacketElement>& queue, const NetSyncPacket& packet, MachineMask destinations = 0,
               int32_t heldFor = kNoMachine) {
    PacketElement* element = qpop(netsync.freeElements);
    if (!element) {
        netsync.game.status |= kNetStatusOutOfPackets;
        return false;
    }
    *element = {.packet = packet, .destinations = destinations, .heldFor = heldFor};
    if (isMachineId(heldFor)) ++netsync.machines[heldFor].heldPackets;
    qbottom(queue, element);
    return true;
}

void release(PacketElement* element) {
    if (isMachineId(element->heldFor)) --netsync.machines[element->heldFor].heldPackets;
    element->heldFor = kNoMachine;
    qbottom(netsync.freeElements, element);
}

void releaseAll(Queue<PacketElement>& queue) {
    while (PacketElement* element = qpop(queue)) release(element);
}

// A cable's peer counts as connected while its line is still being opened, when nothing can be sent to it.
MachineMask everyMachine() {
    return netsync.game.active ? connectedMask() : 0;
}

// Stamps are taken at different moments on each machine, so only those of the same frame say anything.
bool stampsDisagree(uint16_t own, uint16_t other) {
    const auto frameOf = [](uint16_t stamp) { return stamp & 0xFF; };
    return frameOf(own) != 0 && frameOf(own) == frameOf(other) && own != other;
}

void checkSync() {
    const PacketElement* own = netsync.ownControls.head;
    if (!own) return;
    for (const Machine& machine : connectedMachines()) {
        if (!machine.controls.head || !stampsDisagree(own->packet.stamp, machine.controls.head->packet.stamp)) continue;
        netsync.game.status = kNetStatusSyncLost;
        askSession(NetSessionQuery::SyncLost);
        return;
    }
}

void moveControlsInto(NetSyncPacket& frame, int32_t machineId, Queue<PacketElement>& controls) {
    PacketElement* element = qpop(controls);
    if (!element) return;
    std::ranges::copy(element->packet.body(), frame.payload.begin() + machineId * kNetControlsBytes);
    release(element);
}

// Starts a wait for a machine, or tells whether the one under way has lasted the silence that ends a connection.
bool waitedTooLong(bool& waiting, TickDeadline& deadline) {
    if (!std::exchange(waiting, true)) {
        deadline = TickDeadline(networksettings.inactivityTicks);
        return false;
    }
    return networksettings.inactivityTicks != 0 && deadline.passed();
}

// A machine that keeps its link alive but never sends its controls would hold every frame for as long as it liked. One
// that a frame has waited for as long as the silence that ends a connection is let go as a lost one is. That is far
// longer than a match takes to load, and a machine that is loading is waited for at the barrier that ends the load,
// whose flush forgets the wait. While a cable or modem line is still being made, its own deadline rules.
bool awaitedTooLong(Machine& machine) {
    return !netsync.game.connecting && waitedTooLong(machine.awaited, machine.awaitedDeadline);
}

// True while the frame must wait for this machine.
bool frameWaitsFor(Machine& machine) {
    if (machine.controls.head) {
        machine.awaited = false;
        return false;
    }
    if (!awaitedTooLong(machine)) return true;
    letGo(machine);
    return false;
}

bool frameWaits() {
    bool waits = false;
    for (Machine& machine : connectedMachines()) waits = frameWaitsFor(machine) || waits;
    return waits;
}

void combineFrame() {
    if (!netsync.ownControls.head) return;
    if (netsync.game.active && netsync.everStarted && frameWaits()) return;

    const size_t records = netsync.isTwoMachineGame() ? kCableMachines : kMaxMachines;
    NetSyncPacket frame{.kind = NetPacketKind::Frame,
                        .part = sessionChannel(),
                        .length = static_cast<uint16_t>(records * kNetControlsBytes)};
    moveControlsInto(frame, netsync.ownId, netsync.ownControls);
    for (Machine& machine : connectedMachines()) moveControlsInto(frame, machine.id, machine.controls);
    queueForSending(frame, everyMachine());
}

bool travels(NetPacketKind kind) {
    const bool isHub = netsync.isMaster() && !netsync.isTwoMachineGame();
    if (kind == NetPacketKind::Controls) return !isHub;
    if (kind == NetPacketKind::Frame) return isHub;
    return true;
}

Queue<PacketElement>& queueAfterSending(NetPacketKind kind) {
    if (kind == NetPacketKind::Frame) return netsync.received;
    if (kind == NetPacketKind::Message && netsync.combinesFrames()) return netsync.received;
    if (kind == NetPacketKind::Controls && netsync.combinesFrames()) return netsync.ownControls;
    return netsync.freeElements;
}

// A packet that some machine has no room for stays first in the queue.
void sendOnePacket() {
    PacketElement* element = netsync.toSend.head;
    if (!element) return;
    const NetPacketKind kind = element->packet.kind;
    if (travels(kind)) {
        sendToMachines(element->packet, element->destinations);
        if (element->destinations != 0) return;
        if (kind == NetPacketKind::Frame) --netsync.frames.outstanding;
    }
    Queue<PacketElement>& next = queueAfterSending(kind);
    if (&next == &netsync.freeElements) return release(qpop(netsync.toSend));
    qbottom(next, qpop(netsync.toSend));
}

void receiveControls(Machine& machine, const NetSyncPacket& packet) {
    if (packet.part != sessionChannel()) return;
    queueCopy(machine.controls, packet, 0, machine.id);
    if (netsync.isTwoMachineGame()) --netsync.frames.outstanding;
}

void receiveMessage(const Machine& machine, const NetSyncPacket& packet) {
    if (netsync.isLocalNetwork() && netsync.isMaster()) {
        queueForSending(packet, everyMachine(), machine.id);
    } else {
        queueCopy(netsync.received, packet, 0, machine.id);
    }
}

void receiveFrame(const Machine& machine, const NetSyncPacket& packet) {
    if (netsync.isLocalNetwork() && netsync.isMaster()) return;  // no client makes frames
    netsync.frames.frameAwaited.reset();
    queueCopy(netsync.received, packet, 0, machine.id);
    if (!netsync.isTwoMachineGame()) --netsync.frames.outstanding;
}

void receiveMachineId(const Machine& machine, int32_t id) {
    if (netsync.caller) {
        queueForSending(makeSignalPacket(NetSignal::MachineId, machine.id), machine.bit(), machine.id);
    } else if (netsync.game.askingForId && isMachineId(id) && id != kMasterMachine) {
        netsync.ownId = id;
        netsync.game.askingForId = false;
    }
}

// A machine speaks only for itself. Where this machine's game runs through the sender (the peer on a cable or modem, a
// client's master), the sender's failure is this machine's; the master of a local network lets that one client go and
// plays on with the others, since any client could otherwise end the game for all.
void receivePeerFailure(Machine& machine, int32_t status) {
    if (netsync.isLocalNetwork() && netsync.isMaster()) {
        if (status != 0) dismissMachine(machine);
    } else {
        netsync.game.status = status;
    }
}

void receiveSignal(Machine& machine, const NetSyncPacket& packet) {
    ByteReader in(packet.body());
    const auto signal = static_cast<NetSignal>(in.u8());
    const int32_t value = in.i32();
    switch (signal) {
        case NetSignal::MachineId: receiveMachineId(machine, value); break;
        case NetSignal::Ready: ++machine.readySignals; break;
        case NetSignal::Barrier:
            // Two machines with one id cannot play together.
            if (packet.sender == netsync.ownId) {
                receivePeerFailure(machine, netsync.game.status | kNetStatusAborted);
            } else {
                machine.barrierSequence = value;
            }
            break;
        case NetSignal::StartTick: netsync.peerStartTick = value; break;
        case NetSignal::Status: receivePeerFailure(machine, value); break;
    }
}

// A master that keeps its link alive but sends no frames would hold its clients for ever. A client that has waited for
// a frame, with its own controls on their way, as long as it waits for its master at a barrier lets the master go: an
// honest one stops sending frames only while it waits out a client that holds back its controls, at most the silence
// for each, or while it connects a joiner. A barrier's flush forgets the wait, as its controls are dropped.
void awaitMastersFrame() {
    std::optional<TickDeadline>& awaited = netsync.frames.frameAwaited;
    const int32_t silence = networksettings.inactivityTicks;
    if (netsync.frames.outstanding <= 0 || !netsync.everStarted || silence == 0) {
        awaited.reset();
    } else if (!awaited) {
        awaited = TickDeadline(kWaitsForMasterPerSilence * silence);
    } else if (awaited->passed()) {
        for (Machine& machine : connectedMachines()) letGo(machine);
    }
}

// The send walk waits at its first packet until every machine has taken it, so a machine whose link never has room,
// because its peer keeps the link alive but never acknowledges, would stall the game for all for ever. A link that has
// refused for as long as the silence that ends a connection is let go as a failed one is: the master of a local network
// plays on with the others, and elsewhere the game ends as it does when the connection is lost.
bool refusedTooLong(Machine& machine) {
    return waitedTooLong(machine.refusing, machine.refusalDeadline);
}

}  // namespace

// Its link is ended as well, so that a machine that the others no longer wait for learns that it is out, instead of
// waiting for ever for frames that will not come.
void letGo(Machine& machine) {
    machine.connection.activity = 0;
    dismissMachine(machine);
}

void pumpSyncPackets() {
    const ScopedLock hold(networklock);
    if (netsync.game.active && netsync.isMaster() && netsync.game.status == 0) checkSync();
    if (netsync.combinesFrames()) combineFrame();
    if (netsync.game.active && !netsync.combinesFrames()) awaitMastersFrame();
    sendOnePacket();
}

bool receiveSyncPacket(Connection& connection, std::span<const uint8_t> bytes) {
    const ScopedLock hold(networklock);
    Machine& machine = *static_cast<Machine*>(connection.owner);
    // The peer's end may open first. What it sends meanwhile stays with the connection until this end is ready.
    if (!netsync.game.active || machine.state != MachineState::Connected) return false;

    if (!mayHoldPackets(machine.id, 1)) return false;

    const std::optional<NetSyncPacket> packet = readNetSyncPacket(bytes);
    switch (packet ? packet->kind : NetPacketKind::None) {
        case NetPacketKind::Controls: receiveControls(machine, *packet); break;
        case NetPacketKind::Message: receiveMessage(machine, *packet); break;
        case NetPacketKind::Frame: receiveFrame(machine, *packet); break;
        case NetPacketKind::Signal: receiveSignal(machine, *packet); break;
        case NetPacketKind::DataBlock:
        case NetPacketKind::BulkBlock: receiveBlockPart(machine, *packet); break;
        case NetPacketKind::None: break;
    }
    return true;
}

NetSyncPacket withOwnHeader(NetSyncPacket packet) {
    packet.sender = static_cast<uint8_t>(netsync.ownId);
    packet.stamp = netsync.frames.stamp;
    packet.presence = netsync.game.presence;
    return packet;
}

void sendToMachines(const NetSyncPacket& packet, MachineMask& destinations) {
    destinations &= connectedMask();
    std::array<uint8_t, kNetSyncPacketBytes> buffer;
    const std::span<const uint8_t> bytes = writeNetSyncPacket(packet, buffer);
    for (Machine& machine : connectedMachines()) {
        if (!(destinations & machine.bit())) continue;
        if (!CONN_send(machine.connection, bytes)) {
            if (refusedTooLong(machine)) letGo(machine);
            return;
        }
        machine.refusing = false;
        destinations &= ~machine.bit();
    }
}

bool queueForSending(const NetSyncPacket& packet, MachineMask destinations, int32_t heldFor) {
    return queueCopy(netsync.toSend, withOwnHeader(packet), destinations, heldFor);
}

void queueSignal(NetSignal signal, int32_t value) {
    queueForSending(makeSignalPacket(signal, value), everyMachine());
}

bool NETSYNC_sendcontrols(std::span<const uint8_t, kNetControlsBytes> record) {
    const ScopedLock hold(networklock);
    if (!netsync.initialised || netsync.game.hold) return false;
    NetSyncPacket packet{.kind = NetPacketKind::Controls, .part = sessionChannel()};
    packet.append(record);
    if (!queueForSending(packet, everyMachine())) return false;
    ++netsync.frames.outstanding;
    return true;
}

bool NETSYNC_takepacket(NetSyncPacket& frame) {
    const ScopedLock hold(networklock);
    PacketElement* element = netsync.initialised ? qpop(netsync.received) : nullptr;
    if (!element) return false;
    if (element->packet.kind == NetPacketKind::Message) {
        qbottom(netsync.messages, element);
        return false;
    }
    frame = element->packet;
    if (netsync.isLocalNetwork()) netsync.game.receivedPresence = frame.presence;
    release(element);
    return true;
}

bool sendSyncMessage(int32_t code) {
    return netsync.initialised && !netsync.game.hold && queueForSending(makeMessagePacket(code), everyMachine());
}

int32_t peekSyncMessage() {
    return netsync.messages.head ? ByteReader(netsync.messages.head->packet.body()).i32() : 0;
}

int32_t takeSyncMessage(int32_t code) {
    if (!netsync.messages.head || peekSyncMessage() != code) return 0;
    release(qpop(netsync.messages));
    return code;
}

void tickSyncFrame(int32_t syncValue) {
    NetFrameState& frames = netsync.frames;
    if (frames.counter % kFramesPerStamp == 0)
        frames.stamp = static_cast<uint16_t>(frames.counter | frames.syncValue << 8);
    ++frames.counter;
    frames.syncValue = static_cast<uint8_t>(syncValue);
}

void flushMachine(Machine& machine) {
    releaseAll(machine.controls);
    dropPartialBlocks(machine);
    machine.readySignals = 0;
    machine.refusing = false;  // what it had no room for is gone
    machine.awaited = false;   // and so is the frame that waited
}

void flushSyncQueues() {
    netsync.frames = {};
    for (auto* queue : {&netsync.toSend, &netsync.messages, &netsync.received, &netsync.ownControls})
        releaseAll(*queue);
    for (Machine& machine : netsync.machines) flushMachine(machine);
}
