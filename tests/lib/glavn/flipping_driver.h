// A 3D driver module that presents frames and wants its idle work every tick, as a module that polls its hardware does.
// It draws nothing; it logs, in order, the calls that concern the host's flip, lock and idle rules, and locks its one
// surface inside the lock notice as a module must. A test reaches the log through the export "GLAVEN_flipslog".
#pragma once

#include <string>
#include <vector>

#include "lib/glavn/driver_interface.h"

struct FlipLog {
    std::vector<std::string> calls;  // "lock", "unlock", "flip", "idle", "restore"
    DriverServices services;         // the copy that the module keeps
    bool locked = false;
    int32_t flipAnswer = 1;
    bool wantsIdle = true;  // the answer to the idle state
};
