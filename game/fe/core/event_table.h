// Event tables wire objects to each other and to their screen without code: each MESSAGE line of a layout is one entry.
// Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "game/fe/core/object.h"

// "trigger,data,value,target,message,data,value[,toggle state[,sound]]". Nothing when fields are missing or a message's
// symbol is unknown.
std::optional<FeEventEntry> parseEventEntry(std::string_view line, FeId ownId);

// Fires, in order, every entry that matches the message, its value and the object's toggle state.
void FEOBJ_sendbytable(FEObject& object, FeMsg message, int32_t value);
