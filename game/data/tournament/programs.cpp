// The programs of all kinds of competition.
#include <bit>

#include "game/data/tournament/program.h"

namespace {

using Token = TOURN_token;
using enum TieBreak;

// The order in these arrays matters: group() writes the first rule under the first tie-break token
// and each later one under the next, so moving an entry changes its rank.
constexpr TieBreak kLeagueTieBreaks[] = {GoalDifference, GoalsFor, HeadToHead, UserOrder};
// Six rules fill the whole range of tie-break tokens, 20 to 25. A seventh would come out as token
// 26, which is Decider.
constexpr TieBreak kCupGroupTieBreaks[] = {HeadToHead, GoalDifference, GoalsFor, AwayGoals, AwayWins, UserOrder};
constexpr TieBreak kTwoLegTieBreaks[] = {GoalsFor, AwayGoalsDoubled, UserOrder};
constexpr TieBreak kOneLegTieBreaks[] = {Wins};

// Indexed by the number of rounds still to play before the final, so entry 0 has to stay the final
// and entry 2 the quarter-final.
struct KnockOutRound {
    TournRound round;
    TournTemplate calendar;
};

// From the final backwards.
constexpr KnockOutRound kKnockOutRounds[] = {
    {TournRound::Final, TournTemplate::Final},
    {TournRound::SemiFinal, TournTemplate::SemiFinal},
    {TournRound::QuarterFinal, TournTemplate::QuarterFinal},
    {TournRound::RoundOf16, TournTemplate::RoundOf16},
    {TournRound::RoundOf32, TournTemplate::RoundOf32},
};

constexpr int kHomeAndAway = 2;
constexpr int kWinPoints = 3;
constexpr int kDrawPoints = 1;
constexpr int kLossPoints = 0;

// Collects the words of one program. Calls must follow the nesting of the language: stage() first,
// then group() for each of its groups, then whatever belongs to that group, since such tokens act
// on the group last selected. The stage count given at the start must match the number of stage()
// calls that follow.
class ProgramWriter {
public:
    ProgramWriter(int stageCount, int32_t fixtureMode) : fixtureMode_(fixtureMode) {
        put(Token::StageCount, stageCount);
    }

    // Moves the words out, so the writer is spent after this call.
    std::vector<int32_t> finish() {
        put(Token::EndOfProgram);
        return std::move(words_);
    }

    // Writes the token and then its operands in the order given, enums as their numbers. The
    // caller must pass as many operands as the token takes, or the words after it would be read
    // out of step.
    void put(Token token, auto... operands) {
        words_.push_back(static_cast<int32_t>(token));
        (words_.push_back(static_cast<int32_t>(operands)), ...);
    }

    void stage(TournFormat format, int groups) {
        // The separator goes before every stage but the first. The last stage is closed by
        // EndOfProgram instead, so a program of three stages has two separators.
        if (stagesBegun_++ > 0) put(Token::EndOfStage);
        put(Token::Format, format);
        put(Token::GroupCount, groups);
        put(Token::FixtureMode, fixtureMode_);
        // Group codes start again at 87 in every stage.
        groupsBegun_ = 0;
    }

    // Selects the next group of the stage and describes it. The first call after stage() selects
    // code 87, the third 89. Select has to come first, or the size, meetings and rules would go to
    // the group before.
    void group(int size, int meetings, TournTemplate calendar, std::span<const TieBreak> tieBreaks) {
        put(Token::Select, kFirstGroupCode + groupsBegun_++);
        put(Token::GroupSize, size);
        put(Token::Meetings, meetings);
        put(Token::Template, calendar);
        for (int rule = 0; rule < std::ssize(tieBreaks); ++rule) put(nth(Token::FirstTieBreak, rule), tieBreaks[rule]);
    }

    void usualPoints() {
        put(Token::WinPoints, kWinPoints);
        put(Token::DrawPoints, kDrawPoints);
        put(Token::LossPoints, kLossPoints);
    }

    // Sends the team that finishes in this row, counted from 0, on to the destination. Row 1 gives
    // token 13 with the position code 15. The tokens run from 12 to 19, so the row may be 7 at
    // most.
    void qualifier(int row, int32_t destination = kWildcardCode) {
        put(nth(Token::FirstQualifier, row), kFirstRowCode + row, destination);
    }

    void leagueGroup(int size, int meetings) {
        group(size, meetings, TournTemplate::League, kLeagueTieBreaks);
        usualPoints();
    }

    // Over two legs only goals count. The ready-made finals are written as the custom ones: their wins rule and their
    // qualifier change nothing, since in a single match the winner has both the points and the win.
    void tie(KnockOutRound round, int legs) {
        // A single match is settled by points and wins; with two legs no points are written at
        // all, and the tie-break rules do the work.
        if (legs < kHomeAndAway) {
            group(2, legs, round.calendar, kOneLegTieBreaks);
            usualPoints();
        } else {
            group(2, legs, round.calendar, kTwoLegTieBreaks);
        }
        put(Token::Round, round.round);
        put(Token::Decider, legs < kHomeAndAway ? TournDecider::SingleLeg : TournDecider::Aggregate);
        qualifier(0);
    }

    // The group count is the first round's ties, those that the draw fills; each later tie is counted in as it is
    // drawn, so that a draw between random ties never moves a team into a round it has not reached.
    void knockOut(int teams, int legs = kHomeAndAway, int finalLegs = 1) {
        // The number of teams must be a power of two from 2 to 32: the rounds are found by
        // counting halvings, and the calendar table has five entries. With 8 teams there are 4
        // first ties, hence 2 rounds before the final, and the bracket is the second after One.
        const int roundsBeforeFinal = std::countr_zero(static_cast<unsigned>(teams / 2));
        stage(TournFormat::KnockOut, teams / 2);
        put(Token::Bracket, static_cast<int>(TournBracket::One) + roundsBeforeFinal);
        // Writes all ties from the first round to the final, although the group count names the
        // first round alone. For 8 teams that is 4, 2 and 1 ties, numbered 0 to 3, 4 and 5, and 6.
        // TOURN_roundties counts on this numbering. The final alone takes its own number of legs.
        for (int round = roundsBeforeFinal; round >= 0; --round) {
            for (int count = 0; count < 1 << round; ++count) tie(kKnockOutRounds[round], round == 0 ? finalLegs : legs);
        }
    }

private:
    // Relies on the tokens of a family having consecutive numbers.
    static Token nth(Token first, int index) { return static_cast<Token>(static_cast<int>(first) + index); }

    std::vector<int32_t> words_;
    int32_t fixtureMode_;
    int stagesBegun_ = 0;
    int groupsBegun_ = 0;
};

// One group of two teams that meet once. It has neither tie-break rules nor a qualifier, so the
// decider is what sets these kinds apart besides their format.
std::vector<int32_t> singleMatch(TournFormat format, TournDecider decider) {
    ProgramWriter program(1, kTemplateMode);
    program.stage(format, 1);
    program.group(2, 1, TournTemplate::Final, {});
    program.usualPoints();
    program.put(Token::Decider, decider);
    return program.finish();
}

// A custom league sends its winner on as the national leagues do: a league without a qualifier would count every
// user team as out from the first day.
std::vector<int32_t> league(int32_t fixtureMode, int teams, int meetings, GroupId source = kNoGroupId) {
    ProgramWriter program(1, fixtureMode);
    program.stage(TournFormat::League, 1);
    program.leagueGroup(teams, meetings);
    // Written for a custom league too, with kNoGroupId as its operand.
    program.put(Token::DatabaseGroup, source);
    program.qualifier(0);
    return program.finish();
}

// Each group's winner meets the other's runner-up.
std::vector<int32_t> superLeague() {
    ProgramWriter program(2, kTemplateMode);
    program.stage(TournFormat::Groups, 2);
    for (int group = 0; group < 2; ++group) {
        // Four meetings for each pair, twice home and away.
        program.leagueGroup(kSuperLeagueGroupSize, 2 * kHomeAndAway);
        // The destinations are the codes of the two semi-finals. Group 0 sends its winner to 87
        // and its runner-up to 88; group 1 sends its winner to 88 and its runner-up to 87.
        program.qualifier(0, kFirstGroupCode + group);
        program.qualifier(1, kFirstGroupCode + 1 - group);
    }
    program.knockOut(4);
    return program.finish();
}

// Three stages: two-legged qualifying ties, six groups of four, and a knock-out. The six group
// winners and the two best runners-up make the 8 teams that knockOut() is given, so a change to
// the number of groups has to be matched there.
std::vector<int32_t> championsCup() {
    constexpr int kGroups = 6;
    constexpr int kGroupSize = 4;
    ProgramWriter program(3, kTemplateMode);
    program.stage(TournFormat::QualifyingTies, kFirstRoundTies);
    for (int tie = 0; tie < kFirstRoundTies; ++tie) {
        program.tie({TournRound::RoundOf32, TournTemplate::QualifyingTie}, kHomeAndAway);
    }
    program.stage(TournFormat::Groups, kGroups);
    for (int group = 0; group < kGroups; ++group) {
        program.group(kGroupSize, kHomeAndAway, TournTemplate::CupGroup, kCupGroupTieBreaks);
        program.usualPoints();
        program.qualifier(0);
        // The two best runners-up go through too, so second place must not count as being out.
        program.put(Token::FirstSecondQualifier, kFirstRowCode + 1);
    }
    program.knockOut(8);
    return program.finish();
}

// A knock-out from the first day, two-legged up to a final of one match, as the defaults of
// knockOut() have it.
std::vector<int32_t> knockOutCup() {
    ProgramWriter program(1, kTemplateMode);
    program.knockOut(2 * kFirstRoundTies);
    return program.finish();
}

// Every custom shape uses the round-robin mode, where the built-in competitions use templates. A
// plain league is done at once; the other shapes end in a knock-out, with or without a group stage
// before it.
std::vector<int32_t> TOURN_buildcustomprogram(const TournDescription& description) {
    if (description.shape == CustomShape::League) {
        return league(kRoundRobinMode, description.teamCount, description.meetings);
    }
    const bool hasGroups = description.shape == CustomShape::GroupsThenKnockOut;
    ProgramWriter program(hasGroups ? 2 : 1, kRoundRobinMode);
    if (hasGroups) {
        program.stage(TournFormat::Groups, description.groups);
        for (int group = 0; group < description.groups; ++group) {
            // The division drops a remainder, so the team count should be a multiple of the group
            // count: 16 teams in 4 groups make groups of 4.
            program.leagueGroup(description.teamCount / description.groups, description.meetings);
            // The top rows qualify, all with the wildcard as destination. With 2 qualifiers these
            // are rows 0 and 1.
            for (int row = 0; row < description.qualifiers; ++row) program.qualifier(row);
        }
    }
    program.knockOut(description.knockOutTeams(), description.tieLegs, description.finalLegs);
    return program.finish();
}

}  // namespace

// National leagues are looked up first because the switch has no case for them; they differ in the
// teams, meetings and database group taken from their table entry.
std::vector<int32_t> makeCompetitionProgram(const TournDescription& description) {
    if (isNationalLeague(description.kind)) {
        const NationalLeague& national = nationalLeagueOf(description.kind);
        return league(kTemplateMode, national.teams, national.meetings, national.group);
    }
    switch (description.kind) {
        case TournKind::Friendly:
        case TournKind::TargetScore: return singleMatch(TournFormat::Friendly, TournDecider::Friendly);
        case TournKind::ShootOut: return singleMatch(TournFormat::ShootOut, TournDecider::SingleLeg);
        case TournKind::Training: return singleMatch(TournFormat::Training, TournDecider::SingleLeg);
        case TournKind::Demonstration: return singleMatch(TournFormat::Demonstration, TournDecider::Friendly);
        case TournKind::SuperLeague: return superLeague();
        case TournKind::ChampionsCup: return championsCup();
        case TournKind::PairedCup:
        case TournKind::OpenCup: return knockOutCup();
        case TournKind::CustomCup:
        case TournKind::CustomLeague: return TOURN_buildcustomprogram(description);
        default: return {};
    }
}
