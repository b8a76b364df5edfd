// Picking a slot on the save screen and letting it go again: a second press on the picked row, or Escape, drops the
// pick, so that save goes to the first free slot without asking; the back key leaves for the screen it came from.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/files/files.h"
#include "game/shell/controls/controls_record.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The row geometry ties the layout to the clicks: the list starts at kRowTop, and kRowHeight must
// equal the ITEMHEIGHT written out in the layout string, or pickRow hits the wrong row.
constexpr int kRowTop = 40;
constexpr int kRowHeight = 10;

std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

std::string slotsLayout() {
    const std::string click = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
    return layoutBackdrop() +
           layoutObject(FeType::List, "TEAM", FeRect::sized({20, kRowTop}, {400, 10 * kRowHeight}),
                        "FONTID=1|FORMAT=\"{%s}{%s}\"|NUMITEMSH=1|NUMITEMSV=100|NUMCOLUMNS=2|NUMLINES=10|ITEMHEIGHT=10|"
                        "ITEMWIDTH=400|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0") +
           layoutObject(FeType::Button, "IC05", FeRect::sized({20, 400}, {40, 20}), click) +
           layoutObject(FeType::Text, "IL05", FeRect::sized({20, 430}, {80, 16}), "FONTID=1");
}

struct SlotPickRules : FrontEndTest {
    // The order matters: the layout and the handler are in place before the screen is entered, and
    // open comes first so that there is a screen to go back to. Saving once with nothing picked
    // then fills slot 0, which gives the tests one used slot followed by a free one.
    void SetUp() override {
        addScreen("savegame", slotsLayout());
        SAVEGAME_register();
        OPTIONS_setgamemode(GameMode::Friendly);
        open("");
        FE_gotoscreen("savegame");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "savegame");
        press();  // slot 0 is used from here on
        closeBox();
        ASSERT_EQ(SAVE_gameslot(0), SlotContents::Used);
        ASSERT_EQ(SAVE_gameslot(1), SlotContents::Empty);
    }
    // The game mode is global, so it is put back for the tests that follow.
    void TearDown() override { OPTIONS_setgamemode(GameMode::None); }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // The pointer first rests for a frame at (600, 460), outside every object of the layout, then
    // clicks the middle of the row: row 0 is y 45, row 3 is y 75. Calling it again for the same
    // row drops the pick.
    void pickRow(int row) {
        moveTo(600, 460);
        frames();
        click(200, kRowTop + kRowHeight * row + 5);
        frames();
    }
    void press() {
        moveTo(600, 460);
        frames();
        click(40, 410);
        frames(2);
    }
    void closeBox() {
        FEMSG_defaultanswer();
        frames(2);
    }
    // Joins the texts of the top screen's objects and compares without spaces and line breaks, so
    // wrapping in the box does not matter. The overlay check keeps the save screen's own text from
    // counting as a box.
    static bool boxSays(const std::string& text) {
        std::string shown;
        for (FEObject* object : top().objects) {
            for (const char c : FeWidget(object).text()) {
                if (c != ' ' && c != '\n') shown += c;
            }
        }
        std::string wanted;
        for (const char c : text) {
            if (c != ' ' && c != '\n') wanted += c;
        }
        return FE_hasoverlay() && shown.find(wanted) != std::string::npos;
    }
    static bool picked(int row) { return FeList(top(), "TEAM").hasStatus(row, FeItemStatus::Depressed); }
};

TEST_F(SlotPickRules, ADroppedPickLetsSaveTakeTheFirstFreeSlotWithoutAsking) {
    constexpr struct {
        const char* name;
        bool escape;
    } kCases[] = {{"a second press on the picked row", false}, {"escape", true}};
    // Both cases run on the same saves, so each one fills a slot: the first takes slot 1, the
    // second slot 2.
    int firstFree = 1;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Row 0 is the used slot, so a pick that survived would bring up text 1647, as the next
        // test shows, instead of 1044.
        pickRow(0);
        ASSERT_TRUE(picked(0));
        if (c.escape) {
            FE_sendscreen(&top(), FeMsg::FunctionKey, {}, FunctionKey::Escape);
            frames();
        } else {
            pickRow(0);
        }
        EXPECT_FALSE(picked(0));
        press();
        EXPECT_TRUE(boxSays(said(1044))) << "it asked, or did not save";
        closeBox();
        EXPECT_EQ(SAVE_gameslot(firstFree), SlotContents::Used);
        ++firstFree;
    }
}

TEST_F(SlotPickRules, AnotherFunctionKeyKeepsThePick) {
    pickRow(0);
    FE_sendscreen(&top(), FeMsg::FunctionKey, {}, FunctionKey::F1);
    frames();
    EXPECT_TRUE(picked(0));
    press();
    EXPECT_TRUE(boxSays(said(1647))) << "the pick of a used slot was lost";
}

TEST_F(SlotPickRules, TheBackKeyLeavesForTheScreenItCameFrom) {
    FE_sendscreen(&top(), FeMsg::Back);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "test");
}

}  // namespace
