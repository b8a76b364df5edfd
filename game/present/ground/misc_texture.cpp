#include "game/present/ground/misc_texture.h"

#include "game/present/ground/host.h"
#include "game/present/pipeline/pipeline.h"

namespace {

constexpr std::string_view kSlotName = "Misc1";

}  // namespace

void R3DSHAD_load() {
    const int32_t slot = R3DTEX_make(kSlotName, MDATA_getparts(MatchRow::MiscShapes), {.alpha = true, .bits = 16});
    if (!R3DPIPE_is3d()) return;
    // The dark and the faint shadows share their places on the texture; the pair that is left in is the one seen.
    const bool faint = R3DPLYR_lightshadows();
    R3DTEX_findreset(faint ? "mshd" : "msh2", slot);
    R3DTEX_findreset(faint ? "lshd" : "lsh2", slot);
}

int32_t R3DSHAD_slot() {
    return R3DTEX_findslot(kSlotName);
}

TextureEntry* R3DSHAD_find(std::string_view name) {
    TextureEntry* entry = R3DTEX_find(name, R3DSHAD_slot());
    if (!entry) MDATA_reportdamaged(MatchRow::MiscShapes);
    return entry;
}
