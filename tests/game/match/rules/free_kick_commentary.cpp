// Stands in for the commentary's free-kick line, so that a test can read whom it was told of.
#include "tests/game/match/rules/free_kick_commentary.h"

void COMMENT_onfreekick(const MatchPlayer& taker) {
    freeKickLines.push_back(&taker);
}
