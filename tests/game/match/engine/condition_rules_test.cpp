// A player's record: clamping, adding and spreading skills, the team rating, form, the stamina and sprint budget, and
// the movement values derived from it, each against figures worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/engine/attributes.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kOne = 0x10000;

// Every value that the adding and clamping routines touch, set to one number.
PlayerAttributes plainRecord(int32_t value) {
    PlayerAttributes r;
    for (int32_t* skill : {&r.skill1,  &r.skill2,  &r.skill3,  &r.skill4,  &r.skill5,    &r.skill6,     &r.skill7,
                           &r.skill8,  &r.skill9,  &r.skill10, &r.skill11, &r.skill12,   &r.skill13,    &r.skill14,
                           &r.skill15, &r.skill16, &r.skill17, &r.speed,   &r.speedbase, &r.maxstamina, &r.stamina})
        *skill = value;
    return r;
}

void expectAllSkills(const PlayerAttributes& r, int32_t value) {
    for (int32_t skill : {r.skill1, r.skill2, r.skill3, r.skill4, r.skill5, r.skill6, r.skill7, r.skill8, r.skill9,
                          r.skill10, r.skill11, r.skill12, r.skill13, r.skill14, r.skill15, r.skill16})
        EXPECT_EQ(skill, value);
}

TEST(AttributeRecord, ClampKeepsSkillsBetweenThreeAndNineteenButNotBuildOrForm) {
    constexpr struct {
        const char* name;
        int32_t value, clamped;
    } kCases[] = {{"far below", -5, 3},   {"one below", 2, 3},   {"at the floor", 3, 3}, {"in range", 11, 11},
                  {"at the top", 19, 19}, {"one above", 20, 19}, {"far above", 40, 19}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes r = plainRecord(c.value);
        r.build = c.value;
        r.form = c.value;
        ATTR_clamp(r);
        expectAllSkills(r, c.clamped);
        EXPECT_EQ(r.skill17, c.clamped);
        EXPECT_EQ(r.speed, c.clamped);
        EXPECT_EQ(r.speedbase, c.clamped);
        EXPECT_EQ(r.maxstamina, c.clamped);
        EXPECT_EQ(r.stamina, c.clamped);
        EXPECT_EQ(r.build, c.value);
        EXPECT_EQ(r.form, c.value);
    }
}

TEST(AttributeRecord, AddingLowersTirednessAndSpeedLossToFit) {
    constexpr struct {
        const char* name;
        int32_t start, amount, tiredness, speedloss;
        int32_t value, tirednessAfter, speedlossAfter;
    } kCases[] = {
        {"two off caps tiredness at the new stamina", 10, -2, 10, 7, 8, 8, 4},
        {"speed loss may leave four of the base", 10, -2, 3, 4, 8, 3, 4},
        {"speed loss a unit over is cut", 10, -2, 3, 5, 8, 3, 4},
        {"adding clamps at the top and leaves the rest", 10, 12, 10, 7, 19, 10, 7},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes r = plainRecord(c.start);
        r.tiredness = c.tiredness;
        r.speedloss = c.speedloss;
        ATTR_add(r, c.amount);
        expectAllSkills(r, c.value);
        EXPECT_EQ(r.skill17, c.value);
        EXPECT_EQ(r.speed, c.value);
        EXPECT_EQ(r.speedbase, c.value);
        EXPECT_EQ(r.maxstamina, c.value);
        EXPECT_EQ(r.stamina, c.value);
        EXPECT_EQ(r.tiredness, c.tirednessAfter);
        EXPECT_EQ(r.speedloss, c.speedlossAfter);
    }
}

TEST(AttributeRecord, AddingSkillsLeavesSkillSeventeenPaceAndStaminaAlone) {
    PlayerAttributes r = plainRecord(10);
    ATTR_addskills(r, 3);
    expectAllSkills(r, 13);
    EXPECT_EQ(r.skill17, 10);
    EXPECT_EQ(r.speed, 10);
    EXPECT_EQ(r.speedbase, 10);
    EXPECT_EQ(r.maxstamina, 10);
    EXPECT_EQ(r.stamina, 10);
    ATTR_addskills(r, 10);
    expectAllSkills(r, 19);
}

TEST(AttributeRecord, SpreadMovesEachValueHalfAgainAwayFromNine) {
    constexpr struct {
        const char* name;
        int32_t value, spread;
    } kCases[] = {{"3 stays 3", 3, 3},       {"6 becomes 4", 6, 4},   {"8 becomes 7", 8, 7},
                  {"9 stays 9", 9, 9},       {"10 stays 10", 10, 10}, {"11 becomes 12", 11, 12},
                  {"12 becomes 13", 12, 13}, {"19 stays 19", 19, 19}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes r = plainRecord(c.value);
        r.build = 2;
        r.form = 1;
        ATTR_spread(r);
        expectAllSkills(r, c.spread);
        EXPECT_EQ(r.skill17, c.spread);
        EXPECT_EQ(r.speed, c.spread);
        EXPECT_EQ(r.speedbase, c.spread);
        EXPECT_EQ(r.maxstamina, c.spread);
        EXPECT_EQ(r.stamina, c.spread);
        EXPECT_EQ(r.build, 2);
        EXPECT_EQ(r.form, 1);
    }
}

TEST(AttributeRecord, RunSpeedFollowsTheTableAndInjuryTakesItToThree) {
    constexpr struct {
        const char* name;
        int32_t speed;
        bool injured;
        int32_t runspeed;
    } kCases[] = {
        {"slowest", 3, false, 0x6BFFD},
        {"flat part ends", 4, false, 0x6BFFD},
        {"line begins", 5, false, 0x6CCCA},
        {"middle", 10, false, 0x70CCB},
        {"one below the top", 18, false, 0x77333},
        {"top", 19, false, 0x78000},
        {"injured, whatever his speed", 19, true, 3 * kOne},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes r = plainRecord(10);
        r.speed = c.speed;
        if (c.injured) {
            r.attrflags.set(AttrFlag::Injured);
        }
        EXPECT_EQ(ATTR_runspeed(r), c.runspeed);
    }
    PlayerAttributes hurt = plainRecord(15);
    ATTR_injure(hurt);
    EXPECT_EQ(hurt.speed, 3);
    EXPECT_EQ(hurt.speedbase, 6);
    EXPECT_TRUE(hurt.attrflags.has(AttrFlag::Injured));
    EXPECT_EQ(ATTR_runspeed(hurt), 3 * kOne);
}

TEST(AttributeRecord, StaminaPercentIsTheShareUsedUp) {
    PlayerAttributes r = plainRecord(19);
    r.tiredness = 8;
    EXPECT_EQ(playerstaminapercent(r), 42);  // 800 / 19
    r.tiredness = 19;
    EXPECT_EQ(playerstaminapercent(r), 100);
    r.tiredness = 0;
    EXPECT_EQ(playerstaminapercent(r), 0);
}

// Four-minute halves: the exertion allowance is (240 >> 3) × 60 = 1800 ticks. The cost of an update is 2.0 × 5 / 45
// = 14563 in 16.16, or 21845 with the extra 1.0; times 1.5 (hard) or 0x13334, raised by a quarter after the first
// period: 21845, 17476, 27306, 21845; and 32768 for the extra cost played hard.
struct StaminaCase {
    const char* name;
    uint32_t fatigue;
    bool hard;
    uint32_t periodindex;
    int32_t exertion, paceaccum, staminaaccum, speed, stamina, tiredness, maxstamina;
    bool dropped;
    int32_t exertionAfter, paceAfter, staminaAccumAfter, speedAfter, speedlossAfter, staminaAfter, tirednessAfter;
};
constexpr StaminaCase kStaminaCases[] = {
    {"without fatigue nothing tires", 0, true, 0, 500, 60000, 90000, 10, 10, 0, 10, false, 0, 60000, 90000, 10, 0, 10,
     0},
    {"played hard", 1, true, 0, 0, 0, 0, 10, 10, 0, 10, false, 0, 21845, 21845, 10, 0, 10, 0},
    {"played normally", 1, false, 0, 0, 0, 0, 10, 10, 0, 10, false, 0, 17476, 17476, 10, 0, 10, 0},
    {"played hard after half time", 1, true, 1, 0, 0, 0, 10, 10, 0, 10, false, 0, 27306, 27306, 10, 0, 10, 0},
    {"played normally after half time", 1, false, 1, 0, 0, 0, 10, 10, 0, 10, false, 0, 21845, 21845, 10, 0, 10, 0},
    {"sprinting over the allowance costs more", 1, true, 0, 1801, 0, 0, 10, 10, 0, 10, false, 1, 32768, 32768, 10, 0,
     10, 0},
    {"sprinting up to the allowance costs nothing more", 1, true, 0, 1800, 0, 0, 10, 10, 0, 10, false, 1800, 21845,
     21845, 10, 0, 10, 0},
    {"pace reaching 1.0 takes nothing yet", 1, true, 0, 0, 43691, 0, 10, 10, 0, 10, false, 0, 65536, 21845, 10, 0, 10,
     0},
    {"pace passing 1.0 takes a unit of speed", 1, true, 0, 0, 43692, 0, 10, 10, 0, 10, true, 0, 1, 21845, 9, 1, 10, 0},
    {"speed never falls below 4", 1, true, 0, 0, 43692, 0, 4, 10, 0, 10, false, 0, 65537, 21845, 4, 0, 10, 0},
    {"stamina reaching 1.5 takes nothing yet", 1, true, 0, 0, 0, 76459, 10, 10, 0, 10, false, 0, 21845, 98304, 10, 0,
     10, 0},
    {"stamina passing 1.5 takes a unit and tires", 1, true, 0, 0, 0, 76460, 10, 10, 0, 10, true, 0, 21845, 1, 10, 0, 9,
     1},
    {"stamina never falls below 4, but he still tires", 1, true, 0, 0, 0, 76460, 10, 4, 2, 10, false, 0, 21845, 98305,
     10, 0, 4, 3},
    {"tiredness stops at his stamina", 1, true, 0, 0, 0, 76460, 10, 4, 10, 10, false, 0, 21845, 98305, 10, 0, 4, 10},
};

TEST_F(MatchTest, StaminaUpdateTiresAPlayerByTheClockAndHisSprinting) {
    for (const StaminaCase& c : kStaminaCases) {
        SCOPED_TRACE(c.name);
        matchsettings.fatigue = c.fatigue;
        matchclock.periodlength = 240;
        matchclock.periodindex = c.periodindex;
        PlayerAttributes r = plainRecord(10);
        r.exertion = c.exertion;
        r.paceaccum = c.paceaccum;
        r.staminaaccum = c.staminaaccum;
        r.speed = c.speed;
        r.stamina = c.stamina;
        r.tiredness = c.tiredness;
        r.maxstamina = c.maxstamina;
        EXPECT_EQ(ATTR_staminaupdate(r, c.hard), c.dropped);
        EXPECT_EQ(r.exertion, c.exertionAfter);
        EXPECT_EQ(r.paceaccum, c.paceAfter);
        EXPECT_EQ(r.staminaaccum, c.staminaAccumAfter);
        EXPECT_EQ(r.speed, c.speedAfter);
        EXPECT_EQ(r.speedloss, c.speedlossAfter);
        EXPECT_EQ(r.stamina, c.staminaAfter);
        EXPECT_EQ(r.tiredness, c.tirednessAfter);
    }
}

// Steps of 3 ticks. With stamina 10 the cap is 10 × 8 + 296 = 376; with 8 or less it is 360.
struct SprintCase {
    const char* name;
    uint32_t fatigue;
    int32_t effort, request, load, stamina;
    bool exhausted;
    bool maySprint;
    int32_t requestAfter, loadAfter, exertionAfter;
    bool exhaustedAfter;
};
constexpr SprintCase kSprintCases[] = {
    {"nothing asked, nothing owed", 1, 0, 0, 0, 10, false, false, 0, 0, 0, false},
    {"without fatigue a sprint never tires", 0, 2, 5, 300, 10, true, true, 2, 0, 0, false},
    {"without fatigue the last ticks of a sprint", 0, 2, 2, 0, 10, false, true, 0, 0, 0, false},
    {"without fatigue and no sprint asked", 0, 2, 0, 5, 10, false, false, 0, 5, 0, false},
    {"a sprint at no extra effort", 1, 0, 10, 0, 10, false, true, 7, 3, 3, false},
    {"effort 1 adds half the ticks, truncated", 1, 1, 10, 0, 10, false, true, 7, 4, 3, false},
    {"effort 2 doubles the load", 1, 2, 10, 0, 10, false, true, 7, 6, 3, false},
    {"a unit below the cap may still sprint", 1, 2, 10, 375, 10, false, true, 7, 381, 3, false},
    {"at the cap he is exhausted", 1, 2, 10, 376, 10, false, false, 7, 376, 3, true},
    {"a weak player's cap is 360", 1, 0, 10, 359, 8, false, true, 7, 362, 3, false},
    {"a weak player at 360 is exhausted", 1, 0, 10, 360, 7, false, false, 7, 360, 3, true},
    {"an exhausted player may not sprint", 1, 0, 10, 0, 10, true, false, 7, 3, 3, true},
    {"recovering takes twice the ticks off", 1, 0, 0, 7, 10, true, false, 0, 1, 0, true},
    {"recovered at zero", 1, 0, 0, 6, 10, true, false, 0, 0, 0, false},
};

TEST_F(MatchTest, SprintSpendsAndRecoversTheBudget) {
    for (const SprintCase& c : kSprintCases) {
        SCOPED_TRACE(c.name);
        matchsettings.fatigue = c.fatigue;
        matchclock.stepticks = 3;
        PlayerAttributes r = plainRecord(10);
        r.stamina = c.stamina;
        r.sprintrequest = c.request;
        r.sprintload = c.load;
        if (c.exhausted) {
            r.attrflags.set(AttrFlag::Exhausted);
        }
        EXPECT_EQ(ATTR_sprint(r, c.effort), c.maySprint);
        EXPECT_EQ(r.sprintrequest, c.requestAfter);
        EXPECT_EQ(r.sprintload, c.loadAfter);
        EXPECT_EQ(r.exertion, c.exertionAfter);
        EXPECT_EQ(r.attrflags.has(AttrFlag::Exhausted), c.exhaustedAfter);
    }
    PlayerAttributes r = plainRecord(10);
    EXPECT_EQ(ATTR_sprintcap(r), 376);
    r.stamina = 8;
    EXPECT_EQ(ATTR_sprintcap(r), 360);
    r.stamina = 9;
    EXPECT_EQ(ATTR_sprintcap(r), 368);
}

TEST_F(MatchTest, TeamRatingLeavesOutSkillSeven) {
    loadMatch();
    for (PlayerAttributes& r : teamattributes[0].players) {
        r = plainRecord(10);
        r.skill7 = 19;
        r.build = 3;
    }
    EXPECT_EQ(ATTR_teamrating(0), 10);
    // 352 × 11 − 1 points over the sixteen skills still rounds down to 10.
    teamattributes[0].players[0].skill1 += 351;
    EXPECT_EQ(ATTR_teamrating(0), 10);
    teamattributes[0].players[0].skill2 += 1;
    EXPECT_EQ(ATTR_teamrating(0), 11);
}

TEST_F(MatchTest, RolledFormTakesTwoDrawsAPlayer) {
    loadMatch();
    seedmatchrandom(21);
    int32_t expected[kMatchSquadSize];
    for (int32_t& form : expected) {
        const int32_t size = matchrandom() & 3;
        const bool negate = (matchrandom() & 1) != 0;
        form = negate ? -size : size;
    }
    const uint16_t next = matchrandom();
    seedmatchrandom(21);
    ATTR_rollform(1);
    for (int i = 0; i < kMatchSquadSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(teamattributes[1].players[i].form, expected[i]);
    }
    EXPECT_EQ(matchrandom(), next);
}

TEST_F(MatchTest, HalfTimeHalvesTirednessAndRestoresPace) {
    loadMatch();
    constexpr struct {
        const char* name;
        int32_t tiredness, tirednessAfter, staminaAfter;
    } kCases[] = {{"8 tiredness restarts with 4", 8, 4, 15}, {"7 tiredness restarts with 3", 7, 3, 16}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes& r = teamattributes[0].players[0];
        r = plainRecord(19);
        r.speed = 12;
        r.speedbase = 17;
        r.speedloss = 5;
        r.stamina = 6;
        r.exertion = 900;
        r.tiredness = c.tiredness;
        ATTR_periodrefresh(0);
        EXPECT_EQ(r.speed, 17);
        EXPECT_EQ(r.tiredness, c.tirednessAfter);
        EXPECT_EQ(r.exertion, 0);
        EXPECT_EQ(r.speedloss, 0);
        EXPECT_EQ(r.stamina, c.staminaAfter);
    }
}

// The plain squad has every skill at 10; form and spread are applied in that order, and tiredness and speed loss come
// off last.
TEST_F(MatchTest, DerivingAppliesFormThenSpreadThenTheWearOfPlay) {
    loadMatch();
    constexpr struct {
        const char* name;
        bool form, spread;
        int32_t skill, stamina, speed;
    } kCases[] = {
        {"neither", false, false, 10, 6, 7},
        {"form alone", true, false, 12, 8, 9},
        {"spread alone leaves 10 alone", false, true, 10, 6, 7},
        {"form, then spread of 12", true, true, 13, 9, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes& r = teamattributes[0].players[3];
        r.form = 2;
        r.tiredness = 4;
        r.speedloss = 3;
        ATTR_derive(0, AttributeAdjustments{.form = c.form, .leadBoost = false, .spread = c.spread});
        EXPECT_EQ(r.skill1, c.skill);
        EXPECT_EQ(r.skill11, c.skill);
        EXPECT_EQ(r.stamina, c.stamina);
        EXPECT_EQ(r.speed, c.speed);
        EXPECT_EQ(r.tiredness, 4);
    }
}

TEST_F(MatchTest, ShapeGoesByBuildAndTheGoalkeeperIsFullSize) {
    startMatch();
    constexpr struct {
        const char* name;
        int32_t build, scale;
    } kCases[] = {{"slight", 0, 0xE666},
                  {"medium", 1, 0xF777},
                  {"large", 2, 0x10888},
                  {"big", 3, 0x11999},
                  {"beyond the classes", 5, 0x11999}};
    MatchPlayer& outfield = player(0, 5);
    ASSERT_FALSE(outfield.isGoalkeeper());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        outfield.attributes->build = c.build;
        outfield.attributes->sprintrequest = 40;
        outfield.attributes->sprintload = 50;
        PLAYER_deriveshape(outfield);
        EXPECT_EQ(outfield.motionscale, c.scale);
        EXPECT_EQ(outfield.attributes->sprintrequest, 0);
        EXPECT_EQ(outfield.attributes->sprintload, 0);
    }
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    keeper.attributes->build = 3;
    PLAYER_deriveshape(keeper);
    EXPECT_EQ(keeper.motionscale, kOne);
}

// Speed 10 and skill 8 at 10: run 0x70CCB, keeper-area 0x6CCCC, burst 0x21CAA, acceleration 0x4000.
TEST_F(MatchTest, MovementValuesComeFromTheTables) {
    startMatch();
    MatchPlayer& p = player(0, 5);
    *p.attributes = plainRecord(10);
    p.attributes->skill3 = 19;
    p.attributes->skill11 = 6;
    PLAYER_derivemovement(p);
    EXPECT_EQ(p.mover.topSpeedB, 0x70CCB);
    EXPECT_EQ(p.mover.targetSpeed, 0x70CCB);
    EXPECT_EQ(p.mover.topSpeedA, 0x70CCB + 0x21CAA);
    EXPECT_EQ(p.mover.accelerationB, 0x4000);
    EXPECT_EQ(p.mover.deceleration, 0x4000);
    EXPECT_EQ(p.mover.speedUpTimeB, 0x40000);
    EXPECT_EQ(p.mover.slowDownTime, 0x40000);
    EXPECT_EQ(p.mover.accelerationA, 0x10E55);
    EXPECT_EQ(p.mover.speedUpTimeA, 62061);  // 2^32 / 0x10E55
    EXPECT_EQ(p.mover.agility, 4);           // 19 >> 2
    EXPECT_EQ(p.mover.topSpeedReduction, 20 * 2048);

    p.attributes->attrflags.set(AttrFlag::Injured);
    PLAYER_derivemovement(p);
    EXPECT_EQ(p.mover.topSpeedB, 3 * kOne);
    EXPECT_EQ(p.mover.topSpeedA, 3 * kOne + 0x21CAA);
}

// Skill 8 picks the acceleration from its fixed table, from 0.175 at the bottom to 0.475 at the top.
TEST_F(MatchTest, AccelerationIsReadFromItsTableForEverySkill) {
    constexpr std::array<int32_t, 20> kAccelerationBySkill = {0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC,
                                                              0x3333, 0x3333, 0x3999, 0x4000, 0x4666, 0x4CCC, 0x5333,
                                                              0x5999, 0x6000, 0x6666, 0x6CCC, 0x7333, 0x7999};
    startMatch();
    MatchPlayer& p = player(0, 5);
    for (int32_t skill = 0; skill < 20; ++skill) {
        SCOPED_TRACE(skill);
        *p.attributes = plainRecord(10);
        p.attributes->skill8 = skill;
        PLAYER_derivemovement(p);
        EXPECT_EQ(p.mover.accelerationB, kAccelerationBySkill[skill]);
        EXPECT_EQ(p.mover.deceleration, kAccelerationBySkill[skill]);
    }
}

TEST_F(MatchTest, AGoalkeeperRunsFasterInHisOwnAreaUnlessMarked) {
    startMatch();
    MatchPlayer& keeper = player(0, 0);
    MatchTeam& team = matchteams[0];
    *keeper.attributes = plainRecord(10);
    constexpr struct {
        const char* name;
        bool ownArea, mark;
        int32_t topSpeed;
    } kCases[] = {
        {"in his area", true, false, 0x6CCCC},
        {"in his area with the mark", true, true, 0x70CCB},
        {"in the other area", false, false, 0x70CCB},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t end = c.ownArea ? team.side : 1 - team.side;
        keeper.mover.pos = pitch.penaltyspot[end];
        team.keepermark = c.mark;
        PLAYER_derivemovement(keeper);
        EXPECT_EQ(keeper.mover.topSpeedB, c.topSpeed);
    }
}

TEST_F(MatchTest, BaseBendGrowsWithTiredness) {
    startMatch();
    MatchPlayer& p = player(1, 4);
    constexpr struct {
        const char* name;
        int32_t maxstamina, tiredness, bend;
    } kCases[] = {
        {"fresh and fit, no bend at all", 19, 0, -14},
        {"plain and fresh", 10, 0, 12},        // e 6, 9 degrees: (9216 + 180) / 360 = 26
        {"one short of the limit", 5, 2, 40},  // e 13, 19 degrees
        {"at the limit", 5, 3, 46},            // e 14, 21 degrees
        {"beyond the limit counts as 14", 3, 3, 46},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        *p.attributes = plainRecord(10);
        p.attributes->maxstamina = c.maxstamina;
        p.attributes->tiredness = c.tiredness;
        PLAYER_derivemovement(p);
        EXPECT_EQ(p.anim.baseBend, c.bend);
    }
}

}  // namespace

namespace {

// 4-minute halves, first half: an update costs 21845 played hard (effort level above 0) and 17476 otherwise.
TEST_F(MatchTest, ThePeriodicStaminaTickSparesAGoalkeeperInHisArea) {
    constexpr struct {
        const char* name;
        PlayState state;
        int32_t effort;
        bool keeperInArea;
        int32_t outfieldCost, keeperCost;
    } kCases[] = {
        {"in play, normal effort", PlayState::InPlay, 0, true, 17476, 0},
        {"in play, hard effort", PlayState::InPlay, 2, true, 21845, 0},
        {"a goalkeeper out of his area tires too", PlayState::InPlay, 0, false, 17476, 17476},
        {"not in play: nobody", PlayState::ThrowIn, 0, false, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.fatigue = 1;
        startOpenPlay();
        enginestate.playstate = c.state;
        MatchTeam& team = matchteams[0];
        team.effortlevel = c.effort;
        MatchPlayer& keeper = player(0, 0);
        MatchPlayer& outfield = player(0, 6);
        keeper.mover.pos = c.keeperInArea ? pitch.penaltyspot[team.side] : Vec3{0, 0, 0};
        team.keepermark = false;
        for (MatchPlayer* each : {&keeper, &outfield}) {
            each->attributes->paceaccum = 0;
            each->attributes->staminaaccum = 0;
            each->attributes->exertion = 0;
        }
        ATTR_staminatick(team);
        EXPECT_EQ(outfield.attributes->paceaccum, c.outfieldCost);
        EXPECT_EQ(keeper.attributes->paceaccum, c.keeperCost);
    }
}

// When the update takes a unit of speed, the player's top speed follows at once.
TEST_F(MatchTest, ALostUnitOfSpeedSlowsThePlayerAtOnce) {
    matchsettings.fatigue = 1;
    startOpenPlay();
    MatchPlayer& p = player(1, 6);
    *p.attributes = plainRecord(10);
    PLAYER_derivemovement(p);
    ASSERT_EQ(p.mover.topSpeedB, 0x70CCB);
    p.attributes->paceaccum = 0x10000;
    matchteams[1].effortlevel = 0;
    ATTR_staminatick(matchteams[1]);
    EXPECT_EQ(p.attributes->speed, 9);
    EXPECT_EQ(p.mover.topSpeedB, 0x6FFFE);
}

}  // namespace
