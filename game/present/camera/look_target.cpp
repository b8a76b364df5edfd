/*
 * Keeps the point that cameras look at as the average of a ring of samples. CAMDIR_pushtarget
 * spreads the movement of a step over its ticks and adds the samples, then CAMDIR_smoothtarget
 * averages the ring. Both share cameradirector.target. When a replay starts or ends the whole ring
 * is refilled with one point, so that the average does not slide from one scene to the other.
 */
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/geometry.h"

namespace {

constexpr int32_t kIgnoredAdvance = 32;
constexpr int32_t kSampleGrain = 8;
constexpr int32_t kTicksOfAnEmptyStep = 2;

// A rise of 1 to 32 gives back the last value: from 100, a coordinate of 120 stays 100 and 133
// passes as 133. Slow rises add up against the same last value until they exceed 32.
int32_t steadied(int32_t coordinate, int32_t last) {
    const int32_t advance = coordinate - last;
    return advance > 0 && advance <= kIgnoredAdvance ? last : coordinate;
}

void switchTargetTo(const Vec3& point) {
    cameradirector.target.raw = cameradirector.target.lastPushed = point;
    CAMDIR_resettarget(point);
}

}  // namespace

void CAMDIR_inittarget() {
    CAMDIR_resettarget({});
    cameradirector.target.inReplay = false;
}

// Leaves raw and lastPushed alone, so the next push still measures its move from the old point
// unless the caller sets them too, as switchTargetTo does.
void CAMDIR_resettarget(const Vec3& point) {
    DirectorTarget& target = cameradirector.target;
    target.writeIndex = 0;
    target.smoothed = point;
    target.samples.fill(point);
}

void CAMDIR_pushtarget() {
    DirectorTarget& target = cameradirector.target;
    if (CAM_callbacks().replayActive()) {
        target.raw = CAM_callbacks().replayTarget();
    } else if (enginestate.focus) {
        target.raw = *enginestate.focus;
    }

    const Vec3 point{steadied(target.raw.x, target.lastPushed.x), target.raw.y,
                     steadied(target.raw.z, target.lastPushed.z)};
    const Vec3 move = point - target.lastPushed;
    // Also the divisor below, so it must not be zero.
    const int32_t ticks = matchclock.stepticks != 0 ? matchclock.stepticks : kTicksOfAnEmptyStep;
    // Oldest sample first. With two ticks and a move from 0 to 80 the samples are 40 and 80; the
    // mask rounds each down to a multiple of 8.
    for (int32_t ago = ticks - 1; ago >= 0; --ago) {
        const auto sample = [&](Vec3Axis axis) { return (point.*axis - move.*axis * ago / ticks) & -kSampleGrain; };
        target.samples[target.writeIndex] = {sample(&Vec3::x), sample(&Vec3::y), sample(&Vec3::z)};
        target.writeIndex = (target.writeIndex + 1) % DirectorTarget::kSampleCount;
    }
    target.lastPushed = point;
    target.savedLive = target.raw;
}

void CAMDIR_smoothtarget() {
    DirectorTarget& target = cameradirector.target;
    const bool inReplay = CAM_callbacks().replayActive();
    if (inReplay && !target.inReplay) {
        target.savedLive = target.raw;
        switchTargetTo(CAM_callbacks().replayTarget());
    } else if (!inReplay && target.inReplay) {
        switchTargetTo(target.savedLive);
    }
    target.inReplay = inReplay;

    Vec3 sum;
    for (const Vec3& sample : target.samples) sum = sum + sample;
    constexpr int count = DirectorTarget::kSampleCount;
    target.smoothed = {sum.x / count, sum.y / count, sum.z / count};
}

Vec3 CAMDIR_clamptarget(const Vec3& point) {
    if (CAMDIR_isbreak() && !CAM_callbacks().replayActive()) return {};
    return keptWithin(point, cameradirector.pitch.halfWidth, cameradirector.pitch.halfLength);
}
