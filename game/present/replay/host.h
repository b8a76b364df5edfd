// What the replays need from the match driver, which defines it. Main thread only.
#pragma once

void MATCH_forgetcamera();
