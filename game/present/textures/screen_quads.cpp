/*
 * Draws pictures and flat shapes by turning a screen outline into four driver vertices, or three
 * for a triangle, and passing them to the clipper with a texture selected or none. The textured
 * routines share the tint in spriteColour, except the blended ones, which bring their own white
 * and alpha. Flat shapes carry their colour in the vertices and have vertex alpha switched on just
 * for their own draw. The routines for both back ends ask R3DPIPE_is3d first and, in software,
 * draw the entry's shape instead of its texture.
 */
#include "game/present/textures/screen_quads.h"

#include <algorithm>

#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/dynamic_textures.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/scaled.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

namespace {

constexpr double kDepthScale = 1.6666944449074153e-05;
constexpr float kSpriteDepth = 5;
constexpr float kFlatDepth = 8;
// The alpha is 0x63, 99 of 255, so a little over a third of what lies behind is covered.
constexpr uint32_t kTranslucentBlack = 0x63000000;

using Outline = std::array<Vec2f, 4>;
using QuadVertices = std::array<DriverVertex, 4>;

// Keeps its value from one draw to the next, so a caller that tints one picture tints the later
// ones too until it sets white again.
uint32_t spriteColour = kSpriteWhite;

Outline rectangle(float x0, float y0, float x1, float y1) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

// The size comes from the shape and not from the texture, so the entry needs its shape in 3D as
// well.
Outline shapeRectangle(const TextureEntry& entry, float x, float y) {
    return rectangle(x, y, x + static_cast<float>(entry.shape->width()), y + static_cast<float>(entry.shape->height()));
}

// Without camera points every corner has the one depth.
QuadVertices quadVertices(std::span<const Vec2f, 4> screen, std::span<const Vec3f> camera, float depth,
                          uint32_t colour) {
    QuadVertices vertices;
    for (size_t corner = 0; corner < vertices.size(); ++corner) {
        vertices[corner] = screenVertex(screen[corner], camera.empty() ? depth : camera[corner].z, colour);
    }
    return vertices;
}

void drawTextured(const TextureEntry& entry, QuadVertices vertices, int32_t quarterTurns = 0) {
    for (int32_t corner = 0; corner < std::ssize(vertices); ++corner) {
        // Turning the picture clockwise means reading its corners backwards: after one turn the
        // screen's top right, corner 1, takes the texture's top left. The mask also wraps negative
        // sums, as -1 & 3 is 3.
        const int32_t source = (corner + CornerTopLeft - quarterTurns) & 3;
        vertices[corner].u = entry.corners.u[source];
        vertices[corner].v = entry.corners.v[source];
    }
    DTEX_select(entry.texture);
    clipquad(vertices[0], vertices[1], vertices[2], vertices[3]);
}

// The state is switched off afterwards, not put back to what it was, so a nested use would end the
// outer one early.
template <typename Draw>
void withVertexAlpha(Draw draw) {
    setdriverstate(DriverStateId::PvrVertexAlpha, true);
    draw();
    setdriverstate(DriverStateId::PvrVertexAlpha, false);
}

void fillOutline(const Outline& outline, float depth, uint32_t colour) {
    const QuadVertices vertices = quadVertices(outline, {}, depth, colour);
    // These vertices have no texture coordinates, so no texture may stay selected from an earlier
    // draw.
    DTEX_select(nullptr);
    withVertexAlpha([&] { clipquad(vertices[0], vertices[1], vertices[2], vertices[3]); });
}

void mapInSoftware(const TextureEntry& entry, std::span<const Vec2f, 4> screen, MapMode mode, int32_t quarterTurns) {
    std::array<ScreenPoint, 4> corners;
    for (int32_t corner = 0; corner < std::ssize(corners); ++corner) {
        // Here the screen points move forward where drawTextured moves the texture's corners back,
        // which turns the picture the same way. After one turn the first corner lands on
        // screen[1], the top right.
        const Vec2f& point = screen[(corner + quarterTurns) & 3];
        corners[corner] = {roundSaturated(point.x), roundSaturated(point.y)};
    }
    linmapshape(*entry.shape, corners, mode);
}

}  // namespace

DriverVertex screenVertex(Vec2f point, float depth, uint32_t colour) {
    // A point in the plane of the eye counts as just behind it, where the clipper cuts it off.
    constexpr float kJustBehind = -0.001f;
    // The replacement also keeps the division below defined: it gives an rhw of -1000.
    if (depth == 0) depth = kJustBehind;
    // z grows in proportion to the depth and reaches about 1 at 59,999, while rhw is the
    // reciprocal, so a depth of 5 gives 0.2.
    return {
        .x = point.x, .y = point.y, .z = static_cast<float>(depth * kDepthScale), .rhw = 1 / depth, .colour = colour};
}

void R3DSPR_setcolour(uint32_t colour) {
    spriteColour = colour;
}

void R3DSPR_drawquad(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth) {
    drawTextured(entry, quadVertices(rectangle(x0, y0, x1, y1), {}, depth, spriteColour));
}

void R3DSPR_drawpoly(const TextureEntry& entry, std::span<const Vec2f, 4> screen, std::span<const Vec3f, 4> camera) {
    // The depth of 0 is never used, because the camera points supply one for each corner.
    drawTextured(entry, quadVertices(screen, camera, 0, spriteColour));
}

void R3DSPR_drawblend(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth, uint8_t alpha) {
    const uint32_t colour = makeArgb(alpha, 0xFF, 0xFF, 0xFF);
    withVertexAlpha([&] { drawTextured(entry, quadVertices(rectangle(x0, y0, x1, y1), {}, depth, colour)); });
}

void R3DSPR_draw(const TextureEntry& entry, int32_t x, int32_t y, bool keyed) {
    // Only software looks at `keyed`, and only 3D applies the tint.
    if (!R3DPIPE_is3d()) return keyed ? drawshapekey(*entry.shape, x, y) : drawshapeclut(*entry.shape, x, y);
    const Outline outline = shapeRectangle(entry, static_cast<float>(x), static_cast<float>(y));
    drawTextured(entry, quadVertices(outline, {}, kSpriteDepth, spriteColour));
}

void R3DSPR_drawpolyany(const TextureEntry& entry, std::span<const Vec2f, 4> screen, std::span<const Vec3f, 4> camera,
                        MapMode softwareMode) {
    R3DPIPE_is3d() ? R3DSPR_drawpoly(entry, screen, camera) : mapInSoftware(entry, screen, softwareMode, 0);
}

void R3DSPR_drawrotated(const TextureEntry& entry, float x, float y, std::span<const Vec3f> camera,
                        MapMode softwareMode, int32_t quarterTurns) {
    const Outline outline = shapeRectangle(entry, x, y);
    if (!R3DPIPE_is3d()) return mapInSoftware(entry, outline, softwareMode, quarterTurns);
    std::array<Vec3f, 4> turned{};
    if (!camera.empty()) std::ranges::rotate_copy(camera, camera.begin() + (quarterTurns & 3), turned.begin());
    // With no camera points the span is empty, and quadVertices then gives all corners kFlatDepth.
    drawTextured(entry, quadVertices(outline, std::span(turned).first(camera.size()), kFlatDepth, spriteColour),
                 quarterTurns);
}

void R3DSPR_drawblendany(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth,
                         uint8_t alpha) {
    if (R3DPIPE_is3d()) return R3DSPR_drawblend(entry, x0, y0, x1, y1, depth, alpha);
    // Software makes no use of the depth or the alpha. The size is rounded from the difference and
    // not from the rounded edges, so it does not change as the picture moves: 0 to 10.4 and 0.3 to
    // 10.7 are both 10 wide.
    drawshapescaled(*entry.shape, roundSaturated(x0), roundSaturated(y0), roundSaturated(x1 - x0),
                    roundSaturated(y1 - y0));
}

void R3DSPR_fillquad(uint32_t colour, std::span<const ScreenPoint, 4> points) {
    Outline outline;
    std::ranges::transform(points, outline.begin(), [](ScreenPoint point) {
        return Vec2f{static_cast<float>(point.x), static_cast<float>(point.y)};
    });
    // As a signed number a colour is negative when its alpha is 0x80 or more, so 0x7F is the
    // strongest alpha that a caller's own colour can have here.
    fillOutline(outline, kFlatDepth, static_cast<int32_t>(colour) < 0 ? kTranslucentBlack : colour);
}

// Unlike R3DSPR_fillquad this passes the colour on unchanged, whatever its alpha.
void R3DSPR_fillrect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float depth) {
    fillOutline(rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                          static_cast<float>(y + height)),
                depth, colour);
}

void R3DSPR_filltri(uint32_t colour, std::span<const Vec2f, 3> screen, std::span<const Vec3f, 3> camera) {
    R3DSPR_shadetri(std::array{colour, colour, colour}, screen, camera);
}

void R3DSPR_shadetri(std::span<const uint32_t, 3> colours, std::span<const Vec2f, 3> screen,
                     std::span<const Vec3f, 3> camera) {
    const auto vertex = [&](int corner) { return screenVertex(screen[corner], camera[corner].z, colours[corner]); };
    DTEX_select(nullptr);
    withVertexAlpha([&] { cliptri(vertex(0), vertex(1), vertex(2)); });
}
