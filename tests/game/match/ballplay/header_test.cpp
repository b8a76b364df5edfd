#include "game/match/ballplay/header.h"

#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/kick_kinds.h"
#include "game/match/motion/player_anim.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class AttackingHeaders : public BallPlayTest {
protected:
    static MatchPlayer& attacker() { return player(0, kStriker); }

    void SetUp() override {
        startStillPlay();
        ball.apexheight = 200;
        ball.kicker = nullptr;
        BALL_release(attacker());
        ball.highdropposition = {0, 0, -2000};
        ball.highdropstep = ball.nowstep + 100;
    }
};

// He goes for a header in front of the goal that he attacks, from where he can score, when he can get there in time;
// each limit is pinned on both sides. Team 0 attacks towards +z.
TEST_F(AttackingHeaders, AreTriedOnlyInFrontOfGoalFromAGoodAngleAndInTime) {
    const int32_t end = pitch.halflength;
    const int32_t areaSide = pitch.goalareahalfwidth;  // a point well outside the goal mouth
    const struct {
        const char* name;
        Vec3 point;
        Vec3 from;
        int32_t ticks;
        bool attacks;
    } kCases[] = {
        {"straight in, in time", {0, 0, end - 300}, {0, 0, end - 800}, 72, true},
        {"straight in, too late", {0, 0, end - 300}, {0, 0, end - 800}, 71, false},
        {"from beyond the point", {0, 0, end - 300}, {0, 0, end - 299}, 100, false},
        {"level with the point", {0, 0, end - 300}, {0, 0, end - 300}, 100, true},
        {"at the front of the area", {0, 0, pitch.penaltyline}, {0, 0, pitch.penaltyline - 100}, 100, true},
        {"short of the area", {0, 0, pitch.penaltyline - 1}, {0, 0, pitch.penaltyline - 100}, 100, false},
        {"on the goal line", {0, 0, end}, {0, 0, end - 100}, 100, true},
        {"across from the outside", {areaSide + 100, 0, end - 300}, {areaSide + 700, 0, end - 500}, 100, true},
        {"across from the inside", {areaSide + 100, 0, end - 300}, {areaSide - 500, 0, end - 500}, 100, false},
        {"across, at a quarter of the width",
         {pitch.quarterwidth, 0, end - 300},
         {pitch.quarterwidth + 300, 0, end - 400},
         100,
         true},
        {"across, beyond a quarter of the width",
         {pitch.quarterwidth + 1, 0, end - 300},
         {pitch.quarterwidth + 300, 0, end - 400},
         100,
         false},
        {"in his own half", {0, 0, -(end - 300)}, {0, 0, -(end - 800)}, 100, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), c.from);
        EXPECT_EQ(HEAD_canattack(attacker(), c.point, c.ticks), c.attacks);
    }
}

// Not a ball that he played himself or that stays below the waist, nor one that drops to head height right where he
// stands while there is time to wait for it.
TEST_F(AttackingHeaders, AreLeftForABallThatComesToHimAnyway) {
    const Vec3 point = {0, 0, pitch.halflength - 300};
    const Vec3 from = {0, 0, pitch.halflength - 500};
    standAt(attacker(), from);
    ASSERT_TRUE(HEAD_canattack(attacker(), point, 100));

    ball.apexheight = 56;
    ball.position.y = 0;
    EXPECT_FALSE(HEAD_canattack(attacker(), point, 100));
    ball.apexheight = 57;
    EXPECT_TRUE(HEAD_canattack(attacker(), point, 100));

    ball.kicker = &attacker();
    EXPECT_FALSE(HEAD_canattack(attacker(), point, 100));
    ball.kicker = nullptr;

    const struct {
        const char* name;
        Vec3 drop;
        int32_t ticks;
        bool attacks;
    } kCases[] = {
        {"drops at his feet, soon", from + Vec3{32, 0, 0}, 60, true},
        {"drops at his feet, later", from + Vec3{32, 0, 0}, 61, false},
        {"drops a stride away, later", from + Vec3{33, 0, 0}, 61, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.highdropposition = c.drop;
        ball.highdropstep = ball.nowstep + c.ticks;
        EXPECT_EQ(HEAD_canattack(attacker(), point, 100), c.attacks);
    }
}

// A first-time kick meets the ball where it drops to knee height while it has yet to get there, or else where it
// lands; a computer player takes the nearer of the two. Either must be within his range, and the landing more than
// the time to set himself away.
TEST_F(AttackingHeaders, AFirstTimeKickMeetsTheBallAtTheNearerPointInRange) {
    constexpr int32_t kToDrop = 1, kToLanding = 2, kEnded = -1;
    const struct {
        const char* name;
        int32_t toDrop;
        int32_t toLanding;
        int32_t dropIn;
        int32_t landsIn;
        int32_t step;
    } kCases[] = {
        {"at the drop", 200, 240, 1, 60, kToDrop},
        {"the drop passed", 200, 240, 0, 60, kToLanding},
        {"at the landing", 240, 200, 1, 60, kToLanding},
        {"as far from either", 200, 200, 1, 60, kToLanding},
        {"the drop out of range", 241, 300, 1, 60, kEnded},
        {"the landing at the edge of his range", 300, 240, 1, 60, kToLanding},
        {"the landing out of range", 300, 241, 1, 60, kEnded},
        {"the landing with time to set himself", 300, 200, 1, 31, kToLanding},
        {"the landing too soon", 300, 200, 1, 30, kEnded},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {});
        BALL_place({0, 200, -1000});
        ball.lowdropposition = {c.toDrop, 0, 0};
        ball.target = {0, 0, c.toLanding};
        ball.lowdropstep = ball.nowstep + c.dropIn;
        ball.arrivalstep = ball.nowstep + c.landsIn;
        PLAYER_setaction(attacker(), ACT_FIRST_TIME_KICK);
        attacker().actionstep = 0;
        ACT_FIRST_TIME_KICK_handler(attacker());
        EXPECT_EQ(attacker().action == ACT_FIRST_TIME_KICK ? attacker().actionstep : kEnded, c.step);
    }
}

// He takes his stand for the strike only once he is near the point where he meets the ball; until then he goes on
// to it.
TEST_F(AttackingHeaders, AFirstTimeKickTakesItsStandOnlyNearTheMeeting) {
    constexpr int32_t kToDrop = 1, kToLanding = 2, kAwaitDrop = 3, kAwaitLanding = 4;
    const struct {
        const char* name;
        int32_t step;
        int32_t toPoint;
        int32_t next;
    } kCases[] = {
        {"near the drop", kToDrop, 192, kAwaitDrop},
        {"short of the drop", kToDrop, 193, kToDrop},
        {"near the landing", kToLanding, 288, kAwaitLanding},
        {"short of the landing", kToLanding, 289, kToLanding},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {});
        BALL_place({0, 200, -1000});
        ball.lowdropposition = {0, 0, 300};
        ball.target = {0, 0, 300};
        ball.lowdropstep = ball.nowstep + 40;
        ball.arrivalstep = ball.nowstep + 60;
        PLAYER_setaction(attacker(), ACT_FIRST_TIME_KICK);
        attacker().actionstep = c.step;
        attacker().mover.toTarget.length = c.toPoint;
        attacker().mover.toBall = {1000, 0, 1000, 0};
        attacker().mover.previousBallDistance = 1000;
        ACT_FIRST_TIME_KICK_handler(attacker());
        ASSERT_EQ(attacker().action, ACT_FIRST_TIME_KICK);
        EXPECT_EQ(attacker().actionstep, c.next);
    }
}

// A computer player about to play the ball first time goes up for it instead when the rival calls that he waits under
// the same high ball, and there is time to get under it too.
TEST_F(AttackingHeaders, AFirstTimeKickGivesWayToARivalUnderTheSameBall) {
    const struct {
        const char* name;
        CallKind kind;
        RivalCall call;
        int32_t dropIn;
        bool goesUp;
    } kCases[] = {
        {"rival under the ball", CallKind::RivalOnBall, RivalCall::UnderHighBall, 61, true},
        {"rival under the ball, too late", CallKind::RivalOnBall, RivalCall::UnderHighBall, 60, false},
        {"rival at the low drop", CallKind::RivalOnBall, RivalCall::AtLowDrop, 61, false},
        {"the keeper's call", CallKind::KeepersBall, RivalCall::UnderHighBall, 61, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {});
        BALL_place({0, 200, -1000});
        ball.lowdropposition = {100, 0, 0};
        ball.target = {0, 0, 200};
        ball.lowdropstep = ball.nowstep + 1;
        ball.arrivalstep = ball.nowstep + 60;
        ball.highdropstep = ball.nowstep + c.dropIn;
        PLAYER_setaction(attacker(), ACT_FIRST_TIME_KICK);
        attacker().actionstep = 0;
        attacker().pendingcall = true;
        attacker().pendingcallvalue = {c.kind, 1, static_cast<int32_t>(c.call)};
        ACT_FIRST_TIME_KICK_handler(attacker());
        EXPECT_EQ(attacker().action == ACT_AWAIT_HIGH_BALL, c.goesUp) << attacker().action;
        EXPECT_FALSE(attacker().pendingcall);
    }
}

// A computer player who meant to volley the ball and meets it where it lands strikes the same kick from the ground,
// without the spin: at his point as a shot, or along his line lofted or on the ground by how high it was to go.
TEST_F(AttackingHeaders, AFirstTimeKickFromTheGroundKeepsTheKickButNotItsSpin) {
    const struct {
        const char* name;
        StrikeAim aim;
        int32_t kickParam;
        StrikeKind kind;
    } kCases[] = {
        {"at a point", StrikeAim::Point, 9, StrikeKind::Shot},
        {"lofted along his line", StrikeAim::Offset, 5, StrikeKind::Lofted},
        {"along the ground", StrikeAim::Offset, 0, StrikeKind::GroundPass},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {});
        BALL_place({0, 200, -1000});
        ball.target = {0, 0, 200};
        ball.arrivalstep = ball.nowstep + 60;
        PLAYER_setaction(attacker(), ACT_FIRST_TIME_KICK);
        attacker().actionstep = 2;  // at the landing
        attacker().mover.toTarget.length = 100;
        attacker().mover.toBall = {1000, 0, 1000, 0};
        attacker().mover.previousBallDistance = 1000;
        PendingStrike& strike = attacker().pendingstrike;
        strike.aimMode = c.aim;
        strike.target = {300, 40, 2500};
        strike.vector = planarvector(400, 0);
        strike.kickParam = c.kickParam;
        strike.spin = 5000;
        ACT_FIRST_TIME_KICK_handler(attacker());
        ASSERT_EQ(attacker().action, ACT_FIRST_TIME_KICK);
        EXPECT_EQ(strike.spin, 0);
        EXPECT_EQ(strike.kickParam, c.kickParam);
        EXPECT_EQ(strike.strikeKind, c.kind);
        if (c.aim == StrikeAim::Point) {
            EXPECT_EQ(strike.target, (Vec3{300, 40, 2500}));
        }
    }
}

// Under a high ball in front of goal, a computer team's players go up for a header by themselves; in a team with a
// human, only the human who has ordered a headed shot or who lets the computer play his headers.
TEST_F(AttackingHeaders, AreTriedFromUnderTheBallOnlyByThoseWhoMayChooseThem) {
    const struct {
        const char* name;
        bool humanTeam;
        bool human;
        bool automatic;
        KickRequest ordered;
        bool heads;
    } kCases[] = {
        {"a computer team's player", false, false, false, KickRequest::Pass, true},
        {"a human who orders a headed shot", true, true, false, KickRequest::HeadedShot, true},
        {"a human who orders a pass", true, true, false, KickRequest::Pass, false},
        {"a human who leaves his headers to the computer", true, true, true, KickRequest::Pass, true},
        {"his team-mate, with a headed shot in mind", true, false, false, KickRequest::HeadedShot, false},
    };
    ControlSlot slot;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].humancount = c.humanTeam ? 1 : 0;
        slot.options = {};
        if (c.automatic) slot.options.set(SlotOption::AutoHeaders);
        attacker().controlSlot = c.human ? &slot : nullptr;
        standAt(attacker(), {0, 0, pitch.halflength - 800});
        ball.lowdropposition = {0, 0, pitch.halflength - 300};
        ball.lowdropstep = ball.nowstep + 100;
        ball.highdropposition = ball.lowdropposition;
        ball.highdropstep = ball.lowdropstep;
        ASSERT_TRUE(HEAD_canattack(attacker(), ball.lowdropposition, 100));
        PLAYER_setaction(attacker(), ACT_NONE);
        PLAYER_setaction(attacker(), ACT_AWAIT_HIGH_BALL);
        attacker().trickword = static_cast<int32_t>(c.ordered);
        ACT_AWAIT_HIGH_BALL_handler(attacker());
        EXPECT_EQ(attacker().action == ACT_HEADER, c.heads) << attacker().action;
    }
    attacker().controlSlot = nullptr;
    matchteams[0].humancount = 0;
}

// A header goes as far as his pace and the ball's carry it, most for a ball met low: 96 a unit of their speeds for a
// ball at 48, less a unit for each unit it is met above that, with 64 for each point of his heading skill, and no
// farther than 1920.
TEST_F(AttackingHeaders, GoAsFarAsTheirPaceAndTheBallsCarryThem) {
    const struct {
        const char* name;
        double speed;
        int32_t ballSpeed;
        int32_t height;
        int32_t length;
    } kCases[] = {
        {"met at waist height", 3, 10, 60, (6 + 10) * (96 - 12) + 64 * 5},
        {"met high", 2, 4, 100, (4 + 4) * (96 - 52) + 64 * 5},
        {"as fast as counts", 5, 20, 100, 30 * (96 - 52) + 64 * 5},
        {"beyond the longest", 5, 25, 60, 1920},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {0, 0, pitch.halflength - 500});
        attacker().attributes->skill13 = 5;
        attacker().mover.velocity.length = static_cast<int32_t>(c.speed * kFixedOne);
        const Vec3 head = ANIM_ballpoint(attacker().anim);
        BALL_place({head.x, c.height, head.z});
        ball.speed = c.ballSpeed << 16;
        ball.kicker = nullptr;
        BALL_release(attacker());
        PLAYER_setaction(attacker(), ACT_NONE);
        PLAYER_setaction(attacker(), ACT_HEADER);
        attacker().actionstep = 2;  // in the dive, at the contact
        attacker().pendingstrike.contactTicks = 0;
        ACT_HEADER_handler(attacker());
        EXPECT_NEAR(attacker().pendingstrike.vector.length, c.length, 1) << "to the unit that its direction costs";
        EXPECT_EQ(attacker().pendingstrike.strikeKind, StrikeKind::Header);
    }
}

// At the moment of contact he heads a ball less than 48 from his head along the ground, at a height strictly between
// 57 and 114; otherwise he lands without it (and, his move over, ends the action).
TEST_F(AttackingHeaders, MeetTheBallOnlyWithinTheHeadsReach) {
    constexpr int32_t kDive = 2;
    const struct {
        const char* name;
        int32_t off;
        int32_t height;
        bool heads;
    } kCases[] = {
        {"47 off at 80", 47, 80, true},     {"48 off at 80", 48, 80, false},      {"on his head at 57", 0, 57, false},
        {"on his head at 58", 0, 58, true}, {"on his head at 113", 0, 113, true}, {"on his head at 114", 0, 114, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {0, 0, pitch.halflength - 800});
        PLAYER_setaction(attacker(), ACT_NONE);
        PLAYER_setaction(attacker(), ACT_HEADER);
        attacker().actionstep = kDive;
        attacker().pendingstrike.contactTicks = 0;
        const Vec3 head = ANIM_ballpoint(attacker().anim);
        BALL_place({head.x + c.off, c.height, head.z});
        ball.apexheight = 200;
        ball.kicker = nullptr;
        ball.holder = nullptr;
        ACT_HEADER_handler(attacker());
        EXPECT_EQ(ball.kicker == &attacker(), c.heads);
        EXPECT_EQ(attacker().action == ACT_KICK, c.heads);
    }
}

// He gives up the header once anybody has the ball, or once play has stopped.
TEST_F(AttackingHeaders, AreGivenUpOnceTheBallIsTakenOrPlayStops) {
    const struct {
        const char* name;
        MatchPlayer* holder;
        PlayState state;
        bool goesOn;
    } kCases[] = {
        {"a loose ball in play", nullptr, PlayState::InPlay, true},
        {"a rival has it", &player(1, 4), PlayState::InPlay, false},
        {"play has stopped", nullptr, PlayState::Foul, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(attacker(), {0, 0, pitch.halflength - 800});
        BALL_place({0, 200, pitch.halflength - 300});
        ball.lowdropposition = {0, 0, pitch.halflength - 300};
        ball.lowdropstep = ball.nowstep + 100;
        ball.apexheight = 200;
        ball.holder = c.holder;
        PLAYER_setaction(attacker(), ACT_NONE);
        PLAYER_setaction(attacker(), ACT_HEADER);
        enginestate.playstate = c.state;
        ACT_HEADER_handler(attacker());
        EXPECT_EQ(attacker().action == ACT_HEADER, c.goesOn);
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
    }
}

}  // namespace
