// A move that carries the player: where it will leave him, how a scripted move turns and keeps
// time, and how far a clip-carried player may swing his heading toward his target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/hand_clip.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr Vec3 kStart{1000, 0, -500};

// A row of the built table that plays a clip of its own, with the flags wanted and none of those avoided.
std::optional<MoveId> findRow(uint32_t want, uint32_t avoid, bool (*fits)(MoveId)) {
    for (int i = 0; i < kMoveRowCount; ++i) {
        const auto id = static_cast<MoveId>(i);
        const MoveRow& row = ANIM_row(id);
        if (row.id != id || !ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & want) != want || (row.flags & avoid) != 0) continue;
        if (fits(id)) return id;
    }
    return std::nullopt;
}

// A one-shot that carries him a fair way, long enough to stop in the middle of.
bool travels(MoveId id) {
    const MoveDisplacement whole =
        ANIM_rowdisplacement(id, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root);
    return whole.ticks >= 30 && whole.distance >= 60 && ANIM_row(id).continueBlend < 10;
}

class ForcedMoveCases : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, kStart);
        ANIM_reset(anim, AnimReset::Full);
    }

    // One match step of the given ticks: the motion clock, then the player.
    void step(int32_t ticks) {
        ANIM_step(ticks << 16);
        LOCO_update(mover, ticks);
    }

    Vec3 endOffset() const {
        const Vec3 end = ANIM_predictend(anim);
        return {end.x - mover.pos.x, end.y, end.z - mover.pos.z};
    }

    void TearDown() override {
        if (handRowWas) motionlayer.table.rows[static_cast<int>(kHandStep)] = *handRowWas;
        MotionTest::TearDown();
    }

    // A hand-made one-shot of nine frames, two ticks a frame, played without a cross-fade. Its root
    // goes 12.5 units a frame (6.25 a tick) straight along its own forward, 100 in all, unless a step
    // to its own +x a frame is given (in 1/16 units) in place of that.
    static constexpr MoveId kHandStep = MoveId::Punch;
    void useHandStep(int16_t facingOffset, uint32_t flags, int16_t sidewaysPerFrame = 0) {
        HandClip clip;
        clip.endTime = 16;
        for (int16_t n = 0; n < 9; ++n) {
            const auto side = static_cast<int16_t>(sidewaysPerFrame * n);
            const auto ahead = static_cast<int16_t>(sidewaysPerFrame == 0 ? 200 * n : 0);
            clip.records.push_back(HandRecord{.rootOffset = {side, 0, ahead}});
        }
        handBytes = handClipBytes(clip);
        ASSERT_TRUE(MO_bindclip(handEntry, handBytes));
        MoveRow& row = motionlayer.table.rows[static_cast<int>(kHandStep)];
        if (!handRowWas) handRowWas = row;
        row.clip = &handEntry;
        row.facingOffset = facingOffset;
        row.blend = 0;
        row.continueBlend = 0;
        row.flags = (row.flags & ~(kMoveCycle | kMoveMoverDriven | kMoveMirrored | kMoveFacingFollowsMover)) | flags;
    }

    PlayerMover mover;
    PlayerAnim anim;
    std::vector<uint8_t> handBytes;
    MotionEntry handEntry = makeMotionEntry("HANDSTEP");
    std::optional<MoveRow> handRowWas;
};

void expectNear(const Vec3& got, const Vec3& want, int32_t slack, const char* what) {
    EXPECT_LE(std::abs(got.x - want.x), slack) << what << ": x " << got.x << " for " << want.x;
    EXPECT_LE(std::abs(got.z - want.z), slack) << what << ": z " << got.z << " for " << want.z;
}

// The end point turns with the facing he starts the move with, and with the row's facing offset
// once: the clip plays turned by both together. The hand-made step's row turns it a quarter, so that
// facing 0 he ends 100 towards +x.
TEST_F(ForcedMoveCases, WhereAMoveLeavesHimTurnsWithHisFacingAndTheRowsOffsetOnce) {
    useHandStep(256, 0);
    struct Row {
        const char* name;
        int32_t facing;
        Vec3 want;
    };
    const Row rows[] = {
        {"facing up the pitch, turned to +x", 0, {100, 0, 0}},
        {"a quarter to +x, turned to -z", 256, {0, 0, -100}},
        {"a half turn, turned to -x", 512, {-100, 0, 0}},
        {"a quarter to -x, turned back up the pitch", -256, {0, 0, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ANIM_reset(anim, AnimReset::KeepChannel);
        ASSERT_EQ(ANIM_playmove(anim, kHandStep, {}, row.facing), kHandStep);
        ASSERT_EQ(ANIM_time(anim), 0);
        expectNear(endOffset(), row.want, 1, row.name);
    }
}

// The remaining drift is part of where he ends: drift x drift ticks, in whole units; and the height
// of the answer is always the grass.
TEST_F(ForcedMoveCases, WhereAMoveLeavesHimAddsTheDriftStillToComeAndLiesOnTheGrass) {
    const std::optional<MoveId> move = findRow(0, kMoveCycle | kMoveMoverDriven, travels);
    ASSERT_TRUE(move);
    ANIM_playmove(anim, *move, {}, 0);
    const Vec3 plain = ANIM_predictend(anim);

    struct Row {
        const char* name;
        int32_t dx, dz, ticks;
    };
    const Row rows[] = {
        {"TenUnitsATickForAMinute", 600, -300, 60},  // 10.0 and -5.0 a tick, 60 ticks
        {"ShortDriftBackwards", -90, 45, 3},         // -30.0 and 15.0 a tick, 3 ticks
        {"OneUnitATickSideways", 7, 0, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(ANIM_setdrift(anim, row.dx, row.dz, row.ticks));
        const Vec3 end = ANIM_predictend(anim);
        EXPECT_EQ(end.x, plain.x + row.dx);
        EXPECT_EQ(end.z, plain.z + row.dz);
    }

    mover.pos.y = 50;  // in the air: the end point is still on the grass
    EXPECT_EQ(ANIM_predictend(anim).y, 0);
}

// While the move plays and the clip carries him, the point where it will leave him stays put: the
// part already done is in his position, the rest in the clip from its current tick to its end and
// in the drift still to come.
TEST_F(ForcedMoveCases, WhereAMoveLeavesHimStaysPutWhileItCarriesHim) {
    const std::optional<MoveId> move = findRow(0, kMoveCycle | kMoveMoverDriven, travels);
    ASSERT_TRUE(move);

    struct Row {
        const char* name;
        int32_t facing;
        int32_t driftX, driftZ, driftTicks;
    };
    const Row rows[] = {
        {"FacingUpThePitch", 0, 0, 0, 0},
        {"FacingAcross", 256, 0, 0, 0},
        {"WithDriftPartlySpent", 0, 90, 45, 3},  // 30 and 15 a tick; 2 of its 3 ticks go by
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LOCO_place(mover, kStart);
        ANIM_reset(anim, AnimReset::KeepChannel);
        ANIM_playmove(anim, *move, {}, row.facing);
        if (row.driftTicks > 0) {
            ASSERT_TRUE(ANIM_setdrift(anim, row.driftX, row.driftZ, row.driftTicks));
        }
        const Vec3 before = ANIM_predictend(anim);
        const int32_t ticks = row.driftTicks > 0 ? 2 : (ANIM_rowduration(*move) - ANIM_row(*move).continueBlend) / 2;
        for (int32_t t = 0; t < ticks; ++t) step(1);
        ASSERT_EQ(anim.move(), *move) << "the move handed over too soon";
        EXPECT_NE(mover.pos, kStart) << "the clip did not carry him";
        expectNear(ANIM_predictend(anim), before, 2, row.name);
    }
}

// A scripted move advances and turns only through its own update; the update turns the facing by
// the turn step and applies a pending playback speed before it advances the clip.
TEST_F(ForcedMoveCases, AScriptedMoveTurnsByItsStepAndKeepsItsOwnTime) {
    constexpr int32_t kStand = static_cast<int32_t>(MoveId::Stand);
    const int32_t offset = ANIM_row(MoveId::Stand).facingOffset;

    struct Row {
        const char* name;
        int16_t turnStep;
        int32_t speedRequest;
        int updates;
        int32_t wantFacing;  // from 100 + the row's offset
        int32_t wantTime;    // motion units, from 3 ticks in: 768
    };
    const Row rows[] = {
        {"NoStepNoRequestOneTick", 0, 0, 1, 0, 1024},                 // 768 + 256
        {"StepOfFiveTurnsEachUpdate", 5, 0, 2, 10, 1280},             // 768 + 2 x 256
        {"StepBackwards", -7, 0, 1, -7, 1024},                        // 768 + 256
        {"HalfSpeedAppliesBeforeTheTick", 0, 0x8000, 1, 0, 896},      // 768 + 128
        {"DoubleSpeedAppliesBeforeTheTick", 0, 0x20000, 1, 0, 1280},  // 768 + 512
        {"TheLeastSpeedIsTakenAsItIs", 0, 1, 1, 0, 768},              // 768 + (256 x 1) >> 16
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ANIM_reset(anim, AnimReset::KeepChannel);
        ASSERT_EQ(ANIM_playscripted(anim, kStand, 100, 3, 0, false), kStand);
        ASSERT_NE(anim.stateFlags & kAnimScripted, 0);
        ASSERT_NE(anim.channel, nullptr);
        ASSERT_EQ(anim.channel->time, 768);
        ASSERT_GT(anim.channel->length, 1280) << "the standing clip wraps inside the cases";
        anim.turnStep = row.turnStep;
        anim.speedRequest = row.speedRequest;
        for (int i = 0; i < row.updates; ++i) {
            ANIM_step(1 << 16);
            ANIM_updatescripted(anim, mover);
        }
        EXPECT_EQ(anim.facing, 100 + offset + row.wantFacing);
        EXPECT_EQ(anim.channel->facing, 100 + offset + row.wantFacing);
        EXPECT_EQ(anim.channel->time, row.wantTime);
        if (row.speedRequest != 0) {
            EXPECT_EQ(anim.channel->speed, row.speedRequest);
            EXPECT_EQ(anim.speedRequest, 0) << "a request once applied is no longer pending";
        }
    }
}

// The scripted update leaves a move that is not scripted alone: no turn, no speed, no time.
TEST_F(ForcedMoveCases, TheScriptedUpdateLeavesAnUnscriptedMoveAlone) {
    const std::optional<MoveId> move = findRow(0, kMoveCycle | kMoveMoverDriven, travels);
    ASSERT_TRUE(move);
    ANIM_playmove(anim, *move, {}, 40);
    ASSERT_EQ(anim.stateFlags & kAnimScripted, 0);
    const int16_t facing = anim.facing;
    const int32_t time = anim.channel->time;
    const int32_t speed = anim.channel->speed;
    anim.turnStep = 5;
    anim.speedRequest = 0x8000;
    ANIM_step(1 << 16);
    ANIM_updatescripted(anim, mover);
    EXPECT_EQ(anim.facing, facing);
    EXPECT_EQ(anim.channel->time, time);
    EXPECT_EQ(anim.channel->speed, speed);
}

// A clip that carries him gives him its facing, and as heading the way it moved him in the step
// when that was more than 1.5 units, else his facing.
TEST_F(ForcedMoveCases, AClipCarriedHeadingIsTheWayTheClipMovedHim) {
    struct Row {
        const char* name;
        int16_t sidewaysPerFrame;  // 1/16 units; half of it a tick
        int32_t heading;
    };
    const Row rows[] = {
        {"stepping sideways: headed where he went, not where he faces", 200, 256},
        {"creeping 1.5 a tick: headed where he faces", 48, 0},
        {"a little more than 1.5 a tick: headed where he went", 49, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useHandStep(0, 0, row.sidewaysPerFrame);
        MO_resetstates();
        LOCO_init(mover, anim, kStart);
        ANIM_reset(anim, AnimReset::Full);
        ASSERT_EQ(ANIM_playmove(anim, kHandStep, {}, 0), kHandStep);
        step(1);
        EXPECT_GT(mover.pos.x, kStart.x) << "the clip carried him to +x";
        EXPECT_EQ(mover.facing, 0);
        EXPECT_EQ(mover.heading, row.heading);
    }
}

// While a clip carries him, the heading is the way the clip moved him; but a move whose facing
// follows the mover swings it toward a target more than 8 units away, by at most
// (agility + 14 - whole speed) a tick, his speed being how far the clip carried him in the step
// over its ticks. The hand-made step carries him 6.25 a tick up the pitch, heading 0: whole speed 6.
TEST_F(ForcedMoveCases, AClipCarriedHeadingSwingsTowardAFarTargetWithinHisTurnRate) {
    struct Row {
        const char* name;
        bool facingFollows;
        int32_t agility;
        int32_t ticks;
        Vec3 toTarget;  // from where he stands; +x lies at angle 256, -x at -256
        int32_t heading;
    };
    const Row rows[] = {
        {"FarToHisRight", true, 20, 1, {2000, 0, 0}, 28},            // (20 + 14 - 6) x 1
        {"MoreAgilityTurnsFurther", true, 30, 1, {2000, 0, 0}, 38},  // (30 + 14 - 6) x 1
        {"TwoTicksTurnTwiceAsFar", true, 20, 2, {2000, 0, 0}, 56},   // (20 + 14 - 6) x 2
        {"FarToHisLeft", true, 20, 1, {-2000, 0, 0}, -28},
        {"NimbleReachesTheTargetAngle", true, 600, 1, {2000, 0, 0}, 256},
        {"EightUnitsAwayIsNotFar", true, 20, 1, {8, 0, 0}, 0},
        {"NineUnitsAwayIsFar", true, 20, 1, {9, 0, 0}, 28},
        {"AMoveThatGoesItsOwnWay", false, 600, 1, {2000, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useHandStep(0, row.facingFollows ? kMoveFacingFollowsMover : 0);
        MO_resetstates();
        LOCO_init(mover, anim, kStart);
        ANIM_reset(anim, AnimReset::Full);
        mover.agility = row.agility;
        ASSERT_EQ(ANIM_playmove(anim, kHandStep, {}, 0), kHandStep);
        ASSERT_EQ((anim.stateFlags & kAnimFacingFollowsMover) != 0, row.facingFollows) << "the row's flag";
        ASSERT_EQ(anim.stateFlags & kAnimMoverDriven, 0);
        LOCO_settarget(mover, kStart + row.toTarget);
        step(row.ticks);
        EXPECT_EQ(mover.reportedHeading, 0) << "the clip moved him up the pitch";
        EXPECT_EQ(mover.speed() >> 16, 6);
        EXPECT_EQ(mover.heading, row.heading);
        EXPECT_EQ(mover.facing, mover.reportedFacing);
    }
}

}  // namespace
