// The local network's transport. It keeps IPX's addresses and service advertising, and carries its datagrams unchanged
// in UDP, on the interface that the setting "Network Address" names or else on the machine's first. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "lib/cmn/net/net_transport.h"

extern const NetTransport kIpxTransport;

// Adds the transport, with the gathering service, to the registry; later calls only repeat the answer. Nothing on a
// machine without a network.
std::optional<NetServiceId> registerIpxTransport(std::string_view name);
