// Stands in for the platform's page reservations, so that a test can refuse any above a size.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/pages.h"

struct PageStandIn {
    size_t largestGiven = 0;  // bytes; larger reservations are refused
    std::vector<size_t> asked;
};

extern PageStandIn pageStandIn;
