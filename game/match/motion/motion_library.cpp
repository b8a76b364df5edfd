/*
 * Finds clips by name through an open-addressed hash table and lends out playing states from a
 * fixed pool, whose free slots are linked through `older`. MO_initstates has to come first, since
 * it reserves both arrays; MO_indexmotions then enters the caller's table, and MO_bindarchive
 * attaches clip data to the entries it finds by name. A lookup does not care whether an entry is
 * bound, so MO_available has to be asked before the clip is used. Pool, table, clock and rest pose
 * share the one `library` object, which MO_exitstates empties.
 */
#include "game/match/motion/motion_library.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/big_archive.h"

namespace {

constexpr uint32_t kHashSize = std::bit_ceil(uint32_t{kMotionMaxNames});
constexpr uint32_t kProbeKey = 4041;  // with this key a probe sequence visits all 4096 slots
constexpr int16_t kEmptySlot = -1;
constexpr int kLayersPerFigure = 2;
static_assert(kHashSize == 4096);

struct MotionLibrary {
    std::span<MotionState> pool;
    MotionState* freeHead = nullptr;
    std::span<MotionEntry> motions;
    std::span<int16_t> hashTable;
    int32_t clock = 0;
    MotionPose restPose{};
};

MotionLibrary library;

int8_t upperCase(char letter) {
    return static_cast<int8_t>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
}

std::string_view significantPart(std::string_view name) {
    return name.substr(0, std::min(name.find('\0'), kMotionNameLength));
}

// Only the letters that a lookup compares are hashed, so that a longer name finds its ten-letter entry.
uint32_t MO_hashname(std::string_view name) {
    // Upper-casing gives "ab" and "AB" the same slot, 65 * 33 + 66 = 2211. Longer names wrap in 32
    // bits, and the mask keeps the low twelve.
    uint32_t hash = 0;
    for (const char letter : significantPart(name)) hash = hash * 33 + upperCase(letter);
    return hash & (kHashSize - 1);
}

uint32_t MO_hashnext(uint32_t slot) {
    // Slots count from 1 in here. Slot 0 leads to 1 and slot 2047 to 4095; slot 2048 gives 4098,
    // which folds to 2 and with the key to 4043, so slot 4042. The folded value is even and the
    // key odd, so `next` is never 0 and the subtraction cannot wrap.
    uint32_t next = 2 * (slot + 1);
    if (next > kHashSize) next = ((next - kHashSize) & (kHashSize - 1)) ^ kProbeKey;
    return next - 1;
}

bool MO_namecompare(std::string_view first, std::string_view second) {
    return std::ranges::equal(significantPart(first), significantPart(second), {}, upperCase, upperCase);
}

// Needs no check for a full table, as at most 4000 names share 4096 slots; the empty ones also end
// a failed lookup. Of two equal names the later lands further along the same probe sequence, so a
// lookup finds the earlier.
void MO_hashinsert(const MotionEntry& entry) {
    uint32_t slot = MO_hashname(motionName(entry));
    while (library.hashTable[slot] != kEmptySlot) slot = MO_hashnext(slot);
    library.hashTable[slot] = entry.index;
}

// Both tests are needed: MO_unbindrange only sets the flag and leaves the parsed clip in place.
bool hasData(const MotionEntry& entry) {
    return entry.data && !(entry.flags & kMotionEntryUnbound);
}

int MO_countmissing() {
    return static_cast<int>(std::ranges::count_if(library.pool, [](const MotionState& state) {
        return (state.flags & kMotionInUse) && state.motion && !hasData(*state.motion);
    }));
}

}  // namespace

void MO_initstates(int slotCount, uint32_t memoryClass) {
    // `slotCount` counts only on the call that reserves. MO_playerslot indexes the pool directly,
    // up to 22 * 2 + 1 = 45, so there must be at least 46 slots.
    if (library.pool.empty()) {
        library.pool = reservearray<MotionState>("MOSTATES", slotCount, memoryClass);
        library.hashTable = reservearray<int16_t>("MOHASH", kHashSize, memoryClass);
        std::ranges::fill(library.hashTable, kEmptySlot);
    }
    MO_resetstates();
}

void MO_exitstates() {
    purgememadr(library.pool.data());
    purgememadr(library.hashTable.data());
    library = {};
}

void MO_resetstates() {
    library.freeHead = nullptr;
    // Walking backwards leaves the first slot at the head, so states go out in pool order. The
    // assignment wipes states in use as well, so channels must be dropped before a reset.
    for (auto state = library.pool.rbegin(); state != library.pool.rend(); ++state) {
        *state = {.older = library.freeHead};
        library.freeHead = &*state;
    }
    library.clock = 0;
}

int32_t MO_clock() {
    return library.clock;
}

void MO_settime(int32_t time) {
    library.clock = time;
}

void MO_addtime(int32_t delta) {
    library.clock += delta;
}

MotionEntry makeMotionEntry(std::string_view name, uint32_t startFlags) {
    MotionEntry entry{.flags = startFlags | kMotionEntryUnbound};
    std::ranges::copy(significantPart(name), entry.name.begin());
    return entry;
}

std::string_view motionName(const MotionEntry& entry) {
    return significantPart({entry.name.data(), entry.name.size()});
}

void MO_indexmotions(std::span<MotionEntry> table) {
    std::ranges::fill(library.hashTable, kEmptySlot);
    library.motions = table.first(std::min<size_t>(table.size(), kMotionMaxNames));
    int16_t index = 0;
    for (MotionEntry& entry : library.motions) {
        entry.index = index++;
        // Even an entry that still has data counts as unavailable until MO_bindclip sets this to
        // 0.
        entry.handle = -1;
        MO_hashinsert(entry);
    }
}

void MO_unbindall(std::span<MotionEntry> table) {
    for (MotionEntry& entry : table) {
        entry.data.reset();
        entry.flags |= kMotionEntryUnbound;
    }
}

bool MO_bindclip(MotionEntry& entry, std::span<const uint8_t> clip) {
    // Parsing into a local first leaves the entry as it was when the clip is damaged.
    std::optional<MotionClip> parsed = readMotionClip(clip);
    if (!parsed) return false;
    entry.data = std::move(parsed);
    entry.handle = 0;
    entry.flags &= ~kMotionEntryUnbound;
    return true;
}

bool MO_bindarchive(std::span<const uint8_t> archive, std::string_view* damaged) {
    if (typeofbigfilequiet(archive) == BigLayout::None) return false;
    bool sound = true;
    for (int32_t member = 0, count = bigentrycount(archive); member < count; ++member) {
        const std::string_view name = bigentrynamequiet(archive, member);
        MotionEntry* entry = MO_findmotion(name);
        // Passes over names that the table lacks and entries that already have data, so the first
        // clip bound under a name stays. Only a failed parse gets beyond this line.
        if (!entry || hasData(*entry) || MO_bindclip(*entry, locatebigentrybyindexquiet(archive, member))) continue;
        if (sound && damaged) *damaged = name;
        sound = false;
    }
    return sound;
}

void MO_unbindrange(std::span<const uint8_t> bytes) {
    // std::less orders pointers into unrelated buffers, which a plain < does not promise.
    const std::less<const uint8_t*> before;
    for (MotionEntry& entry : library.motions) {
        if (!entry.data) continue;
        const uint8_t* address = entry.data->widths.data();
        if (!before(address, bytes.data()) && before(address, bytes.data() + bytes.size())) {
            entry.flags |= kMotionEntryUnbound;
        }
    }
}

// Counted afresh when asked, which gives what a count kept up at every take and free would.
int MO_missingcount() {
    return MO_countmissing();
}

MotionEntry* MO_findmotion(std::string_view name) {
    if (library.hashTable.empty()) return nullptr;
    for (uint32_t slot = MO_hashname(name); library.hashTable[slot] != kEmptySlot; slot = MO_hashnext(slot)) {
        MotionEntry& entry = library.motions[library.hashTable[slot]];
        if (MO_namecompare(name, motionName(entry))) return &entry;
    }
    return nullptr;
}

// An index beyond the table finds nothing, rather than whatever lies past it.
MotionEntry* MO_getmotion(int index) {
    return index >= 0 && index < std::ssize(library.motions) ? &library.motions[index] : nullptr;
}

bool MO_available(const MotionEntry* entry) {
    return entry && hasData(*entry) && entry->handle != -1;
}

void MO_defaultpose(MotionPose& pose) {
    const MotionEntry& rest = *MO_findmotion(kRestMotionName);
    MotionRing ring;
    MO_ringbind(ring, rest);
    // Bones that the rest clip does not carry end up at zero position and no rotation, not at what
    // an earlier call left.
    library.restPose = {};
    MO_buildpose(library.restPose, MO_lock(rest), MO_ringframe(ring, 0), false, 0);
    pose = library.restPose;
}

const MotionPose& MO_restpose() {
    return library.restPose;
}

MotionRing& MO_playerslot(int figure, int layer) {
    MotionState& state = library.pool[std::clamp(figure, 0, kMotionFigureCount - 1) * kLayersPerFigure + layer];
    // Whatever the slot had worked out comes back the same from its refetched frames.
    state.cache = 0;
    state.frame = -1;
    return state.ring;
}

bool MO_hasfreestate() {
    return library.freeHead != nullptr;
}

MotionState& MO_takestate() {
    // Only the fields set below are fresh. Weight, callback, ring and the others may still hold
    // the last user's values.
    MotionState& state = *library.freeHead;
    library.freeHead = state.older;
    state.newer = state.older = nullptr;
    state.motion = nullptr;
    state.time = 0;
    state.flags = kMotionInUse;
    return state;
}

MotionState& MO_pushstate(MotionState& older) {
    MotionState& state = MO_takestate();
    state.older = &older;
    // The new state goes in directly above `older`: with A above B, pushing on B gives A, new, B.
    // Setting kMotionHasOlder is left to the caller.
    state.newer = older.newer;
    if (older.newer) older.newer->older = &state;
    older.newer = &state;
    return state;
}

MotionState* MO_freestate(MotionState& state) {
    state.flags &= ~kMotionInUse;
    state.motion = nullptr;
    if (state.newer) {
        state.newer->older = state.older;
        // MO_pose tests this flag before it walks the chain, so it must go when nothing is left
        // beneath.
        if (!state.older) state.newer->flags &= ~kMotionHasOlder;
    }
    if (state.older) state.older->newer = state.newer;

    // Has to be picked before `older` turns into the free list's link. It is null when the state
    // was alone in its chain.
    MotionState* neighbour = state.older ? state.older : state.newer;
    state.older = library.freeHead;
    library.freeHead = &state;
    return neighbour;
}
