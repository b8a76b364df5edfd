/*
 * Builds the packets that machines exchange and turns them into wire bytes and back. The builders
 * append their fields to a zeroed payload and leave sender, stamp and presence for the caller to
 * fill in before writing. A block is sent by asking for each index below the packet count for its
 * size. Reading takes the fields in the order in which writing lays them down, so the two must
 * change together.
 */
#include "game/net/sync_packet.h"

#include <algorithm>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/crc16.h"

namespace {

// The first byte of the header.
constexpr int kKindShift = 3;
// Sender, kind and part share one byte as bits 0-2, 3-5 and 6-7: sender 2, kind 5 and part 1 give
// 2 + 40 + 64 = 106.
constexpr int kPartShift = 6;
constexpr uint8_t kFieldMask = 7;

constexpr size_t kMessageBytes = 4;
constexpr size_t kSignalBytes = 7;
constexpr size_t kAnnouncementBytes = 7;

bool hasSoundLength(const NetSyncPacket& packet) {
    switch (packet.kind) {
        case NetPacketKind::Controls: return packet.length == kNetControlsBytes;
        case NetPacketKind::Message: return packet.length == kMessageBytes;
        case NetPacketKind::Signal: return packet.length == kSignalBytes;
        case NetPacketKind::Frame: return true;
        case NetPacketKind::DataBlock:
        case NetPacketKind::BulkBlock:
            return static_cast<NetBlockPart>(packet.part) != NetBlockPart::Announcement ||
                   packet.length == kAnnouncementBytes;
        default: return false;
    }
}

}  // namespace

void NetSyncPacket::append(std::span<const uint8_t> bytes) {
    std::ranges::copy(bytes, payload.begin() + length);
    length += static_cast<uint16_t>(bytes.size());
}

void NetSyncPacket::appendNumber(uint32_t value, size_t width) {
    // Low byte first: 0x1234 with width 2 is stored as 34 12.
    for (; width > 0; --width, value >>= 8) payload[length++] = static_cast<uint8_t>(value);
}

NetSyncPacket makeMessagePacket(int32_t code) {
    NetSyncPacket packet{.kind = NetPacketKind::Message};
    packet.appendNumber(static_cast<uint32_t>(code), sizeof code);
    return packet;
}

NetSyncPacket makeSignalPacket(NetSignal signal, int32_t value) {
    NetSyncPacket packet{.kind = NetPacketKind::Signal};
    packet.appendNumber(static_cast<uint8_t>(signal), sizeof signal);
    packet.appendNumber(static_cast<uint32_t>(value), sizeof value);
    // Signal and value fill 5 bytes; the two that bring it to the length demanded on reading stay
    // zero.
    packet.length = kSignalBytes;
    return packet;
}

size_t blockPacketCount(size_t blockBytes) {
    if (blockBytes <= kNetSyncPayloadBytes) return 1;
    // Rounds up and adds the announcement: 245 bytes give 1 + 488 / 244 = 3 packets.
    return 1 + (blockBytes + kNetSyncPayloadBytes - 1) / kNetSyncPayloadBytes;
}

NetSyncPacket makeBlockPacket(NetPacketKind kind, std::span<const uint8_t> block, size_t index) {
    NetSyncPacket packet{.kind = kind};
    NetBlockPart part = NetBlockPart::Whole;
    if (block.size() <= kNetSyncPayloadBytes) {
        packet.append(block);
    } else if (index == 0) {
        part = NetBlockPart::Announcement;
        packet.appendNumber(0, 1);
        packet.appendNumber(crc16(block), sizeof(uint16_t));
        packet.appendNumber(static_cast<uint32_t>(block.size()), sizeof(uint32_t));
    } else {
        // The announcement took index 0, so index n starts at byte (n - 1) * 244. Of 245 bytes,
        // index 1 carries 244 as Middle and index 2 the remaining one as Last. An index past the
        // packet count would start beyond the block, which subspan does not allow.
        const std::span<const uint8_t> rest = block.subspan((index - 1) * kNetSyncPayloadBytes);
        part = rest.size() > kNetSyncPayloadBytes ? NetBlockPart::Middle : NetBlockPart::Last;
        packet.append(rest.first(std::min(rest.size(), kNetSyncPayloadBytes)));
    }
    packet.part = static_cast<uint8_t>(part);
    return packet;
}

// Written without a ByteWriter, since nothing may be allocated for a packet.
std::span<const uint8_t> writeNetSyncPacket(const NetSyncPacket& packet,
                                            std::span<uint8_t, kNetSyncPacketBytes> buffer) {
    const auto low = [](int value) { return static_cast<uint8_t>(value); };
    const std::array<uint8_t, kNetSyncHeaderBytes> header = {
        low(packet.sender | static_cast<uint8_t>(packet.kind) << kKindShift | packet.part << kPartShift),
        low(packet.stamp),
        low(packet.stamp >> 8),
        low(packet.length),
        low(packet.length >> 8),
        packet.presence};
    std::ranges::copy(packet.body(), std::ranges::copy(header, buffer.begin()).out);
    return buffer.first(header.size() + packet.length);
}

std::optional<NetSyncPacket> readNetSyncPacket(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    const uint8_t first = in.u8();
    // Braced initialisers are evaluated in written order, which the reads from the stamp onwards
    // rely on.
    NetSyncPacket packet{.sender = static_cast<uint8_t>(first & kFieldMask),
                         .kind = static_cast<NetPacketKind>(first >> kKindShift & kFieldMask),
                         .part = static_cast<uint8_t>(first >> kPartShift),
                         .stamp = in.u16(),
                         .length = in.u16(),
                         .presence = in.u8()};
    // Must precede the copy, since first() may not exceed the payload array.
    if (packet.length > kNetSyncPayloadBytes || !hasSoundLength(packet)) return std::nullopt;
    in.copyTo(std::span(packet.payload).first(packet.length));
    return in.ok() ? std::optional(packet) : std::nullopt;
}
