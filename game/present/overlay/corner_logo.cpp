/*
 * Draws the logo in the corner of the match screen and, in a demonstration, the replay camera's
 * name over a darkened box. The box is separate so that other captions can use it; it measures its
 * height in the current font, which must therefore be selected beforehand.
 */
#include "game/present/overlay/corner_logo.h"

#include <array>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/host.h"
#include "game/present/overlay/screen_margin.h"
#include "game/present/replay/replay_camera.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/video/render_path.h"
#include "lib/font/text.h"

namespace {

constexpr int kLogoMargin = 6;
constexpr int kCaptionFont = 0;
constexpr int kCaptionTop = 9;
constexpr int kCaptionShift = 15;

void drawCameraName() {
    const std::string_view name = KDLG_text(KDLG_textindex(RPLCAM_label()));
    if (name.empty()) return;
    R3DTEXT_setfont(kCaptionFont);
    R3DTEXT_setcolour(kGameTextYellow);

    const int width = textwidth(name);
    const int half = matchview.screenWidth / 2;
    // A name narrower than half the screen is centred in the right half and then shifted: on a
    // screen 640 wide, a name of 100 starts at 320 + 110 + 15 = 445. A wider one ends at the right
    // edge.
    const int x = width < half ? half + (half - width) / 2 + kCaptionShift : matchview.screenWidth - width;
    const int y = matchview.top() + kCaptionTop;
    noteOverlayArea(x, y, width, textheight() + 1);
    PAUSE_captionbox(x, y, width);
    // Through a driver, the box has put the font's texture aside.
    R3DTEXT_setfont(kCaptionFont);
    fortextxy(name, x, y + 1);
    noteViewChanged();
}

}  // namespace

void PAUSE_drawoverlay() {
    R3DVIEW_selecttarget();
    if (const TextureEntry* logo = PAUSE_watermark()) {
        R3DSPR_draw(*logo, matchview.screenWidth - logo->shape->width() - kLogoMargin,
                    matchview.screenHeight - logo->shape->height() - kLogoMargin, false);
    }
    if (matchsettings.gametype == GameType::Demonstration) drawCameraName();
}

// x and y are where the text starts; the box reaches 8 pixels to its left and 16 past its end. In
// software nothing is drawn while there is no shade table.
void PAUSE_captionbox(int x, int y, int textWidth) {
    const int left = x - 8;
    const int right = x + textWidth + 16;
    const int top = y - 1;
    const int bottom = y + textheight() + 2;
    const std::array<ScreenPoint, 4> corners = {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    if (R3D_ishardware()) {
        R3DSPR_fillquad(kDefaultQuadColour, corners);
    } else if (const RemapTable* shade = PAUSE_shadetable()) {
        setshadetable(*shade);
        linpolyfill(kShadeIndex, corners, FillMode::Darken);
    }
}
