/*
 * Limits how many replies each source address gets in a time window, and computes the cookie by
 * which a source shows that it receives at its address. A cookie is a keyed hash of the address,
 * so it can be computed again when the source returns and needs no table. The budget does keep a
 * small table of sources, which `spendReply` searches and updates in place.
 */
#include "lib/cmn/net/reply_budget.h"

#include <algorithm>
#include <bit>
#include <span>

#include "lib/cmn/net/network.h"
#include "lib/win/core/timer.h"
#include "platform/random.h"

namespace {

// A keyed hash with two compression and four finishing rounds over 64-bit words: from one address's cookie, nobody
// can work out the key, nor another address's cookie.
class KeyedHash {
public:
    explicit KeyedHash(const AddressCookieKey& key)
        : v_{key.words[0] ^ 0x736f6d6570736575, key.words[1] ^ 0x646f72616e646f6d, key.words[0] ^ 0x6c7967656e657261,
             key.words[1] ^ 0x7465646279746573} {}

    // Good for one call on each object, as it changes the state that the key set up.
    uint64_t of(std::span<const uint8_t> bytes) {
        uint64_t word = 0;
        size_t filled = 0;
        for (const uint8_t byte : bytes) {
            word |= uint64_t{byte} << (8 * filled);
            if (++filled == 8) {
                absorb(word);
                word = 0;
                filled = 0;
            }
        }
        // The last word holds the up to seven bytes left over, with the length in its top byte.
        // Ten bytes give one full word, then a word with two bytes and the count 10, so inputs
        // that differ only in trailing zeros stay apart.
        absorb(word | uint64_t{static_cast<uint8_t>(bytes.size())} << 56);
        v_[2] ^= 0xff;
        for (int round = 0; round < 4; ++round) mix();
        return v_[0] ^ v_[1] ^ v_[2] ^ v_[3];
    }

private:
    void absorb(uint64_t word) {
        v_[3] ^= word;
        mix();
        mix();
        v_[0] ^= word;
    }

    void mix() {
        v_[0] += v_[1];
        v_[1] = std::rotl(v_[1], 13) ^ v_[0];
        v_[0] = std::rotl(v_[0], 32);
        v_[2] += v_[3];
        v_[3] = std::rotl(v_[3], 16) ^ v_[2];
        v_[0] += v_[3];
        v_[3] = std::rotl(v_[3], 21) ^ v_[0];
        v_[2] += v_[1];
        v_[1] = std::rotl(v_[1], 17) ^ v_[2];
        v_[2] = std::rotl(v_[2], 32);
    }

    std::array<uint64_t, 4> v_;
};

uint64_t unpredictableWord() {
    // The cast must come before the shift, which would otherwise push a 32-bit number out
    // altogether.
    return uint64_t{platform::unpredictableNumber()} << 32 | platform::unpredictableNumber();
}

}  // namespace

AddressCookieKey newAddressCookieKey() {
    return {{unpredictableWord(), unpredictableWord()}};
}

// The network number is left out, as addresses are compared without it.
uint32_t addressCookie(const AddressCookieKey& key, const NetAddress& address) {
    std::array<uint8_t, sizeof address.node + sizeof address.socket> bytes{};
    std::ranges::copy(address.node, bytes.begin());
    // The bytes are placed one by one, high byte first, so the result does not hang on the
    // machine's byte order.
    bytes[sizeof address.node] = static_cast<uint8_t>(address.socket >> 8);
    bytes[sizeof address.node + 1] = static_cast<uint8_t>(address.socket);
    return static_cast<uint32_t>(KeyedHash(key).of(bytes));
}

bool spendReply(ReplyBudget& budget, const NetAddress& source) {
    using Source = ReplyBudget::Source;
    const uint32_t now = getmilliseconds();
    // Unsigned subtraction stays right when the clock wraps: from 0xffffff00 to 0x100 is 512 ms.
    const auto expired = [&](const Source& entry) { return !entry.known || now - entry.since >= kReplyWindowMs; };
    // The source's own entry is sought first, even if expired, so that no source holds two
    // allowances at once.
    auto entry = std::ranges::find_if(budget.sources,
                                      [&](const Source& known) { return known.known && known.address == source; });
    if (entry == budget.sources.end()) entry = std::ranges::find_if(budget.sources, expired);
    if (entry == budget.sources.end() && budget.newSourceDisplacesOldest) {
        // By now every entry is known and within its window. Clearing the oldest makes it count as
        // expired, so the next step fills it.
        entry = std::ranges::max_element(budget.sources, {}, [&](const Source& known) { return now - known.since; });
        *entry = {};
    }
    // Starts a window with no replies spent, for a free, expired or displaced entry alike. With
    // four per window, the fifth ask is refused until 1000 ms after the first.
    if (entry != budget.sources.end() && expired(*entry)) *entry = {.known = true, .address = source, .since = now};
    if (entry == budget.sources.end() || entry->replies >= budget.perWindow) {
        ++networkcounters.asksTooOften;
        return false;
    }
    ++entry->replies;
    return true;
}
