/*
 * Logs the engine's calls with their arguments and answers from what the test has put into
 * `driverWorld`: a preset load result, and queues for the period starts and the random draws. A
 * queued answer is used up by the call that gets it, so the order of the driver's calls decides
 * which answer goes where.
 */
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/random.h"
#include "tests/support/match_driver/match_driver_world.h"

void exitmatchengine() {
    noteCall("exitmatchengine");
}

void PHASE_init(DrillType type, const DrillTeam& attackers, const DrillTeam& defenders) {
    noteCall("PHASE_init " + number(type) + " " + number(attackers.outfield) + " " + number(attackers.keeper) + " " +
             number(defenders.outfield) + " " + number(defenders.keeper));
}

void ENG_bindcontrolslot(int32_t slot, int32_t team, int32_t unused, int32_t deviceKind) {
    noteCall("ENG_bindcontrolslot " + number(slot) + " " + number(team) + " " + number(unused) + " " +
             number(deviceKind));
}

EngineLoad initmatchengine(std::span<const uint8_t> formations, std::span<const uint8_t> motions,
                           std::span<const uint8_t> moveTable, MemType memType) {
    // The three archives are written by row in parameter order, so swapped arguments show in the
    // log.
    noteCall("initmatchengine " + archiveName(formations) + " " + archiveName(motions) + " " + archiveName(moveTable) +
             " " + number(memType));
    return driverWorld.engineLoad;
}

void resetmatch(uint32_t seed) {
    noteCall("resetmatch " + number(seed));
}

void setperiodschedule(uint32_t index, ScheduleKind kind) {
    noteCall("setperiodschedule " + number(index) + " " + number(kind));
}

bool startmatchperiod(uint32_t index) {
    noteCall("startmatchperiod " + number(index));
    // With `periodStarts` holding false and then true, the first call fails, the second succeeds,
    // and later ones succeed by the default.
    return takeFirst(driverWorld.periodStarts, true);
}

uint16_t gamerandom() {
    noteCall("gamerandom");
    // The default is spelled as `uint16_t` because both arguments must deduce the same `Value`; a
    // plain 0 would be an `int` and not compile.
    return takeFirst(driverWorld.randoms, uint16_t{0});
}
