// The main menu as the user meets it: the accept key starts a quick game only while the quick-start button holds the
// focus, a focus on an object the menu does not know leaves that as it was, and a quit question answered with anything
// but yes only hides its label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_selection.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Rows are 12 apart and the buttons 8 high, so no two overlap: row 0 starts at y = 4 and row 15 at
// y = 184.
std::string button(std::string_view id, int row) {
    return layoutObject(FeType::Button, id, FeRect::sized({560, 4.f + 12 * row}, {40, 8}),
                        "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN");
}

// Holds the menu's objects plus XXBN, which the menu does not know, and IL01, the label that the
// quit question's answer hides.
std::string mainMenuLayout() {
    std::string layout = layoutBackdrop();
    int row = 0;
    for (const char* id : {"FRBN", "SEBN", "GGBN", "ESBN", "QKBN", "TRBN", "OPBN", "PEBN", "TEBN", "IC06", "IC07",
                           "TMBN", "MLBN", "HLBN", "IC01", "XXBN"}) {
        layout += button(id, row++);
    }
    layout += layoutObject(FeType::Text, "IL01", FeRect::sized({300, 300}, {200, 16}), "FONTID=1");
    return layout;
}

// Devices and ports are set up before the menu opens, and the destructor closes the screens before
// it gives them up in reverse order. "fcontrol" is only a backdrop: the tests need it as a place
// for a quick start to arrive at.
struct MainMenu : FrontEndTest {
    FEScreen* screen = nullptr;

    MainMenu() {
        INDEV_init();
        CTRL_initports();
        addScreen("fcontrol", layoutBackdrop());
        writeText("matchsel/matchsel.lay", "[Screen]\n" + mainMenuLayout());
        MATCHSEL_register();
        FESETUP_reset();
        FE_gotoscreen("matchsel");
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
    }
    ~MainMenu() override {
        FE_closeall();
        CTRL_exitports();
        INDEV_exit();
    }
    // A void function, as ASSERT_NE requires. A failed check ends only this call, not the test
    // that made it.
    void focusOn(std::string_view id) const {
        FEObject* object = FEOBJ_find(*screen, id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(screen, FeMsg::Focus, object);
    }
    void accept() {
        FE_sendscreen(screen, FeMsg::Accept);
        frames();
    }
    static std::string at() { return std::string(FE_currentscreenname()); }
};

struct FocusCase {
    const char* name;
    std::vector<const char*> focused;  // in order
    bool quickStarts;
};

// The last focus that the menu knows decides. XXBN and MLBN do not count, so a quick start focused
// before them still holds; TMBN and IC06 do count and take it away.
const FocusCase kFocusCases[] = {
    {"nothing focused yet", {}, false},
    {"the quick-start button", {"QKBN"}, true},
    {"the button before it", {"ESBN"}, false},
    {"the button after it", {"TRBN"}, false},
    {"the friendly's button", {"FRBN"}, false},
    {"the last button of the table", {"TMBN"}, false},
    {"quick start, then another mode's button", {"QKBN", "TRBN"}, false},
    {"quick start, then an object the menu does not know", {"QKBN", "XXBN"}, true},
    {"quick start, then a network button that is not a mode", {"QKBN", "MLBN"}, true},
    {"another mode, then quick start", {"SEBN", "QKBN"}, true},
    {"quick start, then the team menu", {"QKBN", "TMBN"}, false},
    {"quick start, then the load icon of the table", {"QKBN", "IC06"}, false},
};

TEST_F(MainMenu, TheAcceptKeyStartsAQuickGameOnlyFromTheQuickStartButton) {
    for (const FocusCase& c : kFocusCases) {
        SCOPED_TRACE(c.name);
        // A case that started a quick game has left the menu, so each one enters it anew and
        // fetches the screen again instead of using the earlier pointer.
        FE_gotoscreen("matchsel");
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
        ASSERT_EQ(at(), "matchsel");
        for (const char* id : c.focused) focusOn(id);
        accept();
        EXPECT_EQ(at(), c.quickStarts ? "fcontrol" : "matchsel");
    }
}

TEST_F(MainMenu, TheQuickStartButtonStartsAQuickGameWhenActivated) {
    FEObject* quick = FEOBJ_find(*screen, "QKBN");
    ASSERT_NE(quick, nullptr);
    // Activating the button needs neither a focus beforehand nor the accept key.
    FE_sendscreen(screen, FeMsg::Activated, quick);
    frames();
    EXPECT_EQ(at(), "fcontrol");
}

TEST_F(MainMenu, AQuitQuestionAnsweredNoOnlyHidesItsLabel) {
    // Shown by hand first, so that the answer has something to hide.
    FeWidget(*screen, "IL01").show();
    FE_sendscreen(screen, FeMsg::Answer, 0, 0);
    frames();
    EXPECT_FALSE(FeWidget(*screen, "IL01").shown());
    EXPECT_EQ(FE_result(), FeResult{}) << "the game goes on";
    EXPECT_EQ(at(), "matchsel");
}

}  // namespace
