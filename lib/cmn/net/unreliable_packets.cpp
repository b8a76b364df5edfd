/*
 * Sends each packet once, with no numbers, acknowledgements or copies kept for resending, so
 * packets may be lost. The length byte doubles as the frame's kind: 0 keeps the connection alive,
 * 255 closes it, and other values announce a packet. Arriving packets go straight from the frame
 * reader to the filters. Opening builds the state record in a block reserved for the connection,
 * and the other calls find it through `connection.state`.
 */
#include "lib/cmn/net/unreliable_packets.h"

#include <new>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/net/filter_layers.h"
#include "lib/cmn/net/packet_link.h"

namespace {

constexpr uint8_t kKeepAliveLength = 0;
// No packet may be 255 bytes long, or the peer would take it for a close.
constexpr uint8_t kCloseLength = 255;
constexpr FrameFormat kFormat{.typeFieldBytes = 0, .skipAfterBadCrc = 2, .closeLength = kCloseLength};

struct UnreliableState : PacketLink {
    int32_t keepAliveCountdown = 0;
};

bool writeFrame(Connection& connection, uint8_t length, std::span<const uint8_t> payload = {}) {
    const PacketLink& link = *connection.state;
    // The room for header and payload is tested beforehand, so a frame that does not fit is never
    // handed to the driver.
    if (link.driver->sendSpace(connection) < payload.size() + kFormat.headerBytes()) {
        traceLink(link, NetTraceLevel::Failures, "nobuffers");
        return false;
    }
    FrameBuffer buffer;
    return link.driver->write(connection, buildLinkFrame(link, {.length = length, .payload = payload}, buffer));
}

void takeFrame(Connection& connection, const PacketFrame& frame) {
    if (frame.length == kCloseLength) {
        traceLink(*connection.state, NetTraceLevel::Failures, "closeconnmsg");
        // The connection is down after this, which is why `onArrival` tests `activity` before it
        // touches the link.
        shutDownLink(connection);
    } else if (frame.length != kKeepAliveLength) {
        traceLink(*connection.state, NetTraceLevel::Traffic, "recv", frame.length);
        // The filters' answer is not used: a packet they refuse is lost like any other, as nothing
        // holds it for a second try.
        CONN_filterrecv(connection, frame.payload);
    }
}

void onArrival(Connection& connection) {
    if (connection.activity == 0) return;
    traceLink(*connection.state, NetTraceLevel::EveryTick, "recvnotify");
    const auto answerGreeting = [](Connection& greeted) { return writeFrame(greeted, kKeepAliveLength); };
    // The body is empty because `takeFrame` has already delivered each packet; there is no order
    // to restore between reads.
    while (readFrames(connection, kFormat, takeFrame, answerGreeting)) {
    }
}

// The window exponent plays no part, as no packets are stored.
size_t unreliable_statesize(int32_t) {
    return sizeof(UnreliableState);
}

bool unreliable_openconnection(Connection& connection, const PacketDriverOps& driver, size_t packetSize, int32_t) {
    if (packetSize > kMaxPacketBytes) {
        abortmessage("unreliable_openconnection - MAXIMUM SUPPORTED PACKET SIZE IS %d.", int{kMaxPacketBytes});
        return false;
    }
    const auto usedSize = checkLinkArguments(connection, driver, kFormat, packetSize, "unreliable_openconnection");
    // Nothing is reserved when the arguments were refused. A block therefore also proves that
    // `usedSize` holds a value, which the last line relies on.
    void* block = usedSize ? reserveLinkState(connection, sizeof(UnreliableState)) : nullptr;
    if (!block) return false;
    auto* state = new (block) UnreliableState();
    state->keepAliveCountdown = connection.timeouts.keepAlive;
    return openLink(connection, *state, driver, *usedSize, onArrival);
}

// A packet that the driver has no room for counts as lost on the way.
bool unreliable_sendconnection(Connection& connection, std::span<const uint8_t> packet, uint8_t) {
    // False means a closed connection or a packet that does not fit the agreed size, and nothing
    // was written. The length must pass this test before it is narrowed to one byte.
    if (connection.activity == 0 || !fitsInPacket(*connection.state, packet)) return false;
    writeFrame(connection, static_cast<uint8_t>(packet.size()), packet);
    return true;
}

bool unreliable_cansend(Connection& connection) {
    const PacketLink& link = *connection.state;
    // Asks for room for the largest packet, so that a yes holds for a packet of any permitted
    // size.
    return link.driver->sendSpace(connection) >= link.packetSize + kFormat.headerBytes();
}

void unreliable_processconnection(Connection& connection) {
    // When this returns false the pass ends here, and no frame is written.
    if (!tickLink(connection)) return;
    int32_t& countdown = static_cast<UnreliableState&>(*connection.state).keepAliveCountdown;
    if (countdown > 0) --countdown;
    if (countdown == 0) writeFrame(connection, kKeepAliveLength);
}

bool unreliable_closeconnection(Connection& connection) {
    // The closing frame has no payload; its length byte alone tells the peer.
    return closeLink(connection, [](Connection& closing) { return writeFrame(closing, kCloseLength); });
}

}  // namespace

const ConnectionTypeOps kUnreliableConnection{.code = ConnectionTypeCode::Unreliable,
                                              .stateSize = unreliable_statesize,
                                              .open = unreliable_openconnection,
                                              .send = unreliable_sendconnection,
                                              .canSend = unreliable_cansend,
                                              .process = unreliable_processconnection,
                                              .close = unreliable_closeconnection};
