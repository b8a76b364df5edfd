// Connects an object's texture references to the entries of texture slots, and puts its texture coordinates into the
// form that the back end draws from. Main thread only.
#pragma once

#include <span>

#include "game/present/textures/texture_manager.h"

struct TextureBinding {
    void (*beforeMeshes)(PCOB& object) = nullptr;
    bool buildMeshes = true;                 // on the 3D path; without meshes, corner colours and tints have no effect
    std::span<const int32_t> variants = {};  // the team colours that exist
    bool keepFixedPoint = false;             // also converts triangles for the software renderer on the 3D path
};

// Once for each object, as it converts in place. A reference whose name is in none of the slots becomes flat.
void R3DTEX_bindobject(PCOB& object, TextureSlotList slots, const TextureBinding& binding = {});
// Only looks up texture and shape again, for other slots or after a rebuild. A name that is not found keeps its own.
void R3DTEX_rebindclone(PCOB& object, TextureSlotList slots);
void R3DTEX_refreshpalettes(PCOB& object);
void R3DTEX_enable(PCOB& object, bool on);

// Gathers each part's polygons by texture into vertex lists, and leaves one polygon for each list. 3D path only.
void R3DMESH_build(PCOB& object);
