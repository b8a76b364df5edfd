/*
 * Sends the master's bytes to the guests, with status codes and block sizes travelling as single
 * 32-bit words; outside a network game nothing is sent.
 */
#include "game/data/saves/sharing.h"

#include <optional>

#include "game/net/net_sync.h"

namespace {

std::optional<uint32_t> shareWord(uint32_t word) {
    ByteWriter out;
    out.u32(word);
    Bytes bytes = out.take();
    if (!shareBytes(bytes)) return std::nullopt;
    return ByteReader(bytes).u32();
}

}  // namespace

bool isNetworkGuest() {
    return NETSYNC_isactive() && !NETSYNC_ismaster();
}

bool shareBytes(std::span<uint8_t> bytes) {
    if (isNetworkGuest()) return NETSYNC_waitbulk(bytes) == bytes.size();
    if (NETSYNC_isactive()) NETSYNC_sendbulk(bytes);
    return true;
}

SaveResult shareResult(SaveResult result) {
    const std::optional<uint32_t> shared = shareWord(static_cast<uint32_t>(result));
    return shared ? static_cast<SaveResult>(*shared) : SaveResult::Failed;
}

Bytes shareBlock(Bytes block) {
    if (!NETSYNC_isactive()) return block;
    // A size word that did not arrive counts as 0, the same as an empty block. The size test comes
    // after the barrier, so an empty or oversized block does not make a machine skip it.
    const uint32_t size = shareWord(static_cast<uint32_t>(block.size())).value_or(0);
    NETSYNC_barrier();
    if (size == 0 || size > kMaxNetBlockBytes) return {};
    block.resize(size);
    return shareBytes(block) ? block : Bytes{};
}
