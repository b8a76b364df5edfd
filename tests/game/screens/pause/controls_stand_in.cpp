// The controls, in the mode that the test sets.
#include "game/shell/controls/controls.h"
#include "tests/game/screens/pause/pause_art_record.h"

int32_t CTRL_op(ControlsOp op, int32_t) {
    return op == ControlsOp::Mode ? static_cast<int32_t>(pauseArt.controls) : 0;
}
