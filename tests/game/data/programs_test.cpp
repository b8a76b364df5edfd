// The shape of every kind of competition, stage by stage, as its program sets it up before any team is placed.
#include <gmock/gmock.h>

#include <memory>

#include "game/data/tournament/program.h"

namespace {

using enum TieBreak;
using TournRound::Final;
using TournRound::QuarterFinal;
using TournRound::RoundOf16;
using TournRound::RoundOf32;
using TournRound::SemiFinal;

// Group indices start at 0, so -1 cannot be mistaken for a real destination. expectGroup turns an
// empty destination into this value before comparing.
constexpr int kPool = -1;  // a qualifier who goes to the wildcard pool

// The defaults describe a bare tie of two teams meeting once, so the helpers below name only what
// differs. Designated initialisers must follow the order of declaration, so moving a field breaks
// the helpers that use it.
struct GroupShape {
    int size = 2;
    int meetings = 1;
    // The order is win, draw, loss, and expectGroup has to build its array from the group in the
    // same order. Left alone, all three are 0, which is what ties over several legs expect.
    std::array<int, 3> points{};  // win, draw, loss
    TournDecider decider = TournDecider::None;
    TournRound round = TournRound::None;
    TournTemplate calendar = TournTemplate::League;
    std::vector<TieBreak> tieBreaks;
    std::vector<std::pair<int, int>> qualifiers;  // row, destination group or kPool
    std::vector<int> secondQualifierRows;
    GroupId databaseGroup = kNoGroupId;
};

// What a stage must look like straight after its segment is interpreted. groupCount is compared
// with the stage's own count, which in a knock-out covers the first round only, while the runs
// below cover every round.
struct StageShape {
    TournFormat format = TournFormat::None;
    int groupCount = 0;
    TournBracket bracket = TournBracket::None;
    // True suits all the built-in kinds; each custom stage has to switch it off explicitly.
    bool usesTemplates = true;
    // Each pair is a repeat count and a shape, and the runs are laid end to end. Their order
    // therefore fixes the index of every group: {2, semi-final} then {1, final} means groups 0 and
    // 1, then group 2.
    std::vector<std::pair<int, GroupShape>> groups;  // runs of equal groups, in order
};

constexpr std::array<int, 3> kUsualPoints = {3, 1, 0};

// Leaves the tie-breaks and qualifiers empty, since nobody goes on from a match that stands alone,
// and keeps the default of two teams and one meeting.
GroupShape singleMatchGroup(TournDecider decider) {
    return {.points = kUsualPoints, .decider = decider, .calendar = TournTemplate::Final};
}

// Only the winner, row 0, qualifies by default; cases that send more teams on replace the
// qualifiers afterwards. The source is given for the national leagues alone, and elsewhere the
// group must report kNoGroupId.
GroupShape leagueGroup(int size, int meetings, GroupId source = kNoGroupId) {
    return {.size = size,
            .meetings = meetings,
            .points = kUsualPoints,
            .tieBreaks = {GoalDifference, GoalsFor, HeadToHead, UserOrder},
            .qualifiers = {{0, kPool}},
            .databaseGroup = source};
}

// No points are set, so they must all be 0: the tie is settled on aggregate, then by the listed
// tie-breaks. The legs become the group's meetings, and a tie of three legs has the same shape
// with meetings at 3.
GroupShape twoLegTie(TournRound round, TournTemplate calendar, int legs = 2) {
    return {.meetings = legs,
            .decider = TournDecider::Aggregate,
            .round = round,
            .calendar = calendar,
            .tieBreaks = {GoalsFor, AwayGoalsDoubled, UserOrder},
            .qualifiers = {{0, kPool}}};
}

// Meetings stay at the default of 1. Unlike a tie of several legs, this one awards 3, 1 and 0
// points and has wins as its sole tie-break.
GroupShape oneLegTie(TournRound round, TournTemplate calendar) {
    return {.points = kUsualPoints,
            .decider = TournDecider::SingleLeg,
            .round = round,
            .calendar = calendar,
            .tieBreaks = {Wins},
            .qualifiers = {{0, kPool}}};
}

// The built-in cups end in a single match although their earlier rounds have two legs. Even the
// final sends its winner, row 0, to the pool.
const GroupShape kFinal = oneLegTie(Final, TournTemplate::Final);
const GroupShape kSemiFinal = twoLegTie(SemiFinal, TournTemplate::SemiFinal);
const GroupShape kQuarterFinal = twoLegTie(QuarterFinal, TournTemplate::QuarterFinal);

StageShape singleMatch(TournFormat format, TournDecider decider) {
    return {.format = format, .groupCount = 1, .groups = {{1, singleMatchGroup(decider)}}};
}

// Two meetings is the usual case; the one league that plays four passes its own number.
StageShape nationalLeague(int teams, GroupId source, int meetings = 2) {
    return {.format = TournFormat::League, .groupCount = 1, .groups = {{1, leagueGroup(teams, meetings, source)}}};
}

// The number of stages listed is itself an expectation, as it must equal the stage count that the
// program sets.
struct ProgramCase {
    const char* name;
    TournDescription description;
    std::vector<StageShape> stages;
};

TournDescription ofKind(TournKind kind) {
    return {.kind = kind};
}

// Takes the description by value and overwrites the kind, so the custom cup rows can leave it out.
// Custom leagues are of another kind and are written out in full instead.
TournDescription customOf(TournDescription shape) {
    shape.kind = TournKind::CustomCup;
    return shape;
}

std::vector<ProgramCase> programCases() {
    using enum TournKind;
    // The qualifiers cross over. Group 0 sends its winner to tie 0 and its runner-up to tie 1, and
    // group 1 does the reverse, so each semi-final pairs a winner with the other group's
    // runner-up.
    GroupShape superLeagueGroups[2] = {leagueGroup(10, 4), leagueGroup(10, 4)};
    superLeagueGroups[0].qualifiers = {{0, 0}, {1, 1}};
    superLeagueGroups[1].qualifiers = {{0, 1}, {1, 0}};
    GroupShape championsGroup = leagueGroup(4, 2);
    championsGroup.calendar = TournTemplate::CupGroup;
    // Head to head comes first here, whereas the usual league order puts goal difference and goals
    // for ahead of it.
    championsGroup.tieBreaks = {HeadToHead, GoalDifference, GoalsFor, AwayGoals, AwayWins, UserOrder};
    // Six groups give six winners, and two runners-up make eight, which fills the four
    // quarter-finals of the next stage. Row 1 is listed apart from the qualifiers because not
    // every second team goes through.
    championsGroup.secondQualifierRows = {1};  // the two best runners-up go through too, so second place is not yet out
    // Shared by the paired cup and the open cup, which must come out alike. All rounds sit in one
    // stage, so 16 + 8 + 4 + 2 + 1 gives 31 groups at indices 0 to 30, though groupCount is 16.
    const StageShape knockOutOf32 = {.format = TournFormat::KnockOut,
                                     .groupCount = 16,
                                     .bracket = TournBracket::Sixteen,
                                     .groups = {{16, twoLegTie(RoundOf32, TournTemplate::RoundOf32)},
                                                {8, twoLegTie(RoundOf16, TournTemplate::RoundOf16)},
                                                {4, kQuarterFinal},
                                                {2, kSemiFinal},
                                                {1, kFinal}}};
    // Twelve teams in four groups makes three to a group, and two qualifiers from each give eight
    // teams for four ties. Both rows go to the pool, so row 1 is a plain qualifier here and not a
    // second-place rule.
    GroupShape customGroup = leagueGroup(3, 3);
    customGroup.qualifiers = {{0, kPool}, {1, kPool}};
    // Sixteen teams in four groups makes four to a group. Again 4 x 2 = 8 teams go on, so both
    // custom cups open their knock-out with four ties.
    GroupShape customGroupOfFour = leagueGroup(4, 2);
    customGroupOfFour.qualifiers = {{0, kPool}, {1, kPool}};

    // The description is the input and the stages are the expectation. For custom kinds the first
    // round follows from the team count: 32 teams need 16 ties and 2 teams need only the final.
    // Sizes and counts must therefore be changed together with the description they come from.
    return {
        {"friendly", ofKind(Friendly), {singleMatch(TournFormat::Friendly, TournDecider::Friendly)}},
        {"shoot-out", ofKind(ShootOut), {singleMatch(TournFormat::ShootOut, TournDecider::SingleLeg)}},
        {"training", ofKind(Training), {singleMatch(TournFormat::Training, TournDecider::SingleLeg)}},
        {"target score", ofKind(TargetScore), {singleMatch(TournFormat::Friendly, TournDecider::Friendly)}},
        {"demonstration", ofKind(Demonstration), {singleMatch(TournFormat::Demonstration, TournDecider::Friendly)}},
        {"league 4", ofKind(AlbriaLeague), {nationalLeague(20, 37)}},
        {"league 5", ofKind(CostaverdeLeague), {nationalLeague(14, 39)}},
        {"league 6", ofKind(HochmarkLeague), {nationalLeague(18, 48)}},
        {"league 7", ofKind(ValmontLeague), {nationalLeague(18, 40)}},
        {"league 8", ofKind(AuseniaLeague), {nationalLeague(18, 38)}},
        {"league 9", ofKind(PolderenLeague), {nationalLeague(18, 42)}},
        {"league 10", ofKind(LusaraLeague), {nationalLeague(18, 196)}},
        {"league 11, four meetings", ofKind(StratheyLeague), {nationalLeague(10, 50, 4)}},
        {"league 12", ofKind(SolaraLeague), {nationalLeague(20, 41)}},
        {"league 13", ofKind(NorrvikLeague), {nationalLeague(14, 52)}},
        {"league 14", ofKind(WestmereLeague), {nationalLeague(16, 43)}},
        {"league 15", ofKind(BrevantLeague), {nationalLeague(18, 195)}},
        {"super league",
         ofKind(SuperLeague),
         {{.format = TournFormat::Groups,
           .groupCount = 2,
           .groups = {{1, superLeagueGroups[0]}, {1, superLeagueGroups[1]}}},
          {.format = TournFormat::KnockOut,
           .groupCount = 2,
           .bracket = TournBracket::Two,
           .groups = {{2, kSemiFinal}, {1, kFinal}}}}},
        {"champions' cup",
         ofKind(ChampionsCup),
         {{.format = TournFormat::QualifyingTies,
           .groupCount = 16,
           .groups = {{16, twoLegTie(RoundOf32, TournTemplate::QualifyingTie)}}},
          {.format = TournFormat::Groups, .groupCount = 6, .groups = {{6, championsGroup}}},
          {.format = TournFormat::KnockOut,
           .groupCount = 4,
           .bracket = TournBracket::Four,
           .groups = {{4, kQuarterFinal}, {2, kSemiFinal}, {1, kFinal}}}}},
        {"paired cup", ofKind(PairedCup), {knockOutOf32}},
        {"open cup", ofKind(OpenCup), {knockOutOf32}},
        // Reading: the custom program's "decider 33 when the meetings are below 2 and 34 otherwise" is read for the
        // ties only. A league or group with a decider would have its last match played on when level (33) or decided
        // on aggregate with the match before (34), which no league does, and the built-in leagues and groups carry
        // none.
        {"custom league",
         {.kind = CustomLeague, .shape = CustomShape::League, .teamCount = 7, .meetings = 3},
         {{.format = TournFormat::League,
           .groupCount = 1,
           .usesTemplates = false,
           .groups = {{1, leagueGroup(7, 3)}}}}},
        {"custom league of four, one meeting",
         {.kind = CustomLeague, .shape = CustomShape::League, .teamCount = 4, .meetings = 1},
         {{.format = TournFormat::League,
           .groupCount = 1,
           .usesTemplates = false,
           .groups = {{1, leagueGroup(4, 1)}}}}},
        {"custom league of ten, two meetings",
         {.kind = CustomLeague, .shape = CustomShape::League, .teamCount = 10, .meetings = 2},
         {{.format = TournFormat::League,
           .groupCount = 1,
           .usesTemplates = false,
           .groups = {{1, leagueGroup(10, 2)}}}}},
        {"custom league of six, three meetings",
         {.kind = CustomLeague, .shape = CustomShape::League, .teamCount = 6, .meetings = 3},
         {{.format = TournFormat::League,
           .groupCount = 1,
           .usesTemplates = false,
           .groups = {{1, leagueGroup(6, 3)}}}}},
        {"custom groups of four and a knock-out of two legs",
         customOf({.shape = CustomShape::GroupsThenKnockOut,
                   .teamCount = 16,
                   .groups = 4,
                   .qualifiers = 2,
                   .tieLegs = 2,
                   .finalLegs = 1,
                   .meetings = 2}),
         {{.format = TournFormat::Groups, .groupCount = 4, .usesTemplates = false, .groups = {{4, customGroupOfFour}}},
          {.format = TournFormat::KnockOut,
           .groupCount = 4,
           .bracket = TournBracket::Four,
           .usesTemplates = false,
           .groups = {{4, kQuarterFinal}, {2, kSemiFinal}, {1, kFinal}}}}},
        {"custom groups and a knock-out of eight",
         customOf({.shape = CustomShape::GroupsThenKnockOut,
                   .teamCount = 12,
                   .groups = 4,
                   .qualifiers = 2,
                   .tieLegs = 1,
                   .finalLegs = 3,
                   .meetings = 3}),
         {{.format = TournFormat::Groups, .groupCount = 4, .usesTemplates = false, .groups = {{4, customGroup}}},
          {.format = TournFormat::KnockOut,
           .groupCount = 4,
           .bracket = TournBracket::Four,
           .usesTemplates = false,
           .groups = {{4, oneLegTie(QuarterFinal, TournTemplate::QuarterFinal)},
                      {2, oneLegTie(SemiFinal, TournTemplate::SemiFinal)},
                      {1, twoLegTie(Final, TournTemplate::Final, 3)}}}}},
        {"custom knock-out of sixteen",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 16, .tieLegs = 2, .finalLegs = 1}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 8,
           .bracket = TournBracket::Eight,
           .usesTemplates = false,
           .groups = {{8, twoLegTie(RoundOf16, TournTemplate::RoundOf16)},
                      {4, kQuarterFinal},
                      {2, kSemiFinal},
                      {1, kFinal}}}}},
        // A tie of one leg gives 3/1/0 points, decider 33 and the wins; one of two legs or more none, decider 34 and
        // goals for, away goals, list order. Every tie but the final plays the knock-out's legs, the final its own.
        {"custom final of one leg from two teams",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 2, .tieLegs = 2, .finalLegs = 1}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 1,
           .bracket = TournBracket::One,
           .usesTemplates = false,
           .groups = {{1, kFinal}}}}},
        {"custom knock-out of four, two legs throughout",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 4, .tieLegs = 2, .finalLegs = 2}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 2,
           .bracket = TournBracket::Two,
           .usesTemplates = false,
           .groups = {{2, kSemiFinal}, {1, twoLegTie(Final, TournTemplate::Final)}}}}},
        {"custom knock-out of eight, a final of one leg",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 8, .tieLegs = 2, .finalLegs = 1}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 4,
           .bracket = TournBracket::Four,
           .usesTemplates = false,
           .groups = {{4, kQuarterFinal}, {2, kSemiFinal}, {1, kFinal}}}}},
        {"custom knock-out of sixteen of one leg, a final of two",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 16, .tieLegs = 1, .finalLegs = 2}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 8,
           .bracket = TournBracket::Eight,
           .usesTemplates = false,
           .groups = {{8, oneLegTie(RoundOf16, TournTemplate::RoundOf16)},
                      {4, oneLegTie(QuarterFinal, TournTemplate::QuarterFinal)},
                      {2, oneLegTie(SemiFinal, TournTemplate::SemiFinal)},
                      {1, twoLegTie(Final, TournTemplate::Final)}}}}},
        {"custom knock-out of 32 of three legs, which count as two or more",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 32, .tieLegs = 3, .finalLegs = 1}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 16,
           .bracket = TournBracket::Sixteen,
           .usesTemplates = false,
           .groups = {{16, twoLegTie(RoundOf32, TournTemplate::RoundOf32, 3)},
                      {8, twoLegTie(RoundOf16, TournTemplate::RoundOf16, 3)},
                      {4, twoLegTie(QuarterFinal, TournTemplate::QuarterFinal, 3)},
                      {2, twoLegTie(SemiFinal, TournTemplate::SemiFinal, 3)},
                      {1, kFinal}}}}},
        {"custom final alone",
         customOf({.shape = CustomShape::KnockOut, .teamCount = 2, .finalLegs = 2}),
         {{.format = TournFormat::KnockOut,
           .groupCount = 1,
           .bracket = TournBracket::One,
           .usesTemplates = false,
           .groups = {{1, twoLegTie(Final, TournTemplate::Final)}}}}},
    };
}

// Compares every field, including those that a shape leaves at its default, so a program that sets
// something extra fails just as one that leaves something out.
void expectGroup(const TournGroup& group, const GroupShape& shape) {
    EXPECT_EQ(std::tie(group.size, group.meetings), std::tie(shape.size, shape.meetings));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((std::array{group.winPoints, group.drawPoints, group.lossPoints}), shape.points);
    EXPECT_EQ(group.decider, shape.decider);
    EXPECT_EQ(group.round, shape.round);
    EXPECT_EQ(group.calendar, shape.calendar);
    EXPECT_EQ(group.tieBreaks, shape.tieBreaks);
    // The rules are flattened into pairs so that a whole list compares at once, in order. Order
    // matters: the same rows listed the other way round would not match.
    std::vector<std::pair<int, int>> qualifiers;
    for (const QualifierRule& rule : group.qualifiers)
        qualifiers.emplace_back(rule.row, rule.destination.value_or(kPool));
    EXPECT_EQ(qualifiers, shape.qualifiers);
    EXPECT_EQ(group.secondQualifierRows, shape.secondQualifierRows);
    EXPECT_EQ(group.databaseGroup, shape.databaseGroup);
    // These have no place in GroupShape because every kind in the table expects them off. A kind
    // that used one would need a new field there.
    EXPECT_FALSE(group.passRow.has_value());
    EXPECT_FALSE(group.takesCarriedTeam || group.drawsFromTeamPool);
}

}  // namespace

// Walks each program as a competition would: the first stage comes from running the program, the
// later ones from resetting the stage. Nothing plays a match or places a team in between, so only
// the program shapes what is checked.
TEST(CompetitionProgram, SetsUpEveryStageOfEveryKindAsItsTableSays) {
    for (const ProgramCase& c : programCases()) {
        SCOPED_TRACE(c.name);
        const auto state = std::make_unique<TMCUP>();
        state->kind = c.description.kind;
        // The kind is held twice, in the state and within the description, and both are filled
        // from the same case so that they cannot disagree.
        state->description = c.description;
        TOURN_runprogram(*state);
        // This has to be a reference: the resets further down change the state in place, and a
        // copy would go on showing the first stage.
        const TournCompetition& competition = state->competition;
        // The count is checked before any reset, so the first segment must already set it.
        // std::ssize gives a signed size to compare with it.
        EXPECT_EQ(competition.stageCount, std::ssize(c.stages));
        for (size_t stageIndex = 0; stageIndex < c.stages.size(); ++stageIndex) {
            SCOPED_TRACE(testing::Message() << "stage " << stageIndex + 1);
            const StageShape& expected = c.stages[stageIndex];
            // Running the program has already set up the first stage. A reset at that point would
            // skip ahead and compare the second stage with the first shape.
            if (stageIndex > 0) TOURN_resetstage(*state);
            const TournStage& stage = competition.stage;
            EXPECT_EQ(stage.format, expected.format);
            EXPECT_EQ(stage.groupCount, expected.groupCount);
            EXPECT_EQ(stage.bracket, expected.bracket);
            EXPECT_EQ(stage.usesTemplates, expected.usesTemplates);
            // The index runs on across the runs and is not restarted for each. For runs of 4, 2
            // and 1 it covers 0 to 3, then 4 and 5, then 6, and ends at 7.
            int index = 0;
            for (const auto& [count, shape] : expected.groups) {
                for (int repeat = 0; repeat < count; ++repeat) {
                    SCOPED_TRACE(testing::Message() << "group " << index);
                    expectGroup(stage.groups[index++], shape);
                }
            }
            // An unused group is known by its size of 0. After the largest case the index is 31,
            // so the stage needs room for at least 32 groups, one more than the longest knock-out
            // fills.
            EXPECT_EQ(stage.groups[index].size, 0) << "no group past the last";
        }
        // A cursor short of the end would mean a segment that no stage in the table accounts for.
        EXPECT_EQ(competition.programCursor, competition.program.size()) << "the last segment ends the program";
        // None of the listed kinds turns on a switch for the whole competition, so all four must
        // still be off after the last stage.
        EXPECT_FALSE(competition.pauseAfterFixture || competition.endIfUsersAreOut ||
                     competition.endUnlessUserInTeamPool || competition.stopWhenUsersAreOut);
    }
}

// The kinds that are no competition at all have no program.
TEST(CompetitionProgram, TheCelebrationHasNone) {
    // Both copies of the kind are set, since the state and its description each hold one.
    const auto state = std::make_unique<TMCUP>();
    state->kind = state->description.kind = TournKind::Celebration;
    TOURN_runprogram(*state);
    EXPECT_TRUE(state->competition.program.empty());
    // With no words to interpret, the stage is left at its default format.
    EXPECT_EQ(state->competition.stage.format, TournFormat::None);
}

// Tokens that set what nothing reads are passed over with their operands, and each segment stops where it ends.
TEST(CompetitionProgram, PassesOverSpareTokensAndStopsAtTheEndOfEachSegment) {
    // Plain numbers are used because these words are tested for being passed over, and only their
    // length in the program matters.
    constexpr int32_t kReservedByte = 8, kSpareOperand = 36, kSpareWord = 45, kSpareGroupWord = 46, kReservedFlag = 48;
    const auto word = [](TOURN_token token) { return static_cast<int32_t>(token); };
    const auto state = std::make_unique<TMCUP>();
    TournCompetition& competition = state->competition;
    // The spare words are given real words as operands. 8 swallows EndOfStage, 36 GroupSize, 45
    // EndOfProgram and 46 DrawPoints, while 48 stands alone. Misjudging one length shifts all that
    // follows: were the operand of 8 read as a word, the segment would end at index 2 with nothing
    // set.
    competition.program = {kReservedByte,
                           word(TOURN_token::EndOfStage),
                           kSpareOperand,
                           word(TOURN_token::GroupSize),
                           kSpareWord,
                           word(TOURN_token::EndOfProgram),
                           kReservedFlag,
                           kSpareGroupWord,
                           word(TOURN_token::DrawPoints),
                           word(TOURN_token::Select),
                           kFirstGroupCode + 2,
                           word(TOURN_token::WinPoints),
                           5,
                           word(TOURN_token::EndOfStage),
                           word(TOURN_token::Select),
                           kFirstGroupCode,
                           word(TOURN_token::Meetings),
                           3,
                           word(TOURN_token::EndOfProgram)};
    TOURN_interpret(*state);
    // The first EndOfStage that counts is at index 13, and the cursor rests just after it.
    EXPECT_EQ(competition.programCursor, 14u) << "behind the end of the first segment";
    // This shows that reading was back in step after the spare words: Select chose group 2 and
    // WinPoints took its 5.
    EXPECT_EQ(competition.stage.groups[2].winPoints, 5);
    // The swallowed GroupSize and DrawPoints must have had no effect, neither on group 2 nor on
    // the groups before it.
    for (int group = 0; group < 3; ++group) {
        EXPECT_EQ(std::tie(competition.stage.groups[group].size, competition.stage.groups[group].drawPoints),
                  std::tuple(0, 0));
    }
    // The second segment never mentions group 2, so its 5 points for a win can only vanish through
    // the clearing of the stage.
    TOURN_resetstage(*state);
    EXPECT_EQ(competition.stage.groups[2].winPoints, 0) << "a new stage starts afresh";
    EXPECT_EQ(competition.stage.groups[0].meetings, 3);
    // The closing EndOfProgram is consumed too, so the cursor equals the length and does not point
    // at the last word.
    EXPECT_EQ(competition.programCursor, competition.program.size());
}
