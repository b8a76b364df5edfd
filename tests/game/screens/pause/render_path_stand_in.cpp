// Whether the match runs on a 3D card, and on which driver, as the test sets it.
#include "game/shell/video/render_path.h"
#include "tests/game/screens/pause/pause_art_record.h"

bool R3D_ishardware() {
    return pauseArt.hardware;
}

bool R3D_isd3d() {
    return pauseArt.hardware && pauseArt.direct3d;
}
