/*
 * Keeps a fixed table of pages and draws their shapes either through the 3D driver or in software,
 * deciding afresh at each draw. Creating a page adds the shapes of its file, and with a card each
 * is converted into the page's image as it is added. FETEX_uploadpages then loads the images of
 * pages not yet active, so a shape added after that shows on the card only once the pages are
 * deactivated and uploaded again. Pages hold pointers to shapes, not copies, so the shape data
 * must outlive its page.
 */
#include "game/screens/pause/texture_pages.h"

#include <algorithm>

#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/screen_quads.h"
#include "game/screens/pause/page_image.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/controls/controls.h"
#include "game/shell/video/render_path.h"
#include "game/shell/video/texture_slots.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/scaled.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

namespace {

constexpr float kUsualDepth = 2;
constexpr float kUsualShadowDepth = 11;
// Black with an alpha of 0x50, which is 80 of 255.
constexpr uint32_t kShadowArgb = 0x50000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

struct TexturePages {
    std::array<TexturePage, kTexturePageCount> pages{};
};

TexturePages texturePages;

// Null for a number outside the table, which callers treat as nothing to do. A free page is still
// returned.
TexturePage* pageAt(int32_t page) {
    return page >= 0 && page < kTexturePageCount ? &texturePages.pages[page] : nullptr;
}

// A free page has a shapeCount of 0, so any index on it gives null and the draw calls quietly skip
// it.
const ShapeRecord* shapeAt(int32_t page, int32_t shape) {
    const TexturePage* const found = pageAt(page);
    if (!found || shape < 0 || shape >= found->shapeCount) return nullptr;
    return found->shapes[shape];
}

void convertShape(TexturePage& page, const ShapeRecord& shape) {
    FETEX_convertshape(page.image, page.width, page.height, shape);
}

// All three must hold. Even with a card, the flat pause screen and any controls mode but Match are
// drawn in software.
bool drawsOnCard() {
    return R3D_ishardware() && PAUSE_ispaused() != PauseState::FlatScreen && CTRL_mode() == ControlsMode::Match;
}

// The shape's rectangle on its page, as texture coordinates.
struct PageCoordinates {
    float u0, v0, u1, v1;
};

// Divides by the page's size, which must not be 0. On a page 256 wide, a shape at x 64 with width
// 32 runs from u 0.25 to 0.375.
PageCoordinates coordinatesOf(const TexturePage& page, const ShapeRecord& shape) {
    const auto width = static_cast<float>(page.width);
    const auto height = static_cast<float>(page.height);
    return {static_cast<float>(shape.x()) / width, static_cast<float>(shape.y()) / height,
            static_cast<float>(shape.x() + shape.width()) / width,
            static_cast<float>(shape.y() + shape.height()) / height};
}

void drawTexturedQuad(const TexturePage& page, const ShapeRecord& shape, const std::array<Vec2f, 4>& corners,
                      float depth, bool translucent) {
    const PageCoordinates uv = coordinatesOf(page, shape);
    // In the same order as the corners, clockwise from the top left. A caller with another order
    // would get the picture turned or mirrored.
    const std::array<Vec2f, 4> texels = {{{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}}};
    std::array<DriverVertex, 4> vertices{};
    for (size_t corner = 0; corner < vertices.size(); ++corner) {
        vertices[corner] = screenVertex(corners[corner], depth, kOpaqueWhite);
        vertices[corner].u = texels[corner].x;
        vertices[corner].v = texels[corner].y;
    }
    setdriverstate(DriverStateId::AlphaBlend, translucent ? DriverAlphaBlend::On : DriverAlphaBlend::Off);
    DTEX_select(page.texture);
    clipquad(vertices[0], vertices[1], vertices[2], vertices[3]);
}

void drawUntexturedQuad(const std::array<Vec2f, 4>& corners, float depth, uint32_t colour) {
    std::array<DriverVertex, 4> vertices{};
    for (size_t corner = 0; corner < vertices.size(); ++corner)
        vertices[corner] = screenVertex(corners[corner], depth, colour);
    // Selects no texture, as the one from the last textured quad may still be set.
    DTEX_select(nullptr);
    clipquad(vertices[0], vertices[1], vertices[2], vertices[3]);
}

// Gives the corner order that drawTexturedQuad and drawOutline expect: top left, top right, bottom
// right, bottom left.
std::array<Vec2f, 4> rectangleCorners(float x, float y, float width, float height) {
    return {{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
}

// Four driver lines joining the corners in turn, from the top left. The Direct3D driver goes round the other way;
// either way each corner starts one line, so the outline covers the same pixels on every driver.
void drawOutline(const std::array<Vec2f, 4>& corners, float depth, uint32_t colour) {
    constexpr std::array<size_t, 4> kClockwise = {0, 1, 2, 3};
    constexpr std::array<size_t, 4> kAntiClockwise = {0, 3, 2, 1};
    const std::array<size_t, 4>& order = R3D_isd3d() ? kAntiClockwise : kClockwise;
    DTEX_select(nullptr);
    for (size_t line = 0; line < order.size(); ++line) {
        const Vec2f from = corners[order[line]];
        // The remainder closes the outline: after the fourth corner the line runs back to the
        // first.
        const Vec2f to = corners[order[(line + 1) % order.size()]];
        glaven.drawline(screenVertex(from, depth, colour), screenVertex(to, depth, colour));
    }
}

}  // namespace

void FETEX_resetpages() {
    texturePages = {};
}

void FETEX_freepage(int32_t page) {
    if (TexturePage* const found = pageAt(page)) *found = {};
}

void FETEX_freepages() {
    for (int32_t page = 0; page < kTexturePageCount; ++page) {
        if (!texturePages.pages[page].free) FETEX_freepage(page);
    }
}

// Images and textures stay, so the next FETEX_uploadpages loads the same pixels again without
// allocating.
void FETEX_deactivatepages() {
    for (TexturePage& page : texturePages.pages) page.active = false;
}

int32_t FETEX_createpage(int32_t width, int32_t height, int32_t textureRow, PixelFormatCode format, ShapeFile* file) {
    // The first free page wins, so with both free the result is 0.
    const auto free = std::ranges::find_if(texturePages.pages, [](const TexturePage& page) { return page.free; });
    // The caller never holds more than two pages; a third takes the second's place.
    const int32_t index = free == texturePages.pages.end() ? kTexturePageCount - 1
                                                           : static_cast<int32_t>(free - texturePages.pages.begin());
    TexturePage& page = texturePages.pages[index];
    // Replaces the whole record, so no shapes, ids or image of an earlier page remain, and marks
    // it as taken.
    page = {.width = width, .height = height, .textureRow = textureRow, .format = format, .free = false};
    // Must come before the shapes, because FETEX_addshape converts only into an image that exists.
    // A negative size counts as 0, since as a size_t it would become enormous.
    if (R3D_ishardware()) page.image.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0);
    for (int shape = 0; file && shape < shapecount(file); ++shape) {
        // A missing shape is skipped without leaving a gap, so later shapes get a lower index here
        // than in the file. Shapes added this way all have the id 0.
        if (ShapeRecord* const record = getshape(file, shape)) FETEX_addshape(index, *record);
    }
    return index;
}

// Gives -1 for a page outside the table or a full one. The 35th shape gets index 34 and the next
// is refused.
int32_t FETEX_addshape(int32_t page, ShapeRecord& shape, uint32_t id) {
    TexturePage* const found = pageAt(page);
    if (!found || found->shapeCount >= kMaxPageShapes) return -1;
    const int32_t index = found->shapeCount++;
    found->shapes[index] = &shape;
    found->ids[index] = id;
    // In software there is no image, and drawing uses the shape itself.
    if (!found->image.empty()) convertShape(*found, shape);
    return index;
}

int32_t FETEX_findshape(int32_t page, uint32_t id) {
    const TexturePage* const found = pageAt(page);
    if (!found) return -1;
    // With duplicate ids the shape added first is found.
    for (int32_t index = 0; index < found->shapeCount; ++index) {
        if (found->ids[index] == id) return index;
    }
    return -1;
}

void FETEX_uploadpages() {
    if (!R3D_ishardware()) return;
    for (TexturePage& page : texturePages.pages) {
        if (page.free || page.active) continue;
        // A page that was uploaded before keeps its texture, and only its contents are loaded
        // again.
        if (!page.texture)
            page.texture = R3D_alloctexture("PAUSEMENU", page.width, page.height, page.format, ClutFormat::None, 1);
        // If no texture could be had, the page stays inactive and the next call tries again.
        if (!page.texture) continue;
        DTEX_load(page.texture, page.image.data(), nullptr);
        page.active = true;
    }
}

const TexturePage& FETEX_page(int32_t page) {
    // An unknown number gives the nearest page: -1 gives page 0 and 7 gives page 1. The reference
    // points into the table, so its contents change when the page is freed or created anew.
    return texturePages.pages[std::clamp(page, 0, kTexturePageCount - 1)];
}

// The depth is used as it stands, without the default that FETEX_drawshape puts in for
// kDefaultPageDepth, and it has no effect in software.
void FETEX_drawquad(int32_t page, int32_t shape, const std::array<Vec2f, 4>& corners, float depth, bool translucent) {
    const ShapeRecord* const record = shapeAt(page, shape);
    if (!record) return;
    if (drawsOnCard()) return drawTexturedQuad(*pageAt(page), *record, corners, depth, translucent);
    // Software works in whole pixels, and the casts drop the fraction: 10.9 becomes 10.
    std::array<ScreenPoint, 4> points{};
    for (size_t corner = 0; corner < points.size(); ++corner)
        points[corner] = {static_cast<int32_t>(corners[corner].x), static_cast<int32_t>(corners[corner].y)};
    // The whole shape, with the far corners a unit inside its far edges as for every whole picture in software.
    linmapshape(*record, points, translucent ? MapMode::Transparent : MapMode::Copy);
}

void FETEX_drawshape(int32_t page, int32_t shape, float x, float y, float depth, float width, float height,
                     PageDraw mode) {
    const ShapeRecord* const record = shapeAt(page, shape);
    if (!record) return;
    if (depth == kDefaultPageDepth) depth = kUsualDepth;
    const float ownWidth = static_cast<float>(record->width());
    const float ownHeight = static_cast<float>(record->height());
    // Any negative size means the shape's own, and each side is settled separately.
    if (width < 0) width = ownWidth;
    if (height < 0) height = ownHeight;
    // On the card Keyed and Scaled draw alike, both blended; only Opaque turns blending off.
    if (drawsOnCard())
        return drawTexturedQuad(*pageAt(page), *record, rectangleCorners(x, y, width, height), depth,
                                mode != PageDraw::Opaque);
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    // A changed size needs the scaling routine whatever the mode, and Scaled uses it even at the
    // shape's own size. An Opaque shape 64 wide drawn at 128 therefore goes this way.
    if (mode == PageDraw::Scaled || width != ownWidth || height != ownHeight)
        return drawshapescaledhot(*record, px, py, static_cast<int>(width), static_cast<int>(height));
    mode == PageDraw::Keyed ? drawshapekeyclut(*record, px, py) : drawshape(*record, px, py);
}

void FETEX_fillrect(int32_t x, int32_t y, float depth, int32_t width, int32_t height, uint32_t colour) {
    // The marker is itself a valid colour, 0x0000FE, so that one blue cannot be had as a plain
    // fill.
    const bool shadow = colour == kPageShadowColour;
    if (drawsOnCard()) {
        if (depth == kDefaultPageDepth) depth = shadow ? kUsualShadowDepth : kUsualDepth;
        const auto corners = rectangleCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                              static_cast<float>(height));
        // Colours come without alpha, so it is set to full here: 0x00FF00 becomes 0xFF00FF00.
        return drawUntexturedQuad(corners, depth, shadow ? kShadowArgb : 0xFF000000 | colour);
    }
    if (shadow) {
        const std::array<ScreenPoint, 4> points = {{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
        // Without the card a shadow darkens what is already in the window.
        linpolyfill(kPageShadowColour, points, FillMode::Darken);
        return;
    }
    fillrect(x, y, width, height, colourtopixel(colour));
}

void FETEX_drawrect(int32_t x, int32_t y, float depth, int32_t width, int32_t height, uint32_t colour) {
    // drawrect takes the far corner, while fillrect above takes a width and a height.
    if (!drawsOnCard()) return drawrect(x, y, x + width, y + height, colourtopixel(colour));
    // Without a depth the outline lies where a fill does; taken as it stands, -1 would put it behind the eye.
    if (depth == kDefaultPageDepth) depth = kUsualDepth;
    // The corners lie a pixel out, so that the outline surrounds the rectangle rather than covering its edge.
    const auto corners = rectangleCorners(static_cast<float>(x) - 1, static_cast<float>(y) - 1,
                                          static_cast<float>(width) + 2, static_cast<float>(height) + 2);
    // For x 10 and width 20 the lines run at 9 and 31, around the rectangle's 10 to 30.
    drawOutline(corners, depth, 0xFF000000 | colour);
}
