// The arithmetic of standard IMA ADPCM, one 4-bit code at a time. Any thread may call.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// Gives the two halves of a coding step: the difference that a code stands for at the current step
// index, then the index for the next code. The caller keeps the running value and the index, and
// the sum is not limited here.
inline constexpr std::array<int16_t, 89> kImaStepSizes = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// What a code adds to the previous value.
constexpr int32_t imaDifference(int stepIndex, int code) {
    const int32_t step = kImaStepSizes[stepIndex];
    // Each share is cut by itself: step 7 with code 7 gives 0 + 1 + 3 + 7 = 11, where 7 * 15 / 8
    // would give 13.
    const int32_t size = (step >> 3) + (code & 1 ? step >> 2 : 0) + (code & 2 ? step >> 1 : 0) + (code & 4 ? step : 0);
    return code & 8 ? -size : size;
}

constexpr int imaNextStepIndex(int stepIndex, int code) {
    constexpr std::array<int, 8> kAdjustments = {-1, -1, -1, -1, 2, 4, 6, 8};
    // The sign bit is masked off, and the index stays within 0 to 88.
    return std::clamp(stepIndex + kAdjustments[code & 7], 0, static_cast<int>(kImaStepSizes.size()) - 1);
}
