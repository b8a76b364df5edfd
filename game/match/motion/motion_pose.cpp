/*
 * Decodes pairs of frames into bone positions and rotations, either overwriting a pose or blending
 * into it by a weight. The sampling and blending functions all end in sampleBones, which walks the
 * clip's bone masks and the coded words in step and applies mirroring and yaw. MO_pose builds on
 * that for a whole channel: it samples the newest state, blends in the older ones, restores the
 * rotations' length and adds twist and bend last. Bones that a clip does not carry keep what the
 * pose held, so the caller has to bring a filled one.
 */
#include "game/match/motion/motion_pose.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kFixedPerQuaternionUnit = kFixedOne / kClipQuaternionOne;
constexpr int kPoseStepShift = 12;  // bones move in sixteen steps from frame to frame
// This is 1.0 squared as dotProduct gives it: 0x10000 >> 4 is 0x1000, and 0x1000 * 0x1000 is
// 0x1000000. The tolerance is 1/256 of it, about 0.2% of the length.
constexpr int64_t kUnitLengthSquared = 0x1000000;
constexpr int64_t kLengthTolerance = 0x10000;
constexpr int32_t kFixedHipShare = 0x999A;  // of the hips' height, what does not grow with a player's size
constexpr int32_t kScaledHipShare = kFixedOne - kFixedHipShare;

struct SineCosine {
    explicit SineCosine(int32_t angle) { getsincos(angle, sine, cosine); }

    int32_t sine = 0;
    int32_t cosine = 0;
};

// Hands out the coded words of a frame pair in order, interpolated and as 16.16.
class CodedWords {
public:
    CodedWords(const MotionFrame& frameA, const MotionFrame& frameB, int32_t fraction)
        : frameA_(frameA), frameB_(frameB), step_(fraction >> kPoseStepShift) {}

    // The braces matter: they fix the calls' order from left to right, which the arguments of an
    // ordinary function call would not have.
    Vec3 position() { return {next(kFixedPerClipUnit), next(kFixedPerClipUnit), next(kFixedPerClipUnit)}; }

    BoneRotation rotation() {
        return {next(kFixedPerQuaternionUnit), next(kFixedPerQuaternionUnit), next(kFixedPerQuaternionUnit),
                next(kFixedPerQuaternionUnit)};
    }

private:
    // With scaled words 0 and 1600 and a fraction of 0x8000, the step is 8 and the result 100 * 8
    // = 800. The step ends at 15, so the second frame's own value is reached only once it has
    // become the first of a pair.
    int32_t next(int32_t scale) {
        const int32_t from = frameA_.words[word_] * scale;
        const int32_t to = frameB_.words[word_++] * scale;
        // The scaled words are multiples of 16, so dividing before the product loses nothing and cannot overflow.
        return from + ((to - from) >> 4) * step_;
    }

    const MotionFrame& frameA_;
    const MotionFrame& frameB_;
    int32_t step_;
    int word_ = 0;
};

// Turns the position about the vertical axis. At a yaw of 256, a quarter turn, a point at z = 100
// comes out at x = 100.
Vec3 placePelvis(Vec3 at, bool mirror, int32_t yaw) {
    if (mirror) at.x = -at.x;
    const auto [sine, cosine] = SineCosine(-yaw);
    return {fixmul(at.x, cosine) - fixmul(at.z, sine), at.y, fixmul(at.x, sine) + fixmul(at.z, cosine)};
}

BoneRotation turnPelvis(BoneRotation turn, bool mirror, int32_t yaw) {
    // Mirroring the pelvis includes a half turn about the vertical: no rotation, (0, 0, 0, 1),
    // becomes (0, 1, 0, 0).
    if (mirror) turn = {-turn.z, turn.w, -turn.x, turn.y};
    // A quaternion holds half its angle, so a yaw of 256 is looked up as -128.
    const auto [sine, cosine] = SineCosine(-yaw >> 1);
    return {fixmul(turn.x, cosine) - fixmul(turn.z, sine), fixmul(turn.y, cosine) + fixmul(turn.w, sine),
            fixmul(turn.z, cosine) + fixmul(turn.x, sine), fixmul(turn.w, cosine) - fixmul(turn.y, sine)};
}

// Calls `apply` with each position and each rotation that the clip carries, and the part of the pose that it is for.
template <typename Apply>
void sampleBones(MotionPose& pose, const MotionClip& clip, CodedWords words, bool mirror, int32_t yaw, Apply apply) {
    // A mirrored clip's words are read in the clip's bone order but written to the partner bone.
    // Yaw is applied to the pelvis alone, as the other bones are stored relative to their parents
    // and follow it.
    const auto target = [&](int bone) -> PoseBone& { return pose[mirror ? kSkeleton[bone].mirror : bone]; };
    for (int bone = 0; bone < kBoneCount; ++bone) {
        // A skipped bone has no words in the frame. Reading for it anyway would shift every value
        // after it.
        if (!(clip.positionMask >> bone & 1)) continue;
        Vec3 position = words.position();
        if (bone == BonePelvis) {
            position = placePelvis(position, mirror, yaw);
        } else if (mirror) {
            position.z = -position.z;
        }
        apply(target(bone).position, position);
    }
    // Needs a loop of its own, because the rotations start only after the last position.
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (!(clip.rotationMask >> bone & 1)) continue;
        BoneRotation rotation = words.rotation();
        if (bone == BonePelvis) {
            rotation = turnPelvis(rotation, mirror, yaw);
        } else if (mirror) {
            rotation = {-rotation.x, -rotation.y, rotation.z, rotation.w};
        }
        apply(target(bone).rotation, rotation);
    }
}

void blendToward(Vec3& position, const Vec3& sample, int32_t weight) {
    position = {fixlerp(position.x, sample.x, weight), fixlerp(position.y, sample.y, weight),
                fixlerp(position.z, sample.z, weight)};
}

// Mixing the components one by one leaves a rotation shorter than 1.0, so a caller that needs unit
// length runs MO_normalizebones after its last blend. `sample` is a copy, which the alignment may
// flip.
void blendToward(BoneRotation& rotation, BoneRotation sample, int32_t weight) {
    MO_alignquat(rotation, sample);
    rotation = {fixlerp(rotation.x, sample.x, weight), fixlerp(rotation.y, sample.y, weight),
                fixlerp(rotation.z, sample.z, weight), fixlerp(rotation.w, sample.w, weight)};
}

// In 8.24.
int64_t dotProduct(const BoneRotation& a, const BoneRotation& b) {
    return smul64(a.x >> 4, b.x >> 4) + smul64(a.y >> 4, b.y >> 4) + smul64(a.z >> 4, b.z >> 4) +
           smul64(a.w >> 4, b.w >> 4);
}

void normalize(BoneRotation& rotation) {
    const int64_t lengthSquared = dotProduct(rotation, rotation);
    // Too short to measure in sixteenths is as good as no rotation, and would divide by zero.
    if (lengthSquared == 0) {
        rotation = {};
    } else if (std::abs(lengthSquared - kUnitLengthSquared) > kLengthTolerance) {
        // A rotation with only w = 0x8000 measures 0x400000; its root 2048 times 16 is 32768, the
        // scale is 2.0, and w becomes 0x10000. The smallest length that gets here is 16, for which
        // the scale still fits in 32 bits.
        const uint32_t length = isqrt(static_cast<uint32_t>(std::min<int64_t>(lengthSquared, UINT32_MAX))) * 16;
        const auto scale = static_cast<int32_t>((int64_t{1} << 32) / length);
        rotation = {fixmul(rotation.x, scale), fixmul(rotation.y, scale), fixmul(rotation.z, scale),
                    fixmul(rotation.w, scale)};
    }
}

// Takes half of the wanted angle: starting from no rotation the result is (sine, 0, 0, cosine).
// The braced list is complete before it is assigned, so each term still reads the old values.
void turnAboutX(BoneRotation& turn, int32_t halfAngle) {
    const auto [sine, cosine] = SineCosine(halfAngle);
    turn = {fixmul(cosine, turn.x) + fixmul(sine, turn.w), fixmul(cosine, turn.y) - fixmul(sine, turn.z),
            fixmul(cosine, turn.z) + fixmul(sine, turn.y), fixmul(cosine, turn.w) - fixmul(sine, turn.x)};
}

void turnAboutZ(BoneRotation& turn, int32_t halfAngle) {
    const auto [sine, cosine] = SineCosine(halfAngle);
    turn = {fixmul(cosine, turn.x) - fixmul(sine, turn.y), fixmul(cosine, turn.y) + fixmul(sine, turn.x),
            fixmul(cosine, turn.z) + fixmul(sine, turn.w), fixmul(cosine, turn.w) - fixmul(sine, turn.z)};
}

struct FramePair {
    const MotionFrame& first;
    const MotionFrame& second;
    int32_t fraction;
};

// A position of 0x28000 gives frames 2 and 3 and a fraction of 0x8000. Both references point into
// the ring, in different slots, and hold only until it decodes further or is bound to another
// clip.
FramePair framesAt(const MotionEntry& motion, int32_t time, MotionRing& ring) {
    const int32_t position = MO_frameposition(motion, time);
    MO_ringbind(ring, motion);
    return {MO_ringframe(ring, position >> 16), MO_ringframe(ring, (position >> 16) + 1), position & 0xFFFF};
}

}  // namespace

int32_t MO_sampleyaw(MotionState& state) {
    // Subtracting the clip's own turn cancels it, so that the figure keeps its facing.
    return (state.flags & kMotionFixedFacing) ? state.facing - MO_computeturn(state) : state.facing;
}

void MO_buildpose(MotionPose& pose, const MotionClip& clip, const MotionFrame& frame, bool mirror, int32_t yaw) {
    MO_samplepair(pose, clip, frame, frame, mirror, yaw, 0);
}

void MO_samplepair(MotionPose& pose, const MotionClip& clip, const MotionFrame& frameA, const MotionFrame& frameB,
                   bool mirror, int32_t yaw, int32_t fraction) {
    sampleBones(pose, clip, {frameA, frameB, fraction}, mirror, yaw,
                [](auto& part, const auto& sample) { part = sample; });
}

void MO_blendframe(MotionPose& pose, const MotionClip& clip, const MotionFrame& frame, bool mirror, int32_t yaw,
                   int32_t weight) {
    MO_blendpair(pose, clip, frame, frame, mirror, yaw, 0, weight);
}

void MO_blendpair(MotionPose& pose, const MotionClip& clip, const MotionFrame& frameA, const MotionFrame& frameB,
                  bool mirror, int32_t yaw, int32_t fraction, int32_t weight) {
    sampleBones(pose, clip, {frameA, frameB, fraction}, mirror, yaw,
                [weight](auto& part, const auto& sample) { blendToward(part, sample, weight); });
}

void MO_sample(const MotionEntry& motion, int32_t time, bool mirror, int32_t yaw, MotionPose& pose, MotionRing& ring) {
    const FramePair frames = framesAt(motion, time, ring);
    MO_samplepair(pose, MO_lock(motion), frames.first, frames.second, mirror, yaw, frames.fraction);
}

void MO_sampleblend(const MotionEntry& motion, int32_t time, bool mirror, int32_t yaw, MotionPose& pose, int32_t weight,
                    MotionRing& ring) {
    const FramePair frames = framesAt(motion, time, ring);
    MO_blendpair(pose, MO_lock(motion), frames.first, frames.second, mirror, yaw, frames.fraction, weight);
}

uint16_t MO_samplestate(MotionState* state, MotionPose& pose) {
    if (!state || !state->motion) return 0;
    // Must come before the sampling, which reads the state's frameA, frameB and fraction.
    MO_fetchframes(*state);
    MO_samplepair(pose, MO_lock(*state->motion), *state->frameA, *state->frameB, state->mirrored(),
                  MO_sampleyaw(*state), state->fraction);
    return MO_currentframe(state);
}

void MO_blendstate(MotionState* state, MotionPose& pose, PoseAngles& angles, int32_t weight) {
    if (!state || !state->motion) return;
    MO_fetchframes(*state);
    MO_blendpair(pose, MO_lock(*state->motion), *state->frameA, *state->frameB, state->mirrored(), MO_sampleyaw(*state),
                 state->fraction, weight);
    angles = {fixlerp(angles.twist, state->twist, weight), fixlerp(angles.bend, state->bend, weight)};
}

uint16_t MO_pose(MotionState* state, MotionPose& pose) {
    if (!state || !state->motion) return 0;
    PoseAngles angles{state->twist, state->bend};
    const uint16_t tag = MO_samplestate(state, pose);
    // The newest state is already in the pose in full, so an older one comes in with the rest of
    // the weight: at a weight of 0x4000 it gets 0xC000.
    if (state->flags & kMotionHasOlder) {
        for (MotionState* older = state->older; older; older = older->older) {
            MO_blendstate(older, pose, angles, kFixedOne - state->weight);
        }
        MO_normalizebones(pose);
    }
    // Twist and bend were blended along with the states and go on after the normalising, so that
    // they turn rotations of unit length.
    if (angles.twist != 0) MO_twistbones(pose, angles.twist);
    if (angles.bend != 0) MO_bendbones(pose, angles.bend);
    return tag;
}

void MO_normalizebones(MotionPose& pose) {
    for (PoseBone& bone : pose) normalize(bone.rotation);
}

void MO_alignquat(const BoneRotation& current, BoneRotation& sample) {
    // A quaternion and its negative are the same rotation, but mixing (0, 0, 0, 1) half and half
    // with (0, 0, 0, -1) would give zero. Flipping the sample makes the blend take the short way
    // round.
    if (dotProduct(current, sample) <= 0) sample = {-sample.x, -sample.y, -sample.z, -sample.w};
}

void MO_twistbones(MotionPose& pose, int32_t angle) {
    turnAboutX(pose[BoneTorso].rotation, -angle >> 2);
    turnAboutX(pose[BoneHead].rotation, -angle >> 1);
}

void MO_bendbones(MotionPose& pose, int32_t angle) {
    // turnAboutZ wants half angles, so an angle of 128 is passed as -32 and turns each of the two
    // bones back by 64.
    turnAboutZ(pose[BoneTorso].rotation, -angle >> 2);
    turnAboutZ(pose[BoneHead].rotation, -angle >> 2);
}

void MO_scalebones(MotionPose& pose, int32_t size) {
    for (const Bone bone : {BoneTorso, BoneLeftShin, BoneRightShin}) {
        // Starts from the rest pose, so a second call does not scale these twice, but
        // MO_defaultpose must have run. The pelvis below is scaled from its current height and
        // does add up over calls.
        pose[bone].position.x = fixmul(size, MO_restpose()[bone].position.x);
    }
    int32_t& height = pose[BonePelvis].position.y;
    // The shares sum to 1.0, so a size of 1.0 changes next to nothing. At 1.5 the hips rise by a
    // factor of about 0.6 + 0.4 * 1.5 = 1.2.
    height = fixmul(height, kFixedHipShare) + fixmul(height, fixmul(size, kScaledHipShare));
}
