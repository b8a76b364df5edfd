#include "lib/cmn/net/reply_budget.h"

#include <algorithm>

#include "lib/cmn/net/network.h"
#include "lib/win/core/timer.h"

bool spendReply(ReplyBudget& budget, const NetAddress& source) {
    using Source = ReplyBudget::Source;
    const uint32_t now = getmilliseconds();
    const auto expired = [&](const Source& entry) { return !entry.known || now - entry.since >= kReplyWindowMs; };
    auto entry = std::ranges::find_if(budget.sources,
                                      [&](const Source& known) { return known.known && known.address == source; });
    if (entry == budget.sources.end()) entry = std::ranges::find_if(budget.sources, expired);
    if (entry != budget.sources.end() && expired(*entry)) *entry = {.known = true, .address = source, .since = now};
    if (entry == budget.sources.end() || entry->replies >= kRepliesPerSecond) {
        ++networkcounters.asksTooOften;
        return false;
    }
    ++entry->replies;
    return true;
}
