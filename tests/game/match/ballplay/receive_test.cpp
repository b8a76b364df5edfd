#include <optional>
#include <set>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Receiving : public BallPlayTest {
protected:
    static MatchPlayer& receiver() { return player(0, kStriker); }

    void SetUp() override {
        startStillPlay();
        standAt(receiver(), {});
        receiver().attributes->skill11 = 0;
    }

    // A ball in front of him at that height, coming at him or across him.
    static void ballAt(int32_t height, int32_t heading = kHalfTurn) {
        BALL_place({0, height, 40});
        ball.heading = heading;
        receiver().mover.toBall = {40, 0, 40, 0};
        receiver().mover.ballAngle = 0;
    }
};

// The worse his control, the farther the ball runs from his first touch: by the table, and by one of two draws. The
// ball goes without spin.
TEST_F(Receiving, KnocksADroppingBallDownByHisControl) {
    const struct {
        int32_t skill;
        std::set<int32_t> speeds;  // along the ground, as L / 32 units a tick
    } kCases[] = {
        {19, {32 * 2048}},
        {0, {(40 + 32) * 2048, (20 + 32) * 2048}},
        {7, {(26 + 32) * 2048, (13 + 32) * 2048}},
        {15, {(26 + 32) * 2048, (13 + 32) * 2048}},
        {10, {(20 + 32) * 2048, (10 + 32) * 2048}},
        {11, {(18 + 32) * 2048, (9 + 32) * 2048}},
        {16, {(8 + 32) * 2048, (4 + 32) * 2048}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.skill);
        receiver().attributes->skill11 = c.skill;
        std::set<int32_t> seen;
        for (int attempt = 0; attempt < 40; ++attempt) {
            BALL_release(receiver());
            ballAt(60);
            PLAYER_setaction(receiver(), ACT_RECEIVE);
            receiver().actionstep = 2;
            receiver().pendingstrike.contactTicks = 0;
            ball.spin = -2000;
            ACT_RECEIVE_handler(receiver());
            ASSERT_EQ(receiver().actionstep, 3);
            EXPECT_EQ(ball.path.launchspin, 0);
            EXPECT_EQ(ball.velocity.y, -3 * 65536);
            EXPECT_EQ(ball.velocity.x, 0);
            seen.insert(ball.velocity.z);
        }
        EXPECT_EQ(seen, c.speeds);
    }
}

// A ball between knee and waist is nudged on, unless he struck it himself only just now.
TEST_F(Receiving, NudgesTheBallOnUnlessHeHasJustKickedIt) {
    const struct {
        const char* name;
        bool ownKick;
        int32_t step;
        bool nudged;
    } kCases[] = {
        {"another's pass", false, 0, true},
        {"his own kick, just now", true, 10, false},
        {"his own kick, a while ago", true, 11, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> seen;
        for (int attempt = 0; attempt < 40; ++attempt) {
            BALL_release(receiver());
            PLAYER_setaction(receiver(), ACT_NONE);
            ballAt(60);
            ball.kicker = c.ownKick ? &receiver() : nullptr;
            ball.nowstep = c.step;
            PLAYER_setaction(receiver(), ACT_RECEIVE, {.runNow = true});
            EXPECT_EQ(receiver().actionstep, 5);
            seen.insert(ball.velocity.z);
        }
        // Standing, he nudges it the way he looks at it: 40 or 40 / 16, and 4 more.
        const std::set<int32_t> expected = c.nudged ? std::set<int32_t>{44 * 1024, 6 * 1024} : std::set<int32_t>{0};
        EXPECT_EQ(seen, expected);
    }
}

// A dropping ball is cushioned on the chest, or on the thigh on the draw whose low two bits are clear.
TEST_F(Receiving, CushionsOnTheChestThreeTimesInFour) {
    const struct {
        const char* name;
        bool (*draws)();
        MoveId move;
    } kCases[] = {
        {"on the draw", [] { return (matchrandom() & 3) == 0; }, MoveId::ThighCushion},
        {"off the draw", [] { return (matchrandom() & 3) == 1; }, MoveId::ChestCushion},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        ballAt(100);
        receiver().mover.facing = 0;
        PLAYER_setaction(receiver(), ACT_RECEIVE);
        receiver().actionstep = 1;
        ASSERT_TRUE(drawsComeUp(c.draws));
        ACT_RECEIVE_handler(receiver());
        ASSERT_EQ(receiver().actionstep, 2);
        EXPECT_EQ(receiver().pendingstrike.move, c.move);
    }
}

// He cushions a dropping ball only while it comes within 128 of straight at him; from farther off he lets it go.
TEST_F(Receiving, CushionsOnlyABallThatComesWithin128OfStraightAtHim) {
    const struct {
        const char* name;
        int32_t heading;
        bool cushions;
    } kCases[] = {
        {"128 off, one way", kHalfTurn + 128, true},
        {"128 off, the other", kHalfTurn - 128, true},
        {"129 off", kHalfTurn + 129, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        ballAt(100, c.heading);
        receiver().mover.facing = 0;
        PLAYER_setaction(receiver(), ACT_RECEIVE);
        receiver().actionstep = 1;
        ACT_RECEIVE_handler(receiver());
        EXPECT_EQ(receiver().action == ACT_RECEIVE && receiver().actionstep == 2, c.cushions);
    }
}

// Only a ball that moves across both lines of the pitch shows which way it comes; one that comes at him from more
// than a little off his facing slips by him, and any other is knocked down.
TEST_F(Receiving, KnocksDownOnlyABallThatComesAtHim) {
    const struct {
        const char* name;
        Vec3 velocity;
        int32_t facingOff;  // from the way the ball comes
        bool knocksDown;
    } kCases[] = {
        {"coming at him", {unitsPerTick(1), 0, -unitsPerTick(1)}, 114, true},
        {"coming from beside him", {unitsPerTick(1), 0, -unitsPerTick(1)}, 115, false},
        {"straight down the pitch, from beside him", {0, 0, -unitsPerTick(1)}, 115, true},
        {"straight across the pitch, from beside him", {unitsPerTick(1), 0, 0}, 115, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        ballAt(60);
        ball.velocity = c.velocity;
        ball.heading = 300;
        receiver().mover.facing = foldangle(ball.heading + kHalfTurn + c.facingOff);
        PLAYER_setaction(receiver(), ACT_RECEIVE);
        receiver().actionstep = 2;
        receiver().pendingstrike.contactTicks = 0;
        ACT_RECEIVE_handler(receiver());
        EXPECT_EQ(receiver().action == ACT_RECEIVE, c.knocksDown);
    }
}

// The knock-down waits for the cushioning move to reach its contact, and not for the move to end.
TEST_F(Receiving, KnocksDownOnceHisMoveReachesItsContact) {
    const struct {
        const char* name;
        int32_t contactTicks;  // the move has just started
        bool knocksDown;
    } kCases[] = {
        {"the move at its contact, still playing", 0, true},
        {"a tick short of its contact", 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        ballAt(60);
        PLAYER_setaction(receiver(), ACT_NONE);
        PLAYER_setaction(receiver(), ACT_RECEIVE);
        ANIM_playmove(receiver().anim, MoveId::ChestCushion, {}, 0);
        ASSERT_FALSE(receiver().anim.moveEnded());
        receiver().actionstep = 2;
        receiver().pendingstrike.contactTicks = c.contactTicks;
        ACT_RECEIVE_handler(receiver());
        EXPECT_EQ(receiver().actionstep, c.knocksDown ? 3 : 2);
        EXPECT_EQ(ball.holder == &receiver(), c.knocksDown);
    }
}

// He nudges the ball the way he looks at it while he hardly moves, the way he runs when he runs, and halfway between
// the two at a jog; his own pace goes into it too.
TEST_F(Receiving, NudgesTheBallTheWayThatHeGoes) {
    const struct {
        const char* name;
        int32_t speed;
        int32_t direction;
    } kCases[] = {
        {"standing", 0, 0},
        {"walking", unitsPerTick(1.5), 0},
        {"jogging", unitsPerTick(1.5) + 1, kQuarterTurn / 2},
        {"still jogging", unitsPerTick(3.5), kQuarterTurn / 2},
        {"running", unitsPerTick(3.5) + 1, kQuarterTurn},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::set<std::pair<int32_t, int32_t>> seen;
        for (int attempt = 0; attempt < 40; ++attempt) {
            BALL_release(receiver());
            PLAYER_setaction(receiver(), ACT_NONE);
            ballAt(60);
            ball.kicker = nullptr;
            receiver().mover.heading = kQuarterTurn;
            receiver().mover.velocity = {c.speed, 16, -16, kQuarterTurn};
            PLAYER_setaction(receiver(), ACT_RECEIVE, {.runNow = true});
            ASSERT_EQ(receiver().actionstep, 5);
            seen.insert({ball.velocity.x, ball.velocity.z});
        }
        std::set<std::pair<int32_t, int32_t>> expected;
        for (const int32_t length : {40 + 4, 40 / 16 + 4}) {
            const Vec3 nudge = offsetatangle(length, c.direction);
            expected.insert({16 + nudge.x * 1024, -16 + nudge.z * 1024});
        }
        EXPECT_EQ(seen, expected);
    }
}

// With the ball at his feet he tames one that runs on fast, once it has got away from him, and takes its spin off.
TEST_F(Receiving, TamesAFastBallThatGetsAwayFromHim) {
    const struct {
        const char* name;
        int32_t distance;
        int32_t speed;
        bool tamed;
    } kCases[] = {
        {"got away fast", 67, unitsPerTick(4) + 1, true},
        {"still with him", 66, unitsPerTick(4) + 1, false},
        {"got away at a tame pace", 67, unitsPerTick(4), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        ballAt(0);
        ball.heading = 100;
        ball.speed = c.speed;
        ball.velocity = offsetatangle(c.speed, 100);
        receiver().mover.toBall.length = c.distance;
        PLAYER_setaction(receiver(), ACT_RECEIVE);
        receiver().actionstep = 6;  // the ball at his feet
        ball.spin = 2000;
        ACT_RECEIVE_handler(receiver());
        EXPECT_EQ(ball.velocity, c.tamed ? offsetatangle(unitsPerTick(4), 100) : offsetatangle(c.speed, 100));
        if (c.tamed) {
            EXPECT_EQ(ball.spin, 0);
        }
    }
}

// The trapping move turns him the way that his stick points, by sixteenths of a turn centred on the ball's own way;
// a centred stick chests it down, and a skill button turns him with it.
TEST_F(Receiving, TrapsADroppingBallWithTheMoveThatTurnsHimHisWay) {
    using enum MoveId;
    constexpr int32_t kBallHeading = 300;
    const struct {
        const char* name;
        std::optional<int32_t> offset;  // of the stick from the ball's heading
        uint32_t buttons;
        MoveId move;
    } kCases[] = {
        {"on the ball's way", 0, 0, TurnWithBallRight},
        {"just left of it", 31, 0, TurnWithBallRight},
        {"left of it", 32, 0, TurnWithBallLeft},
        {"nearly square to the left", 223, 0, ChestTrapAwayLeft},
        {"square to the left", 224, 0, ChestTrapSquareLeft},
        {"nearly back", 479, 0, ChestTrapAngledLeft},
        {"back the way it came", 480, 0, ChestTrap},
        {"back, from the left", 543, 0, ChestTrap},
        {"back, from the right", 544, 0, ChestTrapAngledRight},
        {"right of it", -33, 0, TurnWithBallRight},
        {"further right", -97, 0, ChestTrapAwayRight},
        {"stick centred", std::nullopt, 0, ChestTrap},
        {"turning left", 224, kControlSkillButton6, TurnWithBallLeft},
        {"turning right", 224, kControlSkillButton7, TurnWithBallRight},
    };
    matchteams[0].keyPlayer = &receiver();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ControlSlot slot;
        slot.analogue = true;
        slot.stick = c.offset ? StickDirection{1, 1, 0} : StickDirection{};
        slot.direction = kBallHeading + c.offset.value_or(0);
        slot.held = c.buttons;
        receiver().controlSlot = &slot;
        BALL_place({0, 150, 400});
        ball.heading = kBallHeading;
        ball.lowdropstep = ball.nowstep + 50;
        ball.lowdropposition = receiver().pos();
        PLAYER_setaction(receiver(), ACT_INTERCEPT);
        receiver().actionstep = 1;  // timing the trap
        receiver().trickword = 0;
        receiver().mover.toTarget.length = 0;
        receiver().mover.toBall = {400, 0, 400, 0};
        receiver().mover.previousBallDistance = 400;
        ACT_INTERCEPT_handler(receiver());
        receiver().controlSlot = nullptr;
        EXPECT_EQ(static_cast<MoveId>(receiver().trickword), c.move);
    }
}

// The trap meets the ball at the move's contact, while the move still plays, and takes it only at the chest: from
// his waist to 130 above his feet, within 76 of him, and coming less than 200 off straight at him unless within 16.
TEST_F(Receiving, TrapsTheBallAtTheContactOnlyAtChestHeight) {
    const struct {
        const char* name;
        int32_t height;
        int32_t distance;
        bool takes;
        int32_t heading = kHalfTurn;  // the ball's; straight at him
    } kCases[] = {
        {"at the waist", 57, 40, true},
        {"below it", 56, 40, false},
        {"at the top of his chest", 130, 40, true},
        {"over it", 131, 40, false},
        {"at his reach", 57, 76, true},
        {"beyond it", 57, 77, false},
        {"coming 199 off straight at him", 57, 40, true, kHalfTurn + 199},
        {"coming 200 off straight at him", 57, 40, false, kHalfTurn + 200},
        {"200 off, but at his chest within 16", 57, 16, true, kHalfTurn + 200},
    };
    matchteams[0].keyPlayer = &receiver();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        BALL_place({0, c.height, c.distance});
        ball.heading = c.heading;
        PLAYER_setaction(receiver(), ACT_NONE);
        PLAYER_setaction(receiver(), ACT_INTERCEPT);
        ANIM_playmove(receiver().anim, MoveId::ChestTrap, {}, 0);
        receiver().actionstep = 3;  // the trap plays
        receiver().pendingstrike.contactTicks = 0;
        receiver().mover.toBall = {c.distance, 0, c.distance, 0};
        receiver().mover.previousBallDistance = c.distance;
        receiver().mover.ballAngle = 0;
        ASSERT_FALSE(receiver().anim.moveEnded());
        ACT_INTERCEPT_handler(receiver());
        EXPECT_EQ(ball.holder == &receiver(), c.takes);
    }
}

// A rival nearer the ball wins it from a receiver, who then leaves it for a while by his reactions: four ticks for
// each point short of the best.
TEST_F(Receiving, LeavesTheBallToANearerRivalForAWhile) {
    MatchPlayer& rival = player(1, kStriker);
    const struct {
        const char* name;
        int32_t rivalAway;
        int32_t reactions;
        bool yields;
    } kCases[] = {
        {"the rival nearer", 39, 12, true},
        {"the rival nearer, best reactions", 39, 19, true},
        {"the rival as near", 40, 12, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(receiver());
        PLAYER_setaction(receiver(), ACT_NONE);
        ballAt(0);
        matchteams[1].keyPlayer = &rival;
        rival.mover.toBall.length = c.rivalAway;
        receiver().attributes->skill14 = c.reactions;
        receiver().thinkdelay = 0;
        PLAYER_setaction(receiver(), ACT_RECEIVE);
        ACT_RECEIVE_handler(receiver());
        EXPECT_EQ(receiver().action != ACT_RECEIVE && ball.holder != &receiver(), c.yields);
        EXPECT_EQ(receiver().thinkdelay, c.yields ? (20 - c.reactions) * 4 : 0);
    }
    matchteams[1].keyPlayer = nullptr;
}

// A human who holds a skill button and has asked for a turn with the ball lets it run past him as he turns; with any
// other trap he takes it.
TEST_F(Receiving, LetsTheBallRunOnlyForATurnWithIt) {
    using enum MoveId;
    const struct {
        MoveId asked;
        bool takes;
    } kCases[] = {{TurnWithBallLeft, false}, {TurnWithBallRight, false}, {ChestTrap, true}};
    ControlSlot slot;
    slot.held = kControlSkillButton6;
    receiver().controlSlot = &slot;
    matchteams[0].keyPlayer = &receiver();
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        BALL_release(receiver());
        BALL_place({0, 80, 40});
        ball.heading = kHalfTurn;
        PLAYER_setaction(receiver(), ACT_NONE);
        PLAYER_setaction(receiver(), ACT_INTERCEPT);
        ANIM_playmove(receiver().anim, c.asked, {}, 0);
        receiver().trickword = static_cast<int32_t>(c.asked);
        receiver().actionstep = 3;  // the trap plays
        receiver().pendingstrike.contactTicks = 0;
        receiver().mover.toBall = {40, 0, 40, 0};
        receiver().mover.previousBallDistance = 40;
        receiver().mover.ballAngle = 0;
        ACT_INTERCEPT_handler(receiver());
        EXPECT_EQ(ball.holder == &receiver(), c.takes);
    }
    receiver().controlSlot = nullptr;
}

}  // namespace
