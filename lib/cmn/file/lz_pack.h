// Packs data in the one format that the game writes (`PackCode::Lz`). It finds few matches past the first 32 KB, and
// its output can be larger than its input. Any thread may pack.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Returns the packed size with its header. Without a destination it only measures. 0 when the source has more than
// `kLargestPackedInput` bytes or the destination is too small.
int32_t lzpack(std::span<const uint8_t> source, std::span<uint8_t> destination = {});

// Empty when the source is too long.
std::vector<uint8_t> lzpacked(std::span<const uint8_t> source);

// The size in bytes of the command that copies `length` bytes from `gap` + 1 bytes back.
int32_t lzmatchcost(int32_t length, int32_t gap);
