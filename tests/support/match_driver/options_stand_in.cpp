/*
 * Hands out the two options records of `driverWorld` by reference, so that writes through them
 * land where a test can read them.
 */
#include "game/data/options.h"
#include "tests/support/match_driver/match_driver_world.h"

namespace {

std::string recordName(const OptionsRecord& options) {
    // Records are told apart by address, not by contents, so a copy of either one is logged as
    // "other".
    if (&options == &driverWorld.current) return "current";
    return &options == &driverWorld.inforce ? "inforce" : "other";
}

}  // namespace

// "current" is the game's record, "inforce" the match's copy.
void OPTIONS_applyaudio(const OptionsRecord& options) {
    noteCall("OPTIONS_applyaudio " + recordName(options));
}

OptionsRecord& OPTIONS_current() {
    return driverWorld.current;
}

OptionsRecord& OPTIONS_inforce() {
    return driverWorld.inforce;
}
