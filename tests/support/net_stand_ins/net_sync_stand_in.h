// The network synchronisation as a test plays it: this machine's id, what was posted and stopped, and data blocks that
// the test puts in to be received. By default one machine plays alone, with no network game; a case puts it in one by
// setting `active`, and sets the machine count and the master's id as the game would have them. A controls record sent
// comes back as a frame of every machine up to this one; a case that hands over frames of its own turns that off.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "game/net/sync_packet.h"

struct NetSyncStandIn {
    int32_t ownId = 0;
    bool active = false;       // what IsActive answers
    int32_t machineCount = 1;  // this one included
    int32_t masterId = 0;
    int stops = 0;
    int barriers = 0;
    std::vector<std::vector<uint8_t>> posted;
    std::deque<std::vector<uint8_t>> incoming;
    int sends = 0;                                                       // controls records sent
    std::optional<std::array<uint8_t, kNetControlsBytes>> sentControls;  // the last of them
    bool controlsComeBack = true;                                        // sent records return as frames
    std::deque<NetSyncPacket> frames;                                    // to be taken, oldest first
};

inline NetSyncStandIn netSyncStandIn;
