// The network match layer as a case sets it up, for the multiplayer screen's cases (see network_stand_in.h).
#include "tests/game/screens/setup/network_stand_in.h"

namespace {

// Operations are logged and answered from a map, while player records are kept by slot in an array
// that isSlot guards.
bool isSlot(int32_t slot) {
    return slot >= 0 && slot < kMaxMachines;
}

}  // namespace

int32_t NETM_op(NetMatchOp op, int32_t value) {
    networkStandIn.calls.push_back(matchCall(op, value));
    // Looking up with find leaves matchAnswers as the case wrote it, where operator[] would add an
    // entry.
    const auto answer = networkStandIn.matchAnswers.find(op);
    return answer == networkStandIn.matchAnswers.end() ? 0 : answer->second;
}

void NETM_setownrecord(const NameRecord& record) {
    networkStandIn.calls.push_back({.routine = NetRoutine::SetOwnRecord, .record = record});
    networkStandIn.ownRecord = record;
}

NameRecord NETM_slotrecord(int32_t slot) {
    return isSlot(slot) ? networkStandIn.slotRecords[static_cast<size_t>(slot)] : NameRecord{};
}

void NETM_setslotrecord(int32_t slot, const NameRecord& record) {
    // Logged before the range check, so a write to slot -1 is recorded yet changes no record.
    networkStandIn.calls.push_back({.routine = NetRoutine::SetSlotRecord, .value = slot, .record = record});
    if (isSlot(slot)) networkStandIn.slotRecords[static_cast<size_t>(slot)] = record;
}
