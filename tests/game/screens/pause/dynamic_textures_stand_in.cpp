// The card's textures: only the one selected for the next quad is kept.
#include "game/present/textures/dynamic_textures.h"
#include "tests/game/screens/pause/pause_art_record.h"

void DTEX_select(DriverTexture* texture) {
    pauseArt.selected = texture;
}
void DTEX_load(DriverTexture*, const void*, const void*) {}
