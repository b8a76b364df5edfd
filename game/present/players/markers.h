// What tells the humans where their players are: marks on the grass, the target of a set piece, labels, and arrows at
// the edge of the view. All but the target are hidden in pauses, replays and scripted scenes. Main thread only.
#pragma once

#include "game/present/pipeline/scene_math.h"

void loadFigureMarkers();
// Once the match palette is built. Does nothing on the 3D path.
void R3DPLYR_remapmarkers();

// Once a frame, before the others: notes who controls whom, and whether markers may show.
void updateFigureControls();
void R3DPLYR_drawtarget(const Matrix34& view);
void R3DPLYR_drawmarkers(const Matrix34& view, int figure);
void drawFigureLabel(const Matrix34& view, int figure);
