// The charts of a competition: the best scorers or the most booked players, over all players or for one team, at most
// twenty lines that stop at the first player with nothing to show, the players of the user's team in colour 2.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/fe/objects/list_box.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct Booking {
    int goals = 0;
    int yellow = 0;
    int red = 0;
};

struct ChartsRules : CompetitionScreensTest {
    void SetUp() override {
        TournDescription description = nightLeague(kOurTeam, 6);
        // Our club is not the first of the list, so that the team picker starting on it is seen.
        std::swap(description.teams[0], description.teams[2]);
        other = description.teams[1];
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
        OPTIONS_setgamemode(GameMode::CustomLeague);
        KDDB_clearstats();
        open("");  // the screen the charts return to
    }

    // The squad's n-th player of a team.
    static PlayerId playerOf(TeamId team, int n) { return FESETUP_teaminfo(team)->players()[static_cast<size_t>(n)]; }
    static void book(TeamId team, PlayerId player, Booking b) {
        KddbPlayerStats stats{};
        stats.player = player;
        stats.team = team;
        stats.goals = static_cast<uint16_t>(b.goals);
        stats.yellowCards = static_cast<uint8_t>(b.yellow);
        stats.redCards = static_cast<uint8_t>(b.red);
        stats.discipline = static_cast<uint8_t>(b.yellow + 2 * b.red);
        ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    }
    static std::string nameOf(PlayerId player) { return std::string(KDDB_getplayer(player)->name.view()); }
    static std::string teamNameOf(TeamId team) { return std::string(FESETUP_teaminfo(team)->fullName.view()); }
    static std::optional<int32_t> colourOf(std::string_view list, int item) {
        auto* object = static_cast<ListObject*>(FEOBJ_find(top(), list));
        const ListItem* row = object ? object->itemAt(item) : nullptr;
        if (!row || row->cells.empty()) {
            return std::nullopt;
        }
        return row->cells[0].colour;
    }
    static std::string text(std::string_view id) { return std::string(FeWidget(FEOBJ_find(top(), id)).text()); }
    static bool shown(std::string_view id) { return FeWidget(FEOBJ_find(top(), id)).shown(); }

    TeamId other = kNoTeamId;
};

// Over all players, by goals: rank, name, team and goals; the list stops at the first player without a goal.
TEST_F(ChartsRules, TheScorersChartRanksByGoalsAndMarksOurPlayers) {
    const PlayerId theirBest = playerOf(other, 0);
    const PlayerId ourBest = playerOf(kOurTeam, 0);
    const PlayerId theirLeast = playerOf(other, 1);
    const PlayerId booked = playerOf(other, 2);
    book(other, theirBest, {.goals = 5});
    book(kOurTeam, ourBest, {.goals = 3});
    book(other, theirLeast, {.goals = 1});
    book(other, booked, {.yellow = 1});  // a record, but no goal
    go("spcharts");
    EXPECT_EQ(text("REDD"), said(1065));
    EXPECT_EQ(text("YELO"), "");
    EXPECT_EQ(text("TEM2"), said(2365));
    EXPECT_EQ(entries("NMBR"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(entries("PLY1"), (std::vector{nameOf(theirBest), nameOf(ourBest), nameOf(theirLeast)}));
    EXPECT_EQ(entries("TEM1"), (std::vector{teamNameOf(other), teamNameOf(kOurTeam), teamNameOf(other)}));
    EXPECT_EQ(entries("RCRD"), (std::vector<std::string>{"5", "3", "1"}));
    EXPECT_EQ(entries("YCRD"), (std::vector<std::string>{" ", " ", " "}));
    for (const char* column : {"PLY1", "TEM1", "RCRD"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(colourOf(column, 0), 9);
        EXPECT_EQ(colourOf(column, 1), 2);
        EXPECT_EQ(colourOf(column, 2), 9);
    }
    EXPECT_FALSE(shown("SCRO"));
}

// By disciplinary points (a yellow 1, a red 2): reds and yellows; it stops at the first player without a card.
TEST_F(ChartsRules, TheDisciplineChartListsOnlyBookedPlayers) {
    const PlayerId most = playerOf(other, 0);
    const PlayerId sentOff = playerOf(kOurTeam, 0);
    const PlayerId once = playerOf(other, 1);
    const PlayerId scorer = playerOf(other, 2);
    book(other, most, {.yellow = 3});
    book(kOurTeam, sentOff, {.red = 1});
    book(other, once, {.yellow = 1});
    book(other, scorer, {.goals = 4});
    go("spcharts");
    clickOn("ALG4");
    EXPECT_EQ(text("REDD"), said(1925));
    EXPECT_EQ(text("YELO"), said(2557));
    EXPECT_EQ(entries("PLY1"), (std::vector{nameOf(most), nameOf(sentOff), nameOf(once)}));
    EXPECT_EQ(entries("RCRD"), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(entries("YCRD"), (std::vector<std::string>{"3", "0", "1"}));
    EXPECT_EQ(colourOf("YCRD", 1), 2);
    EXPECT_EQ(colourOf("YCRD", 0), 9);
    pick("GLTX", "ALG3", "ALG4", 0);
    EXPECT_EQ(text("REDD"), said(1065)) << "back on the scorers, their heading again";
    EXPECT_EQ(text("YELO"), "");
}

TEST_F(ChartsRules, ADisciplineChartWithoutACardSaysSo) {
    book(other, playerOf(other, 0), {.goals = 2});
    go("spcharts");
    clickOn("ALG4");
    EXPECT_EQ(entries("PLY1"), std::vector{said(1606)});
    EXPECT_FALSE(shown("SCRO"));
}

// The scroll bar comes with the tenth line; the chart holds twenty at most.
TEST_F(ChartsRules, AtMostTwentyLinesAndAScrollBarFromTheTenth) {
    constexpr struct {
        const char* name;
        int scorers;
        int lines;
        bool scrolls;
    } kCases[] = {
        {"nine scorers", 9, 9, false},
        {"ten scorers", 10, 10, true},
        {"twenty scorers", 20, 20, true},
        {"twenty-one scorers", 21, 20, true},
    };
    std::vector<std::pair<TeamId, PlayerId>> squad;
    for (int n = 0; n < 11; ++n) {
        squad.emplace_back(other, playerOf(other, n));
        squad.emplace_back(kOurTeam, playerOf(kOurTeam, n));
    }
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_clearstats();
        for (int n = 0; n < c.scorers; ++n) {
            book(squad[static_cast<size_t>(n)].first, squad[static_cast<size_t>(n)].second, {.goals = 30 - n});
        }
        go("spcharts");
        EXPECT_EQ(static_cast<int>(entries("PLY1").size()), c.lines);
        EXPECT_EQ(entries("NMBR").back(), std::to_string(c.lines));
        EXPECT_EQ(shown("SCRO"), c.scrolls);
    }
}

// In one team's scope the team picker appears, the team column and its heading are blank, every line is in colour 9,
// and the picker starts on the user's team; back in the scope of all players, the picker and the heading are as before.
TEST_F(ChartsRules, OneTeamsChartListsItsSquadInPlainColour) {
    const PlayerId ours = playerOf(kOurTeam, 0);
    book(kOurTeam, ours, {.goals = 2});
    book(other, playerOf(other, 0), {.goals = 6});
    go("spcharts");
    for (const char* id : {"TEAM", "ALG5", "ALG6", "TMBR"}) {
        EXPECT_FALSE(shown(id)) << id << " in the scope of all players";
    }
    clickOn("ALG2");
    for (const char* id : {"TEAM", "ALG5", "ALG6", "TMBR"}) {
        EXPECT_TRUE(shown(id)) << id << " in one team's scope";
    }
    EXPECT_EQ(FeList(top(), "TEAM").cellText(FeList(top(), "TEAM").cursor()), teamNameOf(kOurTeam));
    EXPECT_EQ(text("TEM2"), "");
    EXPECT_EQ(entries("PLY1"), std::vector{nameOf(ours)});
    EXPECT_EQ(entries("TEM1"), std::vector<std::string>{" "});
    EXPECT_EQ(colourOf("PLY1", 0), 9);
    EXPECT_EQ(colourOf("RCRD", 0), 9);
    pick("LEAG", "ALG1", "ALG2", 0);
    for (const char* id : {"TEAM", "ALG5", "ALG6", "TMBR"}) {
        EXPECT_FALSE(shown(id)) << id << " back in the scope of all players";
    }
    EXPECT_EQ(text("TEM2"), said(2365));
}

// The super league's charts act on a change of their scope list when it reports with 0, and not on other reports.
TEST_F(ChartsRules, TheSuperLeaguesChartsFollowTheirListsOwnReports) {
    go("epchart");
    ASSERT_FALSE(shown("TEAM"));
    FeList(top(), "LEAG").placeCursor(1);
    FE_sendscreen(&top(), FeMsg::Changed, FEOBJ_find(top(), "LEAG"), 1);
    frames();
    EXPECT_FALSE(shown("TEAM")) << "a report with another value";
    FE_sendscreen(&top(), FeMsg::Changed, FEOBJ_find(top(), "LEAG"), 0);
    frames();
    EXPECT_TRUE(shown("TEAM")) << "one team's scope";
}

// The main-menu question and the quit question each keep their own answer: yes to the first goes to the main menu and
// does not quit, yes to the second quits.
TEST_F(ChartsRules, EachQuestionAnsweredYesDoesItsOwnThing) {
    go("spcharts");
    clickOn("IC04");
    answerYes();
    frames();
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    EXPECT_NE(FE_result(), FeResult::Quit);

    go("spcharts");
    clickOn("IC01");
    answerYes();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

TEST_F(ChartsRules, ForwardAndBackReturnToTheScreenTheChartsCameFrom) {
    const std::string from(FE_currentscreenname());
    go("spcharts");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), from);
}

}  // namespace
