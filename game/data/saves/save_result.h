// How an operation on the user's files ended. The numbers travel between machines.
#pragma once

#include <cstdint>

enum class SaveResult : int32_t {
    Done = 1,
    Failed = -1,    // a file could not be read, written or received
    Unusable = -2,  // the save system is not open, or a file's contents are damaged
    Missing = -7,   // there is no such file, or its header is not valid
    Locked = -9,    // a competition has changed the database, so it must not be saved as the user's own
};

constexpr int kSaveSlotCount = 100;

// What a slot of saved games or replays holds. A damaged file keeps its slot taken, so that nothing is saved over it
// without asking. The numbers travel between machines.
enum class SlotContents : uint32_t {
    Used = 0,
    Empty = 1,
    Damaged = 2,     // a file that is not what the slot keeps
    Unreadable = 3,  // a file that the system refuses to open
};
