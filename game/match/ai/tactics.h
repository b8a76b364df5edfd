// The set moves that a human can order his team to make in open play.
#pragma once

struct MatchPlayer;
struct MatchTeam;

void TACTIC_step(MatchTeam& team);

void TACTIC_trapstart(MatchTeam& team);
void TACTIC_farrunstart(MatchTeam& team);
void TACTIC_wingrunstart(MatchTeam& team);
void TACTIC_doubleteamstart(MatchTeam& team);
void TACTIC_pickpressers(MatchTeam& team, MatchPlayer* target);

void ACT_TACTIC_1_handler(MatchPlayer& player);
void ACT_TACTIC_2_handler(MatchPlayer& player);
void ACT_TACTIC_3_handler(MatchPlayer& player);
void ACT_TACTIC_4_handler(MatchPlayer& player);
