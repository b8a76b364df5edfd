#include <cmath>
#include <cstdlib>

#include "game/match/ball/deflection.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/limbs.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/motion_pose.h"
#include "game/match/motion/move_table.h"
#include "game/match/motion/skeleton.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

class Touches : public BallTest {
protected:
    // Shoots at a defender who stands facing the ball, and tells whether it came off him.
    static bool blocks(DeflectionTest test, int32_t height, void (*prepare)(MatchPlayer&) = nullptr) {
        MatchPlayer& defender = player(1, 3);
        BALL_place({1000, height, 0});
        PLAYER_place(defender, Vec3{1000, 0, 150});
        KICK_velocity(&player(0, 9), fixed(0, 1, 15), 0, KickValue::Played, StrikeKind::Shot);
        if (prepare != nullptr) prepare(defender);
        for (int tick = 0; tick < 20; ++tick) {
            ANIM_step(fixed(1));
            BALL_tick();
            LOCO_update(defender.mover, 1);
            if (BALL_strikesplayer(defender, test)) return true;
        }
        return false;
    }
};

// The limbs of a man in a shot's way turn it back, unless it flies over him, deflections are locked out, or he is
// playing the ball. The body's own test has its table beside the deflection code's other cases.
TEST_F(Touches, ABallComesOffHisLimbsUnlessItIsOverHimOrHeIsPlayingIt) {
    const struct {
        const char* name;
        int32_t height;
        void (*prepare)(MatchPlayer&);
        bool deflected;
    } kShots[] = {
        {"at his waist", 75, nullptr, true},
        {"over him", 135, nullptr, false},
        {"while deflections are locked out", 75,
         [](MatchPlayer&) {
             ENG_lockdeflections(90);
             ENG_lockdeflections(0);
         },
         false},
        {"the pass is for his side", 75, [](MatchPlayer& p) { enginestate.lastplayer = p.team->players[7]; }, false},
        {"the pass is for him", 75, [](MatchPlayer& p) { p.team->passTarget = &p; }, false},
        {"he kicked it", 75, [](MatchPlayer& p) { ball.kicker = &p; }, false},
        {"he is receiving it", 75, [](MatchPlayer& p) { p.action = ACT_RECEIVE; }, false},
        {"he is doing nothing", 75, [](MatchPlayer& p) { p.action = ACT_NONE; }, false},
        {"he is claiming it", 75, [](MatchPlayer& p) { p.action = ACT_KEEPER_CLAIM; }, false},
        {"he sweeps outside his area", 75, [](MatchPlayer& p) { p.action = ACT_KEEPER_SWEEP; }, false},
        {"someone holds it", 75, [](MatchPlayer&) { BALL_takepossession(player(0, 2), false); }, false},
    };
    for (const auto& shot : kShots) {
        SCOPED_TRACE(shot.name);
        EXPECT_EQ(blocks(DeflectionTest::Limbs, shot.height, shot.prepare), shot.deflected);
        if (shot.deflected) {
            EXPECT_LT(ball.velocity.z, 0) << "back the way it came";
            EXPECT_LT(ball.speed, fixed(9)) << "slower than the shot";
            EXPECT_EQ(ball.lastholder, &player(1, 3));
            EXPECT_EQ(ball.holder, nullptr);
            EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
        }
        BALL_release(player(0, 2));
        enginestate.lastplayer = nullptr;
        enginestate.deflectionLockout = 0;
        player(1, 3).team->passTarget = nullptr;
        player(1, 3).action = ACT_STAND;
    }
}

// A limb standing upright at x 10, from 20 to 60 high, with a radius of 3: the ball's centre touches it at 8 from its
// axis, within the limb's box widened by those 8 and 2 more (10 to 70 high), its edges counting.
TEST_F(Touches, MeetALimbOnlyWithinTheBallsLastTick) {
    constexpr struct {
        const char* name;
        Vec3 from;
        Vec3 to;
        bool hits;
    } kTicks[] = {
        {"reaching it", {-10, 35, 0}, {5, 35, 0}, true},
        {"stopping short of it", {-20, 35, 0}, {-3, 35, 0}, false},
        {"passing beside it", {-10, 35, 9}, {5, 35, 9}, false},
        {"passing over it", {-10, 70, 0}, {5, 70, 0}, false},
        {"its centre at the top of the box", {-10, 65, 0}, {5, 65, 0}, true},
        {"its centre at the foot of the box", {-10, 5, 0}, {5, 5, 0}, true},
        {"its centre a unit under the box", {-10, 4, 0}, {5, 4, 0}, false},
        {"lying still", {2, 35, 0}, {2, 35, 0}, false},
    };
    for (const auto& tick : kTicks) {
        SCOPED_TRACE(tick.name);
        ball.tickstart16 = toFixed(tick.from);
        ball.position16 = toFixed(tick.to);
        const auto contact = BALL_limbtest(fixed(10, 20, 0), fixed(10, 60, 0), 3);
        ASSERT_EQ(contact.has_value(), tick.hits);
        if (!contact) continue;
        EXPECT_NEAR(contact->travel, fixed(12), fixed(0.5));
        EXPECT_NEAR(contact->point.x, fixed(2), fixed(0.5));
        EXPECT_NEAR(contact->normal.x, fixed(-1), fixed(0.02));
    }
}

// A ball that flies across a standing man's front, just outside one of his limbs, passes him once it is clear of the
// limb's radius and its own; a little nearer, it comes off him. Each limb is met where no other one reaches.
TEST_F(Touches, PassALimbOnlyClearOfItsThickness) {
    const struct {
        const char* name;
        Bone from;
        Bone to;
        double along;  // of the way from the one joint to the other
        double apart;  // of the ball's centre from the limb's axis
        bool glances;
    } kPassings[] = {
        {"low on the right thigh, within 5 and 5", BoneRightThigh, BoneRightShin, 0.6, 9.6, true},
        {"low on the right thigh, clear of it", BoneRightThigh, BoneRightShin, 0.6, 10.4, false},
        {"at the left upper arm, within 4 and 5", BoneLeftUpperArm, BoneLeftForearm, 0.5, 8.6, true},
        {"at the left upper arm, clear of it", BoneLeftUpperArm, BoneLeftForearm, 0.5, 9.4, false},
        {"high on the right upper arm, within 4 and 5", BoneRightUpperArm, BoneRightForearm, 0.3, 8.6, true},
        {"high on the right upper arm, clear of it", BoneRightUpperArm, BoneRightForearm, 0.3, 9.4, false},
    };
    MatchPlayer& defender = player(1, 3);
    PLAYER_place(defender, Vec3{1000, 0, 150});
    ANIM_step(fixed(1));
    MotionPose pose = *defender.anim.pose;
    BoneMatrices bones;
    MO_statematrices(*defender.anim.channel, bones, pose);
    const int32_t middle = bones[BonePelvis].translation.z;
    for (const auto& passing : kPassings) {
        SCOPED_TRACE(passing.name);
        const Vec3& first = bones[passing.from].translation;
        const Vec3& second = bones[passing.to].translation;
        const Vec3 at = first + VEC3_scale(second - first, fixed(passing.along));
        const double outwards = at.z > middle ? 1 : -1;
        // The ball flies along x, so its distance from the limb's axis grows more slowly than its offset in z.
        const double dy = second.y - first.y;
        const double dz = second.z - first.z;
        const double slant = std::sqrt(dy * dy + dz * dz) / std::abs(dy);
        const int32_t z = at.z + static_cast<int32_t>(outwards * passing.apart * slant * kFixedOne);
        const int32_t lowest = at.y - fixed(5);
        ball.tickstart16 = {at.x - fixed(40), lowest, z};
        ball.position16 = {at.x + fixed(40), lowest, z};
        ball.position = toWhole(ball.position16);
        EXPECT_EQ(BALL_hitslimbs(defender).has_value(), passing.glances);
    }
}

// A ball crossing his arm comes off it while it has a speed; one that has none (stopped dead this tick) comes off
// nobody.
TEST_F(Touches, OnlyAMovingBallComesOffALimb) {
    MatchPlayer& defender = player(1, 3);
    for (const bool moving : {true, false}) {
        SCOPED_TRACE(moving ? "moving" : "with no speed");
        BALL_place({});
        ball.holder = nullptr;
        ball.kicker = nullptr;
        PLAYER_place(defender, Vec3{1000, 0, 150});
        ANIM_step(fixed(1));
        BoneMatrices bones;
        MotionPose pose = *defender.anim.pose;
        MO_statematrices(*defender.anim.channel, bones, pose);
        const Vec3& first = bones[BoneLeftUpperArm].translation;
        const Vec3 arm = first + VEC3_scale(bones[BoneLeftForearm].translation - first, fixed(0.5));
        ball.tickstart16 = {arm.x - fixed(40), arm.y - fixed(5), arm.z};
        ball.position16 = {arm.x + fixed(40), arm.y - fixed(5), arm.z};
        ball.position = toWhole(ball.position16);
        ball.velocity = {moving ? fixed(80) : 0, 0, 0};
        EXPECT_EQ(BALL_strikesplayer(defender, DeflectionTest::Limbs), moving);
    }
}
