// How a squad member's skills are bounded, adjusted and spread, and how sprinting and time on the pitch wear him
// down, with the values worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/attributes.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Every field in range and away from the bounds, so that a row changes only what it names.
PlayerAttributes plainRecord() {
    PlayerAttributes record;
    for (int32_t* skill :
         {&record.skill1, &record.skill2, &record.skill3, &record.skill4, &record.skill5, &record.skill6,
          &record.skill7, &record.skill8, &record.skill9, &record.skill10, &record.skill11, &record.skill12,
          &record.skill13, &record.skill14, &record.skill15, &record.skill16, &record.skill17}) {
        *skill = 10;
    }
    record.speed = 10;
    record.speedbase = 10;
    record.stamina = 10;
    record.maxstamina = 10;
    record.build = 1;
    record.form = 0;
    return record;
}

class PlayerConditionCases : public MatchTest {
protected:
    PlayerConditionCases() {
        loadMatch();
        matchsettings.fatigue = 1;
        matchclock.periodlength = 240;  // tiring sets in after (240 >> 3) * 60 = 1800 sprinting ticks
        matchclock.periodindex = 0;
        // The sprint figures below count in steps of four ticks: a request falls by 4 and exertion
        // grows by 4 a step, so another step length would change most of that table.
        matchclock.stepticks = 4;
    }
};

// The bounds are applied to each field by itself. A maximum stamina of -5 becomes 3 while a
// stamina of 20 becomes 19, so the clamp does not hold stamina, or tiredness, to the maximum.
TEST_F(PlayerConditionCases, SkillsAreKeptWithinThreeToNineteen) {
    PlayerAttributes record = plainRecord();
    record.skill1 = 2;
    record.skill2 = 3;
    record.skill3 = 19;
    record.skill4 = 20;
    record.skill15 = -4;
    record.skill17 = 0;
    record.speed = 25;
    record.speedbase = 2;
    record.maxstamina = -5;
    record.stamina = 20;
    record.build = 7;
    record.form = -3;
    record.tiredness = 30;
    ATTR_clamp(record);
    EXPECT_EQ(record.skill1, 3) << "below three";
    EXPECT_EQ(record.skill2, 3) << "three stays";
    EXPECT_EQ(record.skill3, 19) << "nineteen stays";
    EXPECT_EQ(record.skill4, 19) << "twenty";
    EXPECT_EQ(record.skill15, 3);
    EXPECT_EQ(record.skill17, 3);
    EXPECT_EQ(record.speed, 19);
    EXPECT_EQ(record.speedbase, 3);
    EXPECT_EQ(record.maxstamina, 3);
    EXPECT_EQ(record.stamina, 19);
    EXPECT_EQ(record.build, 7) << "the size class is not a skill";
    EXPECT_EQ(record.form, -3) << "nor is form";
    EXPECT_EQ(record.tiredness, 30) << "nor tiredness";
}

// The rule is value + ((value - 9) >> 1), followed by the bounds of three and nineteen. The shift
// rounds downwards, so the two sides of nine differ: twelve gains 1 but six, just as far away,
// loses 2, and eight moves where ten does not. A division by two would round towards zero and
// leave eight at 8.
TEST_F(PlayerConditionCases, SpreadingMakesEveryDistanceFromNineHalfAgainAsLarge) {
    struct Row {
        const char* name;
        int32_t before;
        int32_t after;
    };
    const Row rows[] = {
        {"three stays three", 3, 3},          // 3 - 3 = 0, back to 3
        {"nineteen stays nineteen", 19, 19},  // 19 + 5 = 24, back to 19
        {"twelve becomes thirteen", 12, 13},  // 12 + (3 >> 1)
        {"six becomes four", 6, 4},           // 6 + (-3 >> 1) = 6 - 2
        {"eight becomes seven", 8, 7},        // -1 >> 1 is -1
        {"nine stays", 9, 9},
        {"ten stays", 10, 10},  // 1 >> 1 is 0
        {"fourteen becomes sixteen", 14, 16},
    };
    for (const Row& row : rows) {
        PlayerAttributes record = plainRecord();
        record.skill1 = record.skill9 = record.skill14 = record.skill15 = record.skill17 = row.before;
        record.speed = record.speedbase = record.stamina = record.maxstamina = row.before;
        record.build = 2;
        record.form = 2;
        record.tiredness = 2;
        ATTR_spread(record);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(record.skill1, row.after);
        EXPECT_EQ(record.skill9, row.after);
        EXPECT_EQ(record.skill14, row.after);
        EXPECT_EQ(record.skill15, row.after);
        EXPECT_EQ(record.skill17, row.after);
        EXPECT_EQ(record.speed, row.after);
        EXPECT_EQ(record.speedbase, row.after);
        EXPECT_EQ(record.stamina, row.after);
        EXPECT_EQ(record.maxstamina, row.after);
        EXPECT_EQ(record.build, 2);
        EXPECT_EQ(record.form, 2);
        EXPECT_EQ(record.tiredness, 2);
    }
}

// Lost pace is cut back so that at least four of the base speed is left, the same floor at which
// the stamina update stops taking pace. Raising the values gives no rest: tiredness stays at 5
// while the maximum stamina goes from 10 to 12. Speed is shifted by itself and not worked out
// again from base and loss.
TEST_F(PlayerConditionCases, AddingRaisesEveryValueThenKeepsTirednessAndLostPaceWithinTheNewLimits) {
    PlayerAttributes record = plainRecord();
    record.skill3 = 18;
    record.tiredness = 5;
    ATTR_add(record, 2);
    EXPECT_EQ(record.skill1, 12);
    EXPECT_EQ(record.skill3, 19) << "20 is cut back to 19";
    EXPECT_EQ(record.skill17, 12);
    EXPECT_EQ(record.speed, 12);
    EXPECT_EQ(record.speedbase, 12);
    EXPECT_EQ(record.stamina, 12);
    EXPECT_EQ(record.maxstamina, 12);
    EXPECT_EQ(record.tiredness, 5);
    EXPECT_EQ(record.build, 1);

    record = plainRecord();
    record.maxstamina = 8;
    record.tiredness = 7;
    record.speedbase = 9;
    record.speedloss = 3;
    record.skill4 = 4;
    ATTR_add(record, -3);
    EXPECT_EQ(record.maxstamina, 5);
    EXPECT_EQ(record.tiredness, 5) << "no more tired than his whole stamina";
    EXPECT_EQ(record.speedbase, 6);
    EXPECT_EQ(record.speedloss, 2) << "3 + 4 > 6, so 6 - 4";
    EXPECT_EQ(record.speed, 7);
    EXPECT_EQ(record.skill4, 3) << "1 is raised to 3";

    // The tiredness is capped before the stamina is brought back up to 3.
    record = plainRecord();
    record.maxstamina = 4;
    record.tiredness = 2;
    ATTR_add(record, -3);
    EXPECT_EQ(record.tiredness, 1);
    EXPECT_EQ(record.maxstamina, 3);

    record = plainRecord();
    record.speedbase = 10;
    record.speedloss = 4;
    ATTR_add(record, -2);  // 4 + 4 = 8 is not above 8
    EXPECT_EQ(record.speedloss, 4);
}

TEST_F(PlayerConditionCases, BalancingRaisesOnlyTheOutfieldSkills) {
    PlayerAttributes record = plainRecord();
    record.skill16 = 18;
    ATTR_addskills(record, 3);
    EXPECT_EQ(record.skill1, 13);
    EXPECT_EQ(record.skill14, 13);
    EXPECT_EQ(record.skill15, 13);
    EXPECT_EQ(record.skill16, 19);
    EXPECT_EQ(record.skill17, 10) << "the last skill is left";
    EXPECT_EQ(record.speed, 10);
    EXPECT_EQ(record.speedbase, 10);
    EXPECT_EQ(record.stamina, 10);
    EXPECT_EQ(record.maxstamina, 10);
}

// The sum over all 22 records is divided by 352 and the fraction dropped: 3520 + 351 = 3871 gives
// 10, and 3520 + 352 = 3872 gives 11.
TEST_F(PlayerConditionCases, TheTeamRatingIsTheAverageOfSixteenSkillsOverTheWholeSquad) {
    // 22 players x 16 skills = 352 values.
    struct Row {
        const char* name;
        int32_t extra;  // added to skill 1 of the first players, one each
        int32_t rating;
    };
    const Row rows[] = {
        {"all tens", 0, 10},
        {"one short of the next", 351, 10},
        {"exactly one more on average", 352, 11},
    };
    for (const Row& row : rows) {
        for (PlayerAttributes& record : teamattributes[0].players) {
            record = plainRecord();
            record.skill7 = 19;  // not counted
        }
        int32_t extra = row.extra;
        for (PlayerAttributes& record : teamattributes[0].players) {
            for (int32_t* skill :
                 {&record.skill1, &record.skill2, &record.skill5, &record.skill8, &record.skill12, &record.skill13,
                  &record.skill14, &record.skill15, &record.skill16, &record.skill17, &record.skill3, &record.skill4,
                  &record.skill6, &record.skill9, &record.skill10, &record.skill11}) {
                // No more than 9 goes on one skill, since 10 + 9 is already the upper bound of
                // nineteen. A player can take 16 * 9 = 144 in this way, so 352 fills the first two
                // players and leaves 64 for the third.
                const int32_t add = extra < 9 ? extra : 9;
                *skill += add;
                extra -= add;
            }
        }
        ASSERT_EQ(extra, 0);
        EXPECT_EQ(ATTR_teamrating(0), row.rating) << row.name;
    }
}

// This is tiredness * 100 / maximum stamina with the fraction dropped, so 2 of 3 is 66 and not 67.
// The present stamina, 10 in every row, plays no part.
TEST_F(PlayerConditionCases, TheShareOfStaminaUsedUp) {
    struct Row {
        int32_t tiredness, maxstamina, percent;
    };
    const Row rows[] = {{0, 15, 0}, {5, 15, 33}, {1, 3, 33}, {2, 3, 66}, {15, 15, 100}};
    for (const Row& row : rows) {
        PlayerAttributes record = plainRecord();
        record.tiredness = row.tiredness;
        record.maxstamina = row.maxstamina;
        EXPECT_EQ(playerstaminapercent(record), row.percent) << row.tiredness << " of " << row.maxstamina;
    }
}

// Tiredness is halved, rounding down, and stamina is then the maximum less what remains: 7 becomes
// 3, and 15 - 3 = 12. The stamina he had before, 4 in every row, does not enter into it.
TEST_F(PlayerConditionCases, AtHalfTimeAPlayerGetsBackHalfHisTirednessAndAllHisPace) {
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
        // Both entries are written before the one refresh, because the call covers them together
        // and halves anew each time: a refresh for each entry would take 8 down to 4 and then to
        // 2.
        for (int entry : {0, 15}) {
            PlayerAttributes& record = teamattributes[1].players[entry];
            record = plainRecord();
            record.speedbase = 14;
            record.speed = 9;
            record.speedloss = 5;
            record.exertion = 700;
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

// Run speeds are 16.16 fixed point. Nineteen gives 0x78000, which is 7.5, and each point less
// takes off 0xCCD, about 0.05, down to speed 4, whose value 3 shares. The injured flag overrides
// all of this with 3.0.
TEST_F(PlayerConditionCases, AnInjuredPlayerRunsAtThreeWhateverHisPace) {
    struct Row {
        int32_t speed;
        int32_t runspeed;
    };
    const Row rows[] = {{3, 0x6BFFD}, {4, 0x6BFFD}, {5, 0x6CCCA}, {12, 0x72665}, {18, 0x77333}, {19, 0x78000}};
    for (const Row& row : rows) {
        PlayerAttributes record = plainRecord();
        record.speed = row.speed;
        EXPECT_EQ(ATTR_runspeed(record), row.runspeed) << row.speed;
        record.attrflags.set(AttrFlag::Injured);
        EXPECT_EQ(ATTR_runspeed(record), 0x30000) << row.speed;
    }
    PlayerAttributes& benched = teamattributes[0].players[15];
    benched = plainRecord();
    benched.speed = 17;
    // Injuring also rewrites the record, speed from 17 to 3 and base speed from 10 to 6. The slow
    // run still comes from the flag, for an uninjured player of speed 3 runs at 0x6BFFD.
    ATTR_injure(benched);
    EXPECT_EQ(benched.speed, 3);
    EXPECT_EQ(benched.speedbase, 6);
    EXPECT_TRUE(benched.attrflags.has(AttrFlag::Injured));
    EXPECT_EQ(ATTR_runspeed(benched), 0x30000);
}

// The cap is max(stamina, 8) * 8 + 296, so 9 gives 72 + 296 = 368. It reads the present stamina
// and not the maximum, so a player who loses stamina above eight loses sprinting budget too.
TEST_F(PlayerConditionCases, TheSprintCapGrowsWithStaminaFromThreeHundredAndSixty) {
    struct Row {
        int32_t stamina, cap;
    };
    const Row rows[] = {{3, 360}, {8, 360}, {9, 368}, {10, 376}, {19, 448}};  // 8 * 8 + 296 = 360
    for (const Row& row : rows) {
        PlayerAttributes record = plainRecord();
        record.stamina = row.stamina;
        EXPECT_EQ(ATTR_sprintcap(record), row.cap) << row.stamina;
    }
}

// With fatigue on, a sprint is granted only if the player is not exhausted and his load stood
// below the cap before the step. Load is shed only in a step with no request, and exhaustion lifts
// only when the load reaches zero, not when it drops under the cap. From 376, the cap at stamina
// 10, that takes 376 / 8 = 47 steps with nothing asked.
TEST_F(PlayerConditionCases, SprintingSpendsTheBudgetUntilThePlayerIsExhausted) {
    struct Row {
        const char* name;
        bool fatigue;
        // Effort is multiplied by the ticks before it is halved: an effort of 1 adds 1 * 4 / 2 =
        // 2, so the step loads 6. A request shorter than the step is still charged for all four
        // ticks.
        int32_t stamina, request, load, effort;
        bool exhausted;
        bool maySprint;
        // Exertion grows even where the sprint is refused, as long as there was a request and
        // fatigue is on. It is the count that the stamina update compares with its allowance of
        // 1800.
        int32_t requestAfter, loadAfter, exertionAfter;
        bool exhaustedAfter;
    };
    // Four ticks a step: a sprint step loads 4 + effort * 4 / 2; recovery takes 8 off.
    const Row rows[] = {
        {"nothing asked and nothing to recover", true, 10, 0, 0, 3, false, false, 0, 0, 0, false},
        {"a sprint within the cap", true, 10, 10, 100, 3, false, true, 6, 110, 4, false},
        {"an odd effort halves down", true, 10, 10, 100, 1, false, true, 6, 106, 4, false},
        {"the last bit of a request", true, 10, 3, 100, 0, false, true, 0, 104, 4, false},
        {"a unit under the cap may still go over it", true, 5, 10, 359, 3, false, true, 6, 369, 4, false},
        {"at the cap he is exhausted", true, 5, 10, 360, 3, false, false, 6, 360, 4, true},
        {"past the cap the load is held at it", true, 10, 10, 380, 3, false, false, 6, 376, 4, true},
        {"exhausted he cannot sprint however low the load", true, 10, 10, 100, 3, true, false, 6, 110, 4, true},
        {"recovering sheds twice the ticks", true, 10, 0, 20, 3, true, false, 0, 12, 0, true},
        {"recovered to exactly nothing", true, 10, 0, 8, 3, true, false, 0, 0, 0, false},
        {"recovery stops at nothing", true, 10, 0, 7, 3, true, false, 0, 0, 0, false},
        {"without fatigue a sprint costs nothing", false, 10, 10, 500, 3, true, true, 6, 0, 0, false},
        {"without fatigue the request runs out", false, 10, 2, 0, 3, false, true, 0, 0, 0, false},
        {"without fatigue and nothing asked the load stays", false, 10, 0, 50, 3, true, false, 0, 50, 0, true},
    };
    for (const Row& row : rows) {
        // With fatigue off, a step with a request clears both the load and the exhaustion, so even
        // a load of 500 does not stop him. A step without a request changes neither, so 50 and the
        // flag remain.
        matchsettings.fatigue = row.fatigue ? 1 : 0;
        PlayerAttributes record = plainRecord();
        record.stamina = row.stamina;
        record.sprintrequest = row.request;
        record.sprintload = row.load;
        record.attrflags.assign(AttrFlag::Exhausted, row.exhausted);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ATTR_sprint(record, row.effort), row.maySprint);
        EXPECT_EQ(record.sprintrequest, row.requestAfter);
        EXPECT_EQ(record.sprintload, row.loadAfter);
        EXPECT_EQ(record.exertion, row.exertionAfter);
        EXPECT_EQ(record.attrflags.has(AttrFlag::Exhausted), row.exhaustedAfter);
    }
}

// Pace and stamina gather the same cost but have different marks, 1.0 and 1.5. From zero, easy
// updates pass 65536 at the fourth (69904) and 98304 at the sixth (104856). Only the mark is taken
// off when a point goes, so 48061 + 17476 = 65537 leaves 1 to carry on.
TEST_F(PlayerConditionCases, TimeOnThePitchTakesPaceAndStamina) {
    // An update costs 2.0 * 5 / 45 = 14563, times about 1.2 (0x13334) = 17476, or times 1.5 when the team works
    // hard = 21845; after 1800 sprinting ticks the base is 3.0: 21845 * 0x13334 = 26214.
    struct Row {
        const char* name;
        bool hard;
        // Past the allowance, 1800 is taken off the exertion, so 1801 leaves 1 and the higher cost
        // is not charged again until he has sprinted as much once more. At 1800 or less the count
        // is kept.
        int32_t exertion, paceaccum, staminaaccum, speed, stamina, tiredness, maxstamina;
        // True when speed or stamina lost a point; more tiredness alone does not count. At the
        // floor of four no point goes and the accumulator keeps its full value, 65537 or 98305.
        bool dropped;
        int32_t exertionAfter, paceAfter, staminaAccAfter, speedAfter, speedlossAfter, staminaAfter, tirednessAfter;
    };
    const Row rows[] = {
        {"an easy update", false, 0, 0, 0, 10, 10, 0, 10, false, 0, 17476, 17476, 10, 0, 10, 0},
        {"working hard", true, 0, 0, 0, 10, 10, 0, 10, false, 0, 21845, 21845, 10, 0, 10, 0},
        {"sprinting beyond the allowance costs more", false, 1801, 0, 0, 10, 10, 0, 10, false, 1, 26214, 26214, 10, 0,
         10, 0},
        {"sprinting up to the allowance does not", false, 1800, 0, 0, 10, 10, 0, 10, false, 1800, 17476, 17476, 10, 0,
         10, 0},
        {"pace goes once past one", false, 0, 48061, 0, 10, 10, 0, 10, true, 0, 1, 17476, 9, 1, 10, 0},
        {"exactly one is not past it", false, 0, 48060, 0, 10, 10, 0, 10, false, 0, 65536, 17476, 10, 0, 10, 0},
        {"pace never falls below four", false, 0, 48061, 0, 4, 10, 0, 10, false, 0, 65537, 17476, 4, 0, 10, 0},
        {"stamina goes once past one and a half", false, 0, 0, 80829, 10, 10, 3, 10, true, 0, 17476, 1, 10, 0, 9, 4},
        {"exactly one and a half is not past it", false, 0, 0, 80828, 10, 10, 3, 10, false, 0, 17476, 98304, 10, 0, 10,
         3},
        {"stamina never falls below four but he still tires", false, 0, 0, 80829, 10, 4, 3, 10, false, 0, 17476, 98305,
         10, 0, 4, 4},
        {"no more tired than his whole stamina", false, 0, 0, 80829, 10, 10, 10, 10, true, 0, 17476, 1, 10, 0, 9, 10},
    };
    for (const Row& row : rows) {
        PlayerAttributes record = plainRecord();
        record.exertion = row.exertion;
        record.paceaccum = row.paceaccum;
        record.staminaaccum = row.staminaaccum;
        record.speed = row.speed;
        record.stamina = row.stamina;
        record.tiredness = row.tiredness;
        record.maxstamina = row.maxstamina;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ATTR_staminaupdate(record, row.hard), row.dropped);
        EXPECT_EQ(record.exertion, row.exertionAfter);
        EXPECT_EQ(record.paceaccum, row.paceAfter);
        EXPECT_EQ(record.staminaaccum, row.staminaAccAfter);
        EXPECT_EQ(record.speed, row.speedAfter);
        EXPECT_EQ(record.speedloss, row.speedlossAfter);
        EXPECT_EQ(record.stamina, row.staminaAfter);
        EXPECT_EQ(record.tiredness, row.tirednessAfter);
    }

    // Without fatigue the update still clears the exertion, though 500 is within the allowance and
    // would otherwise be kept, and it reports no loss even for a team that works hard.
    matchsettings.fatigue = 0;
    PlayerAttributes record = plainRecord();
    record.exertion = 500;
    EXPECT_FALSE(ATTR_staminaupdate(record, true));
    EXPECT_EQ(record.exertion, 0);
    EXPECT_EQ(record.paceaccum, 0) << "without fatigue nobody tires";
    EXPECT_EQ(record.staminaaccum, 0);
}

// The first draw of each pair gives the size in its low two bits and the second the sign in its
// low bit: draws of 6 and 1 make a form of -2, and the range is -3 to 3. The second draw is made
// even for a size of 0, which keeps later players on their own pairs.
TEST_F(PlayerConditionCases, FormIsRolledForTheWholeSquadTwoDrawsAPlayer) {
    seedmatchrandom(44);
    uint16_t draws[2 * kMatchSquadSize];
    for (uint16_t& draw : draws) draw = matchrandom();
    seedmatchrandom(44);
    ATTR_rollform(1);
    EXPECT_EQ(MATCH_randstate(), draws[2 * kMatchSquadSize - 1]) << "44 draws";
    for (int entry = 0; entry < kMatchSquadSize; ++entry) {
        const int32_t size = draws[2 * entry] & 3;
        const int32_t form = (draws[2 * entry + 1] & 1) != 0 ? -size : size;
        EXPECT_EQ(teamattributes[1].players[entry].form, form) << entry;
    }
}

}  // namespace
