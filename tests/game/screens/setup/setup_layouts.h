// Small layouts of the set-up screens, with the ids and the wiring that their handlers rely on.
#pragma once

#include <string>

std::string optionsLayout();
// Rows of the options screen stand 24 pixels apart from y = 80.
constexpr int kOptionRowTop = 80;
constexpr int kOptionRowPitch = 24;

// The multiplayer screen: the mode arrows and the directory lie where a click reaches them; the rest is stacked away.
// A click on the name cell of directory row k is at (100, 110 + 20 k).
std::string multiplayerLayout();
