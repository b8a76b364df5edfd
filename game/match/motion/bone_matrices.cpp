/*
 * Turns a pose, given as a position and a quaternion for each bone, into world matrices.
 * MO_posematrices walks the skeleton from the root, combining each bone's rotation with its
 * parent's; the other entry points find the root position and the pose for a running clip or for a
 * chosen moment of one. Vectors are rows, multiplied from the left.
 */
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr FixedMatrix kNoRotation = {kFixedOne, 0, 0, 0, kFixedOne, 0, 0, 0, kFixedOne};

// The quaternion must be of unit length, w being its scalar part; otherwise the result would not
// be a pure rotation.
FixedMatrix localMatrix(const BoneRotation& rotation) {
    const auto [x, y, z, w] = rotation;
    const auto twice = [](int32_t a, int32_t b) { return fixmul(2 * a, b); };
    // clang-format off
    return {kFixedOne - twice(y, y) - twice(z, z), twice(x, y) - twice(z, w), twice(x, z) + twice(y, w),
            twice(x, y) + twice(z, w), kFixedOne - twice(x, x) - twice(z, z), twice(y, z) - twice(x, w),
            twice(x, z) - twice(y, w), twice(y, z) + twice(x, w), kFixedOne - twice(x, x) - twice(y, y)};
    // clang-format on
}

}  // namespace

Vec3 MO_rotatevector(const Vec3& vector, const BoneMatrix& matrix) {
    const auto column = [&](int axis) {
        return static_cast<int32_t>((smul64(vector.x, matrix.rotation[axis]) +
                                     smul64(vector.y, matrix.rotation[3 + axis]) +
                                     smul64(vector.z, matrix.rotation[6 + axis])) >>
                                    16);
    };
    return {column(0), column(1), column(2)};
}

BoneMatrix MO_bonematrix(const BoneMatrix& parent, const PoseBone& bone) {
    BoneMatrix matrix{.translation = MO_rotatevector(bone.position, parent) + parent.translation};
    multmatrix(localMatrix(bone.rotation), parent.rotation, matrix.rotation);
    return matrix;
}

void MO_posematrices(BoneMatrices& matrices, const MotionPose& pose, const Vec3& rootPosition) {
    const BoneMatrix origin{kNoRotation, rootPosition};
    // Parents must precede their children in kSkeleton, as their matrices are read here already
    // finished.
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const int parent = kSkeleton[bone].parent;
        matrices[bone] = MO_bonematrix(parent == kNoParentBone ? origin : matrices[parent], pose[bone]);
    }
}

void MO_statematrices(MotionState& state, BoneMatrices& matrices, MotionPose& pose) {
    const Vec3 base = MO_rootposition(state);
    MO_pose(&state, pose);
    MO_posematrices(matrices, pose, base);
}

void MO_poseclip(const MotionEntry& motion, const Vec3& position, int32_t time, bool mirror, int32_t yaw,
                 BoneMatrices& matrices, MotionPose& pose) {
    // Taking off the offset at time 0 makes the clip start exactly at `position`, whatever offset
    // its first frame has.
    const Vec3 travel = MO_rootoffset(motion, time, mirror) - MO_rootoffset(motion, 0, mirror);
    MotionRing ring;
    MO_sample(motion, time, mirror, yaw, pose, ring);
    MO_posematrices(matrices, pose, {position.x + travel.x, 0, position.z + travel.z});
}
