// Keeping a runner out of a penalty area, a drill's base spot, the stored mentality and the timing of the computer's
// substitution checks, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/management.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KeepClearCases : public MatchTest {
protected:
    KeepClearCases() { startMatch(); }
};

TEST_F(KeepClearCases, ARunnerIsStoppedAtTheEdgeOfTheBox) {
    const int32_t line = pitch.penaltyline;
    struct Row {
        const char* name;
        bool positiveEnd;
        Vec3 position, target;
        int32_t ballz;
        Vec3 after;
    };
    const Row rows[] = {
        {"running into the far box stops 32 short of its line",
         true,
         {0, 0, line - 40},
         {0, 0, line + 500},
         1000,
         {0, 0, line - 32}},
        {"a step that stays outside the box changes nothing",
         true,
         {0, 0, line - 100},
         {0, 0, line + 500},
         1000,
         {0, 0, line + 500}},
        {"with the ball in the other half nothing changes",
         true,
         {0, 0, line - 40},
         {0, 0, line + 500},
         -1000,
         {0, 0, line + 500}},
        {"the near box for the near end",
         false,
         {0, 0, -(line - 40)},
         {0, 0, -(line + 500)},
         -1000,
         {0, 0, -(line - 32)}},
        {"the rule for the far end leaves the near box alone",
         true,
         {0, 0, -(line - 40)},
         {0, 0, -(line + 500)},
         -1000,
         {0, 0, -(line + 500)}},
        {"from beside the box he is kept beside it",
         true,
         {1056, 0, line + 10},
         {500, 0, line + 10},
         1000,
         {1088, 0, line + 10}},
        {"and on the other side", true, {-1056, 0, line + 10}, {-500, 0, line + 10}, 1000, {-1088, 0, line + 10}},
        {"a step that stays beside the box changes nothing",
         true,
         {1056, 0, line + 10},
         {2000, 0, line + 10},
         1000,
         {2000, 0, line + 10}},
    };
    for (const Row& row : rows) {
        ball.position = {0, 0, row.ballz};
        Vec3 target = row.target;
        PITCH_keepoutofarea(row.positiveEnd, row.position, target);
        EXPECT_EQ(target, row.after) << row.name;
    }
}

TEST_F(KeepClearCases, AnUnknownMentalityIsStoredAsBalanced) {
    struct Row {
        int32_t given, stored;
    };
    const Row rows[] = {{0, 0}, {4, 4}, {5, 2}, {-1, 2}};
    for (const Row& row : rows) {
        TEAM_setmentality(matchteams[1], row.given);
        EXPECT_EQ(matchteams[1].mentality, row.stored) << row.given;
    }
}

class DrillBaseCases : public MatchTest {
protected:
    DrillBaseCases() {
        matchsettings.gametype = GameType::Training;
        loadMatch();
        PHASE_init(DrillType::FreeKick, {10, true}, {10, true});
    }
};

TEST_F(DrillBaseCases, AFreeKickDrillIsTakenFromOutsideTheBox) {
    const int32_t line = pitch.penaltyline;
    const int32_t edge = pitch.halfwidth - 16;
    struct Row {
        const char* name;
        Vec3 base, after;
    };
    const Row rows[] = {
        {"not in the defenders' half", {100, 0, -50}, {100, 0, 0}},
        {"not on the goal line", {100, 0, pitch.halflength}, {1056, 0, pitch.halflength - 16}},
        {"not past the touch line", {-3000, 0, 500}, {-edge, 0, 500}},
        {"deep in the box it moves beside it", {0, 0, line + 33}, {1056, 0, line + 33}},
        {"and keeps its side", {-20, 0, line + 100}, {-1056, 0, line + 100}},
        {"just inside the box it moves back to the line", {-10, 0, line + 10}, {-10, 0, line}},
        {"wide of the box it stays", {1200, 0, line + 10}, {1200, 0, line + 10}},
    };
    for (const Row& row : rows) {
        drillphase.drilltype = DrillType::FreeKick;
        enginestate.periodstartball = row.base;
        PHASE_placebase(0);
        EXPECT_EQ(enginestate.periodstartball, row.after) << row.name;
    }
}

TEST_F(DrillBaseCases, ACornerDrillIsTakenFromTheCornerAsked) {
    const int32_t w = pitch.halfwidth;
    const int32_t h = pitch.halflength;
    struct Row {
        const char* name;
        int32_t x;
        uint32_t bits;
        int32_t after;
    };
    const Row rows[] = {
        {"up asks for the left", 500, kControlUp, -w},
        {"down asks for the right", -500, kControlDown, w},
        {"nothing asked keeps the right", 500, 0, w},
        {"nothing asked keeps the left", -500, 0, -w},
        {"nothing asked from the middle is the left", 0, 0, -w},
    };
    for (const Row& row : rows) {
        drillphase.drilltype = DrillType::Corner;
        enginestate.periodstartball = {row.x, 0, 100};
        PHASE_placebase(row.bits);
        EXPECT_EQ(enginestate.periodstartball, (Vec3{row.after, 0, h})) << row.name;
    }
}

}  // namespace
