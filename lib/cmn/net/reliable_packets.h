// The connection type that delivers packets in order and without loss: a sliding window with an acknowledgement in
// every frame, NAKs for gaps and timed resends. Owners use it through the CONN_ calls.
#pragma once

#include <string>

#include "lib/cmn/net/connection.h"

extern const ConnectionTypeOps kReliableConnection;

// For debugging an open reliable connection.
enum class ReliableQueue { Sent, Waiting, Early };
std::string packet_dumpstate(const Connection& connection);
std::string packet_dumpqueue(const Connection& connection, ReliableQueue queue);
