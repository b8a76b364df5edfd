// What a kick request turns into, worked out by hand on the default pitch of 4080 by 5664 with its goal of 456 by 152:
// the goal targets stand at x -192, 0 and 192 and at heights 120, 76 and 0, on the goal line at z 2832 for the team
// that attacks +z. Distances are octagonal: |dx| + |dz| - min(|dx|, |dz|) / 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kForward = 9;
constexpr int kTries = 40;  // a shot's target is drawn at random; every draw must give one of the allowed results

bool oneOf(int32_t value, const std::vector<int32_t>& allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

class KickRequestCases : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(pitch.halflength, 2832);
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.goalwidth, 456);
        ASSERT_EQ(pitch.goalheight, 152);
        ASSERT_EQ(matchteams[0].side, 0);
        KREQ_goaltargets();
        // Nobody of his team stands ahead of a player up the pitch, so a pass finds no receiver.
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            each->mover.pos = {-1500 + 300 * each->number, 0, -2400};
        }
        matchteams[0].caller = nullptr;
    }

    // The kicker stands on the ball, facing `facing`.
    static MatchPlayer& kickerAt(int number, Vec3 at, int32_t facing = 0) {
        MatchPlayer& kicker = player(0, number);
        kicker.mover.pos = at;
        kicker.mover.facing = facing;
        kicker.mover.reportedFacing = facing;
        ball.position = at;
        return kicker;
    }
};

// Within 320 of the ball the kick is aimed from the ball, otherwise from where he stands.
TEST_F(KickRequestCases, AKickIsAimedFromTheBallOnlyWhenHeIsNearIt) {
    struct Row {
        const char* name;
        int32_t dx;
        int32_t dz;
        bool fromBall;
    };
    const Row rows[] = {
        {"320 away across the pitch", 320, 0, true},
        {"321 away across the pitch", 321, 0, false},
        {"320 away along the pitch", 0, -320, true},
        {"on a diagonal: 240 + 160 - 80 = 320", 240, 160, true},
        {"on a diagonal: 241 + 160 - 80 = 321", -241, 160, false},
        {"on a diagonal: 200 + 200 - 100 = 300", 200, 200, true},
        {"on a diagonal: 200 + 240 - 100 = 340", 200, -240, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& kicker = player(0, kForward);
        ball.position = {100, 0, 500};
        kicker.mover.pos = {100 + row.dx, 0, 500 + row.dz};
        EXPECT_EQ(&KREQ_origin(kicker), row.fromBall ? &ball.position : &kicker.pos());
    }
}

// A request without a target of its own is stretched to its shortest length, 480, in the direction of an empty vector
// (128, so 480 x 0.7071 = 339 each way); kickParam is the base plus the length over the divisor. The strike then
// measures the vector it is given again: (339, 339) is 339 x 1.4142 = 479 long.
TEST_F(KickRequestCases, AKickWithoutATargetGoesItsShortestLength) {
    struct Row {
        const char* name;
        KickRequest kind;
        int32_t kickParam;
    };
    const Row rows[] = {
        {"a kick of no kind: 96 + 480 / 44", KickRequest::None, 106},
        {"a long ball: 160 + 480 / 22", KickRequest::LongBall, 181},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& kicker = kickerAt(kForward, {100, 0, 200});
        matchteams[0].passTarget = &player(0, 3);
        KREQ_make(kicker, row.kind, 0);
        const PendingStrike& strike = kicker.pendingstrike;
        EXPECT_EQ(strike.vector.length, 479);
        EXPECT_EQ(strike.vector.angle, 128);
        EXPECT_EQ(strike.vector.dx, 339);
        EXPECT_EQ(strike.vector.dz, 339);
        EXPECT_EQ(strike.kickParam, row.kickParam);
        EXPECT_EQ(strike.routine, KickRoutine::Vector);
        EXPECT_EQ(strike.aimMode, StrikeAim::Point);
        EXPECT_EQ(strike.spin, 0);
        EXPECT_EQ(strike.strikeKind, StrikeKind::Lofted);
        EXPECT_EQ(strike.receiver, nullptr);
        EXPECT_EQ(matchteams[0].passTarget, nullptr);
        EXPECT_EQ(strike.target.x, 100 + strike.vector.dx);
        EXPECT_EQ(strike.target.y, 0);
        EXPECT_EQ(strike.target.z, 200 + strike.vector.dz);
    }
}

// A low shot is struck as a shot (strike kind 3), which adds no share of its length: its kickParam is the base 19, near
// the goal or far from it.
TEST_F(KickRequestCases, ALowShotKeepsItsBaseApexAtAnyLength) {
    for (const Vec3& from : {Vec3{0, 0, 1800}, Vec3{0, 0, 600}}) {
        SCOPED_TRACE(from.z);
        MatchPlayer& kicker = kickerAt(kForward, from);
        KREQ_make(kicker, KickRequest::LowShot, 0);
        EXPECT_EQ(kicker.pendingstrike.strikeKind, StrikeKind::Shot);
        EXPECT_EQ(kicker.pendingstrike.kickParam, 19);
    }
}

// A flick-up is a tap of 48 along his facing, to himself, at height 114, of any length: kickParam 178 + 48 / 3.
TEST_F(KickRequestCases, AFlickUpIsATapToHimself) {
    struct Row {
        const char* name;
        int32_t facing;
        Vec3 ballAt;  // he stands at (100, 0, 200)
        Vec3 target;
    };
    const Row rows[] = {
        {"facing across the pitch, on the ball", 256, {100, 0, 200}, {148, 114, 200}},
        {"facing up the pitch, on the ball", 0, {100, 0, 200}, {100, 114, 248}},
        {"near the ball the tap starts from the ball", 256, {300, 0, 300}, {348, 114, 300}},
        {"far from the ball the tap starts from him", 256, {500, 0, 200}, {148, 114, 200}},
        {"the ball 320 away: the tap starts from the ball", 256, {420, 0, 200}, {468, 114, 200}},
        {"the ball 321 away: the tap starts from him", 256, {421, 0, 200}, {148, 114, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& kicker = kickerAt(kForward, {100, 0, 200}, row.facing);
        ball.position = row.ballAt;
        KREQ_make(kicker, KickRequest::FlickUp, 0);
        const PendingStrike& strike = kicker.pendingstrike;
        EXPECT_EQ(strike.vector.length, 48);
        EXPECT_EQ(strike.kickParam, 194);
        EXPECT_EQ(strike.receiver, &kicker);
        EXPECT_EQ(matchteams[0].passTarget, &kicker);
        EXPECT_EQ(strike.strikeKind, StrikeKind::Lofted);
        EXPECT_EQ(strike.routine, KickRoutine::Vector);
        EXPECT_EQ(strike.target.x, row.target.x);
        EXPECT_EQ(strike.target.y, row.target.y);
        EXPECT_EQ(strike.target.z, row.target.z);
    }
}

// Aiming again at the moment of contact changes only the aim (target and kickParam) and then forgets the direction
// taken from the stick.
TEST_F(KickRequestCases, AReaimedKickForgetsItsStickDirection) {
    MatchPlayer& kicker = kickerAt(kForward, {100, 0, 200}, 256);
    KREQ_make(kicker, KickRequest::FlickUp, 0);
    ASSERT_EQ(kicker.pendingstrike.kickParam, 194);
    kicker.pendingstrike.kickdirection = 300;
    KREQ_reaim(kicker, KickRequest::LongBall, 0);
    EXPECT_EQ(kicker.pendingstrike.kickParam, 181);
    // The target moves to the long ball's, 480 at the angle 128 from the ball; the strike's vector is no aim field.
    EXPECT_NEAR(kicker.pendingstrike.target.x, 100 + 339, 2);
    EXPECT_NEAR(kicker.pendingstrike.target.z, 200 + 339, 2);
    EXPECT_EQ(kicker.pendingstrike.target.y, 0);
    EXPECT_EQ(kicker.pendingstrike.kickdirection, kNoKickDirection);
    EXPECT_FALSE(reaimingkick);

    // Aimed again as a throw to a receiver 400 ahead, facing up the pitch: the aim is the throw's, 146 + 400 / 24 and
    // 85 high at the receiver, but the strike stays the flick-up's.
    MatchPlayer& receiver = player(0, 7);
    receiver.mover.pos = {100, 0, 600};
    receiver.mover.heading = receiver.mover.reportedHeading = receiver.mover.facing = 0;
    receiver.mover.velocity = {};
    receiver.mover.targetSpeed = 0;
    matchteams[0].caller = &receiver;
    setpieceaim.aimreceiver = &receiver;
    kickerAt(kForward, {100, 0, 200}, 0);
    KREQ_make(kicker, KickRequest::FlickUp, 0);
    ASSERT_EQ(kicker.pendingstrike.strikeKind, StrikeKind::Lofted);
    kicker.pendingstrike.kickdirection = 300;
    KREQ_reaim(kicker, KickRequest::ThrowToReceiver, 40);
    EXPECT_EQ(kicker.pendingstrike.strikeKind, StrikeKind::Lofted);
    EXPECT_EQ(kicker.pendingstrike.kickParam, 162);
    EXPECT_EQ(kicker.pendingstrike.target.y, 85);
    EXPECT_EQ(kicker.pendingstrike.target.z, 600);
    EXPECT_EQ(kicker.pendingstrike.kickdirection, kNoKickDirection);
    EXPECT_FALSE(reaimingkick);
    matchteams[0].caller = nullptr;
    setpieceaim.aimreceiver = nullptr;
}

// A perfectly accurate kicker (accuracy 0, so a spread of 1) has no length or angle error, so each aim is one of the
// goal targets exactly: a middle one at 2832, an outer one at 192 + 2832 - 96 = 2928.
TEST_F(KickRequestCases, APerfectlyAccurateKickerHitsAGoalTarget) {
    struct Row {
        const char* name;
        AimType type;
        Vec3 at;
        std::vector<int32_t> lengths;
        std::vector<int32_t> kickParams;
        int32_t lowest;  // of the target height
        int32_t highest;
    };
    const Row rows[] = {
        {"a shot at any target",
         AimType::Shot,
         {0, 0, 0},
         {2832, 2928},
         {-1},
         0 - 15 * 2928 / 1600,
         120 + 15 * 2928 / 1600},
        {"a computer's shot the same",
         AimType::ComputerShot,
         {0, 0, 0},
         {2832, 2928},
         {-1},
         0 - 15 * 2928 / 1600,
         120 + 15 * 2928 / 1600},
        {"a shot at the corners only",
         AimType::Corners,
         {0, 0, 0},
         {2928},
         {-1},
         0 - 15 * 2928 / 1600,
         120 + 15 * 2928 / 1600},
        // 2832 * 7 / 4 and 2928 * 7 / 4
        {"along the ground hit seven quarters as far",
         AimType::AlongTheGround,
         {0, 0, 0},
         {4956, 5124},
         {-1},
         0 - 15 * 2928 / 1600,
         120 + 15 * 2928 / 1600},
        // no height error; kickParam max(height, 128) + m / 16: 128 + 177, 128 + 183
        {"a chip reaches its target's height", AimType::Chip, {0, 0, 0}, {2832, 2928}, {305, 311}, 0, 120},
        // 160 past the goal line when close in front of goal: m = 160 or 192 + 160 - 80; kickParam 138 or 145 -> 160
        {"a chip close in front of goal aims past the line", AimType::Chip, {0, 0, 2700}, {160, 272}, {160}, 0, 120},
        // 307 is inside 228 + 80: dx 115, 307, 499 with dz 160
        {"a chip just inside the goal's width aims past the line",
         AimType::Chip,
         {307, 0, 2700},
         {218, 387, 579},
         {160, 128 + 579 / 16},
         0,
         120},
        {"a chip just inside the goal's width on the left aims past the line",
         AimType::Chip,
         {-307, 0, 2700},
         {218, 387, 579},
         {160, 128 + 579 / 16},
         0,
         120},
        // 2673 is beyond 2832 - 160: 160 past him is 2833, so m = 160 or 272; at the line it would be 159
        {"a chip just within 160 of the goal line aims past it",
         AimType::Chip,
         {0, 0, 2673},
         {160, 272},
         {160},
         0,
         120},
        // in his own half the far goal line: m = 5532 or 5532 + 192 - 96; 128 + m / 16 is held to 400
        {"a chip close to his own goal line aims at the far one",
         AimType::Chip,
         {0, 0, -2700},
         {5532, 5628},
         {400},
         0,
         120},
        // 308 is not: dz 132 to the line, dx 116, 308, 500
        {"a chip just wide of the goal aims at the line",
         AimType::Chip,
         {308, 0, 2700},
         {190, 374, 566},
         {160, 128 + 566 / 16},
         0,
         120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int attempt = 0; attempt < kTries; ++attempt) {
            SCOPED_TRACE(attempt);
            MatchPlayer& kicker = kickerAt(kForward, row.at);
            kicker.attributes->skill15 = 19;
            const GoalAim aim = KREQ_aim(kicker, row.type, 0x10000);
            EXPECT_TRUE(oneOf(aim.vector.length, row.lengths)) << aim.vector.length;
            EXPECT_TRUE(oneOf(aim.kickParam, row.kickParams)) << aim.kickParam;
            EXPECT_GE(aim.height, row.lowest);
            EXPECT_LE(aim.height, row.highest);
        }
    }
}

// A clearance aims straight up the pitch at height 160, from z -1000 to the goal line: m = 3832, so it is 1440 + 96 *
// (0..15) long, kickParam 3832 / 32 + 192 + 16 * (0..7), with a height error of up to 15 * 3832 / 1600 = 35 either
// way. Its length does not depend on the kicker's accuracy.
TEST_F(KickRequestCases, AClearanceGoesStraightUpThePitch) {
    std::vector<int32_t> lengths;
    for (int k = 0; k < 16; ++k) lengths.push_back(1440 + 96 * k);
    std::vector<int32_t> kickParams;
    for (int k = 0; k < 8; ++k) kickParams.push_back(311 + 16 * k);
    std::set<int32_t> drawn;
    for (int32_t accuracy : {19, 0}) {
        SCOPED_TRACE(accuracy);
        for (int attempt = 0; attempt < kTries; ++attempt) {
            SCOPED_TRACE(attempt);
            MatchPlayer& kicker = kickerAt(kForward, {300, 0, -1000});
            kicker.attributes->skill15 = accuracy;
            const GoalAim aim = KREQ_aim(kicker, AimType::Clearance, 0x10000);
            EXPECT_TRUE(oneOf(aim.vector.length, lengths)) << aim.vector.length;
            if (accuracy != 19) continue;
            drawn.insert(aim.vector.length);
            EXPECT_TRUE(oneOf(aim.kickParam, kickParams)) << aim.kickParam;
            EXPECT_EQ(aim.vector.angle, 0);
            EXPECT_EQ(aim.vector.dx, 0);
            EXPECT_GE(aim.height, 160 - 35);
            EXPECT_LE(aim.height, 160 + 35);
        }
    }
    EXPECT_GT(drawn.size(), 8u) << "the length is drawn, not fixed";
}

// A pass with nobody to take it, in the attacking third and within the width of the penalty area, becomes a shot:
// a ground pass beyond 2832 - 960 = 1872, a lofted one beyond 2832 - 1680 = 1152. Otherwise it goes into space as far
// as the reach: the distance to the edge of the pitch t, 1280 beyond 1760, 960 up to 544, else t - 448.
// A row with a request makes the whole kick, by a perfectly accurate kicker: a pass along the ground is then aimed
// along the ground at the goal, with no apex (-1); a lofted one is chipped into the goal's mouth (456 wide). Volleyed
// and headed passes never become shots.
TEST_F(KickRequestCases, APassToNobodyGoesIntoSpaceOrBecomesAShot) {
    const int32_t inside = pitch.penaltyhalfwidth - 1;
    constexpr int32_t outside = 1100;  // of the box, where no pass becomes a shot
    struct Row {
        const char* name;
        int number;
        Vec3 at;
        int32_t facing;
        PassKind kind;
        bool mayBecomeShot;
        bool becomes;
        KickRequest shot;
        int32_t dx;  // of the vector from the ball, when it goes into space
        int32_t dz;
        KickRequest request = KickRequest::None;
        int32_t kickParam = 0;  // of a whole kick that goes into space
        int32_t spin = 0;
        int32_t holdpower = 0x10000;
    };
    const Row rows[] = {
        {"a ground pass just beyond 1872 becomes a shot along the ground",
         kForward,
         {0, 0, 1873},
         0,
         PassKind::Ground,
         true,
         true,
         KickRequest::PassAhead,
         0,
         0},
        {"a ground pass at 1872 goes 960 - 448 into space",
         kForward,
         {0, 0, 1872},
         0,
         PassKind::Ground,
         true,
         false,
         KickRequest::None,
         0,
         512},
        {"a lofted pass just beyond 1152 becomes a chip",
         kForward,
         {0, 0, 1153},
         0,
         PassKind::Lofted,
         true,
         true,
         KickRequest::Chip,
         0,
         0},
        {"a lofted pass at 1152 goes 1680 - 448 into space",
         kForward,
         {0, 0, 1152},
         0,
         PassKind::Lofted,
         true,
         false,
         KickRequest::None,
         0,
         1232},
        {"a cross is turned into a chip like a lofted pass",
         kForward,
         {0, 0, 1153},
         0,
         PassKind::Cross,
         true,
         true,
         KickRequest::Chip,
         0,
         0},
        {"a pass that may not become a shot goes 959 - 448 into space",
         kForward,
         {0, 0, 1873},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         511},
        {"close to the edge the reach is 960",
         kForward,
         {0, 0, 2400},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         960},
        {"far from the edge the reach is 1280",
         kForward,
         {0, 0, 0},
         0,
         PassKind::Ground,
         true,
         false,
         KickRequest::None,
         0,
         1280},
        {"across the pitch the touchline is the edge: 2040 - 1000 - 448",
         kForward,
         {1000, 0, 0},
         256,
         PassKind::Ground,
         true,
         false,
         KickRequest::None,
         592,
         0},
        // the room ahead is 2832 less where he stands
        {"with room of 1761 the reach is 1280",
         kForward,
         {0, 0, 1071},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         1280},
        {"with room of 1760 it goes 1760 - 448",
         kForward,
         {0, 0, 1072},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         1312},
        {"with room of 545 it goes 545 - 448",
         kForward,
         {0, 0, 2287},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         97},
        {"with room of 544 the reach is 960",
         kForward,
         {0, 0, 2288},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         960},
        {"a lofted pass across with room of 1000 goes 1000 - 448",
         kForward,
         {1040, 0, 0},
         256,
         PassKind::Lofted,
         true,
         false,
         KickRequest::None,
         552,
         0},
        {"a keeper's kick by an outfield player goes 1600",
         kForward,
         {0, 0, 0},
         0,
         PassKind::KeeperKick,
         true,
         false,
         KickRequest::None,
         0,
         1600},
        {"just inside the width of the box a pass is struck along the ground at the goal",
         kForward,
         {inside, 0, 1873},
         0,
         PassKind::Ground,
         true,
         true,
         KickRequest::PassAhead,
         0,
         0,
         KickRequest::Pass},
        {"on the width of the box a pass goes 959 - 448 into space",
         kForward,
         {inside + 1, 0, 1873},
         0,
         PassKind::Ground,
         true,
         false,
         KickRequest::None,
         0,
         511,
         KickRequest::Pass,
         15,
         0},
        {"a through pass is struck at the goal as well",
         kForward,
         {0, 0, 1873},
         0,
         PassKind::Ground,
         true,
         true,
         KickRequest::PassAhead,
         0,
         0,
         KickRequest::ThroughPass},
        {"a volleyed pass never is, and goes 959 - 448 into space",
         kForward,
         {0, 0, 1873},
         0,
         PassKind::Ground,
         false,
         false,
         KickRequest::None,
         0,
         511,
         KickRequest::VolleyPass,
         16,
         0},
        {"a lob just beyond 1152 is chipped into the goal",
         kForward,
         {inside, 0, 1153},
         0,
         PassKind::Lofted,
         true,
         true,
         KickRequest::Chip,
         0,
         0,
         KickRequest::Lob},
        {"a cross just beyond 1152 is chipped into the goal",
         kForward,
         {inside, 0, 1153},
         0,
         PassKind::Cross,
         true,
         true,
         KickRequest::Chip,
         0,
         0,
         KickRequest::Cross},
        {"a cross at 1152 goes 1680 - 448 into space",
         kForward,
         {inside, 0, 1152},
         0,
         PassKind::Cross,
         true,
         false,
         KickRequest::None,
         0,
         1232,
         KickRequest::Cross,
         160 + 1232 / 22,
         8000},
        // Into space the kind's limits still hold; the room ahead is 2832 less where he stands.
        {"a volleyed lob with room of 3000 goes 1280: 128 + 1280 / 8",
         kForward,
         {outside, 0, -168},
         0,
         PassKind::Lofted,
         true,
         false,
         KickRequest::None,
         0,
         1280,
         KickRequest::VolleyLob,
         288,
         0},
        {"an overhead lob of 545 - 448 is lengthened to 320: 142 + 320 / 32",
         kForward,
         {outside, 0, 2287},
         0,
         PassKind::Lofted,
         true,
         false,
         KickRequest::None,
         0,
         320,
         KickRequest::OverheadLob,
         152,
         0},
        {"a through lob of 545 - 448 is lengthened to 480: 160 + 480 / 22",
         kForward,
         {outside, 0, 2287},
         0,
         PassKind::Lofted,
         true,
         false,
         KickRequest::None,
         0,
         480,
         KickRequest::ThroughLob,
         181,
         0},
        // 22 x 2979 / 65536 = 1.0000, rounded to 1
        {"a through lob at a twenty-second of full power: 160 + 480 / 1",
         kForward,
         {outside, 0, 2287},
         0,
         PassKind::Lofted,
         true,
         false,
         KickRequest::None,
         0,
         480,
         KickRequest::ThroughLob,
         640,
         0,
         2979},
        {"a pass of 545 - 448 is lengthened to 192: 192 / 32",
         kForward,
         {outside, 0, 2287},
         0,
         PassKind::Ground,
         true,
         false,
         KickRequest::None,
         0,
         192,
         KickRequest::Pass,
         6,
         0},
        // spin (2832 - 2287) x 25 = 13625, held to 8000
        {"a cross of 545 - 448 is lengthened to 480 and curls 8000",
         kForward,
         {outside, 0, 2287},
         0,
         PassKind::Cross,
         true,
         false,
         KickRequest::None,
         0,
         480,
         KickRequest::Cross,
         181,
         8000},
        {"a cross with room of 100 goes 960 and curls 100 x 25",
         kForward,
         {outside, 0, 2732},
         0,
         PassKind::Cross,
         true,
         false,
         KickRequest::None,
         0,
         960,
         KickRequest::Cross,
         203,
         2500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& passer = kickerAt(row.number, row.at, row.facing);
        if (row.request != KickRequest::None) {
            passer.attributes->skill15 = 19;
            passer.holdpower = row.holdpower;
            KREQ_make(passer, row.request, 0);
            passer.holdpower = 0x10000;
            const PendingStrike& strike = passer.pendingstrike;
            EXPECT_EQ(matchteams[0].passTarget, nullptr);
            if (!row.becomes) {
                EXPECT_EQ(strike.vector.dx, row.dx);
                EXPECT_EQ(strike.vector.dz, row.dz);
                EXPECT_EQ(strike.kickParam, row.kickParam);
                EXPECT_EQ(strike.spin, row.spin);
            } else if (row.shot == KickRequest::PassAhead) {
                EXPECT_EQ(strike.kickParam, -1);
            } else {
                // where the line of the kick crosses the goal line
                const int64_t crossing =
                    row.at.x + int64_t{strike.vector.dx} * (2832 - row.at.z) / std::max(strike.vector.dz, 1);
                EXPECT_LT(std::abs(crossing), 228);
            }
            continue;
        }
        PlanarVector vector{77, 0, 77, 0};
        const PassTarget result =
            KREQ_passtarget(passer, vector, row.kind, PassLead::ToFeet, nullptr, row.mayBecomeShot);
        EXPECT_EQ(result.receiver, nullptr);
        ASSERT_EQ(result.becomes.has_value(), row.becomes);
        if (row.becomes) {
            EXPECT_EQ(*result.becomes, row.shot);
            EXPECT_EQ(vector, (PlanarVector{77, 0, 77, 0}));
        } else {
            EXPECT_EQ(vector.dx, row.dx);
            EXPECT_EQ(vector.dz, row.dz);
            EXPECT_EQ(vector.length, std::max(row.dx, row.dz));
        }
    }
}

// A goalkeeper's pass into space goes 16 times his reach by kick power, plus 560, or plus 1440 for a keeper's kick.
TEST_F(KickRequestCases, AGoalkeepersReachGrowsWithHisKickPower) {
    struct Row {
        const char* name;
        int32_t power;
        PassKind kind;
        int32_t length;
    };
    const Row rows[] = {
        {"weakest: 16 * 20 + 560", 0, PassKind::Ground, 880},
        {"strongest: 16 * 30 + 560", 19, PassKind::Ground, 1040},
        {"middling: 16 * 25 + 560", 9, PassKind::Lofted, 960},
        {"a keeper's kick: 16 * 30 + 1440", 19, PassKind::KeeperKick, 1920},
        {"a weak keeper's kick: 16 * 23 + 1440", 4, PassKind::KeeperKick, 1808},
        {"power 10 throws 16 * 26 + 560", 10, PassKind::Ground, 976},
        {"power 13 kicks 16 * 29 + 1440", 13, PassKind::KeeperKick, 1904},
        {"power 14, the last short of the furthest, kicks 16 * 29 + 1440", 14, PassKind::KeeperKick, 1904},
        {"the weakest keeper's kick: 16 * 20 + 1440", 0, PassKind::KeeperKick, 1760},
        {"power 15 already kicks the furthest: 16 * 30 + 1440", 15, PassKind::KeeperKick, 1920},
        {"power 16 kicks 16 * 30 + 1440", 16, PassKind::KeeperKick, 1920},
        {"power 17 throws 16 * 30 + 560", 17, PassKind::Ground, 1040},
        {"power 18 kicks 16 * 30 + 1440", 18, PassKind::KeeperKick, 1920},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& keeper = kickerAt(0, {0, 0, 100}, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        keeper.attributes->skill16 = row.power;
        PlanarVector vector;
        const PassTarget result = KREQ_passtarget(keeper, vector, row.kind, PassLead::ToFeet, nullptr, false);
        EXPECT_EQ(result.receiver, nullptr);
        EXPECT_FALSE(result.becomes.has_value());
        EXPECT_EQ(vector.dx, 0);
        EXPECT_EQ(vector.dz, row.length);
    }
}

// A pass to a chosen receiver is played to his position moved by the lead, kept 80 inside the touchlines and short of
// the goal lines; the vector runs from the ball. n is the distance from passer to receiver; the attacked goal is at
// +z, and the passer stands outside his attacking third (944 beyond the half-way line) unless a row says so.
TEST_F(KickRequestCases, APassIsLedAheadOfItsReceiver) {
    struct Row {
        const char* name;
        Vec3 passerAt;
        Vec3 receiverAt;
        int32_t heading;  // of the receiver
        PassKind kind;
        PassLead lead;
        bool keeper;  // the opponents' goalkeeper stands at (0, 0, 2700)
        int32_t x;    // of the point played to
        int32_t z;
        PlayState state = PlayState::InPlay;
        TacticMode tactic = TacticMode::None;
        bool inTactic = false;  // the receiver is on a team move
        Vec3 keeperAt = {0, 0, 2700};
    };
    const Row rows[] = {
        {"to feet", {0, 0, 0}, {500, 0, 800}, 0, PassKind::Ground, PassLead::ToFeet, false, 500, 800},
        {"to feet near a corner stays 80 inside the touchline and 160 short of the goal line",
         {0, 0, 0},
         {2000, 0, 2750},
         0,
         PassKind::Ground,
         PassLead::ToFeet,
         false,
         1960,
         2672},
        {"to feet near the other corner",
         {0, 0, 0},
         {-2000, 0, -2750},
         0,
         PassKind::Ground,
         PassLead::ToFeet,
         false,
         -1960,
         -2672},
        // q = (2832 - 1000) / 2 = 916
        {"into the box: half the way to the goal line",
         {0, 0, 0},
         {0, 0, 1000},
         0,
         PassKind::Ground,
         PassLead::IntoTheBox,
         false,
         0,
         1916},
        // q = 166, but no further than 2832 - (41 + 160) = 2631
        {"into the box, kept short of the goal line by a quarter of the lead",
         {0, 0, 0},
         {0, 0, 2500},
         0,
         PassKind::Ground,
         PassLead::IntoTheBox,
         false,
         0,
         2631},
        // q = 100 + 192 along his heading
        {"lofted ahead: a tenth of the distance and 192 more",
         {0, 0, 0},
         {0, 0, 1000},
         256,
         PassKind::Lofted,
         PassLead::Ahead,
         false,
         292,
         1000},
        // q = 400, scaled by 1.25 for a receiver facing the goal, at most 480
        {"ahead to a receiver running at goal: at most 480",
         {0, 0, 0},
         {0, 0, 1000},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         1480},
        {"ahead to a receiver turned an eighth away: 400",
         {0, 0, 0},
         {0, 0, 1000},
         200,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         1400},
        {"ahead to a receiver turned across: 400 * 0.6",
         {0, 0, 0},
         {0, 0, 1000},
         300,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         1240},
        {"ahead to a receiver facing his own goal: 400 / 4",
         {0, 0, 0},
         {0, 0, 1000},
         512,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         1100},
        // from the defensive third: 800 / 4 * 1.25
        {"ahead out of defence: a quarter of the distance",
         {0, 0, -2000},
         {0, 0, -1200},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         -950},
        // backwards into his own half: 375, at most 128, along his heading
        {"back to a team-mate in his own half: at most 128",
         {0, 0, 500},
         {0, 0, -500},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         128,
         -500},
        // 200 * 0.375 = 75
        {"back a short way", {0, 0, 100}, {0, 0, -100}, 256, PassKind::Ground, PassLead::Ahead, false, 75, -100},
        // a pass back, along the receiver's heading across the pitch, is led by at least 48
        {"back: from the defensive third an eighth of 400",
         {0, 0, -1500},
         {0, 0, -1900},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         50,
         -1900},
        {"back: an eighth of 384 is the least",
         {0, 0, -1500},
         {0, 0, -1884},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         48,
         -1884},
        {"back: an eighth of 376 is raised to the least",
         {0, 0, -1500},
         {0, 0, -1876},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         48,
         -1876},
        {"back: from the middle third three eighths of 200",
         {0, 0, -600},
         {0, 0, -800},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         75,
         -800},
        {"back: three eighths of 120 is raised to the least",
         {0, 0, -600},
         {0, 0, -720},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         48,
         -720},
        {"back: three eighths of 400 is cut to the most",
         {0, 0, -600},
         {0, 0, -1000},
         256,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         128,
         -1000},
        // r = max(80, 700 * 700 / 1400 - 32) = 318, shorter than q = 416
        {"into the box from the attacking third: no further than the goalkeeper's circle",
         {0, 0, 1000},
         {0, 0, 2000},
         0,
         PassKind::Ground,
         PassLead::IntoTheBox,
         true,
         0,
         2318},
        {"into the box from midfield: the goalkeeper is not counted",
         {0, 0, 900},
         {0, 0, 2000},
         0,
         PassKind::Ground,
         PassLead::IntoTheBox,
         true,
         0,
         2416},
        // 600 x 0.4 = 240; a turn of 127 from the goal is still under an eighth, so 240 x 1.25
        {"ahead to a man turned a unit less than an eighth from goal: a quarter more",
         {0, 0, 0},
         {0, 0, 600},
         127,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         900},
        // 600 / 10 + 192
        {"lofted ahead up the pitch", {0, 0, 1200}, {0, 0, 1800}, 0, PassKind::Lofted, PassLead::Ahead, false, 0, 2052},
        {"a pass of given length is led as a lofted one",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::GivenLength,
         PassLead::Ahead,
         false,
         0,
         2052},
        // 240 x 0.25 = 60, held to 80
        {"ahead to a man facing back: at least 80",
         {0, 0, 1200},
         {0, 0, 1800},
         512,
         PassKind::Ground,
         PassLead::Ahead,
         false,
         0,
         1880},
        // 2400 x 0.375 = 900, held to 800
        {"a through ball back: at most 800",
         {0, 0, 2500},
         {0, 0, 100},
         0,
         PassKind::Ground,
         PassLead::Through,
         false,
         0,
         900},
        // a receiver on a team move 600 ahead, facing up the pitch: 240 x 1.25 = 300, less near the goalkeeper
        {"on a move, played ahead",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         true,
         0,
         2100,
         PlayState::InPlay,
         TacticMode::None,
         true,
         {0, 0, 3800}},
        {"on a move, short of the goalkeeper",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         true,
         0,
         1968,
         PlayState::InPlay,
         TacticMode::None,
         true,
         {0, 0, 2200}},
        {"on a move, close to the goalkeeper",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         true,
         0,
         1880,
         PlayState::InPlay,
         TacticMode::None,
         true,
         {0, 0, 2000}},
        {"on a move, level with the goalkeeper",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         true,
         0,
         2100,
         PlayState::InPlay,
         TacticMode::None,
         true,
         {300, 0, 1800}},
        {"on a move, to feet",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::ToFeet,
         true,
         0,
         1800,
         PlayState::InPlay,
         TacticMode::None,
         true,
         {0, 0, 3800}},
        {"at a free kick nobody is led",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         true,
         0,
         1800,
         PlayState::FreeKick,
         TacticMode::None,
         true,
         {0, 0, 3800}},
        {"at a corner nobody is led",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::Ahead,
         true,
         0,
         1800,
         PlayState::Corner,
         TacticMode::None,
         true,
         {0, 0, 3800}},
        {"a far-side run is led ahead even to feet",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::ToFeet,
         true,
         0,
         2100,
         PlayState::InPlay,
         TacticMode::FarSideRun,
         true,
         {0, 0, 3800}},
        {"a wing run is led ahead even to feet",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::ToFeet,
         true,
         0,
         2100,
         PlayState::InPlay,
         TacticMode::WingRun,
         true,
         {0, 0, 3800}},
        {"another team move is played to feet",
         {0, 0, 1200},
         {0, 0, 1800},
         0,
         PassKind::Ground,
         PassLead::ToFeet,
         true,
         0,
         1800,
         PlayState::InPlay,
         TacticMode::OffsideTrap,
         true,
         {0, 0, 3800}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& passer = kickerAt(kForward, row.passerAt);
        MatchPlayer& receiver = player(0, 10);
        receiver.mover.pos = row.receiverAt;
        receiver.mover.heading = row.heading;
        receiver.mover.reportedHeading = row.heading;
        MatchPlayer& keeper = player(1, 0);
        keeper.mover.pos = row.keeper ? row.keeperAt : Vec3{0, 0, 3500};
        enginestate.playstate = row.state;
        matchteams[0].tacticMode = row.tactic;
        receiver.playerflags.assign(PlayerFlag::InTactic, row.inTactic);
        matchteams[1].goalkeeper = row.keeper ? &keeper : nullptr;
        PlanarVector vector;
        const PassTarget result = KREQ_passtarget(passer, vector, row.kind, row.lead, &receiver, true);
        EXPECT_EQ(result.receiver, &receiver);
        EXPECT_FALSE(result.becomes.has_value());
        EXPECT_EQ(vector.dx, row.x - row.passerAt.x);
        EXPECT_EQ(vector.dz, row.z - row.passerAt.z);
    }
}

// A human who aims his shots with the stick picks the goal target by its zone (0 centred, 1..8 clockwise from up), in
// his team's own list. A chip has no height error, so its height is the target's: 120 at the top, 76 in the middle,
// 0 at the bottom; the target's side shows in the vector, and kickParam is 128 + 2832 / 16 to the middle of the goal,
// 128 + 2928 / 16 to a side.
TEST_F(KickRequestCases, AHumanAimsAtTheTargetOfHisSticksZone) {
    struct Row {
        const char* name;
        int team;
        bool shootOut;
        int32_t zone;
        int side;  // -1 left, 0 middle, 1 right, as x goes
        int32_t height;
    };
    const Row rows[] = {
        {"centred: the middle of the goal", 0, false, 0, 0, 76},
        {"up: the right of the middle", 0, false, 1, 1, 76},
        {"up and right: the right at the bottom", 0, false, 2, 1, 0},
        {"right: the middle at the bottom", 0, false, 3, 0, 0},
        {"down and right: the left at the bottom", 0, false, 4, -1, 0},
        {"down: the left of the middle", 0, false, 5, -1, 76},
        {"down and left: the top left", 0, false, 6, -1, 120},
        {"left: the top of the middle", 0, false, 7, 0, 120},
        {"up and left: the top right", 0, false, 8, 1, 120},
        {"the other end centred: the middle", 1, false, 0, 0, 76},
        {"the other end up: the right of the middle", 1, false, 1, 1, 76},
        {"the other end up and right: the top right", 1, false, 2, 1, 120},
        {"the other end right: the top of the middle", 1, false, 3, 0, 120},
        {"the other end down and right: the top left", 1, false, 4, -1, 120},
        {"the other end down and left: the bottom left", 1, false, 6, -1, 0},
        {"the other end left: the bottom of the middle", 1, false, 7, 0, 0},
        {"the other end up and left: the bottom right", 1, false, 8, 1, 0},
        // a shoot-out is taken at the far end for both sides, so the first side's kicker reads the other end's list
        {"a shoot-out up and right: the top right", 0, true, 2, 1, 120},
        {"a shoot-out down and right: the top left", 0, true, 4, -1, 120},
        {"a shoot-out down and left: the bottom left", 0, true, 6, -1, 0},
        {"a shoot-out up and left: the bottom right", 0, true, 8, 1, 0},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& kicker = player(row.team, kForward);
        kicker.mover.pos = {0, 0, 0};
        ball.position = {0, 0, 0};
        kicker.attributes->skill15 = 19;
        kicker.controlSlot = &slot;
        slot.player = &kicker;
        slot.options.set(SlotOption::AimShots);
        slot.analogue = false;
        slot.stick.zone = row.zone;
        enginestate.playstate = row.shootOut ? PlayState::ShootOutKick : PlayState::InPlay;
        const GoalAim aim = KREQ_aim(kicker, AimType::Chip, 0x10000);
        enginestate.playstate = PlayState::InPlay;
        kicker.controlSlot = nullptr;
        slot.player = nullptr;
        EXPECT_EQ(aim.height, row.height);
        EXPECT_EQ(aim.kickParam, row.side == 0 ? 305 : 311);
        EXPECT_EQ(aim.vector.length, row.side == 0 ? 2832 : 2928);
        // The vector is rebuilt at its octagonal length, so only the side it leans to is exact.
        if (row.side == 0) {
            EXPECT_EQ(aim.vector.dx, 0);
        } else {
            EXPECT_GT(aim.vector.dx * row.side, 150);
        }
        EXPECT_GT(aim.vector.dz * (row.team == 0 ? 1 : -1), 2800);
    }
    slot = ControlSlot{};
}

// A computer player passes to his team's one-two caller. The length is measured to the point played to, before it is
// limited to the kind's range; the passer stands on the ball, and the caller faces up the pitch.
// An aimed row is a kick at the goal instead, by a perfectly accurate human aiming at its middle (stick zone 0): only
// its length is checked, held to the kind's range from 3332 out and from 170 out.
TEST_F(KickRequestCases, APassRequestBecomesAStrikeToTheCaller) {
    struct Row {
        const char* name;
        KickRequest kind;
        Vec3 at;  // the passer and the ball
        int32_t callerZ;
        int32_t holdpower;  // 16.16
        int32_t value;
        int32_t length;
        int32_t kickParam;
        int32_t height;
        StrikeKind strikeKind;
        KickRoutine routine;
        int32_t spin;
        bool aimed = false;
        int32_t callerX = 0;  // when he is not straight ahead, only the length of the line to him is checked
        int32_t ballZ = 0;    // when not 0, the ball lies here, ahead of him and within 320
    };
    const Row rows[] = {
        // to feet; speed 15 up to 320
        {"a headed pass to feet",
         KickRequest::HeadedPass,
         {0, 0, 0},
         300,
         0x10000,
         0,
         300,
         15,
         -192,
         StrikeKind::Header,
         KickRoutine::FlightSpeed,
         0},
        {"a headed pass of 321: still 15",
         KickRequest::HeadedPass,
         {0, 0, 0},
         321,
         0x10000,
         0,
         321,
         15,
         -192,
         StrikeKind::Header,
         KickRoutine::FlightSpeed,
         0},
        // 2560 >> 7 = 20 from the length before it is cut to 800
        {"a long headed pass: speed from its full length",
         KickRequest::HeadedPass,
         {0, 0, 0},
         2560,
         0x10000,
         0,
         800,
         20,
         -192,
         StrikeKind::Header,
         KickRoutine::FlightSpeed,
         0},
        {"a short headed pass is lengthened to 80",
         KickRequest::HeadedPass,
         {0, 0, 0},
         50,
         0x10000,
         0,
         80,
         15,
         -192,
         StrikeKind::Header,
         KickRoutine::FlightSpeed,
         0},
        // max(16, 2600 >> 6 = 40), cut to 1920
        {"a long volleyed pass",
         KickRequest::VolleyPass,
         {0, 0, -1000},
         1600,
         0x10000,
         0,
         1920,
         40,
         -192,
         StrikeKind::Volley,
         KickRoutine::FlightSpeed,
         0},
        {"a short volleyed pass: at least 16, lengthened to 160",
         KickRequest::VolleyPass,
         {0, 0, 0},
         100,
         0x10000,
         0,
         160,
         16,
         -192,
         StrikeKind::Volley,
         KickRoutine::FlightSpeed,
         0},
        // lofted passes lead by 1000 / 10 + 192: 1292 long
        {"a lob: 160 + 1292 / 22",
         KickRequest::Lob,
         {0, 0, 0},
         1000,
         0x10000,
         0,
         1292,
         218,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0},
        {"a lob held twice as long: 160 + 1292 / 11",
         KickRequest::Lob,
         {0, 0, 0},
         1000,
         0x8000,
         0,
         1292,
         277,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0},
        // 22 * 0.375 = 8.25, rounded to 8
        {"a lob held longer still: 160 + 1292 / 8",
         KickRequest::Lob,
         {0, 0, 0},
         1000,
         0x6000,
         0,
         1292,
         321,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0},
        {"a volleyed lob: 1292 / 8 + 50 + 128",
         KickRequest::VolleyLob,
         {0, 0, 0},
         1000,
         0x10000,
         50,
         1292,
         339,
         85,
         StrikeKind::Volley,
         KickRoutine::Vector,
         0},
        {"an overhead lob: 142 + 1292 / 32",
         KickRequest::OverheadLob,
         {0, 0, 0},
         1000,
         0x10000,
         0,
         1292,
         182,
         85,
         StrikeKind::Overhead,
         KickRoutine::Vector,
         0},
        // into the box: 1000 + (2832 - 1000) / 2 = 1916; spin min(8000, 2832 * 25)
        {"a cross",
         KickRequest::Cross,
         {0, 0, 0},
         1000,
         0x10000,
         0,
         1916,
         160 + 1916 / 22,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         8000},
        // a through cross is led and curled as a cross
        {"a through cross",
         KickRequest::ThroughCross,
         {0, 0, 0},
         1000,
         0x10000,
         0,
         1916,
         160 + 1916 / 22,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         8000},
        // 2400 + 216 is 16 from the ball, lengthened to 480; spin (2832 - 2600) * 25
        {"a cross from near the goal line",
         KickRequest::Cross,
         {0, 0, 2600},
         2400,
         0x10000,
         0,
         480,
         160 + 480 / 22,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         5800},
        {"a chip from far out is cut to 1600",
         KickRequest::Chip,
         {0, 0, -500},
         0,
         0x10000,
         0,
         1600,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"a shot from far out is cut to 2160",
         KickRequest::Shot,
         {0, 0, -500},
         0,
         0x10000,
         0,
         2160,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"a headed shot from far out is cut to 1680",
         KickRequest::HeadedShot,
         {0, 0, -500},
         0,
         0x10000,
         0,
         1680,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"a volleyed shot from far out is cut to 1920",
         KickRequest::VolleyShot,
         {0, 0, -500},
         0,
         0x10000,
         0,
         1920,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        // aimed from the ball, 32 short of the goal line: 32 x 7 / 4 = 56
        {"a pass along the ground at goal from close in is lengthened to 192",
         KickRequest::PassAhead,
         {0, 0, 2500},
         0,
         0x10000,
         0,
         192,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true,
         0,
         2800},
        {"a chip from close in is lengthened to 480",
         KickRequest::Chip,
         {0, 0, 2662},
         0,
         0x10000,
         0,
         480,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"a shot from close in is lengthened to 480",
         KickRequest::Shot,
         {0, 0, 2662},
         0,
         0x10000,
         0,
         480,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"a headed shot from close in is lengthened to 240",
         KickRequest::HeadedShot,
         {0, 0, 2662},
         0,
         0x10000,
         0,
         240,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"a volleyed shot from close in is lengthened to 320",
         KickRequest::VolleyShot,
         {0, 0, 2662},
         0,
         0x10000,
         0,
         320,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        {"an overhead shot from close in is lengthened to 320",
         KickRequest::OverheadShot,
         {0, 0, 2662},
         0,
         0x10000,
         0,
         320,
         0,
         0,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         true},
        // The caller 400 ahead: a lofted pass (height class 1) leads him by round(400 x 0.1) + 192 = 232, so 632; on
        // the ground group 2 leads him by round(400 x 0.4) x 1.25 = 200, so 600, and group 1 by round(400 x 0.5) +
        // (400 x 400 >> 10) = 356, so 756. 22 x 0.3 = 6.6 rounds to 7.
        {"a lob held longest: 160 + 632 / 7",
         KickRequest::Lob,
         {0, 0, 0},
         400,
         19660,
         0,
         632,
         250,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0},
        {"a pass: 600 / 32",
         KickRequest::Pass,
         {0, 0, 0},
         400,
         0x10000,
         0,
         600,
         18,
         0,
         StrikeKind::GroundPass,
         KickRoutine::Vector,
         0},
        {"a through lob: 160 + 632 / 22",
         KickRequest::ThroughLob,
         {0, 0, 0},
         400,
         0x10000,
         0,
         632,
         188,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0},
        {"a through pass: 756 / 32",
         KickRequest::ThroughPass,
         {0, 0, 0},
         400,
         0x10000,
         0,
         756,
         23,
         0,
         StrikeKind::GroundPass,
         KickRoutine::Vector,
         0},
        {"a headed lob: 600 / 8 + 40 + 128",
         KickRequest::HeadedLob,
         {0, 0, 0},
         400,
         0x10000,
         40,
         600,
         243,
         0,
         StrikeKind::Header,
         KickRoutine::Vector,
         0},
        {"an overhead pass: 142 + 600 / 32",
         KickRequest::OverheadPass,
         {0, 0, 0},
         400,
         0x10000,
         0,
         600,
         160,
         0,
         StrikeKind::Overhead,
         KickRoutine::Vector,
         0},
        // the caller 2000 ahead is led by at least 480 on the ground, so 2480 is cut to 1440: 1440 / 32
        {"a long pass stops at 1440",
         KickRequest::Pass,
         {0, 0, -1500},
         500,
         0x10000,
         0,
         1440,
         45,
         0,
         StrikeKind::GroundPass,
         KickRoutine::Vector,
         0},
        {"a long through pass stops at 1440",
         KickRequest::ThroughPass,
         {0, 0, -1500},
         500,
         0x10000,
         0,
         1440,
         45,
         0,
         StrikeKind::GroundPass,
         KickRoutine::Vector,
         0},
        // a throw goes to the receiver's feet: 146 + 400 / 24, and 100 is lengthened to 192: 146 + 192 / 24
        {"a throw to the receiver",
         KickRequest::ThrowToReceiver,
         {0, 0, 0},
         400,
         0x10000,
         0,
         400,
         162,
         85,
         StrikeKind::ThrowIn,
         KickRoutine::Vector,
         0},
        {"a throw to a near receiver goes at least 192",
         KickRequest::ThrowToReceiver,
         {0, 0, 0},
         100,
         0x10000,
         0,
         192,
         154,
         85,
         StrikeKind::ThrowIn,
         KickRoutine::Vector,
         0},
        // Corner to corner at 45 degrees: the caller is 3920 across and 3177 up (3920 + 3177 - 1588 = 5509 away), led
        // by 551 + 192 = 743 up the pitch, so the ball would go 3920 across and 3920 up, 5880, and stops at 5760:
        // 160 + 5760 / 22 for a lob, 5760 / 8 + 40 + 128 for a volleyed one.
        {"a lob stops at 5760",
         KickRequest::Lob,
         {-1960, 0, -1577},
         1600,
         0x10000,
         0,
         5760,
         421,
         85,
         StrikeKind::Lofted,
         KickRoutine::Vector,
         0,
         false,
         1960},
        {"a volleyed lob stops at 5760",
         KickRequest::VolleyLob,
         {-1960, 0, -1577},
         1600,
         0x10000,
         40,
         5760,
         888,
         85,
         StrikeKind::Volley,
         KickRoutine::Vector,
         0,
         false,
         1960},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& passer = kickerAt(kForward, row.at);
        if (row.ballZ != 0) ball.position.z = row.ballZ;
        if (row.aimed) {
            passer.attributes->skill15 = 19;
            passer.controlSlot = &slot;
            slot.player = &passer;
            slot.options.set(SlotOption::AimShots);
            slot.analogue = false;
            slot.stick.zone = 0;
            KREQ_make(passer, row.kind, 0);
            EXPECT_EQ(passer.pendingstrike.vector.length, row.length);
            passer.controlSlot = nullptr;
            slot = ControlSlot{};
            continue;
        }
        passer.holdpower = row.holdpower;
        MatchPlayer& caller = player(0, 10);
        const bool straightAhead = row.callerX == 0;
        caller.mover.pos = {straightAhead ? row.at.x : row.callerX, 0, row.callerZ};
        caller.mover.heading = 0;
        caller.mover.reportedHeading = 0;
        matchteams[0].caller = &caller;
        setpieceaim.aimreceiver = &caller;
        matchteams[1].goalkeeper = nullptr;
        KREQ_make(passer, row.kind, row.value);
        const PendingStrike& strike = passer.pendingstrike;
        EXPECT_EQ(strike.receiver, &caller);
        EXPECT_EQ(matchteams[0].passTarget, &caller);
        EXPECT_EQ(strike.vector.length, row.length);
        EXPECT_EQ(strike.kickParam, row.kickParam);
        EXPECT_EQ(strike.strikeKind, row.strikeKind);
        EXPECT_EQ(strike.routine, row.routine);
        EXPECT_EQ(strike.spin, row.spin);
        EXPECT_EQ(strike.target.y, row.height);
        if (straightAhead) {
            EXPECT_EQ(strike.vector.dx, 0);
            EXPECT_EQ(strike.vector.dz, row.length);
            EXPECT_EQ(strike.target.x, row.at.x);
            EXPECT_EQ(strike.target.z, row.at.z + row.length);
        }
        matchteams[0].caller = nullptr;
        setpieceaim.aimreceiver = nullptr;
        passer.holdpower = 0x10000;
    }
}

// At a throw-in the ball is played 32 ahead of a receiver standing still, along the way he faces, and the thrower
// aims at height 85 whatever the kind.
TEST_F(KickRequestCases, AThrowInIsPlayedJustAheadOfTheReceiver) {
    MatchPlayer& thrower = kickerAt(kForward, {0, 0, 0});
    thrower.action = ACT_THROW_IN;
    enginestate.playstate = PlayState::ThrowIn;
    MatchPlayer& caller = player(0, 10);
    caller.mover.pos = {0, 0, 500};
    caller.mover.heading = 256;
    caller.mover.reportedHeading = 256;
    caller.mover.velocity = {};
    matchteams[0].caller = &caller;
    matchteams[1].goalkeeper = nullptr;
    KREQ_make(thrower, KickRequest::HeadedPass, 0);
    const PendingStrike& strike = thrower.pendingstrike;
    EXPECT_EQ(strike.receiver, &caller);
    EXPECT_EQ(strike.target.y, 85);
    // (32, 500): 532 - 16 = 516 long, rebuilt at that length in its own direction (about 10 of 1024 off the axis):
    // 516 x 0.0613 = 31.6, rounded to 32 across, and 516 x 0.9981 = 515 along; the strike measures (32, 515) again,
    // 515.99, cut to 515.
    EXPECT_EQ(strike.vector.length, 515);
    EXPECT_EQ(strike.vector.dx, 32);
    EXPECT_EQ(strike.vector.dz, 515);
    EXPECT_EQ(strike.kickParam, 15);
    // A ground pass, which would aim at 0, aims at 85 too.
    KREQ_make(thrower, KickRequest::Pass, 0);
    EXPECT_EQ(thrower.pendingstrike.receiver, &caller);
    EXPECT_EQ(thrower.pendingstrike.target.y, 85);
    EXPECT_GT(thrower.pendingstrike.vector.dx, 0);
    // A flick-up, which would aim at 114, aims at 85 too.
    KREQ_make(thrower, KickRequest::FlickUp, 40);
    EXPECT_EQ(thrower.pendingstrike.target.y, 85);

    // The lead is 32 along the receiver's heading while he runs at 2.0 a tick or slower; a pass's strike is its length
    // over 32.
    struct Row {
        const char* name;
        int32_t heading;
        int32_t speed;
        int32_t length;
    };
    const Row rows[] = {
        {"standing 400 up the pitch, facing up it: 432", 0, 0, 432},
        {"running at 2.0 a tick is still led 32", 0, 0x20000, 432},
        {"standing, facing back: 368", 512, 0, 368},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        caller.mover.pos = {0, 0, 400};
        caller.mover.heading = row.heading;
        caller.mover.reportedHeading = row.heading;
        caller.mover.facing = row.heading;
        caller.mover.velocity = {};
        caller.mover.velocity.length = row.speed;
        KREQ_make(thrower, KickRequest::Pass, 0);
        EXPECT_EQ(thrower.pendingstrike.receiver, &caller);
        EXPECT_EQ(thrower.pendingstrike.vector.dx, 0);
        EXPECT_EQ(thrower.pendingstrike.vector.length, row.length);
        EXPECT_EQ(thrower.pendingstrike.kickParam, row.length / 32);
    }
    matchteams[0].caller = nullptr;
}

// A human's pass goes the way of his stick, or of his facing with the stick centred; with nobody there it goes into
// space 1280 from the centre spot (the pitch edge is more than 1760 away every way). Aimed again at contact, it keeps
// the direction first taken, once, and then forgets it.
TEST_F(KickRequestCases, AHumansPassGoesTheWayOfHisStick) {
    struct Row {
        const char* name;
        bool analogue;
        int32_t magnitude;
        int32_t direction;
        int32_t stickX;
        int32_t stickZ;
        int32_t facing;
        int32_t kickdirection;
        int32_t x;
        int32_t z;
    };
    const Row rows[] = {
        {"digital, pushed right", false, 0, 0, 1, 0, 0, 256, 1280, 0},
        {"digital, pushed up", false, 0, 0, 0, 1, 256, 0, 0, 1280},
        {"digital, pushed left", false, 0, 0, -1, 0, 0, -256, -1280, 0},
        {"digital, centred: his facing", false, 0, 0, 0, 0, 256, 256, 1280, 0},
        {"analogue, pushed left", true, 0x10000, -256, 0, 0, 0, -256, -1280, 0},
        {"analogue, centred: his facing", true, 0, 512, 0, 0, 256, 256, 1280, 0},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& passer = kickerAt(kForward, {0, 0, 0}, row.facing);
        passer.controlSlot = &slot;
        slot = ControlSlot{};
        slot.player = &passer;
        slot.analogue = row.analogue;
        slot.magnitude = row.magnitude;
        slot.direction = row.direction;
        slot.stick.x = row.stickX;
        slot.stick.z = row.stickZ;
        KREQ_make(passer, KickRequest::Pass, 0);
        EXPECT_EQ(passer.pendingstrike.receiver, nullptr);
        EXPECT_EQ(passer.pendingstrike.kickdirection, row.kickdirection);
        EXPECT_EQ(passer.pendingstrike.target.x, row.x);
        EXPECT_EQ(passer.pendingstrike.target.z, row.z);

        // The stick now points the other way; the pass aimed again keeps its direction.
        slot.stick.x = -row.stickX;
        slot.stick.z = -row.stickZ;
        slot.direction = row.direction + 512;
        passer.mover.facing = row.facing + 512;
        passer.mover.reportedFacing = row.facing + 512;
        KREQ_reaim(passer, KickRequest::Pass, 0);
        EXPECT_EQ(passer.pendingstrike.target.x, row.x);
        EXPECT_EQ(passer.pendingstrike.target.z, row.z);
        EXPECT_EQ(passer.pendingstrike.kickdirection, kNoKickDirection);

        // Aimed again once more, the stick decides again: the pass goes 1280 the other way. His team stands up the
        // pitch now, out of the way of a pass down it.
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (each != &passer) each->mover.pos = {-1500 + 300 * each->number, 0, 2400};
        }
        KREQ_reaim(passer, KickRequest::Pass, 0);
        EXPECT_EQ(passer.pendingstrike.receiver, nullptr);
        EXPECT_EQ(passer.pendingstrike.target.x, -row.x);
        EXPECT_EQ(passer.pendingstrike.target.z, -row.z);
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (each != &passer) each->mover.pos = {-1500 + 300 * each->number, 0, -2400};
        }
        passer.controlSlot = nullptr;
    }
    slot = ControlSlot{};
}

// The spread g is accuracy times the kind's factor, plus a quarter; the error e = (r mod g) - (r mod g) lengthens a
// chip by e * length / 1440, so its length stays within 2832 - (g - 1) * 2832 / 1440 and 2928 + (g - 1) * 2928 /
// 1440. With accuracy 54: g is 67 at factor 1.0 and 108 + 27 = 135 at factor 2.0; with accuracy 26, g is 32.
// A row with a kind takes the factor from the kind's own row: a human aims it at the middle of the goal (stick zone 0)
// from 3332 away, where the angle error is e itself, and its bounds are of the angle, one unit wider for the vector
// measured again by the strike. With accuracy 54, g is 67 at 1.0, 81 + 20 = 101 at 1.5, 135 at 2.0 and
// 135 + 33 = 168 at 2.5.
TEST_F(KickRequestCases, AShotStraysByTheKickersAccuracyAndTheKindsFactor) {
    struct Row {
        const char* name;
        int32_t skill;
        int32_t factor;
        int32_t shortest;
        int32_t longest;
        int32_t narrowerShortest;  // some draw must fall outside these, when given
        int32_t narrowerLongest;
        KickRequest kind = KickRequest::None;
        int32_t fromZ = -500;
    };
    const Row rows[] = {
        {"the least accurate: 66 either way, about 130 units", 0, 0x10000, 2832 - 129, 2928 + 134, 0, 0},
        {"twice the factor: 134 either way, about 265 units", 0, 0x20000, 2832 - 263, 2928 + 272, 2832 - 129,
         2928 + 134},
        {"a middling kicker: 31 either way, about 60 units", 10, 0x10000, 2832 - 60, 2928 + 63, 0, 0},
        {"a middling kicker strays further than a perfect one", 10, 0x10000, 2832 - 60, 2928 + 63, 2832, 2928},
        {"a chip's factor is 1.0", 0, 0, -67, 67, 0, 0, KickRequest::Chip},
        // g 67 gives errors beyond the 34 that half the factor would allow
        {"a shot's factor is 1.0", 0, 0, -67, 67, -34, 34, KickRequest::Shot},
        {"a pass ahead's factor is 1.5", 0, 0, -101, 101, -67, 67, KickRequest::PassAhead},
        {"a volleyed shot's factor is 2.0", 0, 0, -135, 135, -101, 101, KickRequest::VolleyShot},
        {"an overhead shot's factor is 2.5", 0, 0, -168, 168, -135, 135, KickRequest::OverheadShot},
        {"a perfect kicker's chip goes straight", 19, 0, -1, 1, 0, 0, KickRequest::Chip},
        // 600 from the goal: g = round(3 x 0.5) = 2, so e is -1, 0 or 1 and the error round(e x 600 / 1200) 0 or 1
        {"a short lob's half-unit error rounds up", 18, 0, 0, 1, -1, 0, KickRequest::AimedLob, 2232},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool outside = false;
        for (int attempt = 0; attempt < 300; ++attempt) {
            int32_t measured = 0;
            if (row.kind == KickRequest::None) {
                MatchPlayer& kicker = kickerAt(kForward, {0, 0, 0});
                kicker.attributes->skill15 = row.skill;
                measured = KREQ_aim(kicker, AimType::Chip, row.factor).vector.length;
            } else {
                MatchPlayer& kicker = kickerAt(kForward, {0, 0, row.fromZ});
                kicker.attributes->skill15 = row.skill;
                kicker.controlSlot = &slot;
                slot.player = &kicker;
                slot.options.set(SlotOption::AimShots);
                slot.analogue = false;
                slot.stick.zone = 0;
                KREQ_make(kicker, row.kind, 0);
                measured = kicker.pendingstrike.vector.angle;
                kicker.controlSlot = nullptr;
                slot.player = nullptr;
            }
            EXPECT_GE(measured, row.shortest);
            EXPECT_LE(measured, row.longest);
            if (measured < row.narrowerShortest || measured > row.narrowerLongest) outside = true;
        }
        if (row.narrowerShortest != 0 || row.narrowerLongest != 0) {
            EXPECT_TRUE(outside);
        }
    }
    slot = ControlSlot{};
}

}  // namespace
