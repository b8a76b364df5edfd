/*
 * Builds leagues, super leagues and a cup, plays as much of them as a case needs, and checks what
 * the table, fixture, chart, draw, play-off and results screens show and where they lead. The
 * start helpers set the game mode, create the tournament and return its state, which the tests
 * then play on or alter directly. The screens draw on that shared state and on the player
 * statistics in the database, so a case prepares both before it opens the screen concerned. Loops
 * that need a fresh competition start one in each pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/list_box.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

constexpr TeamId kAlbrianClub = 215;
constexpr TeamId kSuperLeagueClub = 74;

struct RunningCompetitionTest : CompetitionScreensTest {
    // The reference returned is the live tournament and not a copy: simulating it or changing its
    // fields afterwards changes what the screens find. A failed creation is reported with EXPECT,
    // since a fatal assertion cannot be used in a function that returns a value.
    TMCUP& start(GameMode mode, TournDescription description) {
        OPTIONS_setgamemode(mode);
        TMCUP& state = TOURN_alloc();
        EXPECT_TRUE(TOURN_create(state, description));
        return state;
    }

    TMCUP& startLeague() {
        return start(GameMode::League,
                     {.kind = TournKind::AlbriaLeague, .userTeamCount = 1, .userTeams = {kAlbrianClub}});
    }

    // Four of the national teams, the first of them the player's.
    TMCUP& startOwnLeague() {
        // Four teams meeting twice give 12 games, a small competition that is quick to play to its
        // end.
        TournDescription shape{.kind = TournKind::CustomLeague, .teamCount = 4, .startMonth = 8, .meetings = 2};
        std::ranges::copy_n(KDDB_groupteams(kNationalTeamsGroup).begin(), shape.teamCount, shape.teams.begin());
        shape.userTeamCount = 1;
        shape.userTeams[0] = shape.teams[0];
        return start(GameMode::CustomLeague, shape);
    }

    TMCUP& startSuperLeague() {
        return start(GameMode::SuperLeague,
                     {.kind = TournKind::SuperLeague, .userTeamCount = 1, .userTeams = {kSuperLeagueClub}});
    }
};

TEST_F(RunningCompetitionTest, ALeagueTableHasNoGroupListAndScrollsItsTwentyRows) {
    startLeague();
    FEScreen& table = go("sleastnd");
    // A league has a single table, so the group list is disabled and its arrow hidden, while the
    // twenty rows bring up the scroll bar.
    EXPECT_FALSE(FeWidget(table, "GRUP").enabled());
    EXPECT_FALSE(FeWidget(table, "AR03").shown());
    EXPECT_EQ(FeList(table, "STAT").count(), 20);
    EXPECT_TRUE(FeWidget(table, "SCRO").shown());
    EXPECT_TRUE(FeWidget(table, "IC11").enabled()) << "a ready-made league has a results grid";
    EXPECT_FALSE(FeWidget(table, "IC12").enabled()) << "no charts before a goal";
}

// The results icon of a ready-made league's table opens its grid, which shows a round once it is played. (A league
// of the player's own design offers no results grid, as the cups do not.)
TEST_F(RunningCompetitionTest, ALeaguesResultsIconOpensItsGridAndBackReturns) {
    TMCUP& league = startLeague();
    FEScreen& table = go("sleastnd");
    ASSERT_TRUE(FeWidget(table, "IC11").enabled());
    // The games are played after the table was opened but before the click, so the grid has
    // results to show when it is entered.
    TOURN_simulaterest(league);
    clickOn("IC11");
    ASSERT_EQ(FE_currentscreenname(), "sresults");
    EXPECT_GT(FeList(*FE_currentscreen(), "TM03").count(), 0);
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "sleastnd") << "back where the results were asked for";
}

// A season's grid: the tenth team on is labelled by its number, a second leg has no name, and a game not yet
// played shows four dashes.
TEST_F(RunningCompetitionTest, ASeasonsResultsGridNumbersItsLaterRowsAndMarksTheGamesToCome) {
    // Twelve teams take the labels past the ninth row, and four meetings make two legs. That gives
    // 24 name rows and 24 times 12, or 288, cells.
    TournDescription shape{.kind = TournKind::CustomLeague, .teamCount = 12, .startMonth = 8, .meetings = 4};
    std::ranges::copy_n(KDDB_groupteams(kNationalTeamsGroup).begin(), shape.teamCount, shape.teams.begin());
    shape.userTeamCount = 1;
    shape.userTeams[0] = shape.teams[0];
    start(GameMode::CustomLeague, shape);
    FEScreen& screen = go("sresults");
    const FeList labels(screen, "TM01");
    const FeList names(screen, "TM02");
    const FeList grid(screen, "TM03");
    ASSERT_EQ(labels.count(), 12);
    ASSERT_EQ(names.count(), 2 * 12) << "two legs, a row each";
    ASSERT_EQ(grid.count(), 2 * 12 * 12);
    // Rows 8 and 9 are the two sides of the change from "T9" to a plain "10".
    for (const auto& [row, label] : {std::pair{0, "T1"}, {8, "T9"}, {9, "10"}, {11, "12"}}) {
        EXPECT_EQ(labels.cellText(row), label) << row;
    }
    EXPECT_NE(names.cellText(0), " ");
    EXPECT_EQ(names.cellText(1), " ");
    // Cell 1 is the first club against the second. Cell 0 would prove nothing, as a club's cell
    // against itself shows dashes even when all is played.
    EXPECT_EQ(grid.cellText(1), "----");
}

TEST_F(RunningCompetitionTest, ATableOfTenHasNoScrollControlsAndTheGroupsTakeTheFocus) {
    startSuperLeague();
    FEScreen& table = go("estand");
    EXPECT_EQ(FeList(table, "GRUP").count(), 2);
    EXPECT_EQ(FeList(table, "STAT").count(), 10);
    // Ten rows fit without scrolling, so the whole set of scroll controls is hidden. The table is
    // disabled too, which leaves the group list to take the focus.
    for (const char* id : {"ARUP", "ARDN", "AR01", "AR02", "TAB1", "SCRO"})
        EXPECT_FALSE(FeWidget(table, id).shown()) << id;
    EXPECT_FALSE(FeWidget(table, "STAT").enabled());
    EXPECT_TRUE(FeWidget(table, "GRUP").focused());
    // Copied as a string before the click, because the same list is filled again for the other
    // group.
    const std::string firstOfGroupA = FeList(table, "STAT").cellText(0);
    clickOn("AR04");
    EXPECT_NE(FeList(table, "STAT").cellText(0), firstOfGroupA) << "the other group's table";
}

TEST_F(RunningCompetitionTest, AFinishedCompetitionLeadsForwardToItsEnd) {
    for (const char* screen : {"sleastnd", "sflestnd"}) {
        SCOPED_TRACE(screen);
        TMCUP& league = startLeague();
        TOURN_simulaterest(league);
        ASSERT_TRUE(TOURN_isfinished(league));
        FEScreen& table = go(screen);
        // Sends the screen the accept message directly, without going through an icon.
        FE_sendscreen(&table, FeMsg::Accept);
        frames();
        const std::string_view after = FE_currentscreenname();
        // The simulation does not fix who wins, so both ends are accepted: the main menu, or
        // sfload when the person's club has earned another match.
        EXPECT_TRUE(after == "matchsel" || after == "sfload") << after;
    }
}

// Forward from a table in the middle of a stage goes to the next match's ground: the super league's or a season's.
TEST_F(RunningCompetitionTest, ForwardFromATableGoesToTheNextMatchsGround) {
    for (const auto& [table, ground] : {std::pair{"estand", "estadium"}, {"sleastnd", "sstadium"}}) {
        SCOPED_TRACE(table);
        // Wrapped in a string_view so that the characters are compared; == on two char pointers
        // would compare addresses.
        if (std::string_view(table) == "estand") {
            startSuperLeague();
        } else {
            startLeague();
        }
        FE_sendscreen(&go(table), FeMsg::Accept);
        frames();
        EXPECT_EQ(FE_currentscreenname(), ground);
    }
}

// The save is greyed while a knock-out stage waits for its draw, and offered between the matches of a stage.
TEST_F(RunningCompetitionTest, SavingIsNotOfferedWhileAKnockOutStageIsNext) {
    for (const bool stageEnded : {false, true}) {
        SCOPED_TRACE(stageEnded);
        // Sets the waiting flag by hand instead of playing the stage to its end. It has to be set
        // before go, as the icon is checked right after the screen is entered.
        startSuperLeague().waiting = stageEnded;
        EXPECT_EQ(FeWidget(go("estand"), "IC05").enabled(), !stageEnded) << "the league's table";
    }
}

// A finished competition earns its winner one more match, and a finished play-off its runner-up too, when a person
// controls that team.
TEST_F(RunningCompetitionTest, TheEndOfACompetitionEarnsAMatchOnlyForAPersonsWinnerOrPlayOffRunnerUp) {
    struct Case {
        const char* name;
        bool superLeague;
        bool runnerUpIsTheUsers;
        CompetitionState earned;
    };
    // The second and fourth cases differ only in the kind of competition: second place earns
    // nothing in a league, but earns the match after a play-off.
    for (const Case& c : {Case{"league winner", false, false, CompetitionState::EarnedMatch},
                          Case{"league runner-up", false, true, CompetitionState::None},
                          Case{"play-off winner", true, false, CompetitionState::EarnedMatch},
                          Case{"play-off runner-up", true, true, CompetitionState::EarnedMatch}}) {
        SCOPED_TRACE(c.name);
        TMCUP& state = c.superLeague ? startSuperLeague() : startOwnLeague();
        TOURN_simulaterest(state);
        ASSERT_TRUE(TOURN_isfinished(state));
        const TeamId winner = TOURN_groupwinner(state);
        const TeamId users = c.runnerUpIsTheUsers ? TOURN_grouprunnerup(state) : winner;
        if (c.runnerUpIsTheUsers) {
            // Without two different teams the runner-up case would quietly test the winner again.
            ASSERT_NE(users, winner);
        }
        // The person's team is assigned after the games are played, so each case gets the place it
        // needs whatever the simulated results were.
        state.competition.userTeams = {TournUserTeam{.team = users}};

        // The end is looked for only from this state, so it has to be set before each check; from
        // None the answer would stay None.
        FESETUP_setcompetition(CompetitionState::FixtureLeft);
        EXPECT_EQ(FESETUP_checkcompetitionend(), c.earned);
        EXPECT_EQ(FESETUP_competitionstate(), c.earned);
        if (c.earned == CompetitionState::EarnedMatch) {
            EXPECT_EQ(FESETUP_competitionteam(), users);
        }
        // Asked again, it answers the same.
        EXPECT_EQ(FESETUP_checkcompetitionend(), c.earned);
        // Puts the state back so that the earned match does not carry over into the next case.
        FESETUP_setcompetition(CompetitionState::None);
    }
}

TEST_F(RunningCompetitionTest, TheEndOfACompetitionIsLookedForOnlyAfterAFixtureScreenOfAFinishedOne) {
    TMCUP& state = startOwnLeague();
    state.competition.userTeams.clear();
    // Every participant is made the person's, so the winner is bound to be one of theirs. An
    // answer of None can then come only from the state, the mode or the unfinished competition.
    for (const TeamId team : state.participants) state.competition.userTeams.push_back({.team = team});
    FESETUP_setcompetition(CompetitionState::FixtureLeft);
    EXPECT_EQ(FESETUP_checkcompetitionend(), CompetitionState::None) << "not yet finished";

    TOURN_simulaterest(state);
    // Neither state says that a fixture screen was just left, so the check hands each back
    // unchanged although the competition is finished.
    for (const CompetitionState kept : {CompetitionState::None, CompetitionState::MatchStarting}) {
        FESETUP_setcompetition(kept);
        EXPECT_EQ(FESETUP_checkcompetitionend(), kept);
    }
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setcompetition(CompetitionState::FixtureLeft);
    EXPECT_EQ(FESETUP_checkcompetitionend(), CompetitionState::None) << "a friendly earns nothing";
    // Same tournament and same state with only the mode put back: the match is now earned, which
    // shows that the friendly mode alone held it back.
    OPTIONS_setgamemode(GameMode::CustomLeague);
    FESETUP_setcompetition(CompetitionState::FixtureLeft);
    EXPECT_EQ(FESETUP_checkcompetitionend(), CompetitionState::EarnedMatch);
    FESETUP_setcompetition(CompetitionState::None);
}

// The list opens with the user's next fixture five rows from the edge that it was scrolled towards, or at an end.
TEST_F(RunningCompetitionTest, TheFixturesOpenAroundTheNextOneToPlay) {
    const int count = TOURN_fixturecount(startLeague());
    ASSERT_GT(count, 30);
    // With 100 fixtures, for example, the next one at 5 opens at 0 and at 6 opens at 1. At 93 the
    // cursor stands five earlier, at 88; from 94 on, five rows further reaches the last line, so
    // it stands at 99.
    for (const auto& [next, cursor] :
         {std::pair{0, 0}, {5, 0}, {6, 1}, {count - 7, count - 12}, {count - 6, count - 1}, {count - 1, count - 1}}) {
        SCOPED_TRACE(next);
        TMCUP& league = startLeague();
        // Leaves exactly one fixture flagged as the user's, at the place under test, and clears
        // the flag on all others.
        for (int number = 0; number < count; ++number) TOURN_setfixtureflag(league, number, number == next);
        FEScreen& fixtures = go("sfixture");
        // Confirms the setup before the cursor is judged: the fixture at place next in date order
        // must be the current one.
        ASSERT_EQ(league.competition.stage.dateOrder[size_t(next)], league.competition.stage.currentFixture);
        EXPECT_EQ(FeList(fixtures, "LIST").cursor(), cursor);
    }
}

TEST_F(RunningCompetitionTest, APlayedFixturesBoxCannotBeSwitchedOn) {
    TMCUP& league = startLeague();
    FEScreen& fixtures = go("sfixture");
    ASSERT_GT(TOURN_fixturecount(league), 10);
    const FeList list(fixtures, "LIST");
    // Looks among the ten lines on screen for a fixture already played. List lines are counted
    // from the first visible row, so the fixture number is firstRow plus line.
    int line = 0;
    while (line < 10 && !TOURN_fixture(league, list.firstRow() + line).played) ++line;
    ASSERT_LT(line, 10) << "the computer has played fixtures before the user's first";
    const std::string box = "CK" + std::string(line < 9 ? "0" : "") + std::to_string(line + 1);
    clickOn(box);
    EXPECT_FALSE(FeCheckBox(fixtures, box).checked());
    // The click must leave the fixture itself alone too, and not merely the drawn box.
    EXPECT_FALSE(TOURN_fixture(league, list.firstRow() + line).user);
}

TEST_F(RunningCompetitionTest, ChartsBeforeAnyGoalShowOnlyTheNotice) {
    startLeague();
    // Statistics are kept in the database, apart from the tournament, so a new league alone would
    // not ensure empty charts.
    KDDB_clearstats();
    FEScreen& charts = go("spcharts");
    ASSERT_EQ(FeList(charts, "PLY1").count(), 1);
    EXPECT_EQ(FeList(charts, "PLY1").cellText(0), KDLG_text(LangString::NoMatchesPlayed));
    EXPECT_FALSE(FeWidget(charts, "SCRO").shown());
}

// The goals chart ranks the scorers and stops at the first without a goal; the discipline chart lists only the
// booked; the player's own team is coloured apart over all players, and nobody is within one team.
TEST_F(RunningCompetitionTest, ChartsRankTheScorersAndTheBookedColouringThePlayersTeam) {
    // The player's team is not the first of the team list, from which the one-team scope starts.
    TOURN_listuserteams(startLeague());
    const std::vector<uint16_t> teams = KDDB_listids(KDDB_list(KddbListId::TeamIds));
    ASSERT_GE(teams.size(), 2u);
    start(GameMode::League, {.kind = TournKind::AlbriaLeague, .userTeamCount = 1, .userTeams = {teams[1]}});
    KDDB_clearstats();
    const KddbTeamInfo own = KDDB_getteaminfo(teams[1]).value(), rival = KDDB_getteaminfo(teams[0]).value();
    // Writes one player's statistics, entry being the place in the team's player list. The
    // discipline value counts a yellow card as 1 and a red as 2, so three yellows give 3 and a
    // single red gives 2.
    const auto record = [](const KddbTeamInfo& team, int entry, uint16_t goals, uint8_t yellow, uint8_t red) {
        KddbPlayerStats stats{.team = team.id,
                              .goals = goals,
                              .discipline = static_cast<uint8_t>(yellow + 2 * red),
                              .yellowCards = yellow,
                              .redCards = red};
        ASSERT_TRUE(KDDB_putplayerstats(stats, team.players()[entry]));
    };
    // The player's team scores 12 down to 7 and the rival 6 down to 1: twelve scorers, no two
    // level, so the order of the chart is fully determined.
    for (int entry = 0; entry < 6; ++entry) {
        record(own, entry, static_cast<uint16_t>(12 - entry), 0, 0);
        record(rival, entry, static_cast<uint16_t>(6 - entry), 0, 0);
    }
    // The seventh player of each team is booked but has no goal, so he must be missing from the
    // goals chart and be the only one of his team in the discipline chart.
    record(own, 6, 0, 0, 1);
    record(rival, 6, 0, 3, 0);

    FEScreen& charts = go("spcharts");
    const auto colourOf = [&](std::string_view column, int row) {
        return objectAs<ListObject>(FeList(charts, column).object())->items[size_t(row)].cells[0].colour;
    };
    ASSERT_EQ(FeList(charts, "PLY1").count(), 12);
    EXPECT_EQ(FeList(charts, "NMBR").cellText(11), "12");
    EXPECT_EQ(FeList(charts, "RCRD").cellText(0), "12");
    EXPECT_EQ(FeList(charts, "PLY1").cellText(0), KDDB_getplayer(own.players()[0])->name.view());
    EXPECT_EQ(FeList(charts, "TEM1").cellText(0), longName(own.id));
    EXPECT_EQ(FeList(charts, "RCRD").cellText(11), "1");
    // Colour 2 marks the player's own team and 9 the others. Row 6 holds the rival's best scorer,
    // the first after the six of the player's team.
    EXPECT_EQ(std::pair(colourOf("PLY1", 0), colourOf("TEM1", 0)), std::pair(std::optional(2), std::optional(2)));
    EXPECT_EQ(std::pair(colourOf("PLY1", 6), colourOf("RCRD", 6)), std::pair(std::optional(9), std::optional(9)));
    EXPECT_TRUE(FeWidget(charts, "SCRO").shown());
    EXPECT_FALSE(FeWidget(charts, "TEAM").shown());

    // Entry 1 is the discipline chart. The rival's player leads it with 3 against 2, and the RCRD
    // column, which held goals before, now holds red cards.
    pick("GLTX", "ALG3", "ALG4", 1);
    ASSERT_EQ(FeList(charts, "PLY1").count(), 2);
    EXPECT_EQ(FeList(charts, "PLY1").cellText(0), KDDB_getplayer(rival.players()[6])->name.view());
    EXPECT_EQ(std::pair(FeList(charts, "YCRD").cellText(0), FeList(charts, "RCRD").cellText(0)),
              std::pair(std::string("3"), std::string("0")));
    EXPECT_EQ(std::pair(FeList(charts, "YCRD").cellText(1), FeList(charts, "RCRD").cellText(1)),
              std::pair(std::string("0"), std::string("1")));
    EXPECT_FALSE(FeWidget(charts, "SCRO").shown());

    // Entry 1 narrows the chart to one team. The cursor at 1 shows that it opens on the player's
    // own team and not on the first of the list.
    pick("LEAG", "ALG1", "ALG2", 1);
    EXPECT_TRUE(FeWidget(charts, "TEAM").shown());
    EXPECT_EQ(FeList(charts, "TEAM").cursor(), 1);
    ASSERT_EQ(FeList(charts, "PLY1").count(), 1);
    EXPECT_EQ(FeList(charts, "TEM1").cellText(0), " ");
    // Within one team nobody is set apart, so even the player's own man has the ordinary colour.
    EXPECT_EQ(colourOf("PLY1", 0), std::optional(9));
}

TEST_F(RunningCompetitionTest, ChartsListTwentyScorersAtMost) {
    TOURN_listuserteams(startLeague());
    KDDB_clearstats();
    const std::vector<uint16_t> teams = KDDB_listids(KDDB_list(KddbListId::TeamIds));
    ASSERT_GE(teams.size(), 2u);
    for (const uint16_t team : {teams[0], teams[1]}) {
        const KddbTeamInfo info = KDDB_getteaminfo(team).value();
        // Eleven scorers from each of two teams make 22, two more than the chart may list.
        for (int entry = 0; entry < 11; ++entry) {
            KddbPlayerStats stats{.team = team, .goals = 1};
            ASSERT_TRUE(KDDB_putplayerstats(stats, info.players()[entry]));
        }
    }
    EXPECT_EQ(FeList(go("spcharts"), "PLY1").count(), 20);
}

// The first line of each group names one of its own teams.
TEST_F(RunningCompetitionTest, TheDrawScreensNameEachGroupsTeams) {
    // Accepts any team of the group, as the draw decides who stands first. The expected name is
    // cut to 19 characters like the text shown, and the naming function is passed in because one
    // screen uses long names and the other short ones.
    const auto inGroup = [](const TMCUP& state, int group, std::string_view shown, std::string (*name)(TeamId)) {
        for (int slot = 0; slot < TOURN_groupsize(state, group); ++slot) {
            if (shown == name(TOURN_groupteam(state, group, slot)).substr(0, 19)) return true;
        }
        return false;
    };
    TMCUP& superLeague = startSuperLeague();
    FEScreen& draw = go("egroup");
    EXPECT_TRUE(inGroup(superLeague, 0, FeWidget(draw, "GA00").text(), longName)) << FeWidget(draw, "GA00").text();
    // Releases the super league before the cup is created; its state must not be used after this.
    TOURN_free();

    // Eight teams in two groups give four to a group, which the list counts below rely on. With
    // two qualifiers from each, four teams go on to the knock-out.
    TournDescription shape{.kind = TournKind::CustomCup,
                           .shape = CustomShape::GroupsThenKnockOut,
                           .teamCount = 8,
                           .groups = 2,
                           .qualifiers = 2,
                           .tieLegs = 1,
                           .finalLegs = 1,
                           .startMonth = 8,
                           .meetings = 1};
    std::ranges::copy_n(KDDB_groupteams(kNationalTeamsGroup).begin(), shape.teamCount, shape.teams.begin());
    TMCUP& cup = start(GameMode::CustomCup, shape);
    FEScreen& groups = go("scgroup");
    // GRA1 belongs to the first group and GRE5 to the second; cell 0 of a row holds the group's
    // name and cell 1 the team.
    for (const auto& [list, group] : {std::pair{"GRA1", 0}, {"GRE5", 1}}) {
        SCOPED_TRACE(list);
        ASSERT_EQ(FeList(groups, list).count(), 4);
        EXPECT_EQ(FeList(groups, list).cellText(0, 0), groupName(group));
        EXPECT_TRUE(inGroup(cup, group, FeList(groups, list).cellText(0, 1), shortName));
    }
}

TEST_F(RunningCompetitionTest, ThePlayOffShowsItsWinnerOnlyWhenFinished) {
    TMCUP& superLeague = startSuperLeague();
    FEScreen& running = go("estdplay");
    EXPECT_EQ(FeWidget(running, "KNCK").text(), "");
    // Played to the end only after the screen in progress has been checked, so one tournament
    // serves both halves of the test.
    TOURN_simulaterest(superLeague);
    ASSERT_TRUE(TOURN_isfinished(superLeague));
    FEScreen& finished = go("efstplay");
    EXPECT_FALSE(FeWidget(finished, "TM01").text().empty()) << "the first semi-final";
    EXPECT_FALSE(FeWidget(finished, "SC05").text().empty()) << "the final was played";
    EXPECT_EQ(FeWidget(finished, "KNCK").text(), longName(TOURN_groupwinner(superLeague)));
}

// On the layout that the game ships, each semi-finalist's goals of both legs stand on its own line, and the final
// names first the team from the first semi-final, here the home side.
TEST_F(RunningCompetitionTest, APlayOffTeamsScoresStandBesideItsName) {
    // Has to come before the screen is opened, since the test compares the heights at which names
    // and scores are placed.
    useShippedLayouts();
    // In the play-off tree ties 0 and 2 are the semi-finals and tie 1 is the final.
    const auto finalAtFirstSemiFinalistsGround = [](const TMCUP& state) {
        const TournFixture final = TOURN_tiefixture(state, 1, 0), firstSemi = TOURN_tiefixture(state, 0, 0);
        return final.home == firstSemi.home || final.home == firstSemi.away;
    };
    TMCUP* played = nullptr;
    // Who is at home in the final depends on the simulation, so up to 49 seeds are tried until the
    // home side comes from the first semi-final. The loop ends as soon as one fits, before
    // TOURN_free could release the tournament that played points to.
    for (uint16_t seed = 1; seed < 50 && !played; ++seed) {
        TOURN_free();
        TMCUP& state = start(GameMode::SuperLeague, {.kind = TournKind::SuperLeague,
                                                     .userTeamCount = 1,
                                                     .userTeams = {kSuperLeagueClub},
                                                     .seed = {seed, 1, 2, 3, 4, 5}});
        TOURN_simulaterest(state);
        if (finalAtFirstSemiFinalistsGround(state)) played = &state;
    }
    ASSERT_TRUE(played);
    TMCUP& superLeague = *played;
    FEScreen& screen = go("efstplay");
    // Adds up the scores drawn at the same height as the team's name. Empty texts are left out, as
    // stoi throws on them.
    const auto scoresBeside = [&](TeamId team) {
        float line = -1;
        for (const char* name : {"TM01", "TM05", "TM02", "TM06"}) {
            if (FeWidget(screen, name).text() == longName(team)) line = FEOBJ_find(screen, name)->y;
        }
        int goals = 0;
        for (int digit = 1; digit <= 10; ++digit) {
            const std::string id = digit < 10 ? "SC0" + std::to_string(digit) : "SC10";
            const std::string_view text = FeWidget(screen, id).text();
            if (FEOBJ_find(screen, id)->y == line && !text.empty()) goals += std::stoi(std::string(text));
        }
        return goals;
    };
    for (const int tie : {0, 2}) {
        SCOPED_TRACE(tie);
        ASSERT_EQ(TOURN_tiefixturecount(superLeague, tie), 2);
        const TournFixture first = TOURN_tiefixture(superLeague, tie, 0);
        const TournFixture second = TOURN_tiefixture(superLeague, tie, 1);
        ASSERT_EQ(second.home, first.away) << "the second leg is played at the other ground";
        // The grounds change between the legs, so a team's goals are its home goals of one and its
        // away goals of the other. With 2-1 and then 0-3, the first home side has 2 + 3 = 5 and
        // its opponent 1 + 0 = 1.
        EXPECT_EQ(scoresBeside(first.home), first.homeGoals + second.awayGoals);
        EXPECT_EQ(scoresBeside(first.away), first.awayGoals + second.homeGoals);
    }
    const TournFixture final = TOURN_tiefixture(superLeague, 1, 0);
    EXPECT_EQ(FeWidget(screen, "TM03").text(), longName(final.home)) << "the team from the first semi-final";
    EXPECT_EQ(FeWidget(screen, "TM04").text(), longName(final.away));
}

}  // namespace

namespace {

TEST_F(RunningCompetitionTest, LettingTheComputerPlayTheNextMatchBooksItAndMovesOn) {
    for (const bool superLeague : {false, true}) {
        SCOPED_TRACE(superLeague);
        TMCUP& state = superLeague ? startSuperLeague() : startLeague();
        FEScreen& fixtures = go(superLeague ? "efixture" : "sfixture");
        // The fixture is copied before anything is played, because the state's next fixture moves
        // on afterwards.
        const TournFixture next = TOURN_nextfixture(state);
        const std::string before = FeWidget(fixtures, "NEXT").text().data();
        clickOn("SIMU");
        // The first yes agrees to let the computer play; the lines with the result are then read,
        // and the second yes closes them.
        answerYes();
        std::string shown;
        // All five lines are joined, so the check does not depend on which of them holds the
        // score, only on the score coming last.
        for (const char* line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) shown += FeWidget(top(), line).text();
        answerYes();
        const auto& all = state.competition.stage.fixtures;
        // Home and away alone would not be enough, as a pair can meet more than once at the same
        // ground; the date tells the games apart.
        const auto booked = std::ranges::find_if(all, [&](const TournFixture& fixture) {
            return fixture.home == next.home && fixture.away == next.away && fixture.date == next.date;
        });
        ASSERT_NE(booked, all.end());
        EXPECT_TRUE(booked->played);
        EXPECT_TRUE(shown.ends_with(formattext("%d - %d", booked->homeGoals, booked->awayGoals))) << shown;
        EXPECT_NE(FeWidget(top(), "NEXT").text(), before) << "the line names the next match";
        TOURN_free();
    }
}

// Each pair of the super league meets twice at either ground. A team's row and its second, nameless row hold its two
// home games against each opponent, in the order they were played; its away games stand in the opponents' rows.
TEST_F(RunningCompetitionTest, TheSuperLeaguesResultsGridShowsEveryOneOfTheFourMeetings) {
    TMCUP& superLeague = startSuperLeague();
    // Stops as soon as the group stage is over. Its fixtures are copied next, before the rest of
    // the tournament is played.
    while (TOURN_currentstage(superLeague) == 0) {
        TOURN_play(superLeague);
        TOURN_finishuserfixture(superLeague);
    }
    std::vector<TournFixture> groupGames = superLeague.competition.stage.fixtures;
    // Two pots of ten have 45 pairs each, and every pair meets four times: 2 x 45 x 4 = 360.
    ASSERT_EQ(groupGames.size(), 360u);
    // Date order decides which score belongs in the first row of a club and which in the second,
    // so the games are sorted before their scores are collected.
    std::ranges::stable_sort(groupGames, {}, TOURN_fixturekey);
    // The key is ordered, home team first, so the games of a pair at one ground are kept apart
    // from those at the other.
    std::map<std::pair<TeamId, TeamId>, std::vector<std::string>> scores;
    for (const TournFixture& game : groupGames) {
        ASSERT_TRUE(game.played);
        scores[{game.home, game.away}].push_back(std::to_string(game.homeGoals) + "-" + std::to_string(game.awayGoals));
    }
    // The play-off is played as well, so the grid is checked on a finished tournament and must
    // still show the group games.
    TOURN_simulaterest(superLeague);
    ASSERT_TRUE(TOURN_isfinished(superLeague));

    FEScreen& screen = go("eresults");
    const FeList grid(screen, "TEAM");
    for (int pot = 0; pot < 2; ++pot) {
        SCOPED_TRACE(pot);
        if (pot == 1) clickOn("AR03");
        ASSERT_EQ(grid.count(), 20);
        const std::vector<TeamId>& teams = superLeague.pots[pot];
        std::vector<TeamId> rows;
        for (int row = 0; row < 10; ++row) {
            const std::string name = grid.cellText(2 * row);
            // The rows are identified by their names, so the test does not depend on the order in
            // which the grid lists the pot.
            const auto team = std::ranges::find(teams, name, [](TeamId id) { return longName(id); });
            ASSERT_NE(team, teams.end()) << name;
            rows.push_back(*team);
            EXPECT_EQ(grid.cellText(2 * row + 1), "");
            const std::string label = row < 9 ? formattext("TM0%d", row + 1) : std::string("TM10");
            EXPECT_EQ(FeWidget(screen, label).text(), row < 9 ? formattext("T%d", row + 1) : std::string("10"));
        }
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                // Indexing the map with a club against itself creates an empty entry, which is why
                // the size expected on the diagonal is 0.
                const std::vector<std::string>& met = scores[{rows[row], rows[column]}];
                ASSERT_EQ(met.size(), row == column ? 0u : 2u);
                for (int leg = 0; leg < 2; ++leg) {
                    // Each club has two grid rows, and its opponents start at cell 2: the second
                    // home game of club 3 against club 5 is at row 7, cell 7.
                    std::string shown = grid.cellText(2 * row + leg, 2 + column);
                    std::erase(shown, ' ');
                    EXPECT_EQ(shown, row == column ? "-----" : met[leg]) << row << " v " << column << ", " << leg;
                }
            }
        }
        // Only the arrows change the pot.
        FE_sendscreen(&screen, FeMsg::Changed);
        frames();
        // After the message the first row must still name a club of the same pot.
        EXPECT_NE(std::ranges::find(teams, grid.cellText(0), [](TeamId id) { return longName(id); }), teams.end());
    }
}

}  // namespace
