// How the match is paused, as the test sets it.
#include "game/present/pipeline/host.h"
#include "tests/game/screens/pause/pause_art_record.h"

PauseState PAUSE_ispaused() {
    return pauseArt.paused;
}
