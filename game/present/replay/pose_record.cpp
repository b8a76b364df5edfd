/*
 * Packs the motions a figure is playing into bit fields, and samples the same motions again to
 * rebuild his pose; no bones are stored. POSE_pack fills up to two layers, the newer motion and
 * the one it fades from. Unpacking samples the newer layer first, blends the older over it,
 * normalises what was mixed and turns the head last. Packing drops low bits, so a rebuilt pose can
 * differ slightly from the live one.
 */
#include "game/present/replay/pose_record.h"

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

enum class PoseKind : uint32_t { None = 0, Single = 1, Blend = 2 };

// A full weight of 65536 becomes 32, which the 7-bit field has room for.
constexpr int kWeightShift = 11;  // weights are kept in 32nds
// A time of 1000 is kept as 15 and comes back as 960. The largest that 12 bits can give back is
// 4095 * 64 = 262080.
constexpr int kTimeShift = 6;

// Each of the two motions has three words. The first's third holds the head's twist, the second's its bend.
constexpr int kWordsPerLayer = 3;
constexpr int kNewerLayer = 0;
constexpr int kOlderLayer = 1;

struct PoseField {
    int word, shift, width;

    uint32_t mask() const { return (1u << width) - 1; }
    // ORs into the word, so a field can be written only once, to a zeroed record. The mask keeps a
    // negative value out of the neighbouring fields.
    void put(PoseRecord& record, int layer, uint32_t value) const {
        record.words[layer * kWordsPerLayer + word] |= (value & mask()) << shift;
    }
    int32_t get(const PoseRecord& record, int layer) const {
        return static_cast<int32_t>(record.words[layer * kWordsPerLayer + word] >> shift & mask());
    }
    // Moves the field's top bit up to the sign bit and back: 0x3FFF in 14 bits gives -1, and the
    // range is -8192 to 8191.
    int32_t getSigned(const PoseRecord& record, int layer) const {
        return get(record, layer) << (32 - width) >> (32 - width);
    }
};

constexpr PoseField kMirror{0, 0, 1};
constexpr PoseField kWeight{0, 1, 7};
constexpr PoseField kMotion{0, 8, 12};
constexpr PoseField kTime{0, 20, 12};
constexpr PoseField kYaw{1, 0, 14};
constexpr PoseField kKind{1, 14, 2};
constexpr PoseField kTag{1, 16, 16};
constexpr PoseField kHeadAngle{2, 0, 14};

void packLayer(PoseRecord& record, int layer, MotionState& state, int32_t weight) {
    kMirror.put(record, layer, state.mirrored());
    kWeight.put(record, layer, weight >> kWeightShift);
    kMotion.put(record, layer, state.motion->index);
    kTime.put(record, layer, state.time >> kTimeShift);
    kYaw.put(record, layer, MO_sampleyaw(state));
}

PoseKind kindOf(const PoseRecord& record) {
    return static_cast<PoseKind>(kKind.get(record, kNewerLayer));
}

// At a weight of one the layer replaces the pose.
void sampleLayer(const PoseRecord& record, int layer, int32_t weight, MotionPose& pose, int figure) {
    const MotionEntry* motion = MO_getmotion(kMotion.get(record, layer));
    if (!MO_available(motion)) return;
    const int32_t time = kTime.get(record, layer) << kTimeShift;
    const bool mirror = kMirror.get(record, layer) != 0;
    const int32_t yaw = kYaw.getSigned(record, layer);
    if (weight >= kFixedOne) {
        MO_sample(*motion, time, mirror, yaw, pose, MO_playerslot(figure, layer));
    } else {
        MO_sampleblend(*motion, time, mirror, yaw, pose, weight, MO_playerslot(figure, layer));
    }
}

// The newer layer's weight field says how much of the older one is laid over it: a weight of a
// quarter at a share of a half gives the older an eighth. A record of kind None reads the older
// layer, which POSE_pack leaves all zero.
void sampleRecord(const PoseRecord& record, int32_t share, MotionPose& pose, int figure) {
    sampleLayer(record, kindOf(record) == PoseKind::None ? kOlderLayer : kNewerLayer, share, pose, figure);
    if (kindOf(record) != PoseKind::Blend) return;
    const int32_t weight = kWeight.get(record, kNewerLayer) << kWeightShift;
    sampleLayer(record, kOlderLayer, fixmul(weight, share), pose, figure);
}

PoseAngles headOf(const PoseRecord& record) {
    return {kHeadAngle.getSigned(record, kNewerLayer), kHeadAngle.getSigned(record, kOlderLayer)};
}

PoseAngles between(PoseAngles from, PoseAngles to, int32_t share) {
    return {fixlerp(from.twist, to.twist, share), fixlerp(from.bend, to.bend, share)};
}

void turnHead(MotionPose& pose, PoseAngles head) {
    if (head.twist != 0) MO_twistbones(pose, head.twist);
    if (head.bend != 0) MO_bendbones(pose, head.bend);
}

}  // namespace

PoseRecord POSE_pack(MotionState* state) {
    PoseRecord record;
    if (!state || !state->motion) return record;

    // The fade is kept one motion deep; whatever `older` was itself fading from is dropped.
    MotionState* older = state->older && state->older->motion ? state->older : nullptr;
    PoseAngles head{state->twist, state->bend};
    int32_t weight = kFixedOne;
    if (older) {
        // With the newer motion at three quarters and the older at full weight this gives 16384,
        // stored as 8. Both layers store it, and sampleRecord reads the newer layer's copy.
        weight = fixmul(older->weight, kFixedOne - state->weight);
        head = between(head, {older->twist, older->bend}, kFixedOne - state->weight);
        packLayer(record, kOlderLayer, *older, weight);
    }
    packLayer(record, kNewerLayer, *state, weight);
    kKind.put(record, kNewerLayer, static_cast<uint32_t>(older ? PoseKind::Blend : PoseKind::Single));
    kTag.put(record, kNewerLayer, MO_currentframe(state));
    kHeadAngle.put(record, kNewerLayer, head.twist);
    kHeadAngle.put(record, kOlderLayer, head.bend);
    return record;
}

uint16_t POSE_unpack(const PoseRecord& record, MotionPose& pose, int figure) {
    sampleRecord(record, kFixedOne, pose, figure);
    // A single motion at full weight has replaced the pose, so only a blend leaves mixed bones to
    // normalise.
    if (kindOf(record) == PoseKind::Blend) MO_normalizebones(pose);
    turnHead(pose, headOf(record));
    return static_cast<uint16_t>(kTag.get(record, kNewerLayer));
}

uint16_t POSE_unpackblend(const PoseRecord& record, const PoseRecord& next, int32_t fraction, MotionPose& pose,
                          int figure) {
    // The bones are put right and the head is turned once, after both frames: turning it for the first frame too
    // would turn it twice.
    sampleRecord(record, kFixedOne, pose, figure);
    sampleRecord(next, fraction, pose, figure);
    MO_normalizebones(pose);
    turnHead(pose, between(headOf(record), headOf(next), fraction));
    // Tags are not mixed: this is the first record's, whatever the fraction.
    return static_cast<uint16_t>(kTag.get(record, kNewerLayer));
}
