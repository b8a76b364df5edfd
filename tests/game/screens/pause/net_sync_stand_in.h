// The network synchronisation as a test plays it: this machine's id, what was posted and stopped, and data blocks that
// the test puts in to be received.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/net/sync_packet.h"

struct NetSyncStandIn {
    int32_t ownId = 0;
    int stops = 0;
    std::vector<std::vector<uint8_t>> posted;
    std::deque<std::vector<uint8_t>> incoming;
    std::deque<NetSyncPacket> frames;  // this machine's controls, to come back
};

inline NetSyncStandIn netSyncStandIn;
