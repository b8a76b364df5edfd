// The controls, always in match mode.
#include "game/shell/controls/controls.h"

int32_t CTRL_op(ControlsOp op, int32_t) {
    return op == ControlsOp::Mode ? static_cast<int32_t>(ControlsMode::Match) : 0;
}
