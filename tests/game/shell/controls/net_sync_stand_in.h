// Stands in for the network layer under the controls: it names this machine, keeps what was sent and hands over the
// frames of every machine's records that a test queues.
#pragma once

#include <array>
#include <deque>
#include <optional>

#include "game/shell/controls/controls_record.h"

struct NetSyncStandIn {
    int32_t ownId = 0;
    std::optional<ControlsRecord> sent;
    int32_t sends = 0;
    int32_t polls = 0;  // of the network match's notices
    std::deque<std::array<ControlsRecord, kMaxMachines>> frames;
};

inline NetSyncStandIn netSyncStandIn;
