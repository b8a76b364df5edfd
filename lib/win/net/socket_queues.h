// A datagram socket with fixed queues, a receiving and a sending thread, so that nobody above ever blocks on the
// network. Opening and closing wait for those threads; everything else may be called on any thread, with any lock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/cmn/net/net_transport.h"
#include "platform/datagram_socket.h"

// A node is the IPv4 address and two zero bytes, the socket number is the UDP port, and the network is always 0.
NetAddress toNetAddress(platform::Endpoint endpoint);
platform::Endpoint toEndpoint(const NetAddress& address, uint32_t broadcastAddress);

// Sees every datagram first, on the receiving thread, while the socket has a name filter. True consumes it.
using NameFilterHook = bool (*)(NetSocket& socket, std::string_view name, uint32_t search, const NetAddress& source,
                                std::span<const uint8_t> datagram);

// Null when the port is taken. Without a user value no thread starts.
NetSocket* wsockopensocket(void* user, DatagramNotify notify, const platform::NetworkInterface& network, uint16_t port);
// Sends what is still queued.
void wsockclosesocket(NetSocket* socket);

// These are the operations of a `NetTransport`. Of more than eight unread datagrams the oldest are lost.
bool WINSend(NetSocket& socket, std::optional<NetAddress> to, uint8_t type, std::span<const uint8_t> payload);
std::optional<NetDatagram> WINRecv(NetSocket& socket, const NetAddress& from, uint8_t type);
void WINFlush(NetSocket& socket, std::optional<NetAddress> from, uint8_t type);
NetAddress wsockownaddress(const NetSocket& socket);
bool wsocksendidle(NetSocket& socket);
size_t wsockreceivedcount(NetSocket& socket);
void wsocksetidlecallback(NetSocket& socket, SendIdleCallback callback);

// At once, and without a type byte.
bool wsocksendraw(NetSocket& socket, const NetAddress& to, std::span<const uint8_t> datagram);
// A null hook clears the filter. The hook is handed the name and the search number.
void wsocksetnamefilter(NetSocket& socket, std::string_view name, uint32_t search, NameFilterHook hook);
