// The last overlay of every match frame: the edition's logo in the bottom right corner and, in the demonstration, the
// name of the camera. Main thread only.
#pragma once

void PAUSE_drawoverlay();
// Darkens the screen behind a line of text in the current font.
void PAUSE_captionbox(int x, int y, int textWidth);
