// Small layouts of the set-up screens, with the ids and the wiring that their handlers rely on.
#pragma once

#include <string>

std::string optionsLayout();
// Rows of the options screen stand 24 pixels apart from y = 80.
constexpr int kOptionRowTop = 80;
constexpr int kOptionRowPitch = 24;
