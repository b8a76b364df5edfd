/*
 * Takes the display from the match to a pause picture and back, hiding each change of palette
 * behind a fade and an empty page. R3DVIEW_pausebackground sets the picture's colours,
 * R3DVIEW_pausepalette fades in to them, and R3DVIEW_leavepause puts the match's colours back. One
 * shared record tells whether a background is up and which kind of pause it was shown for, and
 * this decides the fades.
 */
#include "game/present/pipeline/pause_background.h"

#include "game/present/overlay/game_text.h"
#include "game/present/overlay/host.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/game_palette.h"
#include "lib/win/gfx/display.h"

namespace {

constexpr int32_t kHalfBrightness = 0x8000;

struct PauseBackground {
    bool shown = false;
    bool userPause = false;
};

PauseBackground background;

RgbPalette coloursOf(const ShapeRecord& picture) {
    RgbPalette palette{};
    R3DPAL_convert(0, kPaletteSize, SHP_palette(picture), palette);
    return palette;
}

void showBlackPage() {
    R3DVIEW_clear();
    R3DVIEW_flush();
    pageflip();
}

FadeKind fadeToBackground() {
    // The old background must still be on record here, so the record is replaced after the fade.
    if (background.shown) return FadeKind::OutBetweenPauses;
    return PAUSE_isuserpause() ? FadeKind::OutToUserPause : FadeKind::OutToPause;
}

}  // namespace

void R3DVIEW_pausebackground(const ShapeRecord& picture) {
    // On a black screen there is nothing to fade out, so the fade is just cancelled.
    if (R3DFADE_isblack()) {
        R3DFADE_cancel();
    } else {
        R3DFADE_out(fadeToBackground());
    }
    showBlackPage();
    setrgbpalette(0, kPaletteSize, coloursOf(picture));
    makeinversetable();
    FER_setfontcolours();
    // The kind of pause is kept, so that leaving uses the fades for the pause that was entered,
    // even if PAUSE_isuserpause has changed by then.
    background = {.shown = true, .userPause = PAUSE_isuserpause()};
}

void R3DVIEW_pausepalette(const ShapeRecord& picture) {
    const RgbPalette palette = coloursOf(picture);
    R3DFADE_in(FadeKind::InToPause, &palette);
}

void R3DVIEW_leavepause(bool refreshPlayers) {
    if (!background.shown) return;
    const bool userPause = background.userPause;
    if (R3DPIPE_is3d()) R3DPAL_restore();
    R3DFADE_out(userPause ? FadeKind::OutOfUserPause : FadeKind::OutOfPause);
    showBlackPage();

    // The palette is restored before the shade table and text colours are built again, and is made
    // black after them, so that the requested fade starts from black.
    R3DPAL_restore();
    if (RemapTable* shades = PAUSE_shadetable()) R3DPAL_shadetable(kHalfBrightness, *shades);
    IGTEXT_buildcolours();
    if (refreshPlayers) R3DPLYR_refresh(false);
    R3DPAL_black();

    if (!R3DPIPE_is3d() && !userPause) MATCH_forceredraw();
    R3DFADE_request(userPause ? FadeKind::InFromPage : FadeKind::InFromWindow, !userPause);
    background.shown = false;
}

bool R3DVIEW_ispausebackground() {
    return background.shown;
}

void R3DVIEW_forgetpause() {
    background = {};
}
