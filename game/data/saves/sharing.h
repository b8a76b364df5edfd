// Only the master machine touches the user's files; these hand what it found to the others. Every machine must make
// the same calls in the same order. On a machine playing alone they give back what they are given.
#pragma once

#include <span>

#include "game/data/saves/save_result.h"
#include "lib/cmn/core/byte_writer.h"

// Whether this machine takes the master's data in place of its own files.
bool isNetworkGuest();

// The master's bytes replace the others'. False on a machine that did not receive exactly that many.
bool shareBytes(std::span<uint8_t> bytes);
SaveResult shareResult(SaveResult result);
// For a block whose size only the master knows. Empty when the master's is, or when it did not arrive.
Bytes shareBlock(Bytes block);
