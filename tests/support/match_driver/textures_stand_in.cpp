/*
 * Logs the palette, 3D text and texture calls without building or holding any textures. The
 * arguments reach the log but not the results, so `R3DPAL_build` gives the same palette whatever
 * was added through `R3DPAL_histadd` before.
 */
#include "game/present/textures/game_palette.h"
#include "game/present/textures/text_3d.h"
#include "game/present/textures/texture_animation.h"
#include "game/present/textures/texture_manager.h"
#include "tests/support/match_driver/match_driver_world.h"

void R3DPAL_black() {
    noteCall("R3DPAL_black");
}

void R3DPAL_init() {
    noteCall("R3DPAL_init");
}

void R3DPAL_histinit() {
    noteCall("R3DPAL_histinit");
}

void R3DTEXT_free() {
    noteCall("R3DTEXT_free");
}

void R3DTEXT_init() {
    noteCall("R3DTEXT_init");
}

void R3DTEX_animreset() {
    noteCall("R3DTEX_animreset");
}

void R3DTEX_animfree() {
    noteCall("R3DTEX_animfree");
}

void R3DTEX_free() {
    noteCall("R3DTEX_free");
}

void R3DTEX_freewindows() {
    noteCall("R3DTEX_freewindows");
}

void R3DTEX_reset() {
    noteCall("R3DTEX_reset");
}

RgbPalette R3DPAL_build(int count) {
    noteCall("R3DPAL_build " + number(count));
    return {};
}

void R3DPAL_histadd(uint32_t colour, ColourPriority priority) {
    // The colour is in hexadecimal and the priority in decimal, as in "R3DPAL_histadd 0x1D87E1 2".
    noteCall("R3DPAL_histadd " + hexColour(colour) + " " + number(priority));
}

void R3DPAL_setgame(const PaletteView& entries) {
    // Just the type and the byte count are logged, so two palettes of the same type and size give
    // the same line even if their colours differ.
    noteCall("R3DPAL_setgame " + number(entries.type) + " " + number(entries.bytes.size()));
}
