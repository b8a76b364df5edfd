// Stands in for the controller's knock feedback, and keeps every knock that a player's controller was sent.
#pragma once

#include <cstdint>
#include <vector>

struct ControlSlot;

struct FeltKnock {
    const ControlSlot* slot = nullptr;
    uint8_t strength = 0;
    int32_t angle = 0;
};

inline std::vector<FeltKnock> feltknocks;
