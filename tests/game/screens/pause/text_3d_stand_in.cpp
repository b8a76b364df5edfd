// The 3D text of the scene: the pause drawing's texts are not looked at here.
#include "game/present/textures/text_3d.h"

void R3DTEXT_setfont(int) {}
void VRF_setcolour(uint32_t) {}
