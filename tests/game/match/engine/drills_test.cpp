#include "game/match/engine/drills.h"

#include <cstdlib>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

class Drills : public MatchTest {
protected:
    void SetUp() override {
        matchsettings.gametype = GameType::Training;
        loadMatch();
        ENG_bindcontrolslot(0, 0, 0, 1);
    }

    static void endAttempt(DrillResult result, uint32_t seconds) {
        drillphase.result = result;
        matchclock.periodseconds = seconds;
        PHASE_attemptend();
        PHASE_next();
    }
};

TEST_F(Drills, FieldReducedTeamsAndKeepTheHumanOnThePitch) {
    PHASE_init(DrillType::Penalty, {.outfield = 2, .keeper = false}, {.outfield = 0, .keeper = true});
    PHASE_kickoff();
    EXPECT_EQ(matchteams[0].playerCount, 2);
    EXPECT_EQ(matchteams[0].goalkeeper, nullptr);
    EXPECT_TRUE(player(1, 0).isGoalkeeper());
    EXPECT_LT(controlslots[0].player->number, 2);
    EXPECT_EQ(drillphase.ball, pitch.penaltyspot[1]);

    PHASE_init(DrillType::OpenPlay, {.outfield = 3}, {.outfield = 0, .keeper = false});
    PHASE_kickoff();
    for (int call = 0; call < 10; ++call) advance(2);
    EXPECT_TRUE(matchteams[1].onPitch().empty());
}

TEST_F(Drills, ScoreTheirOutcomesAndRememberTheLastTwenty) {
    PHASE_init(DrillType::Corner, {.outfield = 4}, {.outfield = 4});
    for (uint32_t attempt = 0; attempt < 21; ++attempt) {
        endAttempt(attempt < 3 ? DrillResult::Cleared : DrillResult::Scored, 60 * attempt);
    }
    endAttempt(DrillResult::None, 0);
    EXPECT_EQ(matchlog.score, (std::array{18u, 3u}));
    EXPECT_EQ(drillphase.failures, 1u);
    EXPECT_EQ(drillphase.maxlead, 3);
    EXPECT_EQ(drillphase.history.front().lastminutes, 1);
    EXPECT_EQ(drillphase.history.front().lastscorer, 1);
    EXPECT_EQ(drillphase.history.back().lastminutes, 20);
}

TEST_F(Drills, LetTheHumanPutAFreeKickAnywhereLegal) {
    PHASE_init(DrillType::FreeKick, {.outfield = 4}, {.outfield = 4});
    AIM_setcontrol(&controlslots[0]);
    const int32_t line = pitch.penaltyline;
    for (const auto& [wanted, given] : {std::pair{Vec3{300, 0, 900}, Vec3{300, 0, 900}},
                                        {{300, 0, -50}, {300, 0, 0}},
                                        {{300, 0, line + 20}, {300, 0, line}},
                                        {{-300, 0, line + 200}, {-1056, 0, line + 200}}}) {
        setpieceaim.aimpoint = wanted;
        PHASE_placebase(0);
        PHASE_outspot();
        EXPECT_EQ(drillphase.ball, given);
    }
}

// The teams start a drill from the tunnel; at the first penalty the keeper comes on from halfway to his goal, so that
// the taker need not wait long for him.
TEST_F(Drills, TheFirstPenaltyWaitsOnlyBrieflyForTheKeeper) {
    PHASE_init(DrillType::Penalty, {.outfield = 1, .keeper = false}, {.outfield = 0, .keeper = true});
    PHASE_kickoff();
    const MatchPlayer& keeper = player(1, 0);
    advance(2);
    ASSERT_EQ(keeper.action, ACT_KEEPER_PENALTY);
    EXPECT_EQ(std::abs(keeper.pos().z), pitch.halflength / 2);
    int ticks = 0;
    for (; keeper.playerflags.has(PlayerFlag::Positioning) && ticks < 30 * kTicksPerSecond; ticks += 2) advance(2);
    EXPECT_LT(ticks, 5 * kTicksPerSecond);
}
