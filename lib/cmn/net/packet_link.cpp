#include "lib/cmn/net/packet_link.h"

#include <algorithm>
#include <atomic>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/text_console.h"
#include "lib/cmn/net/network.h"
#include "platform/random.h"

namespace {

constexpr size_t kStartAndLengthBytes = 2;
constexpr size_t kCrcBytes = 2;
constexpr size_t kSmallestPacketSize = 6;
constexpr int32_t kActivityWhileOpening = 1'000'000'000;
constexpr int32_t kCloseAttempts = 4;
constexpr int32_t kCloseLingerTicks = 3;  // for the close frame to leave the driver

std::atomic<uint8_t> lastSerial = 0;

struct Scan {
    size_t used = 0;  // 0: wait for more
    std::optional<PacketFrame> frame{};
};

// Looks at bytes that should begin with a frame.
Scan scanFrame(std::span<const uint8_t> bytes, const FrameFormat& format, size_t packetSize) {
    if (bytes.front() != kFrameStart)
        return {static_cast<size_t>(std::ranges::find(bytes, kFrameStart) - bytes.begin())};
    if (bytes.size() < format.headerBytes()) return {};

    ByteReader in(bytes);
    in.skip(1);
    PacketFrame frame{.length = in.u8()};
    const size_t payloadBytes = frame.length == format.closeLength ? 0 : frame.length;
    if (payloadBytes > packetSize) return {frame.length == kFrameStart ? 1 : kStartAndLengthBytes};
    frame.fields = in.bytes(format.typeFieldBytes);
    frame.tokens.sender = in.u32Be();
    frame.tokens.receiver = in.u32Be();
    in.skip(kCrcBytes);
    frame.payload = in.bytes(payloadBytes);
    if (!in.ok()) return {};

    FrameBuffer buffer;
    const std::span<const uint8_t> expected = buildFrame(frame, buffer);
    if (!std::ranges::equal(expected, bytes.first(expected.size()))) return {format.skipAfterBadCrc};
    return {expected.size(), frame};
}

enum class FrameOrigin { Peer, Greeting, Stranger };

// Only the peer can name our token, having had it from our own frames; his token is fixed by the first frame that
// does. Until then any other frame is taken as a greeting, whose token is the one to answer with: the peer's own
// greetings name no token, or one that a stranger's greeting gave him. A stranger's greeting taken in the peer's
// place costs a few frames, which the peer's next one puts right.
FrameOrigin originOf(PacketLink& link, FrameTokens tokens) {
    if (tokens.sender == 0) return FrameOrigin::Stranger;
    if (tokens.receiver == link.ownToken) {
        if (!link.peerProven) link.peerToken = tokens.sender;
        link.peerProven = true;
        return tokens.sender == link.peerToken ? FrameOrigin::Peer : FrameOrigin::Stranger;
    }
    if (link.peerProven) return FrameOrigin::Stranger;
    link.peerToken = tokens.sender;
    return FrameOrigin::Greeting;
}

// A greeting lets the open go on; only the peer's frames are acted on, and only they keep the link alive.
bool admitFrame(Connection& connection, const PacketFrame& frame) {
    PacketLink& link = *connection.state;
    switch (originOf(link, frame.tokens)) {
        case FrameOrigin::Peer:
            connection.activity = networksettings.inactivityTicks;
            link.heardPeer = true;
            return true;
        case FrameOrigin::Greeting:
            link.heardPeer = true;
            // The peer's opening names no token, having heard none yet; one that names another token than ours
            // did not carry the link's tokens, and is counted as refused like any other.
            if (frame.tokens.receiver == 0) return false;
            break;
        case FrameOrigin::Stranger: break;
    }
    ++link.refusedFrames;
    ++networkcounters.refusedFrames;
    traceLink(link, NetTraceLevel::Failures, "forged", frame.tokens.receiver);
    return false;
}

// A frame that left the peer unproven and named as the one to answer was taken as a greeting. Until the peer is
// proven, every greeting is answered at once under its own token: the next greeting, a stranger's perhaps, takes its
// place at once, and a steady stream of them would otherwise leave the peer's own greeting never answered.
bool wasGreeting(const PacketLink& link, FrameTokens tokens) {
    return !link.peerProven && tokens.sender != 0 && tokens.sender == link.peerToken;
}

void releaseState(Connection& connection) {
    PacketLink* link = connection.state;
    if (link->driver->release) link->driver->release(connection);
    const ScopedLock hold(networklock);
    connection.state = nullptr;
    if (link->reservedHere) purgememadr(link);
}

bool awaitPeer(Connection& connection) {
    PacketLink& link = *connection.state;
    for (bool givenUp = false;; givenUp = !netIdle() || connection.callbacks.abortCheck(connection)) {
        const ScopedLock hold(networklock);
        if (connection.activity != 0 && link.heardPeer) {
            connection.activity = networksettings.inactivityTicks;
            link.opening = false;
            return true;
        }
        if (connection.activity == 0 || givenUp) {
            traceLink(link, NetTraceLevel::Failures, givenUp ? "conn aborted" : "conn inactive");
            shutDownLink(connection);
            CONN_unlist(connection);
            return false;
        }
    }
}

bool connectLink(Connection& connection) {
    if (!connection.state->driver->open(connection)) {
        traceLink(*connection.state, NetTraceLevel::Traffic, "connect failed");
        return false;
    }
    {
        const ScopedLock hold(networklock);
        connection.activity = kActivityWhileOpening;
        CONN_listopen(connection);
    }
    return awaitPeer(connection);
}

// Takes a connection that is up out of the timer's hands. False when it had shut down already.
bool withdraw(Connection& connection) {
    const ScopedLock hold(networklock);
    const bool wasOpen = CONN_listshutdown(connection);
    if (connection.activity != 0 && !wasOpen) {
        monoprintf("closepacketconnection - DID NOT FIND ACTIVE PKTCONN IN CONN LIST.");
    }
    connection.activity = 0;
    return wasOpen;
}

void sayGoodbye(Connection& connection, bool (*writeCloseFrame)(Connection&)) {
    const PacketDriverOps& driver = *connection.state->driver;
    const auto doneTrying = [&] {
        const ScopedLock hold(networklock);
        return !driver.poll(connection) || writeCloseFrame(connection);
    };
    for (int32_t attempt = 0; attempt < kCloseAttempts && !doneTrying(); ++attempt) netPause(1);
    netPause(kCloseLingerTicks);

    const ScopedLock hold(networklock);
    driver.close(connection);
    traceLink(*connection.state, NetTraceLevel::Failures, "connclosed");
}

}  // namespace

// Written in place, since every frame passes through here.
std::span<const uint8_t> buildFrame(const PacketFrame& frame, FrameBuffer& buffer) {
    auto out = buffer.begin();
    const auto bigEndian = [&](uint32_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) *out++ = static_cast<uint8_t>(value >> shift);
    };
    *out++ = kFrameStart;
    *out++ = frame.length;
    out = std::ranges::copy(frame.fields, out).out;
    bigEndian(frame.tokens.sender, 4);
    bigEndian(frame.tokens.receiver, 4);
    const auto crcField = out;
    const auto payloadStart = std::fill_n(crcField, kCrcBytes, 0);
    // A payload longer than any frame can carry is cut at the buffer's end rather than written past it; the length
    // byte still says what was asked, so the receiver refuses such a frame.
    const auto room = static_cast<size_t>(buffer.end() - payloadStart);
    out = std::ranges::copy(frame.payload.first(std::min(room, frame.payload.size())), payloadStart).out;
    const std::span<const uint8_t> whole(buffer.begin(), out);
    out = crcField;
    bigEndian(crc16(whole), kCrcBytes);
    return whole;
}

std::span<const uint8_t> buildLinkFrame(const PacketLink& link, PacketFrame frame, FrameBuffer& buffer) {
    frame.tokens = {.sender = link.ownToken, .receiver = link.peerToken};
    return buildFrame(frame, buffer);
}

bool readFrames(Connection& connection, const FrameFormat& format, void (*take)(Connection&, const PacketFrame&),
                bool (*answerGreeting)(Connection&)) {
    PacketLink& link = *connection.state;
    if (connection.activity == 0 || link.driver->bytesWaiting(connection) == 0) return false;
    // What waits may be another connection's, in which case the read gives nothing.
    const size_t arrived = link.driver->read(connection, std::span(link.received).subspan(link.fill));
    if (arrived == 0) return false;

    std::span<const uint8_t> rest = std::span(link.received).first(link.fill + arrived);
    while (!rest.empty() && connection.activity != 0) {
        const Scan scan = scanFrame(rest, format, link.packetSize);
        if (scan.used == 0) break;
        rest = rest.subspan(scan.used);
        if (scan.frame) {
            if (admitFrame(connection, *scan.frame)) {
                take(connection, *scan.frame);
            } else if (wasGreeting(link, scan.frame->tokens)) {
                answerGreeting(connection);
            }
        } else {
            link.garbage += scan.used;
        }
    }

    // The end of a datagram is not the beginning of the next.
    if (link.driver->frameOriented) {
        link.garbage += rest.size();
        rest = {};
    }
    link.fill = rest.size();
    if (rest.data() != link.received.data()) std::ranges::copy(rest, link.received.begin());
    return true;
}

std::optional<size_t> checkLinkArguments(const Connection& connection, const PacketDriverOps& driver,
                                         const FrameFormat& format, size_t packetSize, std::string_view caller) {
    if (driver.largestFrame != 0 && driver.largestFrame < packetSize + format.headerBytes()) {
        abortmessage("%s - PACKETSIZE IS GREATER THAN TRANSPORT LAYER`S MAXIMUM", caller);
    } else if (connection.state) {
        abortmessage("%s - CALLED WITH AN ACTIVE PKTCONN.", caller);
    } else if (networksettings.inactivityTicks == 0) {
        abortmessage("packetlayer_timeout - MUST BE NONZERO");
    } else {
        return std::max({packetSize, kSmallestPacketSize, driver.smallestPacket});
    }
    return std::nullopt;
}

void* reserveLinkState(Connection& connection, size_t size) {
    if (connection.stateBuffer.size() >= size) return connection.stateBuffer.data();
    return reservememadr("PKTBUF", static_cast<int64_t>(size), networksettings.memoryType);
}

bool openLink(Connection& connection, PacketLink& link, const PacketDriverOps& driver, size_t packetSize,
              ArrivalNotify arrival) {
    link = {.driver = &driver,
            .packetSize = packetSize,
            .reservedHere = static_cast<void*>(&link) != connection.stateBuffer.data(),
            .opening = true,
            .serial = ++lastSerial,
            .ownToken = platform::unpredictableNumber()};
    {
        const ScopedLock hold(networklock);
        connection.link = nullptr;
        connection.activity = 0;
        connection.notify = arrival;
        connection.state = &link;
    }
    traceLink(link, NetTraceLevel::Calls, "OpenPktConn");
    const bool connected = connectLink(connection);
    traceLink(link, NetTraceLevel::Calls, connected ? "OpenPktConn Success" : "OpenPktConn Failed");
    if (!connected) releaseState(connection);
    return connected;
}

bool fitsInPacket(const PacketLink& link, std::span<const uint8_t> packet) {
    if (packet.size() <= link.packetSize) return true;
    abortmessage("sendpacket - TOO MUCH DATA TO FIT INTO ONE PACKET.");
    return false;
}

bool tickLink(Connection& connection) {
    PacketLink& link = *connection.state;
    traceLink(link, NetTraceLevel::EveryTick, "processconn");
    if (connection.activity != 0 && --connection.activity == 0) {
        traceLink(link, NetTraceLevel::Traffic, "conntimeout");
        connection.activity = connection.callbacks.timeoutQuery(connection);
    }
    if (connection.activity == 0 || !link.driver->poll(connection)) {
        traceLink(link, NetTraceLevel::Failures, "failedconn");
        shutDownLink(connection);
    }
    return connection.activity != 0;
}

void shutDownLink(Connection& connection) {
    PacketLink& link = *connection.state;
    traceLink(link, NetTraceLevel::Failures, "shutdownconn");
    if (!CONN_listshutdown(connection)) {
        traceLink(link, NetTraceLevel::Calls, "dup shutdown");
        return;
    }
    connection.activity = 0;
    link.driver->close(connection);
    traceLink(link, NetTraceLevel::Calls, "disconnect");
    if (!link.opening) connection.callbacks.statusHandler(connection);
}

bool closeLink(Connection& connection, bool (*writeCloseFrame)(Connection&)) {
    traceLink(*connection.state, NetTraceLevel::Calls, "ClosePktConn");
    if (withdraw(connection)) sayGoodbye(connection, writeCloseFrame);
    {
        const ScopedLock hold(networklock);
        if (!CONN_unlist(connection)) return false;
    }
    releaseState(connection);
    return true;
}

void traceLink(const PacketLink& link, NetTraceLevel level, std::string_view name, std::optional<uint32_t> value) {
    tracePacketLayer(level, {.name = name, .value = value, .connection = link.serial});
}
