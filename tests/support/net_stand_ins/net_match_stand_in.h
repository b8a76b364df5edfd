// The network match layer as the pause control, the front end and the controls meet it: a queue of notices that a
// test posts, the side records of the machines, and a count of what they asked of it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/net/name_record.h"

struct NetMatchStandIn {
    std::deque<int32_t> notices;  // oldest first, by their codes
    std::array<NameRecord, 8> slots{};
    int bookkeeping = 0;              // frames booked
    int taken = 0;                    // notices taken
    std::vector<int32_t> shown;       // notices shown, by their codes
    bool controlsOwnedHere = false;   // whether the menus follow this machine's controls
    int32_t randomNumber = 0;         // what RandomNumber answers
    std::vector<int32_t> syncValues;  // told with SetSyncValue
    int polls = 0;                    // of the notices, as each controls receive makes
};

inline NetMatchStandIn netMatchStandIn;
