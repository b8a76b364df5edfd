// The period's clock: it adds time for long stoppages, and waits for a quiet moment to end the period.
#pragma once

#include <cstdint>

struct MatchTeam;

void RULES_clock();
void RULES_trainingclock();

// False while the period must go on: in the middle of an attack, a challenge or a shot at goal.
bool RULES_canendperiod();
// Whether a challenge, a fall or a foul of this team has still to finish.
bool RULES_sidebusy(const MatchTeam& team);

// The match clock for the logs, in which added time counts as the period's last second.
int32_t loggedMatchSeconds();
