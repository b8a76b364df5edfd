// The changes of palette and the fades between the match and the pause screens that have a picture of their own behind
// them. Main thread only.
#pragma once

#include "lib/cmn/gfx/shape.h"

// Fades out, and takes over the picture's colours.
void R3DVIEW_pausebackground(const ShapeRecord& picture);
// Fades in to them.
void R3DVIEW_pausepalette(const ShapeRecord& picture);
// Fades out, and has the next frame of the match faded in. Does nothing unless the background is shown.
void R3DVIEW_leavepause(bool refreshPlayers);
bool R3DVIEW_ispausebackground();
// For a view that is being set up.
void R3DVIEW_forgetpause();
