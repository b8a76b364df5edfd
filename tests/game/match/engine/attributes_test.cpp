#include <algorithm>

#include "game/data/player_stats.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

using Attributes = MatchTest;

TEST_F(Attributes, ComeFromTheRightDatabaseSkills) {
    auto& skills = matchsettings.sides[0].players[5].skills.values;
    for (size_t index = 0; index < skills.size(); ++index) skills[index] = static_cast<uint8_t>(index + 3);
    loadMatch();
    ATTR_derive(0, {});
    const PlayerAttributes& built = teamattributes[0].players[5];
    const std::array values = {built.skill1,  built.skill2,  built.skill3,  built.skill4,  built.skill5,
                               built.skill6,  built.skill7,  built.skill8,  built.skill9,  built.skill10,
                               built.skill11, built.skill12, built.skill13, built.skill14, built.skill15,
                               built.skill16, built.speed,   built.stamina};
    const std::array databaseSkill = {16, 17, 2, 6, 9, 14, 3, 1, 15, 4, 5, 7, 8, 10, 12, 11, 13, 7};
    for (size_t index = 0; index < values.size(); ++index) EXPECT_EQ(values[index], databaseSkill[index] + 2) << index;

    PlayerAttributes spread{.skill1 = 3, .skill2 = 19, .skill3 = 12, .skill4 = 6};
    ATTR_spread(spread);
    EXPECT_EQ((std::array{spread.skill1, spread.skill2, spread.skill3, spread.skill4}), (std::array{3, 19, 13, 4}));
}

TEST_F(Attributes, BalancingLiftsTheWeakerTeamsOutfieldPlayers) {
    matchsettings.ratingbalance = 1;
    for (const auto& [team, skill] : {std::pair{0, 14}, {1, 8}}) {
        matchsettings.sides[team].squadsize = kMatchSquadSize;
        for (KddbPlayerInfo& info : matchsettings.sides[team].players) info.skills.values.fill(skill);
    }
    loadMatch();
    EXPECT_EQ(teamattributes[0].bonus, 0);
    EXPECT_EQ(player(1, 5).attributes->skill5, 14);
    EXPECT_EQ(player(1, 5).attributes->speed, 8);
    EXPECT_EQ(player(1, 0).attributes->skill5, 8);
}

TEST_F(Attributes, ALateLeadIsBoostedOnceAndOnlyForItsSpell) {
    matchsettings.rulebits |= kRuleLeadBoost;
    startMatch();
    startmatchperiod(1);
    matchlog.score = {0, 1};
    const int32_t usual = player(1, 5).attributes->skill5;
    for (const auto& [second, boost] : {std::pair{208, 0}, {224, 2}, {224, 2}, {240, 0}}) {
        matchclock.periodseconds = second;
        ENG_leadboost();
        EXPECT_EQ(player(1, 5).attributes->skill5, usual + boost) << second;
    }
}

// The boost adds two to the skills as the match has them, with their form and spread, whatever the balancing.
TEST_F(Attributes, ALeadBoostKeepsTheFormAndTheSpreadOfTheMatch) {
    const auto skills = [](const PlayerAttributes& record) {
        return std::array{record.skill1, record.skill2, record.skill5, record.skill9, record.skill13, record.skill14};
    };
    for (const auto& [balancing, spread] : {std::pair{0u, 0u}, {0u, 1u}, {1u, 0u}, {1u, 1u}}) {
        SCOPED_TRACE(testing::Message() << "balancing " << balancing << ", spread " << spread);
        matchsettings.rulebits |= kRuleLeadBoost;
        matchsettings.ratingbalance = balancing;
        matchsettings.balancemode = spread;
        for (KddbPlayerInfo& info : matchsettings.sides[1].players) {
            for (size_t index = 0; index < info.skills.values.size(); ++index) {
                info.skills.values[index] = static_cast<uint8_t>(6 + index % 3);
            }
        }
        startMatch();
        startmatchperiod(1);
        const auto& squad = teamattributes[1].players;
        const auto inForm = std::find_if(squad.begin() + 1, squad.end(),
                                         [](const PlayerAttributes& record) { return record.form != 0; });
        ASSERT_NE(inForm, squad.end());
        auto expected = skills(*inForm);
        for (int32_t& skill : expected) skill += 2;
        matchlog.score = {0, 1};
        matchclock.periodseconds = 224;
        ENG_leadboost();
        ASSERT_TRUE(matchteams[1].teamflags.has(TeamFlag::LeadBoost));
        EXPECT_EQ(skills(*inForm), expected);
    }
}

TEST_F(Attributes, WearDownToAFloorAndPartlyRecoverAtHalfTime) {
    startOpenPlay();
    ATTR_derive(0, {});
    PlayerAttributes& runner = *player(0, 5).attributes;
    runner.exertion = 7;
    EXPECT_FALSE(ATTR_staminaupdate(runner, true));
    EXPECT_EQ(runner.exertion, 0);

    matchsettings.fatigue = 1;
    for (int update = 0; update < 9; ++update) ATTR_staminatick(matchteams[0]);
    EXPECT_EQ(runner.speed, kPlainSkill - 2);
    EXPECT_EQ(runner.stamina, kPlainSkill - 1);
    EXPECT_EQ(player(0, 5).mover.topSpeedB, 0x6F331);

    for (int update = 0; update < 200; ++update) ATTR_staminatick(matchteams[0]);
    EXPECT_EQ(runner.speed, kFatigueFloor);
    EXPECT_EQ(runner.stamina, kFatigueFloor);
    EXPECT_EQ(playerstaminapercent(runner), 100);

    runner.exertion = 500;
    ATTR_periodrefresh(0);
    EXPECT_EQ(runner.exertion, 0);
    EXPECT_EQ(runner.speed, kPlainSkill);
    EXPECT_EQ(runner.speedloss, 0);
    EXPECT_EQ(runner.stamina, kPlainSkill / 2);

    ATTR_injure(runner);
    EXPECT_EQ(player(0, 5).mover.topSpeedB, 3 << 16);
    EXPECT_EQ((std::array{runner.speed, runner.speedbase}), (std::array{3, 6}));
    EXPECT_TRUE(runner.attrflags.has(AttrFlag::Injured));
}

TEST_F(Attributes, SetMovementFromSpeedBurstAndCondition) {
    startOpenPlay();
    MatchPlayer& runner = player(0, 5);
    struct Case {
        int32_t speed, skill8, skill3, skill11, maxstamina, tiredness;
        int32_t topB, topA, accelerationB, speedUpB, accelerationA, speedUpA, agility, reduction, bend;
    };
    constexpr Case kCases[] = {
        {3, 3, 3, 3, 19, 0, 0x6BFFD, 0x8AB80, 0x2CCC, 374517, 0xF5C1, 68268, 0, 23 * 2048, -14},
        {9, 10, 12, 19, 10, 8, 0x6FFFE, 0x91CA8, 0x4000, 262144, 0x10E55, 62061, 3, 7 * 2048, 46},
        {19, 19, 19, 10, 12, 0, 0x78000, 0x9E666, 0x7999, 137973, 0x13333, 54613, 4, 16 * 2048, 3},
        {4, 3, 8, 10, 10, 2, 0x6BFFD, 0x8AB80, 0x2CCC, 374517, 0xF5C1, 68268, 2, 16 * 2048, 20},
        {9, 10, 12, 19, 10, 5, 0x6FFFE, 0x91CA8, 0x4000, 262144, 0x10E55, 62061, 3, 7 * 2048, 32},
        {9, 10, 12, 19, 10, 1, 0x6FFFE, 0x91CA8, 0x4000, 262144, 0x10E55, 62061, 3, 7 * 2048, 14},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.speed);
        PlayerAttributes& record = *runner.attributes;
        record.speed = c.speed;
        record.skill8 = c.skill8;
        record.skill3 = c.skill3;
        record.skill11 = c.skill11;
        record.maxstamina = c.maxstamina;
        record.tiredness = c.tiredness;
        PLAYER_derivemovement(runner);
        const PlayerMover& mover = runner.mover;
        EXPECT_EQ((std::array{mover.topSpeedB, mover.targetSpeed, mover.topSpeedA}),
                  (std::array{c.topB, c.topB, c.topA}));
        EXPECT_EQ((std::array{mover.accelerationB, mover.deceleration, mover.speedUpTimeB, mover.slowDownTime}),
                  (std::array{c.accelerationB, c.accelerationB, c.speedUpB, c.speedUpB}));
        EXPECT_EQ((std::array{mover.accelerationA, mover.speedUpTimeA}), (std::array{c.accelerationA, c.speedUpA}));
        EXPECT_EQ((std::array{mover.agility, mover.topSpeedReduction}), (std::array{c.agility, c.reduction}));
        EXPECT_EQ(runner.anim.baseBend, c.bend);
    }

    // A keeper is quicker in his own area, unless he is carrying the ball out of it.
    MatchPlayer& keeper = player(0, 0);
    keeper.attributes->speed = 9;
    PLAYER_place(keeper, pitch.penaltyspot[0]);
    for (const auto& [marked, top] : {std::pair{false, 0x6AAAA}, {true, 0x6FFFE}}) {
        matchteams[0].keepermark = marked;
        PLAYER_derivemovement(keeper);
        EXPECT_EQ(keeper.mover.topSpeedB, top);
    }

    for (const auto& [build, scale] : {std::pair{0, 0xE666}, {1, 0xF777}, {2, 0x10888}, {3, 0x11999}, {7, 0x11999}}) {
        runner.attributes->build = build;
        runner.attributes->sprintload = 50;
        PLAYER_deriveshape(runner);
        EXPECT_EQ(runner.motionscale, scale) << build;
        EXPECT_EQ(runner.attributes->sprintload, 0);
    }
    PLAYER_deriveshape(keeper);
    EXPECT_EQ(keeper.motionscale, 0x10000);
}

TEST_F(Attributes, ComeWithTheirInjuriesAndSuspensionsAndARandomForm) {
    auto& stats = matchsettings.sides[0].stats;
    stats[3].injury = 2;
    stats[4].injury = 1;
    stats[5].suspension = 2;
    stats[6].suspension = kBlockedSuspension;
    loadMatch();
    const auto& records = teamattributes[0].players;
    for (const int entry : {3, 4}) {
        EXPECT_TRUE(records[entry].attrflags.has(AttrFlag::Injured) &&
                    !records[entry].attrflags.has(AttrFlag::SentOff));
    }
    for (const int entry : {5, 6}) {
        EXPECT_TRUE(records[entry].attrflags.has(AttrFlag::SentOff) &&
                    !records[entry].attrflags.has(AttrFlag::Injured));
    }
    EXPECT_FALSE(records[7].attrflags.has(AttrFlag::Injured, AttrFlag::SentOff));

    std::array<int, 7> seen{};  // by form, -3..3
    for (const uint32_t seed : {1, 2, 3}) {
        seedmatchrandom(seed);
        ATTR_rollform(1);
        for (const PlayerAttributes& record : teamattributes[1].players) {
            ASSERT_GE(record.form, -3);
            ASSERT_LE(record.form, 3);
            ++seen[record.form + 3];
        }
    }
    EXPECT_TRUE(std::ranges::none_of(seen, [](int count) { return count == 0; }));
    // Two draws for each of the 22.
    seedmatchrandom(1);
    for (int draw = 0; draw < 2 * kMatchSquadSize; ++draw) matchrandom();
    const uint32_t after = MATCH_randstate();
    seedmatchrandom(1);
    ATTR_rollform(1);
    EXPECT_EQ(MATCH_randstate(), after);
}
