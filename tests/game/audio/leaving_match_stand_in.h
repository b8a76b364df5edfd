// The match driver's answers to the audio, set by each case: whether the match loop is leaving, and whether that is
// for a restart of the match.
#pragma once

struct LeavingMatch {
    bool exitPending = false;
    bool restart = false;
};

inline LeavingMatch leavingmatch;
