// A presser with no pressing role stops, and one still thinking does not give up his cover yet. The loosest marking
// never gives up; the tightest always does once its other conditions hold, so no draw decides a row here.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Role { Chaser, KeyPlayer, NoRole };

struct CoverRow {
    const char* name;
    Role role;
    int32_t marking;  // his team's marking level, 0..2
    Vec3 presser;
    Vec3 mate;  // the team-mate on the ball, or going for it
    bool keepsPressing;
    int32_t thinkDelay = 0;
};

class PressingAsCover : public BallPlayTest {};

TEST_F(PressingAsCover, StopsWithoutARoleAndGivesUpOnlyOnceHeHasThought) {
    // The loose ball lies at (0, 500); his own goal is at -z, so the way from its centre to the ball is straight up.
    // Distances are octagonal: |dx| + |dz| - min / 2.
    // The older pressing table shows the break-off by marking level, by his distance from the ball and by where the
    // mate stands; these rows are the steps before it, each beside a row that shows the same set-up otherwise.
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

        team.markingMode = row.marking;
        team.keyPlayer = row.role == Role::KeyPlayer ? &presser : &mate;
        team.chaser = row.role == Role::Chaser ? &presser : nullptr;
        team.goalSidePlayer = nullptr;
        PLAYER_setaction(presser, ACT_PRESS);
        presser.thinkdelay = row.thinkDelay;
        ASSERT_NE(presser.actionhandler, nullptr);
        presser.actionhandler(presser);

        EXPECT_EQ(presser.action == ACT_PRESS, row.keepsPressing);
    }
}

}  // namespace
