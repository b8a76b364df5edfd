// Choosing the teams of a competition as the user does it, by the mark buttons of the rows: on the own competition's
// screen a team goes none, chosen, chosen and controlled, none; a full competition refuses a new team until one is
// taken out; the controlled teams stop at 24; the counts and the random fill follow. On the ready-made screens a row
// is only controlled or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/data/options.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/competition/team_choice.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

constexpr int32_t kOnce = 0;
constexpr int32_t kTwice = 2;  // the own competition's screen applies the rule twice

struct TeamChoice : CompetitionScreensTest {
    FEScreen& ownCompetition(SetUpKind kind, int teams) {
        SEASCR_resetsetup();
        SeasonSetup& setup = SEASCR_setup();
        setup.kind = kind;
        if (kind == SetUpKind::League) {
            setup.leagueTeams = teams;
        } else {
            setup.cupTeams = teams;
        }
        OPTIONS_setgamemode(kind == SetUpKind::League ? GameMode::CustomLeague : GameMode::CustomCup);
        return go("steam");
    }
    // A change of row n's mark button (row 0 is "BTN1"), as a click sends it.
    static void press(int row, int32_t how = kOnce) {
        FEScreen& screen = top();
        FEObject* button = FEOBJ_find(screen, formattext("BTN%d", row + 1));
        ASSERT_NE(button, nullptr);
        FE_sendscreen(&screen, FeMsg::Changed, button, how);
    }
    static const TeamChoiceState& state() { return COMPSET_state(); }
    static int teamCount() {
        return static_cast<int>(state().categories[static_cast<size_t>(state().current)].teams.size());
    }
    // Presses the mark button of a team of any category, scrolling it into view first.
    void markEntry(int category, int entry, int32_t how = kOnce) {
        if (state().current != category) pick("LI01", "BTL1", "BTR1", category);
        ASSERT_EQ(state().current, category);
        ASSERT_LT(entry, teamCount());
        const int position = std::min(entry, std::max(0, teamCount() - kChoiceRows));
        for (int step = 0; step < 64 && state().position < position; ++step) COMPSET_scroll(top(), true);
        for (int step = 0; step < 64 && state().position > position; ++step) COMPSET_scroll(top(), false);
        ASSERT_EQ(state().position, position);
        press(entry - position, how);
    }
    static TeamMark mark(int entry) {
        const TeamChoiceState& choice = state();
        return choice.categories[static_cast<size_t>(choice.current)].marks[static_cast<size_t>(entry)];
    }
    static std::string shown(std::string_view id) { return std::string(FeWidget(top(), id).text()); }
};

// ---------------------------------------------------------------------------------------------------------------------
// The own competition: two marks.

TEST_F(TeamChoice, AChangeAppliedTwiceMakesAnUnmarkedTeamControlledAtOnce) {
    ownCompetition(SetUpKind::League, 4);
    press(2, kTwice);
    EXPECT_EQ(mark(2), TeamMark::Controlled);
    EXPECT_EQ(state().chosen, 1);
    EXPECT_EQ(state().controlled, 1);
}

TEST_F(TeamChoice, TheCountsShowTheChosenAndTheNeededTeams) {
    ownCompetition(SetUpKind::League, 3);
    EXPECT_EQ(shown("NB01"), "0") << "nothing chosen as the screen opens";
    press(0);
    EXPECT_EQ(shown("NB01"), "1");
    EXPECT_EQ(shown("NB02"), "3");
    EXPECT_TRUE(FeWidget(top(), "CPUS").enabled()) << "two teams still to find";
    press(1);
    press(2);
    EXPECT_EQ(shown("NB01"), "3");
    EXPECT_FALSE(FeWidget(top(), "CPUS").enabled()) << "nothing left to fill";
    press(2, kTwice);  // chosen -> controlled -> none
    EXPECT_EQ(shown("NB01"), "2");
    EXPECT_TRUE(FeWidget(top(), "CPUS").enabled());
}

TEST_F(TeamChoice, TheRandomFillCompletesTheCompetitionWithChosenTeamsOnly) {
    ownCompetition(SetUpKind::League, 6);
    press(0, kTwice);
    COMPSET_randomfill();
    EXPECT_EQ(state().chosen, 6);
    EXPECT_EQ(state().controlled, 1);
    int chosen = 0;
    int controlled = 0;
    for (const ChoiceCategory& category : state().categories) {
        for (const TeamMark m : category.marks) {
            chosen += m != TeamMark::None ? 1 : 0;
            controlled += m == TeamMark::Controlled ? 1 : 0;
        }
    }
    EXPECT_EQ(chosen, 6);
    EXPECT_EQ(controlled, 1) << "the fill marks no team controlled";
}

// ---------------------------------------------------------------------------------------------------------------------
// Scrolling stops at either end with the refusal sound.

TEST_F(TeamChoice, ScrollingStopsAtTheFirstAndTheLastTeam) {
    ownCompetition(SetUpKind::League, 4);
    frontEndRecord.sounds.clear();
    COMPSET_scroll(top(), false);
    frames();
    EXPECT_EQ(state().position, 0);
    EXPECT_THAT(frontEndRecord.sounds, testing::Contains(FeSound::Refused)) << "at the top";
    const int teams = static_cast<int>(state().categories[static_cast<size_t>(state().current)].teams.size());
    ASSERT_GT(teams, kChoiceRows);
    for (int step = 0; step < teams; ++step) COMPSET_scroll(top(), true);
    EXPECT_EQ(state().position, teams - kChoiceRows) << "the last row shows the last team";
    frontEndRecord.sounds.clear();
    COMPSET_scroll(top(), true);
    frames();
    EXPECT_EQ(state().position, teams - kChoiceRows);
    EXPECT_THAT(frontEndRecord.sounds, testing::Contains(FeSound::Refused)) << "at the bottom";
}

// ---------------------------------------------------------------------------------------------------------------------
// The ready-made cups: one mark, a row controlled or not, at most 24.

TEST_F(TeamChoice, OnAReadyMadeCupARowIsControlledOrNotAndStopsAtTwentyFour) {
    OPTIONS_setgamemode(GameMode::Cup);
    go("spfteam");
    ASSERT_EQ(state().mode, ChooseMode::OneMark);
    ASSERT_GE(teamCount(), 25) << "a cup of 32";
    markEntry(0, 0);
    EXPECT_EQ(mark(0), TeamMark::Chosen);
    EXPECT_EQ(state().controlled, 1);
    markEntry(0, 0);
    EXPECT_EQ(mark(0), TeamMark::None) << "a second press takes the mark off";
    EXPECT_EQ(state().controlled, 0);
    for (int entry = 0; entry < 24; ++entry) markEntry(0, entry);
    ASSERT_EQ(state().controlled, 24);
    EXPECT_EQ(state().limit, ChoiceLimit::None);
    markEntry(0, 24);
    EXPECT_EQ(mark(24), TeamMark::None) << "a 25th is refused";
    EXPECT_EQ(state().controlled, 24);
    EXPECT_EQ(state().limit, ChoiceLimit::ListFull);
    markEntry(0, 3);
    EXPECT_EQ(mark(3), TeamMark::None);
    EXPECT_EQ(state().controlled, 23);
    EXPECT_EQ(state().limit, ChoiceLimit::None) << "the refusal lifted";
    markEntry(0, 24);
    EXPECT_EQ(mark(24), TeamMark::Chosen);
    EXPECT_EQ(state().controlled, 24);
}

// ---------------------------------------------------------------------------------------------------------------------
// A competition with no controlled team gets one.

TEST_F(TeamChoice, ACompetitionWithoutAControlledTeamGetsOneAtRandom) {
    ownCompetition(SetUpKind::League, 4);
    for (int row = 0; row < 4; ++row) press(row);
    ASSERT_EQ(state().controlled, 0);
    std::vector<TeamId> chosen;
    for (int entry = 0; entry < 4; ++entry) chosen.push_back(state().categories[0].teams[static_cast<size_t>(entry)]);
    FE_sendscreen(&top(), FeMsg::Accept);
    frames();
    TMCUP* tournament = TOURN_current();
    ASSERT_NE(tournament, nullptr);
    EXPECT_EQ(TOURN_teamcount(*tournament), 4);
    int controlled = 0;
    for (const TeamId team : chosen) {
        EXPECT_TRUE(TOURN_isuserteam(*tournament, team)) << "every chosen team takes part";
        controlled += TOURN_hasteam(*tournament, team) ? 1 : 0;
    }
    EXPECT_EQ(controlled, 1) << "one of them controlled";
}

}  // namespace
