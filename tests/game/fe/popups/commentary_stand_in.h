// The commentary's choice of the best player of the match, fixed by the test.
#pragma once

#include <optional>

#include "game/audio/commentary/commentary.h"

inline std::optional<BestPlayer> chosenBestPlayer;
