// A second archive of clips streamed in: one at a time, swapped only when nothing plays a clip that
// has lost its data, and releasing it takes its clips' data away.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/move_table.h"
#include "motion_fixture.h"

namespace {

TEST_F(MotionTest, AStreamedArchiveIsSwappedOnlyWhenNothingPlaysALostClip) {
    const std::vector<uint8_t> first(clips.begin(), clips.end());
    const std::vector<uint8_t> second(clips.begin(), clips.end());
    const MotionEntry& stand = clipOf(MoveId::Stand);
    // The clips of the first archive lose their data, so that the streamed one binds them.
    MO_unbindrange(clips);
    ASSERT_FALSE(MO_available(&stand));

    EXPECT_TRUE(ANIM_setstreamed(first)) << "the first one is taken";
    EXPECT_TRUE(MO_available(&stand));
    EXPECT_FALSE(ANIM_setstreamed(second)) << "another while one is bound";
    EXPECT_TRUE(MO_available(&stand));
    // Reading: "another is given" means any archive given while one is bound, the same one too; only
    // giving none releases it, so a caller streams one archive at a time and releases it before the next.
    EXPECT_FALSE(ANIM_setstreamed(first)) << "the same one again, while it is bound";
    EXPECT_TRUE(MO_available(&stand));

    MotionState* channel = nullptr;
    MotionStart start;
    start.motion = &stand;
    start.flags = kMotionLooping;
    MO_startmotion(channel, start);
    EXPECT_TRUE(ANIM_setstreamed({})) << "released";
    EXPECT_FALSE(MO_available(&stand)) << "its clips lose their data";
    EXPECT_EQ(MO_missingcount(), 1);
    EXPECT_FALSE(ANIM_setstreamed(second)) << "a channel plays a clip without data";
    EXPECT_FALSE(MO_available(&stand));

    MO_resetstates();
    ASSERT_EQ(MO_missingcount(), 0);
    EXPECT_TRUE(ANIM_setstreamed(second)) << "nothing plays a lost clip any longer";
    EXPECT_TRUE(MO_available(&stand));

    // Nor is a bound archive released while a channel plays a clip that has lost its data.
    channel = nullptr;
    MO_startmotion(channel, start);
    MO_unbindrange(second);
    ASSERT_EQ(MO_missingcount(), 1);
    EXPECT_FALSE(ANIM_setstreamed({})) << "released while a lost clip plays";
    MO_resetstates();
    EXPECT_TRUE(ANIM_setstreamed({})) << "released once nothing plays one";
}

}  // namespace
