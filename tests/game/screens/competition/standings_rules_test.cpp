// The table of a league as the player sees it: one line a team with its seven counters, his own team marked, scroll
// controls only for a table of more than ten, the icons of a league in progress, and where forward leads; and of a
// cup's groups, where the focus starts and that no saving is offered with the knock-out next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/database/statistics.h"
#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/first_teams.h"
#include "tests/support/football_data/night_league.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr TeamId kOurTeam = 215;

struct StandingsRules : CompetitionScreensTest {
    // A double round of `teams` clubs, ours among them.
    TMCUP& league(int teams, GameMode mode = GameMode::CustomLeague) {
        TournDescription description = nightLeague(kOurTeam, teams);
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), description));
        OPTIONS_setgamemode(mode);
        return *TOURN_current();
    }
    static std::optional<int32_t> colourOf(std::string_view list, int item) {
        auto* object = static_cast<ListObject*>(FEOBJ_find(top(), list));
        const ListItem* row = object ? object->itemAt(item) : nullptr;
        if (!row || row->cells.empty()) {
            return std::nullopt;
        }
        return row->cells[0].colour;
    }
    static bool shown(std::string_view id) { return FeWidget(FEOBJ_find(top(), id)).shown(); }
    static bool enabled(std::string_view id) { return FeWidget(FEOBJ_find(top(), id)).enabled(); }
};

TEST_F(StandingsRules, EnteringMarksACompetitionAsEntered) {
    league(6);
    FESETUP_record().competition = false;
    go("sleastnd");
    EXPECT_TRUE(FESETUP_record().competition);
}

// Name, played, won, drawn, lost, for, against and points, in the order of the table; our team in colour 2.
TEST_F(StandingsRules, EachLineShowsATeamsSevenCountersInTheirOrder) {
    TMCUP& state = league(8);
    go("sleastnd");
    clickOn("IC03");  // forward plays the others' matches up to ours
    TOURN_nextfixture(state);
    TOURN_playtonext(state);
    go("sleastnd");
    const FeList table(top(), "STAT");
    ASSERT_EQ(table.count(), 8);
    bool somethingPlayed = false;
    for (int line = 0; line < table.count(); ++line) {
        SCOPED_TRACE(line);
        const TournTableRow row = TOURN_tablerow(state, 0, line);
        somethingPlayed = somethingPlayed || row.played > 0;
        const auto info = FESETUP_teaminfo(row.team);
        ASSERT_TRUE(info);
        EXPECT_EQ(table.cellText(line, 0), info->fullName.view());
        const int counters[] = {row.played, row.won, row.drawn, row.lost, row.goalsFor, row.goalsAgainst, row.points};
        for (int column = 1; column <= 7; ++column) {
            EXPECT_EQ(table.cellText(line, column), formattext("%d", counters[column - 1])) << "column " << column;
        }
        if (row.team == kOurTeam) {
            EXPECT_EQ(colourOf("STAT", line), 2) << "our team is not marked";
        } else {
            EXPECT_NE(colourOf("STAT", line), 2) << "another team is marked as ours";
        }
    }
    EXPECT_TRUE(somethingPlayed) << "the fixture played nothing";
}

// In a cup of several groups the table is that of the group the list shows: its arrows step the list and the table
// follows, forward and back.
TEST_F(StandingsRules, TheGroupArrowsShowTheTableOfTheGroupChosen) {
    TournDescription cup = nightLeague(kOurTeam, 8);
    cup.kind = TournKind::CustomCup;
    cup.shape = CustomShape::GroupsThenKnockOut;
    cup.groups = 2;
    cup.qualifiers = 2;
    cup.meetings = 1;
    cup.tieLegs = 1;
    cup.finalLegs = 1;
    ASSERT_TRUE(isSoundDescription(cup));
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), cup));
    OPTIONS_setgamemode(GameMode::CustomCup);
    const TMCUP& state = *TOURN_current();
    ASSERT_EQ(TOURN_groupcount(state), 2);
    const auto teamsOf = [&](int group) {
        std::vector<std::string> names;
        for (int line = 0; line < TOURN_groupsize(state, group); ++line) {
            names.emplace_back(FESETUP_teaminfo(TOURN_tablerow(state, group, line).team)->fullName.view());
        }
        return names;
    };
    const auto shownTeams = [] {
        const FeList table(top(), "STAT");
        std::vector<std::string> names;
        for (int line = 0; line < table.count(); ++line) names.push_back(table.cellText(line, 0));
        return names;
    };
    ASSERT_NE(teamsOf(0), teamsOf(1));
    go("scupstnd");
    EXPECT_EQ(shownTeams(), teamsOf(0));
    clickOn("AR04");
    EXPECT_EQ(FeList(top(), "GRUP").cursor(), 1);
    EXPECT_EQ(shownTeams(), teamsOf(1)) << "the second group's table";
    clickOn("AR03");
    EXPECT_EQ(shownTeams(), teamsOf(0)) << "back to the first group's";
}

// More than ten lines scroll; ten or fewer have no scroll controls and the table takes no focus.
TEST_F(StandingsRules, OnlyATableOfMoreThanTenLinesScrolls) {
    constexpr struct {
        const char* name;
        int teams;
        bool scrolls;
    } kCases[] = {{"ten teams", 10, false}, {"eleven teams", 11, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TOURN_free();
        league(c.teams);
        go("sleastnd");
        for (const char* id : {"ARUP", "ARDN", "AR01", "AR02", "TAB1", "SCRO"}) {
            EXPECT_EQ(shown(id), c.scrolls) << id;
        }
        EXPECT_EQ(enabled("STAT"), c.scrolls);
        if (!c.scrolls) {
            EXPECT_FALSE(FeWidget(FEOBJ_find(top(), "STAT")).focused());
            EXPECT_TRUE(FeWidget(FEOBJ_find(top(), "IC03")).focused()) << "the icons take the focus";
        }
    }
}

TEST_F(StandingsRules, ResultsAreOfferedOnlyInTheFixedTournamentAndTheLeague) {
    constexpr struct {
        GameMode mode;
        bool results;
    } kCases[] = {{GameMode::CustomLeague, false},
                  {GameMode::League, true},
                  {GameMode::Cup, false},
                  {GameMode::SuperLeague, true},
                  {GameMode::CustomCup, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TOURN_free();
        league(6, c.mode);
        go("sleastnd");
        EXPECT_EQ(enabled("IC11"), c.results);
    }
}

TEST_F(StandingsRules, ChartsAreNotOfferedBeforeAnyStatistics) {
    league(6);
    KDDB_clearstats();
    go("sleastnd");
    EXPECT_FALSE(enabled("IC12"));
}

TEST_F(StandingsRules, ForwardInALeagueGoesToTheStadiumAndOutsideACompetitionDoesNothing) {
    TMCUP& state = league(6);
    go("sleastnd");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "sstadium");
    const TournFixture next = TOURN_currentfixture(state);
    EXPECT_TRUE(next.home == kOurTeam || next.away == kOurTeam) << "the others' matches were not played up to ours";

    OPTIONS_setgamemode(GameMode::Friendly);
    go("sleastnd");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
}

// Only a kind that keeps its progress can be saved: the single match set up after a finished league keeps none.
TEST_F(StandingsRules, SavingIsOfferedOnlyForAKindThatKeepsItsProgress) {
    constexpr struct {
        const char* name;
        const char* screen;
        bool finishedLeaguesMatch;
        bool saveOffered;
    } kCases[] = {{"a league under way", "sleastnd", false, true},
                  {"a finished league before its own match", "sflestnd", false, true},
                  {"the finished league's own match", "sflestnd", true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TOURN_free();
        TMCUP& state = league(6);
        if (std::string_view(c.screen) == "sflestnd") {
            TOURN_simulaterest(state);
            ASSERT_TRUE(TOURN_isfinished(state));
        }
        if (c.finishedLeaguesMatch) TOURN_setupsinglematch(state, kOurTeam, 0);
        go(c.screen);
        EXPECT_EQ(enabled("IC05"), c.saveOffered);
        go("matchsel");
    }
}

// A cup's table whose stage has ended with the knock-out next offers no saving, though the cup keeps its progress.
TEST_F(StandingsRules, SavingIsNotOfferedWithTheKnockOutNext) {
    ASSERT_NO_FATAL_FAILURE(createCup(TournKind::OpenCup));
    OPTIONS_setgamemode(GameMode::Cup);
    TOURN_current()->waiting = true;
    go("scupstnd");
    EXPECT_FALSE(enabled("IC05"));
}

// A finished competition always goes on to the extra match it may earn: our team on top of the league earns one,
// any other winner sends the player to the main menu. The season modes first mark the fixture list as left (state 1);
// the fixed tournament does not, so from state 0 it is never settled and leads to the main menu.
TEST_F(StandingsRules, AFinishedLeagueAlwaysEndsTheCompetitionForward) {
    constexpr struct {
        const char* screen;
        GameMode mode;
        const char* earned;
    } kCases[] = {{"sleastnd", GameMode::CustomLeague, "sfload"}, {"sflestnd", GameMode::CustomLeague, "sfload"},
                  {"scupstnd", GameMode::League, "sfload"},       {"scpfstnd", GameMode::League, "sfload"},
                  {"estand", GameMode::SuperLeague, "matchsel"},  {"efinstnd", GameMode::SuperLeague, "matchsel"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.screen);
        TOURN_free();
        TMCUP& state = league(6, c.mode);
        TOURN_simulaterest(state);
        ASSERT_TRUE(TOURN_isfinished(state));
        const bool weWon = TOURN_tablerow(state, 0, 0).team == kOurTeam;
        FESETUP_setcompetition(CompetitionState::None);
        go(c.screen);
        clickOn("IC03");
        EXPECT_EQ(FE_currentscreenname(), weWon ? c.earned : "matchsel");
    }
}

TEST_F(StandingsRules, TheIconsOfALeagueLeadToTheirScreens) {
    constexpr struct {
        const char* icon;
        GameMode mode;
        const char* screen;
    } kCases[] = {
        {"IC05", GameMode::CustomLeague, "savegame"}, {"IC08", GameMode::CustomLeague, "tmmenu"},
        {"IC10", GameMode::CustomLeague, "sfixture"}, {"IC10", GameMode::SuperLeague, "efixture"},
        {"IC11", GameMode::League, "sresults"},       {"IC11", GameMode::SuperLeague, "eresults"},
        {"IC13", GameMode::CustomLeague, "foption"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.icon);
        SCOPED_TRACE(c.screen);
        TOURN_free();
        league(6, c.mode);
        go("sleastnd");
        clickOn(c.icon);
        EXPECT_EQ(FE_currentscreenname(), c.screen);
    }
}

TEST_F(StandingsRules, TheMainMenuQuestionAnsweredYesGoesToTheMainMenu) {
    league(6);
    go("sleastnd");
    clickOn("IC04");
    answerYes();
    frames();
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
}

TEST_F(StandingsRules, TheQuitQuestionAnsweredYesQuits) {
    league(6);
    go("sleastnd");
    clickOn("IC01");
    answerYes();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// A cup of one's own, in groups of the given size, of the first teams of the database.
void groupCup(int teams, int groups) {
    TournDescription cup{.kind = TournKind::CustomCup};
    cup.shape = CustomShape::GroupsThenKnockOut;
    cup.groups = static_cast<uint8_t>(groups);
    cup.qualifiers = 2;
    cup.meetings = 1;
    cup.tieLegs = 1;
    cup.finalLegs = 1;
    cup.name.assign("Test cup");
    addFirstTeams(cup, teams);
    cup.userTeams[0] = cup.teams[0];
    cup.userTeamCount = 1;
    TOURN_free();
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), cup));
}

// The focus starts on the group list when there are groups to choose, else on a table long enough to scroll, else
// on the way on. Unlike OnlyATableOfMoreThanTenLinesScrolls, on a league's table, these are a cup's groups.
TEST_F(StandingsRules, TheFocusStartsOnTheFirstThingThatCanBeChosen) {
    const struct {
        const char* name;
        int teams, groups;
        const char* focused;
    } cases[] = {
        {"two groups to choose from", 8, 2, "GRUP"},
        {"one group of eleven scrolls", 11, 1, "STAT"},
        {"one group of ten does not scroll", 10, 1, "IC03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        groupCup(c.teams, c.groups);
        ASSERT_EQ(TOURN_groupcount(*TOURN_current()), c.groups);
        OPTIONS_setgamemode(GameMode::CustomCup);
        FEScreen& table = go("scupstnd");
        for (const char* id : {"GRUP", "STAT", "IC03"}) {
            EXPECT_EQ(FeWidget(table, FeName(id)).focused(), std::string(id) == c.focused) << id;
        }
        EXPECT_EQ(FeWidget(table, FeName("AR03")).shown(), c.groups > 1);
        EXPECT_EQ(FeWidget(table, FeName("GRUP")).enabled(), c.groups > 1);
        EXPECT_EQ(FeWidget(table, FeName("ARDN")).shown(), c.teams > 10);
    }
}

}  // namespace
