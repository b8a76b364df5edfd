// The commands of the LZ format, shared by its packer and its decoder. A command is followed by its literal bytes and
// then copies a match from the output so far. In bits, with L literals, N length and D distance - 1:
//
//   short   0DDNNNLL DDDDDDDD                      length N + 3
//   medium  10NNNNNN LLDDDDDD DDDDDDDD             length N + 4
//   long    110DNNLL DDDDDDDD DDDDDDDD NNNNNNNN    length N + 5
//   run     111LLLLL                               4 x (L + 1) literals, at most 112
//   end     111111LL
#pragma once

#include <cstdint>

constexpr uint8_t kLzMediumMatch = 0x80;
constexpr uint8_t kLzLongMatch = 0xC0;
constexpr uint8_t kLzLiteralRun = 0xE0;
constexpr uint8_t kLzEnd = 0xFC;

constexpr int32_t kLzShortestShort = 3;
constexpr int32_t kLzShortestMedium = 4;
constexpr int32_t kLzShortestLong = 5;

constexpr int32_t kLzRunUnit = 4;
constexpr int32_t kLzLongestRun = 112;
