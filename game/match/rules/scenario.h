// Plays the scripted scenes of a match: walk-outs, celebrations, cards and ceremonies. A restart phase asks for a
// scene, the players' scripted actions offer themselves for its roles, and the script is mirrored to where it happens.
// A match without scripts simply has no scenes. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/rules/formats/scenario_files.h"

void SCN_init();

// Loading, once the engine has been started and given the stadium's points. The bytes are copied.

// False for a damaged table.
bool SCN_loadtable(ByteSpan table);
// The archive members that suit this match. The names last as long as the table.
std::vector<std::string_view> SCN_scriptnames();
// False for a damaged script or a full group.
bool SCN_register(ByteSpan script);
// Takes the bytes that were registered. False when they never were.
bool SCN_unregister(ByteSpan script);

// Playing.

// Asks for the scene that goes with a play state. Gives its id, or ScriptId::None when there is to be none.
ScriptId SCN_start(PlayState request);
// Whether the last request named a scene, even if no script is loaded for it.
bool SCN_isactive();
// False while the scene is still starting. The first true answer gives the referee his part.
bool SCN_isready();
// While true, SCN_timestep advances the motion clock in the engine's place.
bool SCN_isplaying();
bool SCN_isfinished();
void SCN_abort();

void SCN_tick(int32_t ticks);
// 16.16 ticks.
void SCN_timestep(int32_t ticks);

enum class SceneCasting { NotYet, Bound, NoRole };
SceneCasting SCN_bindactor(MatchPlayer& player);

// Whether this match has earned a closing ceremony, and whether that has been asked for.
bool SCN_closingceremony();
bool SCN_isclosingceremony();
