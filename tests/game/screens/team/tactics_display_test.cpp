// What the tactics screens show of the formation being edited: each formation's label, the pickers that follow the
// corrected lines, the option pickers that a short line locks, and the strategy's number and picture; and how the
// accept and cancel icons leave.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/formation_data.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

class TacticsDisplay : public FrontEndTest {
protected:
    void SetUp() override {
        FESETUP_reset();
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        writeText("tmforma/tmforma.lay", "[Screen]\n" + formationLayout());
        writeText("tmpositn/tmpositn.lay", "[Screen]\n" + positionsLayout());
        writeText("tmstratg/tmstratg.lay", "[Screen]\n" + strategyLayout());
        writeArt("global/strategy.fsh", plainShapeFile({{"FR00", 40, 20, kArtRed},
                                                        {"FR01", 40, 20, kArtGreen},
                                                        {"FR02", 40, 20, kArtBlue},
                                                        {"FR03", 40, 20, kArtWhite},
                                                        {"FR04", 40, 20, kArtRed}}));
        TMSCR_registerscreens();
        FESETUP_defaultteams();
        FE_gotoscreen("tmmenu");
        frames(2);
    }

    // As the user comes: by the team menu's tactics icon, which loads the chosen team's formations.
    FEScreen& go(const char* name) {
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), FeName("IGMS")), 0);
        frames(2);
        if (FE_currentscreenname() != name) {
            FE_gotoscreen(name);
            frames(2);
        }
        return *FE_currentscreen();
    }
    static void clickOn(RunningFrontEnd& fe, int x, int y) {
        fe.click(x, y);
        fe.frames();
    }
    static std::string label(const FEScreen& screen, int formation) {
        return std::string(FeWidget(screen, formattext("IGM%d", formation + 1)).text());
    }
};

// Each formation is labelled by its defence, midfield and attack.
TEST_F(TacticsDisplay, LabelsEachFormationByItsLines) {
    const FEScreen& screen = go("tmforma");
    const LineRecords& lines = TMSCR_state().lines;
    for (int formation = 0; formation < 3; ++formation) {
        SCOPED_TRACE(formation);
        const auto& counts = lines[formation].counts;
        EXPECT_EQ(label(screen, formation), formattext("%d-%d-%d", counts[1], counts[2], counts[3]));
    }
}

// Taking a line's count stores it, lets the formation data correct the lines, and shows what it made of them: each
// count picker at the corrected count, each option picker locked for a line too short for a choice (showing its first
// entry) and otherwise at the line's own option; the line's option button then refuses with its sound.
TEST_F(TacticsDisplay, ShowsTheCorrectedLinesAndLocksTheShortOnes) {
    FEScreen& screen = go("tmforma");
    const int formation = TMSCR_state().formation;
    FeList(screen, "TXT6").setCursor(2);  // two defenders: too few for a sweeper
    FeList(screen, "TXT7").setCursor(4);
    FeList(screen, "TXT8").setCursor(4);
    clickOn(*this, 30, 120);  // BTN1 stores the pickers
    const LineRecord& line = TMSCR_state().lines[formation];
    const char* counts[] = {"TXT6", "TXT7", "TXT8"};
    const char* options[] = {"TXT3", "TXT4", "TXT5"};
    int locked = 0;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(options[i - 1]);
        EXPECT_EQ(FeList(screen, counts[i - 1]).cursor(), line.counts[i]);
        const FeList option(screen, options[i - 1]);
        const bool noChoice = line.options[i] == kLineNoChoice;
        locked += noChoice;
        EXPECT_EQ(option.enabled(), !noChoice);
        // The entries are the plain line first, then the sweeper (defence) or the staggered line.
        EXPECT_EQ(option.cursor(), noChoice || line.options[i] == kLinePlain ? 0 : 1);
        frontEndRecord.sounds.clear();
        clickOn(*this, 230, 105 + 40 * (i - 1));
        // The button sounds its own press; the screen's answer is the last sound of the click.
        ASSERT_FALSE(frontEndRecord.sounds.empty());
        EXPECT_EQ(frontEndRecord.sounds.back(), noChoice ? FeSound::Refused : FeSound::Select);
    }
    EXPECT_LT(locked, 3) << "every line was locked";
    // A defence of fewer than three has no sweeper to choose: its picker is locked, and its button refuses.
    ASSERT_EQ(line.counts[kDefenceLine], 2);
    EXPECT_EQ(line.options[kDefenceLine], kLineNoChoice);
    EXPECT_FALSE(FeList(screen, "TXT3").enabled());
    frontEndRecord.sounds.clear();
    clickOn(*this, 230, 105);
    ASSERT_FALSE(frontEndRecord.sounds.empty());
    EXPECT_EQ(frontEndRecord.sounds.back(), FeSound::Refused);
    EXPECT_EQ(label(screen, formation), formattext("%d-%d-%d", line.counts[1], line.counts[2], line.counts[3]));
}

// Lines long enough for a choice keep the one taken: the sweeper (option 2) for the defence, the staggered line
// (option 1) for the others, each shown as its picker's second entry; taking the first entries again makes them plain.
TEST_F(TacticsDisplay, KeepsTheOptionChosenForEachLine) {
    FEScreen& screen = go("tmforma");
    const int formation = TMSCR_state().formation;
    const char* counts[] = {"TXT6", "TXT7", "TXT8"};
    const char* options[] = {"TXT3", "TXT4", "TXT5"};
    const struct {
        int entry;
        std::array<int32_t, 3> stored;
    } cases[] = {{1, {kLineWithSweeper, kLineStaggered, kLineStaggered}}, {0, {kLinePlain, kLinePlain, kLinePlain}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        for (int i = 0; i < 3; ++i) {
            FeList(screen, counts[i]).setCursor(i == 0 ? 4 : 3);
            FeList(screen, options[i]).setCursor(c.entry);
        }
        clickOn(*this, 30, 120);  // BTN1 stores the pickers
        const LineRecord& line = TMSCR_state().lines[formation];
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(options[i]);
            EXPECT_EQ(line.options[i + 1], c.stored[i]);
            EXPECT_EQ(FeList(screen, options[i]).cursor(), c.entry);
            EXPECT_TRUE(FeList(screen, options[i]).enabled());
        }
    }
}

// Leaving without a change goes straight back to the menu by either icon; cancelling a change asks first and stays,
// and accepting one keeps it and leaves.
TEST_F(TacticsDisplay, LeavesAtOnceUnlessAChangeWouldBeLost) {
    const struct {
        const char* name;
        bool change;
        int iconX;
        bool leaves;
    } cases[] = {
        {"cancel with nothing changed", false, 70, true},
        {"accept with nothing changed", false, 130, true},
        {"cancel after a change", true, 70, false},
        {"accept after a change", true, 130, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        go("tmmenu");
        go("tmstratg");
        if (c.change) {
            const int formation = TMSCR_state().formation;
            const int before = TMSCR_state().strategy[formation];
            clickOn(*this, before < kMaxStrategy ? 30 : 90, 145);
            ASSERT_NE(TMSCR_state().strategy[formation], before);
        }
        TMSCR_state().changed = false;
        clickOn(*this, c.iconX, 445);
        frames(2);
        // An accepted change is written and marks the team as changed.
        EXPECT_EQ(TMSCR_state().changed, c.change && c.leaves);
        EXPECT_EQ(FE_currentscreenname() == "tmmenu", c.leaves);
        EXPECT_EQ(FE_hasoverlay(), !c.leaves) << "a question is asked only for a change";
        if (!c.leaves) {
            const FEScreen& box = FE_screenat(FE_screencount() - 1);
            std::string asked;
            for (int line = 1; line <= 5; ++line) {
                asked += std::string(FeWidget(box, formattext("LIN%d", line)).text()) + " ";
            }
            const std::string question(KDLG_text(LangString::AskUndoChanges));
            EXPECT_NE(asked.find(question.substr(0, question.find(' '))), std::string::npos) << asked;
            FEMSG_defaultanswer();
            frames(2);
        }
    }
}

}  // namespace
