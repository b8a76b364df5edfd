/*
 * Moves datagrams between a UDP socket and callers through sixteen buffers that travel in two
 * closed circles, one for receiving and one for sending. The receiving thread offers an arrival to
 * the name filter, then queues it for `WINRecv` and notifies the user. `WINSend` fills a free
 * buffer and wakes the sending thread, which puts the type byte in front, sends and returns the
 * buffer. Closing stops the receiver before the sender, so that nothing new arrives while the last
 * queued datagrams go out.
 */
#include "lib/win/net/socket_queues.h"

#include <algorithm>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/fixed_text.h"
#include "lib/cmn/core/queue.h"
#include "lib/cmn/net/network.h"
#include "lib/win/core/threads.h"

namespace {

// The two directions have buffers of their own, so a flood of arrivals cannot use up those needed
// for sending.
constexpr size_t kBuffersEachWay = 8;

using WireDatagram = std::array<uint8_t, 1 + kMaxDatagramPayload>;

}  // namespace

struct SocketBuffer {
    // One link per buffer, so a buffer can be in only one queue at a time.
    SocketBuffer* link = nullptr;
    NetDatagram datagram{};
};

// The receiving thread copies this whole under the lock, so that name, search and hook come from
// the same call of `wsocksetnamefilter`.
struct SocketNameFilter {
    FixedText<49> name{};
    uint32_t search = 0;
    NameFilterHook hook = nullptr;
};

struct NetSocket {
    platform::DatagramSocket* handle = nullptr;
    uint32_t broadcastAddress = 0;
    NetAddress ownAddress{};
    // Handed to `notify` and `onSendIdle`. The fields up to here are set before the threads start
    // and do not change afterwards, so the threads read them without the lock.
    void* user = nullptr;
    DatagramNotify notify = nullptr;
    ThreadRecord receiver;
    ThreadRecord sender;
    SyncEvent* wakeSender = nullptr;

    // The queues share one lock, which guards the rest too. No callback runs under it.
    Queue<SocketBuffer> received;  // newest first
    Queue<SocketBuffer> freeToReceive;
    Queue<SocketBuffer> toSend;
    Queue<SocketBuffer> freeToSend;
    bool closing = false;
    SendIdleCallback onSendIdle = nullptr;
    SocketNameFilter filter{};
    std::array<SocketBuffer, 2 * kBuffersEachWay> buffers{};

    CriticalSection* lock() const { return received.lock; }
};

namespace {

// The copy is made before the lock is released, so the caller can go on to run a callback from it
// without holding the lock.
template <typename T>
T readUnderLock(const NetSocket& socket, const T& field) {
    const ScopedLock hold(socket.lock());
    return field;
}

// The lock is held throughout, and `WINRecv` and `WINFlush` also hold it while they move a buffer.
// The eight receive buffers are therefore all in one of the two queues here, and when none is
// free, the last of `received`, the oldest, is there to be overwritten.
void queueReceived(NetSocket& socket, const NetAddress& source, std::span<const uint8_t> bytes) {
    const ScopedLock hold(socket.lock());
    SocketBuffer* buffer = qpop(socket.freeToReceive);
    if (!buffer) buffer = qpoplast(socket.received);
    ByteReader in(bytes);
    // Braced initializers run from left to right, so the type byte is read before the rest is
    // counted: a datagram of 5 bytes gives a size of 4.
    buffer->datagram = {.address = source, .type = in.u8(), .size = in.remaining()};
    std::ranges::copy(in.rest(), buffer->datagram.bytes.begin());
    qpush(socket.received, buffer);
}

void receiveThread(void* parameter) {
    NetSocket& socket = *static_cast<NetSocket*>(parameter);
    // The wait ends the loop once `wsockclosesocket` interrupts the socket.
    while (platform::waitForDatagram(*socket.handle)) {
        WireDatagram wire;
        const std::optional<platform::ReceivedDatagram> arrived = platform::receiveDatagram(*socket.handle, wire);
        if (!arrived) continue;
        const NetAddress source = toNetAddress(arrived->source);
        const std::span<const uint8_t> bytes = std::span(wire).first(arrived->size);

        // The hook's name is a view into this local copy, so it stays valid even if another thread
        // changes the filter during the call.
        const SocketNameFilter filter = readUnderLock(socket, socket.filter);
        if (filter.hook && filter.hook(socket, filter.name.view(), filter.search, source, bytes)) continue;
        // Type 0 and empty datagrams are dropped only after the filter, whose packets have no type
        // byte and may begin with a zero.
        if (bytes.empty() || bytes.front() == 0) continue;
        queueReceived(socket, source, bytes);
        if (socket.notify) socket.notify(socket.user, source);
    }
}

// A failed send is a lost datagram like any other.
void sendQueued(NetSocket& socket) {
    while (SocketBuffer* buffer = qpop(socket.toSend)) {
        const NetDatagram& datagram = buffer->datagram;
        WireDatagram wire{datagram.type};
        std::ranges::copy(datagram.payload(), wire.begin() + 1);
        wsocksendraw(socket, datagram.address, std::span(wire).first(1 + datagram.size));
        // The buffer goes back only after the send, because `datagram` refers into it and
        // `WINSend` may refill a free buffer at once.
        qbottom(socket.freeToSend, buffer);
    }
}

void sendThread(void* parameter) {
    NetSocket& socket = *static_cast<NetSocket*>(parameter);
    while (!readUnderLock(socket, socket.closing)) {
        sendQueued(socket);
        if (const SendIdleCallback onIdle = readUnderLock(socket, socket.onSendIdle)) onIdle(socket.user);
        waitevent(socket.wakeSender);
    }
    // Sends what was queued between the last pass of the loop and the moment `closing` was seen.
    sendQueued(socket);
}

void buildQueues(NetSocket& socket) {
    qinit(socket.received);
    for (auto* queue : {&socket.freeToReceive, &socket.toSend, &socket.freeToSend}) {
        qinitpeer(*queue, nullptr, nullptr, socket.received);
    }
    // Buffers 0 to 7 start as free for receiving, 8 to 15 as free for sending.
    for (size_t i = 0; i < socket.buffers.size(); ++i) {
        qbottom(i < kBuffersEachWay ? socket.freeToReceive : socket.freeToSend, &socket.buffers[i]);
    }
}

bool startThreads(NetSocket& socket) {
    // The event must exist before either thread runs: the sender waits on it, and a filter hook on
    // the receiving thread may call `WINSend`, which signals it.
    socket.wakeSender = createevent();
    return createparamthread(receiveThread, &socket, kDefaultStackSize, ThreadPriority::Highest, socket.receiver) &&
           createparamthread(sendThread, &socket, kDefaultStackSize, ThreadPriority::Highest, socket.sender);
}

}  // namespace

// The highest byte comes first: address 0x01020304 becomes the node 1, 2, 3, 4, 0, 0.
NetAddress toNetAddress(platform::Endpoint endpoint) {
    const auto byte = [&](int shift) { return static_cast<uint8_t>(endpoint.address >> shift); };
    return {.node = {byte(24), byte(16), byte(8), byte(0), 0, 0}, .socket = endpoint.port};
}

platform::Endpoint toEndpoint(const NetAddress& address, uint32_t broadcastAddress) {
    return {address.node == kBroadcastNode ? broadcastAddress : ByteReader(address.node).u32Be(), address.socket};
}

NetSocket* wsockopensocket(void* user, DatagramNotify notify, const platform::NetworkInterface& network,
                           uint16_t port) {
    // Bound to one address, because the address that it tells its peers must be the one that they see it send from.
    platform::DatagramSocket* handle = platform::openDatagramSocket({network.address, port});
    NetSocket* socket = handle ? reserveNetRecord<NetSocket>("socket") : nullptr;
    if (!socket) {
        platform::closeDatagramSocket(handle);
        return nullptr;
    }
    socket->handle = handle;
    socket->broadcastAddress = network.broadcast;
    socket->ownAddress = toNetAddress(platform::localEndpoint(*handle));
    socket->user = user;
    socket->notify = notify;
    buildQueues(*socket);
    // Without a user value only `wsocksendraw` reaches the network, since no thread empties
    // `toSend` or fills `received`.
    if (!user || startThreads(*socket)) return socket;
    wsockclosesocket(socket);
    return nullptr;
}

// Also runs when `startThreads` fails, so a thread record may still be empty here.
void wsockclosesocket(NetSocket* socket) {
    platform::interruptDatagramSocket(*socket->handle);
    jointhread(socket->receiver);
    {
        const ScopedLock hold(socket->lock());
        // Set before the signal, because a sender that woke and still read false would wait again
        // and never be joined.
        socket->closing = true;
    }
    signalevent(socket->wakeSender);
    jointhread(socket->sender);

    closeevent(socket->wakeSender);
    // The sender uses the handle for its last datagrams, so it is closed only after the join.
    platform::closeDatagramSocket(socket->handle);
    qfree(socket->received);
    purgememadr(socket);
}

// False, with nothing queued, for a payload that is too long or when all eight send buffers are in
// use. Between the two queues the buffer belongs to this call alone, so it is filled without the
// lock.
bool WINSend(NetSocket& socket, std::optional<NetAddress> to, uint8_t type, std::span<const uint8_t> payload) {
    SocketBuffer* buffer = payload.size() <= kMaxDatagramPayload ? qpop(socket.freeToSend) : nullptr;
    if (!buffer) return false;
    const NetAddress everybody{.node = kBroadcastNode, .socket = socket.ownAddress.socket};
    buffer->datagram = {.address = to.value_or(everybody), .type = type, .size = payload.size()};
    std::ranges::copy(payload, buffer->datagram.bytes.begin());
    qbottom(socket.toSend, buffer);
    signalevent(socket.wakeSender);
    return true;
}

// Takes a datagram of any other type from anyone, but one of the given type only from `from`. When
// asked for A and type 5, it accepts type 3 from B and leaves type 5 from B in the queue.
std::optional<NetDatagram> WINRecv(NetSocket& socket, const NetAddress& from, uint8_t type) {
    const ScopedLock hold(socket.lock());
    SocketBuffer* buffer = qfetch(socket.received, [&](const SocketBuffer& each) {
        return each.datagram.type != type || each.datagram.address == from;
    });
    if (!buffer) return std::nullopt;
    // The buffer is already free here, but the lock is held until the result has been copied, so
    // no arrival can overwrite it first.
    qbottom(socket.freeToReceive, buffer);
    return buffer->datagram;
}

void WINFlush(NetSocket& socket, std::optional<NetAddress> from, uint8_t type) {
    const ScopedLock hold(socket.lock());
    const auto matches = [&](const SocketBuffer& each) {
        return each.datagram.type == type && (!from || each.datagram.address == *from);
    };
    while (SocketBuffer* buffer = qfetch(socket.received, matches)) qbottom(socket.freeToReceive, buffer);
}

NetAddress wsockownaddress(const NetSocket& socket) {
    return socket.ownAddress;
}

bool wsocksendidle(NetSocket& socket) {
    return qlength(socket.toSend) == 0;
}

size_t wsockreceivedcount(NetSocket& socket) {
    return static_cast<size_t>(qlength(socket.received));
}

// Does not wake the sending thread, which reads the callback on its next pass. A call that has
// already begun may still be running when this returns.
void wsocksetidlecallback(NetSocket& socket, SendIdleCallback callback) {
    const ScopedLock hold(socket.lock());
    socket.onSendIdle = callback;
}

// Sends on the caller's thread and past the queue, so it can overtake datagrams that `WINSend` has
// queued.
bool wsocksendraw(NetSocket& socket, const NetAddress& to, std::span<const uint8_t> datagram) {
    return platform::sendDatagram(*socket.handle, toEndpoint(to, socket.broadcastAddress), datagram);
}

void wsocksetnamefilter(NetSocket& socket, std::string_view name, uint32_t search, NameFilterHook hook) {
    const ScopedLock hold(socket.lock());
    socket.filter.name.assign(name);
    socket.filter.search = search;
    socket.filter.hook = hook;
}
