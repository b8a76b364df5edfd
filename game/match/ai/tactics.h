// The set moves that a human can order his team to make in open play.
#pragma once

struct MatchTeam;

void TACTIC_step(MatchTeam& team);
