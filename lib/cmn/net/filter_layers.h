// Optional layers between a connection's owner and its type, each of which may change or hold back what passes. The
// one installed last is nearest the wire. Filters run with the network lock held, and an open starts without any.
#pragma once

#include <cstdint>
#include <span>

#include "lib/cmn/net/connection.h"

// A packet may be given in pieces, which are joined below the last filter.
struct GatherPiece {
    std::span<const uint8_t> bytes;
    uint8_t flags = 0;
};

// They go on with CONN_passdown and CONN_passup, and return whether the packet was accepted.
using FilterSend = bool (*)(Connection& connection, const FilterLayer& layer, std::span<const GatherPiece> pieces);
using FilterReceive = bool (*)(Connection& connection, const FilterLayer& layer, std::span<const uint8_t> packet);

struct FilterLayer {
    FilterLayer* higher = nullptr;
    FilterLayer* lower = nullptr;
    FilterSend send = nullptr;
    FilterReceive receive = nullptr;
    void* user = nullptr;
};

// Starts the connection's stack afresh.
void CONN_initfilter(Connection& connection);
// False when out of memory.
bool CONN_installfilter(Connection& connection, FilterSend send, FilterReceive receive, void* user);
void CONN_removefilters(Connection& connection);

// Into the stack from the owner, and from the connection type.
bool CONN_filtersend(Connection& connection, std::span<const GatherPiece> pieces);
bool CONN_filterrecv(Connection& connection, std::span<const uint8_t> packet);

bool CONN_passdown(Connection& connection, const FilterLayer& from, std::span<const GatherPiece> pieces);
bool CONN_passup(Connection& connection, const FilterLayer& from, std::span<const uint8_t> packet);
