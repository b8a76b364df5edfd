// The motion library finds clips by name, keeps the motion clock and owns the pool of states that
// play them. There is one library at a time, the match's or the player viewer's. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/match/motion/motion_state.h"

constexpr int kMotionFigureCount = 23;  // the players and the referee
constexpr int kMotionMaxNames = 4000;

// A second call keeps the first pool and only resets it.
void MO_initstates(int slotCount, uint32_t memoryClass);
void MO_exitstates();
void MO_resetstates();

int32_t MO_clock();
void MO_settime(int32_t time);
void MO_addtime(int32_t delta);

MotionEntry makeMotionEntry(std::string_view name, uint32_t startFlags = 0);
std::string_view motionName(const MotionEntry& entry);

// The table, of fewer than kMotionMaxNames entries, and the bytes of every bound clip stay the
// caller's and must outlive their use.
void MO_indexmotions(std::span<MotionEntry> table);
void MO_unbindall(std::span<MotionEntry> table);
// Both answer false for a damaged clip, which stays unbound. The archive's other clips are bound all the same, and
// `damaged`, when given, gets the name of the first damaged one; it is left alone when the bytes are no archive.
bool MO_bindclip(MotionEntry& entry, std::span<const uint8_t> clip);
bool MO_bindarchive(std::span<const uint8_t> archive, std::string_view* damaged = nullptr);
void MO_unbindrange(std::span<const uint8_t> bytes);
// How many states play a motion that has lost its data.
int MO_missingcount();

MotionEntry* MO_findmotion(std::string_view name);
// Null for an index outside the table.
MotionEntry* MO_getmotion(int index);
bool MO_available(const MotionEntry* entry);
// The clip of an available motion. Clips are always resident, so unlocking has nothing to undo.
inline const MotionClip& MO_lock(const MotionEntry& entry) {
    return *entry.data;
}
inline void MO_unlock(const MotionEntry&) {}

// Works out the rest pose; the motion kRestMotionName must be bound.
void MO_defaultpose(MotionPose& pose);
const MotionPose& MO_restpose();

// Lends a decode ring to the replay; layer is 0 or 1. A channel in the same slot is not disturbed.
MotionRing& MO_playerslot(int figure, int layer);

// Slots, for the channels. Taking one needs a free one.
bool MO_hasfreestate();
MotionState& MO_takestate();
MotionState& MO_pushstate(MotionState& older);
// Gives the freed slot's older neighbour, else its newer one.
MotionState* MO_freestate(MotionState& state);
