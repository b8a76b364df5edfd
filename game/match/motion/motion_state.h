// The records of the motion library: a named clip, the cache that decodes it, one playing of it,
// and the pose that results. Times are motion units (256 a tick), angles 1024ths of a turn, and
// positions, weights and speeds 16.16. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/match/engine/vec3.h"
#include "game/match/motion/motion_clip.h"
#include "game/match/motion/skeleton.h"

constexpr size_t kMotionNameLength = 10;
constexpr std::string_view kRestMotionName = "AAAAAA";
constexpr uint32_t kMotionEntryUnbound = 0x8000;

struct MotionEntry {
    std::array<char, kMotionNameLength> name{};  // a name of full length has no terminator
    int16_t index = 0;
    uint32_t flags = kMotionEntryUnbound;  // the low bits are default start flags
    int32_t handle = -1;                   // 0 once bound
    std::optional<MotionClip> data;
};

struct MotionFrame {
    MotionFrameHead head;
    std::array<int16_t, kClipMaxCodedWords> words{};  // bone positions, then bone rotations
};

// The last frames decoded of one clip; frame n lies in slot n % kSize.
struct MotionRing {
    static constexpr int kSize = 4;

    const MotionEntry* clip = nullptr;
    int32_t clipIndex = -1;
    int32_t firstHeld = 0;
    int32_t nextToDecode = 0;
    std::array<MotionFrame, kSize> frames{};
    std::array<uint8_t, kClipMaxCodedWords> stepIndexes{};  // of the ADPCM decoder
};

// MotionState::flags. A start request gives these...
constexpr uint32_t kMotionMirrored = 0x1;
constexpr uint32_t kMotionLooping = 0x4;
constexpr uint32_t kMotionTimeFrozen = 0x100;
constexpr uint32_t kMotionIgnoreRootX = 0x200;
constexpr uint32_t kMotionIgnoreRootZ = 0x400;
constexpr uint32_t kMotionKeepFading = 0x800;       // the fade goes on when this state runs out under it
constexpr uint32_t kMotionFixedFacing = 0x1000;     // the clip's own turn does not turn the figure
constexpr uint32_t kMotionRealTimeEvents = 0x2000;  // callbacks see the real time, not the event's
// ...and the channel keeps these. The "now" bits stay set until the callback clears them.
constexpr uint32_t kMotionBlendingIn = 0x2;
constexpr uint32_t kMotionEnded = 0x10;
constexpr uint32_t kMotionHasOlder = 0x20;
constexpr uint32_t kMotionFadingOut = 0x40;
constexpr uint32_t kMotionWeightRamp = 0x80;
constexpr uint32_t kMotionContactNow = 0x4000;
constexpr uint32_t kMotionEndNearNow = 0x8000;
constexpr uint32_t kMotionPastContact = 0x10000;  // until the end-near event
constexpr uint32_t kMotionWrappedNow = 0x20000;
constexpr uint32_t kMotionPastEndNear = 0x40000;
constexpr uint32_t kMotionTickNow = 0x80000;
constexpr uint32_t kMotionInUse = 0x80000000;

// MotionState::cache: what has been worked out for the current time.
constexpr uint32_t kMotionCacheRoot = 0x1;
constexpr uint32_t kMotionCacheBallPoint = 0x2;
constexpr uint32_t kMotionCacheTurn = 0x4;
constexpr uint32_t kMotionCacheFrames = 0x8;

struct MotionState;
using MotionCallback = void (*)(MotionState&);

// A channel is a MotionState* that points to its newest state, or is null while it is idle.
struct MotionState {
    MotionState* newer = nullptr;
    MotionState* older = nullptr;  // being faded out; the free list's link while the slot is free
    int32_t twist = 0;
    int32_t bend = 0;
    uint32_t cache = 0;
    int32_t userValue = 0;
    uint32_t flags = 0;
    int32_t savedTime = 0;  // the real time while a callback sees an event's
    int32_t time = 0;
    int32_t frame = -1;
    int32_t fraction = 0;  // of the way from frameA to frameB
    int32_t stamp = 0;     // the motion clock at the last advance
    int32_t length = 0;
    int32_t eventMark = 0;  // the time of the last callback
    int32_t weight = 0;
    int32_t weightRate = 0;  // gained each tick while blending in
    int32_t speed = 0;
    int32_t facing = 0;
    int32_t facingCosine = 0;  // of minus the facing
    int32_t facingSine = 0;
    int32_t turn = 0;
    Vec3 ballPoint{};     // in the world
    Vec3 rootPosition{};  // in the world
    Vec3 rootOffset{};    // in the clip, at the last sample
    const MotionEntry* motion = nullptr;
    int32_t userWord = 0;
    void* userPointer = nullptr;
    MotionCallback callback = nullptr;
    const MotionFrame* frameA = nullptr;
    const MotionFrame* frameB = nullptr;
    MotionRing ring;

    bool mirrored() const { return (flags & kMotionMirrored) != 0; }
};

struct MotionStart {
    const MotionEntry* motion = nullptr;
    int32_t userValue = 0;
    uint32_t flags = 0;
    int32_t startTime = 0;
    int32_t userWord = 0;
    void* userPointer = nullptr;
    MotionCallback callback = nullptr;
    int32_t facing = 0;
    Vec3 position{};
};

struct BoneRotation {
    int32_t x = 0, y = 0, z = 0, w = 0x10000;

    bool operator==(const BoneRotation&) const = default;
};

struct PoseBone {
    Vec3 position{};  // from the parent, in the parent's space; the pelvis from the figure's origin
    BoneRotation rotation;

    bool operator==(const PoseBone&) const = default;
};

// Sampling leaves alone what a clip does not carry, so a pose starts as MO_defaultpose gives it.
using MotionPose = std::array<PoseBone, kBoneCount>;

// Points are row vectors: p becomes p * rotation + translation.
struct BoneMatrix {
    std::array<int32_t, 9> rotation{};
    Vec3 translation{};
};

using BoneMatrices = std::array<BoneMatrix, kBoneCount>;
