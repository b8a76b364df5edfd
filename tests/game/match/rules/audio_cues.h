// Stands in for the crowd's and the commentary's cues that a scene may give, and keeps the number of each cue heard.
#pragma once

#include <vector>

inline std::vector<int> heardcues;
