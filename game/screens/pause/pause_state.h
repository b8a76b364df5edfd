// Whether and how the match is paused, as the match driver and the scene ask it. The scene declares the questions in
// its own host header, and the pause screens answer them. Main thread only.
#pragma once

#include "game/present/pipeline/host.h"
