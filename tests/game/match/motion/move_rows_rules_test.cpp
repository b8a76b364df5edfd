// The skeleton's tables and bone matrices, the move table's rows (fallbacks, event times, the flags
// set at load, registered lists, the step), and how a player plays a row: the state flags taken
// from the row, a row asked for again, gait moves, drift and scripted motions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/motion/gait_tables.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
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

TEST_F(MoveRows, TimeCodesThatRunBackwardsOrAreMissingFailTheQueries) {
    const MoveDisplacement back =
        ANIM_rowdisplacement(MoveId::Stand, MoveTime::End, MoveTime::Start, MovePoint::Root, MovePoint::Root);
    EXPECT_EQ(back.ticks, -1) << "the end lies after time 0";
    const MoveDisplacement none =
        ANIM_rowdisplacement(MoveId::Stand, MoveTime::Start, MoveTime::Start, MovePoint::Root, MovePoint::Root);
    EXPECT_EQ(none.ticks, 0);
    EXPECT_EQ(none.distance, 0);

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
    EXPECT_EQ(ANIM_rowballheight(noContact, moveTick(-1)), -1) << "a negative tick";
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

TEST_F(MoveRows, NinetyNineListsFillEverySlotAndAFreedSlotIsUsedAgain) {
    const std::string name(motionName(*ANIM_row(MoveId::Stand).clip));
    std::vector<std::array<MoveListEntry, 2>> lists(100);
    for (auto& list : lists) {
        list[0].name = name;
        list[1].name = name;
    }
    for (int slot = 0; slot < 99; ++slot) {
        const std::optional<int> id = ANIM_registerlist(lists[slot]);
        ASSERT_TRUE(id.has_value()) << "slot " << slot;
        EXPECT_EQ(*id, 452 + slot * 128);
    }
    EXPECT_NE(lists[0][1].clip, nullptr) << "the entries' clips are found by name";
    EXPECT_FALSE(ANIM_registerlist(lists[99]).has_value()) << "every slot is taken";

    EXPECT_FALSE(ANIM_unregisterlist(452 + 5 * 128 + 1)) << "only a list's first id releases it";
    EXPECT_TRUE(ANIM_unregisterlist(452 + 5 * 128));
    EXPECT_FALSE(ANIM_unregisterlist(452 + 5 * 128)) << "already released";
    EXPECT_EQ(ANIM_registerlist(lists[99]), std::optional<int>(452 + 5 * 128));
    EXPECT_FALSE(ANIM_registerlist(lists[5]).has_value());
}

TEST_F(MoveRows, PlayedRowSetsTheStateFlagsFromItsOwnFlags) {
    int inHands = 0;
    int emptyHanded = 0;
    for (int n = 0; n < kMoveRowCount; ++n) {
        if (!ANIM_rowavailable(row(n))) continue;
        const MoveRow& r = ANIM_row(row(n));
        if (r.flags & kMoveCycle) continue;  // a cycle row may be swapped for the gait's row
        fresh();
        anim.stateFlags = kAnimBallHeld | kAnimScripted;
        ANIM_play(anim, r.id, MoveChain{}, MoveStart::Fresh, 0);
        uint8_t expected = 0;
        if (r.flags & kMoveFacingFollowsMover) expected |= 0x1;
        if (r.flags & kMoveCycle) expected |= 0x2;
        if (r.flags & kMoveLocked) expected |= 0x4;
        if (r.flags & kMoveMoverDriven) expected |= 0x8;
        // The held mark clears, but the clip's start reports the events already passed to its callback: a move
        // whose contact lies at its first tick (a throw, a punt) begins with the ball in the hands again.
        const bool startsInHands = ANIM_rowcontact(r.id) == 0 && ANIM_rowendnear(r.id) != 0;
        if (startsInHands) expected |= 0x10;
        (startsInHands ? inHands : emptyHanded)++;
        EXPECT_EQ(anim.stateFlags & 0x5F, expected) << "row " << n << ": the ball-held and scripted marks clear too";
        EXPECT_EQ(anim.holdUntil, 1030) << "row " << n;
        EXPECT_EQ(anim.nextDecision, 1010) << "row " << n;
        EXPECT_EQ(anim.scriptedHeight, 0) << "row " << n;
    }
    EXPECT_GT(inHands, 0);
    EXPECT_GT(emptyHanded, 0);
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

TEST_F(MoveRows, RowAskedForAgainChangesNothing) {
    MoveId oneShot = MoveId::None;
    for (int n = 0; n < kMoveRowCount && oneShot == MoveId::None; ++n) {
        if (ANIM_rowavailable(row(n)) && !(ANIM_row(row(n)).flags & kMoveCycle) && ANIM_rowduration(row(n)) > 20) {
            oneShot = row(n);
        }
    }
    ASSERT_NE(oneShot, MoveId::None);
    ANIM_play(anim, oneShot, MoveChain{}, MoveStart::Fresh, 0);
    anim.holdUntil = 7;
    anim.nextDecision = 8;
    anim.scriptedHeight = 5;
    const MotionState* channel = anim.channel;
    EXPECT_EQ(ANIM_play(anim, oneShot, MoveChain{}, MoveStart::Fresh, 100), oneShot);
    EXPECT_EQ(anim.holdUntil, 7);
    EXPECT_EQ(anim.nextDecision, 8);
    EXPECT_EQ(anim.scriptedHeight, 5);
    EXPECT_EQ(anim.channel, channel);

    // A scripted player asked for it again starts it afresh.
    anim.stateFlags |= kAnimScripted;
    ANIM_play(anim, oneShot, MoveChain{}, MoveStart::Fresh, 100);
    EXPECT_EQ(anim.holdUntil, 1030);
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

TEST_F(MoveRows, GaitMoveComesFromTheTableOfTheGaitUnlessHeOnlyHoldsTheBall) {
    struct Case {
        const char* name;
        Gait gait;
        uint32_t modeFlags;
        GaitMove kind;
        int rowNumber;  // 452: none
    };
    const Case cases[] = {
        {"stopping the ball while standing", Gait::Stand, 0, GaitMove::StopBall, 29},
        {"stopping the ball stepping back slowly", Gait::BackSlow, 0, GaitMove::StopBall, 29},
        {"no stop running backwards fast", Gait::BackFast, 0, GaitMove::StopBall, 452},
        {"no cut while standing", Gait::Stand, 0, GaitMove::CutLeft, 452},
        {"cutting left while jogging", Gait::Jog, 0, GaitMove::CutLeft, 386},
        {"cutting right while sprinting", Gait::Sprint, 0, GaitMove::CutRight, 391},
        {"a forced move counts as a jog", Gait::Forced, 0, GaitMove::CutLeft, 386},
        {"turning back left while walking", Gait::Walk, 0, GaitMove::TurnBackLeft, 394},
        {"turning back right while running", Gait::Run, 0, GaitMove::TurnBackRight, 389},
        {"never straight on", Gait::Jog, 0, GaitMove::StraightOn, 452},
        {"tricks: cutting left while jogging", Gait::Jog, kAnimModeTrickTurns, GaitMove::CutLeft, 124},
        {"tricks: cutting right while running", Gait::Run, kAnimModeTrickTurns, GaitMove::CutRight, 112},
        {"tricks: no turn back while standing", Gait::Stand, kAnimModeTrickTurns, GaitMove::TurnBackLeft, 452},
        {"holding the ball with something else he may", Gait::Jog, kAnimModeHoldingBall | kAnimModePressing,
         GaitMove::CutLeft, 386},
    };
    for (const Case& c : cases) {
        fresh();
        MoveId expected = row(c.rowNumber);
        if (expected != MoveId::None && (ANIM_row(ANIM_resolverow(expected)).flags & kMoveCycle)) {
            expected = MoveId::None;
        }
        anim.gait = c.gait;
        anim.modeFlags = c.modeFlags;
        const MoveId before = anim.move();
        const bool played = ANIM_playgaitmove(anim, c.kind, 0);
        EXPECT_EQ(played, expected != MoveId::None) << c.name;
        EXPECT_EQ(anim.move(), played ? ANIM_resolverow(expected) : before) << c.name;
        if (played) {
            EXPECT_EQ(anim.gait, Gait::Forced) << c.name;
        }
    }

    // Holding the ball and nothing else: no gait move at all.
    fresh();
    anim.gait = Gait::Jog;
    anim.modeFlags = kAnimModeHoldingBall;
    EXPECT_FALSE(ANIM_playgaitmove(anim, GaitMove::CutLeft, 0));
    EXPECT_EQ(anim.move(), MoveId::Stand);
}

TEST_F(MoveRows, DriftIsRefusedForGaitsNoTimeAndNoDistance) {
    const MoveId standing = anim.move();
    if (ANIM_row(standing).flags & kMoveCycle) {
        EXPECT_FALSE(ANIM_setdrift(anim, 10, 0, 4)) << "a cycle row";
    }
    ANIM_playmove(anim, MoveId::KickOffFootByBall, MoveChain{}, 0);
    ASSERT_EQ(ANIM_row(anim.move()).flags & kMoveCycle, 0u);
    EXPECT_FALSE(ANIM_setdrift(anim, 10, 0, 0)) << "no ticks";
    EXPECT_FALSE(ANIM_setdrift(anim, 0, 0, 4)) << "no distance";
    EXPECT_EQ(anim.driftTicks, 0);

    EXPECT_TRUE(ANIM_setdrift(anim, 10, 0, 4));
    EXPECT_EQ(anim.driftX, 0x28000) << "2.5 a tick";
    EXPECT_EQ(anim.driftZ, 0);
    EXPECT_EQ(anim.driftTicks, 4);

    EXPECT_TRUE(ANIM_setdrift(anim, -10, 5, 3));
    EXPECT_EQ(anim.driftX, -218453);
    EXPECT_EQ(anim.driftZ, 109226);
    EXPECT_EQ(anim.driftTicks, 3);
}

TEST_F(MoveRows, ScriptedRowPlaysForcedWithTheScriptsFacingAndMirror) {
    MoveId turned = MoveId::None;
    for (int n = 0; n < kMoveRowCount && turned == MoveId::None; ++n) {
        if (ANIM_rowavailable(row(n)) && ANIM_row(row(n)).facingOffset != 0) turned = row(n);
    }
    ASSERT_NE(turned, MoveId::None);
    const MoveRow& r = ANIM_row(turned);
    for (bool mirror : {false, true}) {
        fresh();
        anim.stateFlags = kAnimDecisionRequested | kAnimBallHeld | kAnimCycle;
        anim.holdUntil = 5;
        anim.nextDecision = 5;
        anim.speedRequest = 0x12345;
        anim.chain.choose = [](MoveId, MoveId s, MoveChain&) { return s; };
        EXPECT_EQ(ANIM_playscripted(anim, static_cast<int>(turned), 100, 0, 3, mirror), static_cast<int>(turned));
        EXPECT_EQ(anim.stateFlags, kAnimScripted | kAnimLocked | kAnimDecisionRequested) << "mirror " << mirror;
        EXPECT_EQ(anim.gait, Gait::Forced);
        EXPECT_EQ(anim.holdUntil, 0);
        EXPECT_EQ(anim.nextDecision, 0);
        EXPECT_EQ(anim.speedRequest, 0);
        EXPECT_EQ(anim.chain, MoveChain{});
        EXPECT_EQ(anim.facing, mirror ? 100 - r.facingOffset : 100 + r.facingOffset) << "mirror " << mirror;
        ASSERT_NE(anim.channel, nullptr);
        EXPECT_EQ(anim.channel->mirrored(), r.mirrored() != mirror) << "mirror " << mirror;
    }
}

// A scripted move takes a pending playback speed on its next update and forgets it; a request of 0 is no request.
TEST_F(MoveRows, AScriptedMoveAppliesAPendingSpeedAndZeroAsksForNone) {
    constexpr struct {
        int32_t request;
        int32_t speed;
    } kCases[] = {{0, 0x10000}, {1, 1}, {0x8000, 0x8000}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.request);
        fresh();
        ASSERT_EQ(ANIM_playscripted(anim, static_cast<int>(MoveId::Stand), 0, 0, 0, false),
                  static_cast<int>(MoveId::Stand));
        ASSERT_NE(anim.channel, nullptr);
        MO_setspeed(*anim.channel, 0x10000);
        anim.speedRequest = c.request;
        ANIM_updatescripted(anim, mover);
        EXPECT_EQ(anim.channel->speed, c.speed);
        EXPECT_EQ(anim.speedRequest, 0);
    }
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

MoveId chainedMove = MoveId::None;

MoveId chooseChainedMove(MoveId, MoveId, MoveChain&) {
    return chainedMove;
}

MoveId keepLooping(MoveId current, MoveId, MoveChain& next) {
    next.choose = chooseChainedMove;
    return current;
}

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

// Each time a looping move comes round, its chain may choose what follows: another move is played at once; the same
// move loops on, and the chain that the choice handed back takes over.
TEST_F(MoveRows, ALoopingMovePlaysWhatItsChainChoosesEachTimeItComesRound) {
    constexpr uint32_t kSync = kMoveCycle | kMoveLooping | kMoveMoverDriven;
    MoveId looping = MoveId::None;
    for (int n = 0; n < kMoveRowCount && looping == MoveId::None; ++n) {
        const MoveRow& r = ANIM_row(row(n));
        if (ANIM_rowavailable(r.id) && (r.flags & kMoveLooping) && (r.flags & kSync) != kSync) looping = r.id;
    }
    ASSERT_NE(looping, MoveId::None);
    chainedMove = ANIM_resolverow(MoveId::Stand);
    ASSERT_NE(chainedMove, looping);

    for (const bool another : {true, false}) {
        SCOPED_TRACE(another ? "another move chosen" : "the same move chosen");
        fresh();
        anim.gait = Gait::Walk;
        ANIM_play(anim, looping, MoveChain{another ? chooseChainedMove : keepLooping}, MoveStart::Fresh, 0);
        ASSERT_EQ(anim.move(), looping);
        MotionState& channel = *anim.channel;
        ASSERT_NE(channel.callback, nullptr);
        channel.flags |= kMotionWrappedNow;
        channel.callback(channel);
        EXPECT_EQ(anim.move(), another ? chainedMove : looping);
        if (!another) {
            EXPECT_EQ(anim.channel, &channel);
            EXPECT_EQ(anim.chain.choose, chooseChainedMove);
        }
    }
}
