// The packet driver for connections between the players of a gathered game. Their frames share the gathering socket
// with its other messages, and each arriving datagram is handed to the connection of its sender.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/cmn/net/connection.h"

bool openPeerConnection(Connection& connection, size_t packetSize, int32_t windowExponent);

// Whether a connection to that player is open on the object's socket. It lives only while frames that carry its
// tokens come, so it speaks for the player's presence better than his address does. Needs the network lock.
bool hasPeerConnection(const NetObject& net, const NetAddress& player);

// The receive notify of a gathering socket, whose user value is its `NetObject`.
void onGatherArrival(void* netObject, const NetAddress& source);
