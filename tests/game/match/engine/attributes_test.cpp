/*
 * Checks how a side's records are built from the match settings and how they change afterwards:
 * database skills copied in, the weaker team lifted, a late lead boosted, injuries and suspensions
 * flagged and form rolled. The tests share the fixture's global state, so they write to
 * matchsettings first and then call loadMatch or startMatch, which fill teamattributes from it.
 * The lead boost tests go on to set the score and the period clock by hand and call ENG_leadboost
 * directly.
 */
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
    // Gives each database skill its own value, so a swapped pair shows up. The numbers used below
    // run from 1 to 17, which puts the values between 3 and 19, where no clamping would change
    // them.
    for (size_t index = 0; index < skills.size(); ++index) skills[index] = static_cast<uint8_t>(index + 3);
    loadMatch();
    ATTR_derive(0, {});
    const PlayerAttributes& built = teamattributes[0].players[5];
    const std::array values = {built.skill1,  built.skill2,  built.skill3,  built.skill4,  built.skill5,
                               built.skill6,  built.skill7,  built.skill8,  built.skill9,  built.skill10,
                               built.skill11, built.skill12, built.skill13, built.skill14, built.skill15,
                               built.skill16, built.speed,   built.stamina};
    // Database skill numbers counted from 1, in the order of the values above. Number n sits at
    // index n - 1 and so holds n + 2: skill1 comes from number 16 and must be 18. Number 7 feeds
    // both skill12 and stamina.
    const std::array databaseSkill = {16, 17, 2, 6, 9, 14, 3, 1, 15, 4, 5, 7, 8, 10, 12, 11, 13, 7};
    for (size_t index = 0; index < values.size(); ++index) EXPECT_EQ(values[index], databaseSkill[index] + 2) << index;

    // Half the distance from 9 is added, rounded down, and the result clamped: 12 gains 3 >> 1 =
    // 1, 6 gains -3 >> 1 = -2, while 3 and 19 would leave the range and are held.
    PlayerAttributes spread{.skill1 = 3, .skill2 = 19, .skill3 = 12, .skill4 = 6};
    ATTR_spread(spread);
    EXPECT_EQ((std::array{spread.skill1, spread.skill2, spread.skill3, spread.skill4}), (std::array{3, 19, 13, 4}));
}

// The gap of six is added in full to skill5, from 8 to 14, but speed stays at 8 and so does the
// record at entry 0, the goalkeeper's.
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
    // The rows build on each other: the second 224 proves that a boost already given is not added
    // again, and 240 that it is taken back.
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
                // Values of 6, 7 and 8 make the order of the steps visible. With the spread on and
                // no form, 6 spreads to 4 and is boosted to 6, whereas boosting first would give 8
                // and spread it to 7.
                info.skills.values[index] = static_cast<uint8_t>(6 + index % 3);
            }
        }
        startMatch();
        startmatchperiod(1);
        const auto& squad = teamattributes[1].players;
        // A player with a form of 0 could not show that the form was lost, so one with some form
        // is sought, leaving out entry 0.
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
    // One roll gives 22 forms, so three seeds give 66, enough here for all seven values to turn
    // up.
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
    // Equal generator states show that the roll took exactly as many draws as the loop above, so
    // whatever is drawn later in a match keeps its sequence.
    EXPECT_EQ(MATCH_randstate(), after);
}
