// The promises that the match relies on. A clip or a table that breaks one stops the build, naming the row.
#pragma once

#include "game/match/motion/move_table_file.h"
#include "tools/mkdata/kinds/motion/animator.h"

namespace mkdata::motion {

void checkClip(const ClipScript& script, const std::vector<AnimatedFrame>& frames);
// A move counts as over when a gait plays, so its follow-ons must lead to one.
void checkFollowOns(const ClipScript& script, const std::vector<MoveRow>& rows);

}  // namespace mkdata::motion
