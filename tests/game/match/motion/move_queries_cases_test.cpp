// What the planners ask of a move at a moment of it: the ball's height (its ball point in whole units
// less 8, never below the grass) and which way the body turns (the row's facing offset plus the
// clip's own turn there, wrapped). Both read the frame at or before the moment. A moment before the
// start fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/move_table.h"
#include "tests/game/match/motion/hand_clip.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

// A kick of nine frames, two ticks a frame: contact at tick 6 (frame 3), end-near at 16 - 2 = 14
// (frame 7), the end at (9 - 1) x 2 = 16 (frame 8). The ball point's height is in 1/16 units.
struct Frame {
    int16_t turn;
    int16_t ballHeight;
};
constexpr Frame kFrames[] = {
    {0, 200},     // 0: 12 whole units
    {100, 100},   // 1: 6, below the 8 taken off
    {-50, 800},   // 2: 50
    {250, 400},   // 3: 25
    {0, 0},       // 4
    {0, 0},       // 5
    {0, 0},       // 6
    {-400, 144},  // 7: 9
    {211, 2000},  // 8: 125
};
constexpr int16_t kFacingOffset = 300;

TEST_F(MotionTest, TheBallsHeightAndTheBodysTurnAtAMomentOfAMove) {
    constexpr MoveId kKick = MoveId::Punch;
    MoveRow& row = motionlayer.table.rows[static_cast<int>(kKick)];
    const MoveRow rowWas = row;
    HandClip clip;
    clip.contactTime = 6;
    clip.endTime = 16;
    for (const Frame& frame : kFrames) {
        clip.records.push_back(HandRecord{.turn = frame.turn, .ballPoint = {1600, frame.ballHeight, -800}});
    }
    const std::vector<uint8_t> bytes = handClipBytes(clip);
    MotionEntry entry = makeMotionEntry("HANDKICK");
    ASSERT_TRUE(MO_bindclip(entry, bytes));
    row.clip = &entry;
    row.facingOffset = kFacingOffset;
    row.flags &= ~kMoveMirrored;
    ASSERT_EQ(ANIM_resolverow(kKick), kKick);

    struct Row {
        const char* name;
        MoveTime time;
        int32_t height;
        int32_t turn;
    };
    const Row rows[] = {
        {"at the start: the offset alone", MoveTime::Start, 12 - 8, 300},
        {"one tick in: still frame 0", moveTick(1), 12 - 8, 300},
        {"two ticks in: frame 1, its ball below 8 is on the grass", moveTick(2), 0, 300 + 100},
        {"three ticks in: the frame before, not the next", moveTick(3), 0, 300 + 100},
        {"four ticks in: frame 2", moveTick(4), 50 - 8, 300 - 50},
        {"at contact: frame 3, the turn wrapped past a half turn", MoveTime::Contact, 25 - 8, 300 + 250 - 1024},
        {"at end-near: frame 7, a unit above the grass", MoveTime::EndNear, 9 - 8, 300 - 400},
        {"at the end: the last frame", MoveTime::End, 125 - 8, 300 + 211},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ANIM_rowballheight(kKick, r.time), r.height);
        EXPECT_EQ(ANIM_rowturnat(kKick, r.time), r.turn);
    }
    EXPECT_EQ(ANIM_rowballheight(kKick, moveTick(-1)), -1) << "a tick before the start";
    EXPECT_EQ(ANIM_rowturnat(kKick, moveTick(-1)), kNoMoveTurn);
    row = rowWas;
}

}  // namespace
