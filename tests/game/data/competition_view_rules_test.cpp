// What the screens read of a competition: how a stage is shown, the bracket's places, the legs of the grids, the
// rows of a table and the fixtures by date. Each case sets the few fields that the answer rests on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/ids.h"
#include "game/data/tournament/queries.h"
#include "tests/game/data/football_data_test.h"

namespace {

// The cup is value-initialised, so a test sets only the fields that its answer depends on and the
// rest keep their defaults.
std::unique_ptr<TMCUP> emptyCup() {
    return std::make_unique<TMCUP>();
}

// Every group of the stage has a fixture count of its own index plus one, so that a tie's count names its group.
std::unique_ptr<TMCUP> bracketCup(TournBracket bracket, int ties) {
    auto cup = emptyCup();
    auto& stage = cup->competition.stage;
    stage.format = TournFormat::KnockOut;
    stage.bracket = bracket;
    stage.groupCount = ties;
    // The whole array is filled, not just the ties in use, so a lookup that strays past the
    // bracket returns a count that gives it away. Counting from one keeps a real tie's count
    // distinct from zero.
    for (int g = 0; g < kMaxTournGroups; ++g) {
        stage.groups[g].fixtureCount = g + 1;
    }
    return cup;
}

}  // namespace

TEST(StageDisplayRules, GroupsAndLeaguesShowATableKnockOutsABracketAndQualifiersTheirTies) {
    constexpr struct {
        const char* name;
        TournFormat format;
        StageDisplay display;
    } kCases[] = {
        {"a group stage shows its tables", TournFormat::Groups, StageDisplay::Table},
        {"a league shows its table", TournFormat::League, StageDisplay::Table},
        {"a knock-out shows its bracket", TournFormat::KnockOut, StageDisplay::Bracket},
        {"qualifying ties are shown as ties", TournFormat::QualifyingTies, StageDisplay::Ties},
        {"a friendly has nothing but the table form", TournFormat::Friendly, StageDisplay::Table},
        {"a penalty shoot-out has nothing but the table form", TournFormat::ShootOut, StageDisplay::Table},
        {"no stage at all has the table form", TournFormat::None, StageDisplay::Table},
    };
    // Only the format changes from case to case. Knock-outs and qualifying ties have displays of
    // their own, and the other formats, None among them, fall back to the table.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto cup = emptyCup();
        cup->competition.stage.format = c.format;
        EXPECT_EQ(TOURN_stageformat(*cup), c.display);
    }
}

// With n ties in the first round there are 2n - 1 in all, and the final has the last index, 2n -
// 2. Eight gives 8 + 4 + 2 + 1 = 15 ties, the final in group 14 and three rounds before it.
TEST(BracketRules, EachSizeHasItsRoundsBeforeTheFinalAndItsTies) {
    constexpr struct {
        const char* name;
        TournBracket bracket;
        int roundsBeforeFinal;
        int ties;
        int finalGroup;
    } kCases[] = {
        {"no bracket has no ties, and its final is the first group", TournBracket::None, 0, 0, 0},
        {"a single tie is the final", TournBracket::One, 0, 1, 0},
        {"two first-round ties", TournBracket::Two, 1, 3, 2},
        {"four first-round ties", TournBracket::Four, 2, 7, 6},
        {"eight first-round ties", TournBracket::Eight, 3, 15, 14},
        {"sixteen first-round ties", TournBracket::Sixteen, 4, 31, 30},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto cup = bracketCup(c.bracket, c.ties);
        EXPECT_EQ(TOURN_bracketsize(*cup), c.roundsBeforeFinal);
        EXPECT_EQ(TOURN_knockoutties(*cup), c.ties);
        // Addresses are compared, so the result must be the group inside this cup and not an equal
        // copy. Without a bracket it still refers to group 0, although there are no ties.
        EXPECT_EQ(&TOURN_finalgroup(*cup), &cup->competition.stage.groups[c.finalGroup]);
    }
}

// The bracket is drawn from left to right, outer rounds at the edges and the final in the middle; a tie's place and
// the tie at a place are each other's inverse.
TEST(BracketRules, EveryTieHasItsOwnPlaceOnTheBracket) {
    // With four quarter-finals the places hold ties 0 and 1, semi-final 4, final 6, semi-final 5,
    // then ties 2 and 3. Read the other way, tie 4 is at place 2, tie 6 at place 3 and tie 2 at
    // place 5. A change to one list needs the matching change in the other.
    const struct {
        const char* name;
        TournBracket bracket;
        std::vector<int> tieAtPlace;
        std::vector<int> placeOfTie;
    } kCases[] = {
        {"the final alone", TournBracket::One, {0}, {0}},
        {"two ties and the final between them", TournBracket::Two, {0, 2, 1}, {0, 2, 1}},
        {"quarter-finals", TournBracket::Four, {0, 1, 4, 6, 5, 2, 3}, {0, 1, 5, 6, 2, 4, 3}},
        {"rounds of sixteen",
         TournBracket::Eight,
         {0, 1, 2, 3, 8, 9, 12, 14, 13, 10, 11, 4, 5, 6, 7},
         {0, 1, 2, 3, 11, 12, 13, 14, 4, 5, 9, 10, 6, 8, 7}},
        {"rounds of thirty-two",
         TournBracket::Sixteen,
         {0,  1,  2,  3,  4,  5,  6,  7, 16, 17, 18, 19, 24, 25, 28, 30,
          29, 26, 27, 20, 21, 22, 23, 8, 9,  10, 11, 12, 13, 14, 15},
         {0, 1, 2,  3,  4,  5,  6,  7,  23, 24, 25, 26, 27, 28, 29, 30,
          8, 9, 10, 11, 19, 20, 21, 22, 12, 13, 17, 18, 14, 16, 15}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto cup = bracketCup(c.bracket, static_cast<int>(c.tieAtPlace.size()));
        for (size_t place = 0; place < c.tieAtPlace.size(); ++place) {
            SCOPED_TRACE(place);
            EXPECT_EQ(TOURN_bracketgroup(*cup, static_cast<int>(place)), c.tieAtPlace[place]);
            // Here the loop index is used as a tie and not as a place. One loop can serve both
            // lookups because the two lists have the same length.
            EXPECT_EQ(TOURN_bracketvalue(*cup, static_cast<int>(place)), c.placeOfTie[place]);
            // A tie's count of fixtures is its group's, found through its place.
            EXPECT_EQ(TOURN_tiefixturecount(*cup, static_cast<int>(place)), c.tieAtPlace[place] + 1);
        }
        const int ties = static_cast<int>(c.placeOfTie.size());
        // With seven ties, 7 and 8 are asked for. The answer 0 is also the true place of tie 0, so
        // a caller can't tell from it that the tie was out of range and has to check the count
        // itself.
        for (int tie : {ties, ties + 1}) {
            SCOPED_TRACE(tie);
            EXPECT_EQ(TOURN_bracketvalue(*cup, tie), 0) << "a tie past the bracket has no place";
        }
    }
}

// With no bracket the lookups ignore the place they are given and answer 0, so a group stage can
// be asked without a check beforehand.
TEST(BracketRules, WithoutABracketEveryPlaceIsTheFirstTie) {
    auto cup = bracketCup(TournBracket::None, 0);
    cup->competition.stage.format = TournFormat::Groups;
    for (int place : {0, 1, 3, 6}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(TOURN_bracketgroup(*cup, place), 0);
        EXPECT_EQ(TOURN_bracketvalue(*cup, place), 0);
    }
}

TEST(BracketRules, ATieIsShownAsKnownAndGivesItsLegsFromItsPlace) {
    auto cup = bracketCup(TournBracket::Four, 7);
    auto& stage = cup->competition.stage;
    stage.groups[4].active = true;  // the first semi-final, at the third place
    // Group 4 owns the stored fixtures 3 and 4 of the six. Since its first fixture is not 0, a
    // lookup that forgot to add the offset would return home team 100 instead of 103.
    stage.groups[4].firstFixture = 3;
    stage.groups[4].fixtureCount = 2;
    stage.fixtures.resize(6);
    for (int i = 0; i < 6; ++i) {
        // The home team serves as a label: 100 plus the index at which the fixture is stored.
        stage.fixtures[i].home = static_cast<TeamId>(100 + i);
    }
    EXPECT_TRUE(TOURN_tieflag(*cup, 2));
    // Place 4 is the telling one. Group 4 is active, so a lookup that used the place directly as a
    // group would answer true here; through the bracket, place 4 leads to group 5.
    EXPECT_FALSE(TOURN_tieflag(*cup, 4)) << "the place of group 5, still waiting for its teams";
    EXPECT_FALSE(TOURN_tieflag(*cup, 3)) << "the final";
    EXPECT_EQ(TOURN_tiefixture(*cup, 2, 0).home, 103);
    EXPECT_EQ(TOURN_tiefixture(*cup, 2, 1).home, 104);

    // Each place reads the flag of its own tie: with the final known too, the left semi-final and the final are.
    stage.groups[6].active = true;
    // The active groups are 4 and 6, which are at places 2 and 3.
    constexpr bool kKnownAtPlace[] = {false, false, true, true, false, false, false};
    for (int place = 0; place < 7; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(TOURN_tieflag(*cup, place), kKnownAtPlace[place]);
    }
}

// Each round starts where the one before it ended and has half as many ties. For sixteen the first
// ties are 0, 16, 24, 28 and 30, with counts of 16, 8, 4, 2 and 1.
TEST(BracketRules, EachRoundIsItsRunOfTies) {
    constexpr struct {
        const char* name;
        TournBracket bracket;
        int round;
        int first;
        int count;
    } kCases[] = {
        {"the only tie", TournBracket::One, 0, 0, 1},
        {"nothing after a lone final", TournBracket::One, 1, 0, 0},
        {"two ties first", TournBracket::Two, 0, 0, 2},
        {"two ties, then the final", TournBracket::Two, 1, 2, 1},
        {"quarter-finals first", TournBracket::Four, 0, 0, 4},
        {"then the semi-finals", TournBracket::Four, 1, 4, 2},
        {"then the final of quarter-finals", TournBracket::Four, 2, 6, 1},
        {"nothing after the final", TournBracket::Four, 3, 0, 0},
        {"eight ties, then four", TournBracket::Eight, 1, 8, 4},
        {"and two semi-finals", TournBracket::Eight, 2, 12, 2},
        {"the final after fifteen", TournBracket::Eight, 3, 14, 1},
        {"sixteen ties first", TournBracket::Sixteen, 0, 0, 16},
        {"then eight", TournBracket::Sixteen, 1, 16, 8},
        {"then four", TournBracket::Sixteen, 2, 24, 4},
        {"then two", TournBracket::Sixteen, 3, 28, 2},
        {"the final of thirty-one", TournBracket::Sixteen, 4, 30, 1},
        {"nothing after the final of thirty-one", TournBracket::Sixteen, 5, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RoundTies ties = TOURN_roundties(c.bracket, c.round);
        EXPECT_EQ(ties.count, c.count);
        // A round past the final is recognised by its count of 0. Its first tie is left unchecked,
        // so nothing should depend on that value.
        if (c.count > 0) {
            EXPECT_EQ(ties.first, c.first);
        }
    }
}

// The results grid shows one leg a meeting: the super league always two, every other the first group's meetings
// halved, but never fewer than one.
TEST(ResultsGridRules, ShowAsManyLegsAsTheFirstGroupsMeetingsAllow) {
    // The halving drops the remainder, so three meetings give one leg, and no meetings are raised
    // from 0 to 1. The super league gives two whatever the number of meetings.
    constexpr struct {
        const char* name;
        TournKind kind;
        int meetings;
        int legs;
    } kCases[] = {
        {"no meetings still show one", TournKind::AlbriaLeague, 0, 1},
        {"a single meeting shows one", TournKind::AlbriaLeague, 1, 1},
        {"home and away show one", TournKind::AlbriaLeague, 2, 1},
        {"three meetings halve to one", TournKind::CustomLeague, 3, 1},
        {"twice home and away show two", TournKind::CustomLeague, 4, 2},
        {"a national league halves three meetings to one", TournKind::AlbriaLeague, 3, 1},
        {"a national league shows two for four meetings", TournKind::AlbriaLeague, 4, 2},
        {"the super league shows two for one meeting", TournKind::SuperLeague, 1, 2},
        {"the super league shows two for four meetings", TournKind::SuperLeague, 4, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto cup = emptyCup();
        cup->kind = c.kind;
        // The second group is there as a decoy: its eight meetings would halve to four legs, which
        // no case expects.
        cup->competition.stage.groupCount = 2;
        cup->competition.stage.groups[0].meetings = c.meetings;
        cup->competition.stage.groups[1].meetings = 8;  // never read
        EXPECT_EQ(TOURN_legs(*cup), c.legs);
    }
}

// The two lists differ in length, five participants against two stage teams, so the result shows
// which one was counted.
TEST(ResultsGridRules, OutsideTheSuperLeagueTheGridHasEveryParticipant) {
    auto cup = emptyCup();
    cup->kind = TournKind::CustomLeague;
    cup->participants = {3, 9, 12, 20, 41};
    cup->stageTeams = {3, 9};
    EXPECT_EQ(TOURN_teamcount(*cup), 5);
}

// The super league's grids hold the teams of its database group, half of them to each of its two groups: the shipped
// group has twenty clubs, so each grid has ten.
TEST_F(FootballData, TheSuperLeaguesGridsHoldHalfTheTeamsOfItsDatabaseGroup) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {})));
    // The expected ten is half of these twenty clubs. Checking the data first makes a changed
    // group fail here, and not as a puzzling team count below.
    ASSERT_EQ(KDDB_groupteams(kSuperLeagueGroup).size(), 20u);
    EXPECT_EQ(TOURN_teamcount(cup()), 10);
}

TEST(ResultsGridRules, ACellGivesItsGoalsAndWhetherItWasPlayed) {
    auto cup = emptyCup();
    cup->grids[1][2][5] = {.homeGoals = 3, .awayGoals = 1, .played = true};
    // This cell has goals but is not marked as played, so the answer must come from the flag and
    // not from the score. It also has the indices of the other cell swapped, in the other grid.
    cup->grids[0][5][2] = {.homeGoals = 7, .awayGoals = 7, .played = false};
    EXPECT_TRUE(TOURN_resultplayed(*cup, 1, 2, 5));
    EXPECT_EQ(TOURN_resultgoals(*cup, 1, 2, 5), (TournGridCell{3, 1, true}));
    EXPECT_FALSE(TOURN_resultplayed(*cup, 0, 5, 2)) << "home and away are not swapped";
    EXPECT_FALSE(TOURN_resultplayed(*cup, 0, 2, 5)) << "each grid is its own";
}

TEST(TableRules, ATeamsPlaceCountsFromOneAndAnAbsentTeamIsBelowTheLast) {
    TournGroup group;
    group.size = 4;
    // The slots of the draw are in a different order from the rows below: team 40 is in the first
    // slot but third in the table, and team 30 the reverse. Those two teams show which list a
    // lookup reads.
    group.teams = {40, 10, 30, 20};
    for (TeamId team : {TeamId{30}, TeamId{10}, TeamId{40}, TeamId{20}}) {
        group.rows.push_back({.team = team});
    }
    constexpr struct {
        const char* name;
        TeamId team;
        int place;
    } kCases[] = {
        {"the leader is first", 30, 1},
        {"the second row is second", 10, 2},
        {"the last row is fourth", 20, 4},
        {"a team of another group is one below the last", 99, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TOURN_rowposition(group, c.team), c.place);
        const TournTableRow* row = TOURN_findrow(group, c.team);
        // A place past the size means that the team was not found, and TOURN_findrow must then
        // agree by returning null. For this group of four that place is 5.
        if (c.place <= group.size) {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->team, c.team);
        } else {
            EXPECT_EQ(row, nullptr);
        }
    }
    // The places that send teams on are read from the table's rows, never from the slots of the draw.
    EXPECT_EQ(TOURN_teamatposition(group, 0), 30);
    // Positions count from 0 here, while TOURN_rowposition counts from 1: position 3 is the fourth
    // place.
    EXPECT_EQ(TOURN_teamatposition(group, 3), 20);
}

TEST(FixtureRules, AFixtureIsNumberedByItsPlaceInDateOrder) {
    auto cup = emptyCup();
    auto& stage = cup->competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 2;
    stage.fixtures.resize(5);
    for (int i = 0; i < 5; ++i) {
        stage.fixtures[i].home = static_cast<TeamId>(10 + i);
    }
    // Each entry is the index of a stored fixture. The first by date is stored at 3, with home
    // team 13, and the last at 2, with home team 12.
    stage.dateOrder = {3, 0, 4, 1, 2};
    stage.groups[1].firstFixture = 3;
    stage.groups[1].fixtureCount = 2;
    EXPECT_EQ(TOURN_fixturecount(*cup), 5);
    EXPECT_EQ(TOURN_fixture(*cup, 0).home, 13);
    EXPECT_EQ(TOURN_fixture(*cup, 4).home, 12);
    // A group's fixtures are read in the order of storage, without the date order: the second
    // group starts at 3, so its two are those stored at 3 and 4.
    EXPECT_EQ(TOURN_groupfixture(*cup, 1, 0).home, 13) << "a group's fixtures start at its first";
    EXPECT_EQ(TOURN_groupfixture(*cup, 1, 1).home, 14);

    // The index is a place in date order. Entry 1 leads to the fixture stored at 0, and the loop
    // below shows that the one stored at 1 is left alone.
    TOURN_setfixtureflag(*cup, 1, true);
    EXPECT_TRUE(stage.fixtures[0].user) << "the second by date is the first stored";
    for (int i : {1, 2, 3, 4}) {
        EXPECT_FALSE(stage.fixtures[i].user) << i;
    }
    TOURN_setfixtureflag(*cup, 1, false);
    EXPECT_FALSE(stage.fixtures[0].user);

    // A replay takes a stored result for each user fixture in turn, so a flag changed after its match would shift
    // every later one.
    stage.fixtures[0].played = true;
    // The flag was cleared just before, so finding it still false shows that the call was refused
    // for a played fixture.
    TOURN_setfixtureflag(*cup, 1, true);
    EXPECT_FALSE(stage.fixtures[0].user) << "a played fixture keeps its flag";
}

TEST(CompetitionRules, TheRoundOfTheCurrentGroupIsTheOneShown) {
    auto cup = emptyCup();
    auto& stage = cup->competition.stage;
    stage.groupCount = 3;
    stage.groups[0].round = TournRound::SemiFinal;
    stage.groups[1].round = TournRound::SemiFinal;
    stage.groups[2].round = TournRound::Final;
    // The current group is an index into the stage's groups, so moving it changes the round shown
    // without any change to the groups themselves.
    stage.currentGroup = 2;
    EXPECT_EQ(TOURN_groupkind(*cup), TournRound::Final);
    stage.currentGroup = 0;
    EXPECT_EQ(TOURN_groupkind(*cup), TournRound::SemiFinal);
    stage.groups[0].round = TournRound::None;
    EXPECT_EQ(TOURN_groupkind(*cup), TournRound::None) << "a league group has no round";
}

TEST(CompetitionRules, OnlyTheUsersOwnTeamsAreHisAndOnlyTheFirstStagesAreItsTeams) {
    auto cup = emptyCup();
    cup->participants = {5, 6, 7};
    cup->stageTeams = {6, 7};
    cup->competition.userTeams = {{.team = 5}, {.team = 7, .out = true}};
    // The four cases cover each combination of the two answers. Team 5 is a participant but not a
    // stage team, which shows that the second question is answered from the stage's list.
    constexpr struct {
        const char* name;
        TeamId team;
        bool users;
        bool inStage;
    } kCases[] = {
        {"a user's team not in the first stage", 5, true, false},
        {"a computer's team in the first stage", 6, false, true},
        {"a user's team that is out is still his", 7, true, true},
        {"a team that takes no part", 8, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TOURN_hasteam(*cup, c.team), c.users);
        EXPECT_EQ(TOURN_isstageteam(*cup, c.team), c.inStage);
    }
}
