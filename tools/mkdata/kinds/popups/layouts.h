// Turns assets/popups/layouts.toml into the pop-ups' own text format.
#pragma once

#include "tools/mkdata/core/build.h"

namespace mkdata {

// `shapes` is the table of the pictures that layouts may name.
void writePopupLayouts(Build& build, const Node& shapes);

}  // namespace mkdata
