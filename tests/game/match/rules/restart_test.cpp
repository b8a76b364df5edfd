#include <vector>

#include "game/match/engine/drills.h"
#include "game/match/engine/event_log.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using Restarts = RulesTest;

// Seen with the home team attacking +z; the second half turns every point round.
struct BallOutCase {
    const char* name;
    int lastTouch;
    Vec3 out;
    PlayState restart;
    int team;
    Vec3 spot;
};

constexpr BallOutCase kBallOutCases[] = {
    {"right touch line", 0, {2050, 0, 700}, PlayState::ThrowIn, 1, {2082, 0, 700}},
    {"far beyond the left touch line", 1, {-2200, 30, -900}, PlayState::ThrowIn, 0, {-2104, 0, -900}},
    {"home team shoots wide", 0, {700, 0, 2840}, PlayState::GoalKick, 1, {464, 0, 2576}},
    {"away team shoots wide", 1, {-1500, 0, -2840}, PlayState::GoalKick, 0, {-464, 0, -2576}},
    {"away team puts it behind", 1, {-700, 0, 2840}, PlayState::Corner, 0, {-2024, 0, 2804}},
    {"home team puts it behind", 0, {1500, 0, -2840}, PlayState::Corner, 1, {2024, 0, -2804}},
};

Vec3 inHalf(uint32_t period, const Vec3& point) {
    return period == 0 ? point : Vec3{-point.x, point.y, -point.z};
}

TEST_F(Restarts, GoToTheRightTeamAndSpotAndAreTaken) {
    for (const uint32_t period : {0, 1}) {
        for (const BallOutCase& each : kBallOutCases) {
            SCOPED_TRACE(testing::Message() << each.name << " in period " << period);
            kickOff(period);
            touch(player(each.lastTouch, 3));
            putOut(inHalf(period, each.out));
            advance(2);
            EXPECT_EQ(enginestate.playstate, each.restart);
            EXPECT_EQ(enginestate.playstateteam, each.team);
            EXPECT_EQ(ball.restartspot, inHalf(period, each.spot));
            ASSERT_TRUE(playResumes(30));
            EXPECT_EQ(ball.kicker->team->index, each.team);
        }
    }
}

TEST_F(Restarts, AreTakenForAnIdleHumanAfterHalfAMinute) {
    const auto setPieces = homeSetPieces();
    std::vector<Stoppage> restarts(setPieces.begin(), setPieces.end());
    restarts.push_back({"kick-off", [] { score(1); }});
    for (const auto& [name, stopPlay] : restarts) {
        SCOPED_TRACE(name);
        kickOff();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        stopPlay();
        EXPECT_FALSE(playResumes(30));
        ASSERT_TRUE(playResumes(30));
        EXPECT_EQ(ball.kicker->team->index, 0);
    }
}

TEST_F(Restarts, AreNotLostToAnOffenceThatIsNotGiven) {
    kickOff();
    touch(player(0, 3));
    putOut({2050, 0, 700});
    advance(2);
    RULES_reportfoul(FoulKind::Offside, &player(1, 9), nullptr, std::nullopt, false);
    RULES_event(RulesEvent::Offside, 0);
    foul(player(1, 3), FoulKind::Plain, {});
    EXPECT_EQ(enginestate.playstateteam, 1);
    EXPECT_TRUE(playResumes(30));
}

TEST_F(Restarts, GoalsAreCreditedByTheLastRealTouch) {
    const Vec3 net = {0, 0, 2850};
    kickOff();
    touch(player(0, 9));
    touch(player(1, 0));
    ball.kickvalue = KickValue::Rebound;
    putOut(net, true);
    EXPECT_EQ(enginestate.scorer, &player(0, 9));
    ASSERT_TRUE(playResumes());
    EXPECT_EQ(ball.kicker->team->index, 1);

    touch(player(1, 2));
    putOut(net, true);
    EXPECT_EQ(enginestate.ownGoalPlayer, &player(1, 2));
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{2, 0}));
    ASSERT_TRUE(playResumes());

    touch(player(0, 4));
    enginestate.previousplaystate = PlayState::ThrowIn;
    enginestate.throwInTaker = &player(0, 4);
    putOut(net, true);
    EXPECT_EQ(enginestate.restartstate, PlayState::GoalKick);
    EXPECT_EQ(matchlog.score[0], 2u);
}

TEST_F(Restarts, EveryDrillGoesOnFromAttemptToAttempt) {
    matchsettings.gametype = GameType::Training;
    for (const DrillType type : {DrillType::Corner, DrillType::FreeKick, DrillType::OpenPlay, DrillType::Penalty}) {
        SCOPED_TRACE(static_cast<int>(type));
        loadMatch();
        PHASE_init(type, {.outfield = 4}, {.outfield = 3});
        PHASE_kickoff();
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_TRUE(playUntil(inOpenPlay));
            ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::DrillEnd; }, 300));
            advance(2);
        }
    }
}

}  // namespace
