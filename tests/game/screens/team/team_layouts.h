// Small layouts of the team screens, with the ids that their handlers find. Clicks send what the real layouts send.
#pragma once

#include <string>

std::string teamSelectionLayout();
std::string teamMenuLayout();
std::string formationLayout();
std::string positionsLayout();
// Its bar of strategies shows the shapes FR00 to FR04 of "global\strategy.fsh".
std::string strategyLayout();
std::string lineUpLayout();
std::string kickTakersLayout();
