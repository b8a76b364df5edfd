// The road into a season as a user takes it: the kind of season chosen, a league designed, its teams marked, and the
// competition that is then created.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/data/options.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/competition/team_choice.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/fresh_program.h"

namespace {

struct SeasonRoad : CompetitionScreensTest {
    void send(FeMsg kind, FeName id = kNoFeId, int32_t param = 0) {
        FE_sendscreen(&top(), kind, id.id == kNoFeId ? nullptr : FEOBJ_find(top(), id), param);
        frames(2);
    }
};

TEST_F(SeasonRoad, EachKindOfSeasonSetsItsModeAndOpensItsScreen) {
    struct Case {
        const char* name;
        const char* option;
        GameMode mode;
        const char* next;
    };
    const Case cases[] = {
        {"ready-made cup", "CUP1", GameMode::Cup, "spfteam"},
        {"own cup", "CUP2", GameMode::CustomCup, "scpcreat"},
        {"ready-made league", "LEG1", GameMode::League, "spfteam"},
        {"own league", "LEG2", GameMode::CustomLeague, "slecreat"},
    };
    // Each is taken both as the screen is told of it and as a user clicks the option's button.
    for (const auto& c : cases) {
        for (const bool clicked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (clicked ? ", clicked" : ", activated"));
            go("seasmenu");
            if (clicked) {
                clickOn(c.option);
                frames();
            } else {
                send(FeMsg::Activated, c.option);
            }
            EXPECT_EQ(OPTIONS_current().gameMode, c.mode);
            EXPECT_EQ(FE_currentscreenname(), c.next);
        }
    }
}

std::string debugLines;
int32_t collect(std::string_view text) {
    debugLines += text;
    return 1;
}

// The forward key takes the kind that last had the focus, as activating it does.
TEST_F(SeasonRoad, ForwardTakesTheKindThatLastHadTheFocus) {
    constexpr struct {
        const char* name;
        const char* focused;  // empty: none since the visit began
        GameMode mode;
        const char* next;
    } kCases[] = {
        {"nothing focused is the ready-made cup", "", GameMode::Cup, "spfteam"},
        {"the ready-made cup", "CUP1", GameMode::Cup, "spfteam"},
        {"an own cup", "CUP2", GameMode::CustomCup, "scpcreat"},
        {"the ready-made league", "LEG1", GameMode::League, "spfteam"},
        {"an own league", "LEG2", GameMode::CustomLeague, "slecreat"},
    };
    debugoutput = collect;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("seasmenu");
        OPTIONS_setgamemode(GameMode::None);
        if (*c.focused != '\0') FeWidget(top(), c.focused).send(FeMsg::FocusGained);
        debugLines.clear();
        send(FeMsg::Accept);
        EXPECT_EQ(FE_currentscreenname(), c.next);
        EXPECT_EQ(OPTIONS_current().gameMode, c.mode);
        EXPECT_NE(debugLines.find("SM_FORWARD\n"), std::string::npos);
    }
    debugoutput = debugputs;
}

// The choice of an earlier visit is not kept: a new visit starts from the ready-made cup.
TEST_F(SeasonRoad, EachVisitStartsFromTheReadyMadeCup) {
    go("seasmenu");
    send(FeMsg::Focus, "LEG2");
    go("matchsel");
    go("seasmenu");
    send(FeMsg::Accept);
    EXPECT_EQ(FE_currentscreenname(), "spfteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Cup);
}

TEST_F(SeasonRoad, AVisitForgetsTheExtraMatchAndTheCompetitionMark) {
    FESETUP_setcompetition(CompetitionState::EarnedMatch);
    FESETUP_record().competition = true;
    go("seasmenu");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::None);
    EXPECT_FALSE(FESETUP_record().competition);
    EXPECT_FALSE(FeWidget(top(), "ILO1").shown());
    EXPECT_FALSE(FeWidget(top(), "ILO2").shown());
}

TEST_F(SeasonRoad, BackAndTheBackIconLeadToTheMatchSelection) {
    constexpr struct {
        const char* name;
        bool icon;
    } kCases[] = {{"the back key", false}, {"the back icon", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("seasmenu");
        const GameMode before = OPTIONS_current().gameMode;
        if (c.icon) {
            clickOn("IC02");
        } else {
            send(FeMsg::Back);
        }
        EXPECT_EQ(FE_currentscreenname(), "matchsel");
        EXPECT_EQ(OPTIONS_current().gameMode, before);
    }
}

// The quit icon asks the quit question. A yes ends the program at once, not through the front end's quit result; a no,
// or the question let lapse, leaves the menu up.
TEST_F(SeasonRoad, AYesToTheQuitQuestionEndsTheProgramAtOnce) {
    go("seasmenu");
    clickOn("IC01");
    ASSERT_TRUE(FE_hasoverlay()) << "the question";
    FE_closeoverlay();
    frames();
    for (const FeAnswer answer : {FeAnswer::No, FeAnswer::TimedOut}) {
        SCOPED_TRACE(static_cast<int>(answer));
        expectStillRunning([&] {
            FE_sendscreen(&top(), FeMsg::Answer, 1, answer);
            frames(2);
            EXPECT_EQ(FE_currentscreenname(), "seasmenu");
            EXPECT_EQ(FE_result(), FeResult::Running);
        });
    }
    EXPECT_EXIT(
        {
            FE_sendscreen(&top(), FeMsg::Answer, 1, FeAnswer::Yes);
            frames(2);
            std::abort();  // not reached when the program ends
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SeasonRoad, EveryVisitToTheMenuPutsTheDesignBackToItsDefaults) {
    go("seasmenu");
    send(FeMsg::Activated, "LEG2");
    ASSERT_EQ(FE_currentscreenname(), "slecreat");
    pick("LST2", "AR03", "AR04", 2);  // four teams
    send(FeMsg::Accept);
    ASSERT_EQ(SEASCR_setup().leagueTeams, 4);
    go("seasmenu");
    EXPECT_EQ(SEASCR_setup().kind, SetUpKind::None);
    EXPECT_EQ(SEASCR_setup().leagueTeams, 20);
    EXPECT_EQ(SEASCR_setup().leagueMeetings, 2);
    EXPECT_EQ(SEASCR_setup().leagueStartMonth, 8);
    EXPECT_EQ(SEASCR_setup().cupTeams, 16);
    EXPECT_EQ(SEASCR_setup().cupGroups, 2);
    EXPECT_EQ(SEASCR_setup().cupQualifiers, 2);
    EXPECT_EQ(SEASCR_setup().cupFinalLegs, 1);
}

TEST_F(SeasonRoad, AnOwnLeagueIsCreatedWithTheTeamsChosen) {
    go("seasmenu");
    send(FeMsg::Activated, "LEG2");
    ASSERT_EQ(FE_currentscreenname(), "slecreat");
    pick("LST2", "AR03", "AR04", 2);  // "2", "3", "4": four teams
    FeEditField(top(), "CPNM").setText("Harbour Lights Premier Division");
    send(FeMsg::Accept);
    ASSERT_EQ(FE_currentscreenname(), "steam");
    EXPECT_EQ(SEASCR_setup().kind, SetUpKind::League);
    EXPECT_EQ(COMPSET_state().required, 4);

    // A team cycles none, chosen, chosen and controlled.
    const auto& state = COMPSET_state();
    const int position = state.position;
    const auto& category = state.categories[state.current];
    COMPSET_toggle(top(), 0);
    EXPECT_EQ(category.marks[position], TeamMark::Chosen);
    COMPSET_toggle(top(), 1);
    COMPSET_toggle(top(), 1);
    EXPECT_EQ(category.marks[position + 1], TeamMark::Controlled);
    EXPECT_EQ(state.chosen, 2);
    EXPECT_EQ(state.controlled, 1);
    const TeamId chosen = category.teams[position];
    const TeamId controlled = category.teams[position + 1];

    // Forward completes the league at random and creates it.
    send(FeMsg::Accept);
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
    ASSERT_NE(TOURN_current(), nullptr);
    const auto& made = TOURN_current()->description;
    EXPECT_EQ(made.kind, TournKind::CustomLeague);
    EXPECT_EQ(made.shape, CustomShape::League);
    EXPECT_EQ(made.teamCount, 4);
    const auto teams = std::span(made.teams).first(made.teamCount);
    EXPECT_NE(std::ranges::find(teams, chosen), teams.end());
    EXPECT_NE(std::ranges::find(teams, controlled), teams.end());
    EXPECT_EQ(made.userTeamCount, 1);
    EXPECT_EQ(made.userTeams[0], controlled);
    EXPECT_EQ(made.meetings, 2);
    EXPECT_EQ(made.startMonth, 8);
    // Nineteen characters of the name at most.
    EXPECT_EQ(made.name.view(), "Harbour Lights Prem");
}

// An own cup keeps its design in the competition created: the menu's sixteen teams in two groups, two going through
// from each, and the first nineteen characters of its name.
TEST_F(SeasonRoad, AnOwnCupIsCreatedWithItsDesignAndName) {
    go("seasmenu");
    send(FeMsg::Activated, "CUP2");
    ASSERT_EQ(FE_currentscreenname(), "scpcreat");
    FeEditField(top(), "LS10").setText("Harbour Lights Challenge Trophy");
    send(FeMsg::Accept);
    ASSERT_EQ(FE_currentscreenname(), "steam");
    send(FeMsg::Accept);  // completes the cup at random
    EXPECT_EQ(FE_currentscreenname(), "scgroup") << "groups and then a knock-out";
    ASSERT_NE(TOURN_current(), nullptr);
    const auto& made = TOURN_current()->description;
    EXPECT_EQ(made.kind, TournKind::CustomCup);
    EXPECT_EQ(made.shape, CustomShape::GroupsThenKnockOut);
    EXPECT_EQ(made.teamCount, 16);
    EXPECT_EQ(made.groups, 2);
    EXPECT_EQ(made.qualifiers, 2);
    EXPECT_EQ(made.name.view(), "Harbour Lights Chal");
}

TEST_F(SeasonRoad, AFullCompetitionRefusesAnotherTeam) {
    go("seasmenu");
    send(FeMsg::Activated, "LEG2");
    pick("LST2", "AR03", "AR04", 0);  // two teams
    send(FeMsg::Accept);
    ASSERT_EQ(FE_currentscreenname(), "steam");
    const auto& state = COMPSET_state();
    const auto& category = state.categories[state.current];
    COMPSET_toggle(top(), 0);
    COMPSET_toggle(top(), 1);
    EXPECT_EQ(state.chosen, 2);
    COMPSET_toggle(top(), 2);
    EXPECT_EQ(category.marks[state.position + 2], TeamMark::None);
    EXPECT_EQ(state.limit, ChoiceLimit::ListFull);
    EXPECT_EQ(state.chosen, 2);
    // Removing one lets another in.
    COMPSET_toggle(top(), 0);  // controlled now
    COMPSET_toggle(top(), 0);  // out
    EXPECT_EQ(category.marks[state.position], TeamMark::None);
    EXPECT_EQ(state.chosen, 1);
    COMPSET_toggle(top(), 2);
    EXPECT_EQ(category.marks[state.position + 2], TeamMark::Chosen);
}

}  // namespace
