// The shape of a kick by its kind: length limits, the kick's parameter, strike kind and height; the lead of a pass to
// the one-two caller; and aiming again at contact.
#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KickShape : public MatchTest {
protected:
    void SetUp() override { begin(); }

    void begin() {
        startOpenPlay();
        matchteams[0].side = 0;  // attacks +z
        ASSERT_EQ(kicker().controlSlot, nullptr);
        ASSERT_EQ(mate().controlSlot, nullptr);
    }

    static MatchPlayer& kicker() { return player(0, 9); }
    static MatchPlayer& mate() { return player(0, 7); }

    // The kicker on the ball at `kickerZ`, the caller `ahead` units up the pitch, running nowhere; both on the middle
    // line unless given their own x.
    static void arrange(int32_t kickerZ, int32_t ahead, int32_t kickerX = 0, int32_t mateX = 0) {
        PLAYER_place(kicker(), Vec3{kickerX, 0, kickerZ});
        PLAYER_place(mate(), Vec3{mateX, 0, kickerZ + ahead});
        mate().mover.heading = 0;
        mate().mover.facing = 0;
        mate().mover.velocity = {};
        mate().mover.targetSpeed = 0;
        kicker().mover.facing = 0;
        BALL_place(Vec3{kickerX, 0, kickerZ});
        matchteams[0].caller = &mate();
        setpieceaim.aimreceiver = &mate();
        kicker().pendingstrike = {};
        matchteams[0].passTarget = nullptr;
    }
};

constexpr int32_t kFullPower = 0x10000;

struct ShapeCase {
    const char* name;
    KickRequest kind;
    int32_t kickerZ;
    int32_t ahead;
    int32_t holdpower;
    int32_t length;
    int32_t kickParam;
    StrikeKind strike;
    int32_t height;
    int32_t kickerX = 0;
    int32_t mateX = 0;
};

// Worked by hand: the caller 400 ahead, running nowhere. A lofted pass (height class 1) leads him by
// round(400 x 0.1) + 192 = 232, so the ball goes 632, whatever its group; on the ground a lead of group 2 is
// round(400 x 0.4) x 1.25 = 200, so 600; of group 1, round(400 x 0.5) + (400 x 400 >> 10) = 356, so 756; of group 0
// nothing, so 400. The divisor 22 x power is rounded: 11 at half power, 7 at the least (0.3).
constexpr ShapeCase kShapeCases[] = {
    {"lob, full power", KickRequest::Lob, 0, 400, kFullPower, 632, 188, StrikeKind::Lofted, 85},
    {"lob, half power", KickRequest::Lob, 0, 400, 0x8000, 632, 217, StrikeKind::Lofted, 85},
    {"lob, least power", KickRequest::Lob, 0, 400, 19660, 632, 250, StrikeKind::Lofted, 85},
    {"pass", KickRequest::Pass, 0, 400, kFullPower, 600, 18, StrikeKind::GroundPass, 0},
    {"through lob", KickRequest::ThroughLob, 0, 400, kFullPower, 632, 188, StrikeKind::Lofted, 85},
    {"through pass", KickRequest::ThroughPass, 0, 400, kFullPower, 756, 23, StrikeKind::GroundPass, 0},
    {"volley lob adds the height", KickRequest::VolleyLob, 0, 400, kFullPower, 632, 247, StrikeKind::Volley, 85},
    {"headed lob adds the height", KickRequest::HeadedLob, 0, 400, kFullPower, 600, 243, StrikeKind::Header, 0},
    {"overhead lob", KickRequest::OverheadLob, 0, 400, kFullPower, 632, 161, StrikeKind::Overhead, 85},
    {"overhead pass", KickRequest::OverheadPass, 0, 400, kFullPower, 600, 160, StrikeKind::Overhead, 0},
    {"volley pass: speed at least 16", KickRequest::VolleyPass, 0, 400, kFullPower, 400, 16, StrikeKind::Volley, -192},
    {"headed pass: speed 15", KickRequest::HeadedPass, 0, 400, kFullPower, 400, 15, StrikeKind::Header, -192},
    // The speed of these two is taken from the length before it is limited.
    {"long volley pass", KickRequest::VolleyPass, -1500, 2560, kFullPower, 1920, 40, StrikeKind::Volley, -192},
    // Ground passes keep to 192..1440. The caller 2000 ahead is led by 480 at most, so the ball would go 2480 and
    // stops at 1440, for 1440 / 32 = 45; through, the lead is 960 at most, and it stops at 1440 too. The caller 100
    // ahead is led by round(100 x 0.4) x 1.25 = 50, raised to 80: 180 is lengthened to 192, for 6.
    {"a long pass stops at 1440", KickRequest::Pass, -1500, 2000, kFullPower, 1440, 45, StrikeKind::GroundPass, 0},
    {"a long through pass stops at 1440", KickRequest::ThroughPass, -1500, 2000, kFullPower, 1440, 45,
     StrikeKind::GroundPass, 0},
    {"a short pass goes at least 192", KickRequest::Pass, 0, 100, kFullPower, 192, 6, StrikeKind::GroundPass, 0},
    {"long headed pass", KickRequest::HeadedPass, -1500, 2560, kFullPower, 800, 20, StrikeKind::Header, -192},
    {"throw to the receiver", KickRequest::ThrowToReceiver, 0, 400, kFullPower, 400, 162, StrikeKind::ThrowIn, 85},
    {"throw to a near receiver", KickRequest::ThrowToReceiver, 0, 100, kFullPower, 192, 154, StrikeKind::ThrowIn, 85},
    {"tap along the facing", KickRequest::FlickUp, 0, 400, kFullPower, 48, 194, StrikeKind::Lofted, 114},
    // Corner to corner at 45 degrees: the caller is 3920 across and 3177 up (3920 + 3177 - 1588 = 5509 away), led by
    // 551 + 192 = 743 up the pitch, so the ball would go 3920 across and 3920 up, 5880, and stops at 5760: 160 +
    // 5760 / 22 = 421 for a lob, 5760 / 8 + 40 + 128 = 888 for a volleyed one.
    {"a lob stops at 5760", KickRequest::Lob, -1577, 3177, kFullPower, 5760, 421, StrikeKind::Lofted, 85, -1960, 1960},
    {"a volleyed lob stops at 5760", KickRequest::VolleyLob, -1577, 3177, kFullPower, 5760, 888, StrikeKind::Volley, 85,
     -1960, 1960},
};

TEST_F(KickShape, EachKindHasItsLengthParameterStrikeAndHeight) {
    ASSERT_GE(pitch.halflength, 1460) << "the cases keep every lead clear of the goal line";
    ASSERT_GE(pitch.halflength, 2343 + 185 + 160) << "the corner-to-corner lead is clear of the goal line";
    ASSERT_GE(pitch.halfwidth, 1960 + 80) << "and of the touch line";
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.name);
        begin();
        arrange(c.kickerZ, c.ahead, c.kickerX, c.mateX);
        kicker().holdpower = c.holdpower;
        KREQ_make(kicker(), c.kind, 40);
        const PendingStrike& strike = kicker().pendingstrike;
        EXPECT_EQ(strike.vector.length, c.length);
        EXPECT_EQ(strike.kickParam, c.kickParam);
        EXPECT_EQ(strike.strikeKind, c.strike);
        EXPECT_EQ(strike.target.y, c.height);
    }
}

TEST_F(KickShape, ThePassTargetIsTheReceiverOrNoneForAKickWithoutOne) {
    constexpr struct {
        const char* name;
        KickRequest kind;
        bool toMate;
        bool toKicker;
    } kCases[] = {
        {"a pass names the caller", KickRequest::Pass, true, false},
        {"a throw names the receiver", KickRequest::ThrowToReceiver, true, false},
        {"a tap names the kicker", KickRequest::FlickUp, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        arrange(0, 400);
        matchteams[0].passTarget = &player(0, 3);
        KREQ_make(kicker(), c.kind, 40);
        EXPECT_EQ(matchteams[0].passTarget, c.toMate ? &mate() : c.toKicker ? &kicker() : nullptr);
    }
}

// While his side waits for a one-two, a computer player passes to the caller or to nobody; a human may pass to anyone.
TEST_F(KickShape, AComputerPassesOnlyToTheOneTwoCaller) {
    constexpr struct {
        const char* name;
        bool human;
        bool preferCaller;
        bool accepted;
    } kCases[] = {
        {"the caller", false, true, true},
        {"another team-mate", false, false, false},
        {"a human to another team-mate", true, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        arrange(0, 400);
        MatchPlayer& other = player(0, 6);
        PLAYER_place(other, Vec3{0, 0, 600});
        if (c.human) {
            ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
            switchcontrol(controlslots[0].player, &kicker());
            ASSERT_NE(kicker().controlSlot, nullptr);
        }
        MatchPlayer* preferred = c.preferCaller ? &mate() : &other;
        PlanarVector vector{.length = 123, .dx = 0, .dz = 123, .angle = 0};
        const PassTarget target = KREQ_passtarget(kicker(), vector, PassKind::Ground, PassLead::ToFeet, preferred);
        EXPECT_EQ(target.receiver, c.accepted ? preferred : nullptr);
        if (c.accepted) {
            EXPECT_EQ(vector.length, c.preferCaller ? 400 : 600);  // to his feet
        } else {
            EXPECT_FALSE(target.becomes.has_value()) << "nor does it become a shot";
            EXPECT_EQ(vector, (PlanarVector{.length = 123, .dx = 0, .dz = 123, .angle = 0})) << "left as it was";
        }
    }
}

}  // namespace
