// How often this machine answers someone that it does not play with. An answer is larger than the question, and the
// question's source address can be forged, so a stranger could otherwise aim a flood of answers at a third machine.
// A few answers a second to each source is more than any search needs. The owner serialises the calls.
//
// Those allowances can be spent by a stranger in an honest machine's name, so a question whose answer is only of use
// to its asker is answered in full only to a source that has shown it receives at its address: it repeats a cookie
// that this machine drew for that address and sent nowhere else. The cookie is a keyed hash of the address, so that
// nothing need be kept for a source until it returns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lib/cmn/net/net_address.h"

constexpr int32_t kRepliesPerSecond = 4;  // to any one source
// More than the ten times a second at which a machine repeats an unanswered question, so that an honest asker is
// never refused its cookie; this answer is no larger than the question, and a few a second all the same.
constexpr int32_t kCookieAnswersPerSecond = 16;
constexpr uint32_t kReplyWindowMs = 1000;

struct ReplyBudget {
    struct Source {
        bool known = false;
        NetAddress address{};
        uint32_t since = 0;  // milliseconds, when its window began
        int32_t replies = 0;
    };
    int32_t perWindow = kRepliesPerSecond;
    // When all of these have been answered within the window, a new source waits for one of them to expire, or a
    // stranger who had ever new sources would be answered without end. Where the answer is no larger than the
    // question, that gains a forger nothing, so there the new source takes the place of the one remembered longest:
    // a flood forged from many sources then keeps no new asker waiting.
    bool newSourceDisplacesOldest = false;
    std::array<Source, 16> sources{};
};

// For the answers that only tell a source the cookie of its address. Kept apart from the full answers, so that a
// forger who spends it in an honest asker's name leaves that asker, once he holds his cookie, every full answer.
inline ReplyBudget cookieAnswerBudget() {
    return {.perWindow = kCookieAnswersPerSecond, .newSourceDisplacesOldest = true};
}

struct AddressCookieKey {
    std::array<uint64_t, 2> words{};
};

// Drawn once for each game hosted, from a source that nobody outside this process can predict.
AddressCookieKey newAddressCookieKey();
uint32_t addressCookie(const AddressCookieKey& key, const NetAddress& address);

// Takes one reply from that source's allowance, by the platform's clock. False, and counted, when none is left.
bool spendReply(ReplyBudget& budget, const NetAddress& source);
