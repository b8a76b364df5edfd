// What the screens read of a competition: how its stage is shown, how a bracket lays its ties out from left to right
// with the final in the middle, the rounds of a bracket, how many legs a pairing shows, and a team's place in a table.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"

namespace {

using enum TournBracket;

// The group count is not set here, so the bracket sizes and places below have to follow from the
// bracket alone. A test that needs another kind or format overwrites it afterwards.
std::unique_ptr<TMCUP> cupWith(TournBracket bracket) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomCup;
    state->competition.stage.format = TournFormat::KnockOut;
    state->competition.stage.bracket = bracket;
    return state;
}

struct BracketCase {
    const char* name;
    TournBracket bracket;
    // This is the number of rounds before the final, not of ties: 3 for a bracket of eight, 0 for
    // a lone final.
    int size;
    int ties;
    int finalGroup;
    std::vector<int> groupAtPosition;
    std::vector<int> positionOfTie;
};

// For two semi-finals both lists read 0, 2, 1, because swapping the last two is its own inverse.
// From four ties on the lists differ, so only the larger brackets would reveal the two lookups
// being mixed up.
const BracketCase kBrackets[] = {
    {"a final alone", One, 0, 1, 0, {0}, {0}},
    {"two semi-finals", Two, 1, 3, 2, {0, 2, 1}, {0, 2, 1}},
    {"four quarter-finals", Four, 2, 7, 6, {0, 1, 4, 6, 5, 2, 3}, {0, 1, 5, 6, 2, 4, 3}},
    {"eight first-round ties",
     Eight,
     3,
     15,
     14,
     {0, 1, 2, 3, 8, 9, 12, 14, 13, 10, 11, 4, 5, 6, 7},
     {0, 1, 2, 3, 11, 12, 13, 14, 4, 5, 9, 10, 6, 8, 7}},
    {"sixteen first-round ties",
     Sixteen,
     4,
     31,
     30,
     {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 24, 25, 28, 30, 29, 26, 27, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15},
     {0, 1, 2,  3,  4,  5,  6,  7,  23, 24, 25, 26, 27, 28, 29, 30,
      8, 9, 10, 11, 19, 20, 21, 22, 12, 13, 17, 18, 14, 16, 15}},
};

TEST(CupBracketViewCases, BracketLayout) {
    for (const BracketCase& c : kBrackets) {
        auto state = cupWith(c.bracket);
        EXPECT_EQ(TOURN_bracketsize(*state), c.size) << c.name;
        EXPECT_EQ(TOURN_knockoutties(*state), c.ties) << c.name;
        EXPECT_EQ(&TOURN_finalgroup(*state), &state->competition.stage.groups[c.finalGroup]) << c.name;
        // std::ssize gives a signed length, so it can be compared with the int that the lookups
        // take.
        for (int position = 0; position < std::ssize(c.groupAtPosition); ++position)
            EXPECT_EQ(TOURN_bracketgroup(*state, position), c.groupAtPosition[position]) << c.name << ", " << position;
        for (int tie = 0; tie < std::ssize(c.positionOfTie); ++tie)
            EXPECT_EQ(TOURN_bracketvalue(*state, tie), c.positionOfTie[tie]) << c.name << ", tie " << tie;
    }
}

TEST(CupBracketViewCases, TheOneFinalSitsInTheMiddleOfEveryLookup) {
    // A lone final: every tie and every position of its three-entry table is the first.
    auto state = cupWith(One);
    // Ties 1 and 2 do not exist in this bracket. They give 0 as well, the same place as the real
    // final.
    for (int tie = 0; tie < 3; ++tie) EXPECT_EQ(TOURN_bracketvalue(*state, tie), 0) << tie;
}

TEST(CupBracketViewCases, WithoutABracketBothLookupsGiveTheFirst) {
    // None is TournBracket::None, brought in by the using enum above. The format is still a
    // knock-out, so the zeros come from the missing bracket and not from the kind of stage.
    auto state = cupWith(None);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TOURN_bracketgroup(*state, i), 0) << i;
        EXPECT_EQ(TOURN_bracketvalue(*state, i), 0) << i;
    }
}

TEST(CupBracketViewCases, ATieIsShownActiveByItsPosition) {
    auto state = cupWith(Four);
    // A bracket of four has 4 + 2 + 1 = 7 groups. Position 4 leads to group 5 and position 3 to
    // group 6, both inactive, even though group 4 is active.
    state->competition.stage.groupCount = 7;
    state->competition.stage.groups[4].active = true;  // the first semi-final, at position 2
    EXPECT_TRUE(TOURN_tieflag(*state, 2));
    EXPECT_FALSE(TOURN_tieflag(*state, 4));  // the second semi-final
    EXPECT_FALSE(TOURN_tieflag(*state, 3));  // the final
}

struct RoundCase {
    const char* name;
    TournBracket bracket;
    int round;
    // The values are the first tie and then the number of ties: {4, 2} means ties 4 and 5. A count
    // of 0 means that the bracket has no such round.
    RoundTies expected;
};

const RoundCase kRounds[] = {
    {"the lone final", One, 0, {0, 1}},
    {"after the lone final", One, 1, {0, 0}},
    {"two semi-finals", Two, 0, {0, 2}},
    {"their final", Two, 1, {2, 1}},
    {"after their final", Two, 2, {0, 0}},
    {"quarter-finals", Four, 0, {0, 4}},
    {"semi-finals of four", Four, 1, {4, 2}},
    {"the final of four", Four, 2, {6, 1}},
    {"the second round of eight", Eight, 1, {8, 4}},
    {"the final of eight", Eight, 3, {14, 1}},
    {"sixteen first-round ties", Sixteen, 0, {0, 16}},
    {"their second round", Sixteen, 1, {16, 8}},
    {"their quarter-finals", Sixteen, 2, {24, 4}},
    {"their semi-finals", Sixteen, 3, {28, 2}},
    {"their final", Sixteen, 4, {30, 1}},
    {"after their final", Sixteen, 5, {0, 0}},
};

TEST(CupBracketViewCases, TiesOfEachRound) {
    for (const RoundCase& c : kRounds) {
        const RoundTies ties = TOURN_roundties(c.bracket, c.round);
        EXPECT_EQ(ties.count, c.expected.count) << c.name;
        // The first tie of an empty round has no meaning, so it is compared only when the round
        // has ties.
        if (c.expected.count > 0) {
            EXPECT_EQ(ties.first, c.expected.first) << c.name;
        }
    }
}

struct FormatCase {
    const char* name;
    TournFormat format;
    StageDisplay expected;
};

const FormatCase kFormats[] = {
    {"groups show tables", TournFormat::Groups, StageDisplay::Table},
    {"a knock-out shows a bracket", TournFormat::KnockOut, StageDisplay::Bracket},
    {"qualifying ties show ties", TournFormat::QualifyingTies, StageDisplay::Ties},
    {"a league shows its table", TournFormat::League, StageDisplay::Table},
    {"a single match shows a table", TournFormat::Friendly, StageDisplay::Table},
    {"a shoot-out shows a table", TournFormat::ShootOut, StageDisplay::Table},
};

TEST(CupBracketViewCases, HowAStageIsShown) {
    for (const FormatCase& c : kFormats) {
        // No bracket is set, yet a knock-out is still expected to show one: the display follows
        // from the format alone.
        auto state = cupWith(None);
        state->competition.stage.format = c.format;
        EXPECT_EQ(TOURN_stageformat(*state), c.expected) << c.name;
    }
}

struct LegsCase {
    const char* name;
    TournKind kind;
    int meetings;
    int expected;
};

// Four meetings halve to two legs and two to one, while none is raised to one. The super league's
// cases use one and four meetings to show that the number makes no difference.
const LegsCase kLegs[] = {
    {"single matches", TournKind::CustomLeague, 1, 1},
    {"home and away shows one leg a grid", TournKind::CustomLeague, 2, 1},
    {"twice home and away shows two", TournKind::StratheyLeague, 4, 2},
    {"no meetings still show one", TournKind::CustomLeague, 0, 1},
    {"the super league always two", TournKind::SuperLeague, 1, 2},
    {"the super league always two, whatever its meetings", TournKind::SuperLeague, 4, 2},
};

TEST(CupBracketViewCases, LegsShownPerPairing) {
    for (const LegsCase& c : kLegs) {
        auto state = cupWith(None);
        // The helper made this a custom cup, so the kind is replaced both in the state and in its
        // description to keep the two in agreement.
        state->kind = c.kind;
        state->description.kind = c.kind;
        state->competition.stage.format = TournFormat::League;
        state->competition.stage.groupCount = 1;
        state->competition.stage.groups[0].meetings = c.meetings;
        EXPECT_EQ(TOURN_legs(*state), c.expected) << c.name;
    }
}

TEST(CupBracketViewCases, ATeamsPlaceInItsTableCountsFromOne) {
    TournGroup group;
    group.size = 3;
    // Each team's slot in the draw differs from its row in the table, so a place taken from the
    // slots would be wrong for any of the three. Team 9, for example, is in the first slot but
    // third in the table.
    group.teams = {9, 5, 7};
    group.rows = {{.team = 5}, {.team = 7}, {.team = 9}};
    EXPECT_EQ(TOURN_rowposition(group, 5), 1);
    EXPECT_EQ(TOURN_rowposition(group, 9), 3);
    EXPECT_EQ(TOURN_rowposition(group, 11), 4) << "one past the size for a team that is not in it";
    EXPECT_EQ(TOURN_findrow(group, 11), nullptr);
    // The assertion ends the test on a null row, before the next line reads through the pointer.
    ASSERT_NE(TOURN_findrow(group, 7), nullptr);
    EXPECT_EQ(TOURN_findrow(group, 7)->team, 7);
}

TEST(CupBracketViewCases, OnlyTheUsersTeamsAreHis) {
    auto state = cupWith(None);
    // The second value says whether the team is out. Team 30 is out and must still be found, so
    // the lookup may not filter on it.
    state->competition.userTeams = {{12, false}, {30, true}};
    EXPECT_TRUE(TOURN_hasteam(*state, 12));
    EXPECT_TRUE(TOURN_hasteam(*state, 30)) << "a team that is out is still the user's";
    EXPECT_FALSE(TOURN_hasteam(*state, 13));
}

}  // namespace
