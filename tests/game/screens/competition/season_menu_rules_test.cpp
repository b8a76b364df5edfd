// The season menu: every visit starts from the ready-made cup and forgets a finished competition's extra match; the
// forward key takes the focused kind, back and the back icon lead to the match selection, and only a yes ends the
// program.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

std::string debugLines;
int32_t collect(std::string_view text) {
    debugLines += text;
    return 1;
}

struct SeasonMenuRules : CompetitionScreensTest {
    SeasonMenuRules() {
        debugLines.clear();
        debugoutput = collect;
    }
    ~SeasonMenuRules() override { debugoutput = debugputs; }
    static void focusOn(std::string_view id) { FeWidget(top(), id).send(FeMsg::FocusGained); }
    static void send(FeMsg message, FeArg data = {}, FeArg param = {}) { FE_sendscreen(&top(), message, data, param); }
};

TEST_F(SeasonMenuRules, ForwardTakesTheKindThatLastHadTheFocus) {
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
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("seasmenu");
        if (*c.focused != '\0') focusOn(c.focused);
        debugLines.clear();
        send(FeMsg::Accept);
        frames();
        EXPECT_EQ(FE_currentscreenname(), c.next);
        EXPECT_EQ(OPTIONS_current().gameMode, c.mode);
        EXPECT_NE(debugLines.find("SM_FORWARD\n"), std::string::npos);
    }
}

// The choice of an earlier visit is not kept: a new visit starts from the ready-made cup.
TEST_F(SeasonMenuRules, EachVisitStartsFromTheReadyMadeCup) {
    go("seasmenu");
    focusOn("LEG2");
    go("matchsel");
    go("seasmenu");
    send(FeMsg::Accept);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "spfteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Cup);
}

TEST_F(SeasonMenuRules, AVisitForgetsTheExtraMatchAndTheCompetitionMark) {
    FESETUP_setcompetition(CompetitionState::EarnedMatch);
    FESETUP_record().competition = true;
    go("seasmenu");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::None);
    EXPECT_FALSE(FESETUP_record().competition);
    EXPECT_FALSE(FeWidget(top(), "ILO1").shown());
    EXPECT_FALSE(FeWidget(top(), "ILO2").shown());
}

TEST_F(SeasonMenuRules, BackAndTheBackIconLeadToTheMatchSelection) {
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
            frames();
        }
        EXPECT_EQ(FE_currentscreenname(), "matchsel");
        EXPECT_EQ(OPTIONS_current().gameMode, before);
    }
}

// Only the first button's answer ends the program; any other leaves the menu open.
TEST_F(SeasonMenuRules, TheQuitQuestionAnsweredNoLeavesTheMenuOpen) {
    go("seasmenu");
    clickOn("IC01");
    ASSERT_TRUE(FE_hasoverlay()) << "no question was asked";
    send(FeMsg::Answer, 1, FeAnswer::No);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "seasmenu");
    send(FeMsg::Answer, 1, FeAnswer::TimedOut);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "seasmenu");
}

}  // namespace
