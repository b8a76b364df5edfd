// Whether the match runs on a 3D card, as the test sets it.
#include "game/shell/video/render_path.h"
#include "tests/game/screens/pause/pause_art_record.h"

bool R3D_ishardware() {
    return pauseArt.hardware;
}
