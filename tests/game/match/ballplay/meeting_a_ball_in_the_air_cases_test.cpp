// When a computer player waits under a high ball or meets an arriving ball first time, and when he gives up:
// worked out by hand from the rules of playing a ball that is still in the air. Distances are whole pitch units
// (octagonal), times are ball-path steps.
#include <gtest/gtest.h>

#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kNow = 100;
const Vec3 kStand{0, 0, -1000};

class BallInTheAirCases : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // A computer player standing still, with a ball high in the air nobody holds. Its low drop lies far from him
    // and comes too soon for any header.
    MatchPlayer& waitingPlayer(ActionId action, int32_t step) {
        ball.holder = nullptr;
        ball.position = Vec3{0, 300, -200};
        ball.apexheight = 300;
        ball.nowstep = kNow;
        ball.lowdropposition = Vec3{1500, 0, 2500};
        ball.lowdropstep = kNow + 5;
        ball.highdropposition = Vec3{1500, 142, 2500};
        ball.highdropstep = kNow + 5;
        ball.arrivalstep = kNow + 5;
        ball.target = Vec3{1500, 0, 2500};
        enginestate.playstate = PlayState::InPlay;
        MatchPlayer& who = player(0, kStriker);
        who.controlSlot = nullptr;
        standAt(who, kStand);
        PLAYER_setaction(who, action);
        PLAYER_setstep(who, step);
        return who;
    }

    static void expectGaveUpOrStep(const MatchPlayer& who, ActionId action, bool gaveUp, int32_t step) {
        if (gaveUp) {
            EXPECT_NE(who.action, action);
        } else {
            EXPECT_EQ(who.action, action);
            EXPECT_EQ(who.actionstep, step);
        }
    }
};

TEST_F(BallInTheAirCases, NobodyWaitsForABallThatIsTakenOrOutOfPlay) {
    struct Row {
        const char* name;
        bool injured;
        bool someoneHolds;
        PlayState state;
    } const rows[] = {
        {"he is injured", true, false, PlayState::InPlay},
        {"somebody holds the ball", false, true, PlayState::InPlay},
        {"the whistle has gone for a foul", false, false, PlayState::Foul},
    };
    for (ActionId action : {ACT_AWAIT_HIGH_BALL, ACT_FIRST_TIME_KICK}) {
        for (const Row& each : rows) {
            SCOPED_TRACE(each.name);
            if (action == ACT_FIRST_TIME_KICK && each.injured) continue;  // no such rule for a first-time kick
            MatchPlayer& who = waitingPlayer(action, 0);
            who.attributes->attrflags.assign(AttrFlag::Injured, each.injured);
            if (each.someoneHolds) ball.holder = &player(1, kStriker);
            enginestate.playstate = each.state;
            if (action == ACT_AWAIT_HIGH_BALL) {
                ACT_AWAIT_HIGH_BALL_handler(who);
            } else {
                ACT_FIRST_TIME_KICK_handler(who);
            }
            EXPECT_NE(who.action, action);
            who.attributes->attrflags.clear(AttrFlag::Injured);
        }
    }
}

TEST_F(BallInTheAirCases, WhereAComputerPlayerMeetsAnArrivingBallFirstTime) {
    struct Row {
        const char* name;
        int32_t toLowDrop;      // straight ahead of him
        int32_t toDestination;  // straight to his right
        int32_t lowDropIn;      // steps from now
        int32_t arrivalIn;
        bool gaveUp;
        int32_t step;
    } const rows[] = {
        {"the low drop 240 away and nearer", 240, 300, 20, 60, false, 1},
        {"the low drop 241 away", 241, 300, 20, 60, true, 0},
        {"the destination 240 away and nearer", 300, 240, 20, 31, false, 2},
        {"the destination 241 away", 300, 241, 20, 60, true, 0},
        {"the ball arrives in 30 steps", 300, 240, 20, 30, true, 0},
        {"as near as each other he goes to the destination", 200, 200, 20, 60, false, 2},
        {"the low drop has passed: the destination", 100, 200, 0, 60, false, 2},
        {"the low drop has passed and the destination is too far", 100, 250, 0, 60, true, 0},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = waitingPlayer(ACT_FIRST_TIME_KICK, 0);
        ball.lowdropposition = Vec3{kStand.x, 20, kStand.z + each.toLowDrop};
        ball.target = Vec3{kStand.x + each.toDestination, 0, kStand.z};
        ball.lowdropstep = kNow + each.lowDropIn;
        ball.arrivalstep = kNow + each.arrivalIn;
        ball.highdropstep = kNow + each.lowDropIn;
        ACT_FIRST_TIME_KICK_handler(who);
        expectGaveUpOrStep(who, ACT_FIRST_TIME_KICK, each.gaveUp, each.step);
    }
}

TEST_F(BallInTheAirCases, HeStartsHisStrikeSoThatItsContactFallsOnTheDrop) {
    struct Row {
        const char* name;
        int32_t ticksToDrop;
        bool kicks;
    } const rows[] = {
        {"contact 20 ticks after the start, the drop in 20", 20, true},
        {"the drop still 21 away", 21, false},
        {"the drop already nearer than the contact", 19, true},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = waitingPlayer(ACT_AWAIT_HIGH_BALL, 2);
        ball.highdropposition = Vec3{kStand.x, 142, kStand.z + 40};
        ball.highdropstep = kNow + each.ticksToDrop;
        STRIKE_setmove(who.pendingstrike, static_cast<MoveId>(243), MoveDisplacement{20, 40, 0});
        ACT_AWAIT_HIGH_BALL_handler(who);
        if (each.kicks) {
            EXPECT_EQ(who.action, ACT_KICK);
        } else {
            EXPECT_EQ(who.action, ACT_AWAIT_HIGH_BALL);
            EXPECT_EQ(who.actionstep, 2);
        }
    }
}

// Which of the next 40 ticks the engine has been asked to end a step at, 0 for none. The wake list is filled with
// later times until it refuses one; a full list still accepts a time that it already holds.
int32_t wakeWithin40Ticks() {
    for (int32_t later = 100; later < 200 && ENG_scheduletime(later); ++later) {
    }
    for (int32_t ticks = 1; ticks <= 40; ++ticks) {
        if (ENG_scheduletime(ticks)) return ticks;
    }
    return 0;
}

// At the low drop point he takes his stand and has the engine wake him when his strike must start: the drop's step
// less the strike's ticks to contact less the step now. The drop 30 steps away with a contact 10 ticks into the move:
// 20 ticks from now.
TEST_F(BallInTheAirCases, AtTheLowDropHeIsWokenWhenHisStrikeMustStart) {
    MatchPlayer& who = waitingPlayer(ACT_FIRST_TIME_KICK, 1);
    ball.lowdropposition = Vec3{kStand.x, 20, kStand.z + 100};
    ball.lowdropstep = kNow + 30;
    ball.highdropstep = kNow + 30;
    who.pendingstrike.contactTicks = 10;
    who.mover.toTarget.length = 100;
    ACT_FIRST_TIME_KICK_handler(who);
    EXPECT_EQ(who.action, ACT_FIRST_TIME_KICK);
    EXPECT_EQ(who.actionstep, 3);
    EXPECT_EQ(wakeWithin40Ticks(), 20);
}

class HumanBallInTheAirCases : public BallInTheAirCases {
protected:
    // The same, but a human drives him, without automatic headers.
    MatchPlayer& humanPlayer(ActionId action, int32_t step) {
        MatchPlayer& who = waitingPlayer(action, step);
        ControlSlot& slot = controlslots[0];
        slot.player = &who;
        slot.options.clear(SlotOption::AutoHeaders, SlotOption::NotHuman);
        who.controlSlot = &slot;
        who.team->humancount = 1;
        return who;
    }
};

TEST_F(HumanBallInTheAirCases, AHumanMeetsItAtTheLowDropWithinHisLongerReach) {
    struct Row {
        const char* name;
        int32_t toLowDrop;
        int32_t toDestination;
        bool gaveUp;
        int32_t step;
    } const rows[] = {
        {"the low drop 480 away", 480, 600, false, 1},
        {"the low drop 481 away", 481, 600, true, 0},
        {"even when the destination is nearer", 400, 100, false, 1},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = humanPlayer(ACT_FIRST_TIME_KICK, 0);
        ball.lowdropposition = Vec3{kStand.x, 20, kStand.z + each.toLowDrop};
        ball.target = Vec3{kStand.x + each.toDestination, 0, kStand.z};
        ball.lowdropstep = kNow + 20;
        ball.arrivalstep = kNow + 60;
        ball.highdropstep = kNow + 20;
        ACT_FIRST_TIME_KICK_handler(who);
        expectGaveUpOrStep(who, ACT_FIRST_TIME_KICK, each.gaveUp, each.step);
    }
}

TEST_F(HumanBallInTheAirCases, TheHeadersPowerFromTheSpeedsAndTheBallsHeight) {
    constexpr int32_t kMissed = -1;
    struct Row {
        const char* name;
        int32_t height;
        int32_t ballSpeed;  // 16.16 units a tick
        int32_t hisSpeed;
        int32_t offHead;  // how far the ball lies from his head, across the pitch
        int32_t power;
        int32_t heading = 5;  // his heading skill
    } const rows[] = {
        // 0 x 44 + 64 x 10.
        {"standing, a ball at rest: the skill alone", 100, 0, 0, 0, 640, 10},
        // s = 0 + 10, w = 96 - |48 - 58| = 86: 10 x 86 + 64 x 5 = 1180.
        {"a ball at 58 coming at 10", 58, 10 << 16, 0, 0, 1180},
        {"only the ball's whole speed counts", 58, (10 << 16) + 0xE666, 0, 0, 1180},
        // w = 96 - 52 = 44: 440 + 320.
        {"a ball at 100", 100, 10 << 16, 0, 0, 760},
        // 30 x 44 + 320 = 1640, and no more at 31.
        {"a ball coming at 30", 100, 30 << 16, 0, 0, 1640},
        {"a ball coming at 31 counts as 30", 100, 31 << 16, 0, 0, 1640},
        // 18 x 86 + 320 = 1868; 20 x 86 + 320 = 2040, held to 1920.
        {"a ball coming at 18", 58, 18 << 16, 0, 0, 1868},
        {"a ball coming at 20 is held to 1920", 58, 20 << 16, 0, 0, 1920},
        // w = 96 - 12 = 84: 10 x 84 + 320 = 1160; with a skill of 10, 20 x 84 + 640 = 2320, held to 1920.
        {"a ball at 60 is met fuller", 60, 10 << 16, 0, 0, 1160},
        {"never above 1920", 60, 20 << 16, 0, 0, 1920, 10},
        // Read as twice his speed, then rounded: 2 x 1.25 = 2.5, halves up to 3: 13 x 86 + 320 = 1438.
        {"his own speed counts twice, rounded", 58, 10 << 16, 0x14000, 0, 1438},
        {"a ball 47 off his head is headed", 58, 10 << 16, 0, 47, 1180},
        {"a ball 48 off his head is missed", 58, 10 << 16, 0, 48, kMissed},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = humanPlayer(ACT_HEADER, 2);
        // Facing 142 off the goal that his team attacks, from 500 across: the header turns him by the most he may,
        // 142, and so goes straight at that goal's line.
        const int32_t forward = who.team->side == 0 ? 1 : -1;
        standAt(who, Vec3{500, 0, 0}, forward > 0 ? 142 : 512 - 142);
        who.mover.velocity.length = each.hisSpeed;
        who.attributes->skill13 = each.heading;
        who.pendingstrike.contactTicks = 10;
        who.steptimer = 10;
        ball.kicker = nullptr;
        const Vec3 head = ANIM_ballpoint(who.anim);
        ball.position = Vec3{head.x + each.offHead, each.height, head.z};
        ball.position16 = toFixed(ball.position);
        ball.apexheight = each.height;
        ball.speed = each.ballSpeed;
        ACT_HEADER_handler(who);
        if (each.power == kMissed) {
            EXPECT_EQ(who.action, ACT_HEADER);
            EXPECT_EQ(who.actionstep, 3);
        } else {
            EXPECT_EQ(who.action, ACT_KICK) << "he heads it";
            EXPECT_EQ(who.pendingstrike.strikeKind, StrikeKind::Header);
            EXPECT_EQ(who.pendingstrike.vector.dx, 0);
            EXPECT_EQ(who.pendingstrike.vector.dz, each.power * forward);
        }
    }
}

}  // namespace
