/*
 * Brings the machines to a common starting point for a match, one stage at a time with a barrier
 * after each. In most stages every machine prepares a block of the same size, NETM_shareblock
 * overwrites it with the master's bytes, and the result is then applied. Bulk blocks are told
 * apart only by the order in which they arrive, so all machines must run the same stages in the
 * same order. Version texts travel the other way, to the master, and names on a two-machine
 * connection go both ways.
 */
#include "game/net/start_up_exchange.h"

#include <bit>
#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/data/saves/exchange_block.h"
#include "game/match/engine/random.h"
#include "game/net/host.h"
#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/notices.h"
#include "game/net/sync_blocks.h"
#include "game/net/sync_waits.h"
#include "game/shell/files/version_tags.h"
#include "lib/cmn/core/byte_writer.h"

namespace {

// One minute, at the hundred ticks a second that the notices also count with.
constexpr int32_t kVersionCheckTicks = 6000;

// Whatever decides how a match goes. Detail, sound, camera and overlays stay each machine's own.
using OptionSetting = uint8_t OptionsRecord::*;
// An option that affects play must be listed here, or the machines would simulate different
// matches. The list can only hold uint8_t members.
constexpr OptionSetting kSharedOptions[] = {
    &OptionsRecord::difficulty,    &OptionsRecord::offside,        &OptionsRecord::injuries,
    &OptionsRecord::cards,         &OptionsRecord::randomReferee,  &OptionsRecord::refereeStrictness,
    &OptionsRecord::substitutions, &OptionsRecord::fatigue,        &OptionsRecord::gameSpeed,
    &OptionsRecord::teamBalancing, &OptionsRecord::spareRule,      &OptionsRecord::stadium,
    &OptionsRecord::timeOfDay,     &OptionsRecord::halfLength,     &OptionsRecord::language,
    &OptionsRecord::autoReplay,    &OptionsRecord::clockStopsDead, &OptionsRecord::ceremonies,
    &OptionsRecord::weather,       &OptionsRecord::spareFlags,     &OptionsRecord::specialFlags};

// Every machine draws a number, but only the master's survives the sharing. The result of the
// sharing is not needed: if no block comes, the machine seeds with its own draw.
void shareSeed() {
    ByteWriter drawn;
    drawn.u32(gamerandom());
    Bytes seed = drawn.take();
    NETM_shareblock(seed);
    seedgamerandom(ByteReader(seed).u32());
}

// Both sides send before they wait, so neither holds the other up. If the peer's record fails to
// arrive at its exact size, the peer's slot keeps what it had.
void swapNamesWithPeer() {
    ByteWriter own;
    writeNameRecord(own, NETM_ownrecord());
    NETSYNC_sendbulk(own.written());
    NETM_setslotrecord(NETSYNC_ownid(), NETM_ownrecord());

    std::array<uint8_t, kNameRecordBytes> peer;
    if (NETSYNC_waitbulk(peer) != peer.size()) return;
    ByteReader in(peer);
    NETM_setslotrecord(NETSYNC_ismaster() ? kMasterMachine + 1 : kMasterMachine, readNameRecord(in));
}

// The other machines build a table too, because the receiving buffer must have exactly the length
// of the master's block.
void shareNameTable() {
    ByteWriter own;
    for (const NameRecord& record : NETGAME_nametable()) writeNameRecord(own, record);
    Bytes table = own.take();
    if (!NETM_shareblock(table)) return;
    ByteReader in(table);
    for (int32_t slot = 0; slot < kMaxMachines; ++slot) NETM_setslotrecord(slot, readNameRecord(in));
}

void shareNames() {
    if (NETSYNC_connectionkind() == NetConnectionKind::LocalNetwork) {
        shareNameTable();
    } else {
        swapNamesWithPeer();
    }
}

// Another machine's text is taken whole, up to a block, so that it is counted and never read as a later block. Only
// its start is held against the master's own, however long it goes on.
void compareVersions(std::string_view own) {
    bool matched = true;
    const TickDeadline end(kVersionCheckTicks);
    std::vector<uint8_t> text(kMaxNetBlockBytes);
    // The number connected is read afresh on each pass, so a machine that drops out is no longer
    // waited for: with three connected and two texts in, the loop ends when the third leaves.
    for (int32_t arrived = 0; arrived < NETSYNC_op(NetSyncOp::ConnectedCount) && !end.passed();) {
        const std::optional<size_t> length = NETSYNC_receivebulk(text);
        if (!length) continue;
        ++arrived;
        // After the first mismatch the remaining texts are still received and counted, but no
        // second notice is posted.
        if (!matched || asText(std::span(text).first(*length)).starts_with(own)) continue;
        matched = false;
        postNotice(netNoticeCode(NetNoticeKind::VersionMismatch));
    }
}

void checkVersions() {
    const std::string own =
        formattext("%s%s%s%s", getfeversion(), getaiversion(), getdbversion(), gettournamentversion());
    // Only the master compares; its notice travels as a message, which is how the others learn of
    // a mismatch.
    if (NETSYNC_ismaster()) {
        compareVersions(own);
    } else {
        NETSYNC_sendbulk(asBytes(own));
    }
}

void shareMatchSetup() {
    std::array<uint8_t, kNetMatchSetupBytes> setup{};
    netHostStoreMatchSetup(setup);
    if (NETM_shareblock(setup) && !NETSYNC_ismaster()) netHostLoadMatchSetup(setup);
}

// Works on a byte copy, since sharing replaces the whole record and a guest must keep its personal
// settings. Only the listed members are copied back. The options are applied to the match on the
// master and outside a network game as well.
void shareOptions() {
    OptionsRecord& own = OPTIONS_current();
    auto bytes = std::bit_cast<std::array<uint8_t, kOptionsRecordSize>>(own);
    if (NETM_shareblock(bytes) && !NETSYNC_ismaster()) {
        const auto masters = std::bit_cast<OptionsRecord>(bytes);
        for (const auto option : kSharedOptions) own.*option = masters.*option;
        OPTIONS_applylanguage(own);
    }
    OPTIONS_applytomatch(own);
}

void shareDatabaseChanges() {
    SAVE_exchangedbparts(kAllKddbParts);
}

}  // namespace

// A barrier that fails stops nothing: each stage then works with what has arrived.
void runStartUpExchange() {
    const ReleasedWindow window;
    // A list of players that the multiplayer screen never took would be read as the seed.
    meetAtBarrier([] { dropReceivedBlocks(NetPacketKind::BulkBlock); });
    for (const auto stage : {shareSeed, shareNames, checkVersions, shareMatchSetup, shareOptions, shareDatabaseChanges,
                             netHostResetKeeperKits}) {
        stage();
        meetAtBarrier();
    }
    meetAtBarrier();
}
