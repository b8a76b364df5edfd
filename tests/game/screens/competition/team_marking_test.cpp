// Choosing the teams of one's own competition: how a row's mark cycles, when the list or the controlled teams are
// full, what the counts say, and how the random fill draws the rest.
#include <gtest/gtest.h>

#include "game/data/options.h"
#include "game/match/engine/random.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/competition/team_choice.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

struct TeamMarkingTest : CompetitionScreensTest {
    FEScreen& openLeague(int teams) {
        SEASCR_resetsetup();
        SEASCR_setup().kind = SetUpKind::League;
        SEASCR_setup().leagueTeams = teams;
        OPTIONS_setgamemode(GameMode::CustomLeague);
        return go("steam");
    }

    FEScreen& openNationalCup(int teams) {
        SEASCR_resetsetup();
        SEASCR_setup().kind = SetUpKind::Cup;
        SEASCR_setup().cupNational = true;
        SEASCR_setup().cupTeams = teams;
        OPTIONS_setgamemode(GameMode::CustomCup);
        return go("steam");
    }

    static TeamMark mark(int entry) {
        const TeamChoiceState& state = COMPSET_state();
        return state.categories[static_cast<size_t>(state.current)].marks[static_cast<size_t>(entry)];
    }

    // Brings the entry into view and toggles its row.
    static void toggleEntry(const FEScreen& screen, int entry) {
        for (int step = 0; step < 64 && COMPSET_state().position + kChoiceRows - 1 < entry; ++step) {
            COMPSET_scroll(screen, true);
        }
        COMPSET_toggle(screen, entry - COMPSET_state().position);
    }
};

struct MarkStep {
    const char* name;
    int entry;
    TeamMark mark;
    int chosen;
    int controlled;
    ChoiceLimit limit;
};

// A league of two teams, toggled one row after another.
constexpr MarkStep kLeagueSteps[] = {
    {"an unmarked team joins the competition", 0, TeamMark::Chosen, 1, 0, ChoiceLimit::None},
    {"a second team fills the competition", 1, TeamMark::Chosen, 2, 0, ChoiceLimit::None},
    {"a third team is refused and the list is full", 2, TeamMark::None, 2, 0, ChoiceLimit::ListFull},
    {"and refused again while the list stays full", 2, TeamMark::None, 2, 0, ChoiceLimit::ListFull},
    {"a chosen team becomes controlled", 0, TeamMark::Controlled, 2, 1, ChoiceLimit::ListFull},
    {"a controlled team leaves and the list is no longer full", 0, TeamMark::None, 1, 0, ChoiceLimit::None},
    {"the freed place takes another team", 2, TeamMark::Chosen, 2, 0, ChoiceLimit::None},
};

TEST_F(TeamMarkingTest, AMarkCyclesThroughChosenAndControlledToNone) {
    FEScreen& screen = openLeague(2);
    const TeamChoiceState& state = COMPSET_state();
    ASSERT_EQ(state.mode, ChooseMode::TwoMarks);
    ASSERT_EQ(state.required, 2);
    for (const auto& step : kLeagueSteps) {
        SCOPED_TRACE(step.name);
        COMPSET_toggle(screen, step.entry);
        frames();
        EXPECT_EQ(mark(step.entry), step.mark);
        EXPECT_EQ(state.chosen, step.chosen);
        EXPECT_EQ(state.controlled, step.controlled);
        EXPECT_EQ(state.limit, step.limit);
    }
}

TEST_F(TeamMarkingTest, TheCountsAndTheRandomFillButtonFollowTheChoice) {
    FEScreen& screen = openLeague(2);
    EXPECT_EQ(FeWidget(screen, "NB02").text(), "2");
    EXPECT_EQ(FeWidget(screen, "NB01").text(), "0");
    EXPECT_TRUE(FeWidget(screen, "CPUS").enabled());
    clickOn("BTN1");
    clickOn("BTN2");
    EXPECT_EQ(FeWidget(screen, "NB01").text(), "2");
    EXPECT_FALSE(FeWidget(screen, "CPUS").enabled());
    EXPECT_EQ(FeList(screen, "LST1").count(), 2);
}

TEST_F(TeamMarkingTest, ATwentyFifthControlledTeamIsRefusedAndLosesItsPlace) {
    FEScreen& screen = openNationalCup(32);
    const TeamChoiceState& state = COMPSET_state();
    ASSERT_GE(state.categories[static_cast<size_t>(state.current)].teams.size(), 25u);
    for (int entry = 0; entry < kMaxControlledTeams; ++entry) {
        toggleEntry(screen, entry);
        toggleEntry(screen, entry);
        EXPECT_EQ(state.limit, entry + 1 == kMaxControlledTeams ? ChoiceLimit::ControlledFull : ChoiceLimit::None)
            << entry;
    }
    EXPECT_EQ(state.controlled, kMaxControlledTeams);
    EXPECT_EQ(state.chosen, kMaxControlledTeams);
    toggleEntry(screen, kMaxControlledTeams);
    EXPECT_EQ(mark(kMaxControlledTeams), TeamMark::Chosen);
    EXPECT_EQ(state.chosen, kMaxControlledTeams + 1);
    toggleEntry(screen, kMaxControlledTeams);
    EXPECT_EQ(mark(kMaxControlledTeams), TeamMark::None);
    EXPECT_EQ(state.chosen, kMaxControlledTeams);
    EXPECT_EQ(state.controlled, kMaxControlledTeams);
    EXPECT_EQ(state.limit, ChoiceLimit::None);
}

TEST_F(TeamMarkingTest, TheRandomFillDrawsACategoryAndATeamUntilTheCompetitionIsFull) {
    openLeague(6);
    const TeamChoiceState& state = COMPSET_state();
    // What the fill should do, worked out with the same generator: two draws a try, a try on a chosen team wasted.
    std::vector<std::vector<TeamMark>> expected;
    for (const ChoiceCategory& category : state.categories) expected.push_back(category.marks);
    ASSERT_FALSE(expected.empty());
    constexpr uint32_t kSeed = 4242;
    seedgamerandom(kSeed);
    int chosen = state.chosen;
    while (chosen < state.required) {
        const size_t category = gamerandom() % expected.size();
        const size_t teams = state.categories[category].teams.size();
        const size_t team = gamerandom() % teams;
        if (expected[category][team] == TeamMark::None) {
            expected[category][team] = TeamMark::Chosen;
            ++chosen;
        }
    }
    const uint16_t next = gamerandom();

    seedgamerandom(kSeed);
    COMPSET_randomfill();
    EXPECT_EQ(gamerandom(), next);
    EXPECT_EQ(state.chosen, state.required);
    for (size_t category = 0; category < expected.size(); ++category) {
        SCOPED_TRACE(category);
        EXPECT_EQ(state.categories[category].marks, expected[category]);
    }
}

}  // namespace
