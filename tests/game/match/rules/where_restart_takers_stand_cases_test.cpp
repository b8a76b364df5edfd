// Where the taker of a corner, a goal kick or a throw-in goes to take it, measured from the restart spot.
#include <gtest/gtest.h>

#include "game/match/ball/set_piece_aim.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class WhereRestartTakersStand : public RulesTest {
protected:
    static MatchPlayer* withAction(ActionId action, int32_t fromStep) {
        for (MatchPlayer& each : matchplayers) {
            if (each.action == action && each.actionstep >= fromStep) return &each;
        }
        return nullptr;
    }
};

TEST_F(WhereRestartTakersStand, FromTheSpot) {
    struct Row {
        const char* name;
        int lastTouch;  // the team that put the ball out
        Vec3 out;
        ActionId action;
        int32_t fromStep;  // the step by which he has been sent there
        Vec3 offset;       // of his target from the restart spot
    };
    const Row rows[] = {
        // A corner taker stands 160 from the spot at the stand angle of its quadrant: 256 (towards +x) for x > 0,
        // -256 for x <= 0, at either end.
        {"a corner at +x, +z", 1, {900, 0, 2840}, ACT_SET_PIECE, 1, {160, 0, 0}},
        {"a corner at -x, +z", 1, {-900, 0, 2840}, ACT_SET_PIECE, 1, {-160, 0, 0}},
        {"a corner at -x, -z", 0, {-900, 0, -2840}, ACT_SET_PIECE, 1, {-160, 0, 0}},
        {"a corner at +x, -z", 0, {900, 0, -2840}, ACT_SET_PIECE, 1, {160, 0, 0}},
        // A goal kick: (+140, 0, +160) from a spot at positive z, (-140, 0, -160) otherwise.
        {"a goal kick at the -z end", 1, {900, 0, -2840}, ACT_GOAL_KICK, 3, {-140, 0, -160}},
        {"a goal kick at the +z end", 0, {900, 0, 2840}, ACT_GOAL_KICK, 3, {140, 0, 160}},
        // A throw-in: 64 further out than the spot.
        {"a throw-in at +x", 1, {2050, 0, 700}, ACT_THROW_IN, 1, {64, 0, 0}},
        {"a throw-in at -x", 1, {-2050, 0, 700}, ACT_THROW_IN, 1, {-64, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        touch(player(row.lastTouch, 3));
        putOut(row.out);
        ASSERT_TRUE(playUntil([&] { return withAction(row.action, row.fromStep) != nullptr; }, 30));
        const MatchPlayer& taker = *withAction(row.action, row.fromStep);
        const Vec3& spot = ball.restartspot;
        EXPECT_EQ(taker.mover.target.x - spot.x, row.offset.x);
        EXPECT_EQ(taker.mover.target.z - spot.z, row.offset.z);
    }
}

TEST_F(WhereRestartTakersStand, AndWhichWayTheyFace) {
    struct Row {
        const char* name;
        int lastTouch;
        Vec3 out;
        ActionId action;
        int32_t fromStep;
        int32_t facing;
    };
    const Row rows[] = {
        // Corner facings by quadrant: -256, 256, 256, -256. He keeps it: he has stopped looking round.
        {"a corner at +x, +z", 1, {900, 0, 2840}, ACT_SET_PIECE, 3, -256},
        {"a corner at -x, +z", 1, {-900, 0, 2840}, ACT_SET_PIECE, 3, 256},
        {"a corner at -x, -z", 0, {-900, 0, -2840}, ACT_SET_PIECE, 3, 256},
        {"a corner at +x, -z", 0, {900, 0, -2840}, ACT_SET_PIECE, 3, -256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        touch(player(row.lastTouch, 3));
        putOut(row.out);
        ASSERT_TRUE(playUntil([&] { return withAction(row.action, row.fromStep) != nullptr; }, 30));
        EXPECT_EQ(withAction(row.action, row.fromStep)->mover.desiredFacing, row.facing);
    }
}

TEST_F(WhereRestartTakersStand, AndWhereTheirAimStarts) {
    struct Row {
        const char* name;
        int lastTouch;
        Vec3 out;
        ActionId action;
        int32_t fromStep;  // the step after the one that starts the aim
        int32_t angle;
    };
    const Row rows[] = {
        // A corner's aim starts at the quadrant's facing angle; a goal kick's at 512 from a spot at positive z, else
        // 0; a throw-in's at 256 from negative x, else -255.
        {"a corner at +x, +z", 1, {900, 0, 2840}, ACT_SET_PIECE, 5, -256},
        {"a corner at -x, +z", 1, {-900, 0, 2840}, ACT_SET_PIECE, 5, 256},
        {"a corner at -x, -z", 0, {-900, 0, -2840}, ACT_SET_PIECE, 5, 256},
        {"a corner at +x, -z", 0, {900, 0, -2840}, ACT_SET_PIECE, 5, -256},
        {"a goal kick at the -z end", 1, {900, 0, -2840}, ACT_GOAL_KICK, 6, 0},
        {"a goal kick at the +z end", 0, {900, 0, 2840}, ACT_GOAL_KICK, 6, 512},
        {"a throw-in at +x", 1, {2050, 0, 700}, ACT_THROW_IN, 4, -255},
        {"a throw-in at -x", 1, {-2050, 0, 700}, ACT_THROW_IN, 4, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        touch(player(row.lastTouch, 3));
        putOut(row.out);
        ASSERT_TRUE(playUntil([&] { return withAction(row.action, row.fromStep) != nullptr; }, 60));
        EXPECT_EQ(setpieceaim.aimangle, row.angle);
    }
}

}  // namespace
