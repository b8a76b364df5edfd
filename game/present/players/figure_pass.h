// The life of R3DPLYR_drawall's own state: the detail that the machine can afford, the shadows' shade and the referee's
// cards. Main thread only.
#pragma once

void loadFigurePass();
// Once the match palette is built.
void startFigurePass();
void freeFigurePass();
