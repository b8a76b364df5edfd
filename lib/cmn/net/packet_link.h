// What the reliable and the unreliable connection type have in common: finding checked frames in what a driver reads,
// and a connection's life from the open to the close. Only those two include this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/trace_ring.h"

// Every frame is: this byte, the payload's length, the type's own fields, a CRC, the payload.
constexpr uint8_t kFrameStart = 0xFE;
constexpr size_t kLongestFrameHeader = 6;
constexpr size_t kLongestFrame = kLongestFrameHeader + kMaxPacketBytes;

using FrameBuffer = std::array<uint8_t, kLongestFrame>;

struct FrameFormat {
    size_t headerBytes;
    size_t skipAfterBadCrc;
    std::optional<uint8_t> closeLength;  // a length that stands for a message without a payload
};

struct PacketFrame {
    uint8_t length = 0;
    std::span<const uint8_t> fields{};
    std::span<const uint8_t> payload{};
};

// The start of either type's state.
struct PacketLink {
    const PacketDriverOps* driver = nullptr;
    size_t packetSize = 0;
    bool reservedHere = false;
    bool opening = false;  // the owner hears nothing of a failure until the open has succeeded
    bool heardPeer = false;
    uint8_t serial = 0;  // tells connections apart in the trace
    size_t garbage = 0;  // bytes skipped since the type last cleared this
    size_t fill = 0;
    std::array<uint8_t, 2 * kLongestFrame> received{};
};

std::span<const uint8_t> buildFrame(const PacketFrame& frame, FrameBuffer& buffer);

// Reads from the driver once and hands each sound frame to `take`. False when nothing more can be read for now.
bool readFrames(Connection& connection, const FrameFormat& format,
                void (*take)(Connection& connection, const PacketFrame& frame));

// Reports arguments that no connection can be opened with, else gives the packet size to use.
std::optional<size_t> checkLinkArguments(const Connection& connection, const PacketDriverOps& driver,
                                         const FrameFormat& format, size_t packetSize, std::string_view caller);
// The owner's state buffer, or else a new block; null on failure.
void* reserveLinkState(Connection& connection, size_t size);
// Opens the driver and waits for the peer's first frame. On failure the state is given back.
bool openLink(Connection& connection, PacketLink& link, const PacketDriverOps& driver, size_t packetSize,
              ArrivalNotify arrival);

bool fitsInPacket(const PacketLink& link, std::span<const uint8_t> packet);
// Counts one tick of silence and polls the driver. False when that shut the connection down.
bool tickLink(Connection& connection);
void shutDownLink(Connection& connection);
bool closeLink(Connection& connection, bool (*writeCloseFrame)(Connection& connection));

void traceLink(const PacketLink& link, NetTraceLevel level, std::string_view name,
               std::optional<uint32_t> value = std::nullopt);
