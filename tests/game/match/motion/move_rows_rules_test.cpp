// The skeleton's tables and bone matrices, the move table's rows (fallbacks, event times, the flags
// set at load, registered lists, the step), and how a player plays a row: the state flags taken
// from the row, a row asked for again, gait moves, drift and scripted motions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/motion/gait_tables.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "game/match/motion/move_table_file.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "game/match/motion/skeleton.h"
#include "tests/game/match/motion/hand_clip.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr int32_t kUnit = 0x10000;

MoveId row(int number) {
    return static_cast<MoveId>(number);
}

TEST(Skeleton, ParentsAndMirrorPartnersOfEveryBone) {
    constexpr std::array<int, 16> parents = {-1, 0, 1, 2, 1, 4, 5, 1, 7, 8, 0, 10, 11, 0, 13, 14};
    constexpr std::array<int, 16> mirrors = {0, 1, 2, 3, 7, 8, 9, 4, 5, 6, 13, 14, 15, 10, 11, 12};
    for (int bone = 0; bone < kBoneCount; ++bone) {
        EXPECT_EQ(kSkeleton[bone].parent, parents[bone]) << "bone " << bone;
        EXPECT_EQ(kSkeleton[bone].mirror, mirrors[bone]) << "bone " << bone;
        EXPECT_EQ(kSkeleton[kSkeleton[bone].mirror].mirror, bone) << "mirrored twice, bone " << bone;
    }
}

TEST(BoneMatrices, ChildrenHangFromTheirParentsTurnedFrame) {
    MotionPose pose{};
    for (PoseBone& bone : pose) {
        bone.position = Vec3{0, 0, 0};
        bone.rotation = BoneRotation{};
    }
    // A quarter turn about z at the pelvis: x goes to -y and y to x.
    pose[BonePelvis].rotation = BoneRotation{0, 0, 46341, 46341};
    pose[BoneTorso].position = Vec3{16 * kUnit, 0, 0};
    pose[BoneNeck].position = Vec3{kUnit, 0, 0};
    BoneMatrices matrices{};
    const Vec3 root{kUnit, 2 * kUnit, 3 * kUnit};
    MO_posematrices(matrices, pose, root);
    const std::array<int32_t, 9> quarter = {0, -kUnit, 0, kUnit, 0, 0, 0, 0, kUnit};
    EXPECT_EQ(matrices[BonePelvis].rotation, quarter);
    EXPECT_EQ(matrices[BonePelvis].translation, root);
    EXPECT_EQ(matrices[BoneTorso].rotation, quarter) << "an unturned child keeps its parent's frame";
    EXPECT_EQ(matrices[BoneTorso].translation, (Vec3{kUnit, -14 * kUnit, 3 * kUnit}));
    EXPECT_EQ(matrices[BoneNeck].translation, (Vec3{kUnit, -15 * kUnit, 3 * kUnit}));
    EXPECT_EQ(matrices[BoneLeftThigh].translation, root) << "the legs hang from the pelvis, not the torso";
}

class MoveRows : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        matchclock.ticks = 1000;
        LOCO_init(mover, anim, Vec3{0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    // A pool just reset and a player standing, without loading the layer again.
    void fresh() {
        MO_resetstates();
        anim = PlayerAnim{};
        LOCO_init(mover, anim, Vec3{0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    // Takes the clip's data away, as when its archive has been released.
    static void loseClip(MoveId move) {
        MotionEntry* entry = MO_findmotion(motionName(*ANIM_row(move).clip));
        ASSERT_NE(entry, nullptr);
        entry->data.reset();
        entry->handle = -1;
        entry->flags |= kMotionEntryUnbound;
        ASSERT_FALSE(MO_available(entry));
    }

    // A row that is not unchecked, whose fallback has another clip.
    static MoveId rowWithTwoFallbacks() {
        for (int n = 0; n < kMoveRowCount; ++n) {
            const MoveRow& a = ANIM_row(row(n));
            if (a.flags & kMoveUnchecked) continue;
            const MoveRow& b = ANIM_row(a.fallback);
            if (b.id == a.id || (b.flags & kMoveUnchecked) || b.clip == a.clip) continue;
            return a.id;
        }
        return MoveId::None;
    }

    PlayerMover mover;
    PlayerAnim anim;
};

TEST_F(MoveRows, RowWithoutItsClipPlaysItsFallbackOneLevelDeep) {
    const MoveId a = rowWithTwoFallbacks();
    ASSERT_NE(a, MoveId::None);
    const MoveId b = ANIM_row(a).fallback;
    EXPECT_EQ(ANIM_resolverow(a), a);
    EXPECT_TRUE(ANIM_rowavailable(a));

    loseClip(a);
    EXPECT_FALSE(ANIM_rowavailable(a));
    EXPECT_EQ(ANIM_resolverow(a), b);
    EXPECT_EQ(ANIM_rowduration(a), ANIM_rowduration(b)) << "the duration is the fallback's";
    EXPECT_EQ(ANIM_rowcontact(a), -1) << "event times read the row's own clip, which has no data";
    EXPECT_EQ(ANIM_rowendnear(a), -1);
    EXPECT_EQ(ANIM_rowactiontime(a), -1);

    loseClip(b);
    EXPECT_EQ(ANIM_resolverow(a), b) << "the fallback's own fallback is not looked at";

    motionlayer.table.rows[static_cast<int>(a)].flags |= kMoveUnchecked;
    EXPECT_EQ(ANIM_resolverow(a), a) << "an unchecked row is never replaced";
    EXPECT_TRUE(ANIM_rowavailable(a));

    // At load: a row whose clip is not in the archive falls back too; an unchecked one, or one whose fallback's clip
    // is missing as well, leaves the table refused.
    MoveTableFile table = *readMoveTableFile(builtMoveTable());
    MoveRow& heel = table.rows[static_cast<int>(MoveId::BackHeel)];
    heel.clipName = "MISSING";
    heel.fallback = MoveId::StandPassRight;
    ASSERT_TRUE(ANIM_restart(writeMoveTableFile(table), clips));
    EXPECT_EQ(ANIM_resolverow(MoveId::BackHeel), MoveId::StandPassRight);

    heel.flags |= kMoveUnchecked;
    EXPECT_FALSE(ANIM_restart(writeMoveTableFile(table), clips)) << "an unchecked row without its clip";
    heel.flags &= ~kMoveUnchecked;
    table.rows[static_cast<int>(MoveId::StandPassRight)].clipName = "MISSING";
    EXPECT_FALSE(ANIM_init(clips, writeMoveTableFile(table), kMemLow, nullptr)) << "the fallback's clip missing too";
}

TEST_F(MoveRows, EventTimesComeFromTheClipAndTheFlagIsSetAtLoad) {
    int withEvents = 0;
    int withoutEvents = 0;
    for (int n = 0; n < kMoveRowCount; ++n) {
        const MoveRow& r = ANIM_row(row(n));
        if (!MO_available(r.clip)) continue;
        const MotionClip& clip = MO_lock(*r.clip);
        const int32_t contact = clip.contactTime >= 0 ? clip.contactTime : -1;
        const int32_t endNear = clip.endTime >= 2 ? clip.endTime - 2 : -1;
        const int32_t action = clip.actionTime >= 0 ? clip.actionTime : contact;
        EXPECT_EQ(ANIM_rowcontact(r.id), contact) << "row " << n;
        EXPECT_EQ(ANIM_rowendnear(r.id), endNear) << "row " << n;
        EXPECT_EQ(ANIM_rowactiontime(r.id), action) << "row " << n;
        const bool events = contact >= 0 || endNear >= 0;
        EXPECT_EQ((r.flags & kMoveHasEvents) != 0, events) << "row " << n;
        (events ? withEvents : withoutEvents)++;
    }
    EXPECT_GT(withEvents, 0);
    EXPECT_GT(withoutEvents, 0);
}

TEST_F(MoveRows, StepSetsTheHeadTurnLimitAndAdvancesTheClock) {
    struct Case {
        const char* name;
        int32_t step;
        int32_t limit;
    };
    const Case cases[] = {
        {"no whole tick", 0xFFFF, 0},
        {"one tick and a bit", 0x1FFFF, 9},
        {"two ticks", 0x20000, 18},
        {"six ticks", 0x60000, 54},
    };
    for (const Case& c : cases) {
        const int32_t before = MO_clock();
        ANIM_step(c.step);
        EXPECT_EQ(motionlayer.headTurnLimit, c.limit) << c.name;
        EXPECT_EQ(MO_clock() - before, c.step >> 8) << c.name;
    }
}

TEST_F(MoveRows, SynchronisedGaitRowWithoutEventsLetsThePlayerLayerDecide) {
    int decided = 0;
    for (int n = 0; n < kMoveRowCount; ++n) {
        if (!ANIM_rowavailable(row(n))) continue;
        const MoveRow& r = ANIM_row(row(n));
        fresh();
        anim.gait = Gait::Walk;  // not a forced move, so a cycle row plays as it is
        ANIM_play(anim, r.id, MoveChain{}, MoveStart::Fresh, 0);
        if (anim.move() != r.id) continue;
        const uint32_t sync = kMoveCycle | kMoveLooping | kMoveMoverDriven;
        const bool decides = (r.flags & sync) == sync && (r.flags & kMoveHasEvents) == 0;
        EXPECT_EQ((anim.stateFlags & kAnimDecidesGait) != 0, decides) << "row " << n;
        decided += decides;
    }
    EXPECT_GT(decided, 0);
}

// Starting any row but a synchronised gait clears the event-now bits of the channel it takes over; a synchronised
// gait keeps them.
TEST_F(MoveRows, OnlyASynchronisedGaitKeepsTheChannelsEventsOfTheMoment) {
    constexpr uint32_t kEventsNow = 0x4000 | 0x8000 | 0x20000 | 0x80000;
    int kept = 0;
    int cleared = 0;
    for (int n = 0; n < kMoveRowCount; ++n) {
        if (!ANIM_rowavailable(row(n)) || row(n) == MoveId::Stand) continue;
        const MoveRow& r = ANIM_row(row(n));
        fresh();
        anim.gait = Gait::Walk;  // not a forced move, so a cycle row plays as it is
        ANIM_play(anim, MoveId::Stand, MoveChain{}, MoveStart::Fresh, 0);
        MotionState* const channel = anim.channel;
        ASSERT_NE(channel, nullptr);
        channel->flags |= kEventsNow;
        ANIM_play(anim, r.id, MoveChain{}, MoveStart::Fresh, 0);
        if (anim.move() != r.id) continue;
        const uint32_t sync = kMoveCycle | kMoveLooping | kMoveMoverDriven;
        const bool synchronised = (r.flags & sync) == sync;
        EXPECT_EQ(channel->flags & kEventsNow, synchronised ? kEventsNow : 0u) << "row " << n;
        (synchronised ? kept : cleared)++;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(cleared, 0);
}

TEST_F(MoveRows, FreshRowFacesTheGivenWayPlusItsOffsetWrapped) {
    for (int n = 0; n < kMoveRowCount; ++n) {
        const MoveRow& r = ANIM_row(row(n));
        if (!ANIM_rowavailable(r.id) || r.facingOffset == 0 || (r.flags & kMoveCycle)) continue;
        fresh();
        ANIM_play(anim, r.id, MoveChain{}, MoveStart::Fresh, 500);
        int32_t expected = 500 + r.facingOffset;
        while (expected >= 512) expected -= 1024;
        while (expected < -512) expected += 1024;
        EXPECT_EQ(anim.facing, expected) << "row " << n;
        return;
    }
    ADD_FAILURE() << "no row turns the player";
}

TEST_F(MoveRows, MovePlaysAsAForcedGaitWithoutDrift) {
    anim.driftTicks = 5;
    anim.stateFlags |= kAnimDecisionRequested;
    ANIM_playmove(anim, MoveId::KickOffFootByBall, MoveChain{}, 0);
    EXPECT_EQ(anim.gait, Gait::Forced);
    EXPECT_EQ(anim.driftTicks, 0);
    EXPECT_EQ(anim.stateFlags & kAnimDecisionRequested, 0);

    // A row started as it stands, not as a move, leaves the gait decision that was asked for.
    anim.stateFlags |= kAnimDecisionRequested;
    ASSERT_EQ(ANIM_play(anim, MoveId::StopBall, MoveChain{}, MoveStart::Fresh, 0), MoveId::StopBall);
    EXPECT_NE(anim.stateFlags & kAnimDecisionRequested, 0);
}

TEST_F(MoveRows, ScriptedListEntryPlaysItsClipUnderTheStandingRow) {
    MoveId other = MoveId::None;
    for (int n = 0; n < kMoveRowCount && other == MoveId::None; ++n) {
        if (ANIM_rowavailable(row(n)) && ANIM_row(row(n)).clip != ANIM_row(MoveId::Stand).clip) other = row(n);
    }
    ASSERT_NE(other, MoveId::None);
    std::array<MoveListEntry, 2> list;
    list[0].name = std::string(motionName(*ANIM_row(MoveId::Stand).clip));
    list[1].name = std::string(motionName(*ANIM_row(other).clip));
    list[1].flags = kMoveListMirrored;
    const std::optional<int> first = ANIM_registerlist(list);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(ANIM_playscripted(anim, *first + 1, 0, 0, 0, false), *first + 1);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.gait, Gait::Forced);
    ASSERT_NE(anim.channel, nullptr);
    EXPECT_EQ(anim.channel->motion, ANIM_row(other).clip);
    EXPECT_TRUE(anim.channel->mirrored()) << "the entry's mirror flag";
    EXPECT_EQ(ANIM_playscripted(anim, *first + 1, 0, 0, 0, true), *first + 1);
    EXPECT_FALSE(anim.channel->mirrored()) << "inverted by the script's mirror";
}

TEST_F(MoveRows, FullResetStandsHimUprightLookingAhead) {
    anim.baseBend = 40;
    anim.bendTarget = 9;
    anim.gait = Gait::Run;
    ANIM_reset(anim, AnimReset::Full);
    EXPECT_EQ(anim.move(), ANIM_resolverow(MoveId::Stand));
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, -14);
    EXPECT_EQ(anim.bend, -14);
    EXPECT_EQ(anim.bendTarget, 0);
    ASSERT_NE(anim.channel, nullptr);
    EXPECT_EQ(anim.lookAngle, anim.headAngle);
    EXPECT_EQ(anim.headAngle, MO_facing(*anim.channel));

    // A reset that keeps the channel keeps his own lean too, and stands him in it.
    anim.baseBend = 30;
    anim.bendTarget = 9;
    anim.gait = Gait::Run;
    ANIM_reset(anim, AnimReset::KeepChannel);
    EXPECT_EQ(anim.move(), ANIM_resolverow(MoveId::Stand));
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, 30);
    EXPECT_EQ(anim.bend, 30);
    EXPECT_EQ(anim.bendTarget, 0);
    EXPECT_EQ(anim.lookAngle, anim.headAngle);
}

}  // namespace

// A new row that is not a synchronised gait takes the events still pending on the clip it fades out, so that a
// contact or an end reported for the old move is not read as the new one's; a synchronised gait keeps them.
TEST_F(MoveRows, ANewMoveClearsTheEventsPendingOnTheClipItReplacesUnlessItIsAGait) {
    constexpr uint32_t kPending = kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow;
    constexpr uint32_t kSync = kMoveCycle | kMoveLooping | kMoveMoverDriven;
    MoveId first = MoveId::None;
    for (int n = 0; n < kMoveRowCount && first == MoveId::None; ++n) {
        if (ANIM_rowavailable(row(n)) && !(ANIM_row(row(n)).flags & kMoveCycle) && ANIM_rowduration(row(n)) > 40) {
            first = row(n);
        }
    }
    ASSERT_NE(first, MoveId::None);
    int gaits = 0;
    int others = 0;
    for (int n = 0; n < kMoveRowCount; ++n) {
        const MoveRow& r = ANIM_row(row(n));
        if (!ANIM_rowavailable(r.id) || r.id == first || r.blend < 2) continue;
        const bool gait = (r.flags & kSync) == kSync;
        if ((gait ? gaits : others) >= 3) continue;
        fresh();
        anim.gait = Gait::Walk;  // not a forced move, so a cycle row plays as it is
        ANIM_play(anim, first, MoveChain{}, MoveStart::Fresh, 0);
        MotionState* old = anim.channel;
        ASSERT_NE(old, nullptr);
        old->flags |= kPending;
        ANIM_play(anim, r.id, MoveChain{}, MoveStart::Fresh, 0);
        if (anim.move() != r.id || anim.channel == old || anim.channel->older != old) continue;
        SCOPED_TRACE(testing::Message() << "row " << n << (gait ? ", a synchronised gait" : ""));
        EXPECT_EQ(old->flags & kPending, gait ? kPending : 0u);
        (gait ? gaits : others)++;
    }
    EXPECT_GT(gaits, 0);
    EXPECT_GT(others, 0);
}

namespace {

// The velocity of the bone that meets the ball, at the move's action time: the search steps 4 ticks at a time from
// there, back as far as tick 0 or on to the clip's end, to the first time at which that bone stands elsewhere, and
// divides how far it went by the ticks between. The hand clip has no bone data, so every bone rides on the root,
// which travels along z by the record's offset: one frame every 2 ticks, the action at tick 8, the end at tick 16.
TEST_F(MoveRows, TheContactVelocityIsTheBonesFirstMoveFromTheActionTime) {
    struct Row {
        const char* name;
        std::array<int16_t, 9> rootZ;  // sixteenths, by frame
        ContactSide side;
        Vec3 velocity;
    };
    const Row rows[] = {
        // 80 units from tick 0 to tick 2 and none after: found at tick 0 only, 80 / 8.
        {"still back to tick 2: found at tick 0",
         {0, 1280, 1280, 1280, 1280, 1280, 1280, 1280, 1280},
         ContactSide::Before,
         {0, 0, 10}},
        // 40 units between ticks 4 and 6: found at tick 4, 40 / 4.
        {"moved after tick 4: found there", {0, 0, 0, 640, 640, 640, 640, 640, 640}, ContactSide::Before, {0, 0, 10}},
        // On from tick 8: still at 12, 20 units on at 16, the end: 20 / 8.
        {"on to the end: found at the last tick", {0, 0, 0, 0, 0, 0, 0, 0, 320}, ContactSide::After, {0, 0, 2}},
        {"on: moved by tick 12", {0, 0, 0, 0, 0, 0, 640, 640, 640}, ContactSide::After, {0, 0, 10}},
        // Left open by the rule; a bone that never moves is given no velocity.
        {"never moves", {}, ContactSide::Before, {}},
    };
    constexpr MoveId kMove = MoveId::Punch;
    MoveRow& moveRow = motionlayer.table.rows[static_cast<int>(kMove)];
    const MotionEntry* const ownClip = moveRow.clip;
    moveRow.facingOffset = 0;
    moveRow.flags &= ~kMoveMirrored;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HandClip clip;
        clip.contactTime = 8;
        clip.actionTime = 8;
        clip.endTime = 16;
        for (const int16_t z : row.rootZ) {
            clip.records.push_back(HandRecord{.rootOffset = {0, 0, z}, .ballPoint = {0, 128, 160}});
        }
        const std::vector<uint8_t> bytes = handClipBytes(clip);
        MotionEntry entry = makeMotionEntry("HANDHIT");
        ASSERT_TRUE(MO_bindclip(entry, bytes));
        moveRow.clip = &entry;
        ASSERT_EQ(ANIM_resolverow(kMove), kMove);
        ASSERT_EQ(ANIM_rowactiontime(kMove), 8);
        ASSERT_EQ(ANIM_rowduration(kMove), 16);
        EXPECT_EQ(ANIM_contactvelocity(kMove, row.side), row.velocity);
        moveRow.clip = ownClip;
    }
}

}  // namespace

namespace {

class MovesAndGaits : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        matchclock = MatchClock{};
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    // A playback speed already asked for is left at 0x12345, so that one cleared shows.
    MoveId chooseAt(int32_t speed, int32_t headingChange, uint32_t mode, Gait current = Gait::Stand,
                    bool held = false) {
        mover.velocity.length = speed;
        mover.headingChange = headingChange;
        mover.turnClass = TurnClass::Forwards;
        anim.modeFlags = mode;
        anim.gait = current;
        anim.holdUntil = static_cast<uint16_t>(held ? matchclock.ticks + 1 : 0);
        anim.speedRequest = 0x12345;
        return ANIM_choosegait(anim);
    }

    PlayerAnim anim;
    PlayerMover mover;
};

TEST_F(MovesAndGaits, TimeQueriesReadTheRowsOwnClip) {
    const MoveId moves[] = {MoveId::StandPassRight, MoveId::RunShotLeft, MoveId::JumpingHeader, MoveId::Run,
                            MoveId::Stand};
    for (MoveId move : moves) {
        const MotionClip& clip = MO_lock(clipOf(move));
        const int32_t duration = (clip.frameCount() - 1) * ((clip.flags & kClipHalfRate) ? 4 : 2);  // ticks
        EXPECT_EQ(ANIM_rowduration(move), duration) << static_cast<int>(move);
        // From the start to the end the span is the duration; from the end back to the start there is none.
        EXPECT_EQ(ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root).ticks,
                  duration)
            << static_cast<int>(move);
        EXPECT_EQ(ANIM_rowdisplacement(move, MoveTime::End, MoveTime::Start, MovePoint::Root, MovePoint::Root).ticks,
                  duration == 0 ? 0 : -1)
            << static_cast<int>(move);
        EXPECT_EQ(ANIM_rowdisplacement(move, moveTick(3), moveTick(1), MovePoint::Root, MovePoint::Root).ticks, -1)
            << static_cast<int>(move);
        EXPECT_EQ(ANIM_rowdisplacement(move, moveTick(1), moveTick(3), MovePoint::Root, MovePoint::Root).ticks, 2)
            << static_cast<int>(move);
        // The origin to itself goes nowhere.
        const MoveDisplacement still =
            ANIM_rowdisplacement(move, moveTick(0), moveTick(1), MovePoint::Origin, MovePoint::Origin);
        EXPECT_EQ(still.distance, 0) << static_cast<int>(move);
        // From a time to itself there is neither span nor distance.
        const MoveDisplacement none =
            ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::Start, MovePoint::Root, MovePoint::Root);
        EXPECT_EQ(none.ticks, 0) << static_cast<int>(move);
        EXPECT_EQ(none.distance, 0) << static_cast<int>(move);
    }

    // A row without a contact event: every query at its contact fails.
    MoveId noContact = MoveId::None;
    for (int n = 0; n < kMoveRowCount && noContact == MoveId::None; ++n) {
        if (ANIM_rowavailable(row(n)) && ANIM_rowcontact(row(n)) < 0 && ANIM_rowactiontime(row(n)) < 0) {
            noContact = row(n);
        }
    }
    ASSERT_NE(noContact, MoveId::None);
    EXPECT_EQ(ANIM_rowballheight(noContact, MoveTime::Contact), -1);
    EXPECT_EQ(ANIM_rowturnat(noContact, MoveTime::Contact), kNoMoveTurn);
    BoneMatrices matrices{};
    EXPECT_FALSE(ANIM_rowpose(noContact, MoveTime::Action, matrices));
    EXPECT_EQ(
        ANIM_rowdisplacement(noContact, MoveTime::Start, MoveTime::Contact, MovePoint::Root, MovePoint::Ball).ticks,
        -1);
}

TEST_F(MovesAndGaits, NinetyNineListsFillEverySlotAndTheNextWaitsForARelease) {
    std::vector<std::vector<MoveListEntry>> lists(100);
    const std::string name(motionName(clipOf(MoveId::Run)));
    for (auto& list : lists) list = {MoveListEntry{nullptr, 0, name}, MoveListEntry{nullptr, 0, name}};
    std::vector<int> ids;
    for (int slot = 0; slot < 99; ++slot) {
        const std::optional<int> id = ANIM_registerlist(lists[static_cast<size_t>(slot)]);
        ASSERT_TRUE(id.has_value()) << slot;
        ids.push_back(*id);
    }
    EXPECT_EQ(ids[0], 452);
    EXPECT_EQ(ids[1], 452 + 128);
    EXPECT_EQ(ids[98], 452 + 98 * 128);
    EXPECT_EQ(lists[0][0].clip, &clipOf(MoveId::Run));  // found by name at registration
    EXPECT_FALSE(ANIM_registerlist(lists[99]).has_value());
    EXPECT_FALSE(ANIM_unregisterlist(452 + 128 + 1));  // not a list's first entry
    EXPECT_TRUE(ANIM_unregisterlist(452 + 128));
    EXPECT_FALSE(ANIM_unregisterlist(452 + 128));  // already released
    EXPECT_EQ(ANIM_registerlist(lists[99]), std::optional<int>(452 + 128));
}

TEST_F(MovesAndGaits, TheGaitRowComesFromTheTableKindAndTheTurning) {
    constexpr int32_t kNotChecked = INT32_MIN;
    constexpr int32_t kSomeSpeed = INT32_MIN + 1;  // a playback speed of its own, not 0
    struct Row {
        const char* what;
        int32_t speed;  // from standing: index 1 walks, 3 jogs, 5 runs
        int32_t headingChange;
        uint32_t mode;
        MoveId row;
        int32_t speedRequest = kNotChecked;  // 16.16
        Gait current = Gait::Stand;
        bool held = false;  // the current gait's hold still runs
    };
    constexpr uint32_t kOtherModes =
        kAnimModeTrickTurns | kAnimModeHeadFollowsBody | kAnimModeAccelerating;  // none of them a style
    const Row rows[] = {
        {"jogging straight", 3 * kUnit, 0, 0, MoveId::Jog},
        {"running, turning by -29", 5 * kUnit, -29, 0, MoveId::RunTurnLeft},
        {"running, turning by 29", 5 * kUnit, 29, 0, MoveId::RunTurnRight},
        {"walking, turning by 29", kUnit, 29, 0, MoveId::WalkTurnRight},
        {"jogging, turning by -29: the left turn, with no playback speed", 3 * kUnit, -29, 0, MoveId::JogTurnLeft, 0,
         Gait::Jog, true},
        {"jogging, turning by -28 still runs straight, at a playback speed", 3 * kUnit, -28, 0, MoveId::Jog, kSomeSpeed,
         Gait::Jog, true},
        {"jogging, turning by 28 still runs straight, at a playback speed", 3 * kUnit, 28, 0, MoveId::Jog, kSomeSpeed,
         Gait::Jog, true},
        {"jogging, turning by 29: the right turn, with no playback speed", 3 * kUnit, 29, 0, MoveId::JogTurnRight, 0,
         Gait::Jog, true},
        {"a limping jog limps, turning or not", 3 * kUnit, 29, kAnimModeLimping, MoveId::Limp},
        {"limping, held jogging", 3 * kUnit, 0, kAnimModeLimping, MoveId::Limp, kNotChecked, Gait::Jog, true},
        {"a ready keeper walking and turning by 29 takes the first turning row", kUnit, 29, kAnimModeKeeperReady,
         MoveId::WalkTurnLeft},
        {"a ready keeper standing", 0, 0, kAnimModeKeeperReady, MoveId::KeeperReady},
        {"holding the ball jogging", 3 * kUnit, 0, kAnimModeHoldingBall, MoveId::HoldWalk},
        {"holding the ball standing", 0, 0, kAnimModeHoldingBall, MoveId::HoldStand},
        {"pressing and jogging", 3 * kUnit, 0, kAnimModePressing, MoveId::PressJog},
        {"pressing and standing", 0, 0, kAnimModePressing, MoveId::PressStand},
        {"a rushing keeper jogging", 3 * kUnit, 0, kAnimModeKeeperRush, MoveId::KeeperRushJog},
        {"a rushing keeper walking", kUnit, 0, kAnimModeKeeperRush, MoveId::KeeperRushWalk},
        {"standing", 0, 0, 0, MoveId::Stand},
        // Two styles asked for at once: the first of keeper ready, holding, pressing, rushing, limping wins.
        {"keeper ready beats holding the ball", 0, 0, kAnimModeKeeperReady | kAnimModeHoldingBall, MoveId::KeeperReady},
        {"holding the ball beats pressing", 0, 0, kAnimModeHoldingBall | kAnimModePressing, MoveId::HoldStand},
        {"pressing beats the keeper rush", 0, 0, kAnimModePressing | kAnimModeKeeperRush, MoveId::PressStand},
        {"the keeper rush beats limping", kUnit, 0, kAnimModeKeeperRush | kAnimModeLimping, MoveId::KeeperRushWalk},
        {"other mode flags leave it plain, standing", 0, 0, kOtherModes, MoveId::Stand},
        {"other mode flags leave it plain, jogging", 3 * kUnit, 0, kOtherModes | kAnimModeAlert, MoveId::Jog},
        // Running, held: the playback speed adds a quarter of the gap to the clip's own speed, the gap capped at 78640.
        {"running faster than the clip", 7 * kUnit, 0, 0, MoveId::Run, kUnit + kUnit / 8, Gait::Run, true},
        {"running much faster: + 78640 / 4", 8 * kUnit, 0, 0, MoveId::Run, 85196, Gait::Run, true},
        {"running much slower: - 78640 / 4", 5 * kUnit, 0, 0, MoveId::Run, 45876, Gait::Run, true},
        {"running and leaning by 28", 7 * kUnit, 28, 0, MoveId::Run, kUnit + kUnit / 8, Gait::Run, true},
        {"running and turning by -29", 7 * kUnit, -29, 0, MoveId::RunTurnLeft, 0, Gait::Run, true},
        {"running and turning by 29", 7 * kUnit, 29, 0, MoveId::RunTurnRight, 0, Gait::Run, true},
        {"stopped from a run, alert: the alert stance at full speed", 0, 0, kAnimModeAlert, MoveId::StandAlert, kUnit,
         Gait::Run, true},
        {"stopped from a run, a ready keeper on his guard at full speed", 0, 0, kAnimModeKeeperReady,
         MoveId::KeeperReady, kUnit, Gait::Run, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(chooseAt(row.speed, row.headingChange, row.mode, row.current, row.held), row.row) << row.what;
        if (row.speedRequest == kSomeSpeed) {
            EXPECT_NE(anim.speedRequest, 0x12345) << row.what;
            EXPECT_NE(anim.speedRequest, 0) << row.what;
        } else if (row.speedRequest != kNotChecked) {
            EXPECT_EQ(anim.speedRequest, row.speedRequest) << row.what;
        }
    }
}

TEST_F(MovesAndGaits, AskingForTheRowAlreadyPlayingChangesNothing) {
    const MoveId pass = ANIM_resolverow(MoveId::StandPassRight);
    ANIM_playmove(anim, pass, {}, 0);
    const MotionState* channel = anim.channel;
    MO_addtime(512);
    ANIM_update(anim, mover);
    ASSERT_EQ(anim.channel, channel);
    const int32_t time = anim.channel->time;
    const MotionState* fading = anim.channel->older;  // the standing row, still fading out
    anim.holdUntil = 7;
    anim.nextDecision = 8;
    anim.scriptedHeight = 5;
    EXPECT_EQ(ANIM_play(anim, pass, {}, MoveStart::Fresh, 100), pass);
    EXPECT_EQ(anim.channel, channel);
    EXPECT_EQ(anim.channel->time, time);
    EXPECT_EQ(anim.channel->older, fading);
    EXPECT_EQ(anim.holdUntil, 7);
    EXPECT_EQ(anim.nextDecision, 8);
    EXPECT_EQ(anim.scriptedHeight, 5);

    // A scripted player asked for it again starts it afresh.
    anim.stateFlags |= kAnimScripted;
    ANIM_play(anim, pass, {}, MoveStart::Fresh, 100);
    EXPECT_NE(anim.holdUntil, 7);
    EXPECT_NE(anim.nextDecision, 8);
    EXPECT_EQ(anim.scriptedHeight, 0);
}

TEST_F(MovesAndGaits, GaitMovesComeFromTheirTableByGait) {
    struct Row {
        const char* what;
        uint32_t mode;
        Gait gait;
        GaitMove kind;
        bool plays;
        MoveId row;
    };
    const Row rows[] = {
        {"stopping the ball from standing", 0, Gait::Stand, GaitMove::StopBall, true, static_cast<MoveId>(29)},
        {"no cut from standing", 0, Gait::Stand, GaitMove::CutLeft, false, MoveId::None},
        {"no cut while walking", 0, Gait::Walk, GaitMove::CutLeft, false, MoveId::None},
        {"a cut while jogging", 0, Gait::Jog, GaitMove::CutLeft, true, static_cast<MoveId>(386)},
        {"a forced move counts as jogging", 0, Gait::Forced, GaitMove::CutRight, true, static_cast<MoveId>(387)},
        {"a turn back from standing", 0, Gait::Stand, GaitMove::TurnBackLeft, true, static_cast<MoveId>(394)},
        {"the trick table has none from standing", 0x800, Gait::Stand, GaitMove::TurnBackLeft, false, MoveId::None},
        {"the trick table's cut while running", 0x800, Gait::Run, GaitMove::CutLeft, true, static_cast<MoveId>(111)},
        {"straight on is never a move", 0, Gait::Run, GaitMove::StraightOn, false, MoveId::None},
        {"stopping the ball stepping back slowly", 0, Gait::BackSlow, GaitMove::StopBall, true,
         static_cast<MoveId>(29)},
        {"no stop stepping back fast", 0, Gait::BackFast, GaitMove::StopBall, false, MoveId::None},
        {"a cut right while sprinting", 0, Gait::Sprint, GaitMove::CutRight, true, static_cast<MoveId>(391)},
        {"a turn back right while running", 0, Gait::Run, GaitMove::TurnBackRight, true, static_cast<MoveId>(389)},
        {"the trick table's cut while jogging", 0x800, Gait::Jog, GaitMove::CutLeft, true, static_cast<MoveId>(124)},
        {"the trick table's cut right while running", 0x800, Gait::Run, GaitMove::CutRight, true,
         static_cast<MoveId>(112)},
        {"holding the ball and nothing else: none", 0x1, Gait::Stand, GaitMove::StopBall, false, MoveId::None},
        {"holding the ball and more", 0x1 | 0x2, Gait::Stand, GaitMove::StopBall, true, static_cast<MoveId>(29)},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        anim.modeFlags = row.mode;
        anim.gait = row.gait;
        const MoveId before = anim.move();
        EXPECT_EQ(ANIM_playgaitmove(anim, row.kind, 0), row.plays) << row.what;
        if (row.plays) {
            EXPECT_EQ(anim.move(), ANIM_resolverow(row.row)) << row.what;
            EXPECT_EQ(anim.gait, Gait::Forced) << row.what;
        } else {
            EXPECT_EQ(anim.move(), before) << row.what;
        }
    }
}

TEST_F(MovesAndGaits, DriftIsSpreadOverAForcedMovesTicks) {
    EXPECT_FALSE(ANIM_setdrift(anim, 10, -6, 4));  // the standing row cycles
    ANIM_playmove(anim, MoveId::StandPassRight, {}, 0);
    EXPECT_FALSE(ANIM_setdrift(anim, 10, -6, 0));
    EXPECT_FALSE(ANIM_setdrift(anim, 0, 0, 4));
    EXPECT_TRUE(ANIM_setdrift(anim, 10, -6, 4));
    EXPECT_EQ(anim.driftX, 0x28000);   // 2.5 a tick
    EXPECT_EQ(anim.driftZ, -0x18000);  // -1.5 a tick
    EXPECT_EQ(anim.driftTicks, 4);
    // A share that does not come out even is cut toward zero: -10 / 3 and 5 / 3 in 16.16.
    EXPECT_TRUE(ANIM_setdrift(anim, -10, 5, 3));
    EXPECT_EQ(anim.driftX, -218453);
    EXPECT_EQ(anim.driftZ, 109226);
    EXPECT_EQ(anim.driftTicks, 3);
}

TEST_F(MovesAndGaits, TheHeadTurnsTowardItsLookAngleByNineATickWithin142) {
    struct Row {
        const char* what;
        int32_t step;  // 16.16 ticks
        uint32_t mode;
        int calls;
        int32_t twist, bend;
        int32_t look = 300;  // from his facing
        int32_t bendTarget = 0;
        bool byMover = false;  // aimed by the mover's update, not called alone
    };
    // After a reset the bend is -14, the base bend of a standing player.
    const Row rows[] = {
        {"one tick: 9", 0x10000, 0, 1, 9, -14},
        {"two ticks at once: 18", 0x20000, 0, 1, 18, -14},
        {"a tick and a half counts one tick", 0x18000, 0, 1, 9, -14},
        {"fifteen ticks: 135", 0x10000, 0, 15, 135, -14},
        {"sixteen ticks: held at 142", 0x10000, 0, 16, 142, -14},
        {"following the body it stays ahead", 0x10000, kAnimModeHeadFollowsBody, 3, 0, -14},
        {"speeding up bends it toward 14 by 9 a tick", 0x10000, kAnimModeAccelerating, 1, 9, -5},
        {"slowing down bends it toward -28", 0x10000, kAnimModeDecelerating, 1, 9, -23},
        {"speeding up reaches 14 and stays", 0x10000, kAnimModeAccelerating, 5, 45, 14},
        {"the mover's update aims it too", 0x10000, 0, 1, 9, -14, 300, 0, true},
        {"the other way, held where he looks", 0x10000, 0, 30, -100, -14, -100},
        {"slowing down reaches -28 and stays", 0x10000, kAnimModeDecelerating, 30, 142, -28},
        {"bent to a target", 0x10000, kAnimModeBendToTarget, 30, 142, 100, 300, 100},
        {"bent forward as far as he goes: 142", 0x10000, kAnimModeBendToTarget, 40, 142, 142, 300, 300},
        {"bent back as far as he goes: -199", 0x10000, kAnimModeBendToTarget, 40, 142, -199, 300, -300},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        ANIM_step(row.step);
        ASSERT_NE(anim.channel, nullptr);
        const int32_t f = MO_facing(*anim.channel);
        anim.headAngle = static_cast<int16_t>(f);
        anim.lookAngle = static_cast<int16_t>(f + row.look);
        anim.bendTarget = static_cast<int16_t>(row.bendTarget);
        anim.modeFlags = row.mode;
        anim.stateFlags |= kAnimMoverDriven;
        for (int i = 0; i < row.calls; ++i) {
            if (row.byMover) {
                LOCO_update(mover, 1);
            } else {
                ANIM_aimhead(anim, mover, false, nullptr);
            }
        }
        EXPECT_EQ(anim.channel->twist, row.twist) << row.what;
        EXPECT_EQ(anim.channel->bend, row.bend) << row.what;
    }
}

TEST_F(MovesAndGaits, AStartedRowHoldsItsGaitFor30TicksAndDecidesAgainIn10) {
    matchclock.ticks = 50;  // the match tick count
    ANIM_play(anim, MoveId::Run, {}, MoveStart::Fresh, 0);
    EXPECT_EQ(anim.holdUntil, 80);
    EXPECT_EQ(anim.nextDecision, 60);
}

TEST_F(MovesAndGaits, AScriptedRowFadesByItsBlendAndPlaysLoopingAtRealTime) {
    struct Row {
        const char* what;
        int32_t blend;  // ticks; 0 is 2, negative the row's own
        bool mirror;
        int32_t rate;  // 2^32 / ((blend x 256 >> 8) << 16)
        int32_t facing;
        int id = static_cast<int>(MoveId::Jog);
        uint32_t stepFraction = 0;  // of a tick, 16.16, not yet stepped
        int32_t time = 3 * 256;     // the start tick, with no part of a tick pending
    };
    const MoveId jog = MoveId::Jog;
    const int32_t offset = ANIM_row(jog).facingOffset;
    ASSERT_EQ(ANIM_row(jog).blend, 8) << "the jog's stored blend, in ticks";
    // The table's first row is a row like any other, with its own blend and facing, not a list id.
    const MoveRow& first = ANIM_row(ANIM_resolverow(static_cast<MoveId>(0)));
    ASSERT_EQ(first.blend, 4) << "the first row's stored blend, in ticks, not the two of a list's clip";
    const Row rows[] = {
        {"no blend is two ticks", 0, false, 32768, 100 + offset},
        {"four ticks", 4, false, 16384, 100 + offset},
        {"a blend of one tick is kept: too short to fade in, so no rate", 1, false, 0, 100 + offset},
        {"a negative blend is the row's own", -1, false, 8192, 100 + offset},
        {"any negative blend is the row's own", -7, false, 8192, 100 + offset},
        {"mirrored", 4, true, 16384, 100 - offset},
        {"half a tick into the step", 4, false, 16384, 100 + offset, static_cast<int>(jog), 0x8000, 3 * 256 + 128},
        {"and a whole tick more: only the part of a tick counts", 4, false, 16384, 100 + offset, static_cast<int>(jog),
         0x18000, 3 * 256 + 128},
        {"the table's first row, with its own blend and facing", -1, false, 16384, 100 + first.facingOffset, 0},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        anim.stateFlags = kAnimDecisionRequested | kAnimBallHeld | kAnimCycle;
        anim.holdUntil = 5;
        anim.nextDecision = 5;
        anim.speedRequest = 0x12345;
        anim.chain.choose = [](MoveId, MoveId s, MoveChain&) { return s; };
        matchclock.stepfraction = row.stepFraction;
        const MoveRow& played = ANIM_row(ANIM_resolverow(static_cast<MoveId>(row.id)));
        EXPECT_EQ(ANIM_playscripted(anim, row.id, 100, 3, row.blend, row.mirror), static_cast<int>(played.id))
            << row.what;
        // The script's marks replace the player's, keeping only a decision already asked for.
        EXPECT_EQ(anim.stateFlags, kAnimScripted | kAnimLocked | kAnimDecisionRequested) << row.what;
        EXPECT_EQ(anim.holdUntil, 0) << row.what;
        EXPECT_EQ(anim.nextDecision, 0) << row.what;
        EXPECT_EQ(anim.speedRequest, 0) << row.what;
        EXPECT_EQ(anim.chain, MoveChain{}) << row.what;
        ASSERT_NE(anim.channel, nullptr) << row.what;
        EXPECT_EQ(anim.channel->weightRate, row.rate) << row.what;
        EXPECT_EQ(anim.facing, row.facing) << row.what;
        EXPECT_EQ(anim.channel->facing, row.facing) << row.what;
        EXPECT_EQ(anim.channel->time, row.time) << row.what;
        const bool rowMirrored = played.mirrored();
        EXPECT_EQ(anim.channel->flags & (kMotionMirrored | kMotionLooping | kMotionRealTimeEvents),
                  ((rowMirrored != row.mirror) ? kMotionMirrored : 0u) | kMotionLooping | kMotionRealTimeEvents)
            << row.what;
        EXPECT_EQ(anim.gait, Gait::Forced) << row.what;
    }
    matchclock.stepfraction = 0;

    // The jog has no facing offset, so a row that has one shows the mirror turning it the other way.
    MoveId turned = MoveId::None;
    for (int id = 0; id < 452 && turned == MoveId::None; ++id) {
        const MoveId move = static_cast<MoveId>(id);
        if (ANIM_rowavailable(move) && ANIM_row(move).facingOffset != 0) turned = move;
    }
    ASSERT_NE(turned, MoveId::None);
    for (bool mirror : {false, true}) {
        TearDown();
        SetUp();
        const MoveRow& r = ANIM_row(turned);  // the table is loaded again with each set-up
        EXPECT_EQ(ANIM_playscripted(anim, static_cast<int>(turned), 100, 0, 3, mirror), static_cast<int>(turned));
        EXPECT_EQ(anim.facing, mirror ? 100 - r.facingOffset : 100 + r.facingOffset) << "mirror " << mirror;
        ASSERT_NE(anim.channel, nullptr);
        EXPECT_EQ(anim.channel->mirrored(), r.mirrored() != mirror) << "mirror " << mirror;
    }
}

struct Handover {
    MoveId current = MoveId::None;
    MoveId suggested = MoveId::None;
    MoveId next = MoveId::None;
    int calls = 0;
};
Handover handover;

MoveId chosen(MoveId current, MoveId suggested, MoveChain&) {
    handover.current = current;
    handover.suggested = suggested;
    ++handover.calls;
    return handover.next;
}

TEST_F(MovesAndGaits, AMoveHandsOverToItsFollowOnThroughTheChainWhenFewerTicksThanItsContinueBlendAreLeft) {
    const MoveId kick = ANIM_resolverow(MoveId::StandPassRight);
    const MoveId other = ANIM_resolverow(MoveId::StandPassLeft);
    struct Row {
        const char* what;
        MoveId next;    // what the chain answers
        MoveId played;  // what the player then plays
    };
    const Row rows[] = {
        {"another move plays as it is", other, other},
        // A gait row after a forced move is chosen by the gait: a player standing still stands.
        {"a gait row is left to the gait", MoveId::Jog, MoveId::Stand},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        handover = {};
        handover.next = row.next;
        const int32_t length = ANIM_rowduration(kick);
        const int32_t continueBlend = ANIM_row(kick).continueBlend;
        ANIM_playmove(anim, kick, MoveChain{chosen}, 0);
        int32_t tick = 0;
        while (anim.move() == kick && tick < length + 4) {
            ++tick;
            matchclock.ticks += 1;
            matchclock.stepticks = 1;
            ANIM_step(0x10000);
            LOCO_update(mover, 1);
        }
        EXPECT_EQ(handover.calls, 1) << row.what;
        EXPECT_EQ(handover.current, kick) << row.what;
        EXPECT_EQ(handover.suggested, ANIM_row(kick).followOn) << row.what;
        EXPECT_EQ(anim.move(), row.played) << row.what;
        // It hands over at a callback once the ticks left are fewer than the continue blend, or at the end.
        EXPECT_TRUE(length - tick < continueBlend || tick >= length) << row.what << ": " << tick << " of " << length;
    }
}

std::vector<MoveId> timerCalls;

void noteTimer(PlayerAnim&, MoveId move) {
    timerCalls.push_back(move);
}

void noteTimerOnce(PlayerAnim& timed, MoveId move) {
    timerCalls.push_back(move);
    timed.timerCallback = nullptr;
}

// The timer runs down by the step's ticks; once at 0 or less it is 0 and the callback is called, and again on every
// later update for as long as the callback stays set: only the callback itself, or a cycle row started, clears it.
TEST_F(MovesAndGaits, TheTimerRunsDownByTheStepsTicksAndCallsWhileItsCallbackStaysSet) {
    struct Row {
        const char* what;
        int16_t timer;
        int32_t stepTicks;
        AnimTimerCallback callback;
        bool cycleRowStarted;  // a cycle row is played after the callback is set
        size_t calls[4];       // calls made by the end of each of four updates
        int16_t timerAfter[4];
    };
    const Row rows[] = {
        {"3 ticks, one at a time: out at the third, called again at the fourth",
         3,
         1,
         noteTimer,
         false,
         {0, 0, 1, 2},
         {2, 1, 0, 0}},
        {"3 ticks, two at a time: 1, then below 0 and set to 0", 3, 2, noteTimer, false, {0, 1, 2, 3}, {1, 0, 0, 0}},
        {"1 tick: out at the first update", 1, 1, noteTimer, false, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"a callback that clears itself is called once", 5, 2, noteTimerOnce, false, {0, 0, 1, 1}, {3, 1, 0, 0}},
        {"a cycle row started clears the callback and the timer", 3, 1, noteTimer, true, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    const MoveId kick = ANIM_resolverow(MoveId::StandShotRight);
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        timerCalls.clear();
        ANIM_playmove(anim, kick, {}, 0);
        anim.timerCallback = row.callback;
        anim.timer = row.timer;
        if (row.cycleRowStarted) {
            ANIM_play(anim, MoveId::Stand, {}, MoveStart::Fresh, 0);
            EXPECT_EQ(anim.timerCallback, nullptr) << row.what;
        }
        for (int update = 0; update < 4; ++update) {
            matchclock.stepticks = row.stepTicks;
            ANIM_step(row.stepTicks << 16);
            ANIM_update(anim, mover);
            EXPECT_EQ(timerCalls.size(), row.calls[update]) << row.what << ", update " << update + 1;
            EXPECT_EQ(anim.timer, row.timerAfter[update]) << row.what << ", update " << update + 1;
        }
        for (MoveId called : timerCalls) EXPECT_EQ(called, kick) << row.what;
    }
}

int32_t wrapped(int32_t angle) {
    return ((angle + 512) & 1023) - 512;
}

class RowStart : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        anim = PlayerAnim{};
        mover = PlayerMover{};
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerAnim anim;
    PlayerMover mover;
};

TEST_F(RowStart, ARowsFlagsGoToThePlayerAndItsChannel) {
    constexpr uint32_t kRequestBits = kMotionMirrored | kMotionLooping | kMotionTimeFrozen | kMotionIgnoreRootX |
                                      kMotionIgnoreRootZ | kMotionKeepFading | kMotionFixedFacing |
                                      kMotionRealTimeEvents;
    int played = 0;
    int inHands = 0;
    int emptyHanded = 0;
    for (int id = 0; id < 452; ++id) {
        const MoveId asked = static_cast<MoveId>(id);
        const MoveId move = ANIM_resolverow(asked);
        if (move == MoveId::Stand || move == MoveId::StandAlert) continue;  // already playing, or its stand-in
        TearDown();
        SetUp();
        anim.stateFlags |= kAnimBallHeld | kAnimScripted;
        anim.scriptedHeight = 5;
        EXPECT_EQ(ANIM_play(anim, asked, {}, MoveStart::Fresh, 0), move) << id;
        // Coming out of a scripted move the row starts with no blend, so a gait row whose first frame plants a foot
        // decides the gait from its start callback at once, and a player standing still goes back to standing.
        if (anim.move() != move) continue;
        const MoveRow& row = ANIM_row(move);
        const uint32_t f = row.flags;
        EXPECT_EQ((anim.stateFlags & kAnimFacingFollowsMover) != 0, (f & 0x2) != 0) << id;
        EXPECT_EQ((anim.stateFlags & kAnimCycle) != 0, (f & 0x1) != 0) << id;
        EXPECT_EQ((anim.stateFlags & kAnimLocked) != 0, (f & 0x10) != 0) << id;
        EXPECT_EQ((anim.stateFlags & kAnimMoverDriven) != 0, (f & 0x4) != 0) << id;
        // A clip whose contact lies at its start takes the ball at once, from its start callback.
        const MotionClip& clip = MO_lock(*row.clip);
        const bool eventAtStart = clip.contactTime == 0 || clip.endTime == 2;
        EXPECT_EQ(anim.stateFlags & (eventAtStart ? kAnimScripted : kAnimBallHeld | kAnimScripted), 0) << id;
        (eventAtStart ? inHands : emptyHanded)++;
        // No mark is set that the row's flags do not ask for.
        uint8_t marks = 0;
        if (f & 0x2) marks |= kAnimFacingFollowsMover;
        if (f & 0x1) marks |= kAnimCycle;
        if (f & 0x10) marks |= kAnimLocked;
        if (f & 0x4) marks |= kAnimMoverDriven;
        EXPECT_EQ(anim.stateFlags & ~(kAnimBallHeld | kAnimDecidesGait | kAnimDecisionRequested), marks) << id;
        EXPECT_EQ(anim.scriptedHeight, 0) << id;
        const bool synchronisedGait = (f & 0x1) && (f & 0x20000) && (f & 0x4);
        EXPECT_EQ((anim.stateFlags & kAnimDecidesGait) != 0, synchronisedGait && !(f & 0x40)) << id;
        ASSERT_NE(anim.channel, nullptr) << id;
        EXPECT_EQ(anim.channel->flags & kRequestBits, (f >> 15) & kRequestBits) << id;
        EXPECT_EQ(anim.channel->userWord, static_cast<int>(move)) << id;
        EXPECT_EQ(anim.facing, wrapped(row.facingOffset)) << id;
        // The next decision is 10 ticks on and the hold 30; the clock stands at 0.
        EXPECT_EQ(anim.holdUntil, 30) << id;
        EXPECT_EQ(anim.nextDecision, 10) << id;
        ++played;
    }
    EXPECT_GT(played, 400);
    EXPECT_GT(inHands, 0);
    EXPECT_GT(emptyHanded, 0);
}

}  // namespace
