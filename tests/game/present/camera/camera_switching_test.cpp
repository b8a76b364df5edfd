// How the match camera takes requests and switches kind, and what its queries answer. Expected values are worked by
// hand.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/paths.h"
#include "game/present/replay/recorder.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

using K = CameraKind;

// Gives each test the match camera in the fixed kind, unlocked and with the ball in play, so that
// requests of any kind are accepted unless the test itself prevents it. Tests queue a request and
// then run CAM_updateall, which counts the delay down and makes the switch.
class CameraSwitchTest : public FilmedMatchTest {
protected:
    // Bound once the base class is constructed and before SetUp runs, so MATCH_camera must already
    // point to a camera by then.
    CameraRecord& camera = *MATCH_camera;

    CameraSwitchTest() {
        reset(K::Fixed);
        enginestate.playstate = PlayState::InPlay;
    }
    // A camera of this kind whose user has chosen the side camera (a mode of the fixed kind would lock it).
    void reset(K kind) {
        CAM_restart(kind, 0, camera);
        CAM_setmode(K::Side, camera);
    }
    // Updates until the camera leaves `from`; the number of updates taken, or 0 when it never does within `limit`.
    int updatesToSwitch(K from, int32_t step, int limit = 100) {
        // Counting starts at 1, so the update that makes the switch is included and 0 is left free
        // to mean that none did.
        for (int i = 1; i <= limit; ++i) {
            CAM_updateall(step);
            if (camera.kind != from) {
                return i;
            }
        }
        return 0;
    }
};

// The switch comes on the update that uses up the delay, not on the one after. The delay is 32768:
// fifteen steps of 2184 make 32760, 8 short, so the sixteenth switches; a step of 0x7FFF leaves 1
// for a second update.
TEST_F(CameraSwitchTest, ARequestWaitsOutItsDelayBeforeTheSwitch) {
    struct Row {
        const char* name;
        int32_t step;
        int updates;
    };
    const Row rows[] = {
        {"half a second in steps of 0x1000 switches on the 8th", 0x1000, 8},
        {"half a second in steps of 2184 switches on the 16th", 2184, 16},
        {"a step one short of the delay leaves it waiting one more update", 0x7FFF, 2},
        {"a step of the whole delay switches at once", 0x8000, 1},
    };
    for (const Row& row : rows) {
        // The row before has left the camera in the end kind.
        reset(K::Fixed);
        CAM_requestkind(K::End, CameraEntry::Jump, 0x8000, camera);
        EXPECT_EQ(updatesToSwitch(K::Fixed, row.step), row.updates) << row.name;
        EXPECT_EQ(camera.kind, K::End) << row.name;
        EXPECT_FALSE(camera.request.has_value()) << row.name;
    }
}

// Twenty updates of 0x1000 would use up the delay two and a half times over. It is still whole
// after them, so the thawed camera needs the full eight updates.
TEST_F(CameraSwitchTest, AFrozenCameraNeverCountsDownItsRequest) {
    CAM_requestkind(K::End, CameraEntry::Jump, 0x8000, camera);
    CAM_setfrozen(true, camera);
    EXPECT_EQ(updatesToSwitch(K::Fixed, 0x1000, 20), 0);
    ASSERT_TRUE(camera.request.has_value());
    EXPECT_EQ(camera.request->delay, 0x8000);
    CAM_setfrozen(false, camera);
    EXPECT_EQ(updatesToSwitch(K::Fixed, 0x1000), 8);
}

// Choosing the fixed mode is what locks the camera. The lock works when a request is made: a
// refused one leaves the queue as it was, whether that was empty or already held a request for the
// fixed kind.
TEST_F(CameraSwitchTest, ALockedCameraTakesOnlyTheFixedKind) {
    CAM_setmode(K::Fixed, camera);
    CAM_requestkind(K::Corner, CameraEntry::Glide, 0, camera);
    EXPECT_FALSE(camera.request.has_value()) << "any other kind is ignored";
    CAM_requestkind(K::Fixed, CameraEntry::Glide, 0x100, camera);
    ASSERT_TRUE(camera.request.has_value());
    EXPECT_EQ(camera.request->delay, 0x100);
    CAM_requestkind(K::Corner, CameraEntry::Jump, 0, camera);
    EXPECT_EQ(camera.request->kind, K::Fixed) << "the queue is kept";
}

// The queue holds a single request: the penalty camera replaces the corner camera, which does not
// come up again afterwards. Taking also makes no switch; it only returns the kind.
TEST_F(CameraSwitchTest, TakingARequestEmptiesTheQueue) {
    EXPECT_EQ(CAM_takerequest(camera), K::Fixed) << "nothing queued: the current kind";
    CAM_requestkind(K::Corner, CameraEntry::Jump, 0, camera);
    CAM_requestkind(K::Penalty, CameraEntry::Jump, 0, camera);
    EXPECT_EQ(CAM_takerequest(camera), K::Penalty);
    EXPECT_FALSE(camera.request.has_value());
}

TEST_F(CameraSwitchTest, TheUsersKindsWaitWhileTheBallIsDead) {
    struct Row {
        K kind;
        PlayState playState;
        bool asked;
    };
    const Row rows[] = {
        {K::LowDiagonal, PlayState::GoalKick, false},
        {K::Fixed, PlayState::GoalKick, false},
        {K::GoalKick, PlayState::GoalKick, true},
        {K::LowDiagonal, PlayState::InPlay, true},
    };
    for (const Row& row : rows) {
        // A request accepted in an earlier row would otherwise make has_value true for a refused
        // one.
        camera.request.reset();
        enginestate.playstate = row.playState;
        EXPECT_EQ(CAM_requestchecked(row.kind, CameraEntry::Jump, 0, camera), row.asked) << static_cast<int>(row.kind);
        EXPECT_EQ(camera.request.has_value(), row.asked) << static_cast<int>(row.kind);
    }
}

// Asking for the current kind still uses up the request, but leaves the follow flags and the look
// target's samples alone.
TEST_F(CameraSwitchTest, OnlyANewKindResetsTheLookTargetAndTheFollowCamera) {
    struct Row {
        const char* name;
        K from;
        K asked;
        uint32_t followBits;
        Vec3 sample;
    };
    const Vec3 raw{400, 0, -800};
    const Row rows[] = {
        {"the same kind only runs its entry again", K::Fixed, K::Fixed, 0, {}},
        {"a new kind asks for its preset and resets the target", K::Orbit, K::Fixed, 0x400002, raw},
    };
    for (const Row& row : rows) {
        reset(row.from);
        CAM_updateall(0x1000);
        // Cleared after the restart and its first update, since a restart sets these flags itself
        // and would hide whether the switch did.
        followflags.bits = 0;
        CAMDIR_resettarget({});
        // Only raw is changed here, so the samples stay zero. Sample 5 can equal raw later only if
        // the switch has reset the target from it.
        cameradirector.target.raw = raw;
        CAM_requestkind(row.asked, CameraEntry::Jump, 0, camera);
        CAM_updateall(0x1000);
        EXPECT_EQ(camera.kind, row.asked) << row.name;
        EXPECT_EQ(cameradirector.target.samples[5], row.sample) << row.name;
        EXPECT_EQ(followflags.bits, row.followBits) << row.name;
    }
}

TEST_F(CameraSwitchTest, RestartingSetsExactlyTheNewKindFlags) {
    // Starting with every bit set shows that a restart also clears the other flags; starting from
    // zero would show only that it sets these two.
    followflags.bits = 0xFFFFFFFF;
    CAM_restart(K::Side, 0, camera);
    EXPECT_EQ(followflags.bits, 0x400002u);
}

// Framing the receiver rules out following for both kinds. Otherwise the touchline camera follows
// at once, while the high side camera also needs the aim point to be framed.
TEST_F(CameraSwitchTest, TheTouchlineAndHighSideCamerasFollowTheBallOnlyWhenFramingTheRestart) {
    struct Row {
        const char* name;
        K kind;
        bool framesReceiver;
        bool framesAimPoint;
        bool follows;
    };
    const Row rows[] = {
        {"touchline on the restart", K::Touchline, false, false, true},
        {"touchline on the receiver", K::Touchline, true, false, false},
        {"high side on the aim point", K::Gantry, false, true, true},
        {"high side on the ball", K::Gantry, false, false, false},
        {"high side on the receiver", K::Gantry, true, true, false},
        {"any other kind", K::Corner, false, true, false},
    };
    for (const Row& row : rows) {
        reset(K::Fixed);
        camera.flags.assign(CameraFlag::FrameReceiver, row.framesReceiver);
        camera.flags.assign(CameraFlag::FrameAimPoint, row.framesAimPoint);
        // The flag starts as the opposite of what is expected, so a row passes only if the switch
        // writes it. For the corner camera that means it is cleared.
        camera.flags.assign(CameraFlag::FollowBall, !row.follows);
        // Unlike a frozen camera, one marked no-update still takes its request: with a delay of 0
        // it switches in the very next update.
        camera.flags.set(CameraFlag::NoUpdate);
        CAM_requestkind(row.kind, CameraEntry::Jump, 0, camera);
        CAM_updateall(0x1000);
        EXPECT_EQ(camera.flags.has(CameraFlag::FollowBall), row.follows) << row.name;
        EXPECT_FALSE(camera.flags.has(CameraFlag::NoUpdate)) << row.name << ": a switch clears no-update";
    }
}

// The hook's lambda captures nothing, so what it is told is kept here for the test to read.
const Vec3* hookPoint = nullptr;
bool hookFollowing = false;
int hookCalls = 0;

TEST_F(CameraSwitchTest, FollowingTheBallTellsTheHookAboutTheRestartPoint) {
    CAM_setcallbacks({.followBallHook = [](const Vec3* point, bool following) {
        hookPoint = point;
        hookFollowing = following;
        ++hookCalls;
    }});
    // The aim point goes in before the snapshot is taken, and the hook is expected to be given
    // that same point. The hook is called straight from CAM_setfollowball, with no update between,
    // and gets a null point when following stops.
    setpieceaim.aimpoint = {120, 0, -340};
    CAMDIR_snapshot();
    CAM_setfollowball(true, camera);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(hookFollowing);
    ASSERT_NE(hookPoint, nullptr);
    EXPECT_EQ(*hookPoint, (Vec3{120, 0, -340}));
    EXPECT_TRUE(camera.flags.has(CameraFlag::FollowBall));
    CAM_setfollowball(false, camera);
    EXPECT_EQ(hookCalls, 2);
    EXPECT_FALSE(hookFollowing);
    EXPECT_EQ(hookPoint, nullptr);
    EXPECT_FALSE(camera.flags.has(CameraFlag::FollowBall));
    // The callbacks belong to no one camera, so the recording hook is replaced by one that does
    // nothing before the test ends.
    CAM_setcallbacks({.followBallHook = [](const Vec3*, bool) {}});
}

// Being frozen belongs to the record that is copied into, not to the view that is copied. All four
// combinations are tried, so the flag can be neither taken over from the source nor simply set or
// cleared.
TEST_F(CameraSwitchTest, ACopyKeepsTheDestinationFrozenOrNot) {
    CameraRecord* source = CAM_newcopy(kMemLow);
    CameraRecord* destination = CAM_newcopy(kMemLow);
    for (bool sourceFrozen : {false, true}) {
        for (bool destinationFrozen : {false, true}) {
            source->kind = K::Panorama;
            source->current.eye = {1, 2, 3};
            CAM_setfrozen(sourceFrozen, *source);
            CAM_setfrozen(destinationFrozen, *destination);
            // The previous pass has left the panorama kind here, which would hide a copy that did
            // nothing.
            destination->kind = K::Side;
            CAM_copy(*source, *destination);
            EXPECT_EQ(destination->flags.has(CameraFlag::Frozen), destinationFrozen);
            EXPECT_EQ(destination->kind, K::Panorama);
            EXPECT_EQ(destination->current.eye, (Vec3{1, 2, 3}));
        }
    }
    // Both records are given back by hand. The checks above are EXPECT and not ASSERT, so a failed
    // one still reaches these calls.
    CAM_freecopy(source);
    CAM_freecopy(destination);
}

// Changes are added to the defaults and the sum is clamped. The default distance is 1120, above
// the limit of 880: 1120 - 520 gives 600, and 1120 - 721 = 399 is raised to 400. The field of view
// starts at 3624: 3624 - 1425 = 2199 becomes 2200, and 3624 + 2777 = 6401 becomes 6400. Headings
// wrap instead: 70000 - 65536 = 4464.
TEST_F(CameraSwitchTest, TheUsersViewIsKeptWithinItsRanges) {
    struct Row {
        const char* name;
        int32_t heading, distance, elevation, fov;
        CameraUserView kept;
    };
    const Row rows[] = {
        {"no change still clamps the defaults", 0, 0, 0, 0, {0, 880, 1600, 3624}},
        // The heading is never clamped; it is kept to one turn so that turning on and on cannot overflow it.
        {"the heading goes round past a whole turn", 70000, 0, 0, 0, {4464, 880, 1600, 3624}},
        {"the heading goes round below 0", -100, 0, 0, 0, {65436, 880, 1600, 3624}},
        {"too close, too low and too narrow", 0, -721, -1281, -1425, {0, 400, 1600, 2200}},
        {"too far, too high and too wide", 0, 1000, 9000, 2777, {0, 880, 9600, 6400}},
        {"inside the ranges", 0, -520, 100, 0, {0, 600, 1600, 3624}},
    };
    for (const Row& row : rows) {
        camera.user = {};
        CAM_adjustuser(row.heading, row.distance, row.elevation, row.fov, camera);
        EXPECT_EQ(camera.user.heading, row.kept.heading) << row.name;
        EXPECT_EQ(camera.user.distance, row.kept.distance) << row.name;
        EXPECT_EQ(camera.user.elevation, row.kept.elevation) << row.name;
        EXPECT_EQ(camera.user.fov, row.kept.fov) << row.name;
    }
    camera.user = {};
    CameraKey wider = camera.current;
    wider.fov = camera.current.fov + 500;
    // No update follows, so the path is still running when the user's change comes. The 100 is
    // dropped, not saved for later; otherwise the result would be 3724.
    CAMPATH_movefov(nullptr, wider, 0x10000, camera);
    CAM_adjustuser(0, 0, 0, 100, camera);
    EXPECT_EQ(camera.user.fov, 3624) << "not while a field-of-view path runs";
}

// The side and diagonal kinds have a fixed answer here. The end camera changes between 0 and 2
// just past 0x4000 and 0xC000, and the one behind the goal moves on by one just past 0x2000,
// 0x6000, 0xA000 and 0xE000. The boundary itself still belongs to the quadrant before it. Headings
// are cut to one turn first, so 0x14001 counts as 0x4001.
TEST_F(CameraSwitchTest, TheViewQuadrantTurnsTheControlsWithTheHeading) {
    struct Row {
        K kind;
        int32_t heading;
        int32_t quadrant;
    };
    const Row rows[] = {
        {K::Side, 0x8000, 1},        {K::LowSide, 0, 1},         {K::TwoPoint, 0xC000, 1},   {K::Diagonal, 0x4000, 0},
        {K::LowDiagonal, 0x8000, 0}, {K::End, 0x4000, 0},        {K::End, 0x4001, 2},        {K::End, 0xC000, 2},
        {K::End, 0xC001, 0},         {K::End, 0x14001, 2},       {K::BehindGoal, 0x2000, 0}, {K::BehindGoal, 0x2001, 1},
        {K::BehindGoal, 0x6000, 1},  {K::BehindGoal, 0x6001, 2}, {K::BehindGoal, 0xA000, 2}, {K::BehindGoal, 0xA001, 3},
        {K::BehindGoal, 0xE000, 3},  {K::BehindGoal, 0xE001, 0},
    };
    for (const Row& row : rows) {
        // The kind is written directly, without a request or an update, so the heading set next
        // stays exactly as the row gives it.
        camera.kind = row.kind;
        camera.current.heading = row.heading;
        EXPECT_EQ(CAM_viewquadrant(camera), row.quadrant)
            << static_cast<int>(row.kind) << " at " << std::hex << row.heading;
    }
}

TEST_F(CameraSwitchTest, EachKindHasItsFieldOfView) {
    // Odd values that no other entry has: 3001 in the table marks the kinds that use the user's
    // field of view, and 1234 the one that takes it from the key.
    camera.user.fov = 3001;
    camera.key.fov = 1234;
    // The set piece kind's answer depends on the situation and the ball's side, so both are fixed
    // before the table is checked.
    cameradirector.situation = PlayState::Corner;
    cameradirector.match.ball = {10, 0, 0};
    // Indexed by the number of the kind, so the entries must keep the order of CameraKind. A kind
    // added without an entry would be expected to answer 0.
    const int32_t table[kCameraKindCount] = {3200, 3264, 3264, 2700, 3264, 2176, 2752, 3900, 3001,
                                             3264, 3264, 1234, 4352, 4736, 4736, 4736, 2176, 3001,
                                             5440, 3648, 4736, 5440, 3840, 2300, 3264, 3264};
    for (int kind = 0; kind < kCameraKindCount; ++kind) {
        EXPECT_EQ(CAM_kindfov(static_cast<K>(kind), camera), table[kind]) << "kind " << kind;
    }
}

// Only the corner rows differ by side: a ball at x 0 counts with the positive side and gives 4736,
// while -1 already gives 4088.
TEST_F(CameraSwitchTest, TheSetPieceFieldOfViewGoesBySituation) {
    struct Row {
        PlayState situation;
        int32_t ballX;
        int32_t fov;
    };
    const Row rows[] = {
        {PlayState::ThrowIn, 0, 4736},  {PlayState::Corner, 0, 4736},  {PlayState::Corner, -1, 4088},
        {PlayState::GoalKick, 0, 4352}, {PlayState::Penalty, 0, 5440}, {PlayState::FreeKick, 0, 5440},
        {PlayState::KickOff, 0, 5440},
    };
    for (const Row& row : rows) {
        cameradirector.situation = row.situation;
        // The director's ball and the match ball are put in the same place, so the expected value
        // holds whichever of them is read.
        cameradirector.match.ball = {row.ballX, 0, 0};
        ball.position = {row.ballX, 0, 0};
        EXPECT_EQ(CAM_kindfov(K::SetPiece, camera), row.fov)
            << static_cast<int>(row.situation) << " ball x " << row.ballX;
    }
}

}  // namespace
