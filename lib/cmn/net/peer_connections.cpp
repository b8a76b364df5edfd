/*
 * Carries a packet link's frames over the socket that a net object's connections share, one frame
 * to a datagram. A connection sits in one table from open to close, and an arriving datagram is
 * matched to it by net object and address. Writes send connect requests beside the data until data
 * comes back; reads show each datagram to the service first and keep only what it calls data. The
 * table serves every net object and relies on the network lock.
 */
#include "lib/cmn/net/peer_connections.h"

#include <algorithm>

#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/network.h"
#include "platform/random.h"

namespace {

// A whole frame of the largest packet, and two bytes to spare.
constexpr size_t kLargestFrame = kMaxPacketBytes + kLongestFrameOverhead + 2;
static_assert(kLargestFrame <= kMaxDatagramPayload);
// A floor, not a limit: `checkLinkArguments` raises a smaller packet size to it, so 100 becomes
// 173.
constexpr size_t kSmallestPacket = 173;
constexpr int32_t kWritesPerConnectRequest = 5;
constexpr auto kDataType = static_cast<uint8_t>(GatherMessage::Data);

// The first `count` entries are in use, without gaps; those behind them may be stale pointers, so
// go through `used()`.
struct PeerTable {
    std::array<Connection*, 128> entries{};
    size_t count = 0;

    std::span<Connection*> used() { return std::span(entries).first(count); }
};

PeerTable peers;

bool openPeer(Connection& connection) {
    const ScopedLock hold(networklock);
    PeerDriverFields& peer = connection.peer;
    NetObject& net = *peer.net;
    if (!net.socket || peers.count == peers.entries.size()) return false;
    // Data left from an earlier connection to this address would otherwise be read as the new
    // one's.
    net.transport->flush(*net.socket, peer.address, kDataType);
    peers.entries[peers.count++] = &connection;
    ++net.gather.openPeers;
    peer.state = PeerState::Connecting;
    peer.unansweredWrites = 0;
    // Drawn anew at each open, so that a late refusal of an earlier attempt does not match.
    peer.connectToken = platform::unpredictableNumber();
    return true;
}

void closePeer(Connection& connection) {
    PeerDriverFields& peer = connection.peer;
    NetObject& net = *peer.net;
    peer.state = PeerState::Closed;
    // What `remove` returns is the leftover tail, which is empty when the connection was not
    // listed. A repeated close therefore stops here and leaves both counts right.
    if (std::ranges::remove(peers.used(), &connection).empty()) return;
    --peers.count;
    --net.gather.openPeers;
    if (net.socket) net.transport->flush(*net.socket, peer.address, kDataType);
}

bool pollPeer(Connection& connection) {
    return connection.peer.state != PeerState::Closed && connection.peer.net->gather.active;
}

size_t sendSpace(Connection& connection) {
    NetObject& net = *connection.peer.net;
    return net.transport->sendIdle(*net.socket) ? kLargestFrame : 0;
}

size_t bytesWaiting(Connection& connection) {
    NetObject& net = *connection.peer.net;
    // An upper bound: it counts datagrams of any source and type, so a read may still give
    // nothing.
    return net.transport->receivedCount(*net.socket) * kLargestFrame;
}

// The service's own messages are passed to it on the way.
size_t readFromPeer(Connection& connection, std::span<uint8_t> buffer) {
    PeerDriverFields& peer = connection.peer;
    NetObject& net = *peer.net;
    for (;;) {
        const std::optional<NetDatagram> datagram = net.transport->receive(*net.socket, peer.address, kDataType);
        if (!datagram || datagram->size == 0) return 0;
        const NetDataVerdict verdict = net.service->dataReceive(net, *datagram);
        // Only the peer can refuse its connection, and only in answer to a connect request, which goes out while
        // connecting and names a token that a stranger has not seen: any other refusal would let him end it.
        if (verdict.refusal == peer.connectToken && datagram->address == peer.address &&
            peer.state == PeerState::Connecting) {
            // Nothing is closed here: `awaitPeer` or `tickLink` finds the zero and shuts the link
            // down.
            connection.activity = 0;
        }
        if (!verdict.isData) continue;

        // Ends the connect requests. A closed connection stays closed, whatever still arrives.
        if (peer.state != PeerState::Closed) peer.state = PeerState::Connected;
        const size_t size = std::min(datagram->size, buffer.size());
        std::ranges::copy(datagram->payload().first(size), buffer.begin());
        return size;
    }
}

bool writeToPeer(Connection& connection, std::span<const uint8_t> frame) {
    PeerDriverFields& peer = connection.peer;
    // Writes 1 to 4 carry data alone and the fifth also sends a request. If that send fails the
    // count stays, so the sixth tries again.
    if (peer.state == PeerState::Connecting && ++peer.unansweredWrites >= kWritesPerConnectRequest &&
        sendGatherMessage(*peer.net, peer.address, GatherMessage::ConnectRequest,
                          writeConnectToken(GatherMessage::ConnectRequest, peer.connectToken))) {
        peer.unansweredWrites = 0;
    }
    return sendGatherMessage(*peer.net, peer.address, GatherMessage::Data, frame);
}

constexpr PacketDriverOps kPeerDriver{.open = openPeer,
                                      .close = closePeer,
                                      .poll = pollPeer,
                                      .sendSpace = sendSpace,
                                      .bytesWaiting = bytesWaiting,
                                      .read = readFromPeer,
                                      .write = writeToPeer,
                                      .largestFrame = kLargestFrame,
                                      .smallestPacket = kSmallestPacket,
                                      .frameOriented = true};

}  // namespace

bool openPeerConnection(Connection& connection, size_t packetSize, int32_t windowExponent) {
    const int32_t rate = netTickRate();
    // In ticks, rounded down: a rate of 60 gives 2, 4 and 4.
    CONN_defaulttimeouts(connection, {.keepAlive = rate / 30, .repeatNak = rate / 15, .resend = rate / 15});
    connection.driverKind = PacketDriverKind::GatheringSocket;
    return CONN_open(connection, CONN_typefor(windowExponent), kPeerDriver, packetSize, windowExponent);
}

// Takes no lock itself, so the caller must hold the network lock while the table is searched.
bool hasPeerConnection(const NetObject& net, const NetAddress& player) {
    return std::ranges::any_of(peers.used(), [&](const Connection* connection) {
        return connection->peer.net == &net && connection->peer.address == player;
    });
}

void onGatherArrival(void* netObject, const NetAddress& source) {
    NetObject& net = *static_cast<NetObject*>(netObject);
    const ScopedLock hold(networklock);
    if (!net.socket) return;
    for (Connection* connection : peers.used()) {
        if (connection->peer.net == &net && connection->peer.address == source) return connection->notify(*connection);
    }
    // No connection will read this source's data, so the queue is emptied here; the service sees
    // each datagram, and its verdict is ignored.
    while (const std::optional<NetDatagram> datagram = net.transport->receive(*net.socket, source, kDataType)) {
        net.service->dataReceive(net, *datagram);
    }
}
