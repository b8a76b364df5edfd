// The rules that a custom competition's program gives each of its groups and ties, from the description's shape,
// team count and legs.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/tournament/program.h"
#include "game/data/tournament/tournament.h"
#include "tests/support/football_data/first_teams.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

struct TieRules {
    TournRound round;
    int meetings;
    int win, draw, loss;
    TournDecider decider;
    std::vector<TieBreak> tieBreaks;
};

const std::vector<TieBreak> kTwoLegBreaks = {TieBreak::GoalsFor, TieBreak::AwayGoalsDoubled, TieBreak::UserOrder};
const std::vector<TieBreak> kOneLegBreaks = {TieBreak::Wins};

TieRules twoLegs(TournRound round, int legs = 2) {
    return {round, legs, 0, 0, 0, TournDecider::Aggregate, kTwoLegBreaks};
}
TieRules oneLeg(TournRound round) {
    return {round, 1, 3, 1, 0, TournDecider::SingleLeg, kOneLegBreaks};
}

std::vector<TieRules> repeatedTies(int count, const TieRules& rules) {
    return std::vector<TieRules>(static_cast<size_t>(count), rules);
}

std::vector<TieRules> joined(std::initializer_list<std::vector<TieRules>> parts) {
    std::vector<TieRules> result;
    for (const auto& part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

}  // namespace

// A knock-out of n teams has n - 1 ties; every tie but the final plays the knock-out's legs, the final its own. A tie
// of one leg gives 3/1/0 points, decider 33 and the wins as its tie-break; one of two or more legs no points, decider
// 34 and goals for, away goals, list order.
TEST(CustomProgramRules, AKnockOutsTiesTakeTheirRoundLegsPointsDeciderAndTieBreaks) {
    using R = TournRound;
    struct Case {
        const char* name;
        int teams, tieLegs, finalLegs;
        TournBracket bracket;
        std::vector<TieRules> ties;
    };
    const Case kCases[] = {
        {"two teams play only the final", 2, 2, 1, TournBracket::One, {oneLeg(R::Final)}},
        {"four teams", 4, 2, 2, TournBracket::Two,
         joined({repeatedTies(2, twoLegs(R::SemiFinal)), {twoLegs(R::Final)}})},
        {"eight teams, a final of one leg", 8, 2, 1, TournBracket::Four,
         joined(
             {repeatedTies(4, twoLegs(R::QuarterFinal)), repeatedTies(2, twoLegs(R::SemiFinal)), {oneLeg(R::Final)}})},
        {"sixteen teams of one leg, a final of two", 16, 1, 2, TournBracket::Eight,
         joined({repeatedTies(8, oneLeg(R::RoundOf16)),
                 repeatedTies(4, oneLeg(R::QuarterFinal)),
                 repeatedTies(2, oneLeg(R::SemiFinal)),
                 {twoLegs(R::Final)}})},
        {"three legs are two or more", 32, 3, 1, TournBracket::Sixteen,
         joined({repeatedTies(16, twoLegs(R::RoundOf32, 3)),
                 repeatedTies(8, twoLegs(R::RoundOf16, 3)),
                 repeatedTies(4, twoLegs(R::QuarterFinal, 3)),
                 repeatedTies(2, twoLegs(R::SemiFinal, 3)),
                 {oneLeg(R::Final)}})},
    };
    StartedFootballData data;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TournDescription description = describeTournament(TournKind::CustomCup, {});
        description.shape = CustomShape::KnockOut;
        description.tieLegs = static_cast<uint8_t>(c.tieLegs);
        description.finalLegs = static_cast<uint8_t>(c.finalLegs);
        description.startMonth = 7;
        addFirstTeams(description, c.teams);
        TMCUP state;
        ASSERT_TRUE(TOURN_create(state, description));
        const TournStage& stage = state.competition.stage;
        EXPECT_EQ(stage.format, TournFormat::KnockOut);
        EXPECT_EQ(stage.bracket, c.bracket);
        EXPECT_FALSE(stage.usesTemplates) << "fixture mode 49: the round robin";
        EXPECT_EQ(state.competition.stageCount, 1);
        for (size_t t = 0; t < c.ties.size(); ++t) {
            SCOPED_TRACE(t);
            const TournGroup& tie = stage.groups[t];
            const TieRules& rules = c.ties[t];
            EXPECT_EQ(tie.size, 2);
            EXPECT_EQ(tie.round, rules.round);
            EXPECT_EQ(tie.meetings, rules.meetings);
            EXPECT_EQ(tie.winPoints, rules.win);
            EXPECT_EQ(tie.drawPoints, rules.draw);
            EXPECT_EQ(tie.lossPoints, rules.loss);
            EXPECT_EQ(tie.decider, rules.decider);
            EXPECT_EQ(tie.tieBreaks, rules.tieBreaks);
        }
    }
}

// A league's group holds every team, meets as often as the description says and ranks by goal difference, goals for,
// head-to-head and list order, with 3/1/0 points.
TEST(CustomProgramRules, ALeagueIsOneGroupOfEveryTeam) {
    constexpr struct { int teams, meetings; } kCases[] = {{4, 1}, {10, 2}, {6, 3}};
    StartedFootballData data;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.teams);
        TournDescription description = describeTournament(TournKind::CustomLeague, {});
        description.shape = CustomShape::League;
        description.meetings = static_cast<uint8_t>(c.meetings);
        description.startMonth = 7;
        addFirstTeams(description, c.teams);
        TMCUP state;
        ASSERT_TRUE(TOURN_create(state, description));
        const TournStage& stage = state.competition.stage;
        EXPECT_EQ(stage.format, TournFormat::League);
        EXPECT_EQ(state.competition.stageCount, 1);
        EXPECT_FALSE(stage.usesTemplates);
        const TournGroup& group = stage.groups[0];
        EXPECT_EQ(group.size, c.teams);
        EXPECT_EQ(group.meetings, c.meetings);
        EXPECT_EQ(group.winPoints, 3);
        EXPECT_EQ(group.drawPoints, 1);
        EXPECT_EQ(group.lossPoints, 0);
        EXPECT_EQ(group.tieBreaks, (std::vector<TieBreak>{TieBreak::GoalDifference, TieBreak::GoalsFor,
                                                          TieBreak::HeadToHead, TieBreak::UserOrder}));
        // No decider, whatever the meetings: a decider plays the group's last match on when it is level, which no
        // league does (the built-in leagues and groups carry none either).
        EXPECT_EQ(group.decider, TournDecider::None);
    }
}

// Groups then a knock-out: groups of teams / groups, the league's meetings, one qualifier rule per qualifier, all to
// the pool; then a knock-out of groups x qualifiers teams.
TEST(CustomProgramRules, GroupsThenAKnockOutOfTheirQualifiers) {
    StartedFootballData data;
    TournDescription description = describeTournament(TournKind::CustomCup, {});
    description.shape = CustomShape::GroupsThenKnockOut;
    description.groups = 4;
    description.qualifiers = 2;
    description.meetings = 2;
    description.tieLegs = 2;
    description.finalLegs = 1;
    description.startMonth = 7;
    addFirstTeams(description, 16);
    TMCUP state;
    ASSERT_TRUE(TOURN_create(state, description));
    EXPECT_EQ(state.competition.stageCount, 2);
    const TournStage& stage = state.competition.stage;
    EXPECT_EQ(stage.format, TournFormat::Groups);
    EXPECT_EQ(stage.groupCount, 4);
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        const TournGroup& group = stage.groups[static_cast<size_t>(g)];
        EXPECT_EQ(group.size, 4);
        EXPECT_EQ(group.meetings, 2);
        EXPECT_EQ(group.winPoints, 3);
        EXPECT_EQ(group.decider, TournDecider::None) << "a group's last match is no deciding match";
        ASSERT_EQ(group.qualifiers.size(), 2u);
        EXPECT_EQ(group.qualifiers[0].row, 0) << "position code 14 is the first row";
        EXPECT_EQ(group.qualifiers[1].row, 1);
        EXPECT_FALSE(group.qualifiers[0].destination.has_value()) << "to the pool";
        EXPECT_FALSE(group.qualifiers[1].destination.has_value());
    }
    TOURN_resetstage(state);
    const TournStage& knockOut = state.competition.stage;
    EXPECT_EQ(knockOut.format, TournFormat::KnockOut);
    EXPECT_EQ(knockOut.bracket, TournBracket::Four) << "eight qualifiers";
    EXPECT_EQ(knockOut.groups[6].round, TournRound::Final);
    EXPECT_EQ(knockOut.groups[6].meetings, 1);
}
