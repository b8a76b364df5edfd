// Makes a sound from its recipe: layers of tones, noise and voices, each of which may be a swarm of many copies.
// assets/sounds/README.md lists the keys.
#pragma once

#include "tools/mkdata/core/node.h"
#include "tools/mkdata/kinds/sounds/signal.h"

namespace mkdata {

// Recipes with another name or variant get other random choices.
Samples renderRecipe(const Node& recipe, int rate, int variant = 0);

// Checks that `vowels` holds only letters that a voice can say.
std::string checkedVowels(std::string_view vowels, const Location& where);

}  // namespace mkdata
