// The move table answers its time codes from each row's clip, refuses a span that runs backwards, and keeps 99
// slots for scripted lists; a player's gait picks its row by table kind and turning, a standing player on alert
// plays the alert row, gait moves come from their tables, and drift is spread over a forced move's ticks.
// Expected values are worked out from the rules by hand, from the clips' own stored headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

// Builds a player for each test, a PlayerAnim joined to a PlayerMover over the fixture's clips and
// move table, calls the motion functions on him directly and compares the fields they leave behind
// with numbers worked out by hand. Two clocks are moved by hand: matchclock, which the gait hold
// and decision times are counted on, and the motion clock, which ANIM_step advances. Tests that
// loop over a table run TearDown and SetUp again wherever a row would otherwise inherit the last
// row's channel. Channel times count 256 to a tick, while steps, speeds and weights are 16.16 with
// kUnit as 1.0. The chain and timer callbacks report through variables at namespace scope, which
// the tests clear before each row.
constexpr int32_t kUnit = 0x10000;

class MovesAndGaits : public MotionTest {
protected:
    // The order matters: the base fixture comes first, then the clock is zeroed, then LOCO_init
    // joins the mover to the anim, and the full reset last puts the player on the standing row,
    // which several tests take as their starting point.
    void SetUp() override {
        MotionTest::SetUp();
        matchclock = MatchClock{};
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    // Every input of the gait choice used here is written afresh, so calls don't depend on each
    // other. The gait is put back to standing because the speed bands depend on the gait he
    // already has. The speed request is cleared so that a nonzero value afterwards must have come
    // from this very call.
    MoveId chooseAt(int32_t speed, int32_t headingChange, uint32_t mode) {
        mover.velocity.length = speed;
        mover.headingChange = headingChange;
        mover.turnClass = TurnClass::Forwards;
        anim.modeFlags = mode;
        anim.gait = Gait::Stand;
        anim.speedRequest = 0;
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
        // A clip of n frames has n - 1 gaps of 2 ticks each, or 4 at half rate: 10 frames last 18
        // ticks, or 36 at half rate. A single frame lasts 0 ticks.
        const int32_t duration = (clip.frameCount() - 1) * ((clip.flags & kClipHalfRate) ? 4 : 2);  // ticks
        EXPECT_EQ(ANIM_rowduration(move), duration) << static_cast<int>(move);
        EXPECT_EQ(ANIM_rowcontact(move), clip.contactTime >= 0 ? clip.contactTime : -1) << static_cast<int>(move);
        // The near end lies 2 ticks before the clip's end event, so an event at 30 answers 28. An
        // event at 0 or 1 would give a negative time and counts as none, the same as a clip
        // without the event.
        EXPECT_EQ(ANIM_rowendnear(move), clip.endTime >= 2 ? clip.endTime - 2 : -1) << static_cast<int>(move);
        // A clip without an action time of its own falls back to its contact time, and only a clip
        // with neither answers -1.
        const int32_t action = clip.actionTime >= 0 ? clip.actionTime : clip.contactTime;
        EXPECT_EQ(ANIM_rowactiontime(move), action >= 0 ? action : -1) << static_cast<int>(move);
        // From the start to the end the span is the duration; from the end back to the start there is none.
        EXPECT_EQ(ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root).ticks,
                  duration)
            << static_cast<int>(move);
        // Running backwards is refused with -1, but when the clip lasts 0 ticks its start and end
        // are the same moment, and the span is an ordinary 0.
        EXPECT_EQ(ANIM_rowdisplacement(move, MoveTime::End, MoveTime::Start, MovePoint::Root, MovePoint::Root).ticks,
                  duration == 0 ? 0 : -1)
            << static_cast<int>(move);
        // Explicit tick counts follow the same rule as the named times: 3 to 1 is refused, while 1
        // to 3 is a span of 2.
        EXPECT_EQ(ANIM_rowdisplacement(move, moveTick(3), moveTick(1), MovePoint::Root, MovePoint::Root).ticks, -1)
            << static_cast<int>(move);
        EXPECT_EQ(ANIM_rowdisplacement(move, moveTick(1), moveTick(3), MovePoint::Root, MovePoint::Root).ticks, 2)
            << static_cast<int>(move);
        // The origin to itself goes nowhere.
        const MoveDisplacement still =
            ANIM_rowdisplacement(move, moveTick(0), moveTick(1), MovePoint::Origin, MovePoint::Origin);
        EXPECT_EQ(still.distance, 0) << static_cast<int>(move);
    }
}

TEST_F(MovesAndGaits, AMissingTimeMakesTheQueriesFail) {
    // A clip without a contact event: every query at the contact code fails.
    for (int row = 0; row < 452; ++row) {
        const MoveId move = static_cast<MoveId>(row);
        // Availability is asked first, so that only rows with a clip to lock are read. The first
        // row without a contact event is enough: the test returns after checking it, and reaching
        // the end of the loop means that nothing was tested, which counts as a failure.
        if (!ANIM_rowavailable(move) || MO_lock(clipOf(move)).contactTime >= 0) continue;
        EXPECT_EQ(ANIM_rowcontact(move), -1);
        EXPECT_EQ(
            ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::Contact, MovePoint::Root, MovePoint::Root).ticks, -1);
        EXPECT_EQ(ANIM_rowballheight(move, MoveTime::Contact), -1);
        // A turn has its own value for "none", kNoMoveTurn, where times and heights answer -1.
        // Callers have to test for the right one, as turns elsewhere take negative values too.
        EXPECT_EQ(ANIM_rowturnat(move, MoveTime::Contact), kNoMoveTurn);
        BoneMatrices matrices{};
        EXPECT_FALSE(ANIM_rowpose(move, MoveTime::Contact, matrices));
        EXPECT_EQ(ANIM_rowballheight(move, moveTick(-1)), -1);  // a negative number of ticks
        return;
    }
    FAIL() << "no clip without a contact event";
}

TEST_F(MovesAndGaits, NinetyNineListsFillEverySlotAndTheNextWaitsForARelease) {
    std::vector<std::vector<MoveListEntry>> lists(100);
    const std::string name(motionName(clipOf(MoveId::Run)));
    // Two entries a list make the id after a list's first one a real entry, so the refused release
    // further down is about not being the first, not about being unknown.
    for (auto& list : lists) list = {MoveListEntry{nullptr, 0, name}, MoveListEntry{nullptr, 0, name}};
    std::vector<int> ids;
    for (int slot = 0; slot < 99; ++slot) {
        const std::optional<int> id = ANIM_registerlist(lists[static_cast<size_t>(slot)]);
        ASSERT_TRUE(id.has_value()) << slot;
        ids.push_back(*id);
    }
    // List ids start after the 452 table rows and each slot takes 128 of them, however short its
    // list is: slot 1 begins at 580 and slot 98 at 12996.
    EXPECT_EQ(ids[0], 452);
    EXPECT_EQ(ids[1], 452 + 128);
    EXPECT_EQ(ids[98], 452 + 98 * 128);
    // Registration writes the clip it found into the caller's own entry, so the list handed in
    // must be one that can be changed.
    EXPECT_EQ(lists[0][0].clip, &clipOf(MoveId::Run));  // found by name at registration
    // With all 99 slots taken the hundredth list gets no id, and no list already registered gives
    // way to it.
    EXPECT_FALSE(ANIM_registerlist(lists[99]).has_value());
    EXPECT_FALSE(ANIM_unregisterlist(452 + 128 + 1));  // not a list's first entry
    EXPECT_TRUE(ANIM_unregisterlist(452 + 128));
    EXPECT_FALSE(ANIM_unregisterlist(452 + 128));  // already released
    // The freed slot is used again and gives out the same id, 580. An id kept from before the
    // release would now mean the new list.
    EXPECT_EQ(ANIM_registerlist(lists[99]), std::optional<int>(452 + 128));
}

TEST_F(MovesAndGaits, AScriptedListEntryPlaysItsClipUnderTheStandingRow) {
    std::vector<MoveListEntry> list = {MoveListEntry{nullptr, 0, std::string(motionName(clipOf(MoveId::Jog)))}};
    const std::optional<int> id = ANIM_registerlist(list);
    ASSERT_TRUE(id.has_value());
    // Set beforehand so that the exact comparison of the flags at the end can show that this one
    // survives the start of a script.
    anim.stateFlags |= kAnimDecisionRequested;
    EXPECT_EQ(ANIM_playscripted(anim, *id, 0, 0, 0, false), *id);
    // An entry of a scripted list has no row of its own in the move table, so code that asks for
    // the current move sees Stand while the channel plays the jog clip.
    EXPECT_EQ(anim.move(), MoveId::Stand);
    ASSERT_NE(anim.channel, nullptr);
    EXPECT_EQ(anim.channel->motion, &clipOf(MoveId::Jog));
    EXPECT_EQ(anim.gait, Gait::Forced);
    // 0x44, keeping the decision request.
    EXPECT_EQ(anim.stateFlags, kAnimScripted | kAnimLocked | kAnimDecisionRequested);
}

TEST_F(MovesAndGaits, TheGaitRowComesFromTheTableKindAndTheTurning) {
    struct Row {
        const char* what;
        int32_t speed;  // from standing: index 1 walks, 3 jogs, 5 runs
        int32_t headingChange;
        uint32_t mode;
        MoveId row;
    };
    // Turning begins past 28 on either side, so -28 and 28 are still straight and -29 and 29 are
    // not. The mode bits choose the table, and a table need not tell left from right: the limping
    // one ignores the turn, and the ready keeper gets WalkTurnLeft even for a turn of 29.
    const Row rows[] = {
        {"jogging straight", 3 * kUnit, 0, 0, MoveId::Jog},
        {"jogging, turning by -28 is straight", 3 * kUnit, -28, 0, MoveId::Jog},
        {"jogging, turning by -29", 3 * kUnit, -29, 0, MoveId::JogTurnLeft},
        {"jogging, turning by 28 is straight", 3 * kUnit, 28, 0, MoveId::Jog},
        {"jogging, turning by 29", 3 * kUnit, 29, 0, MoveId::JogTurnRight},
        {"running, turning by -29", 5 * kUnit, -29, 0, MoveId::RunTurnLeft},
        {"running, turning by 29", 5 * kUnit, 29, 0, MoveId::RunTurnRight},
        {"walking, turning by 29", kUnit, 29, 0, MoveId::WalkTurnRight},
        {"a limping jog limps, turning or not", 3 * kUnit, 29, 0x8, MoveId::Limp},
        {"a ready keeper stands in his own row", 0, 0, 0x4, MoveId::KeeperReady},
        {"a ready keeper walking and turning by 29 takes the first turning row", kUnit, 29, 0x4, MoveId::WalkTurnLeft},
        {"holding the ball jogging", 3 * kUnit, 0, 0x1, MoveId::HoldWalk},
        {"pressing and jogging", 3 * kUnit, 0, 0x2, MoveId::PressJog},
        {"a rushing keeper jogging", 3 * kUnit, 0, 0x1000, MoveId::KeeperRushJog},
        {"standing", 0, 0, 0, MoveId::Stand},
        {"standing on alert plays the alert row", 0, 0, 0x100, MoveId::StandAlert},
    };
    for (const Row& row : rows) EXPECT_EQ(chooseAt(row.speed, row.headingChange, row.mode), row.row) << row.what;
}

TEST_F(MovesAndGaits, AStraightGaitMatchesItsPlaybackToTheSpeedWithinLimits) {
    // Far faster than any clip: the difference is cut to 78640, so 78640 / 4 + 1.0.
    EXPECT_EQ(chooseAt(17 * kUnit, 0, 0), MoveId::Sprint);
    // 78640 / 4 is 19660, and with 65536 added the request is 85196, about 1.3 times normal speed.
    // However fast he moves, a straight gait asks for no more than this.
    EXPECT_EQ(anim.speedRequest, 19660 + kUnit);
    // Turning rows ask for no speed.
    EXPECT_EQ(chooseAt(17 * kUnit, 29, 0), MoveId::RunTurnRight);
    // chooseAt cleared the request just before, so 0 means that the turning row left it at
    // nothing, not that the sprint's 85196 was reset by the row.
    EXPECT_EQ(anim.speedRequest, 0);
    // On alert the alert row plays at full speed.
    EXPECT_EQ(chooseAt(0, 0, 0x100), MoveId::StandAlert);
    EXPECT_EQ(anim.speedRequest, kUnit);
}

TEST_F(MovesAndGaits, AskingForTheRowAlreadyPlayingChangesNothing) {
    // The table may answer a row with another one, and the resolved row is what the anim reports
    // as its move. Comparing with the unresolved id could fail for a start that went well.
    const MoveId pass = ANIM_resolverow(MoveId::StandPassRight);
    ANIM_playmove(anim, pass, {}, 0);
    const MotionState* channel = anim.channel;
    // Two ticks of 256 bring the channel away from time 0, so that a restart would show as a
    // change of time.
    MO_addtime(512);
    ANIM_update(anim, mover);
    ASSERT_EQ(anim.channel, channel);
    const int32_t time = anim.channel->time;
    const MotionState* fading = anim.channel->older;  // the standing row, still fading out
    // Neither the request for a fresh start nor the other facing, 100, makes a row already playing
    // begin again. Callers can therefore ask for the same row at every update without cutting its
    // clip short.
    EXPECT_EQ(ANIM_play(anim, pass, {}, MoveStart::Fresh, 100), pass);
    EXPECT_EQ(anim.channel, channel);
    EXPECT_EQ(anim.channel->time, time);
    // A restart would have put a new state in front of the present one, so the unchanged older
    // state shows that no second fade was begun.
    EXPECT_EQ(anim.channel->older, fading);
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
        {"a cut while jogging", 0, Gait::Jog, GaitMove::CutLeft, true, static_cast<MoveId>(386)},
        {"a forced move counts as jogging", 0, Gait::Forced, GaitMove::CutRight, true, static_cast<MoveId>(387)},
        {"a turn back from standing", 0, Gait::Stand, GaitMove::TurnBackLeft, true, static_cast<MoveId>(394)},
        {"the trick table has none from standing", 0x800, Gait::Stand, GaitMove::TurnBackLeft, false, MoveId::None},
        {"the trick table's cut while running", 0x800, Gait::Run, GaitMove::CutLeft, true, static_cast<MoveId>(111)},
        {"straight on is never a move", 0, Gait::Run, GaitMove::StraightOn, false, MoveId::None},
        {"holding the ball and nothing else: none", 0x1, Gait::Stand, GaitMove::StopBall, false, MoveId::None},
        {"holding the ball and more", 0x1 | 0x2, Gait::Stand, GaitMove::StopBall, true, static_cast<MoveId>(29)},
    };
    for (const Row& row : rows) {
        // The test framework runs these two only once around the whole test. Without them here a
        // forced move started by one row would still be playing in the next.
        TearDown();
        SetUp();
        anim.modeFlags = row.mode;
        anim.gait = row.gait;
        const MoveId before = anim.move();
        // The return value tells whether a move was started. On false the current move has to be
        // left as it was, which is why it is noted down before the call.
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
    // Drift needs a move that ends. It is also refused when there are no ticks to divide the
    // distance by, and when there is no distance to cover.
    EXPECT_FALSE(ANIM_setdrift(anim, 10, -6, 4));  // the standing row cycles
    ANIM_playmove(anim, MoveId::StandPassRight, {}, 0);
    EXPECT_FALSE(ANIM_setdrift(anim, 10, -6, 0));
    EXPECT_FALSE(ANIM_setdrift(anim, 0, 0, 4));
    EXPECT_TRUE(ANIM_setdrift(anim, 10, -6, 4));
    EXPECT_EQ(anim.driftX, 0x28000);   // 2.5 a tick
    EXPECT_EQ(anim.driftZ, -0x18000);  // -1.5 a tick
    EXPECT_EQ(anim.driftTicks, 4);
}

TEST_F(MovesAndGaits, AStepAdvancesTheMotionClockBy256ATick) {
    const int32_t start = MO_clock();
    ANIM_step(0x10000);
    // The step comes in as 16.16 ticks and the clock counts 256 a tick, so the step is shifted
    // down by 8: 0x18000 becomes 384. The half tick is kept here, unlike in the aiming of the
    // head, which counts whole ticks.
    EXPECT_EQ(MO_clock(), start + 256);
    ANIM_step(0x18000);  // a tick and a half
    EXPECT_EQ(MO_clock(), start + 256 + 384);
}

TEST_F(MovesAndGaits, TheHeadTurnsTowardItsLookAngleByNineATickWithin142) {
    struct Row {
        const char* what;
        int32_t step;  // 16.16 ticks
        uint32_t mode;
        int calls;
        int32_t twist, bend;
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
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        // ANIM_step sets the length of the step that each later call of ANIM_aimhead uses. Calling
        // that several times therefore repeats a step of the same length without moving the motion
        // clock on.
        ANIM_step(row.step);
        ASSERT_NE(anim.channel, nullptr);
        const int32_t f = MO_facing(*anim.channel);
        // The head starts in line with the body, so the twist read afterwards is just the turn
        // made in these calls. The wanted angle is 300 away, well past the limit of 142, so that
        // the limit can be met.
        anim.headAngle = static_cast<int16_t>(f);
        anim.lookAngle = static_cast<int16_t>(f + 300);
        anim.modeFlags = row.mode;
        anim.stateFlags |= kAnimMoverDriven;
        for (int i = 0; i < row.calls; ++i) ANIM_aimhead(anim, mover, false, nullptr);
        EXPECT_EQ(anim.channel->twist, row.twist) << row.what;
        EXPECT_EQ(anim.channel->bend, row.bend) << row.what;
    }
}

TEST_F(MovesAndGaits, AStartedRowHoldsItsGaitFor30TicksAndDecidesAgainIn10) {
    // Both deadlines are counted from the match tick at which the row starts: 50 + 30 = 80 and 50
    // + 10 = 60. The clock therefore has to be set before the play call.
    matchclock.ticks = 50;  // the match tick count
    ANIM_play(anim, MoveId::Run, {}, MoveStart::Fresh, 0);
    EXPECT_EQ(anim.holdUntil, 80);
    EXPECT_EQ(anim.nextDecision, 60);
}

TEST_F(MovesAndGaits, AHeldGaitFallsBackToTheStandardGaitForTheSpeedOnceTheHoldIsOver) {
    struct Row {
        const char* what;
        Gait current;
        int32_t speed;
        uint32_t now;
        MoveId row;
    };
    // At index 8 a runner keeps running, but from standing the speed is a sprint.
    const Row rows[] = {
        {"still held", Gait::Run, 8 * kUnit, 99, MoveId::Run},
        {"the hold is over", Gait::Run, 8 * kUnit, 101, MoveId::Sprint},
        {"a change of gait needs no hold: index 9 sprints", Gait::Run, 9 * kUnit, 99, MoveId::Sprint},
    };
    for (const Row& row : rows) {
        matchclock.ticks = row.now;
        // Ticks 99 and 101 lie on either side of the deadline. While the hold lasts, the gait he
        // has decides the band; afterwards the speed is judged as if from standing, and 8 is then
        // a sprint. Index 9 is outside the running band altogether, so the hold doesn't delay that
        // change.
        anim.holdUntil = 100;
        mover.velocity.length = row.speed;
        mover.headingChange = 0;
        mover.turnClass = TurnClass::Forwards;
        anim.modeFlags = 0;
        anim.gait = row.current;
        EXPECT_EQ(ANIM_choosegait(anim), row.row) << row.what;
    }
}

TEST_F(MovesAndGaits, AScriptedRowFadesByItsBlendAndPlaysLoopingAtRealTime) {
    struct Row {
        const char* what;
        int32_t blend;  // ticks; 0 is 2, negative the row's own
        bool mirror;
        int32_t rate;  // 2^32 / ((blend x 256 >> 8) << 16)
        int32_t facing;
    };
    const MoveId jog = MoveId::Jog;
    const int32_t offset = ANIM_row(jog).facingOffset;
    // The weight gains 65536 / blend a tick: 32768 for two ticks, 16384 for four. The expression
    // in the table below is the same division with both sides halved, which keeps 2^31 within 32
    // bits.
    const int32_t rowBlend = ANIM_row(jog).blend;
    const Row rows[] = {
        {"no blend is two ticks", 0, false, 32768, 100 + offset},
        {"four ticks", 4, false, 16384, 100 + offset},
        {"a negative blend is the row's own", -1, false, static_cast<int32_t>((1u << 31) / (rowBlend << 15)),
         100 + offset},
        {"mirrored: the offset the other way", 4, true, 16384, 100 - offset},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        EXPECT_EQ(ANIM_playscripted(anim, static_cast<int>(jog), 100, 3, row.blend, row.mirror), static_cast<int>(jog))
            << row.what;
        ASSERT_NE(anim.channel, nullptr) << row.what;
        EXPECT_EQ(anim.channel->weightRate, row.rate) << row.what;
        EXPECT_EQ(anim.facing, row.facing) << row.what;
        EXPECT_EQ(anim.channel->time, 3 * 256) << row.what;  // the start tick, with no part of a tick pending
        // Two mirrorings cancel out, so the flag is set only when exactly one of the row and the
        // caller asks for it. A row mirrored in the table plays unmirrored when a script asks for
        // mirroring.
        const bool rowMirrored = ANIM_row(jog).mirrored();
        EXPECT_EQ(anim.channel->flags & (kMotionMirrored | kMotionLooping | kMotionRealTimeEvents),
                  ((rowMirrored != row.mirror) ? kMotionMirrored : 0u) | kMotionLooping | kMotionRealTimeEvents)
            << row.what;
        EXPECT_EQ(anim.gait, Gait::Forced) << row.what;
    }
}

// What the chain callback was told, and what it is to answer. The callback has no other way to
// reach the running test, so this is shared and must be reset before each row.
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
        // Cleared before the move starts, since the callback may run in any update after that and
        // the number of calls must be exactly 1.
        handover = {};
        handover.next = row.next;
        const int32_t length = ANIM_rowduration(kick);
        const int32_t continueBlend = ANIM_row(kick).continueBlend;
        ANIM_playmove(anim, kick, MoveChain{chosen}, 0);
        int32_t tick = 0;
        // The limit of four ticks past the clip's length ends the loop even if the move is never
        // handed over. The checks below then fail and the test does not hang.
        while (anim.move() == kick && tick < length + 4) {
            ++tick;
            matchclock.ticks += 1;
            matchclock.stepticks = 1;
            // The motion clock goes first and the mover's update second, as the update is what
            // notices how far the clip has come and asks the chain.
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

// Clearing the callback from inside the call is allowed, and it is how a timer is made to fire
// once only.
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
        // These are running totals, not calls per update. With a timer of 5 and 2 ticks a step the
        // timer goes 3, 1, then -1 set to 0 with the first call; the callback has cleared itself
        // by the fourth update, so the total stays at 1.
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
        // The callback and timer are set on the move already playing. Starting a cycle row after
        // this wipes both, so code that wants a timer on such a row has to set it after the start.
        anim.timerCallback = row.callback;
        anim.timer = row.timer;
        if (row.cycleRowStarted) {
            ANIM_play(anim, MoveId::Stand, {}, MoveStart::Fresh, 0);
            EXPECT_EQ(anim.timerCallback, nullptr) << row.what;
        }
        for (int update = 0; update < 4; ++update) {
            // The step is given twice, as whole ticks for the match clock and as 16.16 for the
            // motion clock. The two have to agree, or the timer and the clip would run at
            // different rates.
            matchclock.stepticks = row.stepTicks;
            ANIM_step(row.stepTicks << 16);
            ANIM_update(anim, mover);
            EXPECT_EQ(timerCalls.size(), row.calls[update]) << row.what << ", update " << update + 1;
            EXPECT_EQ(anim.timer, row.timerAfter[update]) << row.what << ", update " << update + 1;
        }
        for (MoveId called : timerCalls) EXPECT_EQ(called, kick) << row.what;
    }
}

TEST_F(MovesAndGaits, OnlyAScriptedMoveTurnsByItsStepAndTakesItsSpeedRequest) {
    struct Row {
        const char* what;
        bool scripted;
        int16_t turnStep;
        int32_t speedRequest;
        int32_t facing, speed;  // of the channel after one scripted update
    };
    const Row rows[] = {
        {"a scripted move turns by its step and takes the speed", true, 10, 0x8000, 110, 0x8000},
        {"no step, no turn; no request, the speed stays", true, 0, 0, 100, 0x10000},
        {"a move that is not scripted is left alone", false, 10, 0x8000, 100, 0x10000},
    };
    const MoveId kick = ANIM_resolverow(MoveId::StandShotRight);
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        if (row.scripted) {
            // The row's own facing offset is taken off in advance, so the channel faces exactly
            // 100 in both branches and a turn step of 10 shows as 110.
            ANIM_playscripted(anim, static_cast<int>(kick), 100 - ANIM_row(kick).facingOffset, 0, 0, false);
        } else {
            ANIM_playmove(anim, kick, {}, 100 - ANIM_row(kick).facingOffset);
        }
        ASSERT_NE(anim.channel, nullptr) << row.what;
        ASSERT_EQ(anim.channel->facing, 100) << row.what;
        const int32_t time = anim.channel->time;
        anim.turnStep = row.turnStep;
        anim.speedRequest = row.speedRequest;
        ANIM_step(0x10000);
        ANIM_updatescripted(anim, mover);
        EXPECT_EQ(anim.channel->facing, row.facing) << row.what;
        EXPECT_EQ(anim.channel->speed, row.speed) << row.what;
        // A scripted move advances with the clock; another is advanced by its own update, not this one.
        EXPECT_EQ(anim.channel->time > time, row.scripted) << row.what;
    }
}

TEST_F(MovesAndGaits, AFullResetStandsThePlayerUprightLookingAhead) {
    ASSERT_NE(anim.channel, nullptr);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, -14);
    EXPECT_EQ(anim.bend, -14);
    EXPECT_EQ(anim.bendTarget, 0);
    EXPECT_EQ(anim.lookAngle, anim.channel->facing);
    EXPECT_EQ(anim.headAngle, anim.channel->facing);
    // A reset that keeps the channel keeps the base bend too.
    anim.baseBend = -30;
    // This kind of reset brings the bend back to the player's own base bend, here -30, where a
    // full reset sets the base itself to -14.
    ANIM_reset(anim, AnimReset::KeepChannel);
    EXPECT_EQ(anim.baseBend, -30);
    EXPECT_EQ(anim.bend, -30);
    EXPECT_EQ(anim.move(), MoveId::Stand);
}

}  // namespace
