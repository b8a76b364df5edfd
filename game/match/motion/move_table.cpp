/*
 * Answers questions about a move before it is played: how long it lasts, how far it travels, where
 * the ball and the bones are at a given time. Each query picks a row of the shared table, turns a
 * MoveTime into motion units with clipTime and then asks the motion library. A negative time means
 * that the clip has no answer, and each public query turns it into an empty or negative result of
 * its own. The poses are worked out in `motionlayer.sharedPose`, which every successful
 * ANIM_rowpose overwrites.
 */
#include "game/match/motion/move_table.h"

#include <algorithm>
#include <limits>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kContactSearchTicks = 4;

const MoveRow& resolvedRow(MoveId move) {
    return ANIM_row(ANIM_resolverow(move));
}

// In motion units; negative when the clip has no such time.
int32_t clipTime(const MoveRow& row, MoveTime time) {
    // Checked here even for resolved rows, as a kMoveUnchecked row or a fallback may have no
    // available clip. The functions that go on to use `row.clip` rely on this answer.
    if (!MO_available(row.clip)) return -1;
    const MotionClip& clip = MO_lock(*row.clip);
    switch (time) {
        case MoveTime::Contact: return clip.contactAt();
        case MoveTime::EndNear: return clip.endNearAt();
        case MoveTime::Action: return clip.actionAt();
        case MoveTime::End: return MO_duration(*row.clip);
        // A value without a name is a plain tick count, so 3 becomes 3 * kMotionTick. It is not
        // held against the clip's length.
        default: return static_cast<int32_t>(time) * kMotionTick;
    }
}

int32_t ticksTo(const MoveRow& row, MoveTime time) {
    // Part ticks are dropped, and whatever is negative becomes -1.
    return std::max(clipTime(row, time) >> kMotionTickShift, -1);
}

Vec3 clipPoint(const MoveRow& row, int32_t time, MovePoint point) {
    switch (point) {
        case MovePoint::Root: return MO_rootoffset(*row.clip, time, row.mirrored());
        case MovePoint::Ball: return MO_ballpointat(*row.clip, time, row.mirrored());
        default: return {};
    }
}

Bone boneNearest(const BoneMatrices& matrices, const Vec3& point) {
    Bone nearest = BonePelvis;
    uint32_t least = std::numeric_limits<uint32_t>::max();
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const Vec3 apart = toWhole(matrices[bone].translation) - point;
        const uint32_t distance = isqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z);
        // On equal distances the bone with the lower number stays.
        if (distance < least) {
            least = distance;
            nearest = static_cast<Bone>(bone);
        }
    }
    return nearest;
}

Vec3 ballCentreAt(MoveId move, int32_t tick) {
    const MoveDisplacement reach =
        ANIM_rowdisplacement(move, MoveTime::Start, moveTick(tick), MovePoint::Root, MovePoint::Ball);
    // The row's height is that of the ball's underside, so the radius is added to reach its
    // centre.
    return pointatangle({0, ANIM_rowballheight(move, moveTick(tick)) + kBallRadius, 0}, reach.distance,
                        reach.direction);
}

}  // namespace

const MoveRow& ANIM_row(MoveId move) {
    // None and every id above it get the row of Stand, so the index stays inside the moves.
    return motionlayer.table.rows[static_cast<size_t>(move < MoveId::None ? move : MoveId::Stand)];
}

MoveId ANIM_resolverow(MoveId move) {
    const MoveRow& row = ANIM_row(move);
    // Goes one step only: the fallback is returned without a check of its own clip.
    return ANIM_rowavailable(move) ? row.id : ANIM_row(row.fallback).id;
}

bool ANIM_rowavailable(MoveId move) {
    const MoveRow& row = ANIM_row(move);
    return (row.flags & kMoveUnchecked) || MO_available(row.clip);
}

int32_t ANIM_rowduration(MoveId move) {
    return ticksTo(resolvedRow(move), MoveTime::End);
}

// Reads the move's own row, as the next two do: a missing clip gives -1 even where
// ANIM_rowduration would answer for the fallback.
int32_t ANIM_rowcontact(MoveId move) {
    return ticksTo(ANIM_row(move), MoveTime::Contact);
}

int32_t ANIM_rowendnear(MoveId move) {
    return ticksTo(ANIM_row(move), MoveTime::EndNear);
}

int32_t ANIM_rowactiontime(MoveId move) {
    return ticksTo(ANIM_row(move), MoveTime::Action);
}

MoveDisplacement ANIM_rowdisplacement(MoveId move, MoveTime from, MoveTime to, MovePoint fromPoint, MovePoint toPoint) {
    const MoveRow& row = resolvedRow(move);
    const int32_t start = clipTime(row, from);
    const int32_t end = clipTime(row, to);
    // A missing end is -1 and so lies before any valid start, which makes the second test cover it
    // too.
    if (start < 0 || end < start) return {};

    const Vec3 apart = toWhole(clipPoint(row, end, toPoint) - clipPoint(row, start, fromPoint));
    const int32_t distance = vectorlength(apart.x, apart.z);
    // The distance is level, without height. With no distance there is no direction to measure,
    // and only the row's offset is left.
    return {.ticks = (end - start) >> kMotionTickShift,
            .distance = distance,
            .direction = row.facingOffset + (distance == 0 ? 0 : vectorangle(apart.x, apart.z))};
}

int32_t ANIM_rowballheight(MoveId move, MoveTime time) {
    const MoveRow& row = resolvedRow(move);
    const int32_t at = clipTime(row, time);
    // Heights stop at 0, so -1 can only mean that there is no such time.
    return at < 0 ? -1 : std::max((clipPoint(row, at, MovePoint::Ball).y >> 16) - kClipBallLift, 0);
}

int32_t ANIM_rowturnat(MoveId move, MoveTime time) {
    const MoveRow& row = resolvedRow(move);
    const int32_t at = clipTime(row, time);
    return at < 0 ? kNoMoveTurn : wrapangle(row.facingOffset + MO_frameturn(*row.clip, at, row.mirrored()));
}

bool ANIM_rowpose(MoveId move, MoveTime time, BoneMatrices& matrices) {
    const MoveRow& row = resolvedRow(move);
    const int32_t at = clipTime(row, time);
    if (at < 0) return false;
    MO_poseclip(*row.clip, {}, at, row.mirrored(), row.facingOffset, matrices, motionlayer.sharedPose);
    return true;
}

Vec3 ANIM_contactvelocity(MoveId move, ContactSide side) {
    const int32_t actionTick = ANIM_rowactiontime(move);
    BoneMatrices matrices;
    if (actionTick < 0 || !ANIM_rowpose(move, moveTick(actionTick), matrices)) return {};
    const Bone bone = boneNearest(matrices, ballCentreAt(move, actionTick));
    const Vec3 atContact = toWhole(matrices[bone].translation);

    // The search runs back to the start or on to the end, and never ends short of the action
    // itself.
    const int32_t lastTick = side == ContactSide::Before ? 0 : std::max(ANIM_rowduration(move), actionTick);
    for (int32_t tick = actionTick; tick != lastTick;) {
        // Steps of four ticks, the last one shorter: from tick 10 back to the start it looks at 6,
        // 2 and 0.
        tick += std::clamp(lastTick - tick, -kContactSearchTicks, kContactSearchTicks);
        // Cannot fail here, as the clip has already given a pose and the tick never drops below 0.
        ANIM_rowpose(move, moveTick(tick), matrices);
        const Vec3 moved = toWhole(matrices[bone].translation) - atContact;
        if (moved == Vec3{}) continue;
        // Going back, both numbers change sign: -8 units over -4 ticks is still 2 forward per
        // tick.
        const auto perTick = [&](int32_t distance) { return static_cast<int8_t>(distance / (tick - actionTick)); };
        return {perTick(moved.x), perTick(moved.y), perTick(moved.z)};
    }
    return {};
}
