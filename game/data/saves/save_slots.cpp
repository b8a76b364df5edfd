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

struct SlotProbe {
    SlotContents contents = SlotContents::Empty;
    Bytes head;  // of a used slot
};

// What each slot holds, with the head of its file as stored when it is used.
class SlotList {
public:
    // Each entry takes this many bytes plus a word of four, whatever the slot holds, so entries
    // are found by counting alone.
    explicit SlotList(size_t headSize) : headSize_(headSize) {}

    // The master sends each head followed by the word of its slot's contents.
    void build(SlotProbe (*probe)(int slot)) {
        ByteWriter out;
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            // A guest probes none of his own files but writes a hundred empty entries, so that the
            // buffer is equally long on all machines when it is shared.
            const SlotProbe found = isNetworkGuest() ? SlotProbe{} : probe(slot);
            out.fixedText(asText(found.head), headSize_);
            out.u32(static_cast<uint32_t>(found.contents));
        }
        Bytes entries = out.take();
        const bool shared = shareBytes(entries);
        ByteReader in(entries);
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            const ByteSpan head = in.bytes(headSize_);
            const uint32_t word = in.u32();
            // The word may come from another machine and is checked before the cast: 3 is the last
            // valid value, so 4 makes the slot Empty. If sharing fails, all slots become Empty.
            const bool known = shared && word <= static_cast<uint32_t>(SlotContents::Unreadable);
            const SlotContents contents = known ? static_cast<SlotContents>(word) : SlotContents::Empty;
            set(slot, contents, contents == SlotContents::Used ? head : ByteSpan{});
        }
        NETSYNC_barrier();
    }

    void clear() { slots_ = {}; }
    // The slot is not checked here, so callers must pass one that isSlot accepts. The head is
    // copied because build hands over a view into a buffer that ends with it.
    void set(int slot, SlotContents contents, ByteSpan head = {}) {
        slots_[slot].contents = contents;
        slots_[slot].head.assign(head.begin(), head.end());
    }
    // The view points into the list and holds only until the slot is set again or the list
    // cleared.
    ByteSpan head(int slot) const { return isSlot(slot) ? ByteSpan(slots_[slot].head) : ByteSpan{}; }
    SlotContents contents(int slot) const { return isSlot(slot) ? slots_[slot].contents : SlotContents::Empty; }

private:
    size_t headSize_;
    std::array<SlotProbe, kSaveSlotCount> slots_;
};

SlotList gamelist(kSaveSummarySize);
SlotList replist(kReplayHeaderSize);

// The summary is turned back into its stored bytes because the list keeps and sends heads in that
// form. Only a used slot has one.
SlotProbe gameHead(int slot) {
    const GameSlot found = SAVE_probegame(slot);
    if (found.contents != SlotContents::Used) return {.contents = found.contents};
    return {.contents = found.contents, .head = saveSummaryAsBytes(found.summary)};
}

SlotProbe replayHead(int slot) {
    const ReplaySlot found = SAVE_probereplay(slot);
    if (found.contents != SlotContents::Used) return {.contents = found.contents};
    return {.contents = found.contents, .head = replayHeaderAsBytes(found.header)};
}

ReplayHeader headerOfRunningMatch(std::string_view name) {
    ReplayHeader header;
    header.name.assign(name);
    header.gameMode = OPTIONS_current().gameMode;
    // In these modes the group comes from the team chosen for the side, in the others from the
    // fixture. The team itself comes from the match settings either way.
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
    // A slot that is not used has an empty head. Reading it runs past the end, and the blank
    // summary is dropped here.
    return in.ok() ? std::optional(summary) : std::nullopt;
}

SlotContents SAVE_gameslot(int slot) {
    return gamelist.contents(slot);
}

LangString SAVE_slotmark(SlotContents contents) {
    switch (contents) {
        case SlotContents::Damaged: return LangString::DamagedSlot;
        case SlotContents::Unreadable: return LangString::FileUnreadable;
        // Used ends up here along with Empty, so the mark means something only for slots that are
        // not in use.
        default: return LangString::EmptySlot;
    }
}

SaveResult SAVE_loadgameslot(int slot) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    // Clears an older fault, so that a reason shown afterwards belongs to this load.
    forgetFileFault();
    const SaveResult result = SAVE_loadgame(slot);
    // A loaded game may have replaced the current options, so language and sound have to be
    // applied again.
    OPTIONS_applylanguage(OPTIONS_current());
    OPTIONS_applyaudio(OPTIONS_current());
    return result;
}

SaveResult SAVE_savegameslot(int slot) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    forgetFileFault();
    const SaveResult result = SAVE_savegame(slot);
    // SAVE_savegame has already shared its result, so all machines leave here together or go on
    // together to the sharing below.
    if (result != SaveResult::Done) return result;
    // The guests list the master's summary. A machine without a competition starts from a blank
    // one, which has the same length in bytes.
    Bytes head = saveSummaryAsBytes(TOURN_current() ? SAVE_makeheader(*TOURN_current()) : SaveSummary{});
    shareBytes(head);
    if (NETSYNC_isactive()) NETSYNC_barrier();
    gamelist.set(slot, SlotContents::Used, head);
    return result;
}

ReplaySlot SAVE_probereplay(int slot) {
    const std::optional<Bytes> start = readFileStart(replayPath(slot), kReplayHeaderSize);
    if (!start) return {.contents = slotOfUnopenedFile(replayPath(slot))};
    ByteReader in(*start);
    const std::optional<ReplayHeader> header = readReplayHeader(in);
    if (!header) return {.contents = SlotContents::Damaged};
    return {.contents = SlotContents::Used, .header = *header};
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

SlotContents SAVE_replayslot(int slot) {
    return replist.contents(slot);
}

SaveResult SAVE_loadreplayslot(int slot) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    forgetFileFault();
    return dataHostLoadReplay(slot);
}

SaveResult SAVE_savereplayslot(int slot, std::string_view name) {
    if (SAVE_notopen() || !isSlot(slot)) return SaveResult::Unusable;
    forgetFileFault();
    // Unlike the summary of a saved game, this header is not sent: each machine fills it from its
    // own settings and uses it for its own list.
    const ReplayHeader header = headerOfRunningMatch(name);
    // The guest's Failed only fills the place until the master's result arrives.
    const SaveResult result =
        shareResult(isNetworkGuest() ? SaveResult::Failed : dataHostSaveReplay(header, replayPath(slot)));
    if (result == SaveResult::Done) replist.set(slot, SlotContents::Used, replayHeaderAsBytes(header));
    NETSYNC_barrier();
    return result;
}
