// The record of the next match as the menus fill it: what "none" is in its stored form, how the second pair names its
// sides and the home stadium, the lists of clubs in each language's order, and which pair the flags show.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

class MatchChoice : public FrontEndTest {
protected:
    void SetUp() override {
        OPTIONS_setgamemode(GameMode::Friendly);
        FE_setreplayloaded(false);
        FESETUP_setcompetition(CompetitionState::None);
        FESETUP_reset();
    }
    void TearDown() override {
        FE_setreplayloaded(false);
        FESETUP_setcompetition(CompetitionState::None);
        OPTIONS_current().language = 0;
    }
};

// Peers read "no team" and "no list" as -1 in the stored form, and a flag word of 0 outside a competition.
TEST_F(MatchChoice, StoresNoChoiceAsMinusOne) {
    const auto bytes = FESETUP_write(FESETUP_record());
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
    for (size_t at = 2; at < 10; ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(bytes[at], 0xFF);
    }
    const auto back = FESETUP_read(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->teams[0], kNoTeamId);
    EXPECT_EQ(back->groups[1], kNoGroupId);
}

// The second pair names its sides as the first does; only its home side sets the stadium, and a side's name is that
// of the team set last for it, from either pair.
TEST_F(MatchChoice, TheSecondPairNamesItsSidesAndTheHomeStadium) {
    const auto home = FESETUP_teaminfo(215);
    const auto away = FESETUP_teaminfo(140);
    ASSERT_TRUE(home && away);
    ASSERT_NE(home->stadium, away->stadium);
    FESETUP_setteam2(0, 215);
    EXPECT_EQ(FESETUP_team2(0), 215);
    EXPECT_EQ(std::string(FESETUP_teamname(0)), home->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), home->stadium);
    FESETUP_setteam2(1, 140);
    EXPECT_EQ(std::string(FESETUP_teamname(1)), away->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), home->stadium) << "the away side set the stadium";
    EXPECT_EQ(FESETUP_team(1), kNoTeamId) << "the second pair changed the first";
    FESETUP_setteam(1, 215);
    EXPECT_EQ(std::string(FESETUP_teamname(1)), home->fullName.view());
    EXPECT_EQ(FESETUP_team2(1), 140);
    FESETUP_setteam2(0, 140);
    EXPECT_EQ(FESETUP_homestadium(), away->stadium);
}

// Display rows map to base rows by language; the group and its emblem come from the base row (whose emblems are in
// base order but for 8 and 9, and 12 and 13, which change places).
TEST_F(MatchChoice, ListsTheClubsInTheOrderOfTheLanguage) {
    const struct {
        const char* name;
        uint8_t language;
        int row;
        int base;
        GroupId group;
        int emblem;
    } cases[] = {
        {"the second language keeps the base order", 1, 8, 8, 50, 9},
        {"the first language puts the fifth list third", 0, 2, 4, 48, 4},
        {"the first language swaps the eleventh and twelfth", 0, 10, 11, 43, 11},
        {"the third language starts with the fifth list", 2, 0, 4, 48, 4},
        {"the third language's eighth row", 2, 7, 3, 40, 3},
        {"the sixth language's fourth row", 5, 3, 8, 50, 9},
        {"the seventh language's fourth row", 6, 3, 11, 43, 11},
        {"the last language moves the fifth list down", 7, 10, 4, 48, 4},
        {"the last language's fifth row", 7, 4, 6, 42, 6},
        {"national teams last", 3, 13, 13, 45, 12},
        {"the other clubs next to last", 4, 12, 12, 284, 13},
        {"a tenth row", 3, 9, 10, 52, 10},
        {"a language past the last keeps the base order", 8, 2, 2, 37, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OPTIONS_current().language = c.language;
        EXPECT_EQ(FESETUP_grouprow(c.row), c.base);
        EXPECT_EQ(FESETUP_groupid(c.row), c.group);
        EXPECT_EQ(FESETUP_groupemblem(c.row), c.emblem);
    }
}

// National sides show their own flags, so the shown shape tells which pair the flags were drawn from: the first in
// friendlies and target-score matches unless a saved match is being replayed, the second otherwise.
TEST_F(MatchChoice, ShowsTheFlagsOfThePairThatTheModePlays) {
    writeArt("global/flags.fsh", plainShapeFile({{"0000", 16, 8, kArtWhite},
                                                 {"1234", 16, 8, kArtRed},
                                                 {"0567", 16, 8, kArtGreen},
                                                 {"0042", 16, 8, kArtBlue},
                                                 {"0099", 16, 8, kArtRed}}));
    const std::string flag = "FNAME=flags.fsh|SNAME=0000|LOADALL=1";
    const FEScreen& screen = open(layoutObject(FeType::Picture, "FLG1", {100, 100, 116, 108}, flag) +
                                  layoutObject(FeType::Picture, "FLG2", {200, 100, 216, 108}, flag));
    FEMatchSetup& record = FESETUP_record();
    const struct {
        const char* name;
        GameMode mode;
        bool replay;
        bool firstPair;
    } cases[] = {
        {"a friendly", GameMode::Friendly, false, true},
        {"a target-score match", GameMode::TargetScore, false, true},
        {"the replay of a friendly", GameMode::Friendly, true, false},
        {"the replay of a target-score match", GameMode::TargetScore, true, false},
        {"a demonstration", GameMode::Demonstration, false, false},
        {"the super league", GameMode::SuperLeague, false, false},
        {"training", GameMode::Training, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        FE_setreplayloaded(c.replay);
        record.teams = {1234, 567};
        record.groups = {kNationalTeamsGroup, kNationalTeamsGroup};
        record.fixtureTeams = {42, 99};
        record.fixtureGroups = {kNationalTeamsGroup, kNationalTeamsGroup};
        FESETUP_showflags(screen);
        EXPECT_EQ(FePicture(screen, "FLG1").shapeId(), FEOBJ_makeid(c.firstPair ? "1234" : "0042"));
        EXPECT_EQ(FePicture(screen, "FLG2").shapeId(), FEOBJ_makeid(c.firstPair ? "0567" : "0099"));
    }
}

// Once a finished competition has earned its winner a match, the away flag is hidden.
TEST_F(MatchChoice, HidesTheAwayFlagForAnEarnedMatch) {
    const std::string flag = "FNAME=art.fsh|SNAME=RED";
    const FEScreen& screen = open(layoutObject(FeType::Picture, "FLG1", {100, 100, 140, 120}, flag) +
                                  layoutObject(FeType::Picture, "FLG2", {200, 100, 240, 120}, flag));
    FESETUP_defaultteams();
    for (const auto state : {CompetitionState::None, CompetitionState::FixtureLeft, CompetitionState::MatchStarting,
                             CompetitionState::EarnedMatch}) {
        SCOPED_TRACE(static_cast<int>(state));
        FeWidget(screen, "FLG2").show();
        FESETUP_setcompetition(state);
        FESETUP_showflags(screen);
        EXPECT_EQ(FeWidget(screen, "FLG2").shown(), state != CompetitionState::EarnedMatch);
        EXPECT_TRUE(FeWidget(screen, "FLG1").shown());
    }
}

}  // namespace
