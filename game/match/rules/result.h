// Who has won, by the score, over two legs, by a competition's thresholds or by a forfeit. Teams are given by index,
// and kNoTeam stands for no winner.
#pragma once

#include <cstdint>

#include "game/match/engine/engine_state.h"

// The winner by the thresholds alone: for any score, and for this match's.
int32_t RULES_decide(uint32_t score0, uint32_t score1);
int32_t RULES_matchwinner();

// Any end state but PlayState::PeriodOver ends the match.
void RULES_setresult(WhistleKind whistle, PlayState endState, int32_t winner);
// At the end of a period that can decide the match.
void RULES_finalresult();
// For a golden goal, a target score or a decided shoot-out. Queues the end of the period.
void RULES_endmatch(int32_t winner);

// Abandons the match; the team loses it 0-2.
void forfeitMatch(int32_t team);
// Before the first kick-off. True when a team had too few players and the match is over.
bool RULES_checktoofew();
