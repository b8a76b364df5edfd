// The 3D text of the scene: the font chosen for each text is kept, and the text is measured and drawn in the
// built-in font instead.
#include "game/present/textures/text_3d.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/game/screens/pause/pause_art_record.h"

void R3DTEXT_setfont(int font) {
    pauseArt.textFonts.push_back(font);
    setfont(builtinTextFont());
}
void VRF_setcolour(uint32_t) {}
