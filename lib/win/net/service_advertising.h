// How games are found on the local network: a hosting machine answers queries for its service on a well-known port,
// and announces it there once a minute. One thread starts and stops advertising, without the network lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/cmn/net/net_transport.h"
#include "platform/datagram_socket.h"

constexpr uint16_t kDefaultDiscoveryPort = 0x452;

// The setting "Discovery Port", or else the default.
uint16_t discoveryPort();

// False when another program on this machine is advertising on the port.
bool startAdvertising(const NetAddress& advertised, std::string_view name, const platform::NetworkInterface& network);
void stopAdvertising();

// Broadcasts a query. Until the filter is cleared, the socket asks each service of that name for its game, naming
// the search, which the answers repeat.
bool queryService(NetSocket& socket, std::string_view name, uint32_t search);
void clearServiceFilter(NetSocket& socket);
