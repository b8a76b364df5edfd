// The record of the next match as the menus show it: which pair the flags are drawn from, and the away flag of an
// earned match.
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
