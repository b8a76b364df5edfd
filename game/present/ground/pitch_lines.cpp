/*
 * Turns the pitch markings into screen-space strips. Three parallel arrays hold each point in
 * pitch, camera and screen form: R3DLINE_start reserves them and fills in the markings,
 * R3DLINE_project derives the other two forms for a view, and R3DLINE_draw walks runs of
 * neighbouring points, clips each segment and passes it to a software band or a driver quad. The
 * ground reference points share the arrays, so one projection serves the lines and the floor.
 */
#include "game/present/ground/pitch_lines.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/match_setup.h"
#include "game/present/ground/line_bands.h"
#include "game/present/ground/line_points.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/fixed_projection.h"

namespace {

constexpr size_t kPointCount = kMarkingPointCount + kGroundReferenceCount;
// This marker is 2048 pixels in 16.16, which lies within kFarthestDrawnX, so isDrawable has to
// compare with it as well as test the range.
constexpr ScreenPoint kOffScreen = {0x8000000, 0x8000000};
constexpr int64_t kScreenReach = 32768;  // pixels: a point this far out or farther does not fit 16.16
constexpr int32_t kFarthestDrawnX = 3000 * kFixedOne;

constexpr int32_t kSoftwareLineWidth = 5;  // pitch units
constexpr int32_t kDriverLineWidth = 2;
constexpr int32_t kThinnestBand = kFixedOne / 8;
constexpr float kThinnestHalfQuad = 0.6f;
constexpr int32_t kLineDepthBias = 2000;

// On a PowerVR card, lines this far away would sink into the grass.
constexpr float kSinkingRhw = 6.25e-5f;
// A quarter of kSinkingRhw: a vertex at 6e-5 is raised to 7.5625e-5.
constexpr float kRhwLift = 1.5625e-5f;

// One index means the same point in all three spans. The markings come first and the ground
// references follow from kMarkingPointCount on.
struct PitchLines {
    std::span<Vec3> points;
    std::span<Vec3> cameraPoints;
    std::span<ScreenPoint> screenPoints;
    AntiAliasTable* blendTable = nullptr;
    uint32_t fullColour = 0;
    uint32_t faintColour = 0;
    TextureCorners corners;
};

PitchLines lines;

struct Segment {
    ProjectedGroundPoint from;
    ProjectedGroundPoint to;
};

// Whole pixels, kept as 16.16.
ScreenPoint projectPoint(const Vec3& point) {
    // Rejects points at or behind the eye, which also keeps zero out of the division below.
    if (point.z < 1) return kOffScreen;
    const auto onScreen = [&](int64_t coordinate, int32_t scale, int64_t centre) {
        return coordinate * scale / point.z + centre;
    };
    const int64_t x = onScreen(point.x, fixedprojection.xscale, fixedprojection.centrex);
    const int64_t y = onScreen(point.y, fixedprojection.yscale, fixedprojection.centrey);
    if (std::max(std::abs(x), std::abs(y)) >= kScreenReach) return kOffScreen;
    return {static_cast<int32_t>(x * kFixedOne), static_cast<int32_t>(y * kFixedOne)};
}

ProjectedGroundPoint projected(size_t index) {
    return {lines.cameraPoints[index], lines.screenPoints[index]};
}

// Keeps the part of the segment where `clearance` is not negative; false when there is none.
template <typename Clearance>
bool clip(Segment& segment, Clearance clearance) {
    // With both ends on the same side there is nothing to cut: the segment is kept or refused
    // whole, and its projected points stay as they are.
    const bool fromIsOut = clearance(segment.from.camera) < 0;
    const bool toIsOut = clearance(segment.to.camera) < 0;
    if (fromIsOut == toIsOut) return !fromIsOut;

    ProjectedGroundPoint& outside = fromIsOut ? segment.from : segment.to;
    const Vec3 inside = (fromIsOut ? segment.to : segment.from).camera;
    const int64_t room = clearance(inside);
    // The inside end has room of at least 0 and the outside end less than 0, so this is never
    // zero. With clearances of 30 inside and -10 outside, whole is 40 and the outside end moves to
    // 30/40 of the way from the inside one.
    const int64_t whole = room - clearance(outside.camera);
    for (const auto axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        outside.camera.*axis =
            inside.*axis + static_cast<int32_t>((outside.camera.*axis - inside.*axis) * room / whole);
    }
    // Cutting exactly at the near plane, or rounding, can leave the depth at the limit or just
    // short of it, so it is lifted strictly beyond. The end has moved, so its screen point must be
    // worked out again.
    outside.camera.z = std::max(outside.camera.z, kLineNearDepth + 1);
    outside.screen = projectPoint(outside.camera);
    return true;
}

bool clipToNearPlane(Segment& segment) {
    return clip(segment, [](const Vec3& point) { return point.z - kLineNearDepth; });
}

// Keeps x between -z and z, a wedge of 90 degrees, so that a long line with an end far to the side
// is shortened instead of being refused by isDrawable. The second cut works on what the first one
// left.
bool clipToSides(Segment& segment) {
    return clip(segment, [](const Vec3& point) { return point.z - point.x; }) &&
           clip(segment, [](const Vec3& point) { return point.z + point.x; });
}

bool isDrawable(const ProjectedGroundPoint& end) {
    return end.screen != kOffScreen && std::abs(end.screen.x) <= kFarthestDrawnX;
}

// A line seen end-on keeps its width, and one that runs across the view narrows with the angle that it is seen at.
std::pair<int32_t, int32_t> screenWidths(const Segment& segment, int32_t width, int32_t eyeHeight) {
    // Halved before subtracting because two 16.16 coordinates near opposite ends of the range
    // would overflow 32 bits. The angle does not change.
    const int32_t dx = segment.to.screen.x / 2 - segment.from.screen.x / 2;
    const int32_t dy = segment.to.screen.y / 2 - segment.from.screen.y / 2;
    // 0 for a line that is level on the screen and kFixedOne for an upright one. A level line is
    // scaled by eye height over depth: from 200 units up and 1000 away it gets a fifth of its
    // end-on width.
    const int32_t steepness = std::abs(fixsin(fixatan2(dy, dx)));
    const auto widthAt = [&](int32_t depth) {
        // The segment must already be clipped to the near plane, because its depth is the divisor.
        const auto endOn = static_cast<int32_t>(int64_t{width} * matchview.xScale / depth);
        return fixmul(endOn, fixlerp(fixdiv(eyeHeight, depth), kFixedOne, steepness));
    };
    return {widthAt(segment.from.camera.z), widthAt(segment.to.camera.z)};
}

std::pair<BandEnd, BandEnd> bandEnds(const Segment& segment) {
    const auto [fromWidth, toWidth] = screenWidths(segment, kSoftwareLineWidth, framecamera.eye.y);
    return {{segment.from.screen, std::max(fromWidth, kThinnestBand)},
            {segment.to.screen, std::max(toWidth, kThinnestBand)}};
}

void R3DLINE_band(const Segment& segment) {
    const auto [from, to] = bandEnds(segment);
    R3DLINE_raster(from, to, *lines.blendTable);
}

void R3DLINE_edgeband(const Segment& segment) {
    const auto [from, to] = bandEnds(segment);
    R3DLINE_edgeraster(from, to, *lines.blendTable, BandSide::Right);
}

void R3DLINE_quad3d(const Segment& segment) {
    if (isShorterThanPixel(segment.from.screen, segment.to.screen)) return;
    const auto [fromWidth, toWidth] =
        screenWidths(segment, kDriverLineWidth, framecamera.eye.y * kWorldUnitsPerPitchUnit);
    const auto pixels = [](int32_t fixed) { return static_cast<float>(fixed) / kFixedOne; };
    // The wider end decides. At 1 pixel wide its half is 0.5, below 0.6, so the line turns faint;
    // the corners are still pushed out to 0.6 on each side, and the lower alpha makes up for the
    // extra width.
    const uint32_t colour =
        pixels(std::max(fromWidth, toWidth)) / 2 < kThinnestHalfQuad ? lines.faintColour : lines.fullColour;
    // An upright line is widened sideways and any other up and down, so only one coordinate of
    // each corner moves.
    const bool vertical = isMostlyVertical(segment.from.screen, segment.to.screen);

    const auto corner = [&](int index, const ProjectedGroundPoint& end, int32_t width, float side) {
        Vec2f point = {pixels(end.screen.x), pixels(end.screen.y)};
        (vertical ? point.x : point.y) += side * std::max(pixels(width) / 2, kThinnestHalfQuad);
        DriverVertex vertex = screenVertex(point, static_cast<float>(end.camera.z * kWorldUnitsPerPitchUnit), colour);
        if (R3D_ispowervr() && vertex.rhw < kSinkingRhw) vertex.rhw += kRhwLift;
        vertex.u = lines.corners.u[index];
        vertex.v = lines.corners.v[index];
        return vertex;
    };
    // The sides go -1, 1 at one end and 1, -1 at the other, so that the corners run round the
    // outline without crossing.
    clipquad(corner(0, segment.from, fromWidth, -1), corner(1, segment.from, fromWidth, 1),
             corner(2, segment.to, toWidth, 1), corner(3, segment.to, toWidth, -1));
}

// Switching off sets fixed values instead of restoring what was there before, so each begin needs
// its end before anything else is drawn.
void setLineStates(bool on) {
    setdriverstate(DriverStateId::Filter, on ? DriverFilter::Nearest : DriverFilter::Bilinear);
    if (R3D_notnvidia()) setdriverstate(DriverStateId::AntiAlias, on);
    if (R3D_isd3d()) on ? R3D_fogoff() : R3D_fogon();
    setdriverstate(DriverStateId::SceneDepthBias, on ? kLineDepthBias : 0);
    setdriverstate(DriverStateId::PvrVertexAlpha, on);
    setdriverstate(DriverStateId::PvrBackdrop, on);
}

void R3DLINE_begin3d() {
    DTEX_select(nullptr);
    setLineStates(true);
}

void R3DLINE_end3d() {
    setLineStates(false);
}

enum class RunShape { Curved, Straight };

void drawRuns(std::span<const size_t> runs, RunShape shape, void (*draw)(const Segment&)) {
    // Each entry is the first point of a run and the next entry is its end, so the last one only
    // closes the list. With 0, 4, 6 the segments are 0-1, 1-2, 2-3 and 4-5, and nothing joins 3 to
    // 4.
    for (size_t run = 0; run + 1 < runs.size(); ++run) {
        for (size_t index = runs[run]; index + 1 < runs[run + 1]; ++index) {
            Segment segment = {projected(index), projected(index + 1)};
            // The near plane comes first, so the side cuts work only on points in front of the
            // eye. Curves skip the side cuts, and a piece of one with an undrawable end is left
            // out.
            if (!clipToNearPlane(segment) || (shape == RunShape::Straight && !clipToSides(segment))) continue;
            if (isDrawable(segment.from) && isDrawable(segment.to)) draw(segment);
        }
    }
}

void R3DLINE_colours() {
    const uint32_t colour = scenesettings.parameters.lineColour;
    if (!R3DPIPE_is3d()) {
        purgememadr(lines.blendTable);
        // The line colour is first replaced by its nearest palette entry, so the table blends
        // towards a colour that the screen can show.
        const uint32_t nearest = R3DPAL_game()[R3DPAL_nearestindex(colour & ~kOpaqueAlpha)];
        lines.blendTable = R3DWTHR_antialias(nearest & ~kOpaqueAlpha, R3DPAL_gamergb());
        return;
    }
    const bool neverFaint = R3D_ispowervr() && R3DSTAD_current().variant >= static_cast<int32_t>(Weather::HeavyRain);
    lines.fullColour = colour;
    // Halves the alpha and keeps the colour: 0xFFE0E0E0 becomes 0x7FE0E0E0.
    lines.faintColour = neverFaint ? colour : (colour >> 25 << 24) | (colour & ~kOpaqueAlpha);
}

// Blends each channel separately. Level 0 gives `from` and kAntiAliasLevels gives `to`; in
// between, each channel stays between its two ends, so it cannot spill into its neighbour. The
// alpha of the result is 0.
uint32_t shadeBetween(uint32_t from, uint32_t to, int level) {
    uint32_t shade = 0;
    for (const int shift : {0, 8, 16}) {
        const int start = uint8_t(from >> shift);
        shade |= (start + (uint8_t(to >> shift) - start) * level / kAntiAliasLevels) << shift;
    }
    return shade;
}

}  // namespace

void R3DLINE_addcolours() {
    if (R3DPIPE_is3d()) return;
    const ShapeRecord* turf = getshape(MDATA_getparts(MatchRow::Turf), 0);
    if (!turf) return;
    const uint32_t grass = SHP_palette(*turf).colour(1);
    // Starts at 1 because level 0 would be the grass colour itself.
    for (int level = 1; level <= kAntiAliasLevels; ++level) {
        R3DPAL_histadd(shadeBetween(grass, scenesettings.parameters.lineColour, level), ColourPriority::Removable);
    }
}

void R3DLINE_start() {
    R3DLINE_free();
    lines = {.points = reservearray<Vec3>("LCOORD", kPointCount, kMemLargest),
             .cameraPoints = reservearray<Vec3>("LWCOORD", kPointCount, kMemLargest),
             .screenPoints = reservearray<ScreenPoint>("LSCOORD", kPointCount, kMemLargest)};
    // Fills only the markings. The reference slots wait for R3DLINE_setreferences, which therefore
    // has to be called after this.
    R3DLINE_points(matchsnapshot, lines.points.first<kMarkingPointCount>());
    if (const TextureEntry* picture = R3DPIPE_is3d() ? R3DSHAD_find("lin1") : nullptr) lines.corners = picture->corners;
    R3DLINE_colours();
}

void R3DLINE_free() {
    purgememadr(lines.points.data());
    purgememadr(lines.cameraPoints.data());
    purgememadr(lines.screenPoints.data());
    purgememadr(lines.blendTable);
    // Empties the spans too, so a later R3DLINE_project has no points to visit and no freed
    // address is kept.
    lines = {};
}

void R3DLINE_project(const Matrix34& view) {
    FixedMatrix rotation;
    std::ranges::transform(view.m, rotation.begin(), [](float entry) { return roundSaturated(entry * kFixedOne); });
    for (size_t index = 0; index < lines.points.size(); ++index) {
        const Vec3& point = lines.points[index];
        const auto column = [&](int axis, float translation) {
            // 16.16 entries times whole units give a 16.16 sum. Shifting after adding rounds down
            // only once: 0.5 times 101 gives 50, and 0.5 times -101 gives -51.
            const int64_t sum = smul64(rotation[axis], point.x) + smul64(rotation[3 + axis], point.y) +
                                smul64(rotation[6 + axis], point.z);
            return static_cast<int32_t>((sum >> 16) + roundSaturated(translation));
        };
        lines.cameraPoints[index] = {column(0, view.t.x), column(1, view.t.y), column(2, view.t.z)};
        lines.screenPoints[index] = projectPoint(lines.cameraPoints[index]);
    }
}

void R3DLINE_draw() {
    const bool onDriver = R3DPIPE_is3d();
    if (onDriver) R3DLINE_begin3d();
    drawRuns(kCurveRuns, RunShape::Curved, onDriver ? R3DLINE_quad3d : R3DLINE_edgeband);
    drawRuns(kStraightRuns, RunShape::Straight, onDriver ? R3DLINE_quad3d : R3DLINE_band);
    if (onDriver) R3DLINE_end3d();
}

// The arrays must exist by now. The camera and screen forms of these points are current only after
// the next R3DLINE_project.
void R3DLINE_setreferences(std::span<const Vec3, kGroundReferenceCount> points) {
    std::ranges::copy(points, lines.points.begin() + kMarkingPointCount);
}

ProjectedGroundPoint R3DLINE_reference(size_t index) {
    return projected(kMarkingPointCount + index);
}
