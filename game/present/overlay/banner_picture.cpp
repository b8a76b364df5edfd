/*
 * Composes a pop-up into off-screen sheets and draws them at the place the banner's animation
 * gives. The layout is drawn on the banner sheet and its panel is then lifted onto a sheet of its
 * own, so that it can slide separately. With hardware, the sheets are further cut into pieces of
 * one texture, which is uploaded after each composition; software draws the sheets directly. The
 * logo is drawn once at the start and kept for every banner.
 */
#include "game/present/overlay/banner_picture.h"

#include <algorithm>
#include <array>

#include "game/present/ground/team_flags.h"
#include "game/present/overlay/banner_text.h"
#include "game/present/overlay/screen_margin.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/scaled.h"

namespace {

constexpr int kBannerX = 39;
constexpr int kLogoY = 343;
constexpr int kLogoHeight = 66;
constexpr int kTextureSide = 256;
constexpr int kDepth = 8;
constexpr float kPanelDepth = 4;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// Sheets are created in this order in loadBannerPicture, and kPieces must list its cuts in the
// order of Piece, as both are indexed by these names.
enum Sheet { SheetBanner, SheetPanel, SheetLogo, SheetCount };
enum Piece { BannerLeft, BannerRight, PanelLeft, PanelRight, Logo, Box, PieceCount };

struct PieceCut {
    std::string_view name;
    Sheet sheet;
    Area source;  // may reach past its sheet
    ScreenPoint onTexture;
};

// The cuts must not overlap on the texture or leave it. The rows begin at 0, 38, 76, 129 and 182;
// the last holds the logo and the box side by side, and the box ends at 182 + 69 = 251 of 256.
constexpr std::array<PieceCut, PieceCount> kPieces = {{
    {"BA_L", SheetBanner, {0, 0, kTextureSide, kBannerTopLines}, {0, 0}},
    {"BA_R", SheetBanner, {kTextureSide, 0, kTextureSide, kBannerTopLines}, {0, 38}},
    {"TX_L", SheetPanel, {0, 0, kTextureSide, kBannerPanelHeight}, {0, 76}},
    {"TX_R", SheetPanel, {kTextureSide, 0, kTextureSide, kBannerPanelHeight}, {0, 129}},
    {"LOGO", SheetLogo, {0, 0, kBannerLogoWidth, kLogoHeight}, {0, 182}},
    {"BOX", SheetBanner, {0, kBannerTopLines, kBannerLeftColumns, 69}, {52, 182}},
}};

struct BannerPicture {
    std::array<WIND*, SheetCount> sheets{};
    Area panel;                             // within the banner
    const PopupRequest* request = nullptr;  // while it is being composed

    int32_t slot = kNoTextureSlot;
    std::array<WIND*, PieceCount> pieces{};
    std::array<TextureEntry*, PieceCount> entries{};
    // A copy of the game palette, kept here because the texture is given its address.
    ArgbPalette palette{};
};

BannerPicture picture;

// Leaves the window current, so the public functions that lead here save the window state and put
// it back.
void selectCleared(WIND* window) {
    setcurrentwindow(window);
    clearwindow(kTransparentIndex);
}

void makePieces() {
    picture.slot = R3DTEX_create("FEVRAMP", {.width = kTextureSide, .height = kTextureSide, .alpha = true, .bits = 16});
    R3DTEX_setconvert4444(picture.slot, true);
    for (size_t piece = 0; piece < kPieces.size(); ++piece) {
        const PieceCut& cut = kPieces[piece];
        picture.pieces[piece] = createwindow(cut.source.width, cut.source.height, kDepth, kMemLow);
        selectCleared(picture.pieces[piece]);
        ShapeRecord& shape = picture.pieces[piece]->shape();
        // The shape's own position tells the layout where the piece goes on the texture.
        shape.setPosition(cut.onTexture.x, cut.onTexture.y);
        picture.entries[piece] = R3DTEX_addshape(picture.slot, 0, cut.name, shape);
    }
    R3DTEX_layout(picture.slot);
}

void cutPieces() {
    for (size_t piece = 0; piece < kPieces.size(); ++piece) {
        const PieceCut& cut = kPieces[piece];
        // Cleared each time, because a cut may reach past its sheet and the columns it does not
        // fill would keep old pixels.
        selectCleared(picture.pieces[piece]);
        // The negative offset brings the corner of the cut to 0, 0: for BA_R, column 256 of the
        // sheet lands in column 0.
        drawshape(picture.sheets[cut.sheet]->shape(), -cut.source.x, -cut.source.y);
    }
}

// Called back while the layout is drawn, and relies on picture.request, which is set just for that
// time. Besides giving the text, it records and shades the panel and swaps in the side's flag.
std::string supplyText(PopupObject& object, PopupText code, bool& flat) {
    flat = true;
    if (code == PopupText::Panel) {
        // The size is limited to what the panel sheet can hold, and a negative one becomes 0, so
        // later steps can use it unchecked.
        picture.panel = {object.x, object.y, std::clamp(object.width, 0, kBannerWidth),
                         std::clamp(object.height, 0, kBannerPanelHeight)};
        fillrect(object.x, object.y, picture.panel.width, picture.panel.height, kShadeIndex);
    } else if (code == PopupText::SideFlag) {
        object.shape = R3DTFLAG_get(picture.request->side);
    }
    return IGBANNER_text(*picture.request, object, code);
}

void IGBANNER_drawlayout(const PopupRequest& request) {
    selectCleared(picture.sheets[SheetBanner]);
    // A layout without a panel object must end with width 0 rather than with the panel of the
    // previous pop-up.
    picture.panel = {};
    picture.request = &request;
    if (Popup* layout = POPUP_get(request.slot)) POPUP_draw(*layout, supplyText);
    picture.request = nullptr;
}

// Works on the panel that the layout has just recorded. The copy comes first, since the last step
// wipes that area of the banner sheet to let the panel slide over it.
void liftPanelOut() {
    const Area& panel = picture.panel;
    selectCleared(picture.sheets[SheetPanel]);
    setcliprect(0, 0, panel.width, panel.height);
    drawshape(picture.sheets[SheetBanner]->shape(), -panel.x, -panel.y);
    setcurrentwindow(picture.sheets[SheetBanner]);
    fillrect(panel.x, panel.y, panel.width, panel.height, kTransparentIndex);
}

void drawSheet(Sheet sheet, int x, int y) {
    const WIND& window = *picture.sheets[sheet];
    drawshapescaledhot(window.shape(), x, y, window.width, window.height);
}

void renderInSoftware(const BannerPlace& place) {
    const int panelX = kBannerX + picture.panel.x;
    const int panelY = place.y + picture.panel.y;
    drawSheet(SheetLogo, place.logoOffset, kLogoY);
    drawSheet(SheetBanner, kBannerX, place.y);
    // Clipped to the panel's resting area, so that it comes out from its left edge: at an offset
    // of minus its width nothing shows, and at 0 all of it does.
    setcliprect(panelX, panelY, panelX + picture.panel.width, panelY + picture.panel.height);
    drawSheet(SheetPanel, panelX + place.panelOffset, panelY);
    resetcliprect();

    noteOverlayArea(place.logoOffset, kLogoY, kBannerLogoWidth, kLogoHeight);
    noteOverlayArea(kBannerX, place.y, kBannerWidth, kBannerHeight);
    noteOverlayArea(panelX, panelY, kBannerWidth, kBannerHeight);
}

// Kept half a texel inside the texture, whose edges would otherwise be blended with each other.
float textureColumn(int column) {
    // Column 0 becomes 0.5 / 256 and column 256 becomes 255.5 / 256.
    return std::clamp(static_cast<float>(column), 0.5f, kTextureSide - 0.5f) / kTextureSide;
}

// Draws the last `shown` of a half's `used` columns.
void drawPanelHalf(Piece piece, int used, int shown, int x, int y) {
    if (shown <= 0) return;
    // A copy, so that the changed corners do not stay in the shared entry.
    TextureEntry part = *picture.entries[piece];
    // With 256 used and 100 shown, the quad takes columns 156 to 256 and is 100 wide on the
    // screen.
    part.corners.u[CornerTopLeft] = part.corners.u[CornerBottomLeft] = textureColumn(used - shown);
    part.corners.u[CornerTopRight] = part.corners.u[CornerBottomRight] = textureColumn(used);
    R3DSPR_drawquad(part, x, y, x + shown, y + kBannerPanelHeight, kPanelDepth);
}

void renderThroughDriver(const BannerPlace& place) {
    R3DSPR_draw(*picture.entries[Logo], place.logoOffset, kLogoY, false);
    R3DSPR_draw(*picture.entries[Box], kBannerX, place.y + kBannerTopLines, false);
    R3DSPR_draw(*picture.entries[BannerLeft], kBannerX, place.y, false);
    R3DSPR_draw(*picture.entries[BannerRight], kBannerX + kTextureSide, place.y, false);

    const Area& panel = picture.panel;
    // Cuts the sliding panel by its texture columns instead of a clip rectangle. A panel 300 wide
    // at offset -100 shows 200: the halves use 256 and 44, the left shows its last 156 and the
    // right all 44, starting 156 further on. At offset -270 the left shows nothing and the right
    // its last 30.
    const int shown = panel.width + place.panelOffset;
    const int leftUsed = std::min(panel.width, kTextureSide);
    const int rightUsed = panel.width - leftUsed;
    const int leftShown = std::max(shown - rightUsed, 0);
    drawPanelHalf(PanelLeft, leftUsed, leftShown, kBannerX + panel.x, place.y + panel.y);
    drawPanelHalf(PanelRight, rightUsed, shown - leftShown, kBannerX + panel.x + leftShown, place.y + panel.y);
}

}  // namespace

void loadBannerPicture() {
    const WindowState before = getwindowstate();
    picture = {.sheets = {createwindow(kBannerWidth, kBannerHeight, kDepth, kMemLow),
                          createwindow(kBannerWidth, kBannerPanelHeight, kDepth, kMemLow),
                          createwindow(kBannerLogoWidth, kLogoHeight, kDepth, kMemLow)}};
    if (R3D_ishardware()) makePieces();
    setwindowstate(before);
}

void startBannerPicture() {
    if (R3D_ishardware()) {
        // Needs the finished match palette. The key and shadow colours are packed from its entries
        // for the two special indices.
        picture.palette = R3DPAL_game();
        R3DTEX_setpalette16(picture.slot, &picture.palette);
        R3DTEX_setkeycolour(picture.slot, Layout565::pack(picture.palette[kTransparentIndex]));
        R3DTEX_setshadowcolour(picture.slot, Layout565::pack(picture.palette[kShadeIndex]));
    }
    POPUP_prepareshapes();

    const WindowState before = getwindowstate();
    selectCleared(picture.sheets[SheetLogo]);
    // Without a logo the sheet simply stays transparent.
    if (const ShapeRecord* logo = POPUP_competitionlogo()) drawshapehot(*logo, 0, 0);
    setwindowstate(before);
}

void freeBannerPicture() {
    for (WIND* window : picture.sheets) {
        // Pieces exist just with hardware, so in software their pointers are null.
        if (window) purgewindow(window);
    }
    for (WIND* window : picture.pieces) {
        if (window) purgewindow(window);
    }
    picture = {};
}

void IGBANNER_compose(const PopupRequest& request) {
    const WindowState before = getwindowstate();
    IGBANNER_drawlayout(request);
    liftPanelOut();
    // Cut after the panel has been lifted out, so that the banner pieces lack it and the panel
    // pieces have it. The upload must come after the cutting, or the texture would show the
    // previous pop-up.
    if (R3D_ishardware()) cutPieces();
    setwindowstate(before);
    if (R3D_ishardware()) R3DTEX_upload(picture.slot);
}

// Holds for the pop-up composed last, and is 0 when that one had no panel.
int bannerPanelWidth() {
    return picture.panel.width;
}

void IGBANNER_render(const BannerPlace& place) {
    if (R3D_ishardware()) {
        renderThroughDriver(place);
    } else {
        renderInSoftware(place);
    }
}
