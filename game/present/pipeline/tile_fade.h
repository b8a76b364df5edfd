// The fade of the 3D path: the picture is cut into textures, which are drawn darker or brighter frame by frame. They
// are borrowed from the match where it has enough; otherwise the match's textures make way and are rebuilt afterwards.
// Main thread only.
#pragma once

#include "game/present/pipeline/fade.h"
#include "lib/cmn/gfx/window.h"

void R3DFADE_3d(FadeKind kind);
// Blends from one full-screen picture into another, over ten frames.
void R3DFADE_dissolve(const WIND& from, const WIND& to);
// For when the driver's textures are gone anyway.
void forgetFadeTiles();
