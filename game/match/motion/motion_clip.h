// One animation of the 16-bone figure: its stored layout, which the data builder shares, and its
// checked form in memory. Motion time runs at 256 units a tick, angles are 1024ths of a turn, and
// stored positions are sixteenths of a pitch unit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr int kMotionTickShift = 8;
constexpr int32_t kMotionTick = 1 << kMotionTickShift;
constexpr int32_t kMotionFrameTime = 2 * kMotionTick;  // at full rate

constexpr int kClipUnitsPerPitchUnit = 16;
constexpr int kClipQuaternionOne = 256;
constexpr int32_t kFixedPerClipUnit = 0x10000 / kClipUnitsPerPitchUnit;
constexpr int kClipBallLift = 8;  // a ball point lies this far above the ball's underside

// The stored layout.
constexpr size_t kClipMasksOffset = 28;
constexpr size_t kClipWidthTableOffset = 45;
constexpr size_t kClipRecordHeadSize = 20;
constexpr int kClipLastFixedWord = 9;
constexpr int kClipMaxCodedWords = 74;
constexpr int kClipMaxCodeWidth = 16;
constexpr int kClipEndNearLead = 2;  // ticks from the end-near event to the stored end time

constexpr uint16_t kClipHalfRate = 0x0001;
constexpr uint16_t kClipHasAdpcm = 0x4000;
constexpr uint16_t kClipUncompressed = 0x8000;

// A frame's tag.
constexpr uint16_t kTagBallInHands = 0x0001;
constexpr uint16_t kTagLeftFootPlant = 0x0002;
constexpr uint16_t kTagRightFootPlant = 0x0004;
constexpr int kTagLeftHandShift = 3;   // a HandShape
constexpr int kTagRightHandShift = 6;  // a HandShape
constexpr uint16_t kTagHandMask = 7;
constexpr int kTagHeadShift = 9;  // the head's variant
constexpr uint16_t kTagHeadMask = 3;
constexpr uint16_t kTagAdpcmRecord = 0x2000;

enum class HandShape : uint8_t { Relaxed = 0, Ball = 3, Card = 4, Reach = 5 };

// The fields that every frame stores as they are.
struct MotionFrameHead {
    uint16_t tag = 0;
    int16_t turn = 0;   // of the root since the clip's start
    int16_t phase = 0;  // of the stride
    std::array<int16_t, 3> rootOffset{};
    std::array<int16_t, 3> ballPoint{};
};

struct MotionRecord {
    MotionFrameHead head;
    std::span<const uint8_t> payload;  // the coded words
};

// Points into the bytes it was read from, which must outlive it.
struct MotionClip {
    int16_t contactTime = -1;  // ticks; negative for none
    int16_t endTime = 0;       // ticks; below kClipEndNearLead for no end-near event
    int16_t actionTime = -1;   // ticks; negative when the contact time serves
    uint16_t flags = 0;
    uint32_t positionMask = 0;
    uint32_t rotationMask = 0;
    std::span<const uint8_t> widths;    // bits of each coded word's delta
    std::vector<MotionRecord> records;  // never empty

    int frameCount() const { return static_cast<int>(records.size()); }
    int32_t frameTime() const { return (flags & kClipHalfRate) ? 2 * kMotionFrameTime : kMotionFrameTime; }
    // Event times in motion units; negative when the clip has no such event.
    int32_t contactAt() const { return contactTime * kMotionTick; }
    int32_t endNearAt() const { return (endTime - kClipEndNearLead) * kMotionTick; }
    int32_t actionAt() const { return actionTime < 0 ? contactAt() : actionTime * kMotionTick; }
};

// Nothing when the bytes are not a sound clip.
std::optional<MotionClip> readMotionClip(std::span<const uint8_t> bytes);

// The tag of the same frame played with left and right swapped.
uint16_t MO_mirrortag(uint16_t tag);
