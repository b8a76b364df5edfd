// The team menu's questions: each icon asks its own, and a yes to the one about the transfers forgets every transfer
// and counts as a change to save, where a no keeps them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/database/database.h"
#include "game/data/database/record_list.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Plays the team menu by sending its screen front-end messages and then running frames. An
// Activated message carrying an icon puts up a question box, while answer() sends the Answer
// message straight to the menu under the question number 6, so no box has to be open. The results
// are read from the count of the transfers list, the shared change mark and the enabled state of
// the icons.
constexpr int32_t kTransfersQuestion = 6;

struct TeamMenuAnswers : FrontEndTest {
    void SetUp() override {
        addScreen("tmmenu", teamMenuLayout());
        addScreen("back", layoutBackdrop());
        TMSCR_registermenu();
        FESETUP_reset();
        OPTIONS_setgamemode(GameMode::None);
        // Emptying the list first makes the single insert leave a count of exactly 1, which the
        // tests compare with. Both come before the menu is entered, so it opens with a transfer
        // present.
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        ASSERT_TRUE(KDDB_listinsert(KDDB_list(KddbListId::Transfers), 7).has_value());
        FE_gotoscreen("back");
        frames(2);
        FE_gotoscreen("tmmenu");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
        // Kept because a question box becomes the top screen while it is up, and messages and icon
        // lookups must still reach the menu.
        menu = &FE_screenat(FE_screencount() - 1);
    }
    // The change mark outlives the menu, as it must between the screens of its family.
    void TearDown() override {
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        TMSCR_clearchanged();
    }
    void answer(FeAnswer given) {
        FE_sendscreen(menu, FeMsg::Answer, kTransfersQuestion, given);
        frames();
    }
    bool enabled(const char* id) const { return FeWidget(FEOBJ_find(*menu, id)).enabled(); }
    static int transfers() { return KDDB_list(KddbListId::Transfers).count; }
    // Reads the top screen, so it gives the question only while a box is open. Line ids the box
    // lacks are skipped, and the lines are joined with nothing between them.
    static std::string boxText() {
        const FEScreen& box = FE_screenat(FE_screencount() - 1);
        std::string text;
        for (const char* id : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
            const FeWidget line(box, id);
            if (line) text += line.text();
        }
        return text;
    }
    // Makes the comparison independent of where the box wraps: "save the" and "changes" on two
    // lines, or "save the\nchanges" in one string, both become "savethechanges".
    static std::string squeezed(std::string_view words) {
        std::string kept;
        for (const char c : words) {
            if (c != ' ' && c != '\n') kept += c;
        }
        return kept;
    }

    FEScreen* menu = nullptr;
};

TEST_F(TeamMenuAnswers, TheTransfersIconAsksFirst) {
    EXPECT_TRUE(enabled("RSTA")) << "offered while there are transfers";
    FE_sendscreen(menu, FeMsg::Activated, FEOBJ_find(*menu, "RSTA"));
    frames();
    EXPECT_TRUE(FE_hasoverlay());
    EXPECT_EQ(transfers(), 1) << "forgotten before the answer";
}

// The save icon asks whether to save the changes, not a question of another screen.
TEST_F(TeamMenuAnswers, EachIconAsksItsOwnQuestion) {
    constexpr struct {
        const char* icon;
        int question;
    } kCases[] = {{"IC05", 2087}, {"IC14", 1946}, {"RSTA", 1948}, {"RSTT", 1952}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.icon);
        FE_sendscreen(menu, FeMsg::Activated, FEOBJ_find(*menu, c.icon));
        frames();
        ASSERT_TRUE(FE_hasoverlay());
        const std::string asked = squeezed(KDLG_text(static_cast<LangString>(c.question)));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(squeezed(boxText()), asked);
        // Closes the box, so that the next icon's question is the one boxText() finds on top.
        FEMSG_defaultanswer();
        frames();
        ASSERT_FALSE(FE_hasoverlay());
    }
}

TEST_F(TeamMenuAnswers, AYesForgetsTheTransfersAsAChangeToSave) {
    // No has to come first, since a yes empties the list and would leave nothing to show as kept.
    answer(FeAnswer::No);
    EXPECT_EQ(transfers(), 1);
    EXPECT_FALSE(TMSCR_state().changed);

    answer(FeAnswer::Yes);
    EXPECT_EQ(transfers(), 0);
    EXPECT_TRUE(TMSCR_state().changed);
    EXPECT_TRUE(enabled("IC05")) << "the change may be saved";
    EXPECT_FALSE(enabled("RSTA")) << "nothing is left to forget";
}

}  // namespace
