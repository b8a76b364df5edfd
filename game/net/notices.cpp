/*
 * Moves notice codes through two lists, with the message queue between them. A posted code waits
 * in the outgoing list and is sent again until collectNotice reads it back as a message; it then
 * moves to the incoming list, from which the game takes it. The public functions hold the network
 * lock, and some call NETSYNC_op, which takes it again on the same thread.
 */
#include "game/net/notices.h"

#include <algorithm>
#include <array>
#include <span>

#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "lib/cmn/net/network.h"

namespace {

constexpr size_t kMostNotices = 16;
constexpr int32_t kRepeatTicks = 100;

class NoticeList {
public:
    size_t size() const { return size_; }
    // Zero can stand for an empty list because notice codes are negative.
    int32_t oldest() const { return size_ != 0 ? codes_[0] : 0; }
    // Does not check for room; appendTo makes sure of it.
    void append(int32_t code) { codes_[size_++] = code; }

    // Only its oldest occurrence.
    void remove(int32_t code) {
        const std::span<int32_t> codes = std::span(codes_).first(size_);
        const auto found = std::ranges::find(codes, code);
        if (found == codes.end()) return;
        std::shift_left(found, codes.end(), 1);
        --size_;
    }

private:
    std::array<int32_t, kMostNotices> codes_{};
    size_t size_ = 0;
};

// Guarded by the network lock.
struct Notices {
    NoticeList outgoing;
    NoticeList incoming;
    TickDeadline nextRepeat;
};

Notices notices;

// Both lists together hold at most sixteen, so neither array can overflow. The incoming list gives
// way first, which keeps notices that have yet to reach the other machines.
void appendTo(NoticeList& list, int32_t code) {
    if (notices.outgoing.size() + notices.incoming.size() == kMostNotices) {
        NoticeList& donor = notices.incoming.size() != 0 ? notices.incoming : notices.outgoing;
        donor.remove(donor.oldest());
    }
    list.append(code);
}

}  // namespace

void flushNotices() {
    const ScopedLock hold(networklock);
    notices = {};
}

void postNotice(int32_t code) {
    const ScopedLock hold(networklock);
    appendTo(notices.outgoing, code);
}

std::optional<int32_t> repeatNotice() {
    const ScopedLock hold(networklock);
    if (notices.outgoing.size() == 0 || !notices.nextRepeat.passed()) return std::nullopt;
    notices.nextRepeat = TickDeadline(kRepeatTicks);
    NETSYNC_op(NetSyncOp::SendMessage, notices.outgoing.oldest());
    return notices.outgoing.oldest();
}

void collectNotice() {
    const ScopedLock hold(networklock);
    const int32_t code = NETSYNC_op(NetSyncOp::PeekMessage);
    // A message that is not negative is no notice and stays in the queue for its own reader.
    if (code >= 0) return;
    NETSYNC_op(NetSyncOp::TakeMessage, code);
    if (netNoticeKind(code) == NetNoticeKind::MachineLeft && !isMachineId(netNoticeMachine(code))) return;
    // On the machine that posted it, this ends the repeats; elsewhere there is usually nothing to
    // remove. Removing before appending also means that a notice merely changing lists pushes no
    // other out.
    notices.outgoing.remove(code);
    appendTo(notices.incoming, code);
}

int32_t peekNotice() {
    const ScopedLock hold(networklock);
    return notices.incoming.oldest();
}

int32_t takeNotice() {
    const ScopedLock hold(networklock);
    const int32_t code = notices.incoming.oldest();
    // With an empty list the code is 0, which matches nothing, so the call is harmless.
    notices.incoming.remove(code);
    return code;
}

int32_t countNotices() {
    const ScopedLock hold(networklock);
    return static_cast<int32_t>(notices.outgoing.size() + notices.incoming.size());
}
