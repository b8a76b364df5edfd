// Stands in for the commentary's tackle lines, so that a test can read what it was told.
#include "tests/game/match/rules/tackle_commentary.h"

void COMMENT_tackleresult(TackleResult result) {
    tackleCommentary.results.push_back(result);
}

void COMMENT_tackledecision(TackleDecision decision) {
    tackleCommentary.decisions.push_back(decision);
}

void COMMENT_tacklecard(TacklePenalty penalty) {
    tackleCommentary.cards.push_back(penalty);
}
