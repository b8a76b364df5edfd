/*
 * Answers with whatever the test put in `chosenBestPlayer`, empty until then.
 */
#include "tests/game/fe/popups/commentary_stand_in.h"

std::optional<BestPlayer> COMMENT_bestplayer() {
    return chosenBestPlayer;
}
