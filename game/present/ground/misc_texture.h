// "Misc1", the texture slot with the scene's small pictures: ball, shadows, netting, markers and radar. Main thread
// only.
#pragma once

#include <string_view>

#include "game/present/textures/texture_manager.h"

void R3DSHAD_load();
int32_t R3DSHAD_slot();
// A missing picture ends the program.
TextureEntry* R3DSHAD_find(std::string_view name);
