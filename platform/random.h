// Numbers that nobody outside this process can predict, from the system's own source. They are for values that a
// stranger must not guess, and never reach the simulation, whose draws stay its own. Any thread may call this.
#pragma once

#include <cstdint>

namespace platform {

// Never 0, so that 0 can stand for a value not yet known.
uint32_t unpredictableNumber();

}  // namespace platform
