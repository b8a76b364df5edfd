// The little language that shapes each competition: what each word sets, where a stage's segment ends, and the
// switches that a program turns on for the whole competition.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/program.h"

namespace {

using T = TOURN_token;
// A program is a flat run of 32-bit integers in which words and operands are mixed, so the scoped
// enum has to be cast explicitly.
constexpr int32_t w(T token) {
    return static_cast<int32_t>(token);
}
// Groups and rows are written as codes counted from a base, while the interpreted stage holds
// plain indices: kGroup(1) is kFirstGroupCode + 1 and selects stage.groups[1].
constexpr int32_t kGroup(int g) {
    return kFirstGroupCode + g;
}
constexpr int32_t kRow(int row) {
    return kFirstRowCode + row;
}

// Interprets the first segment only. The state keeps the program and its cursor, so a caller can
// go on to the next stage with TOURN_resetstage.
std::unique_ptr<TMCUP> run(std::vector<int32_t> program) {
    auto state = std::make_unique<TMCUP>();
    state->competition.program = std::move(program);
    TOURN_interpret(*state);
    return state;
}

TEST(CompetitionProgram, EachWordSetsItsField) {
    // Group words act on the group chosen by the last Select, here group 1. The word 36 is
    // followed by GroupSize as a trap: were that operand read as a word, it would take Round as
    // its own operand and overwrite the size of 6.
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
    // The program is passed by copy, not moved, because its length is needed again for the cursor
    // check at the end.
    const auto state = run(program);
    const auto& stage = state->competition.stage;
    EXPECT_EQ(stage.format, TournFormat::League);
    EXPECT_EQ(state->competition.stageCount, 2);
    EXPECT_EQ(stage.bracket, TournBracket::Four);
    EXPECT_EQ(stage.groupCount, 3);
    // FixtureMode stands after the Select in the program, yet it sets a field of the whole stage
    // and not of group 1.
    EXPECT_TRUE(stage.usesTemplates);
    const auto& group = stage.groups[1];
    EXPECT_EQ(group.size, 6);
    EXPECT_EQ(group.winPoints, 3);
    EXPECT_EQ(group.lossPoints, 0);
    EXPECT_EQ(group.drawPoints, 1);
    // Qualifier words are numbered from FirstQualifier, so FirstQualifier + 1 fills the second
    // entry. The size is asserted because the lines below index the list.
    ASSERT_EQ(group.qualifiers.size(), 2u);
    EXPECT_EQ(group.qualifiers[0].row, 0);
    EXPECT_EQ(group.qualifiers[0].destination, 0);
    EXPECT_EQ(group.qualifiers[1].row, 1);
    // The wildcard code is stored as no destination at all, so readers must test for a value
    // before using it as a group index.
    EXPECT_FALSE(group.qualifiers[1].destination.has_value());
    EXPECT_EQ(group.tieBreaks, (std::vector{TieBreak::GoalDifference, TieBreak::GoalsFor}));
    EXPECT_EQ(group.decider, TournDecider::Aggregate);
    EXPECT_EQ(group.databaseGroup, 37);
    EXPECT_EQ(group.meetings, 2);
    EXPECT_EQ(group.round, TournRound::SemiFinal);
    EXPECT_TRUE(group.takesCarriedTeam);
    EXPECT_TRUE(group.drawsFromTeamPool);
    // PassRule takes two operands, and the row is the second of them; its code comes back as the
    // plain index 0.
    EXPECT_EQ(group.passRow, 0);
    // Only the selected group is touched.
    EXPECT_EQ(stage.groups[0].size, 0);
    // The tie-breaks were given after the Select, so a word applied to all groups or to the first
    // by default would show up here.
    EXPECT_TRUE(stage.groups[0].tieBreaks.empty());
    // The cursor waits on the next stage's first word.
    EXPECT_EQ(state->competition.programCursor, program.size() - 3);
}

TEST(CompetitionProgram, TheNextStageStartsFromTheCursorOnACleanStage) {
    // The two segments use different groups on purpose. The first gives group 1 a size of 10 and
    // the second touches only group 0, so anything left over from the first stage stays visible in
    // group 1.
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
    // Resetting does two things in order: it clears the stage, then interprets from the cursor up
    // to the next end word.
    TOURN_resetstage(*state);
    const auto& stage = state->competition.stage;
    EXPECT_EQ(stage.format, TournFormat::KnockOut);
    EXPECT_EQ(stage.groupCount, 1);
    EXPECT_EQ(stage.groups[0].size, 2);
    EXPECT_EQ(stage.groups[1].size, 0) << "the last stage's group is forgotten";
    // The stage count belongs to the competition and not to the stage, so it outlives the reset
    // although the second segment never sets it.
    EXPECT_EQ(state->competition.stageCount, 2);
    EXPECT_EQ(state->competition.programCursor, state->competition.program.size());
}

TEST(CompetitionProgram, TheCompetitionsSwitches) {
    // The four expected switches follow in the order in which the loop checks them. The rows are
    // positional, so a new field must go in at the same place in every row.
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
        // The flag has to be set before interpreting, since Pause looks at it as it is read; this
        // is why the shared helper, which interprets at once, is not used.
        state->replaying = c.replaying;
        state->competition.program = c.words;
        // The table leaves out the closing word, without which the interpreter would have no end
        // to stop at.
        state->competition.program.push_back(w(T::EndOfProgram));
        TOURN_interpret(*state);
        // All four switches are checked for every row, so a word that turns on a second switch by
        // mistake fails as well.
        EXPECT_EQ(state->competition.pauseAfterFixture, c.pause);
        EXPECT_EQ(state->competition.stopWhenUsersAreOut, c.stopWhenOut);
        EXPECT_EQ(state->competition.endUnlessUserInTeamPool, c.endUnlessInPool);
        EXPECT_EQ(state->competition.endIfUsersAreOut, c.endIfOut);
    }
}

}  // namespace
