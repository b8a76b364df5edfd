// Who tires at each stamina update, and the order in which form, spread and tiredness shape a player's values,
// read from the rules alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Costs of one update, 16.16: the base of 2.0 (3.0 after a long sprint) times 5 / 45, then times about 1.2, or 1.5
// when the team works hard. 2.0: 655360 / 45 = 14563; r(14563, 0x13334) = 17476; r(14563, 0x18000) = 21845.
constexpr int32_t kEasyCost = 17476;
constexpr int32_t kHardCost = 21845;
// 3.0: 983040 / 45 = 21845; r(21845, 0x13334) = 26214.
constexpr int32_t kEasyCostAfterSprint = 26214;

class TiringCases : public MatchTest {
protected:
    void SetUp() override {
        matchsettings.fatigue = 1;
        startOpenPlay();
        for (TeamAttributes& team : teamattributes)
            for (PlayerAttributes& record : team.players) {
                record.paceaccum = 0;
                record.staminaaccum = 0;
                record.exertion = 0;
            }
    }
};

TEST_F(TiringCases, EveryOutfieldPlayerOnThePitchTiresButNotTheKeeperInHisAreaNorTheBench) {
    struct Row {
        const char* name;
        int32_t effortlevel;
        int32_t cost;
    };
    const Row rows[] = {
        {"a team at ease", 0, kEasyCost},
        {"a team working hard", 2, kHardCost},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        MatchTeam& team = matchteams[0];
        team.effortlevel = row.effortlevel;
        ATTR_staminatick(team);
        for (MatchPlayer* each : team.onPitch()) {
            if (each->isGoalkeeper()) {
                ASSERT_TRUE(PITCH_inarea(team.side, each->pos()));
                EXPECT_EQ(each->attributes->paceaccum, 0);
                EXPECT_EQ(each->attributes->staminaaccum, 0);
            } else {
                EXPECT_EQ(each->attributes->paceaccum, row.cost);
                EXPECT_EQ(each->attributes->staminaaccum, row.cost);
            }
        }
        // The first eleven of sixteen start; the other five sit on the bench.
        for (int entry = kPlayersPerTeam; entry < 16; ++entry)
            EXPECT_EQ(teamattributes[0].players[entry].paceaccum, 0) << "entry " << entry;
        // The other team is not touched.
        for (MatchPlayer* each : matchteams[1].onPitch()) EXPECT_EQ(each->attributes->paceaccum, 0);
    }
}

TEST_F(TiringCases, NobodyTiresWhileTheBallIsNotInPlay) {
    enginestate.playstate = PlayState::ThrowIn;
    ATTR_staminatick(matchteams[0]);
    for (MatchPlayer* each : matchteams[0].onPitch()) EXPECT_EQ(each->attributes->paceaccum, 0);
}

TEST_F(TiringCases, AKeeperOutOfHisAreaTiresLikeAnyoneElse) {
    MatchTeam& team = matchteams[0];
    MatchPlayer* keeper = nullptr;
    for (MatchPlayer* each : team.onPitch())
        if (each->isGoalkeeper()) keeper = each;
    ASSERT_NE(keeper, nullptr);
    // Team 0 defends -z in the first half; the centre spot is far from its area.
    keeper->mover.pos = Vec3{0, 0, 0};
    team.effortlevel = 0;
    ATTR_staminatick(team);
    EXPECT_EQ(keeper->attributes->paceaccum, kEasyCost);
}

TEST_F(TiringCases, ALongSprintRaisesTheCostAndIsPaidOffByAnEighthOfThePeriod) {
    // A four-minute half: (240 >> 3) x 60 = 1800 ticks of sprinting are paid off at a time.
    struct Row {
        const char* name;
        int32_t exertion;
        int32_t exertionAfter;
        int32_t cost;
    };
    const Row rows[] = {
        {"1800 ticks is not more than the allowance", 1800, 1800, kEasyCost},
        {"1801 ticks pays 1800 and costs 3.0 as the base", 1801, 1, kEasyCostAfterSprint},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        MatchTeam& team = matchteams[0];
        team.effortlevel = 0;
        MatchPlayer* runner = nullptr;
        for (MatchPlayer* each : team.onPitch())
            if (!each->isGoalkeeper()) runner = each;
        ASSERT_NE(runner, nullptr);
        ASSERT_EQ(matchclock.periodlength, 240u);
        runner->attributes->exertion = row.exertion;
        ATTR_staminatick(team);
        EXPECT_EQ(runner->attributes->exertion, row.exertionAfter);
        EXPECT_EQ(runner->attributes->paceaccum, row.cost);
    }
}

class DerivationCases : public MatchTest {};

// The database gives 10 for every skill, speed and stamina, and 14 for the last skill of everyone. Form is added
// first and the spread comes after it; tiredness and lost pace are taken off at the end.
TEST_F(DerivationCases, FormComesBeforeTheSpreadAndTirednessIsTakenOffLast) {
    struct Row {
        const char* name;
        bool applyForm;
        bool spread;
        int32_t form;
        int32_t tiredness;
        int32_t speedloss;
        int32_t skill;       // skill 1
        int32_t lastSkill;   // skill 17
        int32_t maxstamina;  // and speedbase
        int32_t stamina;
        int32_t speed;
    };
    const Row rows[] = {
        // 10 + 2 = 12, then 12 + (3 >> 1) = 13; 14 + 2 = 16, then 16 + (7 >> 1) = 19; stamina 13 - 3, speed 13 - 2.
        {"good form, then spread, then tiredness", true, true, 2, 3, 2, 13, 19, 13, 10, 11},
        // 10 - 3 = 7, then 7 + (-2 >> 1) = 6; 14 - 3 = 11, then 11 + (2 >> 1) = 12.
        {"poor form, then spread", true, true, -3, 0, 0, 6, 12, 6, 6, 6},
        {"form alone", true, false, 2, 0, 0, 12, 16, 12, 12, 12},
        // 10 stays 10 (1 >> 1 = 0); 14 + (5 >> 1) = 16.
        {"form left out", false, true, 2, 0, 0, 10, 16, 10, 10, 10},
        // Tiredness of 10 is not below the stamina of 10, so nothing is taken; nor is a lost pace of 10.
        {"tiredness as great as the stamina takes nothing", false, false, 0, 10, 10, 10, 14, 10, 10, 10},
        {"one below takes it all but the floor of 3", false, false, 0, 9, 9, 10, 14, 10, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        loadMatch();
        teamattributes[0].bonus = 0;
        PlayerAttributes& record = teamattributes[0].players[1];
        record.form = row.form;
        record.tiredness = row.tiredness;
        record.speedloss = row.speedloss;
        ATTR_derive(0, AttributeAdjustments{.form = row.applyForm, .leadBoost = false, .spread = row.spread});
        EXPECT_EQ(record.skill1, row.skill);
        EXPECT_EQ(record.skill17, row.lastSkill);
        EXPECT_EQ(record.maxstamina, row.maxstamina);
        EXPECT_EQ(record.speedbase, row.maxstamina);
        EXPECT_EQ(record.stamina, row.stamina);
        EXPECT_EQ(record.speed, row.speed);
    }
}

}  // namespace
