// The scenario table and the loaded scripts, and the choice of one of them for a scene. Every choice draws from the
// match's generator, so network peers need the same files.
#pragma once

#include <memory>
#include <vector>

#include "game/match/rules/formats/scenario_files.h"

using ScenarioList = std::vector<const ScenarioRecord*>;

void clearScenarioLibrary();

// Works out the masks of this kind of match in this stadium.
void SCN_situation();

enum class ScenarioListing { ForThisMatch, Core };
ScenarioList SCN_select(ScenarioListing listing);

// Searches the table for a scene, and gives one of the records found, or null. The table only decides what is loaded;
// the script that plays is SCN_pick's.
const ScenarioRecord* SCN_choose(ScriptId id);
// Null when the group is empty. A script outlives being unregistered for as long as it plays.
std::shared_ptr<const ScenarioScript> SCN_pick(ScriptId id);
