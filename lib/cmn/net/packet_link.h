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

// Every frame is: this byte, the payload's length, the type's own fields, the two ends' tokens, a CRC, the payload.
constexpr uint8_t kFrameStart = 0xFE;
constexpr size_t kLongestTypeFields = 2;
constexpr size_t kFrameTokenBytes = 8;
constexpr size_t kLongestFrameHeader = 2 + kLongestTypeFields + kFrameTokenBytes + 2;
constexpr size_t kLongestFrame = kLongestFrameHeader + kMaxPacketBytes;
static_assert(kLongestFrameHeader == kLongestFrameOverhead);

using FrameBuffer = std::array<uint8_t, kLongestFrame>;

struct FrameFormat {
    size_t typeFieldBytes;
    size_t skipAfterBadCrc;
    std::optional<uint8_t> closeLength;  // a length that stands for a message without a payload

    constexpr size_t headerBytes() const { return 2 + typeFieldBytes + kFrameTokenBytes + 2; }
};

// Each end of a link draws a token of its own as it opens, and puts it in every frame that it sends, beside the token
// that it has heard from the other end (0 until then). A frame that does not name this end's token was made by
// someone who has not seen the link's traffic, and is never acted on. Nothing is hidden: whoever sees the traffic
// can still forge it.
struct FrameTokens {
    uint32_t sender = 0;
    uint32_t receiver = 0;
};

struct PacketFrame {
    uint8_t length = 0;
    std::span<const uint8_t> fields{};
    FrameTokens tokens{};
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
    uint32_t ownToken = 0;
    uint32_t peerToken = 0;      // as the peer's frames give it; 0 until one has come
    bool peerProven = false;     // a frame has come that named our token, and the peer's token is fixed from then on
    uint32_t refusedFrames = 0;  // sound frames that did not carry the link's tokens
    size_t garbage = 0;          // bytes skipped since the type last cleared this
    size_t fill = 0;
    std::array<uint8_t, 2 * kLongestFrame> received{};
};

std::span<const uint8_t> buildFrame(const PacketFrame& frame, FrameBuffer& buffer);
// A frame of this link, with its tokens.
std::span<const uint8_t> buildLinkFrame(const PacketLink& link, PacketFrame frame, FrameBuffer& buffer);

// Reads from the driver once and hands each sound frame to `take`. Each greeting is answered at once through
// `answerGreeting`, which writes the type's frame without a payload. False when nothing more can be read for now.
bool readFrames(Connection& connection, const FrameFormat& format,
                void (*take)(Connection& connection, const PacketFrame& frame),
                bool (*answerGreeting)(Connection& connection));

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
