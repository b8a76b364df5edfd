// The match driver's answer about the machine, for a program that runs the figures' rules without a match.
#include "game/present/ground/host.h"

int64_t MATCH_cpurating() {
    return 900'000'000;
}
