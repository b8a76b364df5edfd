#include "game/match/engine/event_log.h"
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

TEST_F(Attributes, WearDownToAFloorAndPartlyRecoverAtHalfTime) {
    startOpenPlay();
    ATTR_derive(0, {});
    PlayerAttributes& runner = *player(0, 5).attributes;
    EXPECT_FALSE(ATTR_staminaupdate(runner, true));

    matchsettings.fatigue = 1;
    for (int update = 0; update < 9; ++update) ATTR_staminatick(matchteams[0]);
    EXPECT_EQ(runner.speed, kPlainSkill - 2);
    EXPECT_EQ(runner.stamina, kPlainSkill - 1);
    EXPECT_EQ(player(0, 5).mover.topSpeedB, 0x6F331);

    for (int update = 0; update < 200; ++update) ATTR_staminatick(matchteams[0]);
    EXPECT_EQ(runner.speed, kFatigueFloor);
    EXPECT_EQ(runner.stamina, kFatigueFloor);
    EXPECT_EQ(playerstaminapercent(runner), 100);

    ATTR_periodrefresh(0);
    EXPECT_EQ(runner.speed, kPlainSkill);
    EXPECT_EQ(runner.stamina, kPlainSkill / 2);

    ATTR_injure(runner);
    EXPECT_EQ(player(0, 5).mover.topSpeedB, 3 << 16);
}

TEST_F(Attributes, ASprintExhaustsAPlayerUntilHeHasFullyRecovered) {
    matchsettings.fatigue = 1;
    startOpenPlay();
    PlayerAttributes sprinter{.sprintrequest = 1000, .stamina = 10};
    int ticks = 0;
    while (ATTR_sprint(sprinter, 0)) ++ticks;
    EXPECT_EQ(ticks, 376);

    sprinter.sprintrequest = 0;
    for (ticks = 0; sprinter.attrflags.has(AttrFlag::Exhausted); ++ticks) ATTR_sprint(sprinter, 0);
    EXPECT_EQ(ticks, 188);
}
