/*
 * Fades or dissolves the whole screen by cutting pictures into 128-pixel textures and drawing
 * these as quads over ten frames. The tiles are borrowed from the match's textures if possible;
 * otherwise those are given up and separate ones are made. Each effect finishes the frame in hand,
 * gets tiles, loads them, sets the driver states and shows its frames. The shared `tiles` outlive
 * some of the fades around a pause, so that a later one can use them again.
 */
#include "game/present/pipeline/tile_fade.h"

#include <algorithm>
#include <vector>

#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/text_3d.h"
#include "game/present/textures/texture_manager.h"
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "game/shell/video/texture_slots.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int32_t kTileSide = 128;
constexpr int kTileDepth = 16;
constexpr PixelFormatCode kTileFormat = PixelFormatCode::Rgb565;
// 0.5 / 128 = 0.00390625, the middle of a tile's first texel; drawTile lets no texture coordinate
// fall below it.
constexpr float kHalfTexel = 0.5f / kTileSide;
constexpr float kFadeDistance = 10;
// Farther than kFadeDistance, so that the old picture of a dissolve lies behind the new one.
constexpr float kDissolveDistance = 100;
constexpr float kDistanceRange = 65536;
constexpr uint32_t kFadeFrames = 10;
constexpr int kSettlingFrames = 3;  // so that every page of the chain holds the final picture
constexpr uint32_t kFullLevel = 255;

struct FadeTiles {
    std::vector<DriverTexture*> textures;  // column by column, for one picture after another
    bool separate = false;                 // the match's textures are gone
};

FadeTiles tiles;

int32_t tileRows() {
    // Rounded up: a height of 480 takes 4 rows, 600 takes 5.
    return (matchview.screenHeight + kTileSide - 1) / kTileSide;
}

int32_t tilesPerPicture() {
    return (matchview.screenWidth + kTileSide - 1) / kTileSide * tileRows();
}

ScreenPoint tileOrigin(int32_t tile) {
    // With 4 rows, tile 5 is in column 1 and row 1, at (128, 128).
    return {tile / tileRows() * kTileSide, tile % tileRows() * kTileSide};
}

std::span<DriverTexture* const> tilesOf(int32_t picture) {
    // At 640 by 480 a picture has 5 * 4 = 20 tiles, so picture 1 starts at tile 20. getTiles must
    // have provided for that many pictures before.
    return std::span(tiles.textures).subspan(picture * tilesPerPicture(), tilesPerPicture());
}

bool fadesIn(FadeKind kind) {
    return kind == FadeKind::InFromWindow || kind == FadeKind::InFromPage || kind == FadeKind::InToPause;
}

bool showsWindow(FadeKind kind) {
    return kind == FadeKind::InFromWindow || kind == FadeKind::InToPause;
}

bool keepsTiles(FadeKind kind) {
    return kind == FadeKind::OutToUserPause || kind == FadeKind::OutToPause || kind == FadeKind::OutBetweenPauses ||
           kind == FadeKind::InToPause;
}

void rebindScene() {
    R3DPLYR_bindtextures();
    R3DSTAD_rebind();
    R3DPITCH_rebind();
    R3DARROW_rebind();
    R3DCFLAG_rebind();
}

bool borrowTiles(int32_t count) {
    if (!(R3D_ispowervr() || R3D_isd3d()) || !R3DTEX_islaidout()) return false;
    tiles.textures.clear();
    for (int32_t tile = 0; tile < count; ++tile) {
        DriverTexture* texture = R3DTEX_borrow(kTileSide, kTileSide, kTileFormat, tile);
        // What was borrowed so far stays in the list; makeSeparateTiles, which getTiles calls
        // next, replaces it.
        if (!texture) return false;
        tiles.textures.push_back(texture);
    }
    return true;
}

void makeSeparateTiles(int32_t count) {
    R3DTEX_forget();
    R3DTEXT_suspend();
    FETEX_deactivatepages();
    // A scene that is drawn before the tiles are released must not reach for a texture that is gone.
    rebindScene();
    if (R3D_isd3d()) DTEX_evictall();
    tiles = {.textures = std::vector<DriverTexture*>(count), .separate = true};
    for (DriverTexture*& texture : tiles.textures) {
        texture = R3D_alloctexture("screen fade", kTileSide, kTileSide, kTileFormat, ClutFormat::None, 0);
    }
}

void getTiles(int32_t pictures) {
    const int32_t count = pictures * tilesPerPicture();
    // Tiles kept by an earlier fade are used again and only loaded anew.
    if (std::ssize(tiles.textures) >= count) return;
    // Once the match's textures are gone there is nothing left to borrow from.
    if (tiles.separate || !borrowTiles(count)) makeSeparateTiles(count);
}

void releaseTiles() {
    if (tiles.separate) {
        // Undoes makeSeparateTiles. The scene is rebound last, because it has to find the rebuilt
        // textures.
        DTEX_release();
        R3DTEXT_resume();
        R3DTEX_rebuild();
        rebindScene();
    } else {
        R3DTEX_restoreborrowed();
    }
    tiles = {};
}

// For the kinds that show the window, it already holds the picture. For the others its contents
// are overwritten: with the back window when fading in from a page, with the displayed one when
// fading out.
void takePicture(FadeKind kind, WIND& window) {
    if (showsWindow(kind)) return;
    kind == FadeKind::InFromPage ? selectbackwindow() : displaywindow();
    grabshape(window.shape(), 0, 0);
    releasecurrentwindow();
}

void loadTiles(int32_t picture, const WIND& source) {
    WIND* piece = createwindow(kTileSide, kTileSide, kTileDepth, kMemHigh);
    // Without the working window nothing is loaded, and the textures keep what they had.
    if (!piece) return;
    setcurrentwindow(piece);
    for (int32_t tile = 0; DriverTexture * texture : tilesOf(picture)) {
        const ScreenPoint origin = tileOrigin(tile++);
        // One window serves all tiles in turn, so a tile that reaches past the picture's edge
        // would otherwise show pixels of the tile before.
        clearwindow(0);
        drawshape(source.shape(), -origin.x, -origin.y);
        DTEX_load(texture, piece->shape().pixels(), nullptr);
    }
    purgewindow(piece);
}

void drawTile(ScreenPoint origin, float distance, uint32_t colour) {
    // At a screen width of 800 the last column starts at 768 and is 32 pixels wide. Its u then
    // ends at 32 / 128 = 0.25, so the picture is cut off and not squeezed.
    const auto width = static_cast<float>(std::min(kTileSide, matchview.screenWidth - origin.x));
    const auto height = static_cast<float>(std::min(kTileSide, matchview.screenHeight - origin.y));
    const auto corner = [&](float x, float y) {
        return DriverVertex{.x = static_cast<float>(origin.x) + x,
                            .y = static_cast<float>(origin.y) + y,
                            .z = distance / kDistanceRange,
                            .rhw = 1 / distance,
                            .colour = colour,
                            .u = std::max(x / kTileSide, kHalfTexel),
                            .v = std::max(y / kTileSide, kHalfTexel)};
    };
    glaven.drawquad(corner(0, 0), corner(width, 0), corner(width, height), corner(0, height));
}

void drawTiles(int32_t picture, float distance, uint32_t colour) {
    setdriverstate(DriverStateId::PvrVertexAlpha, true);
    for (int32_t tile = 0; DriverTexture * texture : tilesOf(picture)) {
        DTEX_select(texture);
        drawTile(tileOrigin(tile++), distance, colour);
    }
    setdriverstate(DriverStateId::PvrVertexAlpha, false);
}

void finishFrame() {
    R3DVIEW_selecttarget();
    glaven.flushwindow();
}

template <typename Draw>
void showFrame(Draw draw) {
    R3DVIEW_clear();
    draw();
    finishFrame();
    glaven.pageflip();
}

uint32_t levelOf(uint32_t frame) {
    // Dividing by the last frame's number reaches both ends: frame 0 gives 0, frame 5 gives 141
    // and frame 9 gives 255.
    return kFullLevel * frame / (kFadeFrames - 1);
}

void showAtLevel(uint32_t level) {
    // The level goes into red, green and blue while alpha stays full, so the picture fades against
    // black and not against what lies behind.
    showFrame([&] { drawTiles(0, kFadeDistance, makeArgb(kFullLevel, level, level, level)); });
}

void setTileStates() {
    R3DVIEW_selecttarget();
    setdriverstate(DriverStateId::Shading, DriverShading::Gouraud);
    setdriverstate(DriverStateId::Background, 0);
    setdriverstate(DriverStateId::Filter, DriverFilter::Nearest);
    setdriverstate(DriverStateId::PvrTranslucentSort, DriverTranslucentSort::Off);
    // The scene leaves its last object's cull mode behind, which could hide the tiles.
    setdriverstate(DriverStateId::Cull, DriverCull::None);
}

// Puts back only the filter and the translucent sort; the other states from setTileStates stay as
// they are.
void setSceneStates() {
    setdriverstate(DriverStateId::Filter, DriverFilter::Bilinear);
    setdriverstate(DriverStateId::PvrTranslucentSort, DriverTranslucentSort::Full);
}

}  // namespace

void R3DFADE_3d(FadeKind kind) {
    WIND* window = frontendwindow();
    // Comes before getTiles, which may overwrite or free textures that the submitted scene still
    // uses.
    if (!window) return;
    // Also before a fade-out: what was submitted must be drawn while its textures are still there.
    finishFrame();
    getTiles(1);
    takePicture(kind, *window);
    loadTiles(0, *window);

    setTileStates();
    if (R3D_ispowervr()) R3D_fogoff();
    for (uint32_t frame = 0; frame < kFadeFrames; ++frame) {
        showAtLevel(fadesIn(kind) ? levelOf(frame) : kFullLevel - levelOf(frame));
    }
    // A fade-in settles on the full picture, a fade-out on cleared frames without tiles.
    for (int frame = 0; frame < kSettlingFrames; ++frame) fadesIn(kind) ? showAtLevel(kFullLevel) : showFrame([] {});
    if (R3D_ispowervr()) R3D_fogon();
    if (!showsWindow(kind)) setSceneStates();
    if (!keepsTiles(kind)) releaseTiles();
}

void R3DFADE_dissolve(const WIND& from, const WIND& to) {
    finishFrame();
    getTiles(2);
    loadTiles(0, from);
    loadTiles(1, to);
    setTileStates();
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    for (uint32_t frame = 0; frame < kFadeFrames; ++frame) {
        showFrame([&] {
            // The old picture stays opaque throughout and the new one covers it by its alpha: 141
            // of 255 at frame 5, all of it at frame 9.
            drawTiles(0, kDissolveDistance, makeArgb(kFullLevel, kFullLevel, kFullLevel, kFullLevel));
            drawTiles(1, kFadeDistance, makeArgb(levelOf(frame), kFullLevel, kFullLevel, kFullLevel));
        });
    }
    setSceneStates();
    // This also gives back tiles that an earlier fade had kept.
    releaseTiles();
}

// Only drops the list: no texture is released or restored and nothing is rebound, unlike in
// releaseTiles.
void forgetFadeTiles() {
    tiles = {};
}
