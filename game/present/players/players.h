// The figures of a match as they are drawn: what they wear and who controls them. Main thread only.
#pragma once

#include <array>
#include <cstdint>

struct KitRecord {
    std::array<int32_t, 3> shirtColours{};  // ramp numbers
};

// Side -1 is the referee.
const KitRecord& R3DPLYR_kitrecord(int side, bool outfield);

// The shades of one colour as 0xAARRGGBB, for textures of 8 or 16 bits.
using KitRamp = std::array<uint32_t, 16>;
KitRamp R3DPLYR_ramp(int32_t ramp, int depth);

// The player's controller: 0..3 here, 4 on another machine, -1 when he has none.
int32_t R3DPLYR_indicatorkind(int team, int index);
