#include "tools/mkdata/kinds/sounds/sounds.h"

namespace mkdata {

// Runs the three builders of sounds in turn on one build.
void buildSounds(Build& build) {
    buildBanks(build);
    buildChants(build);
    buildMusic(build);
}

}  // namespace mkdata
