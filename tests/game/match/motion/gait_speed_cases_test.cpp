// A straight gait's playback speed follows how fast the player goes against how fast its clip goes:
// the clip's own speed (its root's travel over its ticks, in 1/2048 units a tick) times 32, compared
// with his speed, a quarter of the difference (clamped to 78640 either way first) added to 1.0.
#include <gtest/gtest.h>

#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "motion_fixture.h"

namespace {

class GaitSpeedCases : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerMover mover;
    PlayerAnim anim;
};

TEST_F(GaitSpeedCases, AStraightGaitPlaysFasterOrSlowerByHowFarHisSpeedIsFromItsClips) {
    // From standing, straight on, no mode: speed index 3 or 4 jogs, 5 to 7 runs, 8 and up sprints.
    struct GaitRow {
        MoveId row;
        int lowest, highest;  // speed index
    };
    const GaitRow gaits[] = {{MoveId::Jog, 3, 4}, {MoveId::Run, 5, 7}, {MoveId::Sprint, 8, 17}};
    int tried = 0;
    for (const GaitRow& gait : gaits) {
        SCOPED_TRACE(static_cast<int>(gait.row));
        const MoveDisplacement whole =
            ANIM_rowdisplacement(gait.row, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root);
        const int32_t ticks = ANIM_rowduration(gait.row);
        ASSERT_GT(ticks, 0);
        const int32_t reference = ((whole.distance << 16) / ticks) >> 5;  // 1/2048 units a tick
        const int32_t clipSpeed = reference * 32;                         // 16.16 again, to 32ths
        struct Row {
            const char* name;
            int32_t offset;  // his speed less the clip's
            int32_t want;
        };
        const Row rows[] = {
            {"AsFastAsTheClip", 0, 0x10000},
            {"ALittleFaster", 4000, 0x10000 + 1000},   // 4000 >> 2
            {"ALittleSlower", -4000, 0x10000 - 1000},  // -4000 >> 2
            {"AtTheCap", 78640, 0x10000 + 19660},      // 78640 >> 2
            {"FarFasterIsCapped", 100000, 0x10000 + 19660},
            {"FarSlowerIsCapped", -100000, 0x10000 - 19660},
            {"OneBelowTheCapDown", -78639, 0x10000 - 19660},  // -78639 >> 2 = -19660 (rounds down)
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const int32_t speed = clipSpeed + row.offset;
            const int index = (speed + 0x8000) >> 16;
            if (index < gait.lowest || index > gait.highest) continue;  // another gait at this speed
            ANIM_reset(anim, AnimReset::KeepChannel);
            ASSERT_EQ(anim.gait, Gait::Stand);
            mover.velocity.length = speed;
            mover.headingChange = 0;
            mover.turnClass = TurnClass::Forwards;
            EXPECT_EQ(ANIM_choosegait(anim), gait.row);
            EXPECT_EQ(anim.speedRequest, row.want) << "his speed " << speed << ", the clip's " << clipSpeed;
            ++tried;
        }
    }
    EXPECT_GT(tried, 0) << "no gait's clip runs at a speed that chooses that gait";
}

}  // namespace
