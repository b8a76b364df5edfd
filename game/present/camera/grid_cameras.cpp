// The grid cameras read their view from a table laid over the pitch: five columns across it and nine rows along it.
#include <algorithm>
#include <array>

#include "game/present/camera/director.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 9;

// Of the pitch for which the tables were made.
constexpr int32_t kTableHalfWidth = 1824;
constexpr int32_t kTableHalfLength = 2544;

// How far beyond the lines the ball is still kept in view.
constexpr int32_t kSeenBeyondTouchline = 32;
constexpr int32_t kSeenBeyondGoalLine = 240;

using ByColumn = std::array<int16_t, kColumns>;
using ByRow = std::array<int16_t, kRows>;
using GridCell = CameraView (*)(int column, int row);

constexpr ByColumn kDiagonalEyeX = {-1000, -25, 950, 1775, 2600};
constexpr ByRow kDiagonalEyeZ = {-4400, -3790, -3185, -2580, -1975, -1370, -765, -160, 450};

// Pitches are negative here so that mixing two cells does not cross the wrap; updateGridCamera
// reduces the result to one turn.
CameraView diagonalCell(int column, int row) {
    CameraView cell{
        .heading = column == 0 ? 3800 : 4600, .pitch = -1936, .eye = {kDiagonalEyeX[column], 450, kDiagonalEyeZ[row]}};
    // A corner's own values fade out over the neighbouring cells, because views are mixed between
    // grid points.
    if (column == 0 && row == kRows - 1) cell.heading = 3000;
    if (column == kColumns - 1 && row == kRows - 1) cell.heading = 4700;
    if (column == kColumns - 1 && row == 0) {
        cell.eye.y = 600;
        cell.pitch = -2136;
    }
    return cell;
}

constexpr ByColumn kSideEyeX = {200, 1150, 2050, 2850, 3650};
constexpr ByColumn kSideEyeY = {950, 875, 784, 784, 784};
// One heading per row serves all five columns, while the eye's z and the pitch vary with both.
constexpr ByRow kSideHeading = {17100, 17600, 18085, 17252, 16423, 15594, 14758, 15246, 15746};
constexpr std::array<ByRow, kColumns> kSideEyeZ = {{
    {-2300, -1700, -1027, -511, 8, 511, 1027, 1700, 2300},
    {-2300, -1700, -1027, -511, 8, 511, 1027, 1700, 2300},
    {-2350, -1750, -1027, -511, 8, 511, 1027, 1750, 2350},
    {-2450, -1800, -1200, -511, 8, 511, 1200, 1800, 2450},
    {-2600, -1950, -1300, -511, 8, 511, 1300, 1950, 2600},
}};
constexpr std::array<ByRow, kColumns> kSidePitch = {{
    {-5136, -4936, -4936, -4736, -4736, -4736, -4936, -4936, -5136},
    {-4536, -4436, -4436, -4336, -4336, -4336, -4436, -4436, -4536},
    {-3492, -3561, -3612, -3647, -3656, -4336, -3618, -3565, -3498},
    {-3492, -3561, -3612, -3647, -3656, -3647, -3618, -3565, -3498},
    {-3492, -3561, -3612, -3647, -3656, -3647, -3618, -3565, -3498},
}};

CameraView sideCell(int column, int row) {
    return {.heading = kSideHeading[row],
            .pitch = kSidePitch[column][row],
            .eye = {kSideEyeX[column], kSideEyeY[column], kSideEyeZ[column][row]}};
}

// Where a coordinate lies between two lines of the grid.
struct GridPlace {
    int index = 0;
    int32_t beyond = 0;
    int32_t spacing = 1;
};

GridPlace placeOnGrid(int32_t coordinate, int32_t halfSize, int lines) {
    // At least 1, because both this function and `between` divide by it.
    const int32_t spacing = std::max(2 * halfSize / (lines - 1), 1);
    // The cap keeps `index + 1` on the grid. Across a half width of 1824 the spacing is 912: x 500
    // gives index 2 and 500 beyond, while x 1824 gives index 3 and the full 912, which is exactly
    // the last column. The coordinate must not lie a whole spacing below the lower edge, or the
    // index goes negative.
    const int index = std::min((coordinate + halfSize) / spacing, lines - 2);
    return {index, coordinate + halfSize - index * spacing, spacing};
}

CameraView between(const CameraView& from, const CameraView& to, const GridPlace& place) {
    const auto mix = [&](int32_t first, int32_t second) {
        // Multiplies before dividing to keep the fraction: 456 of 912 between 3800 and 4600 gives
        // 4200. Headings are mixed as plain numbers, which works as long as the tables stay clear
        // of the wrap at 0.
        return first + (second - first) * place.beyond / place.spacing;
    };
    return {.heading = mix(from.heading, to.heading),
            .pitch = mix(from.pitch, to.pitch),
            .eye = {mix(from.eye.x, to.eye.x), mix(from.eye.y, to.eye.y), mix(from.eye.z, to.eye.z)}};
}

void keepBallInView(CameraKey& key) {
    const DirectorPitch& ground = cameradirector.pitch;
    // Uses the raw target, while the grid is read with the smoothed one, so a fast ball cannot run
    // out of view ahead of the smoothing.
    const Vec3 target = keptWithin(cameradirector.target.raw, ground.halfWidth + kSeenBeyondTouchline,
                                   ground.halfLength + kSeenBeyondGoalLine);
    const int32_t toTarget = headingTowards(key.eye, target);
    const int32_t allowed = (key.fov + 1) / 2;
    // The cast brings the difference into half a turn either way: 200 against 65400 is -65200,
    // which becomes 336.
    const int32_t off = static_cast<int16_t>(key.heading - toTarget);
    // The heading moves just far enough to bring the target to the edge of the view. With a field
    // of 8000 and the heading 5000 off, it ends 4000 off.
    key.heading = withinTurn(toTarget + std::max(-allowed, std::min(off, allowed)));
}

void updateGridCamera(GridCell cell, CameraRecord& camera) {
    const DirectorPitch& ground = cameradirector.pitch;
    const Vec3 target = CAMDIR_clamptarget(cameradirector.target.smoothed);
    const GridPlace across = placeOnGrid(target.x, ground.halfWidth, kColumns);
    const GridPlace along = placeOnGrid(target.z, ground.halfLength, kRows);
    // Mixes across the columns on two neighbouring rows; the line below then mixes those two
    // results along the pitch, so four cells shape each view.
    const auto onRow = [&](int row) { return between(cell(across.index, row), cell(across.index + 1, row), across); };
    const CameraView view = between(onRow(along.index), onRow(along.index + 1), along);

    CameraKey& key = camera.key;
    // Fits the table to the real pitch by moving the eye in proportion to the target. At the
    // table's own size the shift is 0; with a half width of 1368, three quarters of it, a target
    // at x 1368 takes 342 off the eye's x.
    key.eye = view.eye - Vec3{fixmul(target.x, kFixedOne - fixdiv(ground.halfWidth, kTableHalfWidth)), 0,
                              fixmul(target.z, kFixedOne - fixdiv(ground.halfLength, kTableHalfLength))};
    setAngles(key, {withinTurn(view.heading), withinTurn(view.pitch)});
    // The field of view that the key last handed to the paths: a camera reset straight into a grid kind has had no
    // entry to fill the key's own.
    key.fov = camera.goal.fov;
    // Needs the eye, heading and field of view set above, and has to correct the key before
    // CAMPATH_setview receives it.
    if (!CAMDIR_isbreak()) keepBallInView(key);
    CAMPATH_stepfov(camera.timeStep, camera);
    CAMPATH_setview(key, camera);
}

}  // namespace

void updateDiagonalGridCamera(CameraRecord& camera) {
    updateGridCamera(diagonalCell, camera);
}

void updateSideGridCamera(CameraRecord& camera) {
    updateGridCamera(sideCell, camera);
}
