/*
 * Loads the move table and the clips it names into one shared motionlayer, drives the motion clock
 * and keeps lists of extra moves registered at run time. ANIM_init and ANIM_restart both go
 * through loadOrStop, which either leaves a table whose rows all resolve to a playable clip or
 * shuts the layer down. List entries take the ids that follow the table's rows, so one integer can
 * name either kind.
 */
#include "game/match/motion/motion_layer.h"

#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"

MotionLayer motionlayer;

namespace {

constexpr int kMatchMotionSlots = 3 * kMotionFigureCount;
constexpr int32_t kHeadTurnPerTick = 9;

// Times are ticks. A blend may last up to the event when the clip is no longer than that, else
// half the clip, rounded down to even: a blend of 20 in a clip of 31 with its event at 12 becomes
// 14.
uint16_t cappedBlend(uint16_t blend, int32_t duration, int32_t eventTime) {
    const int32_t longest = duration <= eventTime ? eventTime : duration / 2;
    return longest < blend ? static_cast<uint16_t>(longest & ~1) : blend;
}

void ANIM_preparerows() {
    for (MoveRow& row : motionlayer.table.rows) {
        row.clip = MO_findmotion(row.clipName);
        if (!MO_available(row.clip)) continue;
        const MotionClip& clip = MO_lock(*row.clip);
        const int32_t duration = MO_duration(*row.clip) >> kMotionTickShift;
        if (clip.contactAt() >= 0 || clip.endNearAt() >= 0) row.flags |= kMoveHasEvents;
        row.blend = cappedBlend(row.blend, duration, clip.contactTime);
        row.continueBlend = cappedBlend(row.continueBlend, duration, clip.endTime - kClipEndNearLead);
    }
}

// A clip that cannot play is the table's fault when the table does not list it, and the archive's when the archive
// lacks it.
MoveLoad missingClip(const MotionEntry* entry, std::string_view name) {
    if (!entry) return {.fault = MoveFault::Table};
    // The name is copied because loadOrStop clears the table before the caller sees the result.
    return {.fault = MoveFault::Archive, .member = std::string(name)};
}

MoveLoad ANIM_loadtable(std::span<const uint8_t> moveTableFile, std::span<const uint8_t> archive, MoveEventHook hook) {
    std::optional<MoveTableFile> table = readMoveTableFile(moveTableFile);
    if (!table) return {.fault = MoveFault::Table};
    // Replaces the whole layer, so registered lists and the streamed archive are forgotten too.
    // The hook is a parameter by value, which lets ANIM_restart pass the layer's own.
    motionlayer = {.table = std::move(*table), .moveEventHook = hook};
    MO_unbindall(motionlayer.table.motions);
    MO_indexmotions(motionlayer.table.motions);
    std::string_view damagedClip;
    if (!MO_bindarchive(archive, &damagedClip))
        return {.fault = MoveFault::Archive, .member = std::string(damagedClip)};
    const MotionEntry* rest = MO_findmotion(kRestMotionName);
    if (!MO_available(rest)) return missingClip(rest, kRestMotionName);
    ANIM_preparerows();
    // Runs after ANIM_preparerows, which fills in the clips. A row lacking its own clip passes if
    // ANIM_resolverow leads to one that has its clip; Stand, tested below, must have its own.
    for (const MoveRow& row : motionlayer.table.rows) {
        const MoveRow& played = ANIM_row(ANIM_resolverow(row.id));
        if (!MO_available(played.clip)) return missingClip(played.clip, played.clipName);
    }
    const MoveRow& standing = ANIM_row(MoveId::Stand);
    if (!ANIM_rowavailable(MoveId::Stand)) return missingClip(standing.clip, standing.clipName);
    MO_defaultpose(motionlayer.sharedPose);
    motionlayer.gaits = ANIM_preparegaits();
    return {};
}

MoveLoad loadOrStop(std::span<const uint8_t> moveTableFile, std::span<const uint8_t> archive, MoveEventHook hook) {
    MoveLoad load = ANIM_loadtable(moveTableFile, archive, hook);
    // This clears the hook as well, so after a failed restart the way back is ANIM_init.
    if (!load) ANIM_exit();
    return load;
}

std::optional<MoveList>* listSlotOf(int id) {
    const int slot = (id - kMoveRowCount) / kMoveListMaxEntries;
    // The id is tested as well as the slot because division rounds toward zero, which would put
    // ids just below kMoveRowCount in slot 0.
    return id >= kMoveRowCount && slot < kMoveListSlots ? &motionlayer.lists[slot] : nullptr;
}

size_t listEntryOf(int id) {
    return (id - kMoveRowCount) % kMoveListMaxEntries;
}

}  // namespace

MoveLoad ANIM_init(std::span<const uint8_t> archive, std::span<const uint8_t> moveTableFile, uint32_t memoryClass,
                   MoveEventHook hook) {
    ANIM_exit();
    MO_initstates(kMatchMotionSlots, memoryClass);
    if (!MO_hasfreestate()) return {.fault = MoveFault::NoStates};
    // The two spans change places here and have the same type, so the compiler would not notice a
    // mix-up.
    return loadOrStop(moveTableFile, archive, hook);
}

MoveLoad ANIM_restart(std::span<const uint8_t> moveTableFile, std::span<const uint8_t> archive) {
    // States point at motion entries, so they are reset before the load replaces the table.
    MO_resetstates();
    if (!MO_hasfreestate()) return {.fault = MoveFault::NoStates};
    return loadOrStop(moveTableFile, archive, motionlayer.moveEventHook);
}

void ANIM_exit() {
    MO_exitstates();
    motionlayer = {};
}

// The step is in 16.16 ticks. 0x18000, one and a half ticks, adds 384 motion units, but the head's
// limit counts whole ticks and is 9.
void ANIM_step(int32_t step) {
    motionlayer.headTurnLimit = (step >> 16) * kHeadTurnPerTick;
    MO_addtime(step >> (16 - kMotionTickShift));
}

// One streamed archive at a time: pass an empty span to release the current one before giving
// another, even if binding it failed.
bool ANIM_setstreamed(std::span<const uint8_t> archive) {
    if ((!motionlayer.streamedArchive.empty() && !archive.empty()) || MO_missingcount() > 0) return false;
    MO_unbindrange(motionlayer.streamedArchive);
    motionlayer.streamedArchive = archive;
    return archive.empty() || MO_bindarchive(archive);
}

std::optional<int> ANIM_registerlist(MoveList list) {
    // A longer list would run into the ids of the next slot.
    if (list.size() > kMoveListMaxEntries) return std::nullopt;
    for (int tried = 0; tried < kMoveListSlots; ++tried) {
        const int slot = (motionlayer.lastListSlot + tried) % kMoveListSlots;
        if (motionlayer.lists[slot]) continue;
        for (MoveListEntry& entry : list) entry.clip = MO_findmotion(entry.name);
        motionlayer.lists[slot] = list;
        motionlayer.lastListSlot = slot;
        return kMoveRowCount + slot * kMoveListMaxEntries;
    }
    return std::nullopt;
}

bool ANIM_unregisterlist(int firstId) {
    std::optional<MoveList>* slot = listSlotOf(firstId);
    // Only a list's first id releases it; the id of a later entry is refused.
    if (!slot || !*slot || listEntryOf(firstId) != 0) return false;
    slot->reset();
    return true;
}

// Null for a table row's id, a free slot or an id past the list's end. The pointer lasts until the
// list is unregistered or the layer is reloaded.
const MoveListEntry* findMoveListEntry(int id) {
    const std::optional<MoveList>* slot = listSlotOf(id);
    return slot && *slot && listEntryOf(id) < (*slot)->size() ? &(**slot)[listEntryOf(id)] : nullptr;
}
