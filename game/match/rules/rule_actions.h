// The actions that the rules hand out: taking restarts, standing in the wall, leaving the pitch and playing a part
// in a scripted scene. Each runs once a tick for the player who has it.
#pragma once

struct MatchPlayer;

void ACT_KICKOFF_handler(MatchPlayer& player);
void ACT_KICKOFF_PARTNER_handler(MatchPlayer& player);
void ACT_THROW_IN_handler(MatchPlayer& player);
void ACT_SET_PIECE_handler(MatchPlayer& player);
void ACT_PENALTY_KICK_handler(MatchPlayer& player);
void ACT_GOAL_KICK_handler(MatchPlayer& player);
void ACT_WALL_handler(MatchPlayer& player);
void ACT_SUBSTITUTION_handler(MatchPlayer& player);
void ACT_SUBSTITUTION_QUICK_handler(MatchPlayer& player);
void ACT_SCRIPTED_handler(MatchPlayer& player);
void ACT_SCRIPTED_WALK_handler(MatchPlayer& player);
