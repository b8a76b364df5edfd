#include "game/net/sync_blocks.h"

#include <algorithm>
#include <new>
#include <utility>

#include "game/net/sync_exchange.h"
#include "game/net/sync_waits.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/system_tasks.h"

namespace {

// What one machine may have waiting here, whole or in parts, before its next block is dropped like one without room.
// Nothing takes data blocks during a match, so without a bound one machine could take the memory that all others
// need. Honest games have at most five blocks of one sender waiting, some 70 KB, and a match only one; the bound
// is twice the largest block allowed (a saved game may be one), headers counted, so one such block always fits.
constexpr size_t kMostHeldBlockBytes = 2 * kMaxNetBlockBytes;
constexpr int32_t kMostHeldBlocks = 64;
// And all of them together, or seven machines at their bound would take most of the game's memory. Honest games hold
// one large block at a time.
constexpr size_t kMostHeldBlockBytesInAll = 2 * kMostHeldBlockBytes;

bool mayHoldAnother(int32_t sender, size_t length) {
    const size_t asked = sizeof(ReceivedBlock) + length;
    size_t bytes = asked;
    size_t bytesInAll = asked;
    int32_t blocks = 1;
    const auto count = [&](const ReceivedBlock* block) {
        if (!block) return;
        bytesInAll += sizeof(ReceivedBlock) + block->length;
        if (block->sender != sender) return;
        bytes += sizeof(ReceivedBlock) + block->length;
        ++blocks;
    };
    for (const ReceivedBlock* block = netsync.blocks.head; block; block = block->link) count(block);
    for (const Machine& machine : netsync.machines) {
        count(machine.partialData);
        count(machine.partialBulk);
    }
    return bytes <= kMostHeldBlockBytes && blocks <= kMostHeldBlocks && bytesInAll <= kMostHeldBlockBytesInAll;
}

// Quietly, since a peer decides how much is asked for.
ReceivedBlock* reserveBlock(int32_t sender, NetPacketKind kind, size_t length, uint16_t crc) {
    if (length > kMaxNetBlockBytes || !mayHoldAnother(sender, length)) return nullptr;
    void* memory = reservememadrquiet("INFO", static_cast<int64_t>(sizeof(ReceivedBlock) + length), kMemHigh);
    return memory ? new (memory) ReceivedBlock{.sender = sender, .kind = kind, .crc = crc, .length = length} : nullptr;
}

void dropBlock(ReceivedBlock*& block) {
    purgememadr(std::exchange(block, nullptr));
}

// These three are false when they lose the block.
bool storeWholeBlock(int32_t sender, NetPacketKind kind, std::span<const uint8_t> bytes) {
    ReceivedBlock* block = reserveBlock(sender, kind, bytes.size(), crc16(bytes));
    if (!block) return false;
    std::ranges::copy(bytes, block->bytes().begin());
    qbottom(netsync.blocks, block);
    return true;
}

bool beginBlock(ReceivedBlock*& partial, int32_t sender, const NetSyncPacket& announcement) {
    ByteReader in(announcement.body());
    in.skip(1);
    const uint16_t crc = in.u16();
    dropBlock(partial);
    partial = reserveBlock(sender, announcement.kind, in.u32(), crc);
    return partial != nullptr;
}

// A block whose parts do not add up to its announced length is dropped.
bool continueBlock(ReceivedBlock*& partial, std::span<const uint8_t> bytes, bool isLast) {
    if (!partial) return true;
    const std::span<uint8_t> room = partial->bytes().subspan(partial->filled);
    if (isLast ? bytes.size() != room.size() : bytes.size() > room.size()) {
        dropBlock(partial);
        return false;
    }
    std::ranges::copy(bytes, room.begin());
    partial->filled += bytes.size();
    if (isLast) qbottom(netsync.blocks, std::exchange(partial, nullptr));
    return true;
}

bool takeLostBulk() {
    const auto sender =
        std::ranges::find_if(netsync.machines, [](const Machine& machine) { return machine.lostBulks > 0; });
    if (sender == netsync.machines.end()) return false;
    --sender->lostBulks;
    return true;
}

ReceivedBlock* takeBlock(NetPacketKind kind) {
    if (!netsync.initialised) return nullptr;
    return qfetch(netsync.blocks, [kind](const ReceivedBlock& block) { return block.kind == kind; });
}

std::optional<size_t> deliverBlock(ReceivedBlock* block, std::span<uint8_t> buffer) {
    const ScopedMemBlock owner(block);
    if (!block || block->length > buffer.size()) return std::nullopt;
    std::ranges::copy(block->bytes(), buffer.begin());
    return block->length;
}

// A block passed on for another machine counts against what that machine may hold, so one that chats faster than the
// send queue drains is not heard by the others until it slows down.
bool queueDataBlock(std::span<const uint8_t> block, int32_t heldFor = kNoMachine) {
    const size_t packets = blockPacketCount(block.size());
    if (!mayHoldPackets(heldFor, packets)) return false;
    for (size_t index = 0; index < packets; ++index) {
        const NetSyncPacket packet = makeBlockPacket(NetPacketKind::DataBlock, block, index);
        if (!queueForSending(packet, connectedMask(), heldFor)) return false;
    }
    return true;
}

bool canSend(std::span<const uint8_t> block) {
    return netsync.game.active && !netsync.game.hold && block.size() <= kMaxNetBlockBytes;
}

bool sendBulkParts(std::span<const uint8_t> block) {
    for (size_t index = 0; index < blockPacketCount(block.size()); ++index) {
        const NetSyncPacket packet = makeBlockPacket(NetPacketKind::BulkBlock, block, index);
        MachineMask destinations = UINT8_MAX;
        const auto takenByAll = [&] {
            sendToMachines(withOwnHeader(packet), destinations);
            return destinations == 0 && netsync.game.active;
        };
        if (!waitForMachines(takenByAll)) return false;
    }
    return true;
}

}  // namespace

void receiveBlockPart(Machine& machine, const NetSyncPacket& packet) {
    // A bulk block passes the send queue, so it may cut into a data block.
    ReceivedBlock*& partial = packet.kind == NetPacketKind::DataBlock ? machine.partialData : machine.partialBulk;
    if (packet.kind == NetPacketKind::BulkBlock) ++machine.bulkPartsHeard;
    bool kept = true;
    switch (static_cast<NetBlockPart>(packet.part)) {
        case NetBlockPart::Whole: kept = storeWholeBlock(machine.id, packet.kind, packet.body()); break;
        case NetBlockPart::Announcement: kept = beginBlock(partial, machine.id, packet); break;
        case NetBlockPart::Middle: kept = continueBlock(partial, packet.body(), false); break;
        case NetBlockPart::Last: kept = continueBlock(partial, packet.body(), true); break;
    }
    // Someone may be waiting for a bulk block, and must hear that it will not come.
    if (!kept && packet.kind == NetPacketKind::BulkBlock) ++machine.lostBulks;
}

void dropPartialBlocks(Machine& machine) {
    dropBlock(machine.partialData);
    dropBlock(machine.partialBulk);
    machine.lostBulks = 0;
}

void dropReceivedBlocks(NetPacketKind kind) {
    while (ReceivedBlock* block = takeBlock(kind)) purgememadr(block);
    if (kind != NetPacketKind::BulkBlock) return;
    for (Machine& machine : netsync.machines) machine.lostBulks = 0;
}

bool NETSYNC_postdata(std::span<const uint8_t> block) {
    const ScopedLock hold(networklock);
    if (!canSend(block)) return false;
    if (netsync.combinesFrames()) storeWholeBlock(netsync.ownId, NetPacketKind::DataBlock, block);
    return netsync.isMaster() || queueDataBlock(block);
}

// The master passes a block on as it takes it, so that all machines see the blocks in its order.
std::optional<size_t> NETSYNC_receivedata(std::span<uint8_t> buffer) {
    dosystemtasks();
    const ScopedLock hold(networklock);
    ReceivedBlock* block = takeBlock(NetPacketKind::DataBlock);
    const bool relays = block && netsync.isMaster() && (netsync.isLocalNetwork() || block->sender == netsync.ownId);
    const int32_t sender = block ? block->sender : kNoMachine;
    const std::optional<size_t> length = deliverBlock(block, buffer);
    if (length && relays && netsync.game.active) queueDataBlock(buffer.first(*length), sender);
    return length;
}

bool NETSYNC_sendbulk(std::span<const uint8_t> block) {
    {
        const ScopedLock hold(networklock);
        if (!canSend(block)) return false;
    }
    const ReleasedWindow window;
    const HeldExchange exchange;
    return sendBulkParts(block);
}

std::optional<size_t> NETSYNC_receivebulk(std::span<uint8_t> buffer) {
    dosystemtasks();
    const ScopedLock hold(networklock);
    return deliverBlock(takeBlock(NetPacketKind::BulkBlock), buffer);
}

// Only a client or a machine of a two-machine game waits for a bulk block, and only from its master or its peer, who
// is let go when nothing of a block has come from it for as long as an honest one can take to start sending.
std::optional<size_t> NETSYNC_waitbulk(std::span<uint8_t> buffer) {
    ReceivedBlock* block = nullptr;
    MachineWaits waits;
    waitForMachines([&] {
        if ((block = takeBlock(NetPacketKind::BulkBlock)) != nullptr || takeLostBulk()) return true;
        if (netsync.isLocalNetwork() && netsync.isMaster()) return false;
        for (Machine& machine : connectedMachines()) waits.letGoIfLate(machine, false, machine.bulkPartsHeard);
        return false;
    });
    return deliverBlock(block, buffer);
}
