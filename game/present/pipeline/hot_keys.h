// The keys that work during play (cameras, radar, the software renderer's options, Esc), and the demonstration's
// change of camera. Main thread only.
#pragma once

// Once a tick. None of the keys halts play.
void MATCH_hotkeys();
// Once a frame.
void RPLCAM_autocycle();
