// The team choice of the fixed tournament and of the ready-made leagues and cups, as a player uses it: which
// competition the chosen league or cup builds, which teams people control in it, and where forward goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/screens/competition/team_choice.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

// Drives the choice screen as clicks would. A case opens the screen, picks a league or cup, marks
// teams and goes forward, and must call restart before it opens another, because forward leaves a
// tournament allocated.
struct ReadyTeamChoice : CompetitionScreensTest {
    // The mode is set before the screen is entered because spfteam serves two modes: it lists
    // leagues under League and cups under Cup.
    FEScreen& open(GameMode mode, const char* screen) {
        OPTIONS_setgamemode(mode);
        return go(screen);
    }
    void category(int entry) { pick("LI01", "BTL1", "BTR1", entry); }
    // Forward, and the competition that it built.
    const TournDescription& forward() {
        // Returns a reference into the current tournament, so the checks on it belong before
        // restart, which frees that tournament.
        clickOn("IC03");
        frames(2);
        EXPECT_NE(TOURN_current(), nullptr);
        return TOURN_current()->description;
    }
    // userTeams is a fixed array of which only the first userTeamCount entries count; with a count
    // of 1 the result is a vector of one team, whatever the rest holds.
    static std::vector<TeamId> controlled(const TournDescription& built) {
        return {built.userTeams.begin(), built.userTeams.begin() + built.userTeamCount};
    }
    // Looks the category up afresh on each call, so it follows a change of league or cup. at()
    // throws on a bad index instead of reading outside the list.
    static const ChoiceCategory& shownCategory() { return COMPSET_state().categories.at(COMPSET_state().current); }
    void restart() {
        TOURN_free();
        go("matchsel");
    }
};

// The league of base row r in the group table builds competition kind kLeagueKinds[r].
TEST_F(ReadyTeamChoice, ReadyLeagueBuildsAnotherCompetition) {
    // Thirteen entries for base rows 0 to 12; row 12 builds the same kind as row 0. Base row 4,
    // for example, must build HochmarkLeague.
    constexpr TournKind kLeagueKinds[] = {
        TournKind::BrevantLeague,  TournKind::CostaverdeLeague, TournKind::AlbriaLeague,   TournKind::ValmontLeague,
        TournKind::HochmarkLeague, TournKind::AuseniaLeague,    TournKind::PolderenLeague, TournKind::LusaraLeague,
        TournKind::StratheyLeague, TournKind::SolaraLeague,     TournKind::NorrvikLeague,  TournKind::WestmereLeague,
        TournKind::BrevantLeague};
    open(GameMode::League, "spfteam");
    const int leagues = static_cast<int>(COMPSET_state().categories.size());
    ASSERT_EQ(leagues, 12) << "the ready-made leagues are the first twelve rows of the group table";
    for (int league = 0; league < leagues; ++league) {
        SCOPED_TRACE(league);
        open(GameMode::League, "spfteam");
        category(league);
        // The place in the shown list is not used as the table index: the category's display row
        // is first turned into its base row. The two asserts after it keep that index within the
        // thirteen entries.
        const int baseRow = FESETUP_grouprow(shownCategory().displayRow);
        ASSERT_GE(baseRow, 0);
        ASSERT_LE(baseRow, 12);
        const TeamId second = shownCategory().teams.at(1);
        // The second row is marked, not the first: with no mark the first team would be controlled
        // anyway, so a click without effect would go unnoticed.
        clickOn("BTN2");
        const TournDescription& built = forward();
        EXPECT_EQ(built.kind, kLeagueKinds[baseRow]);
        EXPECT_EQ(controlled(built), std::vector<TeamId>{second});
        EXPECT_EQ(FE_currentscreenname(), "sleastnd");
        restart();
    }
}

// With no mark set, forward takes the focused team as the controlled one, so a competition starts
// with one controlled team in both modes.
TEST_F(ReadyTeamChoice, CompetitionStartsWithoutAControlledTeam) {
    const struct {
        const char* name;
        GameMode mode;
        const char* screen;
        TournKind kind;
        const char* next;
    } kCases[] = {
        {"the fixed tournament", GameMode::SuperLeague, "eteam", TournKind::SuperLeague, "egroup"},
        {"a ready-made league", GameMode::League, "spfteam", TournKind::BrevantLeague, "sleastnd"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        open(c.mode, c.screen);
        // Nothing marked: the team whose details are shown is the one controlled.
        EXPECT_EQ(COMPSET_state().focused, 0);
        const TeamId first = shownCategory().teams.at(0);
        const TournDescription& built = forward();
        // The kind is compared for the fixed tournament only; what a ready-made league builds
        // depends on its base row, which the league test goes through row by row.
        if (c.mode == GameMode::SuperLeague) {
            EXPECT_EQ(built.kind, c.kind);
        }
        EXPECT_EQ(controlled(built), std::vector<TeamId>{first});
        EXPECT_EQ(FE_currentscreenname(), c.next);
        restart();

        // With the details of the third row shown, that team.
        open(c.mode, c.screen);
        const TeamId third = shownCategory().teams.at(2);
        // Moves the details without marking anything, so the result can come only from the focus.
        // The third row differs from the default focus of 0.
        COMPSET_focus(top(), 2);
        EXPECT_EQ(COMPSET_state().focused, 2);
        EXPECT_EQ(controlled(forward()), std::vector<TeamId>{third});
        restart();
    }
}

// Entering eteam sets the game mode itself, even from None, and the teams left marked are the ones
// controlled in the tournament built.
TEST_F(ReadyTeamChoice, FixedTournamentLosesTheMarkedTeams) {
    open(GameMode::None, "eteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::SuperLeague);
    EXPECT_EQ(COMPSET_state().mode, ChooseMode::OneMark);
    const TeamId second = shownCategory().teams.at(1);
    const TeamId fourth = shownCategory().teams.at(3);
    // Four clicks on three rows: the number of marked teams goes 1, 2, 3 and back to 2, leaving
    // the second and the fourth.
    clickOn("BTN2");
    clickOn("BTN4");
    clickOn("BTN5");
    clickOn("BTN5");  // marked again: unmarked
    EXPECT_EQ(COMPSET_state().controlled, 2);
    EXPECT_EQ(shownCategory().marks.at(4), TeamMark::None);
    std::vector<TeamId> chosen = controlled(forward());
    // Both sides are sorted because the test does not rely on the order in which marked teams are
    // stored, only on which they are.
    std::ranges::sort(chosen);
    std::vector<TeamId> expected{second, fourth};
    std::ranges::sort(expected);
    EXPECT_EQ(chosen, expected);
    EXPECT_EQ(FE_currentscreenname(), "egroup");
}

// A new league clears the marks: only the teams of the league shown are controlled.
TEST_F(ReadyTeamChoice, MarksOfAnotherLeagueAreControlled) {
    open(GameMode::League, "spfteam");
    clickOn("BTN1");
    category(1);
    EXPECT_EQ(COMPSET_state().controlled, 0);
    // Looks through every league and not just the one shown, so that a mark left behind in the
    // first league would be found.
    for (const ChoiceCategory& league : COMPSET_state().categories) {
        EXPECT_EQ(std::ranges::count(league.marks, TeamMark::Chosen), 0);
    }
    const TeamId third = shownCategory().teams.at(2);
    clickOn("BTN3");
    EXPECT_EQ(controlled(forward()), std::vector<TeamId>{third});
}

// The screen after a ready-made cup depends on the cup and the team: the first cup leads to its
// standings for a listed team and to the bracket for another, and the other two cups lead to the
// bracket.
TEST_F(ReadyTeamChoice, ReadyCupGoesToTheWrongScreen) {
    constexpr TeamId kFirstCupByes[] = {74, 98, 121, 140, 157, 199, 203, 803};
    auto isBye = [&](TeamId team) { return std::ranges::find(kFirstCupByes, team) != std::end(kFirstCupByes); };
    open(GameMode::Cup, "spfteam");
    ASSERT_EQ(COMPSET_state().display, ChoiceDisplay::ReadyCups);
    ASSERT_EQ(COMPSET_state().categories.size(), 3u);

    const struct {
        const char* name;
        int cup;
        bool byeTeam;
        TournKind kind;
        const char* next;
    } kCases[] = {
        {"the first cup with one of its listed teams", 0, true, TournKind::ChampionsCup, "scupstnd"},
        {"the first cup with another team", 0, false, TournKind::ChampionsCup, "scpbrack"},
        {"the second cup", 1, false, TournKind::PairedCup, "scpbrack"},
        {"the third cup", 2, false, TournKind::OpenCup, "scpbrack"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        open(GameMode::Cup, "spfteam");
        category(c.cup);
        const auto& teams = shownCategory().teams;
        // Finds the first team that is, or is not, on the list as the case asks. The assert then
        // stops the case before the iterator is used if there is none.
        const auto found = std::ranges::find_if(teams, [&](TeamId team) { return isBye(team) == c.byeTeam; });
        ASSERT_NE(found, teams.end());
        const int entry = static_cast<int>(found - teams.begin());
        // Scrolls until the entry is among the rows on screen. The limit of 64 steps ends the loop
        // even if the list stops moving; the mark check below would then fail.
        for (int step = 0; step < 64 && entry - COMPSET_state().position >= kChoiceRows; ++step) {
            COMPSET_scroll(top(), true);
        }
        // Toggling takes the row on screen, not the entry: entry 12 with the list scrolled to
        // position 5 is row 7.
        COMPSET_toggle(top(), entry - COMPSET_state().position);
        ASSERT_EQ(shownCategory().marks.at(entry), TeamMark::Chosen);
        const TournDescription& built = forward();
        EXPECT_EQ(built.kind, c.kind);
        EXPECT_EQ(controlled(built), std::vector<TeamId>{*found});
        EXPECT_EQ(FE_currentscreenname(), c.next);
        restart();
    }
}

}  // namespace
