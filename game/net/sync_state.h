// The state of the synchronisation module, shared by the files of this folder and by nobody else. All of it is guarded
// by the network lock, and the functions here expect that lock unless they say otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>

#include "game/net/net_sync.h"
#include "lib/cmn/core/queue.h"
#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/net_object.h"
#include "lib/cmn/net/network.h"

constexpr int32_t kSyncWindowExponent = 4;
constexpr MemType kNetMemoryType = kMainMemClassAlias | kMemHigh;

using MachineMask = uint8_t;  // bit n: machine n

constexpr int32_t kNoMachine = -1;

struct PacketElement {
    PacketElement* link = nullptr;
    NetSyncPacket packet{};
    MachineMask destinations = 0;  // who has not taken it yet
    int32_t heldFor = kNoMachine;  // the other machine whose packet made this one, if any
};

// The block's bytes follow this record.
struct ReceivedBlock {
    ReceivedBlock* link = nullptr;
    int32_t sender = 0;
    NetPacketKind kind = NetPacketKind::None;
    uint16_t crc = 0;  // not verified: every frame of the block has passed a check of its own
    size_t length = 0;
    size_t filled = 0;

    std::span<uint8_t> bytes() { return {reinterpret_cast<uint8_t*>(this + 1), length}; }
};

enum class MachineState {
    Free,
    Pending,  // accepted by the session, not yet connected
    Connected,
    Closing,
};

// Another machine of the game. The record with this machine's own id stays free.
struct Machine {
    int32_t id = 0;
    MachineState state = MachineState::Free;
    Connection connection{};
    NetPlayer player{};
    int32_t readySignals = 0;  // counted, since a quick machine may send its next one before a slow one's has come
    int32_t barrierSequence = 0;
    Queue<PacketElement> controls;  // waiting to be combined
    ReceivedBlock* partialData = nullptr;
    ReceivedBlock* partialBulk = nullptr;
    int32_t lostBulks = 0;        // bulk blocks from this machine that arrived without room to keep them
    uint32_t bulkPartsHeard = 0;  // ever: a wait for a block sees from it that one is on its way
    int32_t heldPackets = 0;      // packet elements taken by what this machine sent
    bool refusing = false;        // its link had no room for the packet that waits for it
    TickDeadline refusalDeadline{};
    bool awaited = false;  // a frame waits for its controls
    TickDeadline awaitedDeadline{};

    MachineMask bit() const { return static_cast<MachineMask>(1 << id); }
};

// Starts afresh with every start and stop.
struct NetGameState {
    bool active = false;
    bool hold = false;  // during a resynchronisation or bulk send
    int32_t status = 0;
    bool connecting = false;  // by cable or modem, which Escape or the deadline gives up
    TickDeadline connectDeadline{};
    bool askingForId = false;
    int32_t barrierSequence = 0;
    MachineMask presence = 0;
    MachineMask receivedPresence = 0;
};

// Starts afresh with every resynchronisation.
struct NetFrameState {
    int32_t outstanding = 0;                   // own controls that have not come back in a frame
    std::optional<TickDeadline> frameAwaited;  // on a client, the wait for its master's next frame
    uint8_t counter = 0;
    uint8_t syncValue = 0;
    uint16_t stamp = 0;
};

struct NetSyncState {
    bool initialised = false;
    NetSessionCallback sessionCallback = nullptr;

    NetConnectionKind kind = NetConnectionKind::None;
    int32_t serialPort = 0;
    int32_t modem = 0;
    FixedText<61> number{};
    bool caller = false;  // this machine keeps id 0 when a link is made
    int32_t peerStartTick = 0;

    bool starting = false;
    bool everStarted = false;
    int32_t ownId = kMasterMachine;
    bool namesChanged = false;
    NetGameState game{};
    NetFrameState frames{};

    std::span<Machine> machines;
    std::span<PacketElement> elements;
    std::span<uint8_t> connectionStates;
    Queue<PacketElement> freeElements;
    Queue<PacketElement> ownControls;
    Queue<PacketElement> toSend;
    Queue<PacketElement> received;
    Queue<PacketElement> messages;
    Queue<ReceivedBlock> blocks;

    bool isMaster() const { return ownId == kMasterMachine; }
    bool isLocalNetwork() const { return kind == NetConnectionKind::LocalNetwork; }
    // Over a cable or modem both machines combine frames; on a local network only the master does.
    bool isTwoMachineGame() const {
        return game.active && (kind == NetConnectionKind::SerialCable || kind == NetConnectionKind::Modem);
    }
    bool combinesFrames() const { return isMaster() || isTwoMachineGame(); }
};

inline NetSyncState netsync;

// One machine's packets may take this many elements, waiting here or passed on, before the next is refused: the
// reliable link offers a refused packet again later, so only that machine waits. Honest machines hold a few controls
// and the odd message or chat line; without a bound one machine could take the whole pool, which ends the game for
// everybody.
constexpr int32_t kMostHeldPackets = 64;

inline bool mayHoldPackets(int32_t machine, size_t count) {
    return !isMachineId(machine) || machine == netsync.ownId ||
           netsync.machines[machine].heldPackets + static_cast<int64_t>(count) <= kMostHeldPackets;
}

// A machine waits for its master, or for the peer of a two-machine game, this many times the silence that ends a
// connection before it lets that one go. An honest master may keep a client waiting for as long as it waits out other
// clients, each for the silence, and for its version check at the start of a match (60 s): one client in the
// handshake, the check and another at the barrier make 90 s, against 120 s here.
constexpr int32_t kWaitsForMasterPerSilence = 8;

// In the order of their ids.
inline auto machinesIn(MachineState state) {
    return netsync.machines | std::views::filter([state](const Machine& machine) { return machine.state == state; });
}

inline auto connectedMachines() {
    return machinesIn(MachineState::Connected);
}

inline MachineMask connectedMask() {
    MachineMask mask = 0;
    for (const Machine& machine : connectedMachines()) mask |= machine.bit();
    return mask;
}

inline int32_t askSession(NetSessionQuery query, int32_t value = 0) {
    return netsync.sessionCallback ? netsync.sessionCallback(query, value) : 0;
}
