// Stands in for the commentary's end-of-match hook, so that a test can count when it is called.
#include "tests/game/match/rules/end_of_match_commentary.h"

void COMMENT_endperiodhook() {
    ++endOfMatchHooks;
}
