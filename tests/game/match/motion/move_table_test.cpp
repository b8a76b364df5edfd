/*
 * Measures the built clips and move table through the ANIM_ and MO_ queries and compares the
 * answers with the scripts they were built from or with fixed numbers. The tests with source
 * scripts read them afresh, then look up the built rows or clip that each script names. Later
 * tests change what is loaded: they restart the layer with an edited table, unbind clip data under
 * a playing channel, or offer an archive with shortened clips. The closing part feeds both file
 * formats to a shared damaged-file suite, which needs a function that loads, measures and shuts
 * down by itself.
 */
#include "game/match/engine/vector_math.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/game/match/motion/motion_fixture.h"
#include "tests/support/damaged_file.h"
#include "tools/mkdata/kinds/motion/clip_script.h"

namespace {

using MoveTable = MotionTest;
using mkdata::motion::ClipScript;

// Flattens the script groups into one list, keeping group order and the order inside each group.
// Every call reads the scripts again, so callers get their own copy.
std::vector<ClipScript> sourceClips() {
    mkdata::Sources sources(sourceFolder() / "assets");
    std::vector<ClipScript> clips;
    for (const auto& group : mkdata::motion::readMotionScripts(sources).groups) {
        clips.insert(clips.end(), group.clips.begin(), group.clips.end());
    }
    return clips;
}

// Measures from the root at the start to the ball at the action, so it includes both the player's
// travel and his reach at that moment.
MoveDisplacement reachOf(MoveId move) {
    return ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::Action, MovePoint::Root, MovePoint::Ball);
}

TEST_F(MoveTable, EveryRowMeetsTheBallWhereItsSourceSaysAndItsTwinOpposite) {
    int checked = 0;
    for (const ClipScript& script : sourceClips()) {
        // Row 0 is the move as scripted and row 1 its mirror image, hence the negated x below. A
        // script without an action leaves the loop at once and adds nothing to the count.
        for (size_t twin = 0; script.hasAction() && twin < script.rows.size(); ++twin, ++checked) {
            SCOPED_TRACE(script.title());
            const MoveDisplacement reach = reachOf(script.rows[twin]);
            // Turns distance and angle back into ground coordinates to compare with the script's x
            // and z. Height is not part of the displacement and is asked for separately.
            const Vec3 point = offsetatangle(reach.distance, reach.direction);
            EXPECT_EQ(reach.ticks, script.action);
            EXPECT_NEAR(point.x, twin ? -script.ball.x : script.ball.x, 2);
            EXPECT_NEAR(point.z, script.ball.z, 2);
            EXPECT_NEAR(ANIM_rowballheight(script.rows[twin], MoveTime::Action), script.ball.y, 2);
        }
    }
    // Without this floor the test would pass on an empty script list, since the loop would check
    // nothing.
    EXPECT_GT(checked, 200);
}

TEST_F(MoveTable, ParriesAndHeadersDriveTheBallTheWayTheirSourceSays) {
    for (const ClipScript& script : sourceClips()) {
        for (size_t twin = 0; twin < script.rows.size(); ++twin) {
            const Vec3 velocity = ANIM_contactvelocity(script.rows[twin], ContactSide::Before);
            const std::array measured = {twin ? -velocity.x : velocity.x, velocity.y, velocity.z};
            for (int axis = 0; axis < 3; ++axis) {
                const int wanted = static_cast<int>(script.strikeVelocity[axis]);
                // Multiplying by the wanted value tests sign and size together. With -4 wanted, -5
                // gives 20 against 16 and passes, -3 gives 12 and fails, and 5 gives -20 and
                // fails. A wanted 0 accepts any speed on that axis.
                EXPECT_GE(measured[axis] * wanted, wanted * wanted) << script.title() << " axis " << axis;
            }
        }
    }
    // These floors are fixed numbers, so they hold even where a script asks for 0, which the loop
    // above lets through.
    EXPECT_GE(ANIM_contactvelocity(MoveId::JumpingHeader, ContactSide::Before).z, 6);
    for (const MoveId slide : {MoveId::SlideFromBehind, MoveId::HookSlideLeft, MoveId::SideSlideRight}) {
        EXPECT_GE(ANIM_contactvelocity(slide, ContactSide::Before).z, 3);
    }
}

TEST_F(MoveTable, GaitsCloseTheirLoopAndKeepPlantedFeetStill) {
    for (const ClipScript& script : sourceClips()) {
        if (script.play != mkdata::motion::PlayStyle::Gait || script.onTheSpot) continue;
        SCOPED_TRACE(script.title());
        const MotionEntry& clip = *MO_findmotion(script.name);
        // Poses the clip at one frame and returns where a point fixed to a bone ends up. The
        // offset is in whole units along the bone's own axes, so it is converted to fixed point
        // and rotated before being added.
        const auto pointAt = [&](int frame, Bone bone, const Vec3& offset) {
            MotionPose pose = MO_restpose();
            BoneMatrices matrices;
            MO_poseclip(clip, {}, frame * kMotionFrameTime, false, 0, matrices, pose);
            return matrices[bone].translation + MO_rotatevector(toFixed(offset), matrices[bone]);
        };
        const int last = MO_lock(clip).frameCount() - 1;
        const Vec3 travel = onGround(MO_rootoffset(clip, MO_duration(clip), false));
        for (const auto& [foot, plant] :
             {std::pair{BoneLeftFoot, kTagLeftFootPlant}, {BoneRightFoot, kTagRightFootPlant}}) {
            // The last frame must repeat the first one a full stride further on: with the clip's
            // travel taken away, each foot may be less than one unit from where it began.
            EXPECT_LT(VEC3_length(pointAt(last, foot, {}) - travel - pointAt(0, foot, {})), kFixedOne);
            const Vec3 ballOfFoot{kAnkleHeight, -9, 0};
            for (int frame = 0; frame < last; ++frame) {
                // The bit survives only if the foot is tagged as planted in both frames, so the
                // steps where it lands or lifts are not measured. Stopping before the last frame
                // keeps frame + 1 in range.
                if (!(MO_rawframe(clip, frame).head.tag & MO_rawframe(clip, frame + 1).head.tag & plant)) continue;
                const Vec3 slip = pointAt(frame + 1, foot, ballOfFoot) - pointAt(frame, foot, ballOfFoot);
                EXPECT_LT(VEC3_length(slip), 3 * kFixedOne / 2) << frame;
            }
        }
    }
}

TEST_F(MoveTable, CarriedBallsEndWhereTheNextActionLooksForThem) {
    // Start and end are the same time, so this is the ball's place relative to the root at one
    // instant, with no travel in it.
    const auto ballFromRoot = [](MoveId move, MoveTime time) {
        return ANIM_rowdisplacement(move, time, time, MovePoint::Root, MovePoint::Ball);
    };
    for (const MoveId move :
         {MoveId::HoldStand, MoveId::HoldWalk, MoveId::GetUpHoldingFromFront, MoveId::GetUpHoldingFromLeft}) {
        EXPECT_NEAR(ballFromRoot(move, MoveTime::End).distance, 16, 2);
        EXPECT_NEAR(ANIM_rowballheight(move, MoveTime::End), 76, 3);
    }
    for (const MoveId move : {MoveId::ChestTrapAwayRight, MoveId::SprintTurnBackLeft, MoveId::SpinLeft}) {
        // The ball is taken at EndNear but compared with the turn at End, so it must already lie
        // in the direction he will finish facing.
        const MoveDisplacement ball = ballFromRoot(move, MoveTime::EndNear);
        EXPECT_LT(ball.distance, 47);
        EXPECT_LT(anglebetween(ball.direction, ANIM_rowturnat(move, MoveTime::End)), 16);
        EXPECT_EQ(ANIM_rowballheight(move, MoveTime::EndNear), 0);
    }
    EXPECT_LE(ANIM_rowballheight(MoveId::BounceOnce, moveTick(20)), 16);
}

TEST_F(MoveTable, QueriesFailForTimesThatAClipLacks) {
    EXPECT_EQ(ANIM_rowcontact(MoveId::FallHeadlong), -1);
    EXPECT_EQ(ANIM_rowendnear(MoveId::GatherLow), -1);
    EXPECT_EQ(ANIM_rowturnat(MoveId::Jog, MoveTime::Action), kNoMoveTurn);
    EXPECT_EQ(ANIM_rowballheight(MoveId::Jog, moveTick(-1)), -1);
    BoneMatrices matrices;
    EXPECT_FALSE(ANIM_rowpose(MoveId::Jog, MoveTime::Contact, matrices));
    // The jog lasts 40 ticks, so from tick 4 to its end leaves 36.
    EXPECT_EQ(ANIM_rowdisplacement(MoveId::Jog, moveTick(4), MoveTime::End, MovePoint::Root, MovePoint::Root).ticks,
              36);
    // The start is a time that every clip has.
    EXPECT_GE(ANIM_rowballheight(MoveId::Jog, MoveTime::Start), 0);
    EXPECT_EQ(ANIM_rowturnat(MoveId::Jog, MoveTime::Start), 0);
    EXPECT_TRUE(ANIM_rowpose(MoveId::Jog, MoveTime::Start, matrices));
    // Both times exist here, but the end comes before the start, and that order is refused with -1
    // ticks.
    EXPECT_EQ(ANIM_rowdisplacement(MoveId::Jog, MoveTime::End, MoveTime::Start, MovePoint::Root, MovePoint::Root).ticks,
              -1);
}

// A blend takes at most half the clip, rounded down to even ticks: the jog lasts 40 ticks and the back heel 22.
// The continue blend is cut by the same rule on its own value.
TEST_F(MoveTable, BlendsAreCutToHalfTheClipAndEventsAreMarked) {
    // The test for cutting uses the exact half, and only the replacement is rounded to even. For
    // the back heel's 22 ticks the half is 11: a blend of 11 stays, while 12 becomes 10. In the
    // same way the jog keeps an odd 19.
    const struct {
        MoveId move;
        uint16_t blend;
        uint16_t continueBlend;
        uint16_t cut;
        uint16_t continueCut;
        bool events;
    } kCases[] = {
        {MoveId::Jog, 21, 21, 20, 20, false},         {MoveId::Jog, 20, 20, 20, 20, false},
        {MoveId::Jog, 19, 19, 19, 19, false},         {MoveId::Jog, 200, 201, 20, 20, false},
        {MoveId::BackHeel, 1000, 1000, 10, 10, true}, {MoveId::BackHeel, 12, 12, 10, 10, true},
        {MoveId::BackHeel, 11, 11, 11, 11, true},     {MoveId::BackHeel, 3, 12, 3, 10, true},
    };
    MoveTableFile table = *readMoveTableFile(builtMoveTable());
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.move) << " " << c.blend << " " << c.continueBlend);
        MoveRow& row = table.rows[static_cast<int>(c.move)];
        row.blend = c.blend;
        row.continueBlend = c.continueBlend;
        // Cleared before the table is written, so a flag found after the restart was set by the
        // load from the clip and not carried in the file.
        row.flags &= ~kMoveHasEvents;
        ASSERT_TRUE(ANIM_restart(writeMoveTableFile(table), clips));
        EXPECT_EQ(ANIM_row(c.move).blend, c.cut);
        EXPECT_EQ(ANIM_row(c.move).continueBlend, c.continueCut);
        EXPECT_EQ((ANIM_row(c.move).flags & kMoveHasEvents) != 0, c.events);
    }
}

TEST_F(MoveTable, ClipsThatLoseTheirDataAreCountedAndHoldTheStreamedArchive) {
    // Starts null and is filled in by MO_startmotion; the channel must then be given back with
    // MO_freestate.
    MotionState* channel = nullptr;
    MO_startmotion(channel, {.motion = &clipOf(MoveId::Wave)});
    EXPECT_EQ(MO_missingcount(), 0);
    ASSERT_TRUE(ANIM_setstreamed(clips));
    EXPECT_FALSE(ANIM_setstreamed(clips));  // one at a time

    // Takes the data away while the channel is still playing the clip, which is what raises the
    // missing count to 1.
    MO_unbindrange(clips);
    EXPECT_FALSE(MO_available(&clipOf(MoveId::Wave)));
    EXPECT_EQ(MO_missingcount(), 1);
    // The streamed archive cannot be let go while a playing clip is missing its data. Once the
    // channel is freed the count returns to 0 and the same call succeeds.
    EXPECT_FALSE(ANIM_setstreamed({}));
    MO_freestate(*channel);
    EXPECT_EQ(MO_missingcount(), 0);
    EXPECT_TRUE(ANIM_setstreamed({}));
}

// A damaged clip is refused whichever way its archive comes, and a load names the first one.
TEST_F(MoveTable, DamagedClipsRefuseTheirArchiveAndTheFirstIsNamed) {
    std::vector<BigMember> members;
    std::vector<std::string> cut;
    for (int32_t index = 0; index < bigentrycount(clips); ++index) {
        const ByteSpan data = locatebigentrybyindexquiet(clips, index);
        BigMember& member =
            members.emplace_back(std::string(bigentrynamequiet(clips, index)), Bytes(data.begin(), data.end()));
        // Cuts the members at index 3 and 4 to half their size. Having two damaged clips, with
        // intact ones before them, shows that the load reports the earlier one and not just any.
        if (cut.size() < 2 && index >= 3) {
            member.data.resize(member.data.size() / 2);
            cut.push_back(member.name);
        }
    }
    const Bytes damaged = writebigfile(members);

    MO_unbindrange(clips);
    EXPECT_FALSE(ANIM_setstreamed(damaged));
    const MoveLoad load = ANIM_restart(builtMoveTable(), damaged);
    EXPECT_EQ(load.fault, MoveFault::Archive);
    EXPECT_EQ(load.member, cut.front());
    // The failed load stopped the layer.
    ASSERT_TRUE(ANIM_init(clips, builtMoveTable(), kMemLow, [] { ++moveEvents; }));
}

// The results are thrown away: what matters is that measuring a table or archive that was accepted
// runs to its end. The layer is shut down before its memory is freed, after a refused load as
// well.
bool loadAndMeasureMoves(ByteSpan archive, ByteSpan table) {
    initmemory(1 << 20);
    const bool loaded = static_cast<bool>(ANIM_init(archive, table, kMemLow, nullptr));
    for (int row = 0; loaded && row <= kMoveRowCount; ++row) reachOf(static_cast<MoveId>(row));
    if (loaded) ANIM_contactvelocity(MoveId::Punch, ContactSide::After);
    ANIM_exit();
    freememory();
    return loaded;
}

// Each format damages one file and pairs it with the intact other, so a refusal comes from the
// file under test.
INSTANTIATE_TEST_SUITE_P(
    Moves, DamagedFile,
    testing::Values(StoredFormat{"MoveTable", builtMoveTable,
                                 [](ByteSpan table) { return loadAndMeasureMoves(builtClips(), table); }},
                    StoredFormat{"ClipArchive", builtClips,
                                 [](ByteSpan clips) { return loadAndMeasureMoves(clips, builtMoveTable()); }}),
    storedFormatName);

}  // namespace
