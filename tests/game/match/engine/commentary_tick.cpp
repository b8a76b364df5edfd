/*
 * Runs the hook a test has set, or does nothing without one.
 */
#include "tests/game/match/engine/commentary_tick.h"

void COMMENT_tick() {
    if (onCommentaryTick) onCommentaryTick();
}
