// The clipper: each quad is recorded as it arrives, with the texture selected for it.
#include "lib/glavn/clipper.h"
#include "tests/game/screens/pause/pause_art_record.h"

void clipquad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    pauseArt.quads.push_back({{a, b, c, d}, pauseArt.selected});
}
