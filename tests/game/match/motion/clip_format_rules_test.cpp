// Reading a clip laid out by hand: its header, its event times, its frame records and their fixed fields, damaged
// clips refused, and the mirrored tags.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/match/motion/motion_clip.h"
#include "tests/game/match/motion/hand_clip.h"

namespace {

// One bone with a position (3 coded words) and one with a rotation (4 more).
HandClip twoBoneClip() {
    // Bits 0 and 15 name the first and the last of the sixteen bones, so a reader that loses
    // either end of a mask fails here.
    HandClip clip;
    clip.flags = kClipHalfRate;
    clip.positionMask = 0x0001;
    clip.rotationMask = 0x8000;
    clip.contactTime = 12;
    clip.endTime = 30;
    clip.actionTime = 9;
    // One width for each coded word, in bits. They add up to 34 bits, which need three 16-bit
    // words, so the four words in the second record hold the deltas with room to spare.
    clip.widths = {4, 0, 8, 1, 2, 3, 16};
    clip.records = {
        {.tag = 0x0003,
         .turn = 5,
         .phase = -7,
         .rootOffset = {16, -32, 48},
         .ballPoint = {1, 2, 3},
         .payload = {100, 7, 32760, 256, 0, 0, 0}},
        {.tag = 0x0040,
         .turn = -20,
         .phase = 9,
         .rootOffset = {-1, 0, 1},
         .ballPoint = {4, 5, 6},
         .payload = {0x3FE0, 0, 0, 0}},
    };
    return clip;
}

// The expected numbers repeat those set in twoBoneClip, so a change to that clip has to be made
// here as well.
TEST(ClipFormat, TheHeaderAndRecordsReadAsStored) {
    const std::vector<uint8_t> bytes = handClipBytes(twoBoneClip());
    const std::optional<MotionClip> clip = readMotionClip(bytes);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->contactTime, 12);
    EXPECT_EQ(clip->endTime, 30);
    EXPECT_EQ(clip->actionTime, 9);
    EXPECT_EQ(clip->flags, kClipHalfRate);
    EXPECT_EQ(clip->positionMask, 0x0001u);
    EXPECT_EQ(clip->rotationMask, 0x8000u);
    ASSERT_EQ(clip->widths.size(), 7u);
    EXPECT_EQ(clip->widths[0], 4);
    EXPECT_EQ(clip->widths[6], 16);
    ASSERT_EQ(clip->frameCount(), 2);
    // At half rate a frame lasts 1024 motion units, which is four ticks of 256.
    EXPECT_EQ(clip->frameTime(), 1024);
    const MotionFrameHead& first = clip->records[0].head;
    EXPECT_EQ(first.tag, 0x0003);
    EXPECT_EQ(first.turn, 5);
    EXPECT_EQ(first.phase, -7);
    EXPECT_EQ(first.rootOffset, (std::array<int16_t, 3>{16, -32, 48}));
    EXPECT_EQ(first.ballPoint, (std::array<int16_t, 3>{1, 2, 3}));
    // Payload sizes are in bytes and follow what the record stores: seven whole words give 14
    // here, and the second record's four give 8 although its deltas fill only 34 bits.
    EXPECT_EQ(clip->records[0].payload.size(), 14u);
    const MotionFrameHead& second = clip->records[1].head;
    EXPECT_EQ(second.tag, 0x0040);
    EXPECT_EQ(second.turn, -20);
    EXPECT_EQ(second.rootOffset, (std::array<int16_t, 3>{-1, 0, 1}));
    EXPECT_EQ(clip->records[1].payload.size(), 8u);
}

// Ticks become motion units at 256 a tick; the end-near event comes 2 ticks before the end time.
TEST(ClipFormat, EventTimesAreInTicksAndAMissingOneIsNegative) {
    // An action time of 0 is a real event at the start; only a negative one falls back to the
    // contact. When the contact is missing too, as in the last row, the action stays missing.
    constexpr struct {
        const char* name;
        int16_t contact, end, action;
        int32_t contactAt, endNearAt, actionAt;
    } kCases[] = {
        {"all three", 12, 30, 9, 12 * 256, 28 * 256, 9 * 256},
        {"no action time: the contact serves", 12, 30, -1, 12 * 256, 28 * 256, 12 * 256},
        {"an end time of 2 fires at the start", 12, 2, 0, 12 * 256, 0, 0},
        {"an end time of 1 is no end-near event", -1, 1, -1, -256, -256, -256},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HandClip hand = twoBoneClip();
        hand.contactTime = c.contact;
        hand.endTime = c.end;
        hand.actionTime = c.action;
        const std::vector<uint8_t> bytes = handClipBytes(hand);
        const std::optional<MotionClip> clip = readMotionClip(bytes);
        ASSERT_TRUE(clip.has_value());
        // Only the sign of a missing event's time is given.
        for (const auto& [got, expected] :
             {std::pair{clip->contactAt(), c.contactAt}, std::pair{clip->endNearAt(), c.endNearAt},
              std::pair{clip->actionAt(), c.actionAt}}) {
            // The -256 in the table only marks an event as missing and is never compared as a
            // number.
            if (expected < 0) {
                EXPECT_LT(got, 0);
            } else {
                EXPECT_EQ(got, expected);
            }
        }
    }
}

TEST(ClipFormat, DamagedClipsAreRefused) {
    const std::vector<uint8_t> sound = handClipBytes(twoBoneClip());
    // The undamaged bytes must read first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(readMotionClip(sound).has_value());
    struct Damage {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"shorter than the header", std::vector<uint8_t>(sound.begin(), sound.begin() + 40)});
    // Three words would still hold the 34 bits of deltas, so the refusal has to come from the
    // record's stated size and not from the bits running out.
    cases.push_back({"the last record cut short", std::vector<uint8_t>(sound.begin(), sound.end() - 2)});
    {
        std::vector<uint8_t> bytes = sound;
        putU16(bytes, 6, 0);  // no frames
        cases.push_back({"no frame records", bytes});
    }
    {
        std::vector<uint8_t> bytes = sound;
        putU16(bytes, 6, 3);  // one more than stored
        cases.push_back({"more frames than stored", bytes});
    }
    {
        std::vector<uint8_t> bytes = sound;
        // Bytes 2 and 3 hold the offset of the first record, here moved ten bytes past the end of
        // the data.
        putU16(bytes, 2, static_cast<uint16_t>(bytes.size() + 10));
        cases.push_back({"the first frame beyond the end", bytes});
    }
    {
        std::vector<uint8_t> bytes = sound;
        putU32(bytes, 28, 0x00010001);  // bit 16 of the position mask
        cases.push_back({"a bone beyond the sixteen", bytes});
    }
    {
        HandClip hand = twoBoneClip();
        // Going from 8 to 17 raises the sum of the widths from 34 to 43 bits, which still fits the
        // stored words, so it is the width itself that must be refused.
        hand.widths[2] = 17;
        cases.push_back({"a code wider than 16 bits", handClipBytes(hand)});
    }
    {
        HandClip hand = twoBoneClip();
        // Read as damage: the coded words are counted both from the masks and from the header's last word, and the two
        // must agree.
        hand.positionMask = 0xFFFF;  // 48 + 4 coded words against a width table of 7
        cases.push_back({"masks that disagree with the coded words", handClipBytes(hand)});
    }
    {
        std::vector<uint8_t> bytes = sound;
        // The header is little-endian: the low byte of the first record's offset comes first.
        const size_t first = bytes[2] | (bytes[3] << 8);
        // A record opens with its own size in bytes, and that size covers the fixed fields: ten
        // 16-bit words, 20 bytes in all. A size of 4 would leave the payload with a negative
        // length.
        putU16(bytes, first, 4);  // a record smaller than its fixed fields
        cases.push_back({"a record smaller than its head", bytes});
    }
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readMotionClip(c.bytes).has_value());
    }
}

TEST(ClipFormat, MirroringSwapsTheSidesOfATag) {
    // Bits 1 and 2 trade places, and so do the three-bit fields at bits 3 to 5 and 6 to 8; bits 0,
    // 9 and 10 stay. For example 0x00C8 holds 1 in the low field and 3 in the high one; swapped,
    // they give 0x0018 and 0x0040, together 0x0058.
    constexpr struct {
        const char* name;
        uint16_t tag, mirrored;
    } kCases[] = {
        {"left foot becomes right", 0x0002, 0x0004},
        {"right foot becomes left", 0x0004, 0x0002},
        {"a left hand field moves across", 0x0038, 0x01C0},
        {"a right hand field moves across", 0x01C0, 0x0038},
        {"one of each hand swaps values", 0x0048 | 0x0080, 0x0008 | 0x0010 | 0x0040},
        {"the middle bits stay", 0x0601, 0x0601},
        {"the ADPCM mark is dropped", 0x2001, 0x0001},
        {"bits 11 to 15 are dropped", 0xF800, 0x0000},
        {"both sides at once", 0x0016, 0x0086},
        {"bit 0 and bits 9-10 stay while the record mark goes", 0x2601, 0x0601},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MO_mirrortag(c.tag), c.mirrored);
    }
}

}  // namespace
