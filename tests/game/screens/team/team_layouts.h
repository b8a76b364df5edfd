// Small layouts of the team screens, with the ids that their handlers find. Clicks send what the real layouts send.
#pragma once

#include <string>

std::string teamSelectionLayout();
std::string teamMenuLayout();
std::string formationLayout();
std::string lineUpLayout();
std::string kickTakersLayout();
