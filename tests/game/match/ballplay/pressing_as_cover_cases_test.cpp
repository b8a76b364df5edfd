// Who keeps pressing: only the key player, the goal-side player and the chaser, and only in open play; when a presser
// who is not the key player breaks off to leave the ball to him; and that only the key player goes after a loose ball.
// The loosest marking never breaks off; the tightest always does once its other conditions hold, so no draw decides a
// row here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Role { Chaser, KeyPlayer, GoalSide, NoRole };

constexpr int32_t kAsPlaced = -1;

struct CoverRow {
    const char* name;
    Role role;
    int32_t marking;  // his team's marking level, 0..2
    Vec3 presser;
    Vec3 mate;  // the team-mate on the ball, or going for it
    bool keepsPressing;
    int32_t thinkDelay = 0;
    int32_t keyAngle = kAsPlaced;  // the key player's direction to the ball, where no spot gives it exactly
    bool noKey = false;
    PlayState state = PlayState::InPlay;
};

class PressingAsCover : public BallPlayTest {};

TEST_F(PressingAsCover, StopsWithoutARoleOrOutOfOpenPlayAndGivesUpOnlyOnceHeHasThought) {
    // The loose ball lies at (0, 500); his own goal is at -z, so the way from its centre to the ball is straight up.
    // Distances are octagonal: |dx| + |dz| - min / 2.
    // The mate is the key player unless the presser is. A mate on the ball's line from the goal (within 56 of it)
    // covers him while the mate is less than 480 from the ball; a mate off it only while the presser is within 256
    // of him and the mate less than 256 from the ball. Covered, he breaks off when more than 192 from the ball.
    const CoverRow rows[] = {
        // Mate 150 from the ball, 200 from him; he is 150 + 200 - 75 = 275 from the ball.
        {"next to a mate on the ball, far from it, tight marking: gives up",
         Role::Chaser,
         2,
         {-150, 0, 300},
         {-150, 0, 500},
         false},
        // A computer player still thinking does nothing more this tick, so he cannot give up yet either.
        {"still thinking, he does not give up yet", Role::Chaser, 2, {-150, 0, 300}, {-150, 0, 500}, true, 5},
        // He at (-600, 500), 600 from the ball, with the loosest marking: as the chaser he goes on.
        {"the chaser keeps pressing", Role::Chaser, 0, {-600, 0, 500}, {0, 0, 20}, true},
        {"the same player with no pressing role stops", Role::NoRole, 0, {-600, 0, 500}, {0, 0, 20}, false},
        {"even the key player stops once play has stopped",
         Role::KeyPlayer,
         0,
         {-600, 0, 500},
         {0, 0, 20},
         false,
         0,
         kAsPlaced,
         false,
         PlayState::ThrowIn},
        {"the goal-side player keeps pressing, but does not run for the ball",
         Role::GoalSide,
         0,
         {-600, 0, 500},
         {0, 0, 20},
         true},
        // The mate at (0, 400) is 100 below the ball, straight on its line.
        {"192 from the ball he stays on", Role::Chaser, 2, {-192, 0, 500}, {0, 0, 400}, true},
        {"193 from the ball he breaks off", Role::Chaser, 2, {-193, 0, 500}, {0, 0, 400}, false},
        {"a team that never breaks off stays on at 193", Role::Chaser, 0, {-193, 0, 500}, {0, 0, 400}, true},
        {"without a key player nobody covers him",
         Role::Chaser,
         2,
         {-193, 0, 500},
         {0, 0, 400},
         true,
         0,
         kAsPlaced,
         true},
        {"the mate on the line 479 from the ball covers him", Role::Chaser, 2, {-600, 0, 500}, {0, 0, 21}, false},
        {"480 from the ball he does not", Role::Chaser, 2, {-600, 0, 500}, {0, 0, 20}, true},
        {"the mate 56 off the line covers him", Role::Chaser, 2, {-600, 0, 500}, {0, 0, 400}, false, 0, 56},
        {"57 off the line he does not", Role::Chaser, 2, {-600, 0, 500}, {0, 0, 400}, true, 0, 57},
        // The mate off the line, 200 from him; the presser 255 + 200 - 100 = 355 from the ball.
        {"a mate beside him 255 from the ball covers him", Role::Chaser, 2, {255, 0, 300}, {255, 0, 500}, false},
        {"256 from the ball he does not", Role::Chaser, 2, {256, 0, 300}, {256, 0, 500}, true},
        // The mate 200 from the ball, off its line; the presser straight below him, more than 192 from the ball.
        {"a mate 256 from him covers him", Role::Chaser, 2, {200, 0, 244}, {200, 0, 500}, false},
        {"257 from him he does not", Role::Chaser, 2, {200, 0, 243}, {200, 0, 500}, true},
        // The mate 100 from the ball on its line: the key player is nobody's second man.
        {"the key player never breaks off, and chases the loose ball",
         Role::KeyPlayer,
         2,
         {-193, 0, 500},
         {0, 0, 400},
         true},
    };
    for (const CoverRow& row : rows) {
        SCOPED_TRACE(row.name);
        startStillPlay();
        const int us = matchteams[0].side == 0 ? 0 : 1;
        MatchTeam& team = matchteams[us];
        MatchPlayer& presser = player(us, 7);
        MatchPlayer& mate = player(us, 8);
        int32_t z = -1200;
        for (MatchPlayer& each : matchplayers) {
            if (&each == &presser || &each == &mate) continue;
            standAt(each, Vec3{-(pitch.halfwidth - 16), 0, z});
            z += 100;
        }
        standAt(presser, row.presser);
        standAt(mate, row.mate);
        BALL_place(Vec3{0, 0, 500});
        advance(1);
        ASSERT_EQ(presser.pos(), row.presser);

        enginestate.playstate = row.state;
        team.markingMode = row.marking;
        team.keyPlayer = row.noKey ? nullptr : row.role == Role::KeyPlayer ? &presser : &mate;
        if (row.keyAngle != kAsPlaced) mate.mover.ballAngle = row.keyAngle;
        team.chaser = row.role == Role::Chaser ? &presser : nullptr;
        team.goalSidePlayer = row.role == Role::GoalSide ? &presser : nullptr;
        PLAYER_setaction(presser, ACT_PRESS);
        presser.thinkdelay = row.thinkDelay;
        presser.mover.flags = 0;
        presser.mover.target = row.presser;  // so that a run for the ball shows, waypoint or not
        ASSERT_NE(presser.actionhandler, nullptr);
        presser.actionhandler(presser);

        EXPECT_EQ(presser.action == ACT_PRESS, row.keepsPressing);
        // With nobody on the ball only the key player runs after it. A still ball: where it will be met is where it
        // lies.
        const bool runsForTheBall = row.role == Role::KeyPlayer && row.keepsPressing;
        EXPECT_EQ((presser.mover.flags & kMoverWaypointActive) != 0, runsForTheBall);
        const Vec3& heading = presser.mover.activeTarget();
        EXPECT_EQ(std::abs(heading.x) <= 8 && std::abs(heading.z - 500) <= 8, runsForTheBall)
            << "heading for (" << heading.x << ", " << heading.z << ")";
    }
}

}  // namespace
