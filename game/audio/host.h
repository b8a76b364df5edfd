// What the audio needs from the match driver, which defines it.
#pragma once

bool MATCH_exitpending();
bool MATCH_isrestart();
