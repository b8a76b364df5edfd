// When a presser close to the holder goes in for the ball, by his team's marking level and by who is driven by a
// human: on his own side the human is left to make the tackle, and a human holder who is kicking is often spared.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/press.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class GoingIn : public BallPlayTest {
protected:
    MatchPlayer& presser() { return player(1, 7); }
    MatchPlayer& teamMate() { return player(1, 8); }
    MatchPlayer& holder() { return player(0, kStriker); }

    // The holder (team 0) stands 40 behind the ball, the presser (team 1) 20 in front of it facing it: he is nearer
    // the ball than the holder, 20 from it, and the holder has had it long enough to be challenged at every level.
    // The holder has also kept it so long that nothing holds the presser off: he engages.
    void setUp(int32_t level) {
        startStillPlay();
        const Vec3 ballAt{0, 0, -200};
        BALL_place(ballAt);
        standAt(holder(), Vec3{0, 0, -240}, 0);
        const Vec3 presserAt{0, 0, -180};
        LOCO_placefacing(presser().mover, &presserAt, &ballAt);
        const Vec3 farOff{-600, 0, 600};
        standAt(teamMate(), farOff, 0);
        BALL_takepossession(holder(), false);
        advance(1);
        MatchTeam& team = matchteams[1];
        team.keyPlayer = &presser();
        team.markingMode = level;
        team.humancount = 0;
        matchteams[0].humancount = 0;
        matchteams[0].mostAdvanced = nullptr;
        enginestate.possessionticks = 100;
        enginestate.slowpossessionticks = 200;
        PLAYER_setaction(presser(), ACT_PRESS);
        presser().thinkdelay = 0;
        PRESS_setline(presser(), holder());
        PLAYER_setstep(presser(), 1);
    }
};

TEST_F(GoingIn, AComputerPresserLeavesTheTackleToHumansOnHisSide) {
    struct Row {
        const char* name;
        int32_t level;
        bool humanOnHisSide;
        int32_t humanMateFromBall;  // 0: no human team-mate near the ball
        bool goesIn;
    };
    const Row rows[] = {
        {"nobody human: he goes in", 0, false, 0, true},
        {"loosest marking with a human on his side: he holds off", 0, true, 0, false},
        {"tightest marking: he goes in whoever plays", 2, true, 0, true},
        {"middle marking, a human team-mate 864 from the ball: he holds off", 1, true, 864, false},
        {"middle marking, a human team-mate 865 from the ball: he goes in standing", 1, true, 865, true},
        {"middle marking, no human team-mate near the ball: he goes in standing", 1, true, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUp(row.level);
        ControlSlot& slot = controlslots[1];
        if (row.humanOnHisSide) matchteams[1].humancount = 1;
        if (row.humanMateFromBall != 0) {
            // Straight across from the ball, and nearer it than anyone else of his side but the presser: the rest
            // of his side stand on the far touchline.
            int32_t z = -1200;
            for (int which = 0; which < 11; ++which) {
                MatchPlayer& other = player(1, which);
                if (&other == &presser() || &other == &teamMate()) continue;
                standAt(other, Vec3{-(pitch.halfwidth - 16), 0, z += 100});
            }
            const Vec3 near{row.humanMateFromBall, 0, -200};
            LOCO_placefacing(teamMate().mover, &near, nullptr);
            ASSERT_EQ(teamMate().mover.toBall.length, row.humanMateFromBall);
            slot.player = &teamMate();
            teamMate().controlSlot = &slot;
        }
        const Vec3 targetBefore = presser().mover.target;
        presser().actionhandler(presser());
        EXPECT_EQ(presser().action != ACT_PRESS, row.goesIn) << "action " << static_cast<int32_t>(presser().action);
        if (row.goesIn && row.level == 1) {
            ASSERT_EQ(presser().action, ACT_CHALLENGE);
            EXPECT_EQ(CHAL_row(presser().actionarg1).kind, ChallengeMode::Standing) << "the move he goes in with";
        }
        if (!row.goesIn) {
            // Nothing more this tick: he does not even move on.
            EXPECT_EQ(presser().mover.target.x, targetBefore.x);
            EXPECT_EQ(presser().mover.target.z, targetBefore.z);
        }
        teamMate().controlSlot = nullptr;
        slot.player = nullptr;
    }
}

TEST_F(GoingIn, AHumanHolderWhoIsKickingIsSparedThreeTimesInFourAtTheLoosestMarking) {
    // One draw, its low two bits: anything but 0 spares him.
    struct Row {
        const char* name;
        int32_t level;
        bool kicking;
        bool spareDraw;
        bool goesIn;
        bool theirHuman = true;  // the holder's side has a human controller
    };
    const Row rows[] = {
        {"kicking, the draw spares him", 0, true, true, false},
        {"kicking, the draw does not", 0, true, false, true},
        {"not kicking: never spared", 0, false, true, true},
        {"middle marking: never spared", 1, true, true, true},
        {"tightest marking: never spared", 2, true, true, true},
        {"nobody human on his side: never spared", 0, true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUp(row.level);
        matchteams[0].humancount = row.theirHuman ? 1 : 0;
        if (row.kicking) holder().action = ACT_KICK;
        ASSERT_TRUE(drawsComeUp(row.spareDraw ? +[] { return (matchrandom() & 3) != 0; }
                                              : +[] { return (matchrandom() & 3) == 0; }));
        presser().actionhandler(presser());
        EXPECT_EQ(presser().action != ACT_PRESS, row.goesIn) << "action " << static_cast<int32_t>(presser().action);
    }
}

}  // namespace
