/*
 * Casts the grass onto the screen row by row. The projected reference points tell where the grass
 * begins, RowCaster turns each row into a start and a step across the tile, and a filler chosen
 * for the view's size writes the pixels. R3DLINE_project must have run for the same camera, or the
 * first row will not match the rows cast from it.
 */
#include <algorithm>
#include <optional>

#include "game/present/ground/floor_spans.h"
#include "game/present/ground/line_points.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr size_t kBoundingReferences = 9;
constexpr int32_t kLeastRayDrop = 6000;  // 16.16; flatter rays run along the horizon
constexpr int kDoubledScreenWidth = 640;
constexpr int kAlongShift = 6;  // from 16.16 pitch units to u

// `rows` is how many screen rows one call of `fill` covers, and the drawing loop advances by it.
struct SpanFiller {
    void (*fill)(const FloorSpan&);
    int rows;
};

SpanFiller chooseFiller(bool lowDetail) {
    if (matchview.width % kFloorSpanBlock != 0) return {R3DSPAN_full, 1};
    if (matchview.screenWidth != kDoubledScreenWidth) return {R3DSPAN_full40, 1};
    return lowDetail ? SpanFiller{R3DSPAN_double2rows, 2} : SpanFiller{R3DSPAN_double, 1};
}

// Leaves an even number of rows to the bottom of the view.
std::optional<int> firstRow() {
    // The bounds start inside out, so they stay that way when no reference point falls into the
    // view.
    int32_t top = matchview.bottom() << 16;
    int32_t bottom = matchview.top() << 16;
    for (size_t index = 0; index < kBoundingReferences; ++index) {
        const ProjectedGroundPoint point = R3DLINE_reference(index);
        // A point this near has no usable screen position; the grass then runs on under the
        // camera, to the bottom of the view.
        if (point.camera.z < kLineNearDepth) {
            bottom = matchview.bottom() << 16;
        } else if (point.screen.y < top) {
            top = point.screen.y;
        } else {
            bottom = std::max(bottom, point.screen.y);
        }
    }
    // `bottom` only decides whether any grass shows, as drawing runs to the bottom of the view
    // anyway.
    if (top >= bottom) return std::nullopt;
    const int first = std::max(top >> 16, matchview.top());
    // With the view ending at 480 and grass from 101, 379 rows remain, so it starts at 102. A
    // filler of two rows then never writes below the view.
    return first + (matchview.bottom() - first) % 2;
}

// The camera has no roll, so each row of the screen is a straight line on the grass with even steps.
class RowCaster {
public:
    RowCaster() {
        fixsincos(-framecamera.pitch, sinDown_, cosDown_);
        fixsincos(framecamera.heading, sinHeading_, cosHeading_);
    }

    std::optional<FloorSpan> cast(int y) const {
        const int32_t belowCentre = y - matchview.screenHeight / 2;
        // The ray through this row, split into its level and its downward part, both in 16.16
        // pixels.
        const int32_t ahead = fixmul(matchview.xScale, cosDown_) - sinDown_ * belowCentre;
        const int32_t drop = fixmul(matchview.xScale, sinDown_) + cosDown_ * belowCentre;
        // Also refuses rays that rise above the horizon, and keeps the divisor below positive.
        if (drop <= kLeastRayDrop) return std::nullopt;

        const Vec3& eye = framecamera.eye;
        // Eye height over drop in 16.16. From 300 units up with a drop of 100 pixels, each pixel
        // covers 3 units: the division gives 12288, and times 16 that is 196608.
        const auto unitsPerPixel = static_cast<int32_t>((int64_t{eye.y} << 28) / drop * 16);
        const int64_t stepAcross = fixmul(cosHeading_, unitsPerPixel);
        const int64_t stepAlong = fixmul(sinHeading_, unitsPerPixel);
        const int32_t left = matchview.left() - matchview.screenWidth / 2;
        // Starts at the eye, goes forward by `ahead` and then sideways to the left edge of the
        // view. u follows z, and v follows x with its sign turned.
        const int64_t z = int64_t{eye.z} * kFixedOne + fixmul(stepAcross, ahead) + left * stepAlong;
        const int64_t minusX = fixmul(stepAlong, ahead) - int64_t{eye.x} * kFixedOne - left * stepAcross;
        return FloorSpan{.row = currentwindow.pixelAddress(matchview.left(), y),
                         .pitch = currentwindow.pitch,
                         .u = static_cast<uint32_t>(z >> kAlongShift),
                         .v = static_cast<uint32_t>(minusX),
                         .du = static_cast<uint32_t>(stepAlong >> kAlongShift),
                         .dv = static_cast<uint32_t>(-stepAcross),
                         .width = matchview.width};
    }

private:
    int32_t sinDown_ = 0;
    int32_t cosDown_ = 0;
    int32_t sinHeading_ = 0;
    int32_t cosHeading_ = 0;
};

}  // namespace

void drawSoftwareFloor(bool lowDetail) {
    // A display that could not be locked leaves a small scratch window current.
    if (currentwindow.bpp != 8 || currentwindow.width < matchview.right() || currentwindow.height < matchview.bottom())
        return;
    const std::optional<int> first = firstRow();
    if (!first) return;
    const SpanFiller filler = chooseFiller(lowDetail);
    // One caster serves all rows, since the camera's angles do not change during the frame.
    const RowCaster caster;
    for (int y = *first; y < matchview.bottom(); y += filler.rows) {
        // A row without a span is skipped and the loop goes on, because rows farther down look
        // more steeply at the grass.
        if (const std::optional<FloorSpan> span = caster.cast(y)) filler.fill(*span);
    }
}
