// The hundred slots for saved games and the hundred for replays.
#include "game/data/data_files.h"
#include "game/data/host.h"
#include "game/data/match_setup.h"
#include "game/data/saves/save_system.h"
#include "game/data/saves/sharing.h"
#include "game/data/tournament/tournament.h"
#include "game/net/net_sync.h"
#include "lib/cmn/core/text_format.h"

namespace {

bool isSlot(int slot) {
    return slot >= 0 && slot < kSaveSlotCount;
}

// The head of the file in each slot, as stored; empty for an empty slot.
class SlotList {
public:
    explicit SlotList(size_t headSize) : headSize_(headSize) {}

    // The master sends each head followed by a word that is 1 for an empty slot.
    void build(Bytes (*probe)(int slot)) {
        ByteWriter out;
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            const Bytes head = isNetworkGuest() ? Bytes{} : probe(slot);
            out.fixedText(asText(head), headSize_);
            out.u32(head.empty());
        }
        Bytes entries = out.take();
        const bool shared = shareBytes(entries);
        ByteReader in(entries);
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            const ByteSpan head = in.bytes(headSize_);
            const bool used = in.u32() == 0 && shared;
            set(slot, used ? head : ByteSpan{});
        }
        NETSYNC_barrier();
    }

    void clear() { heads_ = {}; }
    void set(int slot, ByteSpan head) { heads_[slot].assign(head.begin(), head.end()); }
    ByteSpan head(int slot) const { return isSlot(slot) ? ByteSpan(heads_[slot]) : ByteSpan{}; }

private:
    size_t headSize_;
    std::array<Bytes, kSaveSlotCount> heads_;
};

SlotList gamelist(kSaveSummarySize);
SlotList replist(kReplayHeaderSize);

Bytes gameHead(int slot) {
    const std::optional<SaveSummary> summary = SAVE_probegame(slot);
    return summary ? saveSummaryAsBytes(*summary) : Bytes{};
}

Bytes replayHead(int slot) {
    const std::optional<ReplayHeader> header = SAVE_probereplay(slot);
    return header ? replayHeaderAsBytes(*header) : Bytes{};
}

ReplayHeader headerOfRunningMatch(std::string_view name) {
    ReplayHeader header;
    header.name.assign(name);
    header.gameMode = OPTIONS_current().gameMode;
    const bool pickedByHand = header.gameMode == GameMode::Friendly || header.gameMode == GameMode::TargetScore;
    for (int side = 0; side < std::ssize(header.teams); ++side) {
        header.groups[side] = pickedByHand ? dataHostChosenTeam(side).group : dataHostFixtureGroup(side);
        header.teams[side] = matchsettings.sides[side].team.id;
    }
    return header;
}

}  // namespace

void SAVE_buildgamelist() {
    if (!SAVE_notopen()) gamelist.build(gameHead);
}

void SAVE_freegamelist() {
    gamelist.clear();
}

std::optional<SaveSummary> SAVE_copygameentry(int slot) {
    ByteReader in(gamelist.head(slot));
    const SaveSummary summary = readSaveSummary(in);
    return in.ok() ? std::optional(summary) : std::nullopt;
}

SaveResult SAVE_loadgameslot(int slot) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    const SaveResult result = SAVE_loadgame(slot);
    OPTIONS_applylanguage(OPTIONS_current());
    OPTIONS_applyaudio(OPTIONS_current());
    return result;
}

SaveResult SAVE_savegameslot(int slot) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    const SaveResult result = SAVE_savegame(slot);
    if (result != SaveResult::Done) return result;
    Bytes head = saveSummaryAsBytes(TOURN_current() ? SAVE_makeheader(*TOURN_current()) : SaveSummary{});
    shareBytes(head);
    if (NETSYNC_isactive()) NETSYNC_barrier();
    gamelist.set(slot, head);
    return result;
}

std::optional<ReplayHeader> SAVE_probereplay(int slot) {
    const Bytes head = readFileStart(replayPath(slot), kReplayHeaderSize);
    ByteReader in(head);
    return readReplayHeader(in);
}

void SAVE_buildreplaylist() {
    if (!SAVE_notopen()) replist.build(replayHead);
}

void SAVE_freereplaylist() {
    replist.clear();
}

std::optional<ReplayHeader> SAVE_copyreplayentry(int slot) {
    ByteReader in(replist.head(slot));
    return readReplayHeader(in);
}

SaveResult SAVE_loadreplayslot(int slot) {
    return SAVE_notopen() || !isSlot(slot) ? SaveResult::Unusable : dataHostLoadReplay(slot);
}

SaveResult SAVE_savereplayslot(int slot, std::string_view name) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    const ReplayHeader header = headerOfRunningMatch(name);
    const SaveResult result =
        shareResult(isNetworkGuest() ? SaveResult::Failed : dataHostSaveReplay(header, replayPath(slot)));
    if (result == SaveResult::Done) replist.set(slot, replayHeaderAsBytes(header));
    NETSYNC_barrier();
    return result;
}
