// The options screen: three pages of up to twelve rows, each row stepping one byte of a working copy of the options,
// which goes back to its source only when the user accepts or saves. In a pause the source is the running match's
// record, and rows that cannot change during a match are left out. Main thread only.
#pragma once

#include <cstdint>

#include "game/fe/core/screen.h"

void OPT_register();
void OPT_handler(FEScreen& screen, const FeMessage& message);

// Copies the working copy over its source, and in a pause applies it to the match.
void OPT_commit();
// 0 when the working copy equals its source; otherwise the sign of the first byte that differs. All machines of a
// network game get the master's answer.
int32_t OPT_changed();
void OPT_changelanguage();
