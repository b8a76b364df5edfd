// The handlers of the goalkeeper's actions.
#pragma once

struct MatchPlayer;

void ACT_KEEPER_READY_handler(MatchPlayer& keeper);
void ACT_KEEPER_HOLD_handler(MatchPlayer& keeper);
void ACT_KEEPER_FREEKICK_handler(MatchPlayer& keeper);
void ACT_KEEPER_PENALTY_handler(MatchPlayer& keeper);
void ACT_KEEPER_TIPOVER_handler(MatchPlayer& keeper);
void ACT_KEEPER_SWEEP_handler(MatchPlayer& keeper);
void ACT_KEEPER_RUSH_handler(MatchPlayer& keeper);
void ACT_KEEPER_CLAIM_handler(MatchPlayer& keeper);
void ACT_KEEPER_PICKUP_handler(MatchPlayer& keeper);
void ACT_KEEPER_CATCH_handler(MatchPlayer& keeper);
void ACT_KEEPER_SAVE_handler(MatchPlayer& keeper);

// Forgets the save move that he had committed himself to.
void KEEPER_clearsavecommit(MatchPlayer& keeper);
