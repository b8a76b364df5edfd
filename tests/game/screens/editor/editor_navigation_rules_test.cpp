// Moving about the team and player editors: where the kit button and each list send the focus, the lists' toggles
// shown on their bars, the style caption of the focused control, the name fields, and the player editor's page button
// and squad arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/database/players.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct ListBar {
    const char* list;
    const char* bar;
};
constexpr ListBar kBars[] = {{"CL01", "CBAR"}, {"CL02", "CBR1"}, {"CL03", "CBR2"}, {"LEAG", "LGBR"}, {"PL01", "PBR1"},
                             {"PL02", "PBR2"}, {"PL03", "PBR3"}, {"STDB", "STAX"}, {"TEAM", "TMBR"}};

// The team editor's layout with the lists' number bars, which the shared one lacks.
std::string teamEditorWithBars() {
    std::string layout = teamEditorLayout();
    int row = 0;
    for (const ListBar& pair : kBars) {
        layout += layoutObject(FeType::Picture, pair.bar, FeRect::sized({520, 4.f + 8 * row++}, {32, 8}),
                               "FNAME=art.fsh|LOADALL=1");
    }
    return layout;
}

struct EditorNavigation : FrontEndTest {
    void SetUp() override {
        addScreen("teamedit", teamEditorWithBars());
        addScreen("plyredit", playerEditorLayout());
        addScreen("matchsel", layoutBackdrop());
        TEAMEDIT_register();
        PLYREDIT_register();
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    void send(FeMsg kind, const char* id, int32_t value = 0) {
        FEObject* object = FEOBJ_find(top(), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(&top(), kind, object, value);
        frames();
    }
    static std::string focused() {
        const FEObject* object = FE_focusedobject();
        for (const char* id : {"PL01", "PL02", "PL03", "CL01", "CL02", "CL03", "STDB", "LEAG", "TEAM", "HOME"}) {
            if (object != nullptr && object == FEOBJ_find(top(), id)) return id;
        }
        return object == nullptr ? "none" : "another";
    }
    static void focusHome() { FE_setfocus(top(), FEOBJ_find(top(), "HOME")); }
    static void toPart(KitPart part) {
        while (EDITOR_state().part != part) TEAMEDIT_nextkitpart(top());
    }
    static std::string text(const char* id) { return std::string(FeWidget(FEOBJ_find(top(), id)).text()); }
};

// "KITB" with value 4 sends the focus to the current part's style list; any other value advances the part.
TEST_F(EditorNavigation, TheKitButtonFocusesTheStyleListOrAdvancesThePart) {
    const struct {
        const char* name;
        KitPart part;
        int32_t value;
        const char* focus;  // null: the part advances instead
        KitPart after;
    } kCases[] = {
        {"value 4 on the shirt: its styles", KitPart::Shirt, 4, "PL01", KitPart::Shirt},
        {"value 4 on the shorts", KitPart::Shorts, 4, "PL02", KitPart::Shorts},
        {"value 4 on the socks", KitPart::Socks, 4, "PL03", KitPart::Socks},
        {"value 0 advances the shirt to the shorts", KitPart::Shirt, 0, nullptr, KitPart::Shorts},
        {"value 3 advances the socks to the shirt", KitPart::Socks, 3, nullptr, KitPart::Shirt},
        {"value 5 advances the shorts to the socks", KitPart::Shorts, 5, nullptr, KitPart::Socks},
    };
    go("teamedit");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        toPart(c.part);
        focusHome();
        send(FeMsg::Changed, "KITB", c.value);
        EXPECT_EQ(EDITOR_state().part, c.after);
        if (c.focus != nullptr) {
            EXPECT_EQ(focused(), c.focus);
        }
    }
}

// The lists move the focus by the value: 1 to the third colour on the shirt, else the second; 3 to the third colour on
// the shirt, else the stadiums; 4 to the current part's style list.
TEST_F(EditorNavigation, EachListSendsTheFocusOnByItsValue) {
    const struct {
        const char* name;
        const char* list;
        int32_t value;
        KitPart part;
        const char* focus;
    } kCases[] = {
        {"1 on the shirt: the third colour", "CL01", 1, KitPart::Shirt, "CL03"},
        {"1 on the shorts: the second colour", "CL01", 1, KitPart::Shorts, "CL02"},
        {"1 from the league list on the socks", "LEAG", 1, KitPart::Socks, "CL02"},
        {"3 on the shirt: the third colour", "STDB", 3, KitPart::Shirt, "CL03"},
        {"3 on the shorts: the stadiums", "TEAM", 3, KitPart::Shorts, "STDB"},
        {"3 from a style list on the socks: the stadiums", "PL03", 3, KitPart::Socks, "STDB"},
        {"4 on the shirt: its styles", "CL02", 4, KitPart::Shirt, "PL01"},
        {"4 on the shorts: theirs", "LEAG", 4, KitPart::Shorts, "PL02"},
        {"4 on the socks: theirs", "CL03", 4, KitPart::Socks, "PL03"},
    };
    go("teamedit");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        toPart(c.part);
        focusHome();
        send(FeMsg::Changed, c.list, c.value);
        EXPECT_EQ(focused(), c.focus);
    }
}

// Value 5 copies a list's toggle to its bar, on and off. Reading: the bars are frame pictures, which show a toggle by
// their shape, as the team management screens' "LGBR" and "TMBR" do: off the first frame (shape 1), on the second.
TEST_F(EditorNavigation, EachListShowsItsToggleOnItsBar) {
    go("teamedit");
    for (const ListBar& pair : kBars) {
        const FePicture bar(top(), pair.bar);
        std::vector<FeId> shapes;
        for (const int32_t number : {1, 2}) {
            bar.selectNumber(number);
            shapes.push_back(bar.shapeId());
        }
        ASSERT_NE(shapes[0], shapes[1]) << "set-up: the bar has two frames";
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(pair.list) + (on ? " on" : " off"));
            FeWidget(FEOBJ_find(top(), pair.list)).setToggled(on);
            ASSERT_EQ(FeWidget(FEOBJ_find(top(), pair.list)).toggled(), on) << "set-up: the list holds its toggle";
            bar.selectNumber(on ? 1 : 2);  // the other frame
            send(FeMsg::Changed, pair.list, 5);
            EXPECT_EQ(bar.shapeId(), shapes[on ? 1 : 0]);
        }
    }
}

// The focus on a style control names its part's style: shirt 2202, shorts 2206, socks 2243.
TEST_F(EditorNavigation, TheFocusedStyleControlNamesItsStyle) {
    const struct {
        const char* id;
        int caption;
    } kCases[] = {{"AR07", 2206}, {"AR05", 2202}, {"AR09", 2243}, {"PL01", 2202}, {"PL02", 2206},
                  {"AR10", 2243}, {"AR06", 2202}, {"AR08", 2206}, {"PL03", 2243}};
    go("teamedit");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        send(FeMsg::Focus, c.id);
        EXPECT_EQ(text("STYL"), said(c.caption));
    }
}

// The team's name field: value 0 stores the name typed, value 2 shows the stored team again.
TEST_F(EditorNavigation, TheTeamNameFieldStoresOrShowsTheTeamAgain) {
    go("teamedit");
    const TeamId team = EDITOR_state().team;
    const std::string stored(KDDB_getteaminfo(team)->fullName.view());
    FeEditField(top(), "TMNM").setText("Quaybridge");
    send(FeMsg::Changed, "TMNM", 2);
    EXPECT_EQ(std::string(KDDB_getteaminfo(team)->fullName.view()), stored) << "value 2 stores nothing";
    EXPECT_NE(FeEditField(top(), "TMNM").text(), "Quaybridge") << "and shows the team again";
    EXPECT_EQ(std::string(EDITOR_state().teamRecord.fullName.view()), stored);
    FeEditField(top(), "TMNM").setText("Quaybridge");
    send(FeMsg::Changed, "TMNM", 0);
    EXPECT_EQ(KDDB_getteaminfo(team)->fullName.view(), "Quaybridge") << "value 0 stores the name";
}

// "ATED" turns the page for any value but 2.
TEST_F(EditorNavigation, ThePageButtonTurnsUnlessItsValueIsTwo) {
    go("plyredit");
    ASSERT_FALSE(PLYREDIT_attributespage());
    const struct {
        int32_t value;
        bool attributes;
    } kPresses[] = {{2, false}, {0, true}, {2, true}, {1, false}, {3, true}};
    for (const auto& press : kPresses) {
        SCOPED_TRACE(press.value);
        send(FeMsg::Changed, "ATED", press.value);
        EXPECT_EQ(PLYREDIT_attributespage(), press.attributes);
        EXPECT_EQ(text("ATTR"), said(press.attributes ? 1761 : 1771));
    }
}

// The squad arrows "BTL3"/"BTR3" and the name field with value 2 load the player again from the stored data; the name
// field with value 1 stores the name typed.
TEST_F(EditorNavigation, ThePlayerIsLoadedAgainOrHisNameStored) {
    go("plyredit");
    const PlayerId player = EDITOR_state().player;
    const KddbPlayerInfo stored = EDITOR_state().playerRecord;
    for (const char* reload : {"BTL3", "BTR3"}) {
        SCOPED_TRACE(reload);
        EDITOR_state().playerRecord.name.assign("Unstored");
        send(FeMsg::Changed, reload);
        EXPECT_EQ(EDITOR_state().player, player) << "set-up: the arrow itself moves no cursor here";
        EXPECT_EQ(EDITOR_state().playerRecord.name.view(), stored.name.view());
    }
    {
        SCOPED_TRACE("the name field with value 2");
        EDITOR_state().playerRecord.name.assign("Unstored");
        FeEditField(top(), "PLNM").setText("Unstored");
        send(FeMsg::Changed, "PLNM", 2);
        EXPECT_EQ(EDITOR_state().playerRecord.name.view(), stored.name.view());
    }
    {
        SCOPED_TRACE("the name field with value 1");
        FeEditField(top(), "PLNM").setText("Okonkwe");
        send(FeMsg::Changed, "PLNM", 1);
        EXPECT_EQ(EDITOR_state().playerRecord.name.view(), "Okonkwe");
        EXPECT_EQ(EDITOR_state().player, player);
    }
}

}  // namespace
