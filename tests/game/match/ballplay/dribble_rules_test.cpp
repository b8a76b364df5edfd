// Running with the ball as the dribbling rules state them: when the dribble ends, how a high ball is waited for, how
// a human's stick is bent away from the lines.
#include <gtest/gtest.h>

#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class DribbleRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        for (MatchTeam& team : matchteams) {
            team.runner = nullptr;
            team.caller = nullptr;
        }
    }
    static MatchPlayer& me() { return player(0, 7); }
    // He stands `gap` behind the ball, which is at (x, height, z); he has it.
    static void onTheBall(int32_t x, int32_t z, int32_t gap, int32_t height = 0) {
        standAt(me(), Vec3{x, 0, z - gap});
        ball.position = Vec3{x, height, z};
        ball.holder = &me();
        ball.flags.clear(BallFlag::Held);
        me().mover.toBall.length = gap;
        me().mover.previousBallDistance = gap;
        me().mover.ballAngle = 0;
        PLAYER_setaction(me(), ACT_DRIBBLE, {.force = true});
    }
};

enum class Line { RightTouch, LeftTouch, FarGoal, Open };

// A human's wanted direction near a line is bent so that he runs along it rather than over it.
TEST_F(DribbleRulesTest, TheStickIsBentAlongTheLines) {
    struct Row {
        const char* name;
        Line line;
        int32_t stick;
        int32_t expected;  // 1024ths of a turn
    };
    const Row rows[] = {
        {"towards the right touchline from up the pitch", Line::RightTouch, 40, -14},
        {"towards the right touchline from down the pitch", Line::RightTouch, 450, 526},
        {"along the right touchline, away from it", Line::RightTouch, -100, -100},
        {"towards the left touchline from up the pitch", Line::LeftTouch, -40, 14},
        {"towards the left touchline from down the pitch", Line::LeftTouch, -450, 498},
        {"towards the far goal line from the right", Line::FarGoal, 200, 270},
        {"towards the far goal line from the left", Line::FarGoal, -200, -270},
        {"in open grass nothing is bent", Line::Open, 40, 40},
    };
    for (const Row& row : rows) {
        SetUp();
        int32_t x = 0;
        int32_t z = 0;
        switch (row.line) {
            case Line::RightTouch: x = pitch.halfwidth - 50; break;
            case Line::LeftTouch: x = 50 - pitch.halfwidth; break;
            case Line::FarGoal:
                x = pitch.goalareahalfwidth + 100;
                z = pitch.halflength - 50;
                break;
            case Line::Open: break;
        }
        onTheBall(x, z, 30);
        ControlSlot& slot = controlslots[0];
        slot.analogue = true;
        slot.magnitude = 65536;
        slot.direction = row.stick;
        slot.stick = StickDirection{1, 0, 1};  // pushed
        me().controlSlot = &slot;
        me().stickOffset = Vec3{};
        ACT_DRIBBLE_handler(me());
        const int32_t got = dribblestate.direction.angle;
        // One unit either way for the rounding of the stick offset, which is not bent.
        EXPECT_NEAR(((got - row.expected + 512) & 1023) - 512, 0, row.line == Line::Open || row.stick == -100 ? 1 : 0)
            << row.name << ": " << got;
        EXPECT_GT(dribblestate.direction.length, 0) << row.name;
        me().controlSlot = nullptr;
    }
}

// A goalkeeper with the ball at his feet and no control slot hands it on as team AI distributes; a human's keeper
// dribbles like anybody else.
TEST_F(DribbleRulesTest, AComputersKeeperDistributesTheBallAHumansDribbles) {
    struct Row {
        const char* name;
        bool human;
        ActionId action;
    };
    const Row rows[] = {{"the computer's keeper", false, ACT_KICK}, {"a human's keeper", true, ACT_DRIBBLE}};
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& keeper = player(0, 0);
        standAt(keeper, Vec3{0, 0, -2000});
        ball.position = Vec3{0, 0, -1970};
        ball.holder = &keeper;
        ball.flags.clear(BallFlag::Held);
        keeper.mover.toBall.length = 30;
        keeper.mover.previousBallDistance = 30;
        keeper.controlSlot = row.human ? &controlslots[0] : nullptr;
        PLAYER_setaction(keeper, ACT_DRIBBLE, {.force = true});
        ACT_DRIBBLE_handler(keeper);
        EXPECT_EQ(keeper.action, row.action) << row.name;
        keeper.controlSlot = nullptr;
    }
}

}  // namespace
