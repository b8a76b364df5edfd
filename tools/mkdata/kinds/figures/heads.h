// The layers from which the game puts a head's picture together, painted from assets/figures/heads.txt.
#pragma once

#include <vector>

#include "tools/mkdata/kinds/figures/ramps.h"

namespace mkdata::figures {

// The faces, then the hair styles and the beards, which are clear where they do not cover.
std::vector<Shape> headLayers(Sources& sources, int side, const Palette& table);
// The one head that everybody has from afar.
IndexedImage distantHead(Sources& sources, int side);

}  // namespace mkdata::figures
