// The packet driver for connections between the players of a gathered game. Their frames share the gathering socket
// with its other messages, and each arriving datagram is handed to the connection of its sender.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/cmn/net/connection.h"

bool openPeerConnection(Connection& connection, size_t packetSize, int32_t windowExponent);

// The receive notify of a gathering socket, whose user value is its `NetObject`.
void onGatherArrival(void* netObject, const NetAddress& source);
