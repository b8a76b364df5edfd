#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/team_update.h"
#include "game/match/engine/vector_math.h"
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

// The wall's size and distance for each kind of spot are in the rules table; here, where its men stand.
TEST_F(Teams, StandTheWallOnTheLineOfTheShot) {
    // Against a central kick the second man of the wall stands on the line of the shot, the others beside him.
    const Vec3 spot{200, 0, -1800};
    award(PlayState::FreeKick, 1, spot);
    ASSERT_EQ(countIn(0, ACT_WALL), 4);
    for (const MatchPlayer* defender : home.onPitch()) EXPECT_TRUE(defender->isAvailable());
    const Vec3 onLine = pointatangle(spot, 560, vectordirection(spot, pitch.goalcentre[0]));
    int32_t besideLeft = 0;
    int32_t onTheLine = 0;
    for (const MatchPlayer* defender : home.onPitch()) {
        if (defender->action != ACT_WALL) continue;
        const Vec3& place = defender->mover.target;
        if (vectordistance(place, onLine) <= 2) ++onTheLine;
        if (place.x < onLine.x - 20) ++besideLeft;
    }
    EXPECT_EQ(onTheLine, 1);
    EXPECT_EQ(besideLeft, 1);

    // A kick from exactly a sixth of the width out is still aimed at the middle of the goal.
    const Vec3 edge{pitch.halfwidth / 6, 0, 1800};
    award(PlayState::FreeKick, 0, edge);
    const Vec3 first = pointatangle(edge, 560, vectordirection(edge, pitch.goalcentre[1]));
    EXPECT_TRUE(std::ranges::any_of(matchteams[1].onPitch(), [&](const MatchPlayer* defender) {
        return defender->action == ACT_WALL && vectordistance(defender->mover.target, first) <= 2;
    }));
}

// An order to the whole team passes over those already doing what it spares, and the one place it names.
TEST_F(Teams, OrdersPassOverThoseTheySpare) {
    for (MatchPlayer* each : home.onPitch()) each->action = ACT_STAND;
    player(0, 3).action = ACT_WALL;
    TEAM_setactions(home, ACT_POSITION, ACT_WALL, player(0, 5).position);
    for (MatchPlayer* each : home.onPitch()) {
        const bool spared = each == &player(0, 3) || each == &player(0, 5);
        const ActionId ordered = each->isGoalkeeper() ? ACT_KEEPER_READY : ACT_POSITION;  // as a keeper takes it
        EXPECT_EQ(each->action == ordered, !spared) << "number " << each->number;
    }
    EXPECT_EQ(player(0, 3).action, ACT_WALL);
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

// Everyone of both teams out of the way, far upfield of team 0, so that a test's few players decide its searches.
class TeamSearches : public Teams {
protected:
    void SetUp() override {
        Teams::SetUp();
        BALL_place({});
        for (int team = 0; team < kTeamCount; ++team) {
            for (int number = 1; number < kPlayersPerTeam; ++number) put(team, number, {-1900, 0, 2700 - 10 * number});
        }
    }

    static void put(int team, int number, const Vec3& at) {
        PLAYER_place(player(team, number), at);
        matchclock.ticks += 11;  // so that the pair distances are measured afresh
    }
};

TEST_F(TeamSearches, TakeTheFirstOfEquals) {
    put(0, 3, {500, 0, 0});
    put(0, 4, {500, 0, 0});
    EXPECT_EQ(SIDE_nearest({}, home, kNobody), &player(0, 3));
    EXPECT_EQ(SIDE_nearesttoball(home, kGoalkeeperPlace), &player(0, 3));
}

TEST_F(TeamSearches, WeighTheBallDistanceByTheAngleOffTheLineFromGoalToBall) {
    // Straight between the goal and the ball, beside the ball, and beyond it with his back to the goal.
    put(0, 5, {0, 0, -400});
    put(0, 6, {399, 0, 0});
    for (const auto& [beyond, best] : {std::pair{110, 5}, {108, 7}}) {
        put(0, 7, {0, 0, beyond});
        EXPECT_EQ(SIDE_bestfacing(home, kNobody), &player(0, best)) << beyond;
    }
    player(0, 7).controlSlot = &controlslots[0];
    EXPECT_EQ(SIDE_bestfacing(home, kNobody), &player(0, 5));
    player(0, 7).controlSlot = nullptr;
    EXPECT_EQ(SIDE_bestfacingor({}, home, kNobody), &player(0, 7));
    home.playerCount = 1;
    EXPECT_EQ(SIDE_bestfacingor({}, home, kNobody), nullptr);
}

TEST_F(TeamSearches, FollowTheBallOrWhereAHighBallWillDrop) {
    enginestate.sideorder = home.index;
    put(0, 5, {1000, 0, 1000});
    put(0, 6, {-1000, 0, -1000});
    ball.target = {1000, 0, 1000};
    ball.highdropposition = {-1000, 0, -1000};
    ball.highdropstep = 10;
    struct Case {
        const char* name;
        int32_t apex;
        int32_t nowstep;
        int nearest;
    };
    constexpr Case kCases[] = {{"high, early in its flight", kHighDropHeight + 1, 4, 6},
                               {"at heading height", kHighDropHeight, 4, 5},
                               {"halfway to its drop", kHighDropHeight + 1, 5, 5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.apexheight = c.apex;
        ball.nowstep = c.nowstep;
        matchclock.ticks += 11;
        TEAM_update(home);
        EXPECT_EQ(home.nearestToPlay, &player(0, c.nearest));
    }
    EXPECT_EQ(home.lastDefender, &player(0, 6));
    EXPECT_EQ(home.mostAdvanced, &player(0, 1));

    // The man who has just taken a restart is not the one to chase the ball.
    ball.apexheight = 0;
    EXPECT_EQ(home.nearestNotBusy, &player(0, 5));
    enginestate.lastRestartKicker = &player(0, 5);
    matchclock.ticks += 11;
    TEAM_update(home);
    EXPECT_NE(home.nearestNotBusy, &player(0, 5));
    EXPECT_NE(home.nearestNotBusy, nullptr);
}

TEST_F(TeamSearches, KnowWhetherTheyHaveTheBallAfterTheirOwnTurn) {
    enginestate.sideorder = home.index;
    BALL_takepossession(player(0, 1), false);
    TEAM_update(home);
    EXPECT_TRUE(home.inPossession());
    BALL_takepossession(player(1, 1), false);
    enginestate.sideorder = 1 - home.index;
    TEAM_update(home);
    EXPECT_TRUE(home.inPossession());
    enginestate.sideorder = home.index;
    TEAM_update(home);
    EXPECT_FALSE(home.inPossession());
}

TEST_F(Teams, ScatterRunSlotsInTwoRowsBeforeTheGoalTheyAttack) {
    for (const int team : {0, 1}) {
        SCOPED_TRACE(team);
        MatchTeam& side = matchteams[team];
        const int32_t sign = side.forward();
        seedmatchrandom(40 + team);
        for (int draw = 0; draw < 10; ++draw) matchrandom();
        const uint32_t afterTenDraws = MATCH_randstate();
        seedmatchrandom(40 + team);
        TEAM_buildrunslots(side);
        EXPECT_EQ(MATCH_randstate(), afterTenDraws);

        const auto& slots = side.runSlots;
        const std::array<int32_t, 5> lanes = {-768, 768, 0, -384, 384};
        // The goal area's front less a row and a half of 216, scattered over a row's depth towards the goal.
        const int32_t firstRow = sign * (2544 - 216) - sign * 108;
        for (int lane = 0; lane < 5; ++lane) {
            EXPECT_EQ(slots[lane].x, lanes[lane]);
            EXPECT_EQ(slots[lane + 5].x, lanes[lane]);
            EXPECT_GE(slots[lane].z, firstRow);
            EXPECT_LT(slots[lane].z, firstRow + 216);
            EXPECT_GE(slots[lane + 5].z, slots[0].z + sign * 108);
            EXPECT_LT(slots[lane + 5].z, slots[0].z + sign * 108 + 216);
        }
        EXPECT_EQ(slots[10], (Vec3{0, 0, sign * (2544 - 432)}));
    }
}

TEST_F(Teams, MarkTheKeeperAsRunningFreeOnlyAfterHeHasHeldTheBall) {
    MatchTeam& away = matchteams[1];
    MatchPlayer& keeper = player(0, 0);
    struct Case {
        const char* name;
        MatchPlayer* player;
        bool taking;
        MatchPlayer* lastHolder;
        StrikeKind kick;
        int32_t held;
        bool before, after, opponentsAfter;
    };
    const Case kCases[] = {
        {"an outfield player takes it", &player(0, 5), true, nullptr, StrikeKind::Shot, 0, false, true, false},
        {"the keeper picks up a loose ball", &keeper, true, nullptr, StrikeKind::Shot, 0, true, false, false},
        {"the keeper takes it from a player", &keeper, true, &player(1, 5), StrikeKind::Shot, 0, true, true, false},
        {"the keeper kicks it after holding it", &keeper, false, nullptr, StrikeKind::Shot, 61, false, true, true},
        {"the keeper kicks it at once", &keeper, false, nullptr, StrikeKind::Shot, 60, false, false, true},
        {"a header clears both", &player(0, 5), false, nullptr, StrikeKind::Header, 0, true, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        home.keepermark = c.before;
        away.keepermark = true;
        ball.lastholder = c.lastHolder;
        ball.kickkind = c.kick;
        c.player->steptimer = c.held;
        TEAM_keepermark(*c.player, c.taking);
        EXPECT_EQ(home.keepermark, c.after);
        EXPECT_EQ(away.keepermark, c.opponentsAfter);
    }
}

// On every other turn of his team an odd-numbered player looks round for the opponents beside him before he
// finds space; an even-numbered one never does.
TEST_F(Teams, LookRoundForOpponentsOnlyOddNumbersOnAlternateTurns) {
    enginestate.sideorder = home.index;
    home.teamflags.set(TeamFlag::InPossession);
    PLAYER_place(player(0, 5), Vec3{0, 0, 1500});
    BALL_place({0, 0, 1500});
    BALL_takepossession(player(0, 5), false);
    constexpr struct {
        int number;
        bool toggled;
        bool looks;
    } kCases[] = {{7, true, true}, {8, true, false}, {7, false, false}, {9, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << (c.toggled ? ", looking turn" : ""));
        MatchPlayer& runner = player(0, c.number);
        ASSERT_EQ(runner.number, c.number);
        PLAYER_place(runner, Vec3{1200, 0, 0});
        std::array<Vec3, 2> targets;
        for (const bool besideHim : {false, true}) {
            PLAYER_place(player(1, 6), besideHim ? Vec3{1260, 0, -60} : Vec3{-1900, 0, 2700});
            clearpaircache();
            seedmatchrandom(5);
            home.openSpaceToggle = !c.toggled;
            TEAM_openspace(home);
            targets[besideHim] = runner.movetarget;
        }
        EXPECT_EQ(targets[0] != targets[1], c.looks);
        PLAYER_place(runner, Vec3{-1500, 0, -2000});
    }
}

// Looking round, a player takes the nearest opponents between him and his own goal on each side of him, and hands
// them to the free point as the team sees the pitch: the team attacking -z has its own -x towards +x. Two goal-side
// of him at bearings -361 and 436 of 1024 from the way he attacks leave a gap of 797, so he goes the distance (3/8 of
// his 2134 from the ball, halved: 400) along -361 + 398 = 37: (90, 390) ahead of him, turned half round for the team
// attacking -z.
TEST_F(Teams, LookForSpacePastTheOpponentsBesideThemAsTheirTeamSeesThePitch) {
    for (const int attacker : {0, 1}) {
        MatchTeam& team = matchteams[attacker];
        const int32_t turn = team.forward();
        SCOPED_TRACE(turn > 0 ? "attacking +z" : "attacking -z");
        for (MatchPlayer& each : matchplayers) PLAYER_place(each, Vec3{2700, 0, -2700 + 200 * each.number});
        MatchPlayer& runner = player(attacker, 7);
        MatchPlayer& holder = player(attacker, 5);
        PLAYER_place(runner, Vec3{0, 0, 0});
        PLAYER_place(holder, Vec3{0, 0, 2134 * turn});
        PLAYER_place(player(1 - attacker, 5), Vec3{-400 * turn, 0, -300 * turn});
        PLAYER_place(player(1 - attacker, 6), Vec3{200 * turn, 0, -400 * turn});
        BALL_place(holder.pos());
        BALL_takepossession(holder, false);
        enginestate.sideorder = team.index;
        team.teamflags.set(TeamFlag::InPossession);
        team.openSpaceToggle = false;
        clearpaircache();

        TEAM_openspace(team);

        EXPECT_LE(std::abs(runner.movetarget.x - 90 * turn), 3) << runner.movetarget.x;
        EXPECT_LE(std::abs(runner.movetarget.z - 390 * turn), 3) << runner.movetarget.z;
    }
}

TEST_F(Teams, LookForSpaceButKeepTheirPlaceWhenPlayingOutOfDefence) {
    enginestate.sideorder = home.index;
    home.teamflags.set(TeamFlag::InPossession);
    PLAYER_place(player(0, 2), Vec3{-300, 0, -1500});
    PLAYER_place(player(0, 9), Vec3{300, 0, 900});
    for (const auto& [ballZ, backStays] : {std::pair{-1400, true}, {-900, false}}) {
        SCOPED_TRACE(ballZ);
        const bool looked = home.openSpaceToggle;
        BALL_place({0, 0, ballZ});
        PLAYER_place(player(0, 5), Vec3{0, 0, ballZ});
        BALL_takepossession(player(0, 5), false);
        matchclock.ticks += 11;
        TEAM_openspace(home);
        EXPECT_EQ(player(0, 2).movetarget == player(0, 2).pos(), backStays);
        EXPECT_NE(player(0, 9).movetarget, player(0, 9).pos());
        EXPECT_NE(home.openSpaceToggle, looked);
    }
    // Not on the other team's turn.
    player(0, 9).movetarget = {};
    enginestate.sideorder = 1 - home.index;
    const bool looked = home.openSpaceToggle;
    TEAM_openspace(home);
    EXPECT_EQ(player(0, 9).movetarget, Vec3{});
    EXPECT_EQ(home.openSpaceToggle, looked);
}
