// The stadium screens show the coming match and set its conditions: stadium, half length, weather, day or night,
// level and speed, each written straight into the working copy of the options. In a competition they also take the
// teams from the next fixture. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/tournament/records.h"
#include "game/fe/core/screen.h"

void STADSEL_register();
void STADSEL_handler(FEScreen& screen, const FeMessage& message);
void STADSEL_next();
void STADSEL_back();
// The introduction film of the stadium chosen last; -1 before any was.
int32_t STADSEL_chosenmovie();
// A single blank for a fixture without a day.
std::string STADSEL_datetext(const TournFixture& fixture, uint8_t language);
