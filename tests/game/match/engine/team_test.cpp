#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/team_update.h"
#include "tests/support/match/match_fixture.h"

class Teams : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    static int countIn(int team, ActionId action) {
        return static_cast<int>(std::ranges::count(matchteams[team].onPitch(), action, &MatchPlayer::action));
    }

    static void award(PlayState restart, int team, const Vec3& spot) {
        for (MatchPlayer& each : matchplayers) PLAYER_place(each, PlayState::KickOff);
        ball.restartspot = spot;
        enginestate.restartstate = restart;
        ENG_setplaystate(restart, team);
    }

    MatchTeam& home = matchteams[0];
};

TEST_F(Teams, GiveEachRestartToExactlyOneTaker) {
    struct Case {
        PlayState restart;
        Vec3 spot;
        ActionId action;
        bool byKeeper;
    };
    constexpr Case kCases[] = {
        {PlayState::KickOff, {}, ACT_KICKOFF, false},
        {PlayState::ThrowIn, {2072, 0, 300}, ACT_THROW_IN, false},
        {PlayState::Corner, {2024, 0, 2804}, ACT_SET_PIECE, false},
        {PlayState::GoalKick, {464, 0, -2576}, ACT_GOAL_KICK, true},
        {PlayState::Penalty, {0, 0, 2256}, ACT_PENALTY_KICK, false},
        {PlayState::FreeKick, {0, 0, 1500}, ACT_SET_PIECE_2, false},
        {PlayState::FreeKick, {0, 0, -2200}, ACT_SET_PIECE_2, true},
    };
    for (const bool takersNamed : {true, false}) {
        if (!takersNamed) home.teamsheet.takers.fill(kNobody);
        for (const Case& c : kCases) {
            SCOPED_TRACE(static_cast<int>(c.restart));
            award(c.restart, 0, c.spot);
            EXPECT_EQ(countIn(0, c.action), 1);
            EXPECT_EQ(countIn(1, c.action), 0);
            EXPECT_EQ(player(0, 0).action == c.action, c.byKeeper);
            EXPECT_EQ(countIn(0, ACT_KICKOFF_PARTNER), c.restart == PlayState::KickOff);
            EXPECT_EQ(countIn(1, ACT_KEEPER_PENALTY), c.restart == PlayState::Penalty);
        }
    }
    home.playerCount = 1;
    award(PlayState::KickOff, 0, {});
    EXPECT_EQ(player(0, 0).action, ACT_KICKOFF);
}

TEST_F(Teams, BuildAWallToSuitTheDanger) {
    for (const auto& [spot, size] : {std::pair{Vec3{200, 0, 1800}, 4}, {{1200, 0, 1900}, 3}, {{0, 0, 900}, 0}}) {
        award(PlayState::FreeKick, 0, spot);
        EXPECT_EQ(countIn(1, ACT_WALL), size);
        for (const MatchPlayer* defender : matchteams[1].onPitch()) {
            EXPECT_TRUE(defender->isAvailable());
            if (defender->action != ACT_WALL) continue;
            EXPECT_NEAR(vectorlength3(spot, defender->mover.target), 565, 12);
            EXPECT_GT(defender->mover.target.z, spot.z);
        }
    }
}

TEST_F(Teams, SearchesPassOverThoseWhoCannotBeUsed) {
    const Vec3 point{1800, 0, 2400};
    for (const int number : {0, 1, 2, 3, 4}) PLAYER_place(player(0, number), point - Vec3{0, 0, 10 * number});
    player(0, 1).playerflags.set(PlayerFlag::Down);
    home.caller = &player(0, 2);
    player(0, 3).controlSlot = &controlslots[0];

    EXPECT_EQ(SIDE_nearest(point, home, kNobody), &player(0, 0));
    EXPECT_EQ(SIDE_nearest(point, home, kGoalkeeperPlace), &player(0, 2));
    EXPECT_EQ(SIDE_nearesttargetall(point, home, kGoalkeeperPlace), &player(0, 1));
    EXPECT_EQ(SIDE_nearestplayer(point, home, player(0, 3).position, true), &player(0, 3));
    EXPECT_EQ(SIDE_nearestcontrollable(point, home, kNobody), &player(0, 4));
    home.playerCount = 0;
    EXPECT_EQ(SIDE_nearestcontrollable(point, home, kNobody), nullptr);
}

TEST_F(Teams, KeepTheirChaserUntilAnotherIsClearlyBetterPlaced) {
    BALL_place({1500, 0, 2000});
    enginestate.sideorder = home.index;
    home.chaser = &player(0, 5);
    PLAYER_place(player(0, 6), Vec3{1500, 0, 2100});
    for (const auto& [apart, chaser] : {std::pair{128, 5}, {129, 6}}) {
        PLAYER_place(player(0, 5), Vec3{1500, 0, 2100 + apart});
        matchclock.ticks += 11;
        TEAM_update(home);
        EXPECT_EQ(home.chaser, &player(0, chaser));
        EXPECT_EQ(home.keyPlayer, home.chaser);
    }
    // Both are upfield of the ball, so a man between it and the goal marks it instead.
    EXPECT_LT(home.goalSidePlayer->pos().z, ball.position.z);
}

TEST_F(Teams, PassControlsAroundWithoutLosingOne) {
    ENG_bindcontrolslot(0, 0, 0, 1);
    ENG_bindcontrolslot(1, 0, 0, 3);
    ENG_bindcontrolslot(kControlSlotCount, 0, 0, 1);
    EXPECT_EQ(home.humancount, 2);
    EXPECT_EQ(controlslots[1].gestures.controlSet, 3);
    EXPECT_FALSE(home.setup().computercontrolled);

    MatchPlayer& farthest = *controlslots[1].player;
    PLAYER_place(farthest, Vec3{2000, 0, 2800});
    SIDE_takecontrol(player(0, 1));
    EXPECT_EQ(controlslots[1].player, &player(0, 1));
    EXPECT_FALSE(farthest.isHuman());

    resetmatch(2);
    EXPECT_EQ(player(0, 1).controlSlot, &controlslots[1]);
    ENG_bindcontrolslot(0, 1, 0, 1);
    ENG_bindcontrolslot(1, kNoTeam, 0, 0);
    EXPECT_EQ(home.humancount, 0);
    EXPECT_TRUE(home.setup().computercontrolled);
    EXPECT_EQ(matchteams[1].humancount, 1);
}

TEST_F(Teams, AreKeptOutOfThePenaltyAreaFromFrontAndSide) {
    const Vec3 onLine{0, 0, pitch.penaltyline};
    EXPECT_FALSE(PITCH_inpenaltyarea(onLine));
    EXPECT_TRUE(PITCH_inarea(1, onLine) && !PITCH_inarea(0, onLine));

    BALL_place(pitch.penaltyspot[1]);
    Vec3 target{100, 0, 2500};
    PITCH_keepoutofarea(true, onLine - Vec3{0, 0, 40}, target);
    EXPECT_EQ(target, (Vec3{100, 0, pitch.penaltyline - 32}));
    target = {100, 0, 2500};
    PITCH_keepoutofarea(true, {1100, 0, 2500}, target);
    EXPECT_EQ(target, (Vec3{1088, 0, 2500}));
}
