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
