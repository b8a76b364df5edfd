// What the tactics screens show of the formation being edited: each formation's label, the pickers that follow the
// corrected lines, the option pickers that a short line locks, and the strategy's number and picture; and how the
// accept and cancel icons leave.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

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

    // As the user comes: from the team menu by its tactics icon, which loads the chosen team's formations and opens
    // the tactics screen shown last. It must land on the screen expected, with the team's eleven placed.
    void openTactics(std::string_view expected) {
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
        clickOn(*this, 30, 155);  // IGMS
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), expected);
        ASSERT_EQ(TMFORM_playercount(), 11) << "no team loaded";
    }
    // The formation screen's arrow to the previous screen of the cycle leads to the strategy.
    void formationToStrategy() {
        ASSERT_EQ(FE_currentscreenname(), "tmforma");
        clickOn(*this, 210, 405);  // BTL1
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmstratg");
        ASSERT_EQ(TMFORM_playercount(), 11) << "the team was let go on the way";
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
    ASSERT_NO_FATAL_FAILURE(openTactics("tmforma"));
    const FEScreen& screen = *FE_currentscreen();
    const LineRecords& lines = TMSCR_state().lines;
    for (int formation = 0; formation < 3; ++formation) {
        SCOPED_TRACE(formation);
        const auto& counts = lines[formation].counts;
        EXPECT_EQ(label(screen, formation), formattext("%d-%d-%d", counts[1], counts[2], counts[3]));
    }
}

// Taking a line's count stores it, lets the formation data correct the lines, and shows what it made of them: each
// count picker at the corrected count, each option picker locked for a line too short for a choice (showing its first
// entry) and otherwise at the line's own option; a locked line's option button refuses with its sound.
TEST_F(TacticsDisplay, ShowsTheCorrectedLinesAndLocksTheShortOnes) {
    ASSERT_NO_FATAL_FAILURE(openTactics("tmforma"));
    FEScreen& screen = *FE_currentscreen();
    const int formation = TMSCR_state().formation;
    // Two defenders with a sweeper asked for, four staggered midfielders and four forwards in a plain line: eleven
    // with the keeper, so no count moves, but two defenders are too few for a sweeper.
    const struct {
        const char* name;
        const char* count;
        const char* option;
        int entry;  // taken: the plain line first, then the sweeper (defence) or the staggered line
        int line;
        int32_t players;
        int32_t stored;
        bool locked;
        int shownEntry;
        int buttonY;
        FeSound answer;
    } cases[] = {
        {"a defence of two", "TXT6", "TXT3", 1, kDefenceLine, 2, kLineNoChoice, true, 0, 105, FeSound::Refused},
        {"a midfield of four", "TXT7", "TXT4", 1, kMidfieldLine, 4, kLineStaggered, false, 1, 145, FeSound::Select},
        {"an attack of four", "TXT8", "TXT5", 0, kAttackLine, 4, kLinePlain, false, 0, 185, FeSound::Select},
    };
    for (const auto& c : cases) {
        FeList(screen, c.count).setCursor(c.players);
        FeList(screen, c.option).setCursor(c.entry);
    }
    clickOn(*this, 30, 120);  // BTN1 stores the pickers
    const LineRecord& line = TMSCR_state().lines[formation];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line.counts[c.line], c.players);
        EXPECT_EQ(line.options[c.line], c.stored);
        EXPECT_EQ(FeList(screen, c.count).cursor(), c.players);
        const FeList option(screen, c.option);
        EXPECT_EQ(option.enabled(), !c.locked);
        EXPECT_EQ(option.cursor(), c.shownEntry);
        frontEndRecord.sounds.clear();
        clickOn(*this, 230, c.buttonY);
        // The button sounds its own press; the screen's answer is the last sound of the click.
        ASSERT_FALSE(frontEndRecord.sounds.empty());
        EXPECT_EQ(frontEndRecord.sounds.back(), c.answer);
    }
    EXPECT_EQ(label(screen, formation), "2-4-4");
}

// Lines long enough for a choice keep the one taken: the sweeper (option 2) for the defence, the staggered line
// (option 1) for the others, each shown as its picker's second entry; taking the first entries again makes them plain.
TEST_F(TacticsDisplay, KeepsTheOptionChosenForEachLine) {
    ASSERT_NO_FATAL_FAILURE(openTactics("tmforma"));
    FEScreen& screen = *FE_currentscreen();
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
// and accepting one keeps it and leaves. The first visit opens the formation screen, whose cycle leads on to the
// strategy; after that the menu's icon opens the strategy screen, the last one shown.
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
    ASSERT_NO_FATAL_FAILURE(openTactics("tmforma"));
    ASSERT_NO_FATAL_FAILURE(formationToStrategy());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            ASSERT_NO_FATAL_FAILURE(openTactics("tmstratg"));
        }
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
            // The change outlived the question; the accept icon keeps it and leaves.
            ASSERT_EQ(FE_currentscreenname(), "tmstratg");
            clickOn(*this, 130, 445);
            frames(2);
            ASSERT_EQ(FE_currentscreenname(), "tmmenu");
        }
    }
}

}  // namespace
