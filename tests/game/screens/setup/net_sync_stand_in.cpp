// The synchronisation module as a case sets it up, for the multiplayer screen's cases (see network_stand_in.h).
#include <algorithm>

#include "tests/game/screens/setup/network_stand_in.h"

namespace {

// Synchronisation calls are answered from what the case put in networkStandIn. NETSYNC_op logs the
// call, then sends the three message operations to a queue and the others to a map where a missing
// operation reads as 0. Controls take a path of their own: a sent record is held until the next
// packet is taken, which returns it as a frame and empties the place.
int32_t answerOf(NetSyncOp op) {
    const auto answer = networkStandIn.syncAnswers.find(op);
    return answer == networkStandIn.syncAnswers.end() ? 0 : answer->second;
}

int32_t answerMessage(NetSyncOp op, int32_t code) {
    std::deque<int32_t>& messages = networkStandIn.messages;
    switch (op) {
        case NetSyncOp::SendMessage: messages.push_back(code); return 1;
        case NetSyncOp::PeekMessage: return messages.empty() ? 0 : messages.front();
        default:
            // Only the oldest message can be taken, and only by its own code: with 5 and 7 queued,
            // taking 7 answers 0 and removes nothing, while taking 5 answers 5 and leaves 7.
            if (messages.empty() || messages.front() != code) return 0;
            messages.pop_front();
            return code;
    }
}

}  // namespace

std::vector<NetCall> NetworkStandIn::callsOf(NetRoutine routine) const {
    std::vector<NetCall> found;
    std::ranges::copy_if(calls, std::back_inserter(found),
                         [&](const NetCall& call) { return call.routine == routine; });
    return found;
}

std::vector<int32_t> NetworkStandIn::opsOf(NetRoutine routine) const {
    std::vector<int32_t> ops;
    for (const NetCall& call : callsOf(routine)) ops.push_back(call.op);
    return ops;
}

int32_t NETSYNC_op(NetSyncOp op, int32_t value) {
    networkStandIn.calls.push_back(syncCall(op, value));
    if (op == NetSyncOp::SendMessage || op == NetSyncOp::PeekMessage || op == NetSyncOp::TakeMessage) {
        return answerMessage(op, value);
    }
    return answerOf(op);
}

void NETSYNC_setconnectionkind(NetConnectionKind kind) {
    networkStandIn.calls.push_back({.routine = NetRoutine::SetConnectionKind, .value = static_cast<int32_t>(kind)});
    networkStandIn.connectionKind = kind;
}

bool NETSYNC_sendcontrols(std::span<const uint8_t, kNetControlsBytes> record) {
    // The emplace replaces a record still waiting, so two sends before a take leave just the later
    // one.
    std::ranges::copy(record, networkStandIn.sentControls.emplace().begin());
    return true;
}

bool NETSYNC_takepacket(NetSyncPacket& frame) {
    std::optional<std::array<uint8_t, kNetControlsBytes>>& sent = networkStandIn.sentControls;
    if (!sent) return false;
    // Read without a log entry: the frame's place is the stand-in's business, not a call of the game's.
    const int32_t own = std::clamp(answerOf(NetSyncOp::OwnId), 0, kMaxMachines - 1);
    frame = {.kind = NetPacketKind::Frame, .length = static_cast<uint16_t>(kMaxMachines * kNetControlsBytes)};
    // A machine's controls sit at its id times kNetControlsBytes: id 0 at the start, id 1 one
    // record further. The clamp above keeps an answer such as -1 from moving the copy before the
    // payload.
    std::ranges::copy(*sent, frame.payload.begin() + own * static_cast<int32_t>(kNetControlsBytes));
    sent.reset();
    return true;
}

// Nothing travels between machines here.
bool NETSYNC_postdata(std::span<const uint8_t>) {
    return false;
}
std::optional<size_t> NETSYNC_receivedata(std::span<uint8_t>) {
    return std::nullopt;
}
bool NETSYNC_sendbulk(std::span<const uint8_t>) {
    return false;
}
std::optional<size_t> NETSYNC_waitbulk(std::span<uint8_t>) {
    return std::nullopt;
}

std::optional<std::string> NETSYNC_modemname(int32_t modem) {
    networkStandIn.calls.push_back({.routine = NetRoutine::ModemName, .value = modem});
    const std::vector<std::string>& modems = networkStandIn.modems;
    // The sign is tested first because the later cast to size_t would turn -1 into a huge index.
    if (modem < 0 || modem >= static_cast<int32_t>(modems.size())) return std::nullopt;
    return modems[static_cast<size_t>(modem)];
}

void NETSYNC_setmodem(int32_t modem, std::optional<std::string_view> number) {
    networkStandIn.calls.push_back({.routine = NetRoutine::SetModem,
                                    .value = modem,
                                    .text = number ? std::optional<std::string>(*number) : std::nullopt});
}
