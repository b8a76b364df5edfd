// Stands in for the network match layer: notices come from the test's queue, and nothing goes to another machine.
#include "tests/support/net_stand_ins/net_match_stand_in.h"

#include "game/net/net_match.h"

// Each operation reads or records a field of netMatchStandIn, which lasts as long as the process.
// The value matters to ShowNotice and SetSyncValue alone.
int32_t NETM_op(NetMatchOp op, int32_t value) {
    NetMatchStandIn& net = netMatchStandIn;
    switch (op) {
        case NetMatchOp::FrameBookkeeping: ++net.bookkeeping; return 0;
        // An empty queue answers 0, so a notice posted with code 0 would look like none.
        case NetMatchOp::PeekNotice: return net.notices.empty() ? 0 : net.notices.front();
        case NetMatchOp::NoticeCount: return static_cast<int32_t>(net.notices.size());
        case NetMatchOp::TakeNotice: {
            if (net.notices.empty()) return 0;
            // Copied first, because pop_front destroys the element. An attempt on an empty queue
            // is not counted as taken.
            const int32_t code = net.notices.front();
            net.notices.pop_front();
            ++net.taken;
            return code;
        }
        case NetMatchOp::ShowNotice: net.shown.push_back(value); return 1;
        case NetMatchOp::ControlsOwnedHere: return net.controlsOwnedHere ? 1 : 0;
        case NetMatchOp::RandomNumber: return net.randomNumber;
        case NetMatchOp::SetSyncValue: net.syncValues.push_back(value); return 0;
        case NetMatchOp::PollNotices: ++net.polls; return 0;
        default: return 0;
    }
}

// This machine's record is slot 0, the same one that NETM_slotrecord(0) returns.
NameRecord NETM_ownrecord() {
    return netMatchStandIn.slots[0];
}
void NETM_setownrecord(const NameRecord& record) {
    netMatchStandIn.slots[0] = record;
}
NameRecord NETM_slotrecord(int32_t slot) {
    // Checked while still signed, since -1 cast to size_t would be a huge index. With eight slots,
    // 8 already gets an empty record.
    if (slot < 0 || slot >= static_cast<int32_t>(netMatchStandIn.slots.size())) return {};
    return netMatchStandIn.slots[static_cast<size_t>(slot)];
}
void NETM_setslotrecord(int32_t slot, const NameRecord& record) {
    // A record for a slot out of range is dropped.
    if (slot < 0 || slot >= static_cast<int32_t>(netMatchStandIn.slots.size())) return;
    netMatchStandIn.slots[static_cast<size_t>(slot)] = record;
}
bool NETM_shareblock(std::span<uint8_t>) {
    return false;
}
void NETM_answerhandler(int32_t) {}
