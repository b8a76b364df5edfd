// Draws one frame of a match: the scene, the pause screens and the overlays, as the pause state asks. Main thread only,
// except where noted.
#pragma once

#include <cstdint>

void MATCH_frame();
// Forgets the earlier frames.
void MATCH_resetframestate(bool forceRedraw);
// Has the next frame draw the scene, even under a pause screen. Any thread may call.
void MATCH_forceredraw();
// By which the controls are turned to the picture. Any thread may ask.
int32_t MATCH_cameraquadrant();
