// The set moves that a human can order his team to make in open play.
#pragma once

struct MatchTeam;

void TACTIC_step(MatchTeam& team);

void TACTIC_trapstart(MatchTeam& team);
void TACTIC_farrunstart(MatchTeam& team);
void TACTIC_wingrunstart(MatchTeam& team);
void TACTIC_doubleteamstart(MatchTeam& team);
