/*
 * Answers questions about where the ball will be, from the ring of predicted steps. Callers ask
 * either by ticks from now or by step number since the launch, and nowstep converts between the
 * two. Queries by ticks may extend the prediction if asked to, up to one full ring; the capped
 * versions first shorten the time for a ball that comes to rest.
 */
#include "game/match/ball/ball_path.h"

#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/engine_state.h"

namespace {

// With 20 steps ahead, asking for 50 under Extend predicts the missing 30. More than a full ring
// is refused.
bool pathReaches(int32_t ticks, PathReach reach) {
    if (ticks < 0) return false;
    if (ticks <= ball.path.ahead) return true;
    if (ticks > kBallPathLength || reach != PathReach::Extend) return false;
    BALL_predict(ticks - ball.path.ahead);
    return true;
}

// Tick 0 is the present and tick 1 the entry at nextindex, hence the - 1. Callers check the range
// first.
const Vec3& position16Ahead(int32_t ticks) {
    if (ticks == 0) return ball.position16;
    return ball.path.entries[(ball.path.nextindex + ticks - 1) % kBallPathLength].position16;
}

int32_t cappedAtRest(int32_t ticks) {
    const bool lyingStill = ball.velocity == Vec3{} && ball.position.y == 0;
    if (!BALL_markahead(ball.path.marks.atRest) && !lyingStill) return ticks;
    // Unsigned, so that a prediction which ends in the past caps nothing.
    const uint32_t lastPredicted = ball.path.step + ball.path.launchtime - matchclock.ticks - 1;
    // Launched at 1000 with 60 steps and now at 1020, the path has 39 as its last tick, so a
    // request for 100 becomes 39.
    return static_cast<int32_t>(std::min(static_cast<uint32_t>(ticks), lastPredicted));
}

}  // namespace

// Here 0 means the entry at nextindex, one less than in position16Ahead. A single wrap is enough
// for offsets up to a ring's length.
int32_t BALL_pathindex(int32_t ticks) {
    if (ticks > ball.path.step) return kNoPathIndex;
    int32_t index = ball.path.nextindex + ticks;
    if (index >= kBallPathLength) index -= kBallPathLength;
    return index >= 0 && index < kBallPathLength ? index : kNoPathIndex;
}

// Counts from 1: with nextindex 5, index 7 is 3 ticks ahead, matching position16Ahead.
int32_t BALL_ticksahead(int32_t index) {
    int32_t entries = index - ball.path.nextindex;
    if (entries < 0) entries += kBallPathLength;
    return entries < 0 || entries > ball.path.ahead ? -1 : entries + 1;
}

bool BALL_markahead(int32_t mark) {
    // A mark is a step number, so nowstep is taken off to get an offset from now.
    return mark != kNoStep && BALL_pathindex(mark - ball.nowstep) != kNoPathIndex;
}

// Step n sits in slot n modulo the ring's length. Past steps are refused, but the caller must know
// that a later one has been predicted.
std::optional<PathPoint> BALL_stepposition16(int32_t step) {
    if (step < 0 || step < ball.nowstep) return std::nullopt;
    const PathEntry& entry = ball.path.entries[step % kBallPathLength];
    return PathPoint{entry.position16, step - ball.nowstep, entry.entryflags};
}

std::optional<PathPoint> BALL_stepposition(int32_t step) {
    auto point = BALL_stepposition16(step);
    if (point) point->position = toWhole(point->position);
    return point;
}

bool BALL_positionahead(int32_t ticks, PathReach reach, Vec3& position) {
    const bool known = pathReaches(ticks, reach);
    // On failure the caller still gets the present position, unlike the velocity and apex queries,
    // which leave their output as it was.
    position = known && ticks > 0 ? toWhole(position16Ahead(ticks)) : ball.position;
    return known;
}

bool BALL_velocityahead(int32_t ticks, PathReach reach, Vec3& velocity) {
    if (!pathReaches(ticks, reach)) return false;
    // Velocity is the distance covered in the step that ends at that tick: heights of 5000 and
    // then 4800 give -200.
    velocity = ticks == 0 ? ball.velocity : position16Ahead(ticks) - position16Ahead(ticks - 1);
    return true;
}

bool BALL_apexahead(int32_t ticks, PathReach reach, int32_t& height) {
    if (!pathReaches(ticks, reach)) return false;
    // For the present nothing is written, so the caller must already have the current apex in
    // height.
    if (ticks == 0) return true;
    const int32_t heightThen = position16Ahead(ticks).y;
    height = TRAJ_apexheight(heightThen, TRAJ_apextime(heightThen - position16Ahead(ticks - 1).y));
    return true;
}

bool BALL_positionaheadcapped(int32_t ticks, PathReach reach, Vec3& position) {
    return BALL_positionahead(cappedAtRest(ticks), reach, position);
}

bool BALL_velocityaheadcapped(int32_t ticks, PathReach reach, Vec3& velocity) {
    return BALL_velocityahead(cappedAtRest(ticks), reach, velocity);
}

bool BALL_apexaheadcapped(int32_t ticks, PathReach reach, int32_t& height) {
    return BALL_apexahead(cappedAtRest(ticks), reach, height);
}

// Takes the first match in list order, so the steps must be ascending. From 12, 30 and 47, step 30
// gives 47, and step 47 gives kNoStep.
int32_t BALL_firstmarkafter(std::span<const int32_t> steps, int32_t step) {
    const auto later = std::ranges::find_if(steps, [step](int32_t listed) { return listed > step; });
    return later == steps.end() ? kNoStep : *later;
}
