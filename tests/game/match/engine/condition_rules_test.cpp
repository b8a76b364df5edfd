// A player's record: clamping, adding and spreading skills, the team rating, form, the stamina and sprint budget, and
// the movement values derived from it, each against figures read from the rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

namespace {

// 1.0 in 16.16 fixed point, the format of the speeds and accelerations below, so 3 * kOne is a
// speed of 3.0.
constexpr int32_t kOne = 0x10000;

// Every value that the adding and clamping routines touch, set to one number.
PlayerAttributes plainRecord(int32_t value) {
    // Fields missing from the list keep their defaults. The stamina rows count on this: they never
    // set speedloss and expect it to start at 0.
    PlayerAttributes r;
    for (int32_t* skill : {&r.skill1,  &r.skill2,  &r.skill3,  &r.skill4,  &r.skill5,    &r.skill6,     &r.skill7,
                           &r.skill8,  &r.skill9,  &r.skill10, &r.skill11, &r.skill12,   &r.skill13,    &r.skill14,
                           &r.skill15, &r.skill16, &r.skill17, &r.speed,   &r.speedbase, &r.maxstamina, &r.stamina})
        *skill = value;
    return r;
}

// Covers skills 1 to 16 only. Skill 17 is left to the callers because ATTR_addskills does not
// touch it while ATTR_add, ATTR_clamp and ATTR_spread do.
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
        // Build and form get the same number as the skills, often out of range, so that clamping
        // them by mistake would show.
        r.build = c.value;
        r.form = c.value;
        // 30 lies above the top of 19 and would come back as 19 if tiredness were clamped too.
        r.tiredness = 30;
        ATTR_clamp(r);
        expectAllSkills(r, c.clamped);
        EXPECT_EQ(r.skill17, c.clamped);
        EXPECT_EQ(r.speed, c.clamped);
        EXPECT_EQ(r.speedbase, c.clamped);
        EXPECT_EQ(r.maxstamina, c.clamped);
        EXPECT_EQ(r.stamina, c.clamped);
        EXPECT_EQ(r.build, c.value);
        EXPECT_EQ(r.form, c.value);
        EXPECT_EQ(r.tiredness, 30) << "tiredness is not a skill";
    }
}

// After the amount is added, tiredness may not exceed the new maxstamina and speedloss may not
// exceed the new speedbase less 4. Taking 2 from 10 leaves 8, so a tiredness of 10 falls to 8 and
// a speedloss of 7 to 4. Adding 12 gives 22, held at 19, and neither limit bites.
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
    // The tiredness is capped before the stamina is brought back up to 3.
    PlayerAttributes r = plainRecord(10);
    r.maxstamina = 4;
    r.tiredness = 2;
    // 4 - 3 leaves a stamina of 1, which cuts the tiredness from 2 to 1, and only then does the
    // clamp lift the stamina to 3. Clamping first would leave the tiredness at 2.
    ATTR_add(r, -3);
    EXPECT_EQ(r.tiredness, 1);
    EXPECT_EQ(r.maxstamina, 3);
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
    // 13 + 10 would be 23, so this routine has to clamp its skills as well.
    ATTR_addskills(r, 10);
    expectAllSkills(r, 19);
}

// The rule is v + ((v - 9) >> 1), then the clamp. The shift rounds down, so the two sides of 9
// differ: 10 gains 1 >> 1 = 0 and stays, while 8 gains -1 >> 1 = -1 and becomes 7. At the ends, 3
// would become 0 and 19 would become 24, and both are held in range.
TEST(AttributeRecord, SpreadMovesEachValueHalfAgainAwayFromNine) {
    constexpr struct {
        const char* name;
        int32_t value, spread;
    } kCases[] = {{"3 stays 3", 3, 3},       {"6 becomes 4", 6, 4},     {"8 becomes 7", 8, 7},
                  {"9 stays 9", 9, 9},       {"10 stays 10", 10, 10},   {"11 becomes 12", 11, 12},
                  {"12 becomes 13", 12, 13}, {"14 becomes 16", 14, 16}, {"19 stays 19", 19, 19}};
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

// Speeds 3 and 4 share one value, and from 4 up the rows lie on a line that climbs by 0xCCD, about
// 0.05, for each unit. Speed 8 gives 0x6F331 and speed 10, two steps on, 0x70CCB; the top of
// 0x78000 is 7.5.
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
        {"eight", 8, false, 0x6F331},
        {"twelve", 12, false, 0x72665},
        {"one below the top", 18, false, 0x77333},
        {"top", 19, false, 0x78000},
        {"injured, whatever his speed", 19, true, 3 * kOne},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerAttributes r = plainRecord(10);
        r.speed = c.speed;
        // The injured row keeps a speed of 19 to show that the flag alone decides the result,
        // before the record's speed is looked at.
        if (c.injured) {
            r.attrflags.set(AttrFlag::Injured);
        }
        EXPECT_EQ(ATTR_runspeed(r), c.runspeed);
    }
    PlayerAttributes hurt = plainRecord(15);
    // This record is a local one that belongs to no player on the pitch, so the injury must also
    // work where there is no movement to derive again. Speed drops to 3 and speedbase to 6, so
    // some pace is left for him to regain.
    ATTR_injure(hurt);
    EXPECT_EQ(hurt.speed, 3);
    EXPECT_EQ(hurt.speedbase, 6);
    EXPECT_TRUE(hurt.attrflags.has(AttrFlag::Injured));
    EXPECT_EQ(ATTR_runspeed(hurt), 3 * kOne);
}

// The share is tiredness * 100 / maxstamina, cut to a whole number: 200 / 3 gives 66, not 67. It
// tells how worn the player is, so 0 means fresh and 100 spent.
TEST(AttributeRecord, StaminaPercentIsTheShareUsedUp) {
    PlayerAttributes r = plainRecord(19);
    r.tiredness = 8;
    EXPECT_EQ(playerstaminapercent(r), 42);  // 800 / 19
    r.tiredness = 19;
    EXPECT_EQ(playerstaminapercent(r), 100);
    r.tiredness = 0;
    EXPECT_EQ(playerstaminapercent(r), 0);
    // The divisor is maxstamina; the record's stamina stays at 19 throughout and has no part in
    // the result.
    r.maxstamina = 3;
    r.tiredness = 1;
    EXPECT_EQ(playerstaminapercent(r), 33);
    r.tiredness = 2;
    EXPECT_EQ(playerstaminapercent(r), 66);
}

// Four-minute halves: the exertion allowance is (240 >> 3) × 60 = 1800 ticks. The cost of an update is 2.0 × 5 / 45
// = 14563 in 16.16, or 21845 with the extra 1.0; times 1.5 (hard) or 0x13334, raised by a quarter after the first
// period: 21845, 17476, 27306, 21845; and 32768 for the extra cost played hard.
struct StaminaCase {
    const char* name;
    uint32_t fatigue;
    bool hard;
    uint32_t periodindex;
    // The player before the update. The two accumulators are 16.16 sums that collect the cost of
    // each update until they pass 1.0 for pace or 1.5 for stamina, when a unit is taken and that
    // amount is subtracted.
    int32_t exertion, paceaccum, staminaaccum, speed, stamina, tiredness, maxstamina;
    // The expected return value: true when a unit of speed or stamina has really been taken. A
    // player at the floor of 4 gives false, even in the row where his tiredness still rises.
    bool dropped;
    int32_t exertionAfter, paceAfter, staminaAccumAfter, speedAfter, speedlossAfter, staminaAfter, tirednessAfter;
};
// The limits must be passed, not just reached: 43691 + 21845 is exactly 65536 and takes nothing,
// while one more leaves a remainder of 1. For stamina the sum is compared with 98304 in the same
// way. At the floor of 4 the sum is kept as it is, so 65537 stays. Exertion over 1800 has the
// allowance taken off, leaving 1 from 1801, and without fatigue it is cleared.
constexpr StaminaCase kStaminaCases[] = {
    {"without fatigue nothing tires", 0, true, 0, 500, 60000, 90000, 10, 10, 0, 10, false, 0, 60000, 90000, 10, 0, 10,
     0},
    {"played hard", 1, true, 0, 0, 0, 0, 10, 10, 0, 10, false, 0, 21845, 21845, 10, 0, 10, 0},
    {"played normally", 1, false, 0, 0, 0, 0, 10, 10, 0, 10, false, 0, 17476, 17476, 10, 0, 10, 0},
    {"played hard after half time", 1, true, 1, 0, 0, 0, 10, 10, 0, 10, false, 0, 27306, 27306, 10, 0, 10, 0},
    {"played normally after half time", 1, false, 1, 0, 0, 0, 10, 10, 0, 10, false, 0, 21845, 21845, 10, 0, 10, 0},
    {"sprinting over the allowance costs more", 1, true, 0, 1801, 0, 0, 10, 10, 0, 10, false, 1, 32768, 32768, 10, 0,
     10, 0},
    {"sprinting over the allowance costs more, played normally", 1, false, 0, 1801, 0, 0, 10, 10, 0, 10, false, 1,
     26214, 26214, 10, 0, 10, 0},
    {"sprinting up to the allowance costs nothing more", 1, true, 0, 1800, 0, 0, 10, 10, 0, 10, false, 1800, 21845,
     21845, 10, 0, 10, 0},
    {"sprinting up to the allowance, played normally", 1, false, 0, 1800, 0, 0, 10, 10, 0, 10, false, 1800, 17476,
     17476, 10, 0, 10, 0},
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
        // The length of the period sets the exertion allowance, so it must be 240 for the limit of
        // 1800 that the rows step over.
        matchclock.periodlength = 240;
        matchclock.periodindex = c.periodindex;
        PlayerAttributes r = plainRecord(10);
        r.exertion = c.exertion;
        r.paceaccum = c.paceaccum;
        r.staminaaccum = c.staminaaccum;
        // Speed and stamina are set apart from speedbase and maxstamina, so a row can put a player
        // at the floor while his full values are higher.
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
    // Effort sets how fast the load grows: at 0 by the ticks of the step, at 1 by half as much
    // again, at 2 by double. The request counts the ticks of sprinting still asked for, and the
    // load is what he has spent of his budget.
    int32_t effort, request, load, stamina;
    bool exhausted;
    // The expected return value, which is false while he is exhausted even though a sprint is
    // still being asked for.
    bool maySprint;
    int32_t requestAfter, loadAfter, exertionAfter;
    bool exhaustedAfter;
};
// The load is compared with the cap before the step's cost goes on, so 375 passes and ends at 381,
// over the cap; the next step would find him exhausted and hold him at 376. The request and the
// exertion move by 3 even when the sprint is refused. Recovery runs only with nothing asked, and
// the exhausted flag clears only when the load is back at 0, so 7 - 6 = 1 keeps it.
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
    {"recovery stops at zero", 1, 0, 0, 5, 10, true, false, 0, 0, 0, false},
    {"past the cap the load is held at it", 1, 2, 10, 380, 10, false, false, 7, 376, 3, true},
};

TEST_F(MatchTest, SprintSpendsAndRecoversTheBudget) {
    for (const SprintCase& c : kSprintCases) {
        SCOPED_TRACE(c.name);
        matchsettings.fatigue = c.fatigue;
        // A step of 3 ticks is odd on purpose for effort 1: half of 3 is cut to 1, so the load
        // grows by 4.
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
    // 8 * 8 + 296 is exactly 360, where the lower limit takes over. Stamina 3 would give 320 and
    // is raised to 360, while 19 gives 152 + 296 = 448.
    EXPECT_EQ(ATTR_sprintcap(r), 360);
    r.stamina = 9;
    EXPECT_EQ(ATTR_sprintcap(r), 368);
    r.stamina = 3;
    EXPECT_EQ(ATTR_sprintcap(r), 360);
    r.stamina = 19;
    EXPECT_EQ(ATTR_sprintcap(r), 448);
}

// The rating is a mean cut to a whole number, over the whole squad and not just the eleven who
// start.
TEST_F(MatchTest, TeamRatingLeavesOutSkillSeven) {
    loadMatch();
    for (PlayerAttributes& r : teamattributes[0].players) {
        r = plainRecord(10);
        // Were skill 7 counted, these 19s would push the mean above 10. The build of 3 would pull
        // it down in the same way.
        r.skill7 = 19;
        r.build = 3;
    }
    // 22 players with sixteen skills of 10 make 3520 points, and 3520 / 352 is 10. The next steps
    // bring the sum to 3871, one short of 352 * 11, and then to 3872. The skill raised for this
    // lies far above 19, so the sum has to take it unclamped.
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
    // Works out the forms from the raw draws: the first gives a size of 0 to 3 and the second the
    // sign. The sign is drawn even for a size of 0, so a player always takes two draws and the
    // next one's form does not depend on his.
    int32_t expected[kMatchSquadSize];
    for (int32_t& form : expected) {
        const int32_t size = matchrandom() & 3;
        const bool negate = (matchrandom() & 1) != 0;
        form = negate ? -size : size;
    }
    // The draw that follows the whole squad. Meeting it again after the roll proves that no draw
    // was added or left out.
    const uint16_t next = matchrandom();
    seedmatchrandom(21);
    ATTR_rollform(1);
    for (int i = 0; i < kMatchSquadSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(teamattributes[1].players[i].form, expected[i]);
    }
    EXPECT_EQ(matchrandom(), next);
}

// The scales are about 0.9, 0.967, 1.033 and 1.1 in 16.16, and a build above 3 is treated as 3.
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
        // Left over from an earlier sprint, so to speak: deriving the shape must also reset the
        // player's sprint request and load to 0.
        outfield.attributes->sprintrequest = 40;
        outfield.attributes->sprintload = 50;
        PLAYER_deriveshape(outfield);
        EXPECT_EQ(outfield.motionscale, c.scale);
        EXPECT_EQ(outfield.attributes->sprintrequest, 0);
        EXPECT_EQ(outfield.attributes->sprintload, 0);
    }
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    // A build of 3 would give an outfield player 0x11999, so the result of exactly 1.0 shows that
    // the goalkeeper's build is ignored.
    keeper.attributes->build = 3;
    PLAYER_deriveshape(keeper);
    EXPECT_EQ(keeper.motionscale, kOne);
}

// Skill 8 picks the acceleration from its fixed table, from 0.175 at the bottom to 0.475 at the top.
TEST_F(MatchTest, AccelerationIsReadFromItsTableForEverySkill) {
    // Indexed by the skill itself. Skills 0 to 6 share the lowest value and 7 and 8 the next; from
    // 8 up each unit adds about 0.025, as from 0x4000 at 10 to 0x4666 at 11.
    constexpr std::array<int32_t, 20> kAccelerationBySkill = {0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC,
                                                              0x3333, 0x3333, 0x3999, 0x4000, 0x4666, 0x4CCC, 0x5333,
                                                              0x5999, 0x6000, 0x6666, 0x6CCC, 0x7333, 0x7999};
    startMatch();
    MatchPlayer& p = player(0, 5);
    for (int32_t skill = 0; skill < 20; ++skill) {
        SCOPED_TRACE(skill);
        *p.attributes = plainRecord(10);
        // The loop goes below the usual floor of 3, so the table has to have entries from 0.
        p.attributes->skill8 = skill;
        PLAYER_derivemovement(p);
        EXPECT_EQ(p.mover.accelerationB, kAccelerationBySkill[skill]);
        EXPECT_EQ(p.mover.deceleration, kAccelerationBySkill[skill]);
    }
}

}  // namespace

namespace {

// A plain team playing normally: each update costs 17476 of pace and of stamina, so nine updates take two units of
// speed and one of stamina; in the end both stop at the floor of 4, with tiredness at his stamina. Half time gives
// back all the pace and half the tiredness.
TEST_F(MatchTest, ATeamWearsDownToTheFloorAndHalfTimeGivesBackHalf) {
    // The ball has to be in play, because ATTR_staminatick tires nobody otherwise.
    startOpenPlay();
    ATTR_derive(0, {});
    matchsettings.fatigue = 1;
    matchteams[0].effortlevel = 0;
    MatchPlayer& runner = player(0, 5);
    PlayerAttributes& record = *runner.attributes;
    // Nine updates add up to 157284. Pace passes 65536 at the fourth and again at the eighth
    // update, while stamina passes 98304 once, at the sixth.
    for (int update = 0; update < 9; ++update) ATTR_staminatick(matchteams[0]);
    EXPECT_EQ(record.speed, kPlainSkill - 2);
    EXPECT_EQ(record.stamina, kPlainSkill - 1);
    EXPECT_EQ(runner.mover.topSpeedB, 0x6F331) << "the run speed at 8";

    // Far more updates than the floor needs, which shows that the values settle there and do not
    // go on falling. Tiredness keeps rising after the stamina has stopped, up to the full 100
    // percent.
    for (int update = 0; update < 200; ++update) ATTR_staminatick(matchteams[0]);
    EXPECT_EQ(record.speed, kFatigueFloor);
    EXPECT_EQ(record.stamina, kFatigueFloor);
    EXPECT_EQ(playerstaminapercent(record), 100);

    record.exertion = 500;
    ATTR_periodrefresh(0);
    EXPECT_EQ(record.exertion, 0);
    EXPECT_EQ(record.speed, kPlainSkill);
    EXPECT_EQ(record.speedloss, 0);
    // The tiredness of 10 is halved to 5 and taken from the full stamina of 10. The result is
    // worked out anew, not added to the floor of 4 that he had reached.
    EXPECT_EQ(record.stamina, kPlainSkill / 2);
}

// When the update takes a unit of speed, the player's top speed follows at once.
TEST_F(MatchTest, ALostUnitOfSpeedSlowsThePlayerAtOnce) {
    matchsettings.fatigue = 1;
    startOpenPlay();
    MatchPlayer& p = player(1, 6);
    *p.attributes = plainRecord(10);
    // Replacing the record does not change the mover, so the movement is derived once here to give
    // the starting top speed for speed 10.
    PLAYER_derivemovement(p);
    ASSERT_EQ(p.mover.topSpeedB, 0x70CCB);
    // Exactly 1.0 takes nothing by itself, so the cost of the very next update is what carries the
    // sum past the limit.
    p.attributes->paceaccum = 0x10000;
    matchteams[1].effortlevel = 0;
    ATTR_staminatick(matchteams[1]);
    EXPECT_EQ(p.attributes->speed, 9);
    // The run speed at 9. No derivation is called for here, so the tick itself must have brought
    // the mover up to date.
    EXPECT_EQ(p.mover.topSpeedB, 0x6FFFE);
}

}  // namespace

namespace {

// Tiredness is halved and cut to a whole number, so 7 becomes 3, and stamina becomes maxstamina
// less what remains: 15 - 3 = 12. Speed returns to speedbase whatever it had sunk to.
TEST_F(MatchTest, AtHalfTimeAPlayerGetsBackHalfHisTirednessAndAllHisPace) {
    loadMatch();
    struct Row {
        const char* name;
        int32_t tiredness, maxstamina;
        int32_t tirednessAfter, staminaAfter;
    };
    const Row rows[] = {
        {"eight tiredness becomes four", 8, 15, 4, 11},
        {"seven becomes three", 7, 15, 3, 12},
        {"worn out", 5, 5, 2, 3},
    };
    for (const Row& row : rows) {
        // One entry from the starting eleven and one from the bench: the refresh has to reach the
        // whole squad.
        for (int entry : {0, 15}) {
            PlayerAttributes& record = teamattributes[1].players[entry];
            record = plainRecord(10);
            record.speedbase = 14;
            record.speed = 9;
            record.speedloss = 5;
            record.exertion = 700;
            // A stale value that none of the rows expects, so it shows whether stamina is really
            // worked out again.
            record.stamina = 4;
            record.tiredness = row.tiredness;
            record.maxstamina = row.maxstamina;
        }
        ATTR_periodrefresh(1);
        for (int entry : {0, 15}) {
            const PlayerAttributes& record = teamattributes[1].players[entry];
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(entry);
            EXPECT_EQ(record.speed, 14);
            EXPECT_EQ(record.speedloss, 0);
            EXPECT_EQ(record.exertion, 0);
            EXPECT_EQ(record.tiredness, row.tirednessAfter);
            EXPECT_EQ(record.stamina, row.staminaAfter);
        }
    }
}

// Derives movement from records that the cases set by hand. The match is started in the
// constructor because the players, their records and their movers must be in place before a record
// can be changed.
class MovementValueCases : public MatchTest {
protected:
    MovementValueCases() { startMatch(); }
    static MatchPlayer& outfielder() {
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (!each->isGoalkeeper()) return *each;
        }
        // Reached only if no outfield player is on the pitch; it gives the function a valid
        // reference to return on every path.
        return *matchteams[0].players[1];
    }
    static MatchPlayer& keeper() {
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (each->isGoalkeeper()) return *each;
        }
        return *matchteams[0].players[0];
    }
    // Sets just the fields that the cases below depend on and clears an injury from an earlier
    // step. It leaves the mover alone, so PLAYER_derivemovement must be called before the mover is
    // read. A maxstamina of 16 without tiredness is the point where a runner counts as fresh.
    static void setRecord(MatchPlayer& player, int32_t speed, int32_t skill8) {
        PlayerAttributes& record = *player.attributes;
        record.speed = speed;
        record.skill8 = skill8;
        record.skill3 = 10;
        record.skill11 = 10;
        record.maxstamina = 16;
        record.tiredness = 0;
        record.attrflags.clear(AttrFlag::Injured);
    }
};

// Top speed B is the run speed, and top speed A adds a burst to it. The times are 2^32 divided by
// the matching acceleration, cut to a whole number, so they must change whenever the acceleration
// does.
TEST_F(MovementValueCases, TheRecordGivesTopSpeedsAndAccelerations) {
    MatchPlayer& runner = outfielder();
    setRecord(runner, 12, 10);
    PLAYER_derivemovement(runner);
    const PlayerMover& mover = runner.mover;
    EXPECT_EQ(mover.topSpeedB, 0x72665) << "run speed at 12";
    EXPECT_EQ(mover.targetSpeed, 0x72665);
    EXPECT_EQ(mover.topSpeedA, 0x9430F) << "plus the burst at 10, 0x21CAA";
    EXPECT_EQ(mover.accelerationB, 0x4000);
    EXPECT_EQ(mover.deceleration, 0x4000);
    EXPECT_EQ(mover.speedUpTimeB, 262144) << "2^32 / 0x4000";
    EXPECT_EQ(mover.slowDownTime, 262144);
    EXPECT_EQ(mover.accelerationA, 0x10E55) << "half the burst";
    EXPECT_EQ(mover.speedUpTimeA, 62061) << "2^32 / 0x10E55";
    EXPECT_EQ(mover.agility, 2) << "10 >> 2";
    EXPECT_EQ(mover.topSpeedReduction, 32768) << "(26 - 10) * 2048";

    // The bottom of the speed and skill 8 tables, with skills 3 and 11 at the top so that their
    // values move the other way. Half the burst of 0x1EB83 is cut to 0xF5C1.
    setRecord(runner, 3, 0);
    runner.attributes->skill3 = 19;
    runner.attributes->skill11 = 19;
    PLAYER_derivemovement(runner);
    EXPECT_EQ(runner.mover.topSpeedB, 0x6BFFD);
    EXPECT_EQ(runner.mover.topSpeedA, 0x8AB80) << "0x6BFFD + 0x1EB83";
    EXPECT_EQ(runner.mover.accelerationB, 0x2CCC);
    EXPECT_EQ(runner.mover.speedUpTimeB, 374517) << "2^32 / 0x2CCC";
    EXPECT_EQ(runner.mover.accelerationA, 0xF5C1);
    EXPECT_EQ(runner.mover.speedUpTimeA, 68268);
    EXPECT_EQ(runner.mover.agility, 4);
    EXPECT_EQ(runner.mover.topSpeedReduction, 14336) << "(26 - 19) * 2048";

    runner.attributes->attrflags.set(AttrFlag::Injured);
    PLAYER_derivemovement(runner);
    EXPECT_EQ(runner.mover.topSpeedB, 0x30000) << "an injured player runs at 3";
    // The injury lowers the base speed only; the burst is still added on top in full.
    EXPECT_EQ(runner.mover.topSpeedA, 0x30000 + 0x1EB83);

    // The top of every table: speed and skill 8 at 19.
    setRecord(runner, 19, 19);
    runner.attributes->skill3 = 19;
    PLAYER_derivemovement(runner);
    EXPECT_EQ(runner.mover.topSpeedB, 0x78000);
    EXPECT_EQ(runner.mover.topSpeedA, 0x9E666) << "0x78000 + 0x26666";
    EXPECT_EQ(runner.mover.accelerationB, 0x7999);
    EXPECT_EQ(runner.mover.speedUpTimeB, 137973) << "2^32 / 0x7999";
    EXPECT_EQ(runner.mover.accelerationA, 0x13333) << "half the burst";
    EXPECT_EQ(runner.mover.speedUpTimeA, 54613) << "2^32 / 0x13333";

    // Skill 3 is divided by 4 and cut to a whole number, so 3 gives 0 and 8 gives 2.
    for (const auto& [skill3, agility] : {std::pair{3, 0}, {8, 2}, {12, 3}}) {
        SCOPED_TRACE(skill3);
        runner.attributes->skill3 = skill3;
        PLAYER_derivemovement(runner);
        EXPECT_EQ(runner.mover.agility, agility);
    }
}

// An injury takes the player's movement down with it at once.
TEST_F(MovementValueCases, AnInjuryDerivesTheMovementAgain) {
    MatchPlayer& runner = outfielder();
    setRecord(runner, 12, 10);
    PLAYER_derivemovement(runner);
    // Only the record is handed over, yet the mover has to follow, so the routine must find the
    // player to whom the record belongs. No derivation is called for here on purpose: it would
    // hide a missing one.
    ATTR_injure(*runner.attributes);
    EXPECT_EQ(runner.mover.topSpeedB, 3 * kOne);
}

// Inside his own area the goalkeeper's speed comes from a table of its own, which at the speeds
// tested is a little slower than the run speed. With keepermark set, the ordinary table applies
// there too.
TEST_F(MovementValueCases, AKeeperRunsAtHisOwnSpeedInHisAreaUnlessTheBallWasPassedBack) {
    // The local name hides the member function of the same name even in its own initializer, so
    // the call needs this-> to compile.
    MatchPlayer& keeper = this->keeper();
    MatchTeam& team = matchteams[0];
    // Side 0 has its goal at -z, so this sign turns a distance from his own goal line into a place
    // on the pitch.
    const int32_t end = team.side == 0 ? -1 : 1;
    struct Row {
        const char* name;
        int32_t z;  // from his own goal line
        bool mark;
        int32_t topSpeedB;
    };
    const Row rows[] = {
        {"in his area", 100, false, 0x71111},
        {"on the front line of his area", 864, false, 0x71111},
        {"just outside it", 865, false, 0x72665},
        {"in his area after a back pass", 100, true, 0x72665},
        {"in the other area", 2 * pitch.halflength - 100, false, 0x72665},
    };
    for (const Row& row : rows) {
        setRecord(keeper, 12, 10);
        // With a distance of 100 he stands 100 in front of his own line. Twice the half length
        // less 100 brings him to the far end, 100 short of the other goal line, which shows that
        // only his own area counts.
        keeper.mover.pos = {0, 0, end * (pitch.halflength - row.z)};
        team.keepermark = row.mark;
        PLAYER_derivemovement(keeper);
        EXPECT_EQ(keeper.mover.topSpeedB, row.topSpeedB) << row.name;
        // The burst is the same in and out of the area; only the base speed differs.
        EXPECT_EQ(keeper.mover.topSpeedA, row.topSpeedB + 0x21CAA) << row.name;
    }
    // At speed 9 the keeper-area table gives 0x6AAAA, the run-speed table 0x6FFFE.
    for (const auto& [mark, top] : {std::pair{false, 0x6AAAA}, {true, 0x6FFFE}}) {
        setRecord(keeper, 9, 10);
        keeper.mover.pos = {0, 0, end * (pitch.halflength - 100)};
        team.keepermark = mark;
        PLAYER_derivemovement(keeper);
        EXPECT_EQ(keeper.mover.topSpeedB, top) << mark;
    }
}

TEST_F(MovementValueCases, ATiredRunnerBendsForward) {
    struct Row {
        const char* name;
        int32_t maxstamina, tiredness;
        // In units of 1024 to a full turn, which is why the degrees are shifted by 10 and divided
        // by 360, with 180 added to round to the nearest. The final 14 makes a fresh player lean
        // slightly back from zero.
        int16_t bend;
    };
    // e = 16 - maxstamina + tiredness within 0..14; v = e + e / 2 degrees; ((v << 10) + 180) / 360 - 14.
    const Row rows[] = {
        {"fresh with stamina 16", 16, 0, -14},
        {"great stamina counts as none", 19, 0, -14},
        {"one short", 15, 0, -11},     // v = 1: 1204 / 360 = 3
        {"four short", 12, 0, 3},      // v = 6: 6324 / 360 = 17
        {"seven short", 10, 1, 14},    // v = 10: 10420 / 360 = 28
        {"six short", 10, 0, 12},      // v = 9: 9396 / 360 = 26
        {"eight short", 10, 2, 20},    // v = 12: 12468 / 360 = 34
        {"eleven short", 10, 5, 32},   // v = 16: 16564 / 360 = 46
        {"thirteen short", 5, 2, 40},  // v = 19: 19636 / 360 = 54
        {"fourteen short", 5, 3, 46},  // v = 21: 21684 / 360 = 60
        {"worn out is held at 14", 3, 3, 46},
    };
    MatchPlayer& runner = outfielder();
    // The two ends are held: a stamina of 19 gives e = -3, taken as 0, and a stamina of 3 with a
    // tiredness of 3 gives 16, taken as 14, so he bends no further than the player who is fourteen
    // short.
    for (const Row& row : rows) {
        setRecord(runner, 12, 10);
        runner.attributes->maxstamina = row.maxstamina;
        runner.attributes->tiredness = row.tiredness;
        PLAYER_derivemovement(runner);
        // The bend is kept in the player's animation, so there has to be one before it can be
        // read.
        ASSERT_NE(runner.mover.anim, nullptr);
        EXPECT_EQ(runner.mover.anim->baseBend, row.bend) << row.name;
    }
}

// Who tires at each stamina update, and the order in which form, spread and tiredness shape a player's values.
// Costs of one update, 16.16: the base of 2.0 times 5 / 45, then times about 1.2, or 1.5 when the team works hard.
// 655360 / 45 = 14563; r(14563, 0x13334) = 17476; r(14563, 0x18000) = 21845.
constexpr int32_t kEasyCost = 17476;
constexpr int32_t kHardCost = 21845;

// Begins with fatigue on, the ball in play and all sums at zero, so that after one tick a player's
// accumulator is exactly the cost of one update.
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
        {"any effort above 0 is hard work", 1, kHardCost},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Runs the set-up again for each row. Without it the sums of the previous row would be
        // added to and the second row would see two costs.
        SetUp();
        MatchTeam& team = matchteams[0];
        team.effortlevel = row.effortlevel;
        ATTR_staminatick(team);
        for (MatchPlayer* each : team.onPitch()) {
            if (each->isGoalkeeper()) {
                // The exemption depends on where the goalkeeper stands, so the case first makes
                // sure that he is in his area.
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
    // Set after the set-up has put the ball in play. Fatigue is still on, so the state of play is
    // the only thing that can keep the sums at 0.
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
    // The same cost as an outfield player at ease pays, with no reduction for his position.
    EXPECT_EQ(keeper->attributes->paceaccum, kEasyCost);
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
        // One expectation serves both fields, since the database gives speed and stamina the same
        // 10 and form and spread treat them alike.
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
        // Each row starts from a fresh match on plain settings, so neither the records nor the
        // settings of the row before can reach it.
        exitmatchengine();
        matchsettings = plainMatchSettings();
        loadMatch();
        // With no bonus the skills move only by the form and the spread that the row asks for.
        teamattributes[0].bonus = 0;
        PlayerAttributes& record = teamattributes[0].players[1];
        // Written after loading, so the row's number stands and not a form rolled for the match.
        record.form = row.form;
        record.tiredness = row.tiredness;
        record.speedloss = row.speedloss;
        ATTR_derive(0, AttributeAdjustments{.form = row.applyForm, .leadBoost = false, .spread = row.spread});
        EXPECT_EQ(record.skill1, row.skill);
        EXPECT_EQ(record.skill17, row.lastSkill);
        EXPECT_EQ(record.maxstamina, row.maxstamina);
        EXPECT_EQ(record.speedbase, row.maxstamina);
        // Loss is taken off only when it is below the value, and the result is then held at 3:
        // with a tiredness of 9, 10 - 9 = 1 becomes 3, whereas a tiredness of 10 leaves the
        // stamina at 10.
        EXPECT_EQ(record.stamina, row.stamina);
        EXPECT_EQ(record.speed, row.speed);
        // Since the tiredness stays in the record, deriving again can take it off freshly built
        // values.
        EXPECT_EQ(record.tiredness, row.tiredness) << "tiredness is taken off the values, not spent";
    }
}

}  // namespace
