// The stored forms of replay frames: in full, and as the difference from the frame before. A difference record is its
// big-endian length, a 2-bit code for each of the frame's first 376 words, and the changes that the codes announce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/present/replay/frame.h"
#include "lib/cmn/core/byte_writer.h"

constexpr size_t kShortestReplayDelta = 96;
constexpr size_t kLongestReplayDelta = 848;

void writeReplayFrame(ByteWriter& out, const ReplayFrame& frame);
ReplayFrame readReplayFrame(ByteReader& in);

// Gives the record's length.
size_t RPLREC_encode(const ReplayFrame& previous, const ReplayFrame& newest,
                     std::span<uint8_t, kLongestReplayDelta> out);

// The record at the start of the bytes; empty when it is cut short or its length does not fit its codes.
ByteSpan replayDeltaAt(ByteSpan bytes);

enum class DeltaDirection { Backwards, Forwards };
void RPLREC_apply(ReplayFrame& frame, ByteSpan record, DeltaDirection direction);
