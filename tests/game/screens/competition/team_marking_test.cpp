// Choosing the teams of one's own competition: how a row's mark cycles, when the list or the controlled teams are
// full, and how the random fill draws the rest.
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

// A user controls at most 24 teams.
constexpr int kMostControlled = 24;

TEST_F(TeamMarkingTest, ATwentyFifthControlledTeamIsRefusedAndLosesItsPlace) {
    FEScreen& screen = openNationalCup(32);
    const TeamChoiceState& state = COMPSET_state();
    ASSERT_GE(state.categories[static_cast<size_t>(state.current)].teams.size(), 25u);
    for (int entry = 0; entry < kMostControlled; ++entry) {
        toggleEntry(screen, entry);
        toggleEntry(screen, entry);
        EXPECT_EQ(state.limit, entry + 1 == kMostControlled ? ChoiceLimit::ControlledFull : ChoiceLimit::None) << entry;
    }
    EXPECT_EQ(state.controlled, kMostControlled);
    EXPECT_EQ(state.chosen, kMostControlled);
    toggleEntry(screen, kMostControlled);
    EXPECT_EQ(mark(kMostControlled), TeamMark::Chosen);
    EXPECT_EQ(state.chosen, kMostControlled + 1);
    toggleEntry(screen, kMostControlled);
    EXPECT_EQ(mark(kMostControlled), TeamMark::None);
    EXPECT_EQ(state.chosen, kMostControlled);
    EXPECT_EQ(state.controlled, kMostControlled);
    EXPECT_EQ(state.limit, ChoiceLimit::None);
}

// A league of six on the screen as it opens: thirteen categories of these sizes, nothing marked yet.
constexpr size_t kCategoryTeams[] = {18, 14, 20, 18, 18, 18, 18, 18, 10, 20, 14, 16, 16};

// The fill's tries after the game generator is seeded with 4242: two draws a try, the category by the first modulo
// 13 and the team by the second modulo the category's size, worked out by hand.
constexpr uint32_t kFillSeed = 4242;
struct FillTry {
    uint16_t categoryDraw, teamDraw;
    size_t category, team;
};
constexpr FillTry kFillTries[] = {
    {46603, 65290, 11, 10},  // 46603 = 13 * 3584 + 11; 65290 = 16 * 4080 + 10
    {19084, 58784, 0, 14},   // 19084 = 13 * 1468 + 0;  58784 = 18 * 3265 + 14, the team controlled beforehand
    {8077, 19005, 4, 15},    // 8077 = 13 * 621 + 4;    19005 = 18 * 1055 + 15
    {47791, 51559, 3, 7},    // 47791 = 13 * 3676 + 3;  51559 = 18 * 2864 + 7
    {53980, 14317, 4, 7},    // 53980 = 13 * 4152 + 4;  14317 = 18 * 795 + 7
    {24148, 45335, 7, 11},   // 24148 = 13 * 1857 + 7;  45335 = 18 * 2518 + 11, the sixth team
};
constexpr uint16_t kDrawAfterTheFill = 41216;

// A try that lands on a team already marked, here a controlled one, is spent without counting and leaves its mark, so
// the fill takes a try more; it stops on the try that makes the competition full.
TEST_F(TeamMarkingTest, TheRandomFillDrawsACategoryAndATeamUntilTheCompetitionIsFull) {
    FEScreen& screen = openLeague(6);
    const TeamChoiceState& state = COMPSET_state();
    ASSERT_EQ(state.categories.size(), std::size(kCategoryTeams));
    for (size_t category = 0; category < std::size(kCategoryTeams); ++category) {
        ASSERT_EQ(state.categories[category].teams.size(), kCategoryTeams[category]) << "set-up: category " << category;
    }
    seedgamerandom(kFillSeed);
    for (const FillTry& fill : kFillTries) {
        ASSERT_EQ(gamerandom(), fill.categoryDraw) << "set-up: the generator's draws";
        ASSERT_EQ(gamerandom(), fill.teamDraw) << "set-up: the generator's draws";
    }
    toggleEntry(screen, 14);
    toggleEntry(screen, 14);
    ASSERT_EQ(mark(14), TeamMark::Controlled);
    ASSERT_EQ(state.chosen, 1);

    seedgamerandom(kFillSeed);
    COMPSET_randomfill();
    EXPECT_EQ(gamerandom(), kDrawAfterTheFill) << "six tries, two draws each";
    EXPECT_EQ(state.chosen, 6);
    EXPECT_EQ(state.controlled, 1);
    for (size_t category = 0; category < std::size(kCategoryTeams); ++category) {
        for (size_t team = 0; team < kCategoryTeams[category]; ++team) {
            TeamMark wanted = TeamMark::None;
            for (const FillTry& fill : kFillTries) {
                if (fill.category == category && fill.team == team) wanted = TeamMark::Chosen;
            }
            if (category == 0 && team == 14) wanted = TeamMark::Controlled;
            EXPECT_EQ(state.categories[category].marks[team], wanted) << "category " << category << ", team " << team;
        }
    }
}

}  // namespace
