/*
 * Stands in for the scenario table and its scripts by treating an entry's bytes as its name, which
 * is how the log shows which entry arrived. The test decides through `driverWorld` whether the
 * table loads and which scripts are refused.
 */
#include <algorithm>

#include "game/match/rules/scenario.h"
#include "tests/support/match_driver/match_driver_world.h"

// An entry of the stand-in archive holds its own name.
namespace {

std::string entryName(ByteSpan entry) {
    return entry.empty() ? "none" : std::string(reinterpret_cast<const char*>(entry.data()), entry.size());
}

}  // namespace

bool SCN_loadtable(ByteSpan table) {
    noteCall("SCN_loadtable " + entryName(table));
    // An entry that was not found arrives as an empty span and fails even while
    // `scenarioTableLoads` is true.
    return driverWorld.scenarioTableLoads && !table.empty();
}

bool SCN_register(ByteSpan script) {
    const std::string name = entryName(script);
    noteCall("SCN_register " + name);
    // A refused script has already been logged by now, so its line alone does not prove that it
    // was accepted.
    return std::ranges::find(driverWorld.refusedScripts, name) == driverWorld.refusedScripts.end();
}

std::vector<std::string_view> SCN_scriptnames() {
    noteCall("SCN_scriptnames");
    // The views point into `driverWorld.scriptNames`, so changing that list or resetting the world
    // invalidates them.
    return {driverWorld.scriptNames.begin(), driverWorld.scriptNames.end()};
}

bool SCN_unregister(ByteSpan script) {
    noteCall("SCN_unregister " + entryName(script));
    return true;
}
