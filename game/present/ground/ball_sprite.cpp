/*
 * Draws the ball as a flat picture centred one radius above its position, on two paths. In 3D the
 * pictures take over the shapes of existing texture entries and are drawn at once as quads; in
 * software a marker quad joins the batch and the pipeline is given R3DBALL_draw to paint the
 * picture. R3DBALL_setstate must come before R3DBALL_project, whose radius and camera-space centre
 * both the picture and the shadow read.
 */
#include "game/present/ground/ball_sprite.h"

#include <algorithm>

#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/stadium_record.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/frame.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/scaled.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int kFrameCount = 12;
constexpr int32_t kFrameMask = 0x0F;
constexpr float kNearestDepth = 1;
constexpr float kSpriteInset = 4;  // world units by which the picture is smaller than the radius
constexpr float kFarthestPixel = 32767;

struct BallSprite {
    Vec3f position;
    int32_t frameCode = 0;
    float radius = 0;
    Vec3f top;  // in camera space
    TextureEntry* shadow = nullptr;
    std::array<TextureEntry*, kFrameCount> entries{};  // on the 3D path
    std::array<ShapeRecord*, kFrameCount> shapes{};    // in software, as are the rest
    std::array<ShapeRecord*, kFrameCount> mirroredShapes{};
    std::span<uint8_t> mirroredFile;
    PCOB* marker = nullptr;  // one quad that holds the ball's place in a batch
};

BallSprite sprite;

// A far ball is drawn larger than it is, or it would be lost.
float radiusAt(float distance) {
    constexpr float kFar = 10000;
    constexpr float kMiddle = 7000;
    return distance > kFar ? 44 : distance > kMiddle ? 40 : 36;
}

void takeOverEntries(ShapeFile* file) {
    for (int frame = 0; frame < kFrameCount; ++frame) {
        const std::string name = formattext("bl%.2d", frame);
        TextureEntry* entry = R3DSHAD_find(name);
        ShapeRecord* shape = findshape(file, name);
        if (!entry) return;
        if (!shape) return MDATA_reportdamaged(MatchRow::BallShapes);
        // The new picture takes the old one's place in the texture, so that place must be read
        // before the entry is pointed at the new shape.
        shape->setPosition(entry->shape->x(), entry->shape->y());
        entry->shape = shape;
        sprite.entries[frame] = entry;
    }
}

void loadSoftwareFrames(ShapeFile* file) {
    // Rows are reversed in a copy, because the plain frames are used straight from the file.
    sprite.mirroredFile = R3DOBJ_copyblock("BFSH", MDATA_get(MatchRow::BallShapes), kMemLow);
    ShapeFile* copy = asShapeFile(sprite.mirroredFile);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        ShapeRecord* shape = getshape(copy, frame);
        // Reversing bytes mirrors a row only if each byte is one pixel. From a damaged frame
        // onward both lists stay null, and those frames draw nothing.
        if (!shape || shape->packed() || shapebpp(*shape) != 8) return MDATA_reportdamaged(MatchRow::BallShapes);
        // Only the width is reversed, so padding stays at the end of its row: 1 2 3 pad becomes 3
        // 2 1 pad.
        for (int y = 0; y < shape->height(); ++y)
            std::ranges::reverse(std::span(shape->pixels() + y * shaperowbytes(*shape), shape->width()));
        sprite.mirroredShapes[frame] = shape;
        sprite.shapes[frame] = getshape(file, frame);
    }
}

PCOB* buildMarker() {
    const ModelNode quad{
        .name = "ball", .vertices = std::vector<Vec3f>(4), .polygons = {{.corners = {{0}, {1}, {2}, {3}}}}};
    return R3DOBJ_build({.textures = {{"ball", DrawKind::Ball}}, .nodes = {quad}}, CullMode::None, kMemLow);
}

uint32_t R3DBALL_light() {
    return R3DPARM_ramp(scenesettings.parameters.ballRamp, R3DPITCH_brightness(sprite.position));
}

void R3DBALL_drawsprite(int32_t frameCode, Vec2f topLeft, Vec2f bottomRight) {
    const bool mirrored = (frameCode & kBallSpriteMirrored) != 0;
    // The mask lets 12 to 15 through, and these show the last picture, 11.
    const int frame = std::min(frameCode & kFrameMask, kFrameCount - 1);
    if (const TextureEntry* entry = sprite.entries[frame]) {
        // Swapping the sides mirrors the picture but also reverses the quad's winding, so culling
        // has to be off.
        if (mirrored) std::swap(topLeft.x, bottomRight.x);
        R3DSPR_setcolour(R3DBALL_light());
        setdriverstate(DriverStateId::Cull, DriverCull::None);
        R3DSPR_drawquad(*entry, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, sprite.top.z);
        R3DSPR_setcolour(kSpriteWhite);
    } else if (const ShapeRecord* shape = (mirrored ? sprite.mirroredShapes : sprite.shapes)[frame]) {
        const auto pixel = [](float value) {
            return roundSaturated(std::clamp(value, -kFarthestPixel, kFarthestPixel));
        };
        // The size is the difference of the rounded edges, so the far edge lands where it would
        // round by itself: 10.4 to 20.6 starts at 10 with a width of 11.
        drawshapescaled(*shape, pixel(topLeft.x), pixel(topLeft.y), pixel(bottomRight.x) - pixel(topLeft.x),
                        pixel(bottomRight.y) - pixel(topLeft.y));
    }
}

Vec3f shadowCentre(const Vec3f& light) {
    const Vec3f& ball = sprite.position;
    // Extends the line from the light through the ball down to the grass. With the light at x 0
    // and height 1000, and the ball at x 400 and height 200, the factor is 200 / 800 = 0.25 and
    // the shadow falls at x 500. At equal heights the line never comes down, so the shadow goes
    // right below the ball.
    const float beyondBall = ball.y == light.y ? 0 : ball.y / (light.y - ball.y);
    return {ball.x + (ball.x - light.x) * beyondBall, 0, ball.z + (ball.z - light.z) * beyondBall};
}

}  // namespace

void R3DBALL_init() {
    MDATA_setname(MatchFile::BallShapes, isSpecialMatch() ? "b08_10.fsh" : "b08_90.fsh");
}

void R3DBALL_load() {
    sprite = {.shadow = R3DSHAD_find("bsha")};
    ShapeFile* file = MDATA_getparts(MatchRow::BallShapes);
    if (R3DPIPE_is3d()) return takeOverEntries(file);
    loadSoftwareFrames(file);
    sprite.marker = buildMarker();
    R3DPIPE_setballdrawer(R3DBALL_draw);
}

void R3DBALL_start() {
    for (const auto& frames : {sprite.shapes, sprite.mirroredShapes}) {
        for (ShapeRecord* frame : frames) {
            // The first frame's palette serves for all. It exists if any frame does, as both lists
            // are filled together from frame 0; in 3D both are empty and nothing happens.
            if (frame) R3DPAL_remapwith(*frame, *sprite.shapes.front());
        }
    }
}

void R3DBALL_free() {
    // Only the mirrored copy and the marker were made here, so only they are released.
    purgememadr(sprite.mirroredFile.data());
    R3DOBJ_free(sprite.marker);
    sprite = {};
}

void R3DBALL_setstate(const Vec3& position, int32_t frameCode) {
    sprite.position = toWorld(position.x, position.y, position.z);
    sprite.frameCode = frameCode;
}

Vec3f R3DBALL_position() {
    return sprite.position;
}

float R3DBALL_project(const Matrix34& view) {
    sprite.radius = radiusAt(veclength(R3DMATH_transform(view, sprite.position)));
    sprite.top = R3DMATH_transform(view, sprite.position + Vec3f{.y = sprite.radius});
    return sprite.top.z;
}

void R3DBALL_drawshadow(const Matrix34& view) {
    const std::span<const Vec3f> lights = R3DPLYR_lights();
    if (sprite.top.z < kNearestDepth || lights.empty() || !sprite.shadow) return;

    const Vec3f centre = shadowCentre(lights.front());
    const float radius = sprite.radius;
    std::array<Vec3f, 4> corners = {centre + Vec3f{-radius, 0, radius}, centre + Vec3f{radius, 0, radius},
                                    centre + Vec3f{radius, 0, -radius}, centre + Vec3f{-radius, 0, -radius}};
    std::array<Vec2f, 4> screen;
    R3DMATH_transform(view, corners, corners);
    // A corner behind the eye would throw the shadow across the screen.
    if (std::ranges::min(corners, {}, &Vec3f::z).z < kNearestDepth) return;
    R3DMATH_projectpoints(corners, screen);

    R3DSPR_setcolour(scenesettings.parameters.ballShadowColour);
    R3DSPR_drawpolyany(*sprite.shadow, screen, corners, MapMode::Shadow);
    R3DSPR_setcolour(kSpriteWhite);
}

void R3DBALL_draw() {
    if (sprite.top.z < kNearestDepth) return;
    // Offsets in camera space keep the picture facing the viewer. A radius of 36 puts its edges 32
    // units from the centre.
    const Vec3f toCorner = Vec3f{1, -1, 0} * (sprite.radius - kSpriteInset);
    R3DBALL_drawsprite(sprite.frameCode, R3DMATH_project(sprite.top - toCorner),
                       R3DMATH_project(sprite.top + toCorner));
}

void R3DBALL_drawagain(const Matrix34& view) {
    if (R3DPIPE_is3d()) {
        R3DBALL_draw();
    } else if (sprite.marker && R3DBALL_project(view) >= 0) {
        // All four corners fall on one point, so the quad has no area and only gives the ball a
        // depth to be sorted by.
        std::ranges::fill(sprite.marker->firstPart->vertices, sprite.position);
        R3DPIPE_drawrigid(*sprite.marker, view);
    }
    R3DARROW_draw(view, false);
}
