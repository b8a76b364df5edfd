// The match driver's answers to the audio, as the case has set them.
#include "tests/game/audio/leaving_match_stand_in.h"

#include "game/audio/host.h"

bool MATCH_exitpending() {
    return leavingmatch.exitPending;
}
bool MATCH_isrestart() {
    return leavingmatch.restart;
}
