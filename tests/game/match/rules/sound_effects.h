// Stands in for the match's sound effects in the phase tests, and keeps every effect asked for.
#pragma once

#include <vector>

#include "game/match/host.h"

struct PlayedSound {
    SoundEffect effect;
    bool soon;  // asked for a little later rather than at once
    bool operator==(const PlayedSound&) const = default;
};

inline std::vector<PlayedSound> playedsounds;
