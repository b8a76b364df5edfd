// The little language that shapes each competition: what each word sets, where a stage's segment ends, and the
// programs of the ready-made and the custom competitions.
#include <algorithm>
#include <memory>

#include "game/data/tournament/program.h"
#include "tests/game/data/football_data_test.h"

namespace {

using T = TOURN_token;
constexpr int32_t w(T token) {
    return static_cast<int32_t>(token);
}
constexpr int32_t kGroup(int g) {
    return kFirstGroupCode + g;
}
constexpr int32_t kRow(int row) {
    return kFirstRowCode + row;
}

std::unique_ptr<TMCUP> run(std::vector<int32_t> program) {
    auto state = std::make_unique<TMCUP>();
    state->competition.program = std::move(program);
    TOURN_interpret(*state);
    return state;
}

TEST(CompetitionProgram, EachWordSetsItsField) {
    const std::vector<int32_t> program = {w(T::Format),
                                          4,
                                          w(T::StageCount),
                                          2,
                                          w(T::Bracket),
                                          '<',
                                          w(T::GroupCount),
                                          3,
                                          w(T::Select),
                                          kGroup(1),
                                          w(T::GroupSize),
                                          6,
                                          w(T::WinPoints),
                                          3,
                                          w(T::LossPoints),
                                          0,
                                          w(T::DrawPoints),
                                          1,
                                          w(T::FirstQualifier),
                                          kRow(0),
                                          kGroup(0),  // the winner to group 0
                                          w(T::FirstQualifier) + 1,
                                          kRow(1),
                                          kWildcardCode,  // the runner-up to any group
                                          w(T::FirstTieBreak),
                                          27,
                                          w(T::FirstTieBreak) + 1,
                                          22,  // goal difference, then goals for
                                          w(T::Decider),
                                          34,
                                          w(T::DatabaseGroup),
                                          37,
                                          w(T::Meetings),
                                          2,
                                          36,
                                          w(T::GroupSize),  // skips its operand, whatever it is
                                          w(T::Round),
                                          '7',
                                          w(T::TakesCarriedTeam),
                                          w(T::DrawsFromTeamPool),
                                          1,
                                          w(T::FixtureMode),
                                          kTemplateMode,
                                          w(T::PassRule),
                                          127,
                                          kRow(0),
                                          w(T::EndOfStage),
                                          w(T::Format),
                                          2,
                                          w(T::EndOfProgram)};
    const auto state = run(program);
    const auto& stage = state->competition.stage;
    EXPECT_EQ(stage.format, TournFormat::League);
    EXPECT_EQ(state->competition.stageCount, 2);
    EXPECT_EQ(stage.bracket, TournBracket::Four);
    EXPECT_EQ(stage.groupCount, 3);
    EXPECT_TRUE(stage.usesTemplates);
    const auto& group = stage.groups[1];
    EXPECT_EQ(group.size, 6);
    EXPECT_EQ(group.winPoints, 3);
    EXPECT_EQ(group.lossPoints, 0);
    EXPECT_EQ(group.drawPoints, 1);
    ASSERT_EQ(group.qualifiers.size(), 2u);
    EXPECT_EQ(group.qualifiers[0].row, 0);
    EXPECT_EQ(group.qualifiers[0].destination, 0);
    EXPECT_EQ(group.qualifiers[1].row, 1);
    EXPECT_FALSE(group.qualifiers[1].destination.has_value());
    EXPECT_EQ(group.tieBreaks, (std::vector{TieBreak::GoalDifference, TieBreak::GoalsFor}));
    EXPECT_EQ(group.decider, TournDecider::Aggregate);
    EXPECT_EQ(group.databaseGroup, 37);
    EXPECT_EQ(group.meetings, 2);
    EXPECT_EQ(group.round, TournRound::SemiFinal);
    EXPECT_TRUE(group.takesCarriedTeam);
    EXPECT_TRUE(group.drawsFromTeamPool);
    EXPECT_EQ(group.passRow, 0);
    // Only the selected group is touched.
    EXPECT_EQ(stage.groups[0].size, 0);
    EXPECT_TRUE(stage.groups[0].tieBreaks.empty());
    // The cursor waits on the next stage's first word.
    EXPECT_EQ(state->competition.programCursor, program.size() - 3);
}

TEST(CompetitionProgram, TheNextStageStartsFromTheCursorOnACleanStage) {
    auto state = run({w(T::Format),
                      1,
                      w(T::StageCount),
                      2,
                      w(T::GroupCount),
                      2,
                      w(T::Select),
                      kGroup(1),
                      w(T::GroupSize),
                      10,
                      w(T::EndOfStage),
                      w(T::Format),
                      2,
                      w(T::GroupCount),
                      1,
                      w(T::Select),
                      kGroup(0),
                      w(T::GroupSize),
                      2,
                      w(T::EndOfProgram)});
    TOURN_resetstage(*state);
    const auto& stage = state->competition.stage;
    EXPECT_EQ(stage.format, TournFormat::KnockOut);
    EXPECT_EQ(stage.groupCount, 1);
    EXPECT_EQ(stage.groups[0].size, 2);
    EXPECT_EQ(stage.groups[1].size, 0) << "the last stage's group is forgotten";
    EXPECT_EQ(state->competition.stageCount, 2);
    EXPECT_EQ(state->competition.programCursor, state->competition.program.size());
}

TEST(CompetitionProgram, TheCompetitionsSwitches) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
        bool replaying;
        bool pause, stopWhenOut, endUnlessInPool, endIfOut;
    } const cases[] = {
        {"a pause", {w(T::Pause)}, false, true, false, false, false},
        {"no pause while replaying", {w(T::Pause)}, true, false, false, false, false},
        {"stop when the users are out", {w(T::StopWhenUsersAreOut)}, false, false, true, false, false},
        {"never stop after stopping", {w(T::StopWhenUsersAreOut), w(T::NeverStop)}, false, false, false, false, false},
        {"end unless a user team is in the pool", {w(T::EndUnlessUserInTeamPool)}, false, false, false, true, false},
        {"end when the users are out", {w(T::EndIfUsersAreOut)}, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<TMCUP>();
        state->replaying = c.replaying;
        state->competition.program = c.words;
        state->competition.program.push_back(w(T::EndOfProgram));
        TOURN_interpret(*state);
        EXPECT_EQ(state->competition.pauseAfterFixture, c.pause);
        EXPECT_EQ(state->competition.stopWhenUsersAreOut, c.stopWhenOut);
        EXPECT_EQ(state->competition.endUnlessUserInTeamPool, c.endUnlessInPool);
        EXPECT_EQ(state->competition.endIfUsersAreOut, c.endIfOut);
    }
}

std::unique_ptr<TMCUP> programOf(const TournDescription& description) {
    auto state = std::make_unique<TMCUP>();
    state->kind = description.kind;
    state->description = description;
    TOURN_runprogram(*state);
    return state;
}

int countRounds(const TournStage& stage, TournRound round) {
    return static_cast<int>(
        std::ranges::count_if(stage.groups, [&](const TournGroup& group) { return group.round == round; }));
}

const TournGroup& finalOf(const TournStage& stage) {
    return *std::ranges::find_if(stage.groups, [](const TournGroup& g) { return g.round == TournRound::Final; });
}

TEST_F(FootballData, TheSingleMatchesAreOneStageOfTwo) {
    struct Case {
        TournKind kind;
        TournFormat format;
        TournDecider decider;
    } const cases[] = {{TournKind::Friendly, TournFormat::Friendly, TournDecider::Friendly},
                       {TournKind::ShootOut, TournFormat::ShootOut, TournDecider::SingleLeg},
                       {TournKind::Training, TournFormat::Training, TournDecider::SingleLeg},
                       {TournKind::TargetScore, TournFormat::Friendly, TournDecider::Friendly},
                       {TournKind::Demonstration, TournFormat::Demonstration, TournDecider::Friendly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto state = programOf(describeTournament(c.kind, {kKingsmere, kHarrowgate}));
        const auto& stage = state->competition.stage;
        EXPECT_EQ(state->competition.stageCount, 1);
        EXPECT_EQ(stage.format, c.format);
        EXPECT_EQ(stage.groups[0].size, 2);
        EXPECT_EQ(stage.groups[0].winPoints, 3);
        EXPECT_EQ(stage.groups[0].drawPoints, 1);
        EXPECT_EQ(stage.groups[0].lossPoints, 0);
        EXPECT_EQ(stage.groups[0].decider, c.decider);
    }
}

TEST_F(FootballData, ANationalLeagueIsOneTableOfItsGroup) {
    struct Case {
        TournKind kind;
        GroupId group;
        int meetings;
    } const cases[] = {{TournKind::AlbriaLeague, 37, 2},
                       {TournKind::StratheyLeague, 50, 4},  // the one league whose teams meet four times
                       {TournKind::WestmereLeague, 43, 2},
                       {TournKind::BrevantLeague, 195, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const auto state = programOf(describeTournament(c.kind, {}));
        const auto& stage = state->competition.stage;
        EXPECT_EQ(state->competition.stageCount, 1);
        EXPECT_EQ(stage.format, TournFormat::League);
        EXPECT_TRUE(stage.usesTemplates);
        const auto& group = stage.groups[0];
        EXPECT_EQ(group.meetings, c.meetings);
        EXPECT_EQ(group.winPoints, 3);
        EXPECT_EQ(group.drawPoints, 1);
        EXPECT_EQ(group.tieBreaks, (std::vector{TieBreak::GoalDifference, TieBreak::GoalsFor, TieBreak::HeadToHead,
                                                TieBreak::UserOrder}));
        ASSERT_EQ(group.qualifiers.size(), 1u);
        EXPECT_EQ(group.qualifiers[0].row, 0);
    }
}

TEST_F(FootballData, ThePairedCupIsAKnockOutOfThirtyTwo) {
    const auto state = programOf(describeTournament(TournKind::PairedCup, {}));
    const auto& stage = state->competition.stage;
    EXPECT_EQ(state->competition.stageCount, 1);
    EXPECT_EQ(stage.format, TournFormat::KnockOut);
    EXPECT_EQ(stage.bracket, TournBracket::Sixteen);
    for (int tie = 0; tie < 31; ++tie) EXPECT_EQ(stage.groups[tie].size, 2) << tie;
    EXPECT_EQ(countRounds(stage, TournRound::RoundOf32), 16);
    EXPECT_EQ(countRounds(stage, TournRound::RoundOf16), 8);
    EXPECT_EQ(countRounds(stage, TournRound::QuarterFinal), 4);
    EXPECT_EQ(countRounds(stage, TournRound::SemiFinal), 2);
    EXPECT_EQ(countRounds(stage, TournRound::Final), 1);
    const auto& tie = stage.groups[0];
    EXPECT_EQ(tie.decider, TournDecider::Aggregate);
    EXPECT_EQ(tie.winPoints, 0);
    EXPECT_EQ(tie.tieBreaks, (std::vector{TieBreak::GoalsFor, TieBreak::AwayGoalsDoubled, TieBreak::UserOrder}));
    const auto& final = finalOf(stage);
    EXPECT_EQ(final.decider, TournDecider::SingleLeg);
    EXPECT_EQ(final.winPoints, 3);
    EXPECT_EQ(final.drawPoints, 1);
}

TEST_F(FootballData, TheChampionsCupOpensWithSixteenQualifyingTies) {
    const auto state = programOf(describeTournament(TournKind::ChampionsCup, {}));
    const auto& stage = state->competition.stage;
    EXPECT_EQ(state->competition.stageCount, 3);
    EXPECT_EQ(stage.format, TournFormat::QualifyingTies);
    EXPECT_EQ(countRounds(stage, TournRound::RoundOf32), 16);
    EXPECT_EQ(stage.groups[15].size, 2);
    EXPECT_EQ(stage.groups[15].decider, TournDecider::Aggregate);
}

}  // namespace
