// Whom a kick names as the team's pass target, and a computer's pass held for the one-two caller.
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
