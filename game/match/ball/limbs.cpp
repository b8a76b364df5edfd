/*
 * Finds where the ball's centre, moving along its last tick of travel, first meets a posed
 * player's limbs. BALL_hitslimbs poses the skeleton and tries the limbs in turn with
 * BALL_limbtest, which treats each as a cylinder and the ball as a ray; the contact with the least
 * travel wins.
 */
#include "game/match/ball/limbs.h"

#include <algorithm>
#include <array>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/motion_pose.h"
#include "game/match/motion/skeleton.h"

namespace {

// Two joints of the skeleton and the thickness between them, in whole units.
struct LimbCapsule {
    Bone first;
    Bone second;
    int32_t radius;
};

constexpr std::array<LimbCapsule, 13> LIMBCAPSULES = {{
    {BoneHead, BoneNeck, 6},
    {BoneNeck, BoneTorso, 11},
    {BoneTorso, BonePelvis, 11},
    {BoneLeftUpperArm, BoneLeftForearm, 4},
    {BoneLeftForearm, BoneLeftHand, 3},
    {BoneRightUpperArm, BoneRightForearm, 4},
    {BoneRightForearm, BoneRightHand, 3},
    {BonePelvis, BoneLeftThigh, 6},
    {BoneLeftThigh, BoneLeftShin, 5},
    {BoneLeftShin, BoneLeftFoot, 5},
    {BonePelvis, BoneRightThigh, 6},
    {BoneRightThigh, BoneRightShin, 5},
    {BoneRightShin, BoneRightFoot, 5},
}};

// In whole units from the player's position. Beyond it the costly posing of the skeleton is
// skipped.
constexpr int32_t kFarthestLimb = 228;
constexpr int32_t kBoxTolerance = 2 << 16;

// The box is the one with these opposite corners, widened on every side.
bool inbox(const Vec3& point, const Vec3& corner, const Vec3& opposite, int32_t widening) {
    const int32_t margin = widening + kBoxTolerance;
    const auto within = [margin](int32_t value, int32_t first, int32_t second) {
        return value >= std::min(first, second) - margin && value <= std::max(first, second) + margin;
    };
    return within(point.x, corner.x, opposite.x) && within(point.y, corner.y, opposite.y) &&
           within(point.z, corner.z, opposite.z);
}

void BALL_keepearliest(const std::optional<LimbContact>& contact, std::optional<LimbContact>& earliest) {
    // Strictly less, so of two equal contacts the limb listed first is kept.
    if (contact && (!earliest || contact->travel < earliest->travel)) earliest = contact;
}

}  // namespace

std::optional<LimbContact> BALL_hitslimbs(MatchPlayer& player) {
    if (vectordistance(player.pos(), ball.position) > kFarthestLimb) return std::nullopt;
    // A copy, so the player's own pose is not the one handed over for building the matrices.
    MotionPose pose = *player.anim.pose;
    BoneMatrices bones;
    MO_statematrices(*player.anim.channel, bones, pose);

    std::optional<LimbContact> earliest;
    for (const LimbCapsule& limb : LIMBCAPSULES) {
        BALL_keepearliest(BALL_limbtest(bones[limb.first].translation, bones[limb.second].translation, limb.radius),
                          earliest);
    }
    return earliest;
}

std::optional<LimbContact> BALL_limbtest(const Vec3& firstJoint, const Vec3& secondJoint, int32_t radius) {
    // A ball that has not moved has no direction to normalise.
    if (ball.tickstart16 == ball.position16) return std::nullopt;
    // The ball's position is its lowest point, and its centre lies one radius above.
    const Vec3 toCentre{0, ball.radius << 16, 0};
    const Vec3 start = ball.tickstart16 + toCentre;
    const Vec3 end = ball.position16 + toCentre;
    const Vec3 direction = VEC3_normalise(end - start);
    // The ball's radius is added to the limb's, which lets the ball be tested as a point: a limb
    // of 5 and a ball of 4 touch when the centre is 9 from the axis.
    const Cylinder limb{firstJoint, VEC3_normalise(secondJoint - firstJoint), (radius + ball.radius) << 16};

    const auto hit = VEC3_raycylinder(start, direction, limb);
    if (!hit) return std::nullopt;
    const Vec3 point = start + VEC3_scale(direction, hit->tnear);
    // The ray and the cylinder have no ends, so the hit must also lie near the stretch between the
    // joints and near the stretch travelled this tick. The second box is widened by the tolerance
    // alone.
    if (!inbox(point, firstJoint, secondJoint, limb.radius) || !inbox(point, start, end, 0)) return std::nullopt;
    return LimbContact{hit->tnear, hit->normal, point};
}
