/*
 * Answers the controls' network calls from the shared netSyncStandIn: each send overwrites the
 * last kept record and is counted, and queued frames are handed out one per call, oldest first.
 */
#include "tests/game/shell/controls/net_sync_stand_in.h"

#include <algorithm>

#include "game/net/net_match.h"
#include "game/net/net_sync.h"

int32_t NETSYNC_op(NetSyncOp op, int32_t) {
    return op == NetSyncOp::OwnId ? netSyncStandIn.ownId : 0;
}

bool NETSYNC_sendcontrols(std::span<const uint8_t, kNetControlsBytes> record) {
    ControlsRecord sent;
    std::ranges::copy(record, sent.bytes.begin());
    netSyncStandIn.sent = sent;
    ++netSyncStandIn.sends;
    return true;
}

bool NETSYNC_takepacket(NetSyncPacket& frame) {
    // With nothing queued, the caller's frame is left untouched.
    if (netSyncStandIn.frames.empty()) return false;
    frame = {};
    frame.kind = NetPacketKind::Frame;
    frame.length = static_cast<uint16_t>(kMaxMachines * kNetControlsBytes);
    // Records lie end to end by machine number: machine 2 starts at byte 2 * kNetControlsBytes.
    for (int32_t machine = 0; machine < kMaxMachines; ++machine)
        std::ranges::copy(netSyncStandIn.frames.front()[machine].bytes,
                          frame.payload.begin() + machine * kNetControlsBytes);
    netSyncStandIn.frames.pop_front();
    return true;
}

int32_t NETM_op(NetMatchOp op, int32_t) {
    if (op == NetMatchOp::PollNotices) ++netSyncStandIn.polls;
    return 0;
}
