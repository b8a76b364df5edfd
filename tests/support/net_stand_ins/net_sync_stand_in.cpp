// Stands in for the network synchronisation: no connection, the game's state that a case sets, and a record of what
// it is asked.
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

#include <algorithm>

#include "game/net/net_sync.h"

int32_t NETSYNC_op(NetSyncOp op, int32_t) {
    switch (op) {
        case NetSyncOp::Stop: ++netSyncStandIn.stops; return 0;
        case NetSyncOp::Barrier: ++netSyncStandIn.barriers; return 0;
        case NetSyncOp::OwnId: return netSyncStandIn.ownId;
        case NetSyncOp::IsActive: return netSyncStandIn.active ? 1 : 0;
        case NetSyncOp::MachineCount: return netSyncStandIn.machineCount;
        case NetSyncOp::MasterId: return netSyncStandIn.masterId;
        default: return 0;
    }
}

void NETSYNC_setconnectionkind(NetConnectionKind) {}
NetConnectionKind NETSYNC_connectionkind() {
    return NetConnectionKind::None;
}
// Unless the case hands over frames of its own, this machine's controls come straight back as the frame of every
// machine.
bool NETSYNC_sendcontrols(std::span<const uint8_t, kNetControlsBytes> record) {
    ++netSyncStandIn.sends;
    netSyncStandIn.sentControls.emplace();
    std::ranges::copy(record, netSyncStandIn.sentControls->begin());
    if (!netSyncStandIn.controlsComeBack) return true;
    NetSyncPacket frame;
    frame.sender = static_cast<uint8_t>(netSyncStandIn.ownId);
    frame.kind = NetPacketKind::Frame;
    // Every machine up to this one is in the game, each with this machine's controls.
    for (int32_t machine = 0; machine <= netSyncStandIn.ownId; ++machine) {
        frame.presence = static_cast<uint8_t>(frame.presence | 1u << machine);
        frame.append(record);
    }
    netSyncStandIn.frames.push_back(frame);
    return true;
}
bool NETSYNC_takepacket(NetSyncPacket& frame) {
    if (netSyncStandIn.frames.empty()) return false;
    frame = netSyncStandIn.frames.front();
    netSyncStandIn.frames.pop_front();
    return true;
}
bool NETSYNC_postdata(std::span<const uint8_t> block) {
    netSyncStandIn.posted.emplace_back(block.begin(), block.end());
    return true;
}
std::optional<size_t> NETSYNC_receivedata(std::span<uint8_t> buffer) {
    if (netSyncStandIn.incoming.empty()) return std::nullopt;
    std::vector<uint8_t> block = std::move(netSyncStandIn.incoming.front());
    netSyncStandIn.incoming.pop_front();
    if (block.size() > buffer.size()) return std::nullopt;
    std::copy(block.begin(), block.end(), buffer.begin());
    return block.size();
}
bool NETSYNC_sendbulk(std::span<const uint8_t>) {
    return false;
}
std::optional<size_t> NETSYNC_receivebulk(std::span<uint8_t>) {
    return std::nullopt;
}
std::optional<size_t> NETSYNC_waitbulk(std::span<uint8_t>) {
    return std::nullopt;
}
std::optional<std::string> NETSYNC_modemname(int32_t) {
    return std::nullopt;
}
void NETSYNC_setmodem(int32_t, std::optional<std::string_view>) {}
void NETSYNC_setsessioncallback(NetSessionCallback) {}
