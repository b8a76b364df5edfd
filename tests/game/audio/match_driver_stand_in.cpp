// The match driver's answers to the audio: no match is leaving.
#include "game/audio/host.h"

bool MATCH_exitpending() {
    return false;
}
bool MATCH_isrestart() {
    return false;
}
